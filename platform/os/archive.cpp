/*
 * Writes zip archives and lists the names in existing archives through libarchive. folderItems()
 * turns a folder tree into a flat list of sources and archive names, which writeZip() can take and
 * passes item by item to addItem(). libarchive handles are held in unique_ptr with the deleters
 * below, so they are released when an error is thrown. Failures become core::Error, with
 * libarchive's own reason where it gives one.
 */
#include "platform/os/archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "platform/core/error.h"

namespace os {
namespace {

struct WriterDeleter {
    void operator()(struct archive* a) const { archive_write_free(a); }
};
struct ReaderDeleter {
    void operator()(struct archive* a) const { archive_read_free(a); }
};
struct EntryDeleter {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// libarchive may have no message for a failure; a general text then stands in for the null
// pointer.
QString reason(struct archive* a) {
    const char* s = archive_error_string(a);
    return s ? QString::fromLocal8Bit(s) : QStringLiteral("ошибка архиватора");
}

// Adds one file or folder to an archive that is already open. The header goes first and announces
// the size, so the data that follows must match it.
void addItem(struct archive* a, const ArchiveItem& item) {
    const QByteArray src = QFile::encodeName(item.source);
    struct stat st {};
    // stat() follows symbolic links, so a link given as an item is stored as its target.
    if (::stat(src.constData(), &st) != 0) throw core::Error(QStringLiteral("Нет файла ") + item.source);
    std::unique_ptr<archive_entry, EntryDeleter> e(archive_entry_new());
    archive_entry_set_pathname_utf8(e.get(), item.name.toUtf8().constData());
    archive_entry_set_mtime(e.get(), st.st_mtime, 0);
    archive_entry_set_perm(e.get(), st.st_mode & 07777);
    if (S_ISDIR(st.st_mode)) {
        archive_entry_set_filetype(e.get(), AE_IFDIR);
        archive_entry_set_size(e.get(), 0);
        if (archive_write_header(a, e.get()) != ARCHIVE_OK) throw core::Error(reason(a));
        return;
    }
    QFile f(item.source);
    if (!f.open(QIODevice::ReadOnly)) throw core::Error(QStringLiteral("Не читается файл ") + item.source);
    archive_entry_set_filetype(e.get(), AE_IFREG);
    archive_entry_set_size(e.get(), f.size());
    if (archive_write_header(a, e.get()) != ARCHIVE_OK) throw core::Error(reason(a));
    qint64 left = f.size();
    QByteArray buf(1 << 16, Qt::Uninitialized);
    // Reads no more than the size taken at the start, so a file that grows meanwhile is cut there
    // and one that shrinks raises the error. With full reads, 150000 bytes go out as 65536, 65536
    // and 18928.
    while (left > 0) {
        const qint64 n = f.read(buf.data(), std::min<qint64>(buf.size(), left));
        if (n <= 0) throw core::Error(QStringLiteral("Не читается файл ") + item.source);
        if (archive_write_data(a, buf.constData(), static_cast<size_t>(n)) != n) throw core::Error(reason(a));
        left -= n;
    }
}

}  // namespace

void writeZip(const QString& archivePath, const std::vector<ArchiveItem>& items) {
    // The old archive goes first, so after a failure there is no file under this name, neither old
    // nor partial.
    QFile::remove(archivePath);
    try {
        std::unique_ptr<struct archive, WriterDeleter> a(archive_write_new());
        if (archive_write_set_format_zip(a.get()) != ARCHIVE_OK) throw core::Error(reason(a.get()));
        archive_write_set_options(a.get(), "zip:compression=deflate");
        // Not every libarchive knows the level; the default level is still a deflate archive.
        archive_write_set_options(a.get(), "zip:compression-level=9");
        if (archive_write_open_filename(a.get(), QFile::encodeName(archivePath).constData()) != ARCHIVE_OK)
            throw core::Error(reason(a.get()));
        for (const ArchiveItem& item : items) addItem(a.get(), item);
        // Closing writes the zip's central directory and can still fail. Left to the deleter, that
        // failure would go unnoticed.
        if (archive_write_close(a.get()) != ARCHIVE_OK) throw core::Error(reason(a.get()));
    } catch (...) {
        // The handle was released while leaving the try block, so the file is closed by the time
        // it is removed.
        QFile::remove(archivePath);
        throw;
    }
}

QStringList archiveNames(const QString& archivePath) {
    std::unique_ptr<struct archive, ReaderDeleter> a(archive_read_new());
    archive_read_support_format_all(a.get());
    archive_read_support_filter_all(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(archivePath).constData(), 1 << 16) !=
        ARCHIVE_OK)
        throw core::Error(reason(a.get()));
    QStringList names;
    archive_entry* e = nullptr;
    int r;
    // Any result but ARCHIVE_OK ends the loop, a warning included, and afterwards just the end of
    // the archive counts as success. The entry belongs to the reader and is reused, so its name is
    // copied at once.
    while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        const char* utf8 = archive_entry_pathname_utf8(e);
        // The UTF-8 form is null when the stored name cannot be converted; the raw bytes are then
        // read in the local encoding.
        names << (utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(e)));
        archive_read_data_skip(a.get());
    }
    if (r != ARCHIVE_EOF) throw core::Error(reason(a.get()));
    return names;
}

// Lists the tree depth first, by name within a folder, and puts a folder before its contents so
// that empty folders are kept too. The prefix is simply put in front and needs its own final
// slash: with "a/", a folder b holding c.txt gives "a/b/" and "a/b/c.txt".
std::vector<ArchiveItem> folderItems(const QString& folder, const QString& prefix) {
    std::vector<ArchiveItem> out;
    QDir dir(folder);
    const QFileInfoList list = dir.entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& fi : list) {
        if (fi.isSymLink()) continue;  // a link could lead out of the folder
        if (fi.isDir()) {
            const QString name = prefix + fi.fileName() + QLatin1Char('/');
            out.push_back({fi.absoluteFilePath(), name});
            auto inner = folderItems(fi.absoluteFilePath(), name);
            out.insert(out.end(), inner.begin(), inner.end());
        } else {
            out.push_back({fi.absoluteFilePath(), prefix + fi.fileName()});
        }
    }
    return out;
}

}  // namespace os
