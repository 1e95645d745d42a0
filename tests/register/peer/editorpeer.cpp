// Another workstation of the post-assignment editor's tests: it starts the program on the program
// folder given as its argument with every question answered OK, prints "started", then runs one
// command a line and answers "ok", "written", "refused " and the message shown, or "error " and
// the table's message:
//   kemvidan N TEXT        writes KemVidan of the row with cShttLrv N
//   delete N               marks that row deleted
//   lock N / unlock N      holds that row's record lock / lets it go
//   add FAM IM OTCH DATE   adds the person (birth date dd.mm.yyyy) as the editor's "Записать" does
//   edit N FAM             gives the row with cShttLrv N that surname, as the editor's save does
//   lockmax / unlockmax    holds Max's record lock (the numbers of new rows) / lets it go
//   fulldelete N           the list's "Удалить" of the row with cShttLrv N ("deleted")
//   statusdate N           the control-date editor's "Записать" of that row, the date 30 days
//                          after the reporting month ("written")
#include "platform/core/clock.h"
#include "platform/core/dates.h"
#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "register/editor/shttdolsave.h"
#include "register/list/fulldelete.h"
#include "register/statusdates/statusdates.h"
#include "register/statusdates/statusforms.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/variables.h"
#include "tests/support/program_peer.h"

namespace {

data::Cursor& lorvek() {
    return shell::Sess().cursor(QStringLiteral("Lorvek"));
}

uint32_t rowOf(int cShttLrv) {
    data::Cursor& c = lorvek();
    c.refresh();
    if (!c.locate([cShttLrv](const data::Cursor& r) {
            return r.value(QStringLiteral("cShttLrv")).toInt() == cShttLrv;
        }))
        throw core::Error(QStringLiteral("no row %1").arg(cShttLrv));
    return c.recno();
}

// What a refused action showed, on one line.
QString refusal(const testsupport::YesDialogs& dialogs) {
    return QStringLiteral("refused ") +
           dialogs.messages().join(QLatin1Char('|')).replace(QChar(u'\r'), QChar(u'|'));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    testsupport::ProgramPeer peer(argc, argv);
    if (!peer.start()) return 1;
    testsupport::YesDialogs& dialogs = peer.dialogs();
    testsupport::PeerLoop loop;
    loop.unknownIsError = true;
    return peer.run(
        {
            {.name = QStringLiteral("kemvidan"),
             .minWords = 3,
             .run =
                 [](const QStringList& w) {
                     data::RecordLock lock(lorvek(), rowOf(w[1].toInt()));
                     lorvek().setValue(QStringLiteral("KemVidan"),
                                       core::Value(w.mid(2).join(QLatin1Char(' '))));
                     lock.commit();
                 }},
            {.name = QStringLiteral("delete"),
             .minWords = 2,
             .maxWords = 2,
             .run =
                 [](const QStringList& w) {
                     lorvek().goTo(rowOf(w[1].toInt()));
                     lorvek().deleteRecord();
                     lorvek().commit();
                 }},
            {.name = QStringLiteral("lock"),
             .minWords = 2,
             .maxWords = 2,
             .run = [](const QStringList& w) { lorvek().table()->lockRecord(rowOf(w[1].toInt())); }},
            {.name = QStringLiteral("unlock"),
             .minWords = 2,
             .maxWords = 2,
             .run = [](const QStringList& w) { lorvek().table()->unlockRecord(rowOf(w[1].toInt())); }},
            {.name = QStringLiteral("lockmax"),
             .maxWords = 1,
             .run =
                 [](const QStringList&) {
                     shell::Sess().cursor(QStringLiteral("Max")).table()->lockRecord(1);
                 }},
            {.name = QStringLiteral("unlockmax"),
             .maxWords = 1,
             .run =
                 [](const QStringList&) {
                     shell::Sess().cursor(QStringLiteral("Max")).table()->unlockRecord(1);
                 }},
            {.name = QStringLiteral("edit"),
             .minWords = 3,
             .maxWords = 3,
             .reply =
                 [&dialogs](const QStringList& w) {
                     shttdol::TableNames names;
                     lorvek().goTo(rowOf(w[1].toInt()));
                     shttdol::Editor ed =
                         shttdol::StartEditor(shttdol::Mode::Edit, lorvek(), {}, core::today(), names);
                     ed.copy.row.Fam = w[2];
                     dialogs.clear();
                     const auto r = shttdol::SaveRecvShttDol(ed, shell::Sess(), {}, core::today(), names);
                     if (r == shttdol::SaveResult::Written) return QStringLiteral("written");
                     return QStringLiteral("refused ") +
                            dialogs.messages().value(0).replace(QChar(u'\r'), QChar(u'|'));
                 }},
            {.name = QStringLiteral("add"),
             .minWords = 5,
             .maxWords = 5,
             .reply =
                 [&dialogs](const QStringList& w) {
                     shttdol::TableNames names;
                     shttdol::Editor ed =
                         shttdol::StartEditor(shttdol::Mode::Append, lorvek(), {}, core::today(), names);
                     ed.copy.row.Fam = w[1];
                     ed.copy.row.Im = w[2];
                     ed.copy.row.Otch = w[3];
                     ed.copy.row.bDate = core::ctod(w[4]);
                     dialogs.clear();
                     const auto r = shttdol::SaveRecvShttDol(ed, shell::Sess(), {}, core::today(), names);
                     if (r == shttdol::SaveResult::Written) return QStringLiteral("written");
                     return QStringLiteral("refused ") +
                            dialogs.messages().value(0).replace(QChar(u'\r'), QChar(u'|'));
                 }},
            {.name = QStringLiteral("fulldelete"),
             .minWords = 2,
             .maxWords = 2,
             .reply =
                 [&dialogs](const QStringList& w) {
                     lorvek().goTo(rowOf(w[1].toInt()));
                     dialogs.clear();
                     const auto r =
                         reglist::FullDeleteLorvek(shell::Sess(), core::today(), shell::var::DateOtch.get());
                     if (r == reglist::DeleteOutcome::Deleted) return QStringLiteral("deleted");
                     return refusal(dialogs);
                 }},
            {.name = QStringLiteral("statusdate"),
             .minWords = 2,
             .maxWords = 2,
             .reply =
                 [&dialogs](const QStringList& w) {
                     // What the list's "Редактировать" puts into the editor, then its "Записать".
                     lorvek().goTo(rowOf(w[1].toInt()));
                     regvar::cStatusLrv = lorvek().value(QStringLiteral("cStatusLrv")).toInt();
                     regvar::DateStatus = shell::var::DateOtch.get().addDays(30);
                     dialogs.clear();
                     statusdates::SaveDataStatus();
                     if (dialogs.messages() == QStringList{statusdates::text::Written()})
                         return QStringLiteral("written");
                     return refusal(dialogs);
                 }},
        },
        loop);
}
