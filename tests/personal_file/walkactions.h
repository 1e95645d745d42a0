#pragma once
// The multi-table saves of the personal file as the program makes them, for the fault walks: run
// in the test's own started program (failure mode) and in the walk peer (kill mode), on the
// folder of pffolder.h, with the real request queue.
#include <QString>
#include <functional>

#include "personal_file/framework/savesection.h"
#include "personal_file/framework/workercontext.h"
#include "personal_file/lichdelo/store.h"
#include "personal_file/neispol/store.h"
#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "register/personal/recvprsnlsave.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace pfwalk {

inline data::Cursor& cursor(const char* alias) {
    return shell::Sess().cursor(QLatin1String(alias));
}

// The register list's steps: Lorvek on the worker's row, the worker context from it.
inline void openWorker(int cShttLrv) {
    data::Cursor& l = cursor("Lorvek");
    l.refresh();
    if (!l.locate([cShttLrv](const data::Cursor& c) {
            return c.value(QStringLiteral("cShttLrv")).toInt() == cShttLrv;
        }))
        throw core::Error(QStringLiteral("no worker %1").arg(cShttLrv));
    pf::SetWorkerContext(l);
}

// Worker 2's first diploma (its record number).
inline uint32_t diploma() {
    data::Cursor& t = cursor("FrmrProfObr");
    t.refresh();
    if (!t.locate([](const data::Cursor& c) { return c.value(QStringLiteral("cPrsnl")).toInt() == 2; }))
        throw core::Error(QStringLiteral("no diploma"));
    return t.recno();
}

// A second diploma for worker 2.
inline bool addDiploma() {
    openWorker(2);
    data::Cursor& t = cursor("FrmrProfObr");
    t.goTo(diploma());
    data::Record r = t.scatter();
    r.set(QStringLiteral("NomerDok"), QStringLiteral("5550001"));
    r.set(QStringLiteral("DateDok"), QDate(2004, 6, 30));
    return pf::AppendSectionRow(t, r, QStringLiteral("PersonEducationProfCreate")) != 0;
}

inline bool renumberDiploma() {
    openWorker(2);
    data::Cursor& t = cursor("FrmrProfObr");
    const uint32_t n = diploma();
    t.goTo(n);
    const data::Record original = t.scatter();
    data::Record r = original;
    r.set(QStringLiteral("NomerDok"), QStringLiteral("7654000"));
    return pf::UpdateSectionRow(t, n, original, r, QStringLiteral("PersonEducationProfUpdate"));
}

inline bool deleteDiploma() {
    openWorker(2);
    return pf::DeleteSectionRow(cursor("FrmrProfObr"), diploma(),
                                QStringLiteral("PersonEducationProfDelete"));
}

inline lichdelo::LichDeloRow postRecord() {
    lichdelo::LichDeloRow r;
    r.cPrsnl = 1;
    r.OtdOid = QStringLiteral("1.2.643.5.1.13.13.12.2.35.99001.0.4");
    r.cDolFrmr = 207;
    r.cVidOkl = 1;
    r.Stavka = core::Decimal(1);
    r.sDate = QDate(2026, 6, 1);
    return r;
}

// The post-record form's "Записать" shows what the store throws and keeps its values.
inline bool asTheForm(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const shell::FrmrNotQueued&) {
        ErrorMes(pf::kTextNotQueued);
        return false;
    } catch (const dbf::Error& e) {
        ErrorMes(e.message());
        return false;
    }
}

inline bool addPostRecord() {
    openWorker(1);
    return asTheForm([] { lichdelo::AppendLichDelo(shell::Sess(), postRecord()); });
}

// The first post record, its rate halved (added by addPostRecord before).
inline bool halvePostRecord() {
    openWorker(1);
    data::Cursor& t = cursor("FrmrLichDelo");
    t.refresh();
    t.goTop();
    if (t.eof()) throw core::Error(QStringLiteral("no post record"));
    lichdelo::LichDeloRow r = lichdelo::ReadLichDeloRow(t);
    r.Stavka = core::Decimal::fromMantissa(5, 1);
    return asTheForm([&] { lichdelo::UpdateLichDelo(shell::Sess(), r); });
}

// The first post record's number in its table (added by addPostRecord before).
inline uint32_t postRecno() {
    data::Cursor& t = cursor("FrmrLichDelo");
    t.refresh();
    t.goTop();
    if (t.eof()) throw core::Error(QStringLiteral("no post record"));
    return t.recno();
}

// A period of non-performance of the first post record.
inline bool addPeriod() {
    openWorker(1);
    const lichdelo::NeIspolRow p{0, 0, QDate(2026, 6, 2), QDate(2026, 6, 5), 5};
    return asTheForm([&] { neispol::SaveNeIspol(shell::Sess(), p, 0, postRecno()); });
}

inline uint32_t firstPeriod() {
    data::Cursor& n = cursor("FrmrNeIspol");
    n.refresh();
    n.goTop();
    if (n.eof()) throw core::Error(QStringLiteral("no period"));
    return n.recno();
}

inline bool lengthenPeriod() {
    openWorker(1);
    const lichdelo::NeIspolRow p{0, 0, QDate(2026, 6, 2), QDate(2026, 6, 9), 5};
    return asTheForm([&] { neispol::SaveNeIspol(shell::Sess(), p, firstPeriod(), postRecno()); });
}

inline bool deletePeriod() {
    openWorker(1);
    return asTheForm([&] { neispol::DelNeIspol(shell::Sess(), firstPeriod(), postRecno()); });
}

// The first post record deleted, as the list's "Удалить" does (what it throws reaches the
// program's error handler, shown as the form shows a failing save).
inline bool deletePostRecord() {
    openWorker(1);
    const uint32_t n = postRecno();
    bool deleted = false;
    const bool shown = asTheForm(
        [&] { deleted = lichdelo::DelLichDelo(shell::Sess(), n) == lichdelo::DelOutcome::Deleted; });
    return shown && deleted;
}

// Worker 4, not yet registered: the personal details' save with the issuing authority typed.
inline recvprsnl::SaveResult personalDetails() {
    openWorker(4);
    recvprsnl::TablePrsnlNames names;
    recvprsnl::PrsnlEditor ed = recvprsnl::PrsnlEditor::open(cursor("Lorvek"), names);
    ed.copy.row.KemVidan = QStringLiteral("ОВД района Северный");
    return recvprsnl::SaveRecvPrsnl(ed, cursor("Lorvek"), {});
}

}  // namespace pfwalk
