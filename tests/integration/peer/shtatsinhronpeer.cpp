// A copy of the program on the program folder given as its argument, every question answered
// OK, for the kill tests of the staff-schedule replacement and of the comparison with КЛИВ. It
// prints "started", then runs one command a line:
//   chitatshtat PATH   reads the staff-schedule file into ShtatXml and looks its names up ("ok")
//   zamenashtat        replaces Shtat by the loadable rows of ShtatXml ("replaced")
//   sinhronsetup FAM DATE  the register rows of that surname take the leave status 2 and that
//                      control date ("ok")
//   sinhron PATH       reads the КЛИВ file and runs the comparison without its review ("compared")
//   exit               closes the main window
#include <QFile>

#include "integration/sinhron.h"
#include "integration/zagruzshtat.h"
#include "platform/core/dates.h"
#include "platform/core/error.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "shell/tempcursors.h"
#include "shell/xmlline.h"
#include "tests/support/program_peer.h"

namespace {

QString text(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) throw core::Error(QStringLiteral("no file ") + path);
    return xmlline::DecodeFile(in.readAll());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    testsupport::ProgramPeer peer(argc, argv);
    if (!peer.start()) return 1;
    testsupport::PeerLoop loop;
    loop.split = testsupport::PeerLoop::Split::Blanks;
    return peer.run(
        {
            {.name = QStringLiteral("chitatshtat"),
             .minWords = 2,
             .run =
                 [](const QStringList& w) {
                     data::Cursor& sx = UseTempPrg(shell::Sess(), QStringLiteral("ShtatXml"));
                     zagruzshtat::FillShtatXml(sx,
                                               zagruzshtat::ReadShtat(text(w.mid(1).join(QLatin1Char(' ')))));
                     zagruzshtat::LookupMappings(sx);
                 }},
            {.name = QStringLiteral("zamenashtat"),
             .reply =
                 [](const QStringList&) {
                     QString reason;
                     if (!zagruzshtat::ZamenaShtat(
                             zagruzshtat::RowsToLoad(shell::Sess().cursor(QStringLiteral("ShtatXml"))),
                             reason))
                         return QStringLiteral("refused ") + reason;
                     return QStringLiteral("replaced");
                 }},
            {.name = QStringLiteral("sinhronsetup"),
             .minWords = 3,
             .maxWords = 3,
             .run =
                 [](const QStringList& w) {
                     data::Cursor& l = shell::Sess().cursor(QStringLiteral("Lorvek"));
                     std::vector<uint32_t> rows;
                     for (l.goTop(); !l.eof(); l.skip())
                         if (l.value(QStringLiteral("Fam")).text() == w[1]) rows.push_back(l.recno());
                     for (uint32_t r : rows) {
                         data::RecordLock lock(l, r);
                         l.setValue(QStringLiteral("cStatusLrv"), core::Value(2));
                         l.setValue(QStringLiteral("DateStatus"), core::Value(core::ctod(w[2])));
                         lock.commit();
                     }
                 }},
            {.name = QStringLiteral("sinhron"),
             .minWords = 2,
             .reply =
                 [](const QStringList& w) {
                     data::Cursor& fl = UseTempPrg(shell::Sess(), QStringLiteral("fLorvek"));
                     sinhron::FillFLorvek(fl, sinhron::ReadSinhron(text(w.mid(1).join(QLatin1Char(' ')))));
                     const bool ok = sinhron::DoSinhrZanStav(fl);
                     shell::Sess().close(QStringLiteral("fLorvek"));
                     return ok ? QStringLiteral("compared") : QStringLiteral("differs");
                 }},
        },
        loop);
}
