#pragma once
// Golden files: an output compared byte for byte with a file kept in the source tree.
//
// EXPECT_GOLDEN(actual, "tests/<folder>/golden/<name>") fails with the first line and byte where
// the two differ (both lines shown, the byte in hex), or when the golden file is missing. With
// LORVEK_UPDATE_GOLDEN=1 in the environment nothing fails: the output is written beside the
// golden file as <name>.new, for a reviewer to compare and copy over by hand.
//
// readGoldenFile() is the one way a test reads a golden file it parses itself.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace golden {

// The full path of a golden file given relative to the source tree (a full path stays as it is).
inline QString goldenPath(const QString& relative) {
    if (relative.startsWith(QLatin1Char('/'))) return relative;
    return QStringLiteral(LORVEK_SOURCE_DIR "/") + relative;
}

// Whether a differing output is written beside its golden file instead of failing.
inline bool updating() {
    return qEnvironmentVariableIntValue("LORVEK_UPDATE_GOLDEN") == 1;
}

// The bytes of a file given by its full path; std::runtime_error naming it when it cannot be read.
inline QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error((path + QStringLiteral(": cannot be read")).toStdString());
    return f.readAll();
}

// The bytes of a golden file given relative to the source tree.
inline QByteArray readGoldenFile(const QString& relative) {
    return readFile(goldenPath(relative));
}

namespace detail {

// One line (without its end) around a byte offset, as hex-escaped text where it is not printable,
// so CR, TAB and Windows-1251 bytes show in the failure.
inline std::string lineAt(const QByteArray& bytes, qsizetype offset) {
    qsizetype start = offset;
    while (start > 0 && bytes.at(start - 1) != '\n') --start;
    qsizetype end = offset;
    while (end < bytes.size() && bytes.at(end) != '\n') ++end;
    std::string out;
    for (qsizetype i = start; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes.at(i));
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

inline std::string byteText(const QByteArray& bytes, qsizetype offset) {
    if (offset >= bytes.size()) return "end of file";
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02x", static_cast<unsigned char>(bytes.at(offset)));
    return buf;
}

}  // namespace detail

// Success when actual equals the golden file; else the first difference as a failure message.
inline ::testing::AssertionResult matchesGolden(const QByteArray& actual, const QString& relative) {
    const QString path = goldenPath(relative);
    QFile f(path);
    const bool have = f.open(QIODevice::ReadOnly);
    const QByteArray expected = have ? f.readAll() : QByteArray();
    if (have && expected == actual) return ::testing::AssertionSuccess();
    if (updating()) {
        QFile out(path + QStringLiteral(".new"));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(actual) == actual.size()) {
            out.close();
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "cannot write " << path.toStdString() << ".new";
    }
    if (!have)
        return ::testing::AssertionFailure()
               << "missing golden file " << path.toStdString()
               << " (run with LORVEK_UPDATE_GOLDEN=1 to write the output beside it as .new)";
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual.at(at) == expected.at(at)) ++at;
    const qsizetype line = expected.left(at).count('\n') + 1;
    qsizetype lineStart = at;
    while (lineStart > 0 && expected.at(lineStart - 1) != '\n') --lineStart;
    return ::testing::AssertionFailure()
           << relative.toStdString() << ": first difference at line " << line << ", column "
           << (at - lineStart + 1) << " (byte " << at << "): golden " << detail::byteText(expected, at)
           << ", output " << detail::byteText(actual, at) << "\n  golden: " << detail::lineAt(expected, at)
           << "\n  output: " << detail::lineAt(actual, at) << "\n  sizes: golden " << expected.size()
           << ", output " << actual.size()
           << " (LORVEK_UPDATE_GOLDEN=1 writes the output beside the golden file as .new)";
}

}  // namespace golden

#define EXPECT_GOLDEN(actual, relative) \
    EXPECT_TRUE(::golden::matchesGolden((actual), QStringLiteral(relative)))
#define ASSERT_GOLDEN(actual, relative) \
    ASSERT_TRUE(::golden::matchesGolden((actual), QStringLiteral(relative)))
