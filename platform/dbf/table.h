#pragma once
// One open table file (DBF with its FPT/DBT memo) as one work area sees it: its own record
// pointer, its own locks, its own read cache, and its own position in the change journal.
//
// Several Table objects of one file in one process share one descriptor (OFD locks conflict
// between descriptors of one process); locks taken through any of them belong to the process.
//
// Reading. goTo(n) makes record n current; the typed getters decode its fields without
// touching the disk again. Records are read through a small block cache; the cache is brought
// up to date by pollChanges() (the records other processes listed in the change journal),
// refresh() (everything), by locking a record (a locked record is always re-read), and by this
// object's own writes. Callers poll at their navigation points (seek, order, top/bottom, refresh).
//
// Lenient reading (documented repairs, never a crash): a number field holding anything but a
// number ("***", letters) reads as 0; a date field that is no valid date reads as the empty
// date; a logical holding '?' or a blank reads as false. A memo pointer or length past the end
// of the memo file raises Corrupt for that field only.
//
// Writing. The first change to the current record locks it (waiting up to lockTimeoutMs, then
// RecordLocked) and re-reads it from disk, so a change never rests on stale bytes. commit()
// writes the record, lists it in the change journal and releases the implicit lock; moving the
// record pointer commits first. A record locked explicitly (lockRecord) stays locked until
// unlockRecord/unlockAll. In an exclusive table no locks are taken.
//
// Texts longer than a C field are cut to its width; a number that does not fit its N field is
// refused with ValueTooLarge, never written as asterisks. A memo value goes to new blocks at the
// end of the FPT (data, then the FPT header, then the record's pointer), never over the old
// blocks, so no reader sees a half-written memo; pack() reclaims the old blocks. DBT memos are
// read only. Shared appends leave out the optional 0x1A end mark; exclusive writes add it.
//
// Opening writes nothing in shared or read-only mode. Open-time repair: a header record count
// behind the file size (a writer died between the record and the header) is raised to the size;
// a count ahead of the file is lowered only when at most one record's bytes are missing (the
// last record never reached the disk); a torn last record (a partial record at the end) is never
// shown. These repairs live in memory: the count reaches the header with an exclusive open or
// the table's first write, and only an exclusive open cuts a torn record off. A count further
// ahead, or a record length that disagrees with the field list, is Corrupt and the file is left
// as it is. A field list without its 0x0D terminator is read when the widths add up to the
// record length. A ".bak" left by an interrupted pack without its original is put back (not by
// a read-only open). A missing memo file is NotFound. What was repaired is listed in repairs().
//
// The change journal NAME.chg is made by the table's first write, not by an open.
//
// Failures. A read, write, rename, truncation or sync the system refuses is an Io error, and
// the table is left as it was: a failed commit or append is undone, a failed pack keeps the old
// files, a failed zap keeps the records unless they were already cut off. All file access goes
// through dbf::fileSystem() (filesystem.h), so tests can make any call fail.
//
// Threads. A Table, and every Table of the same file, is used from one thread: the descriptors,
// locks and caches they share are not guarded.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/decimal.h"
#include "platform/core/value.h"
#include "platform/dbf/error.h"
#include "platform/dbf/field.h"

namespace dbf {

enum class OpenMode { Shared, Exclusive };

// Default wait for a record, header or file lock (milliseconds); settable per table.
void setDefaultLockTimeout(int ms);
int defaultLockTimeout();

struct OpenOptions {
    OpenMode mode = OpenMode::Shared;
    bool readOnly = false;                   // also chosen automatically when the file is not writable
    std::optional<core::CodePage> codePage;  // overrides header byte 29
    core::CodePage unmarkedCodePage = core::CodePage::Cp1251;  // for byte 29 = 0
    int lockTimeoutMs = -1;                                    // -1: defaultLockTimeout()
};

struct CreateOptions {
    unsigned char version = 0x30;  // 0x30 (with backlink), 0x03 (no memo) or 0xF5 (FPT memo)
    core::CodePage codePage = core::CodePage::Cp1251;
    int memoBlockSize = 64;  // FPT block size when the table has memo fields
    bool overwrite = false;  // replace an existing table (else an Io error)
};

enum class MemoKind { None, Fpt, Dbt3, Dbt4 };

struct HeaderInfo {
    unsigned char version = 0;
    QDate lastUpdate;                // from bytes 1-3
    uint32_t headerRecordCount = 0;  // bytes 4-7 as found on disk at open
    int headerLength = 0;
    int recordLength = 0;                              // including the delete flag
    unsigned char tableFlags = 0;                      // byte 28
    unsigned char codePageMark = 0;                    // byte 29
    core::CodePage codePage = core::CodePage::Cp1251;  // the one in use (after override)
    MemoKind memo = MemoKind::None;
    int memoBlockSize = 0;
};

// A field as the table holds it: the declared FieldSpec plus where it lies in the record.
struct FieldInfo : FieldSpec {
    int offset = 0;           // from the start of the record (byte 0 is the delete flag)
    unsigned char flags = 0;  // 0x30-family descriptor byte 18 (0 in other versions)
    bool binary() const { return flags & 0x04; }
    bool nullable() const { return flags & 0x02; }
    bool isMemo() const;  // M G P W, and B of non-0x30 tables
};

// What pollChanges() found since the previous poll.
struct ChangeSet {
    bool reset = false;             // the journal was started anew: treat every record as changed
    std::vector<uint32_t> records;  // changed or appended by others, ascending, no duplicates
    uint32_t recordCount = 0;       // the table's record count now
    bool empty() const { return !reset && records.empty(); }
};

class Table {
  public:
    // Opens path (a native path; the name is matched case-insensitively when the exact spelling
    // is missing). Exclusive is refused at once (InUse) while any other Table or process has the
    // file open; shared waits up to the lock timeout while another process holds it exclusively.
    // Throws Error: NotFound, InUse, Corrupt, ReadOnly (exclusive on a read-only file), Io.
    static std::unique_ptr<Table> open(const QString& path, const OpenOptions& options = {});
    // Writes a new empty table (and its memo file when a field needs one). Fixed-width types (D L M
    // I Y T B) take their own width whatever the FieldSpec says. BadDefinition for invalid
    // names/types/widths; Io when the file exists and overwrite is false; InUse when overwrite is
    // asked while the table is open anywhere.
    static void create(const QString& path, const std::vector<FieldSpec>& fields,
                       const CreateOptions& options = {});

    ~Table();  // commits pending changes when it can; errors are swallowed here, so call close()
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Commits, releases every lock of this object and closes. Safe to call twice.
    void close();
    bool isOpen() const;

    const QString& path() const;  // the real path opened
    QString alias() const;        // file stem, e.g. "Lorvek"
    bool exclusive() const;
    bool readOnly() const;
    const HeaderInfo& header() const;
    core::CodePage codePage() const;
    QStringList repairs() const;

    int lockTimeoutMs() const;
    void setLockTimeoutMs(int ms);

    // User fields in descriptor order (the hidden _NullFlags field is not listed).
    const std::vector<FieldInfo>& fields() const;
    int fieldCount() const;
    // Index of a field by name, case-insensitively; -1 when there is none.
    int fieldIndex(const QString& name) const;
    // The same, throwing NoSuchField.
    int field(const QString& name) const;

    // Record count as last seen (open, poll, refresh, own appends).
    uint32_t recordCount() const;
    // Re-reads the count from the header and the file size (the larger; never a partial record).
    uint32_t refreshCount();
    // Drops the whole read cache and re-reads the count and the current record.
    void refresh();
    // Reads the change journal: records changed or appended by others since the last poll. Their
    // cached bytes are dropped (all of them on reset) and the current record is re-read.
    ChangeSet pollChanges();

    // --- Record pointer --------------------------------------------------------------
    // Makes record n (1-based) current; false (no current record, recno() == 0) when n is
    // outside 1..recordCount() even after refreshCount(). Commits pending changes of the
    // previous record and releases its implicit lock first.
    bool goTo(uint32_t recno);
    uint32_t recno() const;  // 0: no current record

    // --- Current record, read -------------------------------------------------------
    bool deleted() const;
    std::string_view rawRecord() const;     // recordLength bytes, flag byte first
    std::string_view raw(int field) const;  // the field's bytes as stored
    core::Value value(
        int field) const;  // typed: C/M text (right-trimmed), N F I Y B number, D date, L logical, T datetime
    core::Value value(const QString& name) const;
    // Allocation-free typed reads (no QString for non-text fields). TypeMismatch when the
    // field's type does not match the getter.
    core::Decimal number(int field) const;  // N F I Y B (B rounded to its decimals)
    QDate date(int field) const;            // D, and the date part of T
    bool logical(int field) const;          // L
    // C field text (right-trimmed) into a reused string (its capacity is kept); V/Q too.
    void text(int field, QString& out) const;
    QString text(int field) const;          // C V Q, and M/G memo text
    QByteArray memoBytes(int field) const;  // M G P W B(memo) raw memo content, empty when none
    bool isNull(int field) const;           // nullable field whose null bit is set

    // --- Current record, write (implicit lock on the first change) -----------------------
    // Throws ReadOnly, RecordLocked, TypeMismatch, ValueTooLarge, NoRecord.
    void setValue(int field, const core::Value& v);
    void setValue(const QString& name, const core::Value& v);
    void setNull(int field);  // nullable fields; others are blanked
    void deleteRecord();      // marks and commits at once
    void recall();            // unmarks and commits at once
    // Writes pending changes, journals them, releases the implicit lock. No-op when clean.
    void commit();
    bool dirty() const;

    // Appends one record holding values[i] in field i (missing/null: blank), written whole in
    // one piece by the append protocol; memos are written before the record. Returns its number.
    // The record pointer does not move.
    uint32_t append(const std::vector<core::Value>& values);
    // Appends a blank record, makes it current and keeps it locked (implicitly) for the caller's
    // setValue calls; commit() or moving releases it.
    uint32_t appendBlank();

    // --- Explicit locks ------------------------------------------------------------------
    // Waits up to lockTimeoutMs, then RecordLocked. Re-reads the record. No-op when exclusive.
    void lockRecord(uint32_t recno);
    // false instead of an error when the lock is not free within the timeout.
    bool tryLockRecord(uint32_t recno);
    void unlockRecord(uint32_t recno);
    // The whole table (FLOCK()): no other process can lock a record or append meanwhile.
    void lockFile();
    void unlockFile();
    void unlockAll();
    bool isLocked(uint32_t recno) const;  // locked by this process

    // --- Whole-table operations (exclusive only: NeedExclusive otherwise) ---------------------
    // Rewrites the table without deleted records (and its memo file without orphan blocks)
    // into new files, then renames them into place; the old files stay until both new ones are
    // complete, on the disk and renamed.
    void pack();
    // Removes every record.
    void zap();
    // fdatasync of the table, its memo and its journal; Io when one fails.
    void flush();

    // --- Decoding helpers on raw bytes (for the data layer's keys and scans) -----------------
    // Decodes a field of any record image of this table (e.g. a copy of rawRecord()).
    core::Value decode(std::string_view record, int field) const;

    struct Impl;

  private:
    explicit Table(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

}  // namespace dbf
