#include "platform/dbf/table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "platform/core/clock.h"
#include "platform/core/drive.h"
#include "platform/core/pow10.h"
#include "platform/dbf/fileio.h"
#include "platform/dbf/locks.h"

namespace dbf {

namespace {

std::atomic<int> gDefaultTimeout{3000};

constexpr char kJournalMagic[8] = {'L', 'R', 'V', 'K', 'C', 'H', 'G', '1'};
constexpr int64_t kJournalHeader = 16;
constexpr int kMemoHeader = 512;

inline uint32_t getU32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;  // little-endian host
}
inline uint16_t getU16(const char* p) {
    return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}
inline void putU32(char* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}
inline void putU16(char* p, uint16_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}
inline uint32_t getBE32(const char* p) {
    auto u = reinterpret_cast<const unsigned char*>(p);
    return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | uint32_t(u[3]);
}
inline void putBE32(char* p, uint32_t v) {
    p[0] = char(v >> 24);
    p[1] = char(v >> 16);
    p[2] = char(v >> 8);
    p[3] = char(v);
}

bool isFamily30(unsigned char v) {
    return v == 0x30 || v == 0x31 || v == 0x32;
}

bool knownVersion(unsigned char v) {
    switch (v) {
        case 0x02:
        case 0x03:
        case 0x30:
        case 0x31:
        case 0x32:
        case 0x43:
        case 0x63:
        case 0x83:
        case 0x8B:
        case 0xCB:
        case 0xF5:
        case 0xFB:
            return true;
        default:
            return false;
    }
}

// Unicode of every byte of a code page, built once from core::decode.
struct ByteMap {
    std::array<char16_t, 256> u{};
};
const ByteMap& byteMap(core::CodePage cp) {
    static const ByteMap maps[2] = {
        [] {
            ByteMap m;
            for (int b = 0; b < 256; ++b) {
                char c = char(b);
                m.u[b] = core::decode(std::string_view(&c, 1), core::CodePage::Cp1251).at(0).unicode();
            }
            return m;
        }(),
        [] {
            ByteMap m;
            for (int b = 0; b < 256; ++b) {
                char c = char(b);
                m.u[b] = core::decode(std::string_view(&c, 1), core::CodePage::Cp866).at(0).unicode();
            }
            return m;
        }()};
    return maps[cp == core::CodePage::Cp1251 ? 0 : 1];
}

int trimmedLength(const char* p, int n) {
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
    return n;
}

// Parses an N/F field; false for anything that is not a plain number (or has too many digits).
inline bool parseNumber(const char* p, int n, int64_t& m, int& scale, int& digits) {
    int i = 0;
    while (i < n && p[i] == ' ') ++i;
    while (n > i && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
    m = 0;
    scale = 0;
    digits = 0;
    if (i == n) return true;
    bool neg = false;
    if (p[i] == '-' || p[i] == '+') {
        neg = p[i] == '-';
        ++i;
    }
    int point = -1;
    for (; i < n; ++i) {
        unsigned c = static_cast<unsigned char>(p[i]) - '0';
        if (c <= 9) {
            if (++digits > 18) return false;
            m = m * 10 + int64_t(c);
        } else if ((p[i] == '.' || p[i] == ',') && point < 0) {
            point = digits;
        } else {
            return false;
        }
    }
    if (point >= 0) scale = digits - point;
    if (scale > core::Decimal::kMaxScale) return false;
    if (neg) m = -m;
    return true;
}

// Julian day of a Gregorian date, 0 when the parts are no date.
inline int64_t julianDay(int y, int m, int d) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1) return 0;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[m - 1] + (m == 2 && leap)) return 0;
    const int a = (14 - m) / 12;
    const int64_t yy = y + 4800 - a;
    const int mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

QString codePageFileName(const QString& path, const char* lowerExt) {
    QFileInfo fi(path);
    QString ext = QString::fromLatin1(lowerExt);
    if (fi.suffix() == fi.suffix().toUpper() && !fi.suffix().isEmpty()) ext = ext.toUpper();
    return fi.dir().filePath(fi.completeBaseName() + QLatin1Char('.') + ext);
}

// The sibling file with another extension, found case-insensitively; the lower- or upper-case
// spelling (matching the table's) when it does not exist.
QString sibling(const QString& path, const char* lowerExt) {
    QString p = codePageFileName(path, lowerExt);
    QString found = core::findCaseInsensitive(p);
    return found.isEmpty() ? p : found;
}

struct FileKey {
    dev_t dev;
    ino_t ino;
    bool operator<(const FileKey& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};

// One file's descriptors and process-wide locks, shared by every Table of the file.
struct SharedFile {
    QString path;
    FileKey key{};
    int fd = -1;
    int memoFd = -1;
    int chgFd = -1;
    bool writable = false;
    bool exclusive = false;
    std::map<uint32_t, int> recLocks;  // record -> holders in this process
    int fileLocks = 0;
    ~SharedFile();
};

std::map<FileKey, std::weak_ptr<SharedFile>>& registry() {
    // Never destroyed: tables held by other statics may close after this file's statics are gone.
    static auto* r = new std::map<FileKey, std::weak_ptr<SharedFile>>;
    return *r;
}

SharedFile::~SharedFile() {
    auto it = registry().find(key);
    if (it != registry().end() && it->second.expired()) registry().erase(it);
    io::closeFile(chgFd);
    io::closeFile(memoFd);
    io::closeFile(fd);  // releases every OFD lock of this process on the file
}

uint32_t newWriterTag() {
    static uint32_t counter = 0;
    uint64_t x = (uint64_t(::getpid()) << 20) ^ (++counter * 0x9E3779B97F4A7C15ULL) ^
                 uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    uint32_t t = uint32_t(x);
    return t ? t : 1;
}

}  // namespace

void setDefaultLockTimeout(int ms) {
    gDefaultTimeout = std::max(0, ms);
}
int defaultLockTimeout() {
    return gDefaultTimeout;
}

bool FieldInfo::isMemo() const {
    switch (type) {
        case 'M':
        case 'G':
        case 'P':
        case 'W':
            return true;
        case 'B':
            return width == 10;
        default:
            return false;
    }
}

// ------------------------------------------------------------------------------------------
struct Table::Impl {
    std::shared_ptr<SharedFile> f;
    QString path;
    QString memoPath;
    HeaderInfo hdr;
    std::vector<FieldInfo> fields;  // user fields
    std::vector<int> nullBit;       // per user field, -1 when not nullable
    std::vector<int> varBit;        // per user field, -1 when not V/Q
    int nullFlagsOffset = -1;
    int nullFlagsWidth = 0;
    bool exclusive = false;
    bool readOnly = false;
    int timeout = 3000;
    QStringList repairs;
    uint32_t count = 0;
    bool modified = false;
    bool open = false;

    // read cache
    struct Page {
        uint32_t first = 0;  // recno of its first record, 0 = empty slot
        uint32_t n = 0;      // whole records held
        uint64_t used = 0;
        std::vector<char> buf;
    };
    std::vector<Page> pages;
    uint32_t perPage = 1;
    uint64_t stamp = 0;
    int lastPage = -1;

    // current record
    std::vector<char> cur;
    std::vector<char> blank;
    uint32_t recno = 0;
    bool dirty = false;
    uint32_t implicitLock = 0;
    std::set<uint32_t> explicitLocks;
    bool fileLocked = false;

    // journal
    uint32_t gen = 0;
    int64_t jOffset = kJournalHeader;
    uint32_t tag = newWriterTag();

    // --- errors ----------------------------------------------------------------------
    [[noreturn]] void fail(ErrorKind k, const QString& detail) const { throw Error(k, path, detail); }
    [[noreturn]] void failIo(const QString& what) const {
        int e = errno;
        throw Error(ErrorKind::Io, path, what + QStringLiteral(": ") + io::errnoText(e));
    }
    const FieldInfo& fieldAt(int i) const {
        if (i < 0 || i >= int(fields.size()))
            fail(ErrorKind::NoSuchField, QStringLiteral("Нет поля номер %1").arg(i));
        return fields[size_t(i)];
    }
    int fd() const { return f->fd; }
    void live() const {
        if (!open) fail(ErrorKind::Closed, QStringLiteral("Таблица закрыта"));
    }

    // --- header ------------------------------------------------------------------------
    void parseHeader();
    void openMemo();
    void openJournal();
    void reconcileCount();
    uint32_t sizeCount() const {
        int64_t size = io::fileSize(fd());
        if (size < 0) failIo(QStringLiteral("Ошибка чтения"));
        if (size <= hdr.headerLength) return 0;
        return uint32_t((size - hdr.headerLength) / hdr.recordLength);
    }
    void writeHeaderCount(uint32_t n) {
        char b[7];
        QDate d = core::today();
        int yy = isFamily30(hdr.version) ? d.year() % 100 : d.year() - 1900;
        b[0] = char(yy);
        b[1] = char(d.month());
        b[2] = char(d.day());
        putU32(b + 3, n);
        if (!io::writeAt(fd(), b, 7, 1)) failIo(QStringLiteral("Ошибка записи заголовка"));
    }

    // --- cache -------------------------------------------------------------------------
    const char* fetch(uint32_t n) {
        uint32_t first = (n - 1) / perPage * perPage + 1;
        if (lastPage >= 0) {
            Page& p = pages[size_t(lastPage)];
            if (p.first == first && n - first < p.n)
                return p.buf.data() + size_t(n - first) * hdr.recordLength;
        }
        int victim = 0;
        for (int i = 0; i < int(pages.size()); ++i) {
            Page& p = pages[size_t(i)];
            if (p.first == first && n - first < p.n) {
                p.used = ++stamp;
                lastPage = i;
                return p.buf.data() + size_t(n - first) * hdr.recordLength;
            }
            if (p.first == first) {  // the page, but too short: reload into it
                victim = i;
                break;
            }
            if (p.used < pages[size_t(victim)].used) victim = i;
        }
        Page& p = pages[size_t(victim)];
        uint32_t want = std::min<uint32_t>(perPage, count - first + 1);
        p.buf.resize(size_t(perPage) * hdr.recordLength);
        int64_t got = io::readAt(fd(), p.buf.data(), int64_t(want) * hdr.recordLength,
                                 hdr.headerLength + int64_t(first - 1) * hdr.recordLength);
        if (got < 0) failIo(QStringLiteral("Ошибка чтения"));
        p.first = first;
        p.n = uint32_t(got / hdr.recordLength);
        p.used = ++stamp;
        lastPage = victim;
        if (n - first >= p.n) {
            p.first = 0;
            lastPage = -1;
            return nullptr;  // the file is shorter than the count: truncated meanwhile
        }
        return p.buf.data() + size_t(n - first) * hdr.recordLength;
    }
    void dropPage(uint32_t n) {
        uint32_t first = (n - 1) / perPage * perPage + 1;
        for (Page& p : pages)
            if (p.first == first) p.first = 0, p.n = 0;
        lastPage = -1;
    }
    void dropAll() {
        for (Page& p : pages) p.first = 0, p.n = 0;
        lastPage = -1;
    }
    void storeInCache(uint32_t n, const char* rec) {
        uint32_t first = (n - 1) / perPage * perPage + 1;
        for (Page& p : pages)
            if (p.first == first && n - first < p.n)
                std::memcpy(p.buf.data() + size_t(n - first) * hdr.recordLength, rec,
                            size_t(hdr.recordLength));
    }
    // Reads record n from the disk into cur, bypassing and refreshing the cache.
    void reread(uint32_t n) {
        int64_t got = io::readAt(fd(), cur.data(), hdr.recordLength,
                                 hdr.headerLength + int64_t(n - 1) * hdr.recordLength);
        if (got < 0) failIo(QStringLiteral("Ошибка чтения"));
        if (got < hdr.recordLength) fail(ErrorKind::NoRecord, QStringLiteral("Нет записи %1").arg(n));
        storeInCache(n, cur.data());
    }

    // --- locks ---------------------------------------------------------------------------
    bool acquireRecord(uint32_t n, bool wait) {
        auto it = f->recLocks.find(n);
        if (it != f->recLocks.end()) {
            ++it->second;
            return true;
        }
        if (f->fileLocks == 0 &&
            !io::lock(fd(), locks::record(n), 1, io::LockType::Write, wait ? timeout : 0))
            return false;
        f->recLocks[n] = 1;
        return true;
    }
    void releaseRecord(uint32_t n) {
        auto it = f->recLocks.find(n);
        if (it == f->recLocks.end()) return;
        if (--it->second > 0) return;
        f->recLocks.erase(it);
        if (f->fileLocks == 0) io::unlock(fd(), locks::record(n), 1);
    }
    void releaseImplicit() {
        if (implicitLock) {
            uint32_t n = implicitLock;
            implicitLock = 0;
            if (!explicitLocks.count(n)) releaseRecord(n);
        }
    }
    bool holds(uint32_t n) const { return implicitLock == n || explicitLocks.count(n) || fileLocked; }
    void lockHeader() {
        if (!io::lock(fd(), locks::kHeader, 1, io::LockType::Write, timeout))
            fail(ErrorKind::RecordLocked, QStringLiteral("Заголовок таблицы занят другим пользователем"));
    }
    void unlockHeader() { io::unlock(fd(), locks::kHeader, 1); }

    // --- journal ----------------------------------------------------------------------------
    void journal(uint32_t n) {
        if (exclusive || f->chgFd < 0) return;
        int jfd = f->chgFd;
        // Written even when the lock stays busy: a missing entry would leave others with stale rows.
        const bool locked = io::lock(jfd, locks::kJournal, 1, io::LockType::Write, timeout);
        int64_t size = io::fileSize(jfd);
        if (size >= kJournalHeader) {
            int64_t at = kJournalHeader + (size - kJournalHeader) / 8 * 8;
            char e[8];
            putU32(e, n);
            putU32(e + 4, tag);
            io::writeAt(jfd, e, 8, at);
        }
        if (locked) io::unlock(jfd, locks::kJournal, 1);
    }
    void resetJournal();

    // --- field codec -------------------------------------------------------------------------
    bool nullAt(const char* rec, int i) const {
        int bit = nullBit[size_t(i)];
        if (bit < 0 || nullFlagsOffset < 0) return false;
        return (static_cast<unsigned char>(rec[nullFlagsOffset + bit / 8]) >> (bit % 8)) & 1;
    }
    void setBit(char* rec, int bit, bool on) const {
        if (bit < 0 || nullFlagsOffset < 0) return;
        auto& b = reinterpret_cast<unsigned char&>(rec[nullFlagsOffset + bit / 8]);
        if (on)
            b = static_cast<unsigned char>(b | (1u << (bit % 8)));
        else
            b = static_cast<unsigned char>(b & ~(1u << (bit % 8)));
    }
    core::Decimal numberAt(const char* rec, const FieldInfo& fi) const;
    QDate dateAt(const char* rec, const FieldInfo& fi) const;
    void textAt(const char* rec, const FieldInfo& fi, int i, QString& out) const;
    core::Value valueAt(const char* rec, int i) const;
    QByteArray memoAt(const char* rec, const FieldInfo& fi) const;
    uint32_t memoPointer(const char* rec, const FieldInfo& fi) const;
    void encode(char* rec, int i, const core::Value& v) const;
    uint32_t writeMemo(const QByteArray& data, int type);
    void putMemoPointer(char* rec, const FieldInfo& fi, uint32_t block) const;
    QByteArray memoData(const FieldInfo& fi, const core::Value& v) const;

    // --- record pointer ----------------------------------------------------------------------
    void loadCurrent(uint32_t n) {
        const char* p = fetch(n);
        if (!p) {
            recno = 0;
            cur = blank;
            return;
        }
        std::memcpy(cur.data(), p, size_t(hdr.recordLength));
        recno = n;
    }
    void checkWritable() const {
        if (readOnly) fail(ErrorKind::ReadOnly, QStringLiteral("Таблица открыта только для чтения"));
    }
    void beginChange() {
        checkWritable();
        if (recno == 0) fail(ErrorKind::NoRecord, QStringLiteral("Нет текущей записи"));
        if (exclusive || holds(recno)) return;
        if (!acquireRecord(recno, true))
            fail(ErrorKind::RecordLocked, QStringLiteral("Запись %1 занята другим пользователем").arg(recno));
        implicitLock = recno;
        try {
            reread(recno);
        } catch (...) {
            releaseImplicit();
            throw;
        }
    }
    void commit() {
        if (dirty) {
            if (!io::writeAt(fd(), cur.data(), hdr.recordLength,
                             hdr.headerLength + int64_t(recno - 1) * hdr.recordLength))
                failIo(QStringLiteral("Ошибка записи"));
            storeInCache(recno, cur.data());
            dirty = false;
            modified = true;
            journal(recno);
        }
        releaseImplicit();
    }
    uint32_t appendRaw(const std::vector<char>& rec, bool keepLock);
    void rebuildBlank();
};

// ------------------------------------------------------------------------------------------
void Table::Impl::parseHeader() {
    int64_t size = io::fileSize(fd());
    if (size < 0) failIo(QStringLiteral("Ошибка чтения"));
    if (size < 32) fail(ErrorKind::Corrupt, QStringLiteral("Заголовок таблицы усечён"));
    char h[32];
    if (io::readAt(fd(), h, 32, 0) != 32)
        fail(ErrorKind::Corrupt, QStringLiteral("Заголовок таблицы усечён"));
    hdr.version = static_cast<unsigned char>(h[0]);
    if (!knownVersion(hdr.version))
        fail(ErrorKind::Corrupt,
             QStringLiteral("Неизвестный формат таблицы (0x%1)").arg(hdr.version, 2, 16, QLatin1Char('0')));
    int yy = static_cast<unsigned char>(h[1]);
    int year = 1900 + yy;
    if (year < 1980) year += 100;
    hdr.lastUpdate = QDate(year, static_cast<unsigned char>(h[2]), static_cast<unsigned char>(h[3]));
    hdr.headerRecordCount = getU32(h + 4);
    hdr.headerLength = getU16(h + 8);
    hdr.recordLength = getU16(h + 10);
    hdr.tableFlags = static_cast<unsigned char>(h[28]);
    hdr.codePageMark = static_cast<unsigned char>(h[29]);
    if (hdr.headerLength < 33) fail(ErrorKind::Corrupt, QStringLiteral("Неверная длина заголовка таблицы"));
    if (hdr.headerLength > size)
        fail(ErrorKind::Corrupt, QStringLiteral("Длина заголовка таблицы больше длины файла"));
    if (hdr.recordLength < 2) fail(ErrorKind::Corrupt, QStringLiteral("Неверная длина записи таблицы"));

    std::vector<char> hb(size_t(hdr.headerLength));
    if (io::readAt(fd(), hb.data(), hdr.headerLength, 0) != hdr.headerLength)
        fail(ErrorKind::Corrupt, QStringLiteral("Заголовок таблицы усечён"));
    const bool fam30 = isFamily30(hdr.version);
    std::vector<FieldInfo> all;
    bool terminated = false;
    for (int pos = 32; pos < hdr.headerLength; pos += 32) {
        if (hb[size_t(pos)] == 0x0D) {
            terminated = true;
            break;
        }
        if (pos + 32 > hdr.headerLength) break;
        const char* d = hb.data() + pos;
        int nameLen = 0;
        while (nameLen < 11 && d[nameLen] != 0) ++nameLen;
        bool nameOk = nameLen > 0;
        for (int i = 0; i < nameLen; ++i) {
            auto c = static_cast<unsigned char>(d[i]);
            if (c < 0x21 || c > 0x7E) nameOk = false;
        }
        auto type = static_cast<unsigned char>(d[11]);
        int width = static_cast<unsigned char>(d[16]);
        if (!nameOk || type < 0x30 || type > 0x7A || width == 0) break;  // not a descriptor: no terminator
        const int fixedWidth = type == 'D' ? 8 : type == 'I' ? 4 : (type == 'Y' || type == 'T') ? 8 : 0;
        if (fixedWidth && width != fixedWidth)
            fail(ErrorKind::Corrupt,
                 QStringLiteral("Неверная ширина поля %1").arg(QString::fromLatin1(d, nameLen)));
        FieldInfo fi;
        fi.name = QString::fromLatin1(d, nameLen);
        fi.type = char(type);
        fi.width = width;
        fi.decimals = static_cast<unsigned char>(d[17]);
        fi.flags = fam30 ? static_cast<unsigned char>(d[18]) : 0;
        all.push_back(std::move(fi));
        if (all.size() > 255) break;
    }
    if (all.empty()) fail(ErrorKind::Corrupt, QStringLiteral("В таблице нет описаний полей"));
    int sum = 0, sumWide = 0;
    for (const FieldInfo& fi : all) {
        sum += fi.width;
        sumWide += fi.type == 'C' ? fi.width + 256 * fi.decimals : fi.width;
    }
    if (sum + 1 != hdr.recordLength && sumWide + 1 == hdr.recordLength) {
        // Some writers keep the high byte of a long C field's width in the decimals byte.
        for (FieldInfo& fi : all)
            if (fi.type == 'C') fi.width += 256 * fi.decimals, fi.decimals = 0;
        sum = sumWide;
    }
    if (sum + 1 > hdr.recordLength)
        fail(ErrorKind::Corrupt, QStringLiteral("Длина записи меньше суммы ширин полей"));
    if (!terminated) {
        if (sum + 1 != hdr.recordLength)
            fail(ErrorKind::Corrupt, QStringLiteral("Нет признака конца списка полей"));
        repairs << QStringLiteral("нет признака конца списка полей: поля прочитаны по длине записи");
    }
    // Offsets recomputed from the widths; descriptors' own offsets are not trusted.
    int off = 1;
    for (FieldInfo& fi : all) fi.offset = off, off += fi.width;

    // _NullFlags and the bits it holds.
    fields.clear();
    for (const FieldInfo& fi : all) {
        if (fam30 && fi.type == '0') {
            nullFlagsOffset = fi.offset;
            nullFlagsWidth = fi.width;
            continue;
        }
        if (fam30 && (fi.flags & 0x01)) continue;  // other system fields
        fields.push_back(fi);
    }
    nullBit.assign(fields.size(), -1);
    varBit.assign(fields.size(), -1);
    int bit = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].type == 'V' || fields[i].type == 'Q') varBit[i] = bit++;
        if (fields[i].nullable()) nullBit[i] = bit++;
    }
    if (nullFlagsOffset < 0 || bit > nullFlagsWidth * 8) {
        std::fill(nullBit.begin(), nullBit.end(), -1);
        std::fill(varBit.begin(), varBit.end(), -1);
    }

    switch (hdr.codePageMark) {
        case 0xC9:
            hdr.codePage = core::CodePage::Cp1251;
            break;
        case 0x65:
        case 0x26:
            hdr.codePage = core::CodePage::Cp866;
            break;
        default:
            break;  // set by the caller's default below
    }
    perPage = std::max<uint32_t>(1, uint32_t(16384 / hdr.recordLength));
    pages.assign(8, Page{});
    cur.assign(size_t(hdr.recordLength), ' ');
    rebuildBlank();
    cur = blank;
}

void Table::Impl::rebuildBlank() {
    blank.assign(size_t(hdr.recordLength), ' ');
    const bool fam30 = isFamily30(hdr.version);
    for (const FieldInfo& fi : fields) {
        bool binary = fi.type == 'I' || fi.type == 'Y' || fi.type == 'T' ||
                      (fi.type == 'B' && fi.width == 8) || (fam30 && fi.isMemo() && fi.width == 4) ||
                      fi.type == 'Q' || fi.type == 'V';
        if (binary) std::memset(blank.data() + fi.offset, 0, size_t(fi.width));
    }
    if (nullFlagsOffset >= 0) std::memset(blank.data() + nullFlagsOffset, 0, size_t(nullFlagsWidth));
}

void Table::Impl::openMemo() {
    bool hasMemo = std::any_of(fields.begin(), fields.end(), [](const FieldInfo& fi) { return fi.isMemo(); });
    if (!hasMemo) return;
    QString fpt = sibling(path, "fpt");
    QString dbt = sibling(path, "dbt");
    bool preferDbt = hdr.version == 0x83 || hdr.version == 0x8B || hdr.version == 0xCB;
    QString chosen;
    if (preferDbt)
        chosen = QFileInfo::exists(dbt) ? dbt : (QFileInfo::exists(fpt) ? fpt : dbt);
    else
        chosen = QFileInfo::exists(fpt) ? fpt : (QFileInfo::exists(dbt) ? dbt : fpt);
    if (!QFileInfo::exists(chosen))
        throw Error(ErrorKind::NotFound, chosen, QStringLiteral("Нет файла примечаний"));
    memoPath = chosen;
    bool isDbt = chosen.endsWith(QStringLiteral(".dbt"), Qt::CaseInsensitive);
    if (f->memoFd < 0) {
        f->memoFd = io::openFile(chosen, (f->writable && !isDbt) ? O_RDWR : O_RDONLY);
        if (f->memoFd < 0 && f->writable) f->memoFd = io::openFile(chosen, O_RDONLY);
        if (f->memoFd < 0) {
            int e = errno;
            throw Error(ErrorKind::Io, chosen,
                        QStringLiteral("Не открыт файл примечаний: ") + io::errnoText(e));
        }
    }
    char mh[32] = {};
    int64_t got = io::readAt(f->memoFd, mh, 32, 0);
    if (isDbt) {
        if (got < 32)
            throw Error(ErrorKind::Corrupt, chosen, QStringLiteral("Заголовок файла примечаний усечён"));
        int bs = getU16(mh + 20);
        if (hdr.version == 0x83 || bs == 0) {
            hdr.memo = MemoKind::Dbt3;
            hdr.memoBlockSize = 512;
        } else {
            hdr.memo = MemoKind::Dbt4;
            hdr.memoBlockSize = bs;
        }
        return;
    }
    if (got < 8) throw Error(ErrorKind::Corrupt, chosen, QStringLiteral("Заголовок файла примечаний усечён"));
    hdr.memo = MemoKind::Fpt;
    uint32_t bs = (uint32_t(static_cast<unsigned char>(mh[6])) << 8) | static_cast<unsigned char>(mh[7]);
    if (bs == 0) bs = getBE32(mh + 4);
    if (bs == 0 || bs > 65536)
        throw Error(ErrorKind::Corrupt, chosen, QStringLiteral("Неверный размер блока файла примечаний"));
    hdr.memoBlockSize = int(bs);
}

void Table::Impl::resetJournal() {
    int jfd = f->chgFd;
    if (jfd < 0) return;
    if (!io::lock(jfd, locks::kJournal, 1, io::LockType::Write, timeout)) return;
    char h[kJournalHeader] = {};
    uint32_t old = 0;
    if (io::readAt(jfd, h, kJournalHeader, 0) == kJournalHeader && std::memcmp(h, kJournalMagic, 8) == 0)
        old = getU32(h + 8);
    uint32_t g = old + 1 + (newWriterTag() & 0xFFFF);
    std::memcpy(h, kJournalMagic, 8);
    putU32(h + 8, g);
    putU32(h + 12, 0);
    if (::ftruncate(jfd, 0) == 0) io::writeAt(jfd, h, kJournalHeader, 0);
    io::unlock(jfd, locks::kJournal, 1);
    gen = g;
    jOffset = kJournalHeader;
}

void Table::Impl::openJournal() {
    if (f->chgFd < 0) {
        QString chg = sibling(path, "chg");
        if (f->writable) f->chgFd = io::openFile(chg, O_RDWR | O_CREAT);
        if (f->chgFd < 0) f->chgFd = io::openFile(chg, O_RDONLY);
        if (f->chgFd < 0) return;  // a read-only folder without a journal: polls see counts only
    }
    int jfd = f->chgFd;
    if (exclusive) {
        resetJournal();
        return;
    }
    char h[kJournalHeader] = {};
    bool valid =
        io::readAt(jfd, h, kJournalHeader, 0) == kJournalHeader && std::memcmp(h, kJournalMagic, 8) == 0;
    if (!valid && f->writable) {
        if (io::lock(jfd, locks::kJournal, 1, io::LockType::Write, timeout)) {
            valid = io::readAt(jfd, h, kJournalHeader, 0) == kJournalHeader &&
                    std::memcmp(h, kJournalMagic, 8) == 0;
            if (!valid) {
                std::memcpy(h, kJournalMagic, 8);
                putU32(h + 8, newWriterTag() & 0xFFFFFF);
                putU32(h + 12, 0);
                if (::ftruncate(jfd, 0) == 0) io::writeAt(jfd, h, kJournalHeader, 0);
                valid = true;
            }
            io::unlock(jfd, locks::kJournal, 1);
        }
    }
    if (!valid) return;
    gen = getU32(h + 8);
    int64_t size = io::fileSize(jfd);
    jOffset = kJournalHeader + std::max<int64_t>(0, (size - kJournalHeader) / 8 * 8);
}

void Table::Impl::reconcileCount() {
    int64_t size = io::fileSize(fd());
    int64_t body = size - hdr.headerLength;
    uint32_t n = sizeCount();
    if (exclusive && !readOnly && body > 0) {
        int64_t rest = body % hdr.recordLength;
        char last = 0;
        if (rest == 1) io::readAt(fd(), &last, 1, size - 1);
        if (rest > 1 || (rest == 1 && last != 0x1A)) {
            // A torn last record (power loss): cut it off, keep every whole record.
            int64_t keep = hdr.headerLength + int64_t(n) * hdr.recordLength;
            if (::ftruncate(fd(), keep) != 0) failIo(QStringLiteral("Ошибка усечения"));
            char eof = 0x1A;
            io::writeAt(fd(), &eof, 1, keep);
            repairs << QStringLiteral("неполная последняя запись отброшена");
        }
    }
    count = n;
    if (hdr.headerRecordCount == n || readOnly) return;
    // Fix the header under the header lock: an appender holds it between its record and header.
    if (!exclusive && !io::lock(fd(), locks::kHeader, 1, io::LockType::Write, std::min(timeout, 500))) return;
    char c[4];
    io::readAt(fd(), c, 4, 4);
    uint32_t now = getU32(c);
    n = sizeCount();
    if (now != n) {
        writeHeaderCount(n);
        repairs << (now < n
                        ? QStringLiteral("число записей в заголовке (%1) увеличено до %2").arg(now).arg(n)
                        : QStringLiteral("число записей в заголовке (%1) уменьшено до %2").arg(now).arg(n));
    }
    count = n;
    if (!exclusive) io::unlock(fd(), locks::kHeader, 1);
}

// ------------------------------------------------------------------------------------------
core::Decimal Table::Impl::numberAt(const char* rec, const FieldInfo& fi) const {
    const char* p = rec + fi.offset;
    switch (fi.type) {
        case 'N':
        case 'F': {
            int64_t m;
            int scale, digits;
            const int target = std::min(fi.decimals, core::Decimal::kMaxScale);
            if (parseNumber(p, fi.width, m, scale, digits)) {
                // Written with fewer decimals than the field has: the field's scale all the same.
                if (scale < target && digits + target - scale <= 18)
                    return core::Decimal::fromMantissa(m * core::kPow10[target - scale], target);
                return core::Decimal::fromMantissa(m, scale);
            }
            auto d = core::Decimal::parse(std::string_view(p, size_t(fi.width)));
            return d ? *d : core::Decimal::fromMantissa(0, target);  // "***" and garbage read as 0
        }
        case 'I':
            return core::Decimal(static_cast<int32_t>(getU32(p)));
        case 'Y': {
            int64_t v;
            std::memcpy(&v, p, 8);
            return core::Decimal::fromMantissa(v, 4);
        }
        case 'B':
            if (fi.width == 8) {
                double v;
                std::memcpy(&v, p, 8);
                try {
                    return core::Decimal::fromDouble(v, std::clamp(fi.decimals, 0, core::Decimal::kMaxScale));
                } catch (const core::Error&) {
                    return core::Decimal();
                }
            }
            break;
        default:
            break;
    }
    fail(ErrorKind::TypeMismatch, QStringLiteral("Поле %1 не числовое").arg(fi.name));
}

QDate Table::Impl::dateAt(const char* rec, const FieldInfo& fi) const {
    const char* p = rec + fi.offset;
    if (fi.type == 'D') {
        int v[8];
        for (int i = 0; i < 8; ++i) {
            unsigned d = static_cast<unsigned char>(p[i]) - '0';
            if (d > 9) return QDate();  // blank or garbage: the empty date
            v[i] = int(d);
        }
        int64_t jd =
            julianDay(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]);
        return jd ? QDate::fromJulianDay(jd) : QDate();
    }
    if (fi.type == 'T') {
        int32_t jd = static_cast<int32_t>(getU32(p));
        return jd > 0 ? QDate::fromJulianDay(jd) : QDate();
    }
    fail(ErrorKind::TypeMismatch, QStringLiteral("Поле %1 не дата").arg(fi.name));
}

void Table::Impl::textAt(const char* rec, const FieldInfo& fi, int i, QString& out) const {
    const char* p = rec + fi.offset;
    int n = fi.width;
    if (fi.type == 'V' && varBit[size_t(i)] >= 0 && nullFlagsOffset >= 0 &&
        ((static_cast<unsigned char>(rec[nullFlagsOffset + varBit[size_t(i)] / 8]) >>
          (varBit[size_t(i)] % 8)) &
         1))
        n = std::min<int>(static_cast<unsigned char>(p[fi.width - 1]), fi.width - 1);
    else
        n = trimmedLength(p, n);
    if (out.capacity() < n)
        out = QString(qsizetype(n), Qt::Uninitialized);  // one exact allocation, no growth reserve
    else
        out.resize(n);
    QChar* d = out.data();
    if (fi.binary() || fi.type == 'Q') {
        for (int k = 0; k < n; ++k) d[k] = QChar(static_cast<unsigned char>(p[k]));
        return;
    }
    const auto& u = byteMap(hdr.codePage).u;
    for (int k = 0; k < n; ++k) d[k] = QChar(u[static_cast<unsigned char>(p[k])]);
}

uint32_t Table::Impl::memoPointer(const char* rec, const FieldInfo& fi) const {
    const char* p = rec + fi.offset;
    if (fi.width == 4) return getU32(p);
    uint64_t v = 0;
    bool any = false;
    for (int k = 0; k < fi.width; ++k) {
        char c = p[k];
        if (c == ' ' || c == '\0') continue;
        if (c < '0' || c > '9')
            fail(ErrorKind::Corrupt, QStringLiteral("Неверная ссылка на примечание в поле %1").arg(fi.name));
        v = v * 10 + uint64_t(c - '0');
        any = true;
        if (v > 0xFFFFFFFFu)
            fail(ErrorKind::Corrupt, QStringLiteral("Неверная ссылка на примечание в поле %1").arg(fi.name));
    }
    return any ? uint32_t(v) : 0;
}

QByteArray Table::Impl::memoAt(const char* rec, const FieldInfo& fi) const {
    uint32_t b = memoPointer(rec, fi);
    if (b == 0 || f->memoFd < 0) return QByteArray();
    auto corrupt = [&](const QString& what) -> QByteArray {
        throw Error(ErrorKind::Corrupt, memoPath,
                    what + QStringLiteral(" (поле %1, запись %2)").arg(fi.name).arg(recno));
    };
    int64_t size = io::fileSize(f->memoFd);
    int64_t bs = hdr.memoBlockSize;
    int64_t off = int64_t(b) * bs;
    if (hdr.memo == MemoKind::Fpt) {
        if (off < kMemoHeader || off + 8 > size)
            return corrupt(QStringLiteral("Ссылка на примечание за концом файла"));
        char bh[8];
        if (io::readAt(f->memoFd, bh, 8, off) != 8)
            return corrupt(QStringLiteral("Ошибка чтения примечания"));
        int64_t len = getBE32(bh + 4);
        if (off + 8 + len > size) return corrupt(QStringLiteral("Длина примечания за концом файла"));
        QByteArray out(qsizetype(len), Qt::Uninitialized);
        if (io::readAt(f->memoFd, out.data(), len, off + 8) != len)
            return corrupt(QStringLiteral("Ошибка чтения примечания"));
        return out;
    }
    if (hdr.memo == MemoKind::Dbt4) {
        if (off + 8 > size) return corrupt(QStringLiteral("Ссылка на примечание за концом файла"));
        char bh[8];
        if (io::readAt(f->memoFd, bh, 8, off) != 8)
            return corrupt(QStringLiteral("Ошибка чтения примечания"));
        int64_t len = int64_t(getU32(bh + 4)) - 8;
        if (len < 0 || off + 8 + len > size)
            return corrupt(QStringLiteral("Длина примечания за концом файла"));
        QByteArray out(qsizetype(len), Qt::Uninitialized);
        if (io::readAt(f->memoFd, out.data(), len, off + 8) != len)
            return corrupt(QStringLiteral("Ошибка чтения примечания"));
        return out;
    }
    // dBASE III: the text runs to 0x1A.
    if (off >= size) return corrupt(QStringLiteral("Ссылка на примечание за концом файла"));
    QByteArray out;
    char buf[512];
    for (int64_t at = off; at < size; at += 512) {
        int64_t got = io::readAt(f->memoFd, buf, 512, at);
        if (got <= 0) break;
        const char* end = static_cast<const char*>(std::memchr(buf, 0x1A, size_t(got)));
        if (end) {
            out.append(buf, end - buf);
            return out;
        }
        out.append(buf, qsizetype(got));
    }
    return out;
}

core::Value Table::Impl::valueAt(const char* rec, int i) const {
    const FieldInfo& fi = fieldAt(i);
    if (nullBit[size_t(i)] >= 0 && nullAt(rec, i)) return core::Value();
    switch (fi.type) {
        case 'C':
        case 'V':
        case 'Q': {
            QString s;
            textAt(rec, fi, i, s);
            return core::Value(s);
        }
        case 'N':
        case 'F':
        case 'I':
        case 'Y':
            return core::Value(numberAt(rec, fi));
        case 'D':
            return core::Value(dateAt(rec, fi));
        case 'L': {
            char c = rec[fi.offset];
            return core::Value(c == 'T' || c == 't' || c == 'Y' || c == 'y');
        }
        case 'T': {
            const char* p = rec + fi.offset;
            int32_t jd = static_cast<int32_t>(getU32(p));
            int32_t ms = static_cast<int32_t>(getU32(p + 4));
            if (jd <= 0) return core::Value(QDateTime());
            return core::Value(QDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(ms)));
        }
        case 'B':
            if (fi.width == 8) return core::Value(numberAt(rec, fi));
            [[fallthrough]];
        default:
            if (fi.isMemo()) {
                QByteArray m = memoAt(rec, fi);
                if (fi.type == 'M' && !fi.binary()) return core::Value(core::decode(m, hdr.codePage));
                return core::Value(QString::fromLatin1(m));
            }
            return core::Value(QString::fromLatin1(rec + fi.offset, fi.width));
    }
}

// Encodes a non-memo value into the record image; throws before touching anything on bad input.
void Table::Impl::encode(char* rec, int i, const core::Value& v) const {
    const FieldInfo& fi = fieldAt(i);
    char* p = rec + fi.offset;
    const int w = fi.width;
    auto mismatch = [&]() {
        fail(ErrorKind::TypeMismatch,
             QStringLiteral("Несоответствие типа значения полю %1 (%2)")
                 .arg(fi.name, QString::fromLatin1(core::Value::typeName(v.type()))));
    };
    auto tooLarge = [&]() {
        fail(ErrorKind::ValueTooLarge, QStringLiteral("Число %1 не помещается в поле %2 (%3,%4)")
                                           .arg(v.isNumber() ? v.num().toString() : QString(), fi.name)
                                           .arg(fi.width)
                                           .arg(fi.decimals));
    };
    const bool isNull = v.isNull();
    if (nullBit[size_t(i)] >= 0) setBit(rec, nullBit[size_t(i)], isNull);
    switch (fi.type) {
        case 'C': {
            if (!isNull && !v.isText()) mismatch();
            QByteArray b = isNull
                               ? QByteArray()
                               : (fi.binary() ? v.text().toLatin1() : core::encode(v.text(), hdr.codePage));
            int n = std::min<int>(int(b.size()), w);  // longer text is cut to the field
            std::memcpy(p, b.constData(), size_t(n));
            std::memset(p + n, ' ', size_t(w - n));
            return;
        }
        case 'V':
        case 'Q': {
            if (!isNull && !v.isText()) mismatch();
            QByteArray b = isNull ? QByteArray()
                                  : (fi.type == 'Q' || fi.binary() ? v.text().toLatin1()
                                                                   : core::encode(v.text(), hdr.codePage));
            int vb = varBit[size_t(i)];
            int n = std::min<int>(int(b.size()), w);
            std::memset(p, 0, size_t(w));
            std::memcpy(p, b.constData(), size_t(n));
            if (vb >= 0) {
                bool shortVal = n < w;
                if (shortVal) {
                    n = std::min(n, w - 1);
                    p[w - 1] = char(n);
                }
                setBit(rec, vb, shortVal);
            }
            return;
        }
        case 'N':
        case 'F': {
            if (isNull) {
                std::memset(p, ' ', size_t(w));
                return;
            }
            if (!v.isNumber()) mismatch();
            std::string s;
            try {
                int dec = std::min(fi.decimals, core::Decimal::kMaxScale);
                s = v.num().toStdString(dec);
                if (fi.decimals > dec) s.append(size_t(fi.decimals - dec), '0');
            } catch (const core::Error&) {
                tooLarge();
            }
            if (int(s.size()) > w) tooLarge();
            std::memset(p, ' ', size_t(w - int(s.size())));
            std::memcpy(p + (w - int(s.size())), s.data(), s.size());
            return;
        }
        case 'I': {
            int64_t n = 0;
            if (!isNull) {
                if (!v.isNumber()) mismatch();
                core::Decimal r = v.num().round(0);
                if (r < core::Decimal(INT32_MIN) || r > core::Decimal(INT32_MAX)) tooLarge();
                n = r.toInt64();
            }
            putU32(p, static_cast<uint32_t>(static_cast<int32_t>(n)));
            return;
        }
        case 'Y': {
            int64_t m = 0;
            if (!isNull) {
                if (!v.isNumber()) mismatch();
                try {
                    m = v.num().withScale(4).mantissa();
                } catch (const core::Error&) {
                    tooLarge();
                }
            }
            std::memcpy(p, &m, 8);
            return;
        }
        case 'B': {
            if (w != 8) break;
            double d = 0;
            if (!isNull) {
                if (!v.isNumber()) mismatch();
                d = v.num().toDouble();
            }
            std::memcpy(p, &d, 8);
            return;
        }
        case 'D': {
            if (!isNull && !v.isDate() && !v.isDateTime()) mismatch();
            QDate d = isNull ? QDate() : v.date();
            if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
                std::memset(p, ' ', 8);
                return;
            }
            char buf[9];
            std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year(), d.month(), d.day());
            std::memcpy(p, buf, 8);
            return;
        }
        case 'L':
            if (!isNull && !v.isLogical()) mismatch();
            *p = isNull ? ' ' : (v.logical() ? 'T' : 'F');
            return;
        case 'T': {
            if (!isNull && !v.isDate() && !v.isDateTime()) mismatch();
            QDateTime t = isNull ? QDateTime() : v.dateTime();
            uint32_t jd = 0, ms = 0;
            if (t.isValid()) {
                jd = uint32_t(t.date().toJulianDay());
                ms = uint32_t(t.time().msecsSinceStartOfDay());
            }
            putU32(p, jd);
            putU32(p + 4, ms);
            return;
        }
        default:
            break;
    }
    if (fi.isMemo()) fail(ErrorKind::TypeMismatch, QStringLiteral("Поле примечания %1").arg(fi.name));
    // Types kept binary: raw bytes, cut or zero-padded.
    if (!isNull && !v.isText()) mismatch();
    QByteArray b = isNull ? QByteArray() : v.text().toLatin1();
    int n = std::min<int>(int(b.size()), w);
    std::memset(p, 0, size_t(w));
    std::memcpy(p, b.constData(), size_t(n));
}

QByteArray Table::Impl::memoData(const FieldInfo& fi, const core::Value& v) const {
    if (v.isNull()) return QByteArray();
    if (!v.isText())
        fail(ErrorKind::TypeMismatch,
             QStringLiteral("Несоответствие типа значения полю %1 (%2)")
                 .arg(fi.name, QString::fromLatin1(core::Value::typeName(v.type()))));
    if (fi.type == 'M' && !fi.binary()) return core::encode(v.text(), hdr.codePage);
    return v.text().toLatin1();
}

void Table::Impl::putMemoPointer(char* rec, const FieldInfo& fi, uint32_t block) const {
    char* p = rec + fi.offset;
    if (fi.width == 4) {
        putU32(p, block);
        return;
    }
    std::memset(p, ' ', size_t(fi.width));
    if (block == 0) return;
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%u", block);
    std::memcpy(p + fi.width - n, buf, size_t(n));
}

// Writes a memo at the end of the FPT and returns its block (0 for an empty value). Blocks are
// never overwritten in place, so a reader never sees a half-written memo; a memo pack (pack())
// reclaims the old ones. Order: data, then the FPT header; the record's pointer comes last.
uint32_t Table::Impl::writeMemo(const QByteArray& data, int type) {
    if (data.isEmpty()) return 0;
    if (hdr.memo != MemoKind::Fpt)
        throw Error(ErrorKind::ReadOnly, memoPath, QStringLiteral("Файл примечаний DBT только для чтения"));
    int mfd = f->memoFd;
    if (!exclusive && !io::lock(mfd, locks::kMemo, 1, io::LockType::Write, timeout))
        throw Error(ErrorKind::RecordLocked, memoPath,
                    QStringLiteral("Файл примечаний занят другим пользователем"));
    struct Unlock {
        int fd;
        bool on;
        ~Unlock() {
            if (on) io::unlock(fd, locks::kMemo, 1);
        }
    } guard{mfd, !exclusive};
    char mh[8];
    if (io::readAt(mfd, mh, 8, 0) != 8)
        throw Error(ErrorKind::Corrupt, memoPath, QStringLiteral("Заголовок файла примечаний усечён"));
    const int64_t bs = hdr.memoBlockSize;
    const uint32_t firstBlock = uint32_t((kMemoHeader + bs - 1) / bs);
    uint32_t next = std::max(getBE32(mh), firstBlock);
    // Never below the real end: a writer may have died between its data and the header.
    int64_t size = io::fileSize(mfd);
    next = std::max<uint32_t>(next, uint32_t((size + bs - 1) / bs));
    int64_t need = (int64_t(data.size()) + 8 + bs - 1) / bs;
    if (int64_t(next) + need > 0xFFFFFFFFLL)
        throw Error(ErrorKind::Io, memoPath, QStringLiteral("Файл примечаний переполнен"));
    std::vector<char> block(size_t(need * bs), 0);
    putBE32(block.data(), uint32_t(type));
    putBE32(block.data() + 4, uint32_t(data.size()));
    std::memcpy(block.data() + 8, data.constData(), size_t(data.size()));
    if (!io::writeAt(mfd, block.data(), int64_t(block.size()), int64_t(next) * bs)) {
        int e = errno;
        throw Error(ErrorKind::Io, memoPath, QStringLiteral("Ошибка записи примечания: ") + io::errnoText(e));
    }
    char nh[4];
    putBE32(nh, next + uint32_t(need));
    if (!io::writeAt(mfd, nh, 4, 0)) {
        int e = errno;
        throw Error(ErrorKind::Io, memoPath, QStringLiteral("Ошибка записи примечания: ") + io::errnoText(e));
    }
    return next;
}

uint32_t Table::Impl::appendRaw(const std::vector<char>& rec, bool keepLock) {
    checkWritable();
    if (exclusive) {
        uint32_t n = sizeCount();
        if (n >= locks::kMaxRecords) fail(ErrorKind::Io, QStringLiteral("Таблица переполнена"));
        std::vector<char> out(rec);
        out.push_back(0x1A);
        if (!io::writeAt(fd(), out.data(), int64_t(out.size()),
                         hdr.headerLength + int64_t(n) * hdr.recordLength))
            failIo(QStringLiteral("Ошибка записи"));
        writeHeaderCount(n + 1);
        count = n + 1;
        dropPage(n + 1);
        modified = true;
        return n + 1;
    }
    lockHeader();
    uint32_t n = 0;
    try {
        char c[4];
        if (io::readAt(fd(), c, 4, 4) != 4) failIo(QStringLiteral("Ошибка чтения заголовка"));
        n = std::max(getU32(c), sizeCount());
        if (n >= locks::kMaxRecords) fail(ErrorKind::Io, QStringLiteral("Таблица переполнена"));
        if (!acquireRecord(n + 1, true))
            fail(ErrorKind::RecordLocked, QStringLiteral("Таблица заблокирована другим пользователем"));
        try {
            if (!io::writeAt(fd(), rec.data(), hdr.recordLength,
                             hdr.headerLength + int64_t(n) * hdr.recordLength))
                failIo(QStringLiteral("Ошибка записи"));
            writeHeaderCount(n + 1);
            journal(n + 1);
        } catch (...) {
            releaseRecord(n + 1);
            throw;
        }
    } catch (...) {
        unlockHeader();
        throw;
    }
    unlockHeader();
    if (!keepLock) releaseRecord(n + 1);
    count = std::max(count, n + 1);
    dropPage(n + 1);
    modified = true;
    return n + 1;
}

// ------------------------------------------------------------------------------------------
Table::Table(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

Table::~Table() {
    try {
        close();
    } catch (...) {
    }
}

std::unique_ptr<Table> Table::open(const QString& pathIn, const OpenOptions& options) {
    QString path = core::findCaseInsensitive(pathIn);
    if (path.isEmpty()) {
        // An interrupted pack leaves the table only as its ".bak": put it back.
        QString bak = core::findCaseInsensitive(codePageFileName(pathIn, "bak"));
        if (!bak.isEmpty() &&
            ::rename(bak.toLocal8Bit().constData(), pathIn.toLocal8Bit().constData()) == 0) {
            QString tbk = core::findCaseInsensitive(codePageFileName(pathIn, "tbk"));
            if (!tbk.isEmpty()) {
                QString fpt = sibling(pathIn, "fpt");
                ::rename(tbk.toLocal8Bit().constData(), fpt.toLocal8Bit().constData());
            }
            path = pathIn;
        } else {
            throw Error(ErrorKind::NotFound, pathIn, QStringLiteral("Нет файла таблицы"));
        }
    }
    path = QFileInfo(path).absoluteFilePath();
    auto d = std::make_unique<Impl>();
    d->path = path;
    d->exclusive = options.mode == OpenMode::Exclusive;
    d->timeout = options.lockTimeoutMs >= 0 ? options.lockTimeoutMs : defaultLockTimeout();
    if (QFileInfo(path).isDir()) throw Error(ErrorKind::NotFound, path, QStringLiteral("Нет файла таблицы"));

    // Read-write whenever the file allows it, even for a read-only Table: the descriptor is
    // shared with any later Table of the file in this process.
    int fd = io::openFile(path, O_RDWR);
    bool writable = fd >= 0;
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        fd = io::openFile(path, O_RDONLY);
    }
    if (fd < 0) {
        int e = errno;
        if (e == ENOENT) throw Error(ErrorKind::NotFound, path, QStringLiteral("Нет файла таблицы"));
        throw Error(ErrorKind::Io, path, QStringLiteral("Не открыт файл таблицы: ") + io::errnoText(e));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        io::closeFile(fd);
        throw Error(ErrorKind::Io, path, QStringLiteral("Не открыт файл таблицы"));
    }
    FileKey key{st.st_dev, st.st_ino};
    auto& reg = registry();
    auto it = reg.find(key);
    std::shared_ptr<SharedFile> sf = it != reg.end() ? it->second.lock() : nullptr;
    if (sf) {
        io::closeFile(fd);
        if (d->exclusive || sf->exclusive)
            throw Error(ErrorKind::InUse, path, QStringLiteral("Таблица уже открыта"));
        d->f = sf;
        writable = sf->writable;
    } else {
        if (d->exclusive && !writable) {
            io::closeFile(fd);
            throw Error(ErrorKind::ReadOnly, path, QStringLiteral("Файл таблицы только для чтения"));
        }
        sf = std::make_shared<SharedFile>();
        sf->path = path;
        sf->key = key;
        sf->fd = fd;
        sf->writable = writable;
        sf->exclusive = d->exclusive;
        // Exclusive: refused at once while anybody has it open. Shared: waits out a short
        // exclusive hold (another copy testing whether it is alone) up to the lock timeout.
        const bool got = d->exclusive ? io::tryLock(fd, locks::kOpenMode, 1, io::LockType::Write)
                                      : io::lock(fd, locks::kOpenMode, 1, io::LockType::Read, d->timeout);
        if (!got) {
            throw Error(ErrorKind::InUse, path,
                        d->exclusive ? QStringLiteral("Таблица открыта другим пользователем")
                                     : QStringLiteral("Таблица открыта другим пользователем монопольно"));
        }
        reg[key] = sf;
        d->f = sf;
    }
    d->readOnly = options.readOnly || !writable;
    d->parseHeader();
    if (options.codePage)
        d->hdr.codePage = *options.codePage;
    else if (d->hdr.codePageMark != 0xC9 && d->hdr.codePageMark != 0x65 && d->hdr.codePageMark != 0x26)
        d->hdr.codePage = options.unmarkedCodePage;
    d->openMemo();
    d->openJournal();
    d->reconcileCount();
    d->open = true;
    return std::unique_ptr<Table>(new Table(std::move(d)));
}

void Table::close() {
    if (!d_ || !d_->open) return;
    Impl& d = *d_;
    std::exception_ptr err;
    try {
        d.commit();
    } catch (...) {
        err = std::current_exception();
        d.dirty = false;
    }
    unlockAll();
    d.open = false;
    d.f.reset();  // the last Table of the file closes its descriptors
    if (err) std::rethrow_exception(err);
}

bool Table::isOpen() const {
    return d_ && d_->open;
}
const QString& Table::path() const {
    return d_->path;
}
QString Table::alias() const {
    return QFileInfo(d_->path).completeBaseName();
}
bool Table::exclusive() const {
    return d_->exclusive;
}
bool Table::readOnly() const {
    return d_->readOnly;
}
const HeaderInfo& Table::header() const {
    return d_->hdr;
}
core::CodePage Table::codePage() const {
    return d_->hdr.codePage;
}
QStringList Table::repairs() const {
    return d_->repairs;
}
int Table::lockTimeoutMs() const {
    return d_->timeout;
}
void Table::setLockTimeoutMs(int ms) {
    d_->timeout = std::max(0, ms);
}
const std::vector<FieldInfo>& Table::fields() const {
    return d_->fields;
}
int Table::fieldCount() const {
    return int(d_->fields.size());
}

int Table::fieldIndex(const QString& name) const {
    const auto& fs = d_->fields;
    for (size_t i = 0; i < fs.size(); ++i)
        if (fs[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

int Table::field(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) d_->fail(ErrorKind::NoSuchField, QStringLiteral("Нет поля %1").arg(name));
    return i;
}

uint32_t Table::recordCount() const {
    return d_->count;
}

uint32_t Table::refreshCount() {
    d_->live();
    d_->count = d_->sizeCount();
    return d_->count;
}

void Table::refresh() {
    d_->live();
    Impl& d = *d_;
    d.dropAll();
    refreshCount();
    if (d.recno && !d.dirty) {
        if (d.recno <= d.count)
            d.loadCurrent(d.recno);
        else
            d.releaseImplicit(), d.recno = 0, d.cur = d.blank;
    }
}

ChangeSet Table::pollChanges() {
    d_->live();
    Impl& d = *d_;
    ChangeSet cs;
    uint32_t before = d.count;
    int jfd = d.f->chgFd;
    if (!d.exclusive && jfd >= 0) {
        bool locked = io::lock(jfd, locks::kJournal, 1, io::LockType::Read, std::min(d.timeout, 200));
        char h[kJournalHeader];
        int64_t size = io::fileSize(jfd);
        bool valid =
            io::readAt(jfd, h, kJournalHeader, 0) == kJournalHeader && std::memcmp(h, kJournalMagic, 8) == 0;
        if (valid) {
            int64_t whole = kJournalHeader + (size - kJournalHeader) / 8 * 8;
            uint32_t g = getU32(h + 8);
            if (g != d.gen || whole < d.jOffset) {
                cs.reset = true;
                d.gen = g;
                d.jOffset = whole;
            } else if (whole > d.jOffset) {
                std::vector<char> buf(size_t(whole - d.jOffset));
                int64_t got = io::readAt(jfd, buf.data(), int64_t(buf.size()), d.jOffset);
                got = got < 0 ? 0 : got / 8 * 8;
                for (int64_t k = 0; k < got; k += 8) {
                    uint32_t rec = getU32(buf.data() + k);
                    uint32_t who = getU32(buf.data() + k + 4);
                    if (who != d.tag && rec > 0) cs.records.push_back(rec);
                }
                d.jOffset += got;
            }
        }
        if (locked) io::unlock(jfd, locks::kJournal, 1);
    }
    refreshCount();
    for (uint32_t n = before + 1; n <= d.count; ++n) cs.records.push_back(n);
    std::sort(cs.records.begin(), cs.records.end());
    cs.records.erase(std::unique(cs.records.begin(), cs.records.end()), cs.records.end());
    cs.recordCount = d.count;
    if (cs.reset || d.count < before) {
        cs.reset = cs.reset || d.count < before;
        d.dropAll();
    } else {
        for (uint32_t n : cs.records) d.dropPage(n);
    }
    if (d.recno && !d.dirty) {
        if (d.recno > d.count)
            d.releaseImplicit(), d.recno = 0, d.cur = d.blank;
        else if (cs.reset || std::binary_search(cs.records.begin(), cs.records.end(), d.recno))
            d.loadCurrent(d.recno);
    }
    return cs;
}

bool Table::goTo(uint32_t n) {
    d_->live();
    Impl& d = *d_;
    if (d.recno != n || d.dirty) {
        d.commit();
    }
    if (d.recno != n) d.releaseImplicit();
    if (n == 0 || (n > d.count && n > refreshCount())) {
        d.recno = 0;
        d.cur = d.blank;
        return false;
    }
    d.loadCurrent(n);
    return d.recno != 0;
}

uint32_t Table::recno() const {
    return d_->recno;
}
bool Table::deleted() const {
    return d_->recno && d_->cur[0] == '*';
}
std::string_view Table::rawRecord() const {
    return std::string_view(d_->cur.data(), d_->cur.size());
}

std::string_view Table::raw(int i) const {
    const FieldInfo& fi = d_->fieldAt(i);
    return std::string_view(d_->cur.data() + fi.offset, size_t(fi.width));
}

core::Value Table::value(int i) const {
    d_->live();
    return d_->valueAt(d_->cur.data(), i);
}
core::Value Table::value(const QString& name) const {
    return value(field(name));
}
core::Value Table::decode(std::string_view record, int i) const {
    d_->live();
    if (record.size() < size_t(d_->hdr.recordLength))
        d_->fail(ErrorKind::NoRecord, QStringLiteral("Неполная запись"));
    return d_->valueAt(record.data(), i);
}

core::Decimal Table::number(int i) const {
    return d_->numberAt(d_->cur.data(), d_->fieldAt(i));
}
QDate Table::date(int i) const {
    return d_->dateAt(d_->cur.data(), d_->fieldAt(i));
}

bool Table::logical(int i) const {
    const FieldInfo& fi = d_->fieldAt(i);
    if (fi.type != 'L')
        d_->fail(ErrorKind::TypeMismatch, QStringLiteral("Поле %1 не логическое").arg(fi.name));
    char c = d_->cur[size_t(fi.offset)];
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

void Table::text(int i, QString& out) const {
    const FieldInfo& fi = d_->fieldAt(i);
    if (fi.type == 'C' || fi.type == 'V' || fi.type == 'Q') {
        d_->textAt(d_->cur.data(), fi, i, out);
        return;
    }
    core::Value v = value(i);
    if (!v.isText() && !v.isNull())
        d_->fail(ErrorKind::TypeMismatch, QStringLiteral("Поле %1 не символьное").arg(fi.name));
    out = v.text();
}

QString Table::text(int i) const {
    QString s;
    text(i, s);
    return s;
}

QByteArray Table::memoBytes(int i) const {
    d_->live();
    const FieldInfo& fi = d_->fieldAt(i);
    if (!fi.isMemo()) d_->fail(ErrorKind::TypeMismatch, QStringLiteral("Поле %1 не примечание").arg(fi.name));
    return d_->memoAt(d_->cur.data(), fi);
}

bool Table::isNull(int i) const {
    d_->fieldAt(i);
    return d_->nullAt(d_->cur.data(), i);
}

void Table::setValue(int i, const core::Value& v) {
    d_->live();
    Impl& d = *d_;
    const FieldInfo& fi = d.fieldAt(i);
    d.checkWritable();
    if (d.recno == 0) d.fail(ErrorKind::NoRecord, QStringLiteral("Нет текущей записи"));
    if (fi.isMemo()) {
        QByteArray data = d.memoData(fi, v);
        if (d.hdr.memo != MemoKind::Fpt)
            throw Error(ErrorKind::ReadOnly, d.memoPath,
                        QStringLiteral("Файл примечаний DBT только для чтения"));
        d.beginChange();
        uint32_t b = d.writeMemo(data, fi.type == 'M' ? 1 : 0);
        d.putMemoPointer(d.cur.data(), fi, b);
        if (d.nullBit[size_t(i)] >= 0) d.setBit(d.cur.data(), d.nullBit[size_t(i)], v.isNull());
        d.dirty = true;
        return;
    }
    std::vector<char> tmp(d.cur);  // validate before locking
    d.encode(tmp.data(), i, v);
    d.beginChange();
    d.encode(d.cur.data(), i, v);
    d.dirty = true;
}

void Table::setValue(const QString& name, const core::Value& v) {
    setValue(field(name), v);
}

void Table::setNull(int i) {
    setValue(i, core::Value());
}

void Table::deleteRecord() {
    d_->live();
    d_->beginChange();
    d_->cur[0] = '*';
    d_->dirty = true;
    d_->commit();
}

void Table::recall() {
    d_->live();
    d_->beginChange();
    d_->cur[0] = ' ';
    d_->dirty = true;
    d_->commit();
}

void Table::commit() {
    d_->commit();
}
bool Table::dirty() const {
    return d_->dirty;
}

uint32_t Table::append(const std::vector<core::Value>& values) {
    d_->live();
    Impl& d = *d_;
    d.checkWritable();
    std::vector<char> rec(d.blank);
    std::vector<std::pair<int, QByteArray>> memos;
    for (size_t i = 0; i < values.size() && i < d.fields.size(); ++i) {
        const FieldInfo& fi = d.fields[i];
        if (fi.isMemo()) {
            QByteArray m = d.memoData(fi, values[i]);
            if (!m.isEmpty()) memos.emplace_back(int(i), m);
            if (d.nullBit[i] >= 0) d.setBit(rec.data(), d.nullBit[i], values[i].isNull());
        } else {
            d.encode(rec.data(), int(i), values[i]);
        }
    }
    for (auto& [i, m] : memos) {
        const FieldInfo& fi = d.fields[size_t(i)];
        d.putMemoPointer(rec.data(), fi, d.writeMemo(m, fi.type == 'M' ? 1 : 0));
    }
    return d.appendRaw(rec, false);
}

uint32_t Table::appendBlank() {
    d_->live();
    Impl& d = *d_;
    d.checkWritable();
    d.commit();
    d.releaseImplicit();
    uint32_t n = d.appendRaw(d.blank, true);
    d.recno = n;
    d.cur = d.blank;
    if (!d.exclusive) d.implicitLock = n;
    return n;
}

void Table::lockRecord(uint32_t n) {
    if (!tryLockRecord(n))
        d_->fail(ErrorKind::RecordLocked, QStringLiteral("Запись %1 занята другим пользователем").arg(n));
}

bool Table::tryLockRecord(uint32_t n) {
    d_->live();
    Impl& d = *d_;
    d.checkWritable();
    if (n == 0 || (n > d.count && n > refreshCount()))
        d.fail(ErrorKind::NoRecord, QStringLiteral("Нет записи %1").arg(n));
    if (d.exclusive) return true;
    if (d.explicitLocks.count(n)) return true;
    if (d.implicitLock == n) {
        d.explicitLocks.insert(n);
        d.implicitLock = 0;
        return true;
    }
    if (!d.acquireRecord(n, true)) return false;
    d.explicitLocks.insert(n);
    d.dropPage(n);
    if (d.recno == n && !d.dirty) d.reread(n);
    return true;
}

void Table::unlockRecord(uint32_t n) {
    Impl& d = *d_;
    if (d.recno == n) d.commit();
    if (d.explicitLocks.erase(n)) d.releaseRecord(n);
    if (d.implicitLock == n) d.releaseImplicit();
}

void Table::lockFile() {
    d_->live();
    Impl& d = *d_;
    d.checkWritable();
    if (d.exclusive || d.fileLocked) return;
    if (d.f->fileLocks == 0 &&
        !io::lock(d.fd(), locks::kFileStart, locks::kFileLength, io::LockType::Write, d.timeout))
        d.fail(ErrorKind::RecordLocked, QStringLiteral("Таблица занята другим пользователем"));
    ++d.f->fileLocks;
    d.fileLocked = true;
    d.dropAll();
    if (d.recno && !d.dirty) d.loadCurrent(d.recno);
}

void Table::unlockFile() {
    Impl& d = *d_;
    if (!d.fileLocked) return;
    d.commit();
    d.fileLocked = false;
    if (--d.f->fileLocks > 0) return;
    // Unlock the range around the records this process still holds, so their locks stay.
    int64_t from = locks::kFileStart;
    const int64_t end = locks::kFileStart + locks::kFileLength;
    std::vector<int64_t> held;
    for (auto& [n, c] : d.f->recLocks) held.push_back(locks::record(n));
    std::sort(held.begin(), held.end());
    for (int64_t at : held) {
        if (at < from || at >= end) continue;
        if (at > from) io::unlock(d.fd(), from, at - from);
        from = at + 1;
    }
    if (end > from) io::unlock(d.fd(), from, end - from);
}

void Table::unlockAll() {
    Impl& d = *d_;
    d.commit();
    for (uint32_t n : d.explicitLocks) d.releaseRecord(n);
    d.explicitLocks.clear();
    d.releaseImplicit();
    unlockFile();
}

bool Table::isLocked(uint32_t n) const {
    return d_->exclusive || d_->f->fileLocks > 0 || d_->f->recLocks.count(n) > 0;
}

void Table::pack() {
    d_->live();
    Impl& d = *d_;
    d.checkWritable();
    if (!d.exclusive)
        d.fail(ErrorKind::NeedExclusive, QStringLiteral("Упаковка требует монопольного доступа"));
    d.commit();
    const QString tmp = codePageFileName(d.path, "$$$");
    const QString tmpMemo = codePageFileName(d.path, "$$m");
    const QString bak = codePageFileName(d.path, "bak");
    const QString tbk = codePageFileName(d.path, "tbk");
    const bool fpt = d.hdr.memo == MemoKind::Fpt;
    auto local = [](const QString& s) { return s.toLocal8Bit(); };
    ::unlink(local(tmp).constData());
    ::unlink(local(tmpMemo).constData());
    int nfd = io::openFile(tmp, O_RDWR | O_CREAT | O_TRUNC);
    if (nfd < 0) d.failIo(QStringLiteral("Не создан файл упаковки"));
    int nmfd = -1;
    auto cleanup = [&]() {
        io::closeFile(nfd);
        io::closeFile(nmfd);
        ::unlink(local(tmp).constData());
        ::unlink(local(tmpMemo).constData());
    };
    try {
        std::vector<char> h(size_t(d.hdr.headerLength));
        if (io::readAt(d.fd(), h.data(), d.hdr.headerLength, 0) != d.hdr.headerLength)
            d.failIo(QStringLiteral("Ошибка чтения заголовка"));
        const int64_t bs = d.hdr.memoBlockSize;
        uint32_t nextBlock = 0;
        std::vector<char> memoOut;
        if (fpt) {
            nmfd = io::openFile(tmpMemo, O_RDWR | O_CREAT | O_TRUNC);
            if (nmfd < 0) d.failIo(QStringLiteral("Не создан файл упаковки"));
            std::vector<char> mh(kMemoHeader, 0);
            io::readAt(d.f->memoFd, mh.data(), kMemoHeader, 0);
            nextBlock = uint32_t((kMemoHeader + bs - 1) / bs);
            std::vector<char> pad(size_t(int64_t(nextBlock) * bs), 0);
            std::memcpy(pad.data(), mh.data(), std::min<size_t>(pad.size(), mh.size()));
            if (!io::writeAt(nmfd, pad.data(), int64_t(pad.size()), 0))
                d.failIo(QStringLiteral("Ошибка записи"));
        }
        const uint32_t total = d.sizeCount();
        d.count = total;
        uint32_t kept = 0;
        std::vector<char> out;
        const int rl = d.hdr.recordLength;
        std::vector<char> rec(static_cast<size_t>(rl));
        int64_t memoAt = int64_t(nextBlock) * bs;
        auto flushOut = [&]() {
            if (out.empty()) return;
            if (!io::writeAt(nfd, out.data(), int64_t(out.size()),
                             d.hdr.headerLength + int64_t(kept) * rl - int64_t(out.size())))
                d.failIo(QStringLiteral("Ошибка записи"));
            out.clear();
        };
        for (uint32_t n = 1; n <= total; ++n) {
            const char* p = d.fetch(n);
            if (!p) break;
            if (p[0] == '*') continue;
            std::memcpy(rec.data(), p, size_t(rl));
            if (fpt) {
                for (const FieldInfo& fi : d.fields) {
                    if (!fi.isMemo()) continue;
                    uint32_t b = d.memoPointer(rec.data(), fi);
                    if (b == 0) continue;
                    d.recno = n;  // for the error text
                    QByteArray m = d.memoAt(rec.data(), fi);
                    char bh[8];
                    io::readAt(d.f->memoFd, bh, 8, int64_t(b) * bs);
                    int64_t need = (int64_t(m.size()) + 8 + bs - 1) / bs;
                    std::vector<char> blk(size_t(need * bs), 0);
                    std::memcpy(blk.data(), bh, 4);
                    putBE32(blk.data() + 4, uint32_t(m.size()));
                    std::memcpy(blk.data() + 8, m.constData(), size_t(m.size()));
                    if (!io::writeAt(nmfd, blk.data(), int64_t(blk.size()), memoAt))
                        d.failIo(QStringLiteral("Ошибка записи"));
                    d.putMemoPointer(rec.data(), fi, uint32_t(memoAt / bs));
                    memoAt += int64_t(blk.size());
                }
            }
            out.insert(out.end(), rec.begin(), rec.end());
            ++kept;
            if (out.size() >= (1u << 20)) flushOut();
        }
        flushOut();
        char eof = 0x1A;
        io::writeAt(nfd, &eof, 1, d.hdr.headerLength + int64_t(kept) * rl);
        QDate today = core::today();
        h[1] = char(isFamily30(d.hdr.version) ? today.year() % 100 : today.year() - 1900);
        h[2] = char(today.month());
        h[3] = char(today.day());
        putU32(h.data() + 4, kept);
        if (!io::writeAt(nfd, h.data(), int64_t(h.size()), 0)) d.failIo(QStringLiteral("Ошибка записи"));
        if (fpt) {
            char nh[4];
            putBE32(nh, uint32_t(memoAt / bs));
            io::writeAt(nmfd, nh, 4, 0);
            if (::fsync(nmfd) != 0) d.failIo(QStringLiteral("Ошибка записи"));
        }
        if (::fsync(nfd) != 0) d.failIo(QStringLiteral("Ошибка записи"));
        // Hold the new file exclusively before it becomes visible under the table's name.
        if (!io::tryLock(nfd, locks::kOpenMode, 1, io::LockType::Write))
            d.fail(ErrorKind::InUse, QStringLiteral("Файл упаковки занят"));
        ::unlink(local(bak).constData());
        ::unlink(local(tbk).constData());
        if (fpt && ::rename(local(d.memoPath).constData(), local(tbk).constData()) != 0)
            d.failIo(QStringLiteral("Ошибка переименования"));
        if (::rename(local(d.path).constData(), local(bak).constData()) != 0) {
            if (fpt) ::rename(local(tbk).constData(), local(d.memoPath).constData());
            d.failIo(QStringLiteral("Ошибка переименования"));
        }
        if (fpt) ::rename(local(tmpMemo).constData(), local(d.memoPath).constData());
        if (::rename(local(tmp).constData(), local(d.path).constData()) != 0) {
            int e = errno;
            ::rename(local(bak).constData(), local(d.path).constData());
            if (fpt) ::rename(local(tbk).constData(), local(d.memoPath).constData());
            errno = e;
            d.failIo(QStringLiteral("Ошибка переименования"));
        }
        int dfd = io::openFile(QFileInfo(d.path).absolutePath(), O_RDONLY | O_DIRECTORY);
        if (dfd >= 0) ::fsync(dfd), io::closeFile(dfd);
    } catch (...) {
        cleanup();
        throw;
    }
    // Switch to the new files.
    struct stat st;
    ::fstat(nfd, &st);
    auto& reg = registry();
    reg.erase(d.f->key);
    io::closeFile(d.f->fd);
    d.f->fd = nfd;
    d.f->key = FileKey{st.st_dev, st.st_ino};
    reg[d.f->key] = d.f;
    if (fpt) {
        io::closeFile(d.f->memoFd);
        d.f->memoFd = nmfd;
    }
    ::unlink(local(bak).constData());
    ::unlink(local(tbk).constData());
    d.dropAll();
    d.recno = 0;
    d.cur = d.blank;
    d.count = d.sizeCount();
    d.resetJournal();
}

void Table::zap() {
    d_->live();
    Impl& d = *d_;
    d.checkWritable();
    if (!d.exclusive)
        d.fail(ErrorKind::NeedExclusive, QStringLiteral("Очистка требует монопольного доступа"));
    d.commit();
    if (::ftruncate(d.fd(), d.hdr.headerLength) != 0) d.failIo(QStringLiteral("Ошибка усечения"));
    char eof = 0x1A;
    io::writeAt(d.fd(), &eof, 1, d.hdr.headerLength);
    d.writeHeaderCount(0);
    if (d.hdr.memo == MemoKind::Fpt) {
        const int64_t bs = d.hdr.memoBlockSize;
        uint32_t first = uint32_t((kMemoHeader + bs - 1) / bs);
        if (::ftruncate(d.f->memoFd, int64_t(first) * bs) != 0) d.failIo(QStringLiteral("Ошибка усечения"));
        char nh[4];
        putBE32(nh, first);
        io::writeAt(d.f->memoFd, nh, 4, 0);
    }
    d.dropAll();
    d.recno = 0;
    d.cur = d.blank;
    d.count = 0;
    d.resetJournal();
    flush();
}

void Table::flush() {
    d_->live();
    Impl& d = *d_;
    d.commit();
    if (d.readOnly) return;
    ::fdatasync(d.fd());
    if (d.f->memoFd >= 0) ::fdatasync(d.f->memoFd);
    if (d.f->chgFd >= 0) ::fdatasync(d.f->chgFd);
}

// ------------------------------------------------------------------------------------------
void Table::create(const QString& path, const std::vector<FieldSpec>& specs, const CreateOptions& options) {
    auto bad = [&](const QString& why) { throw Error(ErrorKind::BadDefinition, path, why); };
    const unsigned char ver = options.version;
    if (ver != 0x30 && ver != 0x03 && ver != 0xF5) bad(QStringLiteral("Неподдерживаемая версия таблицы"));
    const bool fam30 = ver == 0x30;
    if (specs.empty() || specs.size() > 254) bad(QStringLiteral("Неверное число полей"));
    std::vector<FieldInfo> fs;
    bool hasMemo = false;
    int off = 1;
    for (const FieldSpec& s : specs) {
        FieldInfo fi;
        static_cast<FieldSpec&>(fi) = s;
        QByteArray n = s.name.toLatin1();
        bool nameOk =
            !n.isEmpty() && n.size() <= 10 && (std::isalpha(static_cast<unsigned char>(n[0])) || n[0] == '_');
        for (char c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') nameOk = false;
        if (!nameOk || s.name.toLatin1() != s.name.toUtf8())
            bad(QStringLiteral("Неверное имя поля \"%1\"").arg(s.name));
        for (const FieldInfo& o : fs)
            if (o.name.compare(s.name, Qt::CaseInsensitive) == 0)
                bad(QStringLiteral("Поле %1 описано дважды").arg(s.name));
        fi.type = char(std::toupper(static_cast<unsigned char>(s.type)));
        switch (fi.type) {
            case 'C':
                if (s.width < 1 || s.width > 254) bad(QStringLiteral("Неверная ширина поля %1").arg(s.name));
                fi.decimals = 0;
                break;
            case 'N':
            case 'F':
                if (s.width < 1 || s.width > 20 || s.decimals < 0 || s.decimals > 15 ||
                    (s.decimals > 0 && s.decimals > s.width - 2))
                    bad(QStringLiteral("Неверная ширина поля %1").arg(s.name));
                break;
            case 'D':
                fi.width = 8, fi.decimals = 0;
                break;
            case 'L':
                fi.width = 1, fi.decimals = 0;
                break;
            case 'M':
                if (ver == 0x03)
                    bad(QStringLiteral("Поле примечания %1 в таблице без примечаний").arg(s.name));
                fi.width = fam30 ? 4 : 10, fi.decimals = 0, hasMemo = true;
                break;
            case 'I':
            case 'Y':
            case 'T':
            case 'B':
                if (!fam30) bad(QStringLiteral("Тип поля %1 не поддерживается этой версией").arg(s.name));
                fi.width = fi.type == 'I' ? 4 : 8;
                if (fi.type != 'B') fi.decimals = fi.type == 'Y' ? 4 : 0;
                break;
            default:
                bad(QStringLiteral("Неверный тип поля %1").arg(s.name));
        }
        fi.offset = off;
        off += fi.width;
        fs.push_back(fi);
    }
    if (off > 65535) bad(QStringLiteral("Слишком длинная запись"));
    const int hdrLen = 32 + 32 * int(fs.size()) + 1 + (fam30 ? 263 : 0);
    std::vector<char> h(size_t(hdrLen) + 1, 0);
    h[0] = char(hasMemo && ver == 0x03 ? 0xF5 : ver);
    QDate today = core::today();
    h[1] = char(fam30 ? today.year() % 100 : today.year() - 1900);
    h[2] = char(today.month());
    h[3] = char(today.day());
    putU32(h.data() + 4, 0);
    putU16(h.data() + 8, uint16_t(hdrLen));
    putU16(h.data() + 10, uint16_t(off));
    h[28] = char(fam30 && hasMemo ? 0x02 : 0);
    h[29] = char(options.codePage == core::CodePage::Cp1251 ? 0xC9 : 0x65);
    for (size_t i = 0; i < fs.size(); ++i) {
        char* d = h.data() + 32 + 32 * i;
        QByteArray n = fs[i].name.toUpper().toLatin1();
        std::memcpy(d, n.constData(), size_t(n.size()));
        d[11] = fs[i].type;
        if (fam30) putU32(d + 12, uint32_t(fs[i].offset));
        d[16] = char(fs[i].width);
        d[17] = char(fs[i].decimals);
        if (fam30 && (fs[i].type == 'M' || fs[i].type == 'B')) d[18] = 0;
    }
    h[size_t(32 + 32 * fs.size())] = 0x0D;
    h[size_t(hdrLen)] = 0x1A;

    QString real = core::findCaseInsensitive(path);
    if (!real.isEmpty()) {
        if (!options.overwrite) throw Error(ErrorKind::Io, path, QStringLiteral("Таблица уже существует"));
        // Refused while anybody has it open.
        auto t = Table::open(
            real, OpenOptions{OpenMode::Exclusive, false, std::nullopt, core::CodePage::Cp1251, 0});
        t->close();
        t.reset();
        ::unlink(real.toLocal8Bit().constData());
        for (const char* ext : {"fpt", "chg"}) {
            QString s = core::findCaseInsensitive(codePageFileName(real, ext));
            if (!s.isEmpty()) ::unlink(s.toLocal8Bit().constData());
        }
    }
    if (hasMemo) {
        QString memo = codePageFileName(path, "fpt");
        int mfd = io::openFile(memo, O_RDWR | O_CREAT | O_TRUNC);
        if (mfd < 0) {
            int e = errno;
            throw Error(ErrorKind::Io, memo,
                        QStringLiteral("Не создан файл примечаний: ") + io::errnoText(e));
        }
        int bs = std::clamp(options.memoBlockSize, 32, 16384);
        std::vector<char> mh(kMemoHeader, 0);
        putBE32(mh.data(), uint32_t((kMemoHeader + bs - 1) / bs));
        mh[6] = char(bs >> 8);
        mh[7] = char(bs & 0xFF);
        bool ok = io::writeAt(mfd, mh.data(), kMemoHeader, 0);
        io::closeFile(mfd);
        if (!ok) throw Error(ErrorKind::Io, memo, QStringLiteral("Ошибка записи"));
    }
    int fd = io::openFile(path, O_RDWR | O_CREAT | O_EXCL);
    if (fd < 0) {
        int e = errno;
        if (e == EEXIST) throw Error(ErrorKind::Io, path, QStringLiteral("Таблица уже существует"));
        throw Error(ErrorKind::Io, path, QStringLiteral("Не создан файл таблицы: ") + io::errnoText(e));
    }
    bool ok = io::writeAt(fd, h.data(), int64_t(h.size()), 0);
    io::closeFile(fd);
    if (!ok) throw Error(ErrorKind::Io, path, QStringLiteral("Ошибка записи"));
}

}  // namespace dbf
