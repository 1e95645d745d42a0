#include "register/personal/recvprsnlcopy.h"

#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "shell/globals.h"

namespace recvprsnl {

namespace {

// A dictionary's name by its code, read without moving what the caller sees; empty when the
// dictionary is not open or has no such row.
QString dictionaryName(const char* alias, const char* codeTag, const char* nameField, int code) {
    data::Cursor* c = shell::Sess().find(QString::fromLatin1(alias));
    if (!c || code == 0) return {};
    data::CursorState keep(*c);
    c->clearFilter();
    c->setOrder(QString::fromLatin1(codeTag));
    if (!c->seek(core::Value(code))) return {};
    return c->value(QString::fromLatin1(nameField)).text().trimmed();
}

}  // namespace

// --- PrsnlCopy ----------------------------------------------------------------------------------

const QStringList& PrsnlCopy::DisplayNames() {
    static const QStringList names = {"Dol", "Otd", "StranaGrd"};
    return names;
}

data::Record PrsnlCopy::toRecord() const {
    data::Record r = row.toRecord();
    r.set(QStringLiteral("Dol"), core::Value(Dol));
    r.set(QStringLiteral("Otd"), core::Value(Otd));
    r.set(QStringLiteral("StranaGrd"), core::Value(StranaGrd));
    return r;
}

void PrsnlCopy::takeRecord(const data::Record& r) {
    data::Record all = toRecord();
    for (int i = 0; i < r.size(); ++i)
        if (all.has(r.nameAt(i))) all.set(r.nameAt(i), r.valueAt(i));
    row = LorvekRow::fromRecord(all);
    Dol = all.get(QStringLiteral("Dol")).text();
    Otd = all.get(QStringLiteral("Otd")).text();
    StranaGrd = all.get(QStringLiteral("StranaGrd")).text();
}

// --- Names --------------------------------------------------------------------------------------

QString TablePrsnlNames::dol(int cDol) const {
    return dictionaryName("rDol", "cDol", "Dol", cDol);
}
QString TablePrsnlNames::otd(int cOtd) const {
    return dictionaryName("rOtd", "cOtd", "Otd", cOtd);
}
QString TablePrsnlNames::strana(int cStrana) const {
    return dictionaryName("Strana", "cStrana", "Strana", cStrana);
}

// --- Opening ------------------------------------------------------------------------------------

QString PolFromOtch(const QString& otch) {
    const QString t = otch.trimmed();
    if (t.endsWith(QStringLiteral("ич"))) return QStringLiteral("М");
    if (t.endsWith(QStringLiteral("на"))) return QStringLiteral("Ж");
    return {};
}

PrsnlCopy PrepareRecvPrsnl(const LorvekRow& current, const PrsnlNames& names) {
    PrsnlCopy c;
    c.row = current;
    c.Dol = names.dol(current.cDol);
    c.Otd = names.otd(current.cOtd);
    if (c.row.Pol.trimmed().isEmpty()) c.row.Pol = PolFromOtch(c.row.Otch);
    if (c.row.cGragd == 0) c.row.cGragd = 1;
    RefreshStranaGrd(c, names);
    return c;
}

bool StranaNeeded(int cGragd) {
    return cGragd == 2 || cGragd == 3;
}

bool ApplyStranaRule(PrsnlCopy& copy) {
    if (StranaNeeded(copy.row.cGragd)) return true;
    copy.row.cStranaGrd = 0;
    copy.StranaGrd.clear();
    return false;
}

void RefreshStranaGrd(PrsnlCopy& copy, const PrsnlNames& names) {
    copy.StranaGrd = StranaNeeded(copy.row.cGragd) ? names.strana(copy.row.cStranaGrd) : QString();
}

// --- Leaving an input ---------------------------------------------------------------------------

QString SeriaPaspLeave(const QString& seria) {
    QString s = seria;
    s.remove(QLatin1Char(' '));
    return s;
}

QString KemVidanLeave(const QString& kemVidan) {
    QString s = kemVidan;
    s.replace(QStringLiteral("   "), QStringLiteral(" "));
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    s.replace(QStringLiteral("- "), QStringLiteral("-"));
    s.replace(QStringLiteral(","), QStringLiteral(", "));
    return s.trimmed();
}

bool DocumentEmpty(const LorvekRow& row) {
    return row.cVidPasp == 0 && row.SeriaPasp.trimmed().isEmpty() && row.NomerPasp.trimmed().isEmpty() &&
           row.DatePasp.isNull() && row.KemVidan.trimmed().isEmpty();
}

bool IzBazyShown(int cLpu, const LorvekRow& row) {
    return cLpu == 0 && DocumentEmpty(row);
}

const QStringList& EditedColumns() {
    static const QStringList names = {
        "cVidPasp",  "SeriaPasp", "NomerPasp", "DatePasp",  "KemVidan", "DateLpu",
        "cPrichLpu", "cGragd",    "TelefonP",  "cVoinObyz", "Pol",      "cStranaGrd",
    };
    return names;
}

}  // namespace recvprsnl
