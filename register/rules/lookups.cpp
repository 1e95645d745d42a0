/*
 * Answers the questions of the rule sets by reading the open tables of the data session. A lookup
 * takes its cursor by alias, puts a CursorState guard on it, and then seeks, jumps or scans. The
 * guard must stand before the first change of filter, order or position, because the code after it
 * moves the cursor freely. Lookups in a worker's lists share one row walk and differ in the test
 * they hand to it.
 */
#include "register/rules/lookups.h"

#include "platform/core/error.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"

namespace lorvekrules {

namespace {

// The whole name as the register compares persons: each part trimmed, joined without separators.
QString PersonKey(const QString& fam, const QString& im, const QString& otch) {
    return fam.trimmed() + im.trimmed() + otch.trimmed();
}

// Visits the worker's rows of a list kept in order cPrsnl (sought on that tag), until `visit`
// returns true; the cursor is left to the caller's guard. Returns whether a visit said so.
template <class F>
bool ForWorkerRows(data::Cursor& c, int cPrsnl, F visit) {
    c.clearFilter();
    c.setOrder(QStringLiteral("cPrsnl"));
    if (!c.seek(core::Value(cPrsnl))) return false;
    const int owner = c.field(QStringLiteral("cPrsnl"));
    // Rows of one worker stand together in this order, so the walk ends at the first row with
    // another cPrsnl and does not read on to the end of the table.
    for (; !c.eof() && c.value(owner).toInt() == cPrsnl; c.skip())
        if (visit(c)) return true;
    return false;
}

}  // namespace

data::Cursor& TableLookups::cursor(const char* alias) const {
    data::Cursor* c = session_.find(QString::fromLatin1(alias));
    // A table that is not open raises an error, since an answer of "no rows" would be taken by the
    // rules as a fact about the worker.
    if (!c) throw core::Error(QStringLiteral("Таблица %1 не открыта").arg(QString::fromLatin1(alias)));
    return *c;
}

bool TableLookups::listHasRows(const QString& table, int cPrsnl) const {
    data::Cursor& c = cursor(table.toLatin1().constData());
    data::CursorState keep(c);
    // The visitor accepts whatever row it is given, so the walk stops at the first one and serves
    // as an existence test.
    return ForWorkerRows(c, cPrsnl, [](data::Cursor&) { return true; });
}

std::optional<core::Decimal> TableLookups::shtatRate(int cDol, int cOtd, int cVidOtd) const {
    data::Cursor& c = cursor("Shtat");
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QStringLiteral("OtdDol"));
    // The seek key packs three codes into one number: cDol 4011, cOtd 25 and cVidOtd 3 give
    // 401100000 + 250 + 3 = 401100253. This keeps the codes apart while cVidOtd has one digit and
    // cOtd at most four. The LL factors keep the sum in 64 bits.
    if (!c.seek(core::Value(100000LL * cDol + 10LL * cOtd + cVidOtd))) return std::nullopt;
    return c.value(QStringLiteral("StavShtat")).num();
}

std::optional<LorvekRow> TableLookups::storedRow(unsigned recno) const {
    // Record 0 is answered before the cursor is asked for, so it gives no row even when the table
    // is not open.
    if (recno == 0) return std::nullopt;
    data::Cursor& c = cursor("Lorvek");
    if (recno > c.recordCount()) return std::nullopt;
    data::CursorState keep(c);
    c.clearFilter();
    c.goTo(recno);
    // The position is checked again after the jump, so a record other than the requested one is
    // not returned. A deleted record counts as no row.
    if (c.eof() || c.recno() != recno || c.deleted()) return std::nullopt;
    return ReadLorvekRow(c);
}

std::optional<LorvekRow> TableLookups::otherActiveMainRow(const LorvekRow& row, unsigned recno) const {
    data::Cursor& c = cursor("Lorvek");
    data::CursorState keep(c);
    c.clearFilter();  // the list's filter must not hide the person's other row
    const int fam = c.field(QStringLiteral("Fam")), im = c.field(QStringLiteral("Im")),
              otch = c.field(QStringLiteral("Otch")), born = c.field(QStringLiteral("bDate")),
              kind = c.field(QStringLiteral("cVidOkl")), excluded = c.field(QStringLiteral("NoLorvek"));
    const QString key = PersonKey(row.Fam, row.Im, row.Otch);
    // The cursor's order is left as it was, so when several rows match, the first in the current
    // order is returned.
    for (c.goTop(); !c.eof(); c.skip()) {
        if (c.recno() == recno || c.logical(excluded) || c.date(born) != row.bDate) continue;
        const int k = c.value(kind).toInt();
        if ((k == 1 || k == 3) && PersonKey(c.text(fam), c.text(im), c.text(otch)) == key)
            return ReadLorvekRow(c);
    }
    return std::nullopt;
}

bool TableLookups::hasOpenPostRecord(int cPrsnl) const {
    data::Cursor& c = cursor("FrmrLichDelo");
    data::CursorState keep(c);
    const int eDate = c.field(QStringLiteral("eDate"));
    // A post record is open while its eDate is empty; one such row is enough.
    return ForWorkerRows(c, cPrsnl, [eDate](data::Cursor& r) { return !r.date(eDate).isValid(); });
}

bool TableLookups::hasOpenPostRecordFrom(int cPrsnl, QDate sDate, int cVidOkl) const {
    data::Cursor& c = cursor("FrmrLichDelo");
    data::CursorState keep(c);
    const int s = c.field(QStringLiteral("sDate"));
    const int e = c.field(QStringLiteral("eDate"));
    const int k = c.field(QStringLiteral("cVidOkl"));
    return ForWorkerRows(c, cPrsnl, [&](data::Cursor& r) {
        // The three conditions must hold on one and the same row; a matching start date on a
        // closed record does not count.
        return r.date(s) == sDate && !r.date(e).isValid() && r.value(k).toInt() == cVidOkl;
    });
}

bool TableLookups::hasAcademicDegree(int cPrsnl) const {
    data::Cursor& c = cursor("FrmrPosleVuz");
    data::CursorState keep(c);
    const int degree = c.field(QStringLiteral("cVidUchStp"));
    return ForWorkerRows(c, cPrsnl, [degree](data::Cursor& r) { return r.value(degree).toInt() > 0; });
}

std::optional<Lookups::Spec> TableLookups::spec(long long cSpec) const {
    data::Cursor& c = cursor("rSpec");
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QStringLiteral("cSpec"));
    if (!c.seek(core::Value(cSpec))) return std::nullopt;
    Spec s;
    s.Spec = c.value(QStringLiteral("Spec")).text();
    s.Status = c.value(QStringLiteral("Status")).toInt();
    s.Obrazov = c.value(QStringLiteral("Obrazov")).logical();
    s.cSpecFrmr = c.value(QStringLiteral("cSpecFrmr")).toInt();
    return s;
}

}  // namespace lorvekrules
