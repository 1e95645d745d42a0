/*
 * Moves a Lorvek row between typed members and the core::Value items of cursors, records and
 * variables. forEachColumn ties each member to a column number and kNames ties that number to a
 * name, so readers and writers are lambdas run over the same walk. Reading goes through take and
 * convert, chosen by the member's type; writing goes through the toValue overloads. A column the
 * source lacks is skipped and its member keeps the default.
 */
#include "register/lorvekrow.h"

#include "platform/core/value.h"
#include "platform/data/cursor.h"
#include "platform/data/variables.h"

namespace {

// A name's position here must equal the number its member has in forEachColumn. Swapping two names
// of the same type would compile and silently exchange their values. A new column needs a member,
// a name, a line in the walk and a larger kColumns; with too few names the tail of the array would
// be null pointers.
const char* const kNames[LorvekRow::kColumns] = {
    "cPrsnl",     "cShttLrv",   "Fam",       "Im",         "Otch",       "bDate",      "Pol",
    "PensN",      "Inn",        "cDol",      "cOtd",       "cVidOtd",    "cVidMp",     "cVidStruct",
    "cVidOkl",    "Stav",       "DateDol",   "NomerPrik",  "ChislNas",   "cUtochDol",  "sVrachom",
    "DolDop",     "OtdDop",     "NoShtt",    "cUcheb",     "UchebDop",   "SeriaDipl",  "NomerDipl",
    "RegNomDipl", "DateDipl",   "cSpecDipl", "SpecDiplDp", "DateDopObr", "cSpcDopObr", "BezIntern",
    "cUchStep",   "cSpec",      "DtPovKv",   "OkSertif",   "DtVidProdl", "SeriaSert",  "NomerSert",
    "RegNomSert", "NeVozmSert", "BezProdl",  "DtOgSert",   "Akkred",     "cKateg",     "DateKateg",
    "DtProdlKtg", "DtPlanUch",  "DniUcheb",  "cSpecUch",   "sDateLrv",   "NoLorvek",   "eDateLrv",
    "cPrichina",  "DateSmerti", "NoDelUpg",  "cStatusLrv", "DateStatus", "Primech",    "StrUtochn",
    "NeUtochn",   "OtkazInn",   "cGragd",    "cStranaGrd", "cVoinObyz",  "TelefonP",   "cVidPasp",
    "SeriaPasp",  "NomerPasp",  "DatePasp",  "KemVidan",   "DateLpu",    "cPrichLpu",  "OkPrsnFrmr",
    "OkAdrFrmr",  "OkNoFrmr",   "OkBaza",    "ChgDate",
};

QString asText(const core::Value& v) {
    return v.text();
}
core::Decimal asDecimal(const core::Value& v) {
    return v.num();
}
// The narrowing cast does not check the range, so a column whose codes can exceed an int needs a
// long long member, as cSpecDipl and cSpec have.
int asInt(const core::Value& v) {
    return static_cast<int>(v.num().toInt64());
}
long long asLong(const core::Value& v) {
    return v.num().toInt64();
}
QDate asDate(const core::Value& v) {
    return v.date();
}
bool asBool(const core::Value& v) {
    return v.logical();
}

// Calls f(index, member) for every column, in table order.
template <class Row, class F>
void forEachColumn(Row& r, F&& f) {
    // Row is deduced as const when the row is written out and as non-const when it is filled, so
    // one list serves both directions.
    f(0, r.cPrsnl);
    f(1, r.cShttLrv);
    f(2, r.Fam);
    f(3, r.Im);
    f(4, r.Otch);
    f(5, r.bDate);
    f(6, r.Pol);
    f(7, r.PensN);
    f(8, r.Inn);
    f(9, r.cDol);
    f(10, r.cOtd);
    f(11, r.cVidOtd);
    f(12, r.cVidMp);
    f(13, r.cVidStruct);
    f(14, r.cVidOkl);
    f(15, r.Stav);
    f(16, r.DateDol);
    f(17, r.NomerPrik);
    f(18, r.ChislNas);
    f(19, r.cUtochDol);
    f(20, r.sVrachom);
    f(21, r.DolDop);
    f(22, r.OtdDop);
    f(23, r.NoShtt);
    f(24, r.cUcheb);
    f(25, r.UchebDop);
    f(26, r.SeriaDipl);
    f(27, r.NomerDipl);
    f(28, r.RegNomDipl);
    f(29, r.DateDipl);
    f(30, r.cSpecDipl);
    f(31, r.SpecDiplDp);
    f(32, r.DateDopObr);
    f(33, r.cSpcDopObr);
    f(34, r.BezIntern);
    f(35, r.cUchStep);
    f(36, r.cSpec);
    f(37, r.DtPovKv);
    f(38, r.OkSertif);
    f(39, r.DtVidProdl);
    f(40, r.SeriaSert);
    f(41, r.NomerSert);
    f(42, r.RegNomSert);
    f(43, r.NeVozmSert);
    f(44, r.BezProdl);
    f(45, r.DtOgSert);
    f(46, r.Akkred);
    f(47, r.cKateg);
    f(48, r.DateKateg);
    f(49, r.DtProdlKtg);
    f(50, r.DtPlanUch);
    f(51, r.DniUcheb);
    f(52, r.cSpecUch);
    f(53, r.sDateLrv);
    f(54, r.NoLorvek);
    f(55, r.eDateLrv);
    f(56, r.cPrichina);
    f(57, r.DateSmerti);
    f(58, r.NoDelUpg);
    f(59, r.cStatusLrv);
    f(60, r.DateStatus);
    f(61, r.Primech);
    f(62, r.StrUtochn);
    f(63, r.NeUtochn);
    f(64, r.OtkazInn);
    f(65, r.cGragd);
    f(66, r.cStranaGrd);
    f(67, r.cVoinObyz);
    f(68, r.TelefonP);
    f(69, r.cVidPasp);
    f(70, r.SeriaPasp);
    f(71, r.NomerPasp);
    f(72, r.DatePasp);
    f(73, r.KemVidan);
    f(74, r.DateLpu);
    f(75, r.cPrichLpu);
    f(76, r.OkPrsnFrmr);
    f(77, r.OkAdrFrmr);
    f(78, r.OkNoFrmr);
    f(79, r.OkBaza);
    f(80, r.ChgDate);
}

// Left without a general body on purpose of type checking: a member of a type that has no
// specialization below fails to link instead of being converted in some default way.
template <class T>
T convert(const core::Value& v);
template <>
QString convert<QString>(const core::Value& v) {
    return asText(v);
}
template <>
core::Decimal convert<core::Decimal>(const core::Value& v) {
    return asDecimal(v);
}
template <>
int convert<int>(const core::Value& v) {
    return asInt(v);
}
template <>
long long convert<long long>(const core::Value& v) {
    return asLong(v);
}
template <>
QDate convert<QDate>(const core::Value& v) {
    return asDate(v);
}
template <>
bool convert<bool>(const core::Value& v) {
    return asBool(v);
}

// One overload for each member type gives an exact match, so a bool reaches core::Value as a
// logical and is not promoted to int.
core::Value toValue(const QString& v) {
    return core::Value(v);
}
core::Value toValue(const core::Decimal& v) {
    return core::Value(v);
}
core::Value toValue(int v) {
    return core::Value(v);
}
core::Value toValue(long long v) {
    return core::Value(v);
}
core::Value toValue(const QDate& v) {
    return core::Value(v);
}
core::Value toValue(bool v) {
    return core::Value(v);
}

// Converts one value into its member. If the conversion throws, the member has not been assigned
// yet and keeps its former value.
template <class T>
void take(T& member, const core::Value& v, int i) {
    try {
        member = convert<T>(v);
    } catch (const core::Error& e) {
        // Puts the column before the original message, for example "Lorvek.Stav: " and then the
        // cause. What leaves here is a plain core::Error, whatever derived type was caught.
        throw core::Error(QStringLiteral("Lorvek.%1: %2").arg(QLatin1String(kNames[i]), e.message()));
    }
}

}  // namespace

const char* const* LorvekColumnNames() {
    return kNames;
}

LorvekRow LorvekRow::fromRecord(const data::Record& r) {
    LorvekRow row;
    forEachColumn(row, [&](int i, auto& m) {
        if (const core::Value* v = r.find(QLatin1String(kNames[i]))) take(m, *v, i);
    });
    return row;
}

LorvekRow LorvekRow::fromVariables(const data::Variables& vars) {
    LorvekRow row;
    forEachColumn(row, [&](int i, auto& m) {
        if (const core::Value* v = vars.find(QLatin1String(kNames[i]))) take(m, *v, i);
    });
    return row;
}

// Writes blank members too, so the record holds all 81 columns, including those that were absent
// from the source the row was read from.
data::Record LorvekRow::toRecord() const {
    data::Record r;
    forEachColumn(*this, [&](int i, const auto& m) { r.set(QLatin1String(kNames[i]), toValue(m)); });
    return r;
}

void LorvekRow::toVariables(data::Variables& vars) const {
    forEachColumn(*this, [&](int i, const auto& m) { vars.assign(QLatin1String(kNames[i]), toValue(m)); });
}

// Does the search by name once per cursor, which spares loops 81 look-ups for every row.
LorvekFields::LorvekFields(const data::Cursor& cursor) {
    for (int i = 0; i < LorvekRow::kColumns; ++i) index[i] = cursor.fieldIndex(QLatin1String(kNames[i]));
}

LorvekRow ReadLorvekRow(const data::Cursor& cursor) {
    return ReadLorvekRow(cursor, LorvekFields(cursor));
}

// The indexes are positions in one particular cursor, so fields must have been built from the same
// cursor that is passed here.
LorvekRow ReadLorvekRow(const data::Cursor& cursor, const LorvekFields& fields) {
    LorvekRow row;
    forEachColumn(row, [&](int i, auto& m) {
        if (fields.index[i] >= 0) take(m, cursor.value(fields.index[i]), i);
    });
    return row;
}

// The type of either side picks the comparison, tried in the order number, text, date, logical;
// the other side is then read as that type. Trimming works on both ends, so " 12" and "12 " are
// equal as texts, while an inner blank still counts.
bool SameColumnValue(const core::Value& a, const core::Value& b) {
    if (a.isNumber() || b.isNumber()) return a.num() == b.num();
    if (a.isText() || b.isText()) return a.text().trimmed() == b.text().trimmed();
    if (a.isDate() || b.isDate()) return a.date() == b.date();
    if (a.isLogical() || b.isLogical()) return a.logical() == b.logical();
    return a == b;
}
