/*
 * Checks how an output is compared with a golden file and how an environment switch turns a
 * mismatch into a written file. SetUp puts a two-line golden of raw bytes in a temporary folder,
 * and both tests compare against it.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A golden file of the test's own in a temporary folder.
class GoldenFile : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    const QString relative = dir.filePath(QStringLiteral("selftest.txt"));
    void SetUp() override {
        // The literal is split after \xe0 because a hex escape takes in every hex digit that
        // follows, and d is one.
        write(relative,
              "a\tb\r\nc\xe0"
              "d\r\n");
    }
    // The variable belongs to the whole process; left set, it would keep later mismatches from
    // failing.
    void TearDown() override { qunsetenv("LORVEK_UPDATE_GOLDEN"); }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

TEST_F(GoldenFile, EqualPassesAndTheFirstDifferenceIsNamed) {
    EXPECT_TRUE(
        golden::matchesGolden("a\tb\r\nc\xe0"
                              "d\r\n",
                              relative));
    const auto r = golden::matchesGolden(
        "a\tb\r\nc\xe1"
        "d\r\n",
        relative);
    ASSERT_FALSE(r);
    const std::string m = r.message();
    // Line and column count from 1, the byte offset from 0: a, tab, b, CR, LF and c are bytes 0 to
    // 5, so the changed byte is 6.
    EXPECT_NE(m.find("line 2, column 2 (byte 6): golden 0xe0, output 0xe1"), std::string::npos) << m;
    EXPECT_NE(m.find("golden: c\\xe0d\\x0d"), std::string::npos) << m;
    // A shorter output differs where it ends.
    const auto shorter = golden::matchesGolden("a\tb\r\n", relative);
    EXPECT_NE(std::string(shorter.message()).find("output end of file"), std::string::npos);
    EXPECT_FALSE(golden::matchesGolden("x", dir.filePath(QStringLiteral("none.txt"))));
}

TEST_F(GoldenFile, TheUpdateSwitchWritesTheOutputBesideInsteadOfFailing) {
    qputenv("LORVEK_UPDATE_GOLDEN", "1");
    EXPECT_TRUE(golden::matchesGolden("new", relative));
    EXPECT_EQ(golden::readFile(golden::goldenPath(relative) + ".new"), QByteArray("new"));
    EXPECT_EQ(golden::readGoldenFile(relative), QByteArray("a\tb\r\nc\xe0"
                                                           "d\r\n"));  // the golden stays
    EXPECT_THROW(golden::readGoldenFile(dir.filePath(QStringLiteral("none.txt"))), std::runtime_error);
}

}  // namespace
