/*
 * Replaces the local copy of the workers' register data with the contents of one tab-separated
 * text file. OkZagruzFrmr checks the file, takes sole use and asks for consent; ZagruzFrmrPrsnl
 * then drives the load, and ReadIntoFLorvek and ZagruzFrmrData carry the text through the
 * temporary cursor fLorvek and staged sections into the tables. A copy of the old state is taken
 * after the file has passed its checks and before the first change. Its list file is the shared
 * marker of an unfinished load: while it exists, the next load either puts the copy back or,
 * judging by the integration date, discards it. The code checks at the end report findings but do
 * not undo the load.
 */
#include "federal_exchange/fullload.h"

#include <fcntl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

#include "federal_exchange/staging.h"
#include "federal_exchange/variables.h"
#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/dates.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/filesystem.h"
#include "platform/forms/dialogs.h"
#include "register/commonlorvek.h"
#include "shell/commondlg.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/recvlpu.h"
#include "shell/sharedtables.h"
#include "shell/tempcursors.h"
#include "shell/variables.h"
#include "shell/workareas.h"

namespace fullload {

// This one list drives the copy, the emptying, the restore and the reopening, so a table the load
// writes must be in it or a failed load could not be undone. ZaprosFrmr is the exception in use:
// it is emptied but gets no rows from the file, and it is opened without the cPrsnl order.
const QStringList kReplacedTables = {
    QStringLiteral("FrmrAdres"),    QStringLiteral("FrmrObshObraz"), QStringLiteral("FrmrProfObr"),
    QStringLiteral("FrmrPosleVuz"), QStringLiteral("FrmrSertif"),    QStringLiteral("FrmrDopProfObr"),
    QStringLiteral("FrmrAkkred"),   QStringLiteral("FrmrKateg"),     QStringLiteral("FrmrLichDelo"),
    QStringLiteral("FrmrNeIspol"),  QStringLiteral("ZaprosFrmr")};

// When set, it is called with 1 once the copy is made, 2 once the register marks are cleared, 3
// once the tables are emptied, 4 once the rows are copied, and 5 before the tables are reopened.
// An exception thrown from it during ZagruzFrmrPrsnl takes the same path as a real failure there,
// with the copy already in place.
std::function<void(int step)> StepSeam;

namespace {

using shell::Sess;
// Separates lines in messages, findings and the log; no line feed follows it.
constexpr QChar kCR(13);

void seam(int step) {
    if (StepSeam) StepSeam(step);
}

// Strips the blank character alone, unlike QString::trimmed(), which would take tabs and other
// white space too. A text of blanks gives an empty one, as both indexes meet.
QString blanksTrimmed(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ') ++b;
    while (e > b && s.at(e - 1) == u' ') --e;
    return s.mid(b, e - b);
}

// --- The copy of the replaced files -------------------------------------------------------------

QString backupDir() {
    return core::joinPath(core::mapPath(shell::var::PathTempDbf.get()), QStringLiteral("ZagruzFrmr"));
}
// The presence of this file, not of the copies, means that there is something to restore.
QString backupList() {
    return core::joinPath(backupDir(), QStringLiteral("ZagruzFrmr.lst"));
}

// The text is taken from errno at the moment of the call, so a caller that closes files first has
// to save errno and put it back.
[[noreturn]] void ioError(const QString& what, const QString& path) {
    throw core::Error(what + QStringLiteral(" ") + path + QStringLiteral(": ") + dbf::io::errnoText(errno));
}

// A whole file copied through the engine's file system (so that every write is one the tables'
// own writes are tested with), synced before it is closed.
void copyFile(const QString& from, const QString& to) {
    dbf::FileSystem& fs = dbf::fileSystem();
    const int in = fs.open(from, O_RDONLY);
    if (in < 0) ioError(QStringLiteral("Не открывается файл"), from);
    const int out = fs.open(to, O_WRONLY | O_CREAT | O_TRUNC);
    if (out < 0) {
        fs.close(in);
        ioError(QStringLiteral("Не создается файл"), to);
    }
    QByteArray buf(1 << 20, Qt::Uninitialized);
    // Reads go by explicit offset, so a short read is no error: the next one starts after the
    // bytes already copied, and a read of 0 bytes ends the file.
    int64_t off = 0;
    bool ok = true;
    for (;;) {
        const int64_t n = fs.readAt(in, buf.data(), buf.size(), off);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        if (!fs.writeAt(out, buf.constData(), n, off)) {
            ok = false;
            break;
        }
        off += n;
    }
    if (ok) ok = fs.sync(out);
    // Closing the two files may overwrite errno, which ioError still needs.
    const int err = errno;
    fs.close(in);
    fs.close(out);
    errno = err;
    if (!ok) ioError(QStringLiteral("Не записывается файл"), to);
}

// The bytes go to a ".new" file that is synced and then renamed over the target, so a reader finds
// the old contents or the whole of the new ones, not a part.
void writeWhole(const QString& path, const QByteArray& bytes) {
    dbf::FileSystem& fs = dbf::fileSystem();
    const QString tmp = path + QStringLiteral(".new");
    const int fd = fs.open(tmp, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) ioError(QStringLiteral("Не создается файл"), tmp);
    bool ok = fs.writeAt(fd, bytes.constData(), bytes.size(), 0) && fs.sync(fd);
    const int err = errno;
    fs.close(fd);
    errno = err;
    if (!ok || !fs.rename(tmp, path)) ioError(QStringLiteral("Не записывается файл"), path);
}

// The files of a table in the data folder: the table, its memo and its change journal.
QStringList filesOf(const QString& table) {
    // The data folder is searched without regard to letter case. A file that does not exist still
    // yields a path, with the lower-case extension, so that makeBackup can list it as absent.
    QStringList out;
    const QDir dir(shell::DataDir());
    for (const QString& ext :
         {QStringLiteral("dbf"), QStringLiteral("fpt"), QStringLiteral("dbt"), QStringLiteral("chg")}) {
        const QString found = core::findCaseInsensitive(dir.filePath(table + QLatin1Char('.') + ext));
        out << (found.isEmpty() ? dir.filePath(table + QLatin1Char('.') + ext) : found);
    }
    return out;
}

// The area number comes from the program's own list of work areas; a table that is not in it is an
// error, not a reason to open it elsewhere.
const WorkArea& areaOf(const QString& table) {
    const WorkArea* a = FindWorkArea(table);
    if (!a) throw core::Error(QStringLiteral("Нет рабочей области таблицы ") + table);
    return *a;
}

// An empty order is passed for ZaprosFrmr; the other replaced tables are opened in the order
// cPrsnl.
void openShared(const QString& table, const QString& order) {
    data::UseOptions o;
    o.area = areaOf(table).area;
    o.alias = table;
    o.mode = dbf::OpenMode::Shared;
    o.select = false;
    data::Cursor& c = Sess().use(shell::DataFile(table + QStringLiteral(".dbf")), o);
    c.setOrder(order);
}

// The present opening is closed first, since an exclusive one cannot stand beside it. The tag list
// is given but empty, which asks for no indexes at all, so the cPrsnl order is not there until
// ReOpenFrmrTable has run.
void openExclusive(const QString& table) {
    Sess().close(table);
    data::UseOptions o;
    o.area = areaOf(table).area;
    o.alias = table;
    o.mode = dbf::OpenMode::Exclusive;
    o.tags = std::vector<data::TagDef>{};
    o.select = false;
    Sess().use(shell::DataFile(table + QStringLiteral(".dbf")), o);
}

// The copy: every file of the replaced tables (a file not there is listed as absent, so the
// restore removes what the load made), the recnos of the register rows marked registered, and
// the list, written last: only a whole copy is ever put back.
void makeBackup() {
    QDir().mkpath(backupDir());
    // The list is lines of tab-separated parts: F with the file and its copy, A with an absent
    // file, M with recnos, D with the earlier integration date and today. Register rows 5 and 9
    // marked give M, 5, 9. RestorePending and RepairCutLoad check the number of parts, so a change
    // of format has to be made in all three.
    QByteArray list;
    int n = 0;
    for (const QString& t : kReplacedTables)
        for (const QString& f : filesOf(t)) {
            if (QFileInfo::exists(f)) {
                // Copies are numbered across all tables, counting existing files alone: with a
                // .dbf and a .chg but no memo, the first table takes 0.bak and 1.bak and the
                // second starts at 2.bak.
                const QString copy = core::joinPath(backupDir(), QStringLiteral("%1.bak").arg(n++));
                copyFile(f, copy);
                list += "F\t" + f.toUtf8() + '\t' + copy.toUtf8() + '\n';
            } else {
                list += "A\t" + f.toUtf8() + '\n';
            }
        }
    data::Cursor& lorvek = Sess().cursor(QStringLiteral("Lorvek"));
    data::CursorState keep(lorvek);
    // A filter left on would hide rows from the scan; their marks would be missing from the list
    // and a restore would clear them.
    lorvek.clearFilter();
    lorvek.setOrder(QString());
    const int ok = lorvek.field(QStringLiteral("OkPrsnFrmr"));
    // The M line is written even when no row is marked, and then a restore clears every mark the
    // load has set.
    QByteArray marks = "M";
    for (lorvek.goTop(); !lorvek.eof(); lorvek.skip())
        if (lorvek.logical(ok)) marks += '\t' + QByteArray::number(lorvek.recno());
    list += marks + '\n';
    // The integration date before the load and the day of the load: the load stamps the date last.
    const QDate prev = shell::var::DtIntegrMo.get();
    list += "D\t" + (prev.isValid() ? prev.toString(Qt::ISODate).toUtf8() : QByteArray()) + '\t' +
            core::today().toString(Qt::ISODate).toUtf8() + '\n';
    // Until this rename the copy does not count. A stop before it leaves files without a list, and
    // at that point the tables have not been touched.
    writeWhole(backupList(), list);
}

// The list goes first, and failing to erase it is an error. In the opposite order a stop halfway
// would leave a list naming copies that are gone. A copy that cannot be erased is passed over.
void removeBackup() {
    dbf::FileSystem& fs = dbf::fileSystem();
    if (QFileInfo::exists(backupList()) && !fs.unlink(backupList()))
        ioError(QStringLiteral("Не удаляется файл"), backupList());
    // The copies without their list are never read again.
    const QDir dir(backupDir());
    for (const QString& f : dir.entryList(QDir::Files)) fs.unlink(dir.filePath(f));
}

}  // namespace

// True after a load that was cut off, after a restore that failed, and after a completed load
// whose list could not be erased; RepairCutLoad tells these apart.
bool BackupPending() {
    return QFileInfo::exists(backupList());
}

// Decides what a leftover copy means by comparing the date in RecvLpu with the D line. With an
// earlier date of 1 March and a load on 5 March, a stored 5 March shows that the load reached its
// last write, so the copy is dropped; a stored 1 March shows that it did not, so the copy goes
// back.
void RepairCutLoad() {
    if (!BackupPending()) return;
    QFile lf(backupList());
    QDate prev, day;
    if (lf.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : lf.readAll().split('\n')) {
            const QList<QByteArray> p = line.split('\t');
            // Without an earlier date the line still splits into three parts, the middle one
            // empty. That reads as an invalid date, which differs from any valid day, so the
            // comparison below holds for a first load too.
            if (p.value(0) != "D" || p.size() != 3) continue;
            prev = QDate::fromString(QString::fromUtf8(p[1]), Qt::ISODate);
            day = QDate::fromString(QString::fromUtf8(p[2]), Qt::ISODate);
        }
        lf.close();
    }
    data::Cursor& recv = Sess().cursor(QStringLiteral("RecvLpu"));
    recv.goTop();
    recv.refresh();
    const QDate stamped = recv.eof() ? QDate() : recv.value(QStringLiteral("DtIntegrMo")).date();
    // When the earlier date equals the day of the load, the stored date cannot show whether the
    // load was completed, and the copy is put back.
    if (day.isValid() && prev != day && stamped == day) {
        removeBackup();  // the load completed; only its copy was left
        return;
    }
    RestorePending();
}

// Puts back the files, then the registered marks, and erases the list last. The copies are read
// but not changed, so a restore that stops midway can be run again from its beginning. Without a
// list it does nothing.
void RestorePending() {
    QFile lf(backupList());
    if (!lf.open(QIODevice::ReadOnly)) return;
    const QList<QByteArray> lines = lf.readAll().split('\n');
    lf.close();
    dbf::FileSystem& fs = dbf::fileSystem();
    // The tables have to be closed before their files are exchanged, in whatever mode the load
    // left them open.
    for (const QString& t : kReplacedTables) Sess().close(t);
    QSet<uint32_t> marked;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> p = line.split('\t');
        if (p.value(0) == "F" && p.size() == 3) {
            const QString path = QString::fromUtf8(p[1]);
            // The copy is first written beside the table and then renamed over it, so a failure
            // during copying leaves the file in the data folder as it was.
            const QString tmp = path + QStringLiteral(".rst");
            copyFile(QString::fromUtf8(p[2]), tmp);
            if (!fs.rename(tmp, path)) ioError(QStringLiteral("Не записывается файл"), path);
        } else if (p.value(0) == "A" && p.size() == 2) {
            // The file did not exist before the load, so one found now was made since, such as a
            // memo or a change journal.
            const QString path = QString::fromUtf8(p[1]);
            if (QFileInfo::exists(path) && !fs.unlink(path))
                ioError(QStringLiteral("Не удаляется файл"), path);
        } else if (p.value(0) == "M") {
            // Part 0 is the letter M itself, so the recnos start at 1.
            for (int i = 1; i < p.size(); ++i) marked.insert(p[i].toUInt());
        }
    }
    for (const QString& t : kReplacedTables)
        openShared(t, t == QStringLiteral("ZaprosFrmr") ? QString() : QStringLiteral("cPrsnl"));
    // The register rows take back their registered marks, row by row.
    data::Cursor& lorvek = Sess().cursor(QStringLiteral("Lorvek"));
    data::CursorState keep(lorvek);
    lorvek.clearFilter();
    lorvek.setOrder(QString());
    const int ok = lorvek.field(QStringLiteral("OkPrsnFrmr"));
    for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
        const bool want = marked.contains(lorvek.recno());
        // Rows whose mark is already right are not written, which also makes a repeated restore
        // cheap.
        if (lorvek.logical(ok) != want) {
            lorvek.setValue(ok, core::Value(want));
            lorvek.commit();
        }
    }
    // Reached when every earlier step has succeeded; an exception above leaves the list for the
    // next attempt.
    removeBackup();
}

// --- The file ----------------------------------------------------------------------------------

void ReadIntoFLorvek(const QByteArray& bytes) {
    // Splits the text into rows of the temporary cursor, one column per tab-separated part, and
    // gives each row the number of the section title last seen above it. A title of section 4
    // followed by two data lines gives rows with nSection 0, 4 and 4. Data before the first title
    // also gets 0.
    data::Cursor& f = UseTempPrg(Sess(), QStringLiteral("fLorvek"));
    const auto& specs = f.fields();
    std::vector<int> cols;
    for (int i = 1; i <= 99; ++i) cols.push_back(f.field(QStringLiteral("f%1").arg(i)));
    const int nSection = f.field(QStringLiteral("nSection"));
    const QString text = core::decode(bytes, core::CodePage::Cp1251);
    int section = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        // A last line without a line feed is taken to the end of the text, and a carriage return
        // before the line feed is dropped.
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = text.size();
        QString line = text.mid(start, end - start);
        start = end + 1;
        if (line.endsWith(u'\r')) line.chop(1);
        const QStringList parts = line.split(u'\t');
        // The first eight parts decide whether a line counts as empty; a line whose text starts
        // later than that is passed over.
        bool empty = true;
        for (int i = 0; i < 8 && i < parts.size(); ++i)
            if (!blanksTrimmed(parts[i]).isEmpty()) empty = false;
        if (empty) continue;
        const int title = staging::TitleSection(parts.value(0));
        if (title) section = title;
        f.appendBlank();
        // Parts beyond the 99th are dropped and longer texts are cut to the width of their column;
        // empty parts leave the column as appendBlank made it.
        for (int i = 0; i < parts.size() && i < 99; ++i)
            if (!parts[i].isEmpty()) f.setValue(cols[i], core::Value(parts[i].left(specs[cols[i]].width)));
        f.setValue(nSection, core::Value(title ? 0 : section));
        f.commit();
    }
}

// The date stands at characters 15 to 24, counted from 0. Windows-1251 has one byte per character,
// so 50 bytes are enough. A shorter or different heading gives an invalid date, which Fresh
// refuses.
QDate FileDate(const QByteArray& first50) {
    const QString head = core::decode(first50.left(50), core::CodePage::Cp1251);
    return QDate::fromString(head.mid(15, 10), QStringLiteral("dd.MM.yyyy"));
}

// On 5 March the dates 4 and 5 March pass, while 3 March and also 6 March, a date in the future,
// do not.
bool Fresh(const QDate& d, const QDate& today) {
    return d.isValid() && (d == today || d == today.addDays(-1));
}

// --- The replacement --------------------------------------------------------------------------

namespace {

// One section of the file in memory. The index holds positions in rows, so rows must not be
// reordered or erased once it is filled; the section is pointed to, not owned.
struct Staged {
    const staging::Section* section;
    std::vector<data::Record> rows;
    QHash<QString, std::vector<size_t>> byPensN;  // rows of a SNILS in file order
};

// Copies the staged rows into the section's temporary cursor. Section 1 is left in file order; the
// others are put in the order pensn after the rows are in.
void writeStaging(const Staged& s) {
    data::Cursor& c = UseTempPrg(Sess(), QString::fromLatin1(s.section->cursor));
    for (const data::Record& r : s.rows) c.appendRecord(r);
    if (s.section->number != 1) c.setOrder(QStringLiteral("pensn"));
}

// The register row a worker of the file is loaded onto: the first row in the order by name with
// this SNILS and a main or external post, not excluded; else the first such row excluded.
QHash<QString, uint32_t> chooseRegisterRows() {
    // Gives the recno by SNILS. Both maps keep the first row met in the order Fio.
    QHash<QString, uint32_t> active, excluded;
    data::Cursor& lorvek = Sess().cursor(QStringLiteral("Lorvek"));
    data::CursorState keep(lorvek);
    // The scan passes over the whole register, so relations are cleared to keep other tables from
    // being moved along with it.
    lorvek.clearRelations();
    lorvek.clearFilter();
    lorvek.setOrder(QStringLiteral("Fio"));
    const int pensN = lorvek.field(QStringLiteral("PensN")), vid = lorvek.field(QStringLiteral("cVidOkl")),
              no = lorvek.field(QStringLiteral("NoLorvek"));
    for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
        const int v = static_cast<int>(lorvek.number(vid).toInt64());
        if (v != 1 && v != 3) continue;
        const QString key = lorvek.text(pensN);
        QHash<QString, uint32_t>& into = lorvek.logical(no) ? excluded : active;
        if (!into.contains(key)) into.insert(key, lorvek.recno());
    }
    // Excluded rows fill in after the scan and just where no active row was found: with an
    // excluded row 4 met first and an active row 9 later, the SNILS gets row 9.
    for (auto it = excluded.cbegin(); it != excluded.cend(); ++it)
        if (!active.contains(it.key())) active.insert(it.key(), it.value());
    return active;
}

// The identifiers are trimmed here as they are where section 11 is checked; trimming on one side
// alone would make known departments look unknown.
QSet<QString> departmentOids() {
    QSet<QString> oids;
    data::Cursor& otd = Sess().cursor(QStringLiteral("FrmrOtd"));
    data::CursorState keep(otd);
    otd.clearFilter();
    otd.setOrder(QString());
    const int f = otd.field(QStringLiteral("OtdOid"));
    for (otd.goTop(); !otd.eof(); otd.skip()) oids.insert(blanksTrimmed(otd.text(f)));
    return oids;
}

// Used on the normal end, on a refused file and after an exception; sections without a cursor have
// nothing to close.
void closeStaging() {
    for (const staging::Section& s : staging::Sections())
        if (s.cursor) Sess().close(QString::fromLatin1(s.cursor));
}

}  // namespace

// Deletes row by row and commits once after the loop. The filter is cleared first, since rows
// hidden by it would outlive the load.
void ClearFrmrTable(const QString& table) {
    data::Cursor& c = Sess().cursor(table);
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QString());
    for (c.goTop(); !c.eof(); c.skip()) c.deleteRecord();
    c.commit();
}

// Works in two halves: staging and checks, which leave the register and the replaced tables alone,
// then the replacement itself. It expects fLorvek to be filled and leaves closing it to the
// caller. beforeChange runs between the halves.
DataOutcome ZagruzFrmrData(LrvLoad& load, const std::function<void()>& beforeChange) {
    DataOutcome out;
    forms::dialogs().showWait(QStringLiteral("Идет занесение в базу данных..."));
    // Staging, section by section in file order.
    std::vector<Staged> staged;
    {
        data::Cursor& f = Sess().cursor(QStringLiteral("fLorvek"));
        std::vector<int> cols;
        for (int i = 1; i <= 99; ++i) cols.push_back(f.field(QStringLiteral("f%1").arg(i)));
        const int nSection = f.field(QStringLiteral("nSection"));
        // Rows are gathered by section number first, so the sections may stand in any order in the
        // file, and rows under a repeated title join the earlier ones.
        QHash<int, std::vector<QStringList>> rowsOf;
        for (f.goTop(); !f.eof(); f.skip()) {
            const int n = static_cast<int>(f.number(nSection).toInt64());
            const staging::Section* s = staging::SectionOf(n);
            if (!s || !s->cursor) continue;
            QStringList fields;
            const int want = static_cast<int>(s->fields.size()) + 1;
            for (int i = 0; i < want && i < 99; ++i) fields << f.text(cols[i]);
            rowsOf[n].push_back(std::move(fields));
        }
        // A section missing from the file still gets an entry, with no rows, so stagedOf finds it
        // and the load copies nothing for it.
        for (const staging::Section& s : staging::Sections()) {
            if (!s.cursor) continue;
            Staged st{&s, {}, {}};
            for (const QStringList& fields : rowsOf.value(s.number)) {
                data::Record r = staging::StageRow(s, fields, load);
                if (s.number == 1) {
                    // Only the SNILS and the name are what this load reads of a person.
                    data::Record p;
                    for (const char* n : {"PensN", "Fam", "Im", "Otch"})
                        p.set(QString::fromLatin1(n), r.get(QString::fromLatin1(n)));
                    r = std::move(p);
                }
                // The size before the append is the position the row is about to take.
                st.byPensN[r.get(QStringLiteral("PensN")).text()].push_back(st.rows.size());
                st.rows.push_back(std::move(r));
            }
            writeStaging(st);
            staged.push_back(std::move(st));
        }
    }
    // Gives a reference into staged, and the targets below keep pointers to such entries, so
    // staged must not grow after this point.
    auto stagedOf = [&](int number) -> const Staged& {
        for (const Staged& s : staged)
            if (s.section->number == number) return s;
        throw core::Error(QStringLiteral("Нет секции %1").arg(number));
    };
    // Departments, and post-record numbers: a number two post records share would tie a
    // non-performance period to either of them.
    const QSet<QString> oids = departmentOids();
    // Post-record numbers have to be unique over the whole file, not just for one worker. Numbers
    // 7, 8, 7 give repeatedLichDelo 7; the first repeat found is the one reported.
    QSet<int> numbers;
    for (const data::Record& r : stagedOf(11).rows) {
        const QString otd = blanksTrimmed(r.get(QStringLiteral("OtdOid")).text());
        const QString sub = blanksTrimmed(r.get(QStringLiteral("SubOtdOid")).text());
        // The department has to be known, while the subdepartment may be blank; when given, it has
        // to be in the same list.
        if (!oids.contains(otd) || (!sub.isEmpty() && !oids.contains(sub))) out.okFoundOidOtd = false;
        const int nr = r.get(QStringLiteral("cLichDelo")).toInt();
        if (numbers.contains(nr) && out.repeatedLichDelo == 0) out.repeatedLichDelo = nr;
        numbers.insert(nr);
    }
    // Nothing has been written to the register or the replaced tables yet, so this return needs no
    // restore.
    if (!out.changed()) {
        closeStaging();
        return out;
    }

    forms::dialogs().showWait(QStringLiteral("Идет занесение в базу данных: удаление старых данных..."));
    // The last moment at which the old state is whole. An exception from the callback ends the
    // load before any change.
    if (beforeChange) beforeChange();
    seam(1);
    data::Cursor& lorvek = Sess().cursor(QStringLiteral("Lorvek"));
    {
        // Marks are taken from all rows, so a worker who is no longer in the file does not stay
        // marked as registered. The copying below sets them again for those it loads.
        data::CursorState keep(lorvek);
        lorvek.clearRelations();
        lorvek.clearFilter();
        lorvek.setOrder(QString());
        const int ok = lorvek.field(QStringLiteral("OkPrsnFrmr"));
        for (lorvek.goTop(); !lorvek.eof(); lorvek.skip())
            if (lorvek.logical(ok)) {
                lorvek.setValue(ok, core::Value(false));
                lorvek.commit();
            }
    }
    seam(2);
    // Holding the folder alone, the replaced tables are written without record locks, change
    // journal or indexes; the reopening after the load makes them shared again.
    if (shell::SoleUseHeld())
        for (const QString& t : kReplacedTables) openExclusive(t);
    for (const QString& t : kReplacedTables) ClearFrmrTable(t);
    seam(3);
    // The sections in the copying order, each with its target.
    const int order[] = {9, 3, 4, 5, 6, 7, 8, 10, 11, 13};
    struct Target {
        const Staged* st;
        data::Cursor* c;
        std::vector<int> fields;  // target field per staged record item (-1: not in the table)
        int cPrsnl;
    };
    std::vector<Target> targets;
    for (int n : order) {
        const Staged& st = stagedOf(n);
        data::Cursor& c = Sess().cursor(QString::fromLatin1(st.section->table));
        Target t{&st, &c, {}, c.field(QStringLiteral("cPrsnl"))};
        targets.push_back(std::move(t));
    }
    // The choice is made once before the copying, so each worker costs a lookup and not a search
    // of the register.
    const QHash<QString, uint32_t> chosen = chooseRegisterRows();
    const int lvPrsnl = lorvek.field(QStringLiteral("cPrsnl")),
              lvOk = lorvek.field(QStringLiteral("OkPrsnFrmr"));
    QSet<QString> done;
    data::CursorState keep(lorvek);
    // Counts every row of section 1 in kolFrmr but just the loaded workers in kolFrmrOk. Rows A,
    // B, A with B not in the register give 3 and 1.
    for (const data::Record& p : stagedOf(1).rows) {
        ++out.kolFrmr;
        const QString pensN = p.get(QStringLiteral("PensN")).text();
        const auto it = chosen.constFind(pensN);
        // The first row of a SNILS brings in all of its staged rows; going on with a second one
        // would add them all again.
        if (it == chosen.cend() || done.contains(pensN)) continue;
        done.insert(pensN);
        lorvek.goTo(it.value());
        // The register's own key replaces the SNILS as the link: the file groups rows by SNILS,
        // the tables by cPrsnl.
        const core::Value cPrsnl(lorvek.number(lvPrsnl));
        for (Target& t : targets) {
            const auto rows = t.st->byPensN.constFind(pensN);
            if (rows == t.st->byPensN.cend()) continue;
            for (size_t i : rows.value()) {
                data::Record r;
                const data::Record& src = t.st->rows[i];
                // The first item of the staged record is left out, and cPrsnl is added in its
                // place below.
                for (int k = 1; k < src.size(); ++k) r.set(src.nameAt(k), src.valueAt(k));
                r.set(QStringLiteral("cPrsnl"), cPrsnl);
                t.c->appendRecord(r);
            }
        }
        // The position is set again, so the mark does not depend on the appends having left the
        // register on this row. The mark comes after the worker's rows are in.
        lorvek.goTo(it.value());
        lorvek.setValue(lvOk, core::Value(true));
        lorvek.commit();
        ++out.kolFrmrOk;
    }
    seam(4);
    closeStaging();
    return out;
}

// Ends the exclusive opening without indexes, where there was one, and makes the table shared
// again in the order cPrsnl.
void ReOpenFrmrTable(const QString& table) {
    Sess().close(table);
    openShared(table, QStringLiteral("cPrsnl"));
}

// --- The dictionary checks --------------------------------------------------------------------

namespace {

// Used both for the search in the dictionary and for the finding shown to the user. Numbers become
// decimal text, as on the dictionary side, so a code kept as a number in one table can match one
// kept as text in the other.
QString shownValue(const core::Value& v) {
    if (v.isText()) return v.text();
    return v.num().toString();
}

}  // namespace

// Adds one finding for each row whose code is not in the dictionary, so the same wrong code in
// three rows is listed three times. Empty values are passed over.
void ProverkaCodTable(QString& findings, const QString& table, const QString& field,
                      const QString& dictionary) {
    QSet<QString> codes;
    {
        data::Cursor& d = Sess().cursor(dictionary);
        data::CursorState keep(d);
        d.clearFilter();
        d.setOrder(QString());
        // The dictionary's code is its first field.
        for (d.goTop(); !d.eof(); d.skip())
            codes.insert(blanksTrimmed(d.value(0).isText() ? d.text(0) : d.number(0).toString()));
    }
    data::Cursor& c = Sess().cursor(table);
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QString());
    const int f = c.field(field);
    for (c.goTop(); !c.eof(); c.skip()) {
        const core::Value v = c.value(f);
        if (v.isEmpty()) continue;
        const QString key = blanksTrimmed(shownValue(v));
        if (!codes.contains(key))
            findings += table + QStringLiteral(".") + field + QStringLiteral("=") + shownValue(v) + kCR;
    }
}

// Stops at the first row above the bound, so a field adds at most one finding here. The bound
// itself is allowed: with 6, the value 6 passes and 7 is reported.
void ProverkaCodSpr(QString& findings, const QString& table, const QString& field, int bound,
                    const QString& message) {
    data::Cursor& c = Sess().cursor(table);
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QString());
    const int f = c.field(field);
    for (c.goTop(); !c.eof(); c.skip())
        if (c.number(f) > core::Decimal(bound)) {
            findings += table + QStringLiteral(".") + field + QStringLiteral(" макс. ") +
                        QString::number(bound) + kCR + message + kCR;
            return;
        }
}

// Reads the loaded tables and returns the findings as one text, empty when there are none. Nothing
// is corrected or deleted.
QString CheckCodes() {
    struct CodeCheck {
        const char* table;
        const char* field;
        const char* dictionary;
    };
    static const CodeCheck codeChecks[] = {
        {"FrmrProfObr", "cVuzSuz", "FrmrVuzSuz"},        {"FrmrPosleVuz", "cVuzSuz", "FrmrVuzSuz"},
        {"FrmrSertif", "cVuzSuz", "FrmrVuzSuz"},         {"FrmrDopProfObr", "cVuzSuz", "FrmrVuzSuz"},
        {"FrmrAkkred", "cVuzSuz", "FrmrVuzSuz"},         {"FrmrProfObr", "cSpecObr", "FrmrSpecObr"},
        {"FrmrAkkred", "cSpecObr", "FrmrSpecObr"},       {"FrmrProfObr", "cKvalifObr", "FrmrKvalifObr"},
        {"FrmrPosleVuz", "cNaukaOtr", "FrmrNaukaOtr"},   {"FrmrPosleVuz", "cNaukaSpc1", "FrmrNaukaSpec"},
        {"FrmrPosleVuz", "cNaukaSpc2", "FrmrNaukaSpec"}, {"FrmrProfObr", "cRegCelev", "FrmrRegion"},
        {"FrmrPosleVuz", "cRegCelev", "FrmrRegion"},     {"FrmrPosleVuz", "cSpecDop", "FrmrSpecDop"},
        {"FrmrSertif", "cSpecDop", "FrmrSpecDop"},       {"FrmrDopProfObr", "cSpecDop", "FrmrSpecDop"},
        {"FrmrKateg", "cSpecDop", "FrmrSpecDop"},        {"FrmrAkkred", "cSpecDop", "FrmrSpecDop"},
        {"FrmrLichDelo", "OtdOid", "FrmrOtd"},           {"FrmrLichDelo", "SubOtdOid", "FrmrOtd"},
        {"FrmrLichDelo", "cDolFrmr", "FrmrDol"},         {"FrmrKateg", "cDolFrmr", "FrmrDol"},
        {"FrmrLichDelo", "cPrichUvol", "FrmrPrichUvol"},
    };
    struct BoundCheck {
        const char* table;
        const char* field;
        int bound;
        const char* message;
    };
    // These fields have no dictionary in the list above, so their highest code stands here as a
    // number. If a code list grows, its bound has to be raised, or valid new codes will be
    // reported.
    static const BoundCheck boundChecks[] = {
        {"FrmrAdres", "cVidAdres", 2, "Превышение значения идентификатора адреса"},
        {"FrmrObshObraz", "cProfKurs", 6, "Превышение значения идентификатора профессиональных курсов"},
        {"FrmrProfObr", "cUrovenObr", 6, "Превышение значения идентификатора уровня образования"},
        {"FrmrProfObr", "cStranaObr", 247, "Превышение значения идентификатора страны образования"},
        {"FrmrProfObr", "cRespubObr", 14, "Превышение значения идентификатора республики образования"},
        {"FrmrProfObr", "cPrizn", 3, "Превышение значения идентификатора признания иностранного образования"},
        {"FrmrProfObr", "cPrichRast", 8, "Превышение значения идентификатора причины расторжения"},
        {"FrmrPosleVuz", "cVidPosle", 4, "Превышение значения идентификатора послевузовского образования"},
        {"FrmrPosleVuz", "cVidUchStp", 2, "Превышение значения идентификатора ученой степени"},
        {"FrmrDopProfObr", "cVidDopObr", 3, "Превышение значения идентификатора ДПО"},
        {"FrmrAkkred", "cVidAkkred", 3, "Превышение значения идентификатора аккредитации"},
        {"FrmrAkkred", "cProfStand", 84, "Превышение значения профессионального стандарта аккредитации"},
        {"FrmrLichDelo", "cOsnovUvol", 2,
         "Превышение значения идентификатора окончания записи в личном деле"},
        {"FrmrNeIspol", "cPrichNeis", 6,
         "Превышение значения идентификатора причины неисполнения обязанностей"},
    };
    QString findings;
    for (const CodeCheck& c : codeChecks)
        ProverkaCodTable(findings, QString::fromLatin1(c.table), QString::fromLatin1(c.field),
                         QString::fromLatin1(c.dictionary));
    // The messages hold Russian text and are read as UTF-8; the table and field names are plain
    // Latin.
    for (const BoundCheck& b : boundChecks)
        ProverkaCodSpr(findings, QString::fromLatin1(b.table), QString::fromLatin1(b.field), b.bound,
                       QString::fromUtf8(b.message));
    return findings;
}

// --- The driver ----------------------------------------------------------------------------------

namespace {

// At this point the rows of FrmrLichDelo come from the file, so OkBaza is set on all of them. It
// runs before the reopening, in the mode the load left the table in.
void markSent() {
    data::Cursor& c = Sess().cursor(QStringLiteral("FrmrLichDelo"));
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QString());
    const int ok = c.field(QStringLiteral("OkBaza"));
    for (c.goTop(); !c.eof(); c.skip())
        if (!c.logical(ok)) {
            c.setValue(ok, core::Value(true));
            c.commit();
        }
}

// The earlier log is removed first, so a load without findings leaves no old ones behind. If the
// file cannot be opened, the load goes on, as the findings are also shown on the screen.
void writeLog(const QString& findings) {
    const QString log = core::mapPath(QStringLiteral("C:\\MyTemp\\LogZagr.txt"));
    QFile::remove(log);
    if (findings.isEmpty()) return;
    QDir().mkpath(QFileInfo(log).absolutePath());
    QFile f(log);
    if (f.open(QIODevice::WriteOnly)) f.write(core::encode(findings, core::CodePage::Cp1251));
}

}  // namespace

// Loads the file named in fxvar::FileZagruzFrmr. A refused file is reported by a message and
// leaves the tables unchanged; a failure during the load puts the copy back and is thrown on to
// the caller.
void ZagruzFrmrPrsnl() {
    forms::Dialogs& d = forms::dialogs();
    d.showWait(QStringLiteral("Идет загрузка ..."));
    LrvLoad load;
    load.DataStructureError = false;
    QFile file(core::mapPath(fxvar::FileZagruzFrmr.get()));
    if (!file.open(QIODevice::ReadOnly)) {
        d.clearWait();
        ErrorMes(QStringLiteral("Файл ") + core::shownPath(fxvar::FileZagruzFrmr.get()) +
                 QStringLiteral(" не может быть прочитан."));
        return;
    }
    // The whole file is in memory before the repair below, so a file that cannot be opened leaves
    // an earlier copy untouched.
    const QByteArray bytes = file.readAll();
    file.close();
    // A load cut off before is undone first: its copy is the state before it.
    RepairCutLoad();
    ReadIntoFLorvek(bytes);
    fxvar::KolFrmr = 0;
    fxvar::KolFrmrOk = 0;
    fxvar::OkFoundOidOtd = true;

    DataOutcome out;
    QString findings;
    // Set after makeBackup has returned. If the copying itself fails, the tables are still the old
    // ones and there is nothing to put back.
    bool backedUp = false;
    try {
        out = ZagruzFrmrData(load, [&] {
            makeBackup();
            backedUp = true;
        });
        Sess().close(QStringLiteral("fLorvek"));
        fxvar::OkFoundOidOtd = out.okFoundOidOtd;
        fxvar::KolFrmr = out.kolFrmr;
        fxvar::KolFrmrOk = out.kolFrmrOk;
        // The order matters: marks, reopening, code checks, then the date. An exception in any of
        // these steps still leads to the restore, because the date is not yet written or the list
        // is still there.
        if (out.changed()) {
            d.showWait(QStringLiteral("Идет реинициализация таблиц ..."));
            markSent();
            seam(5);
            Sess().close(QStringLiteral("ZaprosFrmr"));
            openShared(QStringLiteral("ZaprosFrmr"), QString());
            for (const QString& t : kReplacedTables)
                if (t != QStringLiteral("ZaprosFrmr")) ReOpenFrmrTable(t);
            d.showWait(QStringLiteral("Идет проверка справочников ..."));
            findings = CheckCodes();
            // The date is the load's last write: a copy still there beside it belongs to a load
            // that completed.
            data::Record cols;
            cols.set(QStringLiteral("DtIntegrMo"), core::Value(core::today()));
            shell::WriteRecvLpuColumns(cols);
        }
    } catch (...) {
        // The temporary cursors are closed on this path too, so that the next attempt starts
        // without them.
        closeStaging();
        Sess().close(QStringLiteral("fLorvek"));
        d.clearWait();
        // The copy goes back; a failure in that too leaves it for the next load.
        if (backedUp) {
            // A second failure is swallowed so that the caller gets the first one, which tells why
            // the load stopped. The list stays if the restore did not finish, and OkZagruzFrmr
            // then asks for the load to be repeated.
            try {
                RestorePending();
            } catch (...) {
            }
        }
        throw;
    }
    // The copy is dropped after the date has been stored. Erasing it earlier would leave a stop
    // before the date with nothing to restore.
    if (backedUp) {
        try {
            removeBackup();
        } catch (const std::exception&) {
            // The list left behind is known as that of a completed load by the date.
        }
    }
    d.clearWait();
    // A repeated number is reported ahead of an unknown department; when a file has both, the user
    // sees just this message. The log of the previous load stays as it is on both refusals.
    if (out.repeatedLichDelo != 0) {
        ErrorMes(QStringLiteral("В файле кадровых данных повторяется номер записи личного дела ") +
                 QString::number(out.repeatedLichDelo) + QStringLiteral(".") + kCR +
                 QStringLiteral("Загрузка выполняться не будет."));
        return;
    }
    if (!out.okFoundOidOtd) {
        ErrorMes(QStringLiteral("При загрузке данных в личном деле обнаружено незагруженное отделение.") +
                 kCR + QStringLiteral("Загрузите справочник отделений с ФРМО ") + QStringLiteral("(форма ") +
                 QChar(u'"') + QStringLiteral("Загрузить (запросить) справочник отдлений и штаты (ФРМО)") +
                 QChar(u'"') + QStringLiteral(")."));
        return;
    }
    // Findings do not make the load fail: they are logged and shown, and the totals follow.
    writeLog(findings);
    if (!findings.isEmpty()) ErrorMes(QStringLiteral("Обнаружены несоответствия:") + kCR + findings);
    OkMes(QStringLiteral("Данные из ФРМР перенесены.") + kCR + QStringLiteral("В файле работников: ") +
          QString::number(out.kolFrmr) + kCR + QStringLiteral("Всего перенесено работников: ") +
          QString::number(out.kolFrmrOk));
}

namespace {

// On success the chosen path is left in fxvar::FileZagruzFrmr, where ZagruzFrmrPrsnl takes it. The
// department list is checked first: with an empty one, every post record in the file would be
// refused.
bool chooseAndCheckFile() {
    if (Sess().cursor(QStringLiteral("FrmrOtd")).count() == 0) {
        ErrorMes(QStringLiteral("Справочник отделений ФРМО не загружен."));
        return false;
    }
    const QString path = shell::PickFixedFile(
        QStringLiteral("C:\\MyTemp\\FrmrXmlTmp\\Vigruz\\FrmrLorvek.txt"),
        QStringLiteral("Выбор файла FrmrLorvek.txt"), QStringLiteral("Текстовый файл (*.txt)"));
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        ErrorMes(QStringLiteral("Файл FrmrLorvek.txt не указан."));
        return false;
    }
    // The name has to contain the expected one in any letter case: "old_frmrlorvek.TXT" passes,
    // "FrmrLorvek (1).txt" does not.
    if (!info.fileName().contains(QStringLiteral("FrmrLorvek.txt"), Qt::CaseInsensitive)) {
        ErrorMes(QStringLiteral("Файл FrmrLorvek.txt не выбран.") + kCR + QStringLiteral("Выбран - ") +
                 QDir::toNativeSeparators(info.absoluteFilePath()));
        return false;
    }
    const QDate today = core::today();
    QFile f(info.absoluteFilePath());
    // If the file cannot be opened, head stays empty, its date is invalid and the file is refused
    // below. Both the time of the last change and the date in the heading have to be fresh, so an
    // old file that was copied or saved again today does not pass.
    QByteArray head;
    if (f.open(QIODevice::ReadOnly)) head = f.read(50);
    if (!Fresh(info.lastModified().date(), today) || !Fresh(FileDate(head), today)) {
        ErrorMes(QStringLiteral("Файл кадровых данных должен быть от ") + core::dtoc(today) +
                 QStringLiteral("."));
        return false;
    }
    fxvar::FileZagruzFrmr = info.absoluteFilePath();
    return true;
}

}  // namespace

void OkZagruzFrmr() {
    // Its destructor shows the closing message on every way out, refusals included. Being declared
    // before the sole use, it is destroyed after it, so other users are already let in while the
    // message waits.
    struct End {
        ~End() {
            forms::dialogs().clearWait();
            OkMes(QStringLiteral("Процесс завершен."));
        }
    } end;
    if (!chooseAndCheckFile()) return;
    // Other workstations edit the very tables this load empties: it runs alone, and no copy can
    // start until it is over.
    shell::SoleUse sole;
    // The sole use has to last until ZagruzFrmrPrsnl returns: ZagruzFrmrData asks for it when
    // deciding whether to open the tables exclusively.
    if (!sole.held() || !shell::OkExclusive()) {
        ErrorMes(
            QStringLiteral("С программой работают другие пользователи.") + kCR +
            QStringLiteral("При интеграции (загрузке из файла) может работать только один пользователь."));
        return;
    }
    OkMesAlarm(QStringLiteral(
        "При интеграции (загрузке из файла) занесенные, но неотправленные в ЗЕНТ данные пропадут !!!"));
    // The last chance to step back with nothing changed, not even the remains of an earlier load.
    if (!Continue(QStringLiteral("загрузить файл ?"))) return;
    try {
        ZagruzFrmrPrsnl();
    } catch (const core::Error& e) {
        forms::dialogs().clearWait();
        // A list still there means that the restore did not finish, and the next load begins by
        // putting the copy back. Without one, either nothing had been changed or the copy is
        // already back.
        ErrorMes(QStringLiteral("Загрузка кадровых данных не выполнена: ") + e.message() + kCR +
                 (BackupPending() ? QStringLiteral("Повторите загрузку.")
                                  : QStringLiteral("Данные остались прежними.")));
    }
}

}  // namespace fullload
