// Peer process of the table-engine tests. Commands (first argument):
//   append PATH ID M       append M records (ID, SEQ, TXT) shared; exit 0
//   hold PATH shared|exclusive [TIMEOUT_MS]   open, print "ready", wait for a line or EOF on
//                          stdin, close
//   lock PATH RECNO        open shared, lock the record, print "ready", wait for stdin, close
//   lockfile PATH          open shared, lock the whole table, print "ready", wait for stdin, close
//   write PATH RECNO TIMEOUT_MS VALUE   set TXT of the record; print "ok" or the error kind
//   appendloop PATH        append records with a memo for ever, printing each SEQ once written
// Exit code 0 on success, 2 on a dbf::Error (its kind printed), 3 on bad arguments.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/dbf/table.h"

using namespace dbf;

static void waitStdin() {
    std::string line;
    std::getline(std::cin, line);
}

int main(int argc, char** argv) {
    if (argc < 3) return 3;
    std::string cmd = argv[1];
    QString path = QString::fromLocal8Bit(argv[2]);
    try {
        if (cmd == "append" && argc == 5) {
            int id = std::atoi(argv[3]), m = std::atoi(argv[4]);
            auto t = Table::open(path);
            t->setLockTimeoutMs(10000);
            for (int i = 1; i <= m; ++i)
                t->append(
                    {core::Value(id), core::Value(i), core::Value(QStringLiteral("п%1-%2").arg(id).arg(i))});
            t->close();
            return 0;
        }
        if (cmd == "hold" && (argc == 4 || argc == 5)) {
            OpenOptions o;
            if (argc == 5) o.lockTimeoutMs = std::atoi(argv[4]);
            o.mode = std::strcmp(argv[3], "exclusive") == 0 ? OpenMode::Exclusive : OpenMode::Shared;
            auto t = Table::open(path, o);
            std::printf("ready\n");
            std::fflush(stdout);
            waitStdin();
            t->close();
            return 0;
        }
        if (cmd == "lock" && argc == 4) {
            auto t = Table::open(path);
            t->lockRecord(uint32_t(std::atoi(argv[3])));
            std::printf("ready\n");
            std::fflush(stdout);
            waitStdin();
            t->close();
            return 0;
        }
        if (cmd == "lockfile" && argc == 3) {
            auto t = Table::open(path);
            t->lockFile();
            std::printf("ready\n");
            std::fflush(stdout);
            waitStdin();
            t->close();
            return 0;
        }
        if (cmd == "write" && argc == 6) {
            OpenOptions o;
            o.lockTimeoutMs = std::atoi(argv[4]);
            auto t = Table::open(path, o);
            if (!t->goTo(uint32_t(std::atoi(argv[3])))) return 3;
            t->setValue(t->field(QStringLiteral("TXT")), core::Value(QString::fromLocal8Bit(argv[5])));
            t->commit();
            t->close();
            std::printf("ok\n");
            return 0;
        }
        if (cmd == "appendloop" && argc == 3) {
            auto t = Table::open(path);
            for (int seq = 1;; ++seq) {
                t->append({core::Value(7), core::Value(seq), core::Value(QStringLiteral("s%1").arg(seq)),
                           core::Value(QStringLiteral("примечание %1").arg(seq))});
                std::printf("%d\n", seq);
                std::fflush(stdout);
            }
        }
    } catch (const Error& e) {
        std::printf("%s\n", Error::kindName(e.kind()));
        std::fflush(stdout);
        return 2;
    }
    return 3;
}
