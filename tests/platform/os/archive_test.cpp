/*
 * Packs files from a temporary directory into a zip and checks the listed names, their order, the
 * size and the leading signature. The second test makes the packing fail, once through a source
 * and once through the target folder, and expects core::Error.
 */
#include "platform/os/archive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/core/error.h"

namespace {
// ASSERT_TRUE leaves only this helper, not the calling test, and requires the function to return
// void.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

TEST(Zip, WritesFilesAndFoldersUnderTheirNamesAndReadsThemBack) {
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/src";
    QDir().mkpath(src + "/Temp/Inner");
    writeFile(src + "/a.dbf", QByteArray(100000, 'x'));
    writeFile(src + "/Temp/b.txt", "b");
    writeFile(src + "/Temp/Inner/c.txt", "c");
    writeFile(src + QStringLiteral("/Temp/Отчет.txt"), "d");
    std::vector<os::ArchiveItem> items{{src + "/a.dbf", "a.dbf"}};
    // Yields what lies inside the folder, with names under the given prefix, but not the folder
    // itself; the "Temp/" entry is therefore added by hand, ahead of its contents.
    auto folder = os::folderItems(src + "/Temp", "Temp/");
    items.push_back({src + "/Temp", "Temp/"});
    items.insert(items.end(), folder.begin(), folder.end());
    const QString zip = tmp.path() + "/out.zip";
    os::writeZip(zip, items);
    EXPECT_EQ(os::archiveNames(zip), (QStringList{"a.dbf", "Temp/", "Temp/Inner/", "Temp/Inner/c.txt",
                                                  "Temp/b.txt", QStringLiteral("Temp/Отчет.txt")}));
    // Compressed: the repeated bytes take far less room than they did.
    EXPECT_LT(QFileInfo(zip).size(), 10000);
    // A zip file as other tools know it.
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(4), QByteArray("PK\x03\x04", 4));
}

TEST(Zip, AMissingSourceLeavesNoArchive) {
    // The first item is valid, so the error comes from the second one, and even then no archive
    // may remain.
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/a.txt", "a");
    const QString zip = tmp.path() + "/out.zip";
    EXPECT_THROW(
        os::writeZip(zip, {{tmp.path() + "/a.txt", "a.txt"}, {tmp.path() + "/none.txt", "none.txt"}}),
        core::Error);
    EXPECT_FALSE(QFile::exists(zip));
    EXPECT_THROW(os::writeZip(tmp.path() + "/no/such/folder/out.zip", {{tmp.path() + "/a.txt", "a.txt"}}),
                 core::Error);
}
