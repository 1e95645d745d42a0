/*
 * Writes the demo's address table to a temporary place, opens it as the program would and checks
 * that each demo address agrees with it. The stored ids must lead to a settlement and street in
 * the table, and the stored text must equal the one built from their path, house and flat. The
 * table and the rows come from separate calls, so a change to one of them alone fails here.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QTemporaryDir>

#include "personal_file/fias/fiastable.h"
#include "platform/data/session.h"
#include "tests/personal_file/fias_support.h"
#include "tests/support/printers.h"
#include "tools/mkdata/mkdata.h"

namespace {

// The demo's FIAS extract as mkdata writes it, and the demo addresses pointing at its objects.
TEST(FiasDemo, TheDemoAddressesAreThoseOfTheExtract) {
    // Declared before the session and the table so that it is destroyed after them, when nothing
    // uses its files any more.
    fiastest::DriveC drive;
    const QStringList written = mkdata::writeFiasTables(drive.fias());
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].endsWith(QStringLiteral("/Adres35.dbf")));
    data::Session s;
    auto t = pf::fias::FiasTable::open(s, QStringLiteral("35"));
    ASSERT_TRUE(t);
    mkdata::FolderOptions o;
    o.demo = true;
    const std::vector<mkdata::Row> rows = mkdata::defaultRows(QStringLiteral("FrmrAdres"), o);
    // Guards the loop below, which would pass without checking anything if there were no rows.
    ASSERT_GE(rows.size(), 5u);
    // Count the two rarer kinds of address. The checks after the loop make sure that the demo data
    // still contains both.
    int withoutStreet = 0, cut = 0;
    for (const mkdata::Row& row : rows) {
        QMap<QString, core::Value> v;
        for (const auto& [name, value] : row) v[name] = value;
        const auto settlement = t->byOid(v.value(QStringLiteral("NasPnktOid")).text());
        ASSERT_TRUE(settlement) << v.value(QStringLiteral("AdresPrsnl")).text().toStdString();
        const QString streetOid = v.value(QStringLiteral("UlicaOid")).text();
        std::optional<pf::fias::FiasObject> street;
        if (!streetOid.isEmpty()) {
            street = t->byOid(streetOid);
            ASSERT_TRUE(street);
            // The street has to lie directly under the stored settlement; one that exists
            // elsewhere in the table is not enough.
            EXPECT_EQ(street->father, settlement->id);
        } else {
            ++withoutStreet;
            // An address may lack a street only where the settlement has no current ones, the same
            // condition CheckAdres sets.
            EXPECT_FALSE(t->hasCurrentStreets(settlement->id));
        }
        EXPECT_TRUE(pf::fias::SettlementPasses(*settlement, QString()));
        const QString full = pf::fias::StrDomKvartira(t->pathText(street ? *street : *settlement),
                                                      v.value(QStringLiteral("Dom")).text(),
                                                      v.value(QStringLiteral("Kvartira")).text());
        if (full.size() > 220) ++cut;
        // Cutting at 220 can leave a blank at the end, as can a path with no house after it. The
        // stored text has none, hence the trimming.
        EXPECT_EQ(v.value(QStringLiteral("AdresPrsnl")).text(), pf::fias::CutAdresPrsnl(full).trimmed());
        EXPECT_EQ(v.value(QStringLiteral("CodRegion")).text(), QStringLiteral("35"));
    }
    EXPECT_GE(withoutStreet, 1);
    EXPECT_GE(cut, 1);  // the long path
}

}  // namespace
