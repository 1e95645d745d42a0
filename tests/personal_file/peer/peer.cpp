// Another workstation of the personal-file tests: it opens one table file of the data folder as
// the engine opens shared tables, then runs one command a line and answers "ok" (or "error " and
// the message):
//   set N FIELD VALUE   writes a text, number or logical (T/F) into record N
//   delete N            deletes record N
//   lock N              takes record N's lock and keeps it
//   unlock N            releases it
#include <memory>

#include "platform/core/error.h"
#include "platform/dbf/table.h"
#include "tests/support/peer_main.h"

using testsupport::PeerSay;

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::unique_ptr<dbf::Table> t;
    try {
        t = dbf::Table::open(QString::fromLocal8Bit(argv[1]));
    } catch (const core::Error& e) {
        PeerSay(QStringLiteral("error ") + e.message());
        return 1;
    }
    PeerSay(QStringLiteral("started"));
    testsupport::PeerLoop loop;
    loop.unknownIsError = true;
    testsupport::RunPeerCommands(
        {
            {.name = QStringLiteral("set"),
             .minWords = 4,
             .maxWords = 4,
             .run =
                 [&t](const QStringList& w) {
                     t->refresh();
                     t->goTo(w[1].toUInt());
                     const int f = t->fieldIndex(w[2]);
                     const char type = t->fields()[size_t(f)].type;
                     core::Value v(w[3]);
                     if (type == 'N') v = core::Value(w[3].toLongLong());
                     if (type == 'L') v = core::Value(w[3] == QLatin1String("T"));
                     t->setValue(f, v);
                     t->commit();
                 }},
            {.name = QStringLiteral("delete"),
             .minWords = 2,
             .maxWords = 2,
             .run =
                 [&t](const QStringList& w) {
                     t->refresh();
                     t->goTo(w[1].toUInt());
                     t->deleteRecord();
                 }},
            {.name = QStringLiteral("lock"),
             .minWords = 2,
             .maxWords = 2,
             .run = [&t](const QStringList& w) { t->lockRecord(w[1].toUInt()); }},
            {.name = QStringLiteral("unlock"),
             .minWords = 2,
             .maxWords = 2,
             .run = [&t](const QStringList& w) { t->unlockRecord(w[1].toUInt()); }},
        },
        loop);
    t->close();
    return 0;
}
