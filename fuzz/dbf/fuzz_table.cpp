// libFuzzer target of the table engine's header, field-list, record and memo decoding.
// Input: two bytes giving the length of the table part, the table file, then the memo file.
// Every value of every record is read; a typed error is an accepted outcome, a crash is not.
// The table is opened shared, and reading it must leave both files as they were and make no
// change journal: an open repairs in memory only. An exclusive open then writes its repairs,
// and every record the shared open showed must still be there, byte for byte.
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dbf/table.h"

namespace {

QString workDir() {
    static QString dir = [] {
        QString d = QDir::tempPath() + QStringLiteral("/lorvek-fuzz-dbf-%1").arg(::getpid());
        QDir().mkpath(d);
        return d;
    }();
    return dir;
}

void put(const QString& path, const uint8_t* data, size_t n) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(reinterpret_cast<const char*>(data), qint64(n));
}

QByteArray get(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t dbfLen = std::min<size_t>(size - 2, size_t(data[0]) | (size_t(data[1]) << 8));
    const QString table = workDir() + QStringLiteral("/t.dbf");
    const QString memo = workDir() + QStringLiteral("/t.fpt");
    put(table, data + 2, dbfLen);
    put(memo, data + 2 + dbfLen, size - 2 - dbfLen);
    const QString chg = workDir() + QStringLiteral("/t.chg");
    QFile::remove(chg);
    std::vector<std::string> records;  // what the shared open showed
    bool opened = false;
    try {
        auto t = dbf::Table::open(table);
        opened = true;
        uint32_t n = std::min<uint32_t>(t->recordCount(), 200);
        QString s;
        for (uint32_t r = 1; r <= n; ++r) {
            if (!t->goTo(r)) break;
            records.emplace_back(t->rawRecord());
            (void)t->deleted();
            for (int i = 0; i < t->fieldCount(); ++i) {
                try {
                    core::Value v = t->value(i);
                    (void)v.toDisplay();
                    const dbf::FieldInfo& f = t->fields()[size_t(i)];
                    if (f.type == 'N' || f.type == 'F') (void)t->number(i);
                    if (f.type == 'D') (void)t->date(i);
                    if (f.type == 'C') t->text(i, s);
                } catch (const core::Error&) {
                }
            }
        }
    } catch (const core::Error&) {
    }
    if (get(table) != QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(dbfLen))) std::abort();
    if (get(memo) !=
        QByteArray(reinterpret_cast<const char*>(data + 2 + dbfLen), qsizetype(size - 2 - dbfLen)))
        std::abort();
    if (QFile::exists(chg)) std::abort();
    // An exclusive open may write its repairs, but they keep every record a shared open showed.
    if (!opened) return 0;
    try {
        dbf::OpenOptions ex;
        ex.mode = dbf::OpenMode::Exclusive;
        dbf::Table::open(table, ex)->close();
        dbf::OpenOptions ro;
        ro.readOnly = true;
        auto t = dbf::Table::open(table, ro);
        if (t->recordCount() < records.size()) std::abort();
        for (uint32_t r = 1; r <= records.size(); ++r)
            if (!t->goTo(r) || t->rawRecord() != records[r - 1]) std::abort();
    } catch (const core::Error&) {
        std::abort();  // the table opened before the repair
    }
    return 0;
}
