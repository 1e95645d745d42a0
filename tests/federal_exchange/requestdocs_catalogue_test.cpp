// Every request document built over the catalogue's real table definitions: each column any of
// the 51 documents names exists in the tables its callers save from; a misspelt one is refused.
#include <gtest/gtest.h>

#include "federal_exchange/requestdocs.h"
#include "tests/federal_exchange/catalogue_context.h"
#include "tests/support/printers.h"

namespace {

TEST(RequestDocsCatalogue, EveryKindBuildsOverTheRealTables) {
    ASSERT_EQ(RequestKinds().size(), 51u);
    for (const RequestKind& k : RequestKinds()) {
        SCOPED_TRACE(k.kind);
        const QString kind = QString::fromUtf8(k.kind);
        try {
            (void)FrmrRecvZapros(kind, 1, fxtest::CatalogueContext(k));
        } catch (const core::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

TEST(RequestDocsCatalogue, AColumnTheRecordLacksIsRefusedNamingKindAndColumn) {
    const RequestKind* k = FindRequestKind(QStringLiteral("PersonEducationProfUpdate"));
    ASSERT_NE(k, nullptr);
    // The stored row of a table without the document's key column (a misspelt name reads the same).
    ReqContext ctx = fxtest::CatalogueContext(*k);
    data::Record stored;
    for (int i = 0; i < ctx.stored.size(); ++i)
        if (ctx.stored.nameAt(i).compare(QLatin1String("NomerDok"), Qt::CaseInsensitive) != 0)
            stored.set(ctx.stored.nameAt(i), ctx.stored.valueAt(i));
    ctx.stored = stored;
    try {
        (void)FrmrRecvZapros(QStringLiteral("PersonEducationProfUpdate"), 1, ctx);
        ADD_FAILURE() << "built";
    } catch (const core::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Запрос PersonEducationProfUpdate: нет поля NomerDok"));
    }
    // The service name needs no column.
    EXPECT_EQ(FrmrRecvZapros(QStringLiteral("PersonEducationProfUpdate"), 2, ctx),
              QStringLiteral("person_education_prof.update"));
}

}  // namespace
