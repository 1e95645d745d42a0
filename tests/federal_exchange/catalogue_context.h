#pragma once
// A request document's context over the catalogue's real table definitions: the values are the
// blank columns of the tables a kind's callers save from (its section table, the register row for
// the worker's SNILS, the organisation's details), the stored row the blank columns of its keyed
// table; a case's own values are laid over them. A document naming a column none of these tables
// has then fails as it would in the program.
#include <QString>
#include <QStringList>

#include "app/modules.h"
#include "federal_exchange/requestdocs.h"
#include "platform/data/cursor.h"
#include "platform/data/tabledef.h"

namespace fxtest {

// The section table a kind's values come from, by its service name.
inline QString SourceTable(const QString& service) {
    const QString s = service.section(QLatin1Char('.'), 0, 0);
    if (s == QLatin1String("person") || s == QLatin1String("person_document") ||
        s == QLatin1String("DeleteCreatePasport"))
        return QStringLiteral("Lorvek");
    if (s == QLatin1String("person_address")) return QStringLiteral("FrmrAdres");
    if (s == QLatin1String("person_card")) return QStringLiteral("FrmrLichDelo");
    if (s == QLatin1String("person_education_common")) return QStringLiteral("FrmrObshObraz");
    if (s == QLatin1String("person_education_prof")) return QStringLiteral("FrmrProfObr");
    if (s == QLatin1String("person_education_postgraduate")) return QStringLiteral("FrmrPosleVuz");
    if (s == QLatin1String("person_education_ext")) return QStringLiteral("FrmrDopProfObr");
    if (s == QLatin1String("person_education_cert")) return QStringLiteral("FrmrSertif");
    if (s == QLatin1String("person_education_accreditation")) return QStringLiteral("FrmrAkkred");
    if (s == QLatin1String("person_education_qualification")) return QStringLiteral("FrmrKateg");
    if (s == QLatin1String("person_nomination")) return QStringLiteral("Nagrad");
    return QStringLiteral("RecvLpu");  // the organisation's lists
}

inline const data::Catalogue& FullCatalogue() {
    static data::Catalogue c = [] {
        data::Catalogue cat;
        app::InstallTables(cat);
        return cat;
    }();
    return c;
}

inline void layBlank(data::Record& into, const QString& table) {
    const data::TableDef* def = FullCatalogue().find(table);
    if (!def) return;
    const data::Record blank = data::Cursor::blankRecord(def->fields);
    for (int i = 0; i < blank.size(); ++i)
        if (!into.find(blank.nameAt(i))) into.set(blank.nameAt(i), blank.valueAt(i));
}

// The context of a kind: the case's values and stored row over the catalogue's blank columns.
inline ReqContext CatalogueContext(const RequestKind& kind, const data::Record& values = {},
                                   const data::Record& stored = {}) {
    ReqContext ctx{values, stored};
    layBlank(ctx.values, SourceTable(QString::fromUtf8(kind.service)));
    layBlank(ctx.values, QStringLiteral("Lorvek"));   // the worker's SNILS and person key
    layBlank(ctx.values, QStringLiteral("RecvLpu"));  // the organisation's details
    if (*kind.keyedTable) layBlank(ctx.stored, QLatin1String(kind.keyedTable));
    return ctx;
}

// The same by the kind's name; an unknown kind keeps the case's context as it is.
inline ReqContext CatalogueContext(const QString& kind, const data::Record& values,
                                   const data::Record& stored) {
    const RequestKind* k = FindRequestKind(kind);
    return k ? CatalogueContext(*k, values, stored) : ReqContext{values, stored};
}

}  // namespace fxtest
