// Opening a table only to read it changes nothing on the disk: no byte of the table or its memo,
// no new file (the change journal is made by the first write), even when the header's count
// needs a repair.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <map>

#include "helpers.h"

using core::Value;
using dbf::Table;
using namespace dbftest;

namespace {

const QString kPeer = QStringLiteral(DBF_PEER);

// Sets field TXT of record recno in another process.
void writeInPeer(const QString& path, int recno, const QString& text) {
    QProcess peer;
    peer.start(kPeer, {QStringLiteral("write"), path, QString::number(recno), QStringLiteral("2000"), text});
    ASSERT_TRUE(peer.waitForFinished(20000));
    ASSERT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    ASSERT_EQ(peer.readAllStandardOutput().trimmed(), QByteArray("ok"));
}

// Every file of a folder with its bytes.
std::map<QString, QByteArray> snapshot(const QString& dir) {
    std::map<QString, QByteArray> out;
    for (const QFileInfo& fi : QDir(dir).entryInfoList(QDir::Files))
        out[fi.fileName()] = readAll(fi.absoluteFilePath());
    return out;
}

struct Folder {
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Dict.dbf")); }
    QString chg() const { return dir.filePath(QStringLiteral("Dict.chg")); }
    Folder() {
        Table::create(path(), {{QStringLiteral("ID"), 'N', 4, 0},
                               {QStringLiteral("TXT"), 'C', 20, 0},
                               {QStringLiteral("NOTE"), 'M', 4, 0}});
        auto t = Table::open(path());
        for (int i = 1; i <= 3; ++i)
            t->append({i, QStringLiteral("row %1").arg(i), QStringLiteral("memo %1").arg(i)});
        t->close();
        QFile::remove(chg());
    }
};

// Everything a reader does: navigation, every value, polls, refreshes, a second Table.
void readEverything(Table& t) {
    for (uint32_t n = 1; n <= t.recordCount(); ++n) {
        ASSERT_TRUE(t.goTo(n));
        for (int i = 0; i < t.fieldCount(); ++i) (void)t.value(i);
    }
    (void)t.pollChanges();
    t.refresh();
    (void)t.refreshCount();
    EXPECT_FALSE(t.goTo(t.recordCount() + 1));
    auto other = Table::open(t.path());
    ASSERT_TRUE(other->goTo(1));
    (void)other->pollChanges();
}

TEST(DbfOpenWrites, ReadOnlyAndUnwrittenSharedOpensLeaveEveryByte) {
    struct Case {
        const char* name;
        bool readOnly;
        uint32_t headerCount;  // as stored; ~0u: right
        bool fileReadOnly;     // the file's permissions refuse writing
    };
    const Case cases[] = {
        {"shared", false, ~0u, false},
        {"read-only", true, ~0u, false},
        {"shared, count behind the file", false, 1, false},
        {"read-only, count behind the file", true, 0, false},
        {"shared, count one ahead of the file", false, 4, false},
        {"shared, file not writable", false, ~0u, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        if (c.headerCount != ~0u) patch(f.path(), 4, le32(c.headerCount));
        if (c.fileReadOnly) ::chmod(f.path().toLocal8Bit().constData(), 0444);
        const auto before = snapshot(f.dir.path());
        {
            dbf::OpenOptions o;
            o.readOnly = c.readOnly;
            auto t = Table::open(f.path(), o);
            // (root may write the file all the same)
            const bool writable = ::access(f.path().toLocal8Bit().constData(), W_OK) == 0;
            EXPECT_EQ(t->readOnly(), c.readOnly || !writable);
            EXPECT_EQ(t->recordCount(), 3u);
            readEverything(*t);
            t->close();
        }
        EXPECT_EQ(snapshot(f.dir.path()), before);
        EXPECT_FALSE(QFileInfo::exists(f.chg()));
    }
}

TEST(DbfOpenWrites, TheFirstWriteMakesTheJournalAndAReaderOpenedBeforeSeesIt) {
    Folder f;
    auto reader = Table::open(f.path());
    ASSERT_TRUE(reader->goTo(2));
    EXPECT_EQ(reader->value(1), Value(QStringLiteral("row 2")));
    EXPECT_TRUE(reader->pollChanges().empty());
    ASSERT_FALSE(QFileInfo::exists(f.chg()));

    // Another process changes record 2: its first write makes the journal.
    writeInPeer(f.path(), 2, QStringLiteral("changed"));
    EXPECT_TRUE(QFileInfo::exists(f.chg()));

    dbf::ChangeSet cs = reader->pollChanges();
    EXPECT_FALSE(cs.reset);
    EXPECT_EQ(cs.records, std::vector<uint32_t>{2});
    EXPECT_EQ(reader->value(1), Value(QStringLiteral("changed")));
    // Later changes come through the journal as before.
    writeInPeer(f.path(), 3, QStringLiteral("again"));
    EXPECT_EQ(reader->pollChanges().records, std::vector<uint32_t>{3});
}

TEST(DbfOpenWrites, AnExclusiveOpenWritesOnlyWhatItRepairs) {
    Folder f;
    dbf::OpenOptions ex;
    ex.mode = dbf::OpenMode::Exclusive;
    // Nothing to repair: not a byte changes, no journal appears.
    const auto before = snapshot(f.dir.path());
    Table::open(f.path(), ex)->close();
    EXPECT_EQ(snapshot(f.dir.path()), before);
    // A count behind the file: the header gets it, nothing else changes.
    patch(f.path(), 4, le32(1));
    Table::open(f.path(), ex)->close();
    auto after = snapshot(f.dir.path());
    EXPECT_EQ(after.at(QStringLiteral("Dict.dbf")).mid(4, 4), le32(3));
    after[QStringLiteral("Dict.dbf")].replace(1, 7, before.at(QStringLiteral("Dict.dbf")).mid(1, 7));
    EXPECT_EQ(after, before);
    // Read-only exclusive: nothing, even with a count to repair.
    patch(f.path(), 4, le32(2));
    const auto damaged = snapshot(f.dir.path());
    ex.readOnly = true;
    auto t = Table::open(f.path(), ex);
    EXPECT_EQ(t->recordCount(), 3u);
    t->close();
    EXPECT_EQ(snapshot(f.dir.path()), damaged);
}

}  // namespace
