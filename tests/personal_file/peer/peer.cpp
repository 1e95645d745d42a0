// Another workstation of the personal-file tests: it opens one table file of the data folder as
// the engine opens shared tables, then runs one command a line and answers "ok" (or "error " and
// the message):
//   set N FIELD VALUE   writes a text, number or logical (T/F) into record N
//   delete N            deletes record N
//   lock N              takes record N's lock and keeps it
//   unlock N            releases it
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/core/error.h"
#include "platform/dbf/table.h"

namespace {
void say(const QString& s) {
    std::printf("%s\n", s.toUtf8().constData());
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::unique_ptr<dbf::Table> t;
    try {
        t = dbf::Table::open(QString::fromLocal8Bit(argv[1]));
    } catch (const core::Error& e) {
        say(QStringLiteral("error ") + e.message());
        return 1;
    }
    say(QStringLiteral("started"));
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList w = QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        try {
            if (w.value(0) == QLatin1String("set") && w.size() == 4) {
                t->refresh();
                t->goTo(w[1].toUInt());
                const int f = t->fieldIndex(w[2]);
                const char type = t->fields()[size_t(f)].type;
                core::Value v(w[3]);
                if (type == 'N') v = core::Value(w[3].toLongLong());
                if (type == 'L') v = core::Value(w[3] == QLatin1String("T"));
                t->setValue(f, v);
                t->commit();
            } else if (w.value(0) == QLatin1String("delete") && w.size() == 2) {
                t->refresh();
                t->goTo(w[1].toUInt());
                t->deleteRecord();
            } else if (w.value(0) == QLatin1String("lock") && w.size() == 2) {
                t->lockRecord(w[1].toUInt());
            } else if (w.value(0) == QLatin1String("unlock") && w.size() == 2) {
                t->unlockRecord(w[1].toUInt());
            } else {
                say(QStringLiteral("error unknown command"));
                continue;
            }
            say(QStringLiteral("ok"));
        } catch (const core::Error& e) {
            say(QStringLiteral("error ") + e.message());
        }
    }
    t->close();
    return 0;
}
