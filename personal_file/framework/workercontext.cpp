/*
 * Carries the open worker's identity from the register list to the personal file through the
 * shared regvar variables. SetWorkerContext fills them from a Lorvek row and has to run before
 * WorkerContext::current(), which copies them and notes the cursor's record number.
 */
#include "personal_file/framework/workercontext.h"

#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "register/variables.h"
#include "shell/globals.h"

namespace pf {

namespace {
data::Cursor& Lorvek() {
    return shell::Sess().cursor(QStringLiteral("Lorvek"));
}
}  // namespace

WorkerContext WorkerContext::current() {
    WorkerContext w;
    w.cPrsnl = regvar::cPrsnl;
    w.fam = regvar::Fam;
    w.bDate = regvar::bDate;
    w.pensN = regvar::PensN;
    w.okPrsnFrmr = regvar::OkPrsnFrmr;
    w.fio = regvar::Fio;
    data::Cursor& l = Lorvek();
    // 0 stands for "no row"; lorvekRow() then returns an empty row without moving the cursor.
    w.lorvekRecno = l.eof() ? 0 : l.recno();
    return w;
}

LorvekRow WorkerContext::lorvekRow() const {
    data::Cursor& l = Lorvek();
    if (lorvekRecno == 0) return LorvekRow{};
    l.refresh();
    // Moves the cursor only when it has left the worker's row.
    if (l.eof() || l.recno() != lorvekRecno) l.goTo(lorvekRecno);
    return ReadLorvekRow(l);
}

QString FioOf(const QString& fam, const QString& im, const QString& otch) {
    QStringList parts;
    // Blank parts are skipped, so a missing Im gives "Fam Otch" with one blank.
    for (const QString& p : {fam, im, otch})
        if (!p.trimmed().isEmpty()) parts << p.trimmed();
    return parts.join(QLatin1Char(' '));
}

void SetWorkerContext(const data::Cursor& lorvek) {
    const LorvekRow r = ReadLorvekRow(lorvek);
    regvar::cPrsnl = r.cPrsnl;
    regvar::Fam = r.Fam.trimmed();
    regvar::bDate = r.bDate;
    regvar::PensN = r.PensN;
    regvar::OkPrsnFrmr = r.OkPrsnFrmr;
    regvar::Fio = FioOf(r.Fam, r.Im, r.Otch);
}

}  // namespace pf
