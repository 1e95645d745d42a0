// The change journal's own format: the header and entry bytes, whole entries only, the writer's
// own entries skipped, a new generation reported as a reset.
#include "platform/dbf/journal.h"

#include <fcntl.h>

#include "helpers.h"
#include "platform/dbf/filesystem.h"

using namespace dbftest;
namespace journal = dbf::journal;

namespace {

TEST(DbfJournal, HeaderAndEntryBytes) {
    char h[journal::kHeaderSize];
    journal::composeHeader(h, 0x01020304);
    EXPECT_EQ(QByteArray(h, sizeof h), QByteArray("LRVKCHG1\x04\x03\x02\x01\0\0\0\0", 16));
    uint32_t g = 0;
    EXPECT_TRUE(journal::parseHeader(h, sizeof h, g));
    EXPECT_EQ(g, 0x01020304u);
    EXPECT_FALSE(journal::parseHeader(h, 15, g)) << "a short header";
    h[7] = '2';
    EXPECT_FALSE(journal::parseHeader(h, sizeof h, g)) << "another magic";

    char e[journal::kEntrySize];
    journal::composeEntry(e, 70000, 0xAABBCCDD);
    EXPECT_EQ(QByteArray(e, sizeof e), QByteArray("\x70\x11\x01\0\xDD\xCC\xBB\xAA", 8));
}

TEST(DbfJournal, OnlyWholeEntriesOfOtherWritersAreRead) {
    struct Case {
        int64_t size;
        int64_t end;
    };
    for (Case c :
         {Case{0, 16}, Case{10, 16}, Case{16, 16}, Case{23, 16}, Case{24, 24}, Case{31, 24}, Case{40, 40}})
        EXPECT_EQ(journal::entriesEnd(c.size), c.end) << c.size;

    QByteArray entries;
    auto add = [&](uint32_t rec, uint32_t tag) {
        char e[journal::kEntrySize];
        journal::composeEntry(e, rec, tag);
        entries.append(e, sizeof e);
    };
    add(5, 1);
    add(6, 2);  // this reader's own
    add(0, 1);  // no record
    add(7, 3);
    std::vector<uint32_t> got;
    journal::decodeEntries(entries.constData(), entries.size() - 3, 2, got);  // the last one torn
    EXPECT_EQ(got, (std::vector<uint32_t>{5}));
    got.clear();
    journal::decodeEntries(entries.constData(), entries.size(), 2, got);
    EXPECT_EQ(got, (std::vector<uint32_t>{5, 7}));
}

TEST(DbfJournal, FileAppendPollAndReset) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.chg"));
    dbf::FileSystem& fs = dbf::fileSystem();
    EXPECT_EQ(journal::openExisting(path, true), -1) << "none yet";
    const int fd = journal::create(path, 100);
    ASSERT_GE(fd, 0);
    const QByteArray first = readAll(path);
    ASSERT_EQ(first.size(), journal::kHeaderSize);
    uint32_t gen = 0;
    ASSERT_TRUE(journal::parseHeader(first.constData(), first.size(), gen));
    // Making it again (another writer) keeps it as it is.
    const int again = journal::create(path, 100);
    EXPECT_EQ(readAll(path), first);
    fs.close(again);

    journal::Cursor reader = journal::currentCursor(fd);
    EXPECT_TRUE(reader.known);
    EXPECT_EQ(reader.generation, gen);
    journal::append(fd, path, 3, 11, 100);
    // A writer that died in the middle of an entry: the next one goes over it.
    ASSERT_TRUE(fs.writeAt(fd, "\x09\0\0", 3, 24));
    std::vector<uint32_t> got;
    EXPECT_FALSE(journal::poll(fd, reader, 99, 100, got));
    EXPECT_EQ(got, (std::vector<uint32_t>{3}));
    journal::append(fd, path, 4, 12, 100);
    EXPECT_EQ(readAll(path).size(), 32);
    got.clear();
    EXPECT_FALSE(journal::poll(fd, reader, 12, 100, got)) << "nothing but its own entry";
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(reader.offset, 32);

    const uint32_t next = journal::reset(fd, path, 100);
    EXPECT_NE(next, gen);
    EXPECT_EQ(readAll(path).size(), journal::kHeaderSize);
    EXPECT_TRUE(journal::poll(fd, reader, 99, 100, got)) << "a new generation is a reset";
    EXPECT_EQ(reader.generation, next);
    journal::append(fd, path, 8, 11, 100);
    got.clear();
    EXPECT_FALSE(journal::poll(fd, reader, 99, 100, got));
    EXPECT_EQ(got, (std::vector<uint32_t>{8}));

    // A reader that opened before the journal existed reads every entry once it appears.
    journal::Cursor late;
    got.clear();
    EXPECT_FALSE(journal::poll(fd, late, 99, 100, got));
    EXPECT_EQ(got, (std::vector<uint32_t>{8}));
    fs.close(fd);
}

}  // namespace
