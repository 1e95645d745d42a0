/*
 * Loads a staffing table from an XML file and puts it in place of the current one. The text is
 * parsed into rows, checked for unreadable and implausible rates, poured into a temporary cursor
 * and given department and post codes from the mapping tables; the user completes the mappings in
 * a grid and starts the final load. ZamenaShtat then appends the new rows and marks the old ones
 * deleted, under the operation lock and with a marker file on disk. If it is interrupted,
 * ZavershitZamenuShtat reads that marker and either completes the replacement or takes it back, so
 * it must run before another replacement begins.
 */
#include "integration/zagruzshtat.h"

#include <fcntl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <functional>
#include <optional>

#include "integration/formkit.h"
#include "platform/core/clock.h"
#include "platform/core/dates.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "platform/dbf/filesystem.h"
#include "platform/forms/dialogs.h"
#include "shell/commondlg.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/sharedtables.h"
#include "shell/tempcursors.h"
#include "shell/variables.h"
#include "shell/xmlline.h"

namespace zagruzshtat {

namespace {

const QString kCr = QStringLiteral("\r");
const QString kCaption = QStringLiteral("Интеграция (загрузка из кадровой программы МО, штатное расписание)");
const QString kStructure = QStringLiteral("Структура файла описана разделе 11 инструкции к программе.");
// Keeps the message for a badly formed file to a size that can be shown.
constexpr int kBadListed = 20;

data::Cursor& cursor(const char* alias) {
    return shell::Sess().cursor(QString::fromLatin1(alias));
}

QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n);
}

// The number with which the text begins ("," read as "."), or nullopt when it begins with none.
std::optional<core::Decimal> leadingNumber(const QString& text) {
    // Anchored at the start, with no exponent form: "0,5 ст." gives 0.5, ".25" gives 0.25,
    // "1,234.5" becomes "1.234.5" and gives 1.234, and "ст. 1" gives nothing. Leading spaces would
    // also prevent a match, so the caller trims first.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto m = re.match(t);
    if (!m.hasMatch()) return std::nullopt;
    return core::Decimal::parse(m.captured(0));
}

// Releases the operation lock however the replacement ends.
class OperLock {
  public:
    // Remembers the result, so the destructor gives back just a lock that was really obtained.
    bool take() { return held_ = shell::LockOper(1); }
    ~OperLock() {
        if (!held_) return;
        // A destructor may run while another exception is on its way; letting a second one out
        // would end the program.
        try {
            shell::LockOper(2);
        } catch (...) {
        }
    }

  private:
    bool held_ = false;
};

// ---- The replacement marker, written through the engine's file system ----

[[noreturn]] void fsFailed(const QString& what, const QString& path) {
    // Reads errno while building the message, so nothing that can change errno may come between
    // the failed call and this one.
    throw core::Error(what + QStringLiteral(" ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                      dbf::io::errnoText(errno));
}

// The text goes to a temporary file, is synced and then takes the final name. A write cut short
// thus leaves at most an unfinished ".tmp", and a marker under the final name was written whole
// first.
void writeMarker(const QString& text) {
    dbf::FileSystem& fs = dbf::fileSystem();
    const QString path = MarkerPath();
    const QString tmp = path + QStringLiteral(".tmp");
    const QByteArray bytes = text.toLatin1();
    const int fd = fs.open(tmp, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) fsFailed(QStringLiteral("не создан файл"), tmp);
    const bool ok = fs.writeAt(fd, bytes.constData(), bytes.size(), 0) && fs.sync(fd);
    // Closing can overwrite errno, which fsFailed still needs for the write or the sync that
    // failed.
    const int err = errno;
    fs.close(fd);
    errno = err;
    if (!ok) fsFailed(QStringLiteral("не записан файл"), tmp);
    if (!fs.rename(tmp, path)) fsFailed(QStringLiteral("не переименован файл"), tmp);
}

// On disk this is text: "120 118" on the first line, then one old record number per line. The
// example means 120 records before the start and 118 new rows, which take numbers 121 to 238.
struct Marker {
    uint32_t start = 0;  // the record count before the new rows
    uint32_t added = 0;  // the new rows
    // The record numbers that were in use before the replacement, and so the rows to delete or to
    // bring back.
    std::vector<uint32_t> old;
};

std::optional<Marker> readMarker() {
    dbf::FileSystem& fs = dbf::fileSystem();
    const int fd = fs.open(MarkerPath(), O_RDONLY);
    // A marker that cannot be opened is treated as no marker, which is the ordinary state.
    if (fd < 0) return std::nullopt;
    QByteArray bytes;
    const int64_t n = fs.size(fd);
    if (n > 0) {
        bytes.resize(n);
        const int64_t got = fs.readAt(fd, bytes.data(), n, 0);
        // Keeps the bytes really read: a failed read leaves none, and a short one leaves no stale
        // tail to be parsed.
        bytes.resize(got < 0 ? 0 : got);
    }
    fs.close(fd);
    const QStringList words =
        QString::fromLatin1(bytes).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    Marker m;
    // An empty marker of zeros is harmless further on: allAdded has no row to check and returns
    // true, rollForward has no old rows, and the marker is removed.
    if (words.size() < 2) return m;  // unfinished: nothing was appended after it
    m.start = words[0].toUInt();
    m.added = words[1].toUInt();
    for (qsizetype i = 2; i < words.size(); ++i) m.old.push_back(words[i].toUInt());
    return m;
}

void removeMarker() {
    dbf::FileSystem& fs = dbf::fileSystem();
    fs.unlink(MarkerPath() + QStringLiteral(".tmp"));
    // A marker that is already gone counts as removed; another failure is reported, because a
    // marker left behind would be acted on later.
    if (!fs.unlink(MarkerPath()) && errno != ENOENT) fsFailed(QStringLiteral("не удален файл"), MarkerPath());
}

// Does nothing when the row already has the wanted state, so a roll in either direction can be
// repeated after an interruption and picks up where it ended.
void setDeletedAt(data::Cursor& c, uint32_t recno, bool deleted) {
    c.goTo(recno);
    if (c.deleted() == deleted) return;
    data::RecordLock lock(c, recno);
    if (deleted)
        c.deleteRecord();
    else
        c.recall();
    lock.commit();
}

// Whether every new row of the marker is there and live.
bool allAdded(data::Cursor& c, const Marker& m) {
    // The count is tested first, so the loop does not go past the end of the table. With start 120
    // and 118 added there must be at least 238 records, and 121 to 238 must not be deleted.
    if (c.recordCount() < m.start + m.added) return false;
    for (uint32_t r = m.start + 1; r <= m.start + m.added; ++r) {
        c.goTo(r);
        if (c.deleted()) return false;
    }
    return true;
}

void rollBack(data::Cursor& c, const Marker& m) {
    // The new rows go before the old ones return. If this is cut short after the first deletion,
    // allAdded gives false at the next attempt and the way back is taken again. Rows past the
    // start are all dropped, however many were appended.
    for (uint32_t r = c.recordCount(); r > m.start; --r) setDeletedAt(c, r, true);
    for (uint32_t r : m.old)
        if (r >= 1 && r <= m.start) setDeletedAt(c, r, false);
}

void rollForward(data::Cursor& c, const Marker& m) {
    // Touches just rows up to `start`, so the new rows cannot be deleted even by a damaged list.
    for (uint32_t r : m.old)
        if (r >= 1 && r <= m.start) setDeletedAt(c, r, true);
}

}  // namespace

// ---- Choosing the file ----

QString ChooseXmlFile(const QString& name, const QString& title, const QString& label) {
    // Puts the program's working directory back on every way out, including the early returns.
    struct Back {
        QString dir;
        ~Back() { QDir::setCurrent(dir); }
    } back{QDir::currentPath()};
    const QString notChosen = QStringLiteral("Файл ") + name + QStringLiteral(" не выбран.");
    const QString start = core::mapPath(QStringLiteral("C:\\"));
    // The dialog is opened with the mapped drive folder as the current directory, if that folder
    // exists.
    if (QFileInfo(start).isDir()) QDir::setCurrent(start);
    QString path =
        shell::PickFixedFile(QStringLiteral("C:\\") + name, title, label + QStringLiteral(" (*.xml)"));
    // Must happen before Back restores the directory: a relative path would afterwards point
    // somewhere else.
    if (!path.isEmpty()) path = QFileInfo(path).absoluteFilePath();
    const QString shown = QDir::toNativeSeparators(path);
    // The expected name must occur in the chosen path, in upper or lower case; cancelling the
    // dialog ends with the same message as a wrong choice.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !shown.contains(name, Qt::CaseInsensitive)) {
        ErrorMes(notChosen);
        return QString();
    }
    const QDate written = QFileInfo(path).lastModified().date();
    // A file 29 days old is taken, one of 30 days is refused. The age comes from the file's
    // modification date.
    if (written.daysTo(core::today()) >= 30) {
        ErrorMes(QStringLiteral("Выбранный файл сформирован слишком давно (") + core::dtoc(written) +
                 QStringLiteral(")."));
        return QString();
    }
    return path;
}

// ---- Reading ----

std::vector<XmlShtat> ReadShtat(const QString& text) {
    // The values come back in the order in which the fields are asked for here, so the indexes 0,
    // 1 and 2 below depend on this list.
    const std::vector<xmlline::Record> records = xmlline::ReadRecords(
        text, QStringLiteral("ШтатнаяЗапись"),
        {QStringLiteral("Отделение"), QStringLiteral("Должность"), QStringLiteral("Ставка")});
    std::vector<XmlShtat> out;
    out.reserve(records.size());
    for (const xmlline::Record& rec : records) {
        XmlShtat r;
        r.otd = rec.values[0].trimmed();
        r.dol = rec.values[1].trimmed();
        r.stavText = rec.values[2].trimmed();
        // Kept so that BadRatesText can point the user to the place in the file.
        r.line = rec.fileLine;
        // A missing rate is not an error: the row keeps its default rate and is not marked bad.
        if (!r.stavText.isEmpty()) {
            const std::optional<core::Decimal> n = leadingNumber(r.stavText);
            // Rounding precedes the range check, since a number can leave the range by it: 99.996
            // becomes 100.00 and is refused, while 99.994 becomes 99.99 and is taken.
            const core::Decimal d = n ? n->round(2) : core::Decimal();
            // The field holds -9.99 to 99.99.
            if (!n || !(d > core::Decimal(-10)) || !(d < core::Decimal(100)))
                r.badStav = true;
            else
                r.stav = d;
        }
        out.push_back(std::move(r));
    }
    return out;
}

// An empty result means that the rates can all be read; the caller uses this as its test.
QString BadRatesText(const std::vector<XmlShtat>& rows, const QString& shownPath) {
    QString text;
    int listed = 0;
    for (const XmlShtat& r : rows) {
        // After the twentieth bad row the others are passed over without a note.
        if (!r.badStav || listed == kBadListed) continue;
        ++listed;
        text += kCr + QStringLiteral("строка ") + QString::number(r.line) + QStringLiteral(": ") + r.otd +
                QStringLiteral(" / ") + r.dol + QStringLiteral(" - \"") + r.stavText + QLatin1Char('"');
    }
    if (listed == 0) return QString();
    return QStringLiteral("В файле ") + shownPath + QStringLiteral(" ставка не читается как число:") + text +
           kCr + QStringLiteral("Загрузка не выполнена.");
}

void FillShtatXml(data::Cursor& c, const std::vector<XmlShtat>& rows) {
    const int fOtd = c.field(QStringLiteral("Otd")), fDol = c.field(QStringLiteral("Dol")),
              fStav = c.field(QStringLiteral("StavShtat"));
    for (const XmlShtat& r : rows) {
        c.appendBlank();
        // Names are cut to 200 characters here, so the later lookups work with the cut form, read
        // back from the cursor.
        c.setValue(fOtd, core::Value(r.otd.left(200)));
        c.setValue(fDol, core::Value(r.dol.left(200)));
        c.setValue(fStav, core::Value(r.stav));
        c.commit();
    }
}

bool MeanRateFits(data::Cursor& c) {
    // Checks that the mean rate is from 1 to 10, both included, by comparing sums instead of
    // dividing. For 4 rows a sum of 4 or 40 passes, 3.75 or 40.25 does not. It catches a file that
    // was parsed without error but does not hold what is expected. An empty table fails, and the
    // cursor is left at the end.
    core::Decimal sum;
    long long n = 0;
    const int f = c.field(QStringLiteral("StavShtat"));
    for (c.goTop(); !c.eof(); c.skip()) {
        sum = sum + c.number(f);
        ++n;
    }
    if (n == 0) return false;
    const core::Decimal count(n);
    return !(sum < count) && !(sum > count * core::Decimal(10));
}

void LookupMappings(data::Cursor& c) {
    // One mapping table with the names of its text and code columns, so that departments and posts
    // go through the same steps.
    struct Map {
        data::Cursor& t;
        const char* name;
        const char* code;
        // The codes found for each name of the file. A staffing table repeats its names often, and
        // a repeated name needs neither another search nor another row.
        QHash<QString, std::pair<int, int>> seen;
    };
    Map otd{cursor("sOtd"), "Otd", "cOtd", {}}, dol{cursor("sDol"), "Dol", "cDol", {}};
    // Lives until the function returns, so both mapping tables keep the order set here during the
    // lookups and regain their former state afterwards.
    std::vector<std::unique_ptr<data::CursorState>> keep;
    for (Map* m : {&otd, &dol}) {
        keep.push_back(std::make_unique<data::CursorState>(m->t));
        m->t.clearFilter();
        m->t.setOrder(QString());
        // Rows without a code are names that nobody has mapped. They are removed before the
        // lookup, and those the present file still uses are added again below, so leftovers from
        // earlier files do not pile up. The numbers are collected first so that the walk is not
        // disturbed by deletions.
        std::vector<uint32_t> zero;
        const int fc = m->t.field(QString::fromLatin1(m->code));
        for (m->t.goTop(); !m->t.eof(); m->t.skip())
            if (m->t.number(fc).isZero()) zero.push_back(m->t.recno());
        for (uint32_t r : zero) {
            data::RecordLock lock(m->t, r);
            m->t.deleteRecord();
            lock.commit();
        }
        // The seek below needs the order by name, so it is set once the unmapped rows are gone.
        m->t.setOrder(QString::fromLatin1(m->name));
    }
    auto codes = [](Map& m, const QString& name) -> std::pair<int, int> {
        if (const auto it = m.seen.constFind(name); it != m.seen.constEnd()) return *it;
        const QString nameField = QString::fromLatin1(m.name);
        const int fName = m.t.field(nameField);
        // Cut to the column's width, as the table stores it; a longer name would otherwise not be
        // found and would be appended again at each load.
        const QString key = rtrim(name.left(m.t.fields()[size_t(fName)].width));
        std::pair<int, int> v{0, 0};
        // The text is compared once more after the seek, so a longer name that merely begins with
        // the key is not taken for it.
        if (m.t.seek(core::Value(key)) && rtrim(m.t.text(fName)) == key) {
            v.first = m.t.value(QString::fromLatin1(m.code)).toInt();
            // Just a table with this column supplies the kind of department; for the other the
            // second number stays 0 and is not used.
            if (m.t.fieldIndex(QStringLiteral("cVidOtd")) >= 0)
                v.second = m.t.value(QStringLiteral("cVidOtd")).toInt();
        } else {
            // An unknown name is added without a code, which puts it before the user in the
            // mapping table; the row of the file gets zeros.
            data::Record r;
            r.set(nameField, core::Value(key));
            m.t.appendRecord(r);
        }
        return *m.seen.insert(name, v);
    };
    const int fOtd = c.field(QStringLiteral("Otd")), fDol = c.field(QStringLiteral("Dol"));
    for (c.goTop(); !c.eof(); c.skip()) {
        const auto o = codes(otd, c.text(fOtd).trimmed());
        const int cDol = codes(dol, c.text(fDol).trimmed()).first;
        c.setValue(QStringLiteral("cOtd"), core::Value(o.first));
        c.setValue(QStringLiteral("cVidOtd"), core::Value(o.second));
        c.setValue(QStringLiteral("cDol"), core::Value(cDol));
        // A single missing code holds the row back. ApplyMapping lifts this mark once the three
        // codes are there.
        c.setValue(QStringLiteral("NotZagruz"), core::Value(o.first == 0 || o.second == 0 || cDol == 0));
        c.commit();
    }
    c.goTop();
}

void ApplyMapping(data::Cursor& c, sootv::Kind kind, const QString& name, const sootv::Codes& codes) {
    // Other kinds of mapping do not concern the staffing table and are ignored.
    if (kind != sootv::Kind::Otd && kind != sootv::Kind::Dol) return;
    data::CursorState keep(c);
    c.clearFilter();
    const QString key = name.trimmed();
    const int fName = c.field(kind == sootv::Kind::Otd ? QStringLiteral("Otd") : QStringLiteral("Dol"));
    // Reads the current row after the codes were set, so the test below sees the new values as
    // well.
    auto n = [&](const char* f) { return c.value(QString::fromLatin1(f)).toInt(); };
    for (c.goTop(); !c.eof(); c.skip()) {
        // One name usually stands in several rows, so the walk goes on after a match.
        if (c.text(fName).trimmed() != key) continue;
        if (kind == sootv::Kind::Otd) {
            c.setValue(QStringLiteral("cOtd"), core::Value(codes.code));
            c.setValue(QStringLiteral("cVidOtd"), core::Value(codes.cVidOtd));
        } else {
            c.setValue(QStringLiteral("cDol"), core::Value(codes.code));
        }
        // A new mapping can release a row but not hold one back. With cOtd 12, cVidOtd 2 and cDol
        // 0 the row still waits for its post.
        if (n("cOtd") > 0 && n("cDol") > 0 && n("cVidOtd") > 0)
            c.setValue(QStringLiteral("NotZagruz"), core::Value(false));
        c.commit();
    }
}

QString SpravkaText(data::Cursor& c) {
    data::CursorState keep(c);
    int all = 0, out = 0;
    const int f = c.field(QStringLiteral("NotZagruz"));
    for (c.goTop(); !c.eof(); c.skip()) {
        // The rows to load are the difference of the two counts, so the three numbers shown always
        // agree.
        ++all;
        if (c.logical(f)) ++out;
    }
    return QStringLiteral("Всего обнаружено записей в файле Shtat.xml: ") + QString::number(all) +
           QStringLiteral(".") + kCr + QStringLiteral("Будет загружено записей: ") +
           QString::number(all - out) + QStringLiteral(".") + kCr +
           QStringLiteral("НЕ будет загружено записей: ") + QString::number(out) + QStringLiteral(".");
}

// ---- The final load ----

QString RatioRefusal(int loadable, int present) {
    // Handled first, because the comparison below takes the number of loadable rows as its base.
    if (loadable == 0)
        return QStringLiteral("Загружаемые записи отсутствуют.") + kCr +
               QStringLiteral("Загрузка проводится не будет.");
    // |1 - S/L| >= 20 %, kept in integers.
    if (5LL * std::abs(loadable - present) >= loadable)
        return QStringLiteral(
                   "Количество записей имеющегося штатного расписания более чем на 20 % "
                   "отличается от загружаемого.") +
               kCr + QStringLiteral("Загрузка проводится не будет.");
    return QString();
}

std::vector<shtat::ShtatValues> RowsToLoad(data::Cursor& c) {
    // Post code to CodPosVse, read once so that the staffing rows need no search of their own; the
    // first row of a repeated post code counts.
    QHash<int, int> codPos;
    {
        data::Cursor& rdol = cursor("rDol");
        data::CursorState keep(rdol);
        rdol.clearFilter();
        rdol.setOrder(QString());
        const int fc = rdol.field(QStringLiteral("cDol")), fp = rdol.field(QStringLiteral("CodPosVse"));
        for (rdol.goTop(); !rdol.eof(); rdol.skip())
            if (!codPos.contains(rdol.value(fc).toInt()))
                codPos.insert(rdol.value(fc).toInt(), rdol.value(fp).toInt());
    }
    data::CursorState keep(c);
    std::vector<shtat::ShtatValues> rows;
    const int fNot = c.field(QStringLiteral("NotZagruz"));
    for (c.goTop(); !c.eof(); c.skip()) {
        // Rows that still lack a code stay behind; the others go in even when some are held back.
        if (c.logical(fNot)) continue;
        shtat::ShtatValues v;
        v.cDol = c.value(QStringLiteral("cDol")).toInt();
        v.cOtd = c.value(QStringLiteral("cOtd")).toInt();
        v.cVidOtd = c.value(QStringLiteral("cVidOtd")).toInt();
        v.StavShtat = c.number(c.field(QStringLiteral("StavShtat")));
        // A post that rDol does not know gets 0.
        v.CodPosVse = codPos.value(v.cDol, 0);
        rows.push_back(v);
    }
    return rows;
}

// Kept in the data directory, next to the table it describes, so that it is found wherever the
// same data are opened.
QString MarkerPath() {
    return QDir(shell::DataDir()).filePath(QStringLiteral("ShtatZam.txt"));
}

void ZavershitZamenuShtat() {
    // Without a marker there is nothing unfinished and the table is not touched.
    const std::optional<Marker> m = readMarker();
    if (!m) return;
    data::Cursor& c = cursor("Shtat");
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QString());
    c.refresh();
    // The decision rests on the table itself: if the new rows are all in, the replacement is
    // completed, otherwise it is undone. No middle state is kept.
    if (allAdded(c, *m))
        rollForward(c, *m);
    else
        rollBack(c, *m);
    // Comes last. If the roll is interrupted, the marker is still there and the same decision is
    // made again.
    removeMarker();
}

bool ZamenaShtat(const std::vector<shtat::ShtatValues>& rows, QString& reason) {
    // Declared ahead of the cursor state, so it is destroyed after it: the table's cursor is
    // restored while the lock is still held.
    OperLock lock;
    try {
        // A refused lock returns with `reason` as the caller passed it, which replaceShowing takes
        // as a sign to stay silent.
        if (!lock.take()) return false;
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
        return false;
    }
    data::Cursor& c = cursor("Shtat");
    data::CursorState keep(c);
    Marker m;
    bool marked = false;
    try {
        // An earlier unfinished replacement is settled first. Its rows would otherwise enter the
        // counts below, and its marker would be overwritten.
        ZavershitZamenuShtat();
        c.clearFilter();
        c.setOrder(QString());
        c.refresh();
        // Taken before the first append, since it divides old rows from new ones in every later
        // roll.
        m.start = c.recordCount();
        m.added = uint32_t(rows.size());
        for (c.goTop(); !c.eof(); c.skip()) m.old.push_back(c.recno());
        QString text =
            QString::number(m.start) + QLatin1Char(' ') + QString::number(m.added) + QLatin1Char('\n');
        for (uint32_t r : m.old) text += QString::number(r) + QLatin1Char('\n');
        // The marker must be on disk before the table changes. Were the program to end after the
        // first append without it, nothing would tell the new rows from the old.
        writeMarker(text);
        marked = true;
        for (const shtat::ShtatValues& v : rows) c.appendRecord(shtat::ShtatRecord(v));
        // The old rows go once the new ones are all appended, so an interruption in between leaves
        // enough to go either way.
        rollForward(c, m);
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
        // Before the marker is written this replacement has changed nothing in the table, so there
        // is nothing to roll back.
        if (!marked) return false;
        try {
            rollBack(c, m);
            removeMarker();
        } catch (...) {
            // The marker stays: the next start takes the rest back.
        }
        return false;
    }
    try {
        removeMarker();
    } catch (...) {
        // Replaced; the next start finds every new row and only drops the marker.
    }
    return true;
}

namespace {

bool replaceShowing(data::Cursor& shtatXml, const QString& done) {
    QString reason;
    if (!ZamenaShtat(RowsToLoad(shtatXml), reason)) {
        // An empty reason comes from a lock that was not obtained; in the other failures the text
        // explains what stopped the replacement.
        if (!reason.isEmpty())
            ErrorMes(QStringLiteral("Штатное расписание не заменено: ") + reason + QStringLiteral("."));
        return false;
    }
    OkMes(done);
    return true;
}

// Counts the rows by walking, the same way ZamenaShtat gathers the old ones, so the number
// announced for removal matches what will be removed.
int shtatCount() {
    data::Cursor& c = cursor("Shtat");
    data::CursorState keep(c);
    c.clearFilter();
    c.refresh();
    int n = 0;
    for (c.goTop(); !c.eof(); c.skip()) ++n;
    return n;
}

}  // namespace

bool OkFinishZagruz(data::Cursor& c) {
    // Checks the size of the change, asks for consent and then replaces. True means that the table
    // was replaced; the window uses it to switch its button off.
    data::CursorState keep(c);
    int loadable = 0;
    const int fNot = c.field(QStringLiteral("NotZagruz"));
    for (c.goTop(); !c.eof(); c.skip())
        if (!c.logical(fNot)) ++loadable;
    const int present = shtatCount();
    // Guards against replacing the table with a partial file, or one of which too many rows are
    // still without codes, since just loadable rows are counted.
    if (const QString refusal = RatioRefusal(loadable, present); !refusal.isEmpty()) {
        ErrorMes(refusal);
        return false;
    }
    OkMes(QStringLiteral("В штатном расписании ") + kCr + QStringLiteral("будет удалено записей - ") +
          QString::number(present) + QStringLiteral(";") + kCr +
          QStringLiteral("будет добавлено записей - ") + QString::number(loadable) + QStringLiteral("."));
    if (!Continue(QStringLiteral("загрузить штатное расписание ?"))) return false;
    return replaceShowing(c, QStringLiteral("Загрузка штатного расписания завершена."));
}

bool PerenosShtat(data::Cursor& c) {
    // Goes straight to the replacement, without the comparison of counts and without a question;
    // these are left to the caller.
    return replaceShowing(c, QStringLiteral("Перенос штатного расписания завершен."));
}

// ---- Procedures ----

void ZagruzShtat() {
    // The table may not be open, or may stand past its end; then the variable keeps its present
    // value.
    if (data::Cursor* r = shell::Sess().find(QStringLiteral("RecvLpu")); r && !r->eof())
        shell::var::Lpu.set(r->value(QStringLiteral("Lpu")).text());
    RegimZagruzShtatForm form;
    form.exec();
}

void OkZagruzShtatXml() {
    const QString path =
        ChooseXmlFile(QStringLiteral("Shtat.xml"), QStringLiteral("Выбор файла Shtat.xml для загрузки"),
                      QStringLiteral("Имя файла"));
    // An empty path needs no message here, because ChooseXmlFile has shown one.
    if (!path.isEmpty()) DoZagruzShtatXml(path);
}

bool DoZagruzShtatXml(const QString& path) {
    // Runs the checks from the cheapest on and ends at the first that fails. True means that the
    // grid was shown, not that the staffing table was replaced.
    const QString shown = QDir::toNativeSeparators(path);
    const std::optional<QByteArray> file = formkit::ReadImportFile(path);
    if (!file) return false;
    const QByteArray& bytes = *file;
    data::Session& ses = shell::Sess();
    // Noted before the temporary cursor is opened, so that the scope below can be given the work
    // area that was current.
    const int selected = ses.selectedArea();
    forms::dialogs().showWait(QStringLiteral("Идет считывание файла ..."));
    const std::vector<XmlShtat> rows = ReadShtat(xmlline::DecodeFile(bytes));
    forms::dialogs().clearWait();
    // Checked on the parsed rows: in the cursor a bad rate could no longer be told from an
    // ordinary value.
    if (const QString bad = BadRatesText(rows, shown); !bad.isEmpty()) {
        ErrorMes(bad);
        return false;
    }
    data::Cursor& sx = UseTempPrg(ses, QStringLiteral("ShtatXml"));
    // Declared before the form and therefore destroyed after it: the grid reads this cursor until
    // it is gone. The early returns below are covered as well.
    formkit::TempCursorScope close(ses, QStringLiteral("ShtatXml"), selected);
    FillShtatXml(sx, rows);
    if (sx.recordCount() == 0) {
        ErrorMes(QStringLiteral("Данных в файле Shtat.xml не обнаружено.") + kCr + kStructure);
        return false;
    }
    // Stands before LookupMappings, which writes to the shared mapping tables; a file of the wrong
    // structure must not fill them with its texts.
    if (!MeanRateFits(sx)) {
        ErrorMes(QStringLiteral("Несоответствие структуры файла.") + kCr +
                 QStringLiteral("Загрузка не выполнена.") + kCr + kStructure);
        return false;
    }
    forms::dialogs().showWait(QStringLiteral("Идет проверка таблиц соответствия ..."));
    LookupMappings(sx);
    forms::dialogs().clearWait();
    sx.goTop();
    ses.select(QStringLiteral("ShtatXml"));
    ShtatXmlTarget target(sx);
    // Registered under the same word that the form's mapping buttons pass as their mode. The
    // target and its scope must live as long as the form is open.
    sootv::ImportTargetScope scope(QStringLiteral("Shtat"), target);
    BrowZagruzShtatForm form(sx);
    form.exec();
    return true;
}

// ---- Dialogs ----

namespace {}  // namespace

RegimZagruzShtatForm::RegimZagruzShtatForm() : myform(620, 170) {
    setObjectName(QStringLiteral("RegimZagruzShtat"));
    setWindowTitle(kCaption);
    formkit::note(
        QStringLiteral("Перед загрузкой штатного расписания необходимо выполнить загрузку данных по "
                       "персоналу (см. подробнее раздел 11 инструкции к Лорвеку)"),
        this, QRect(12, 12, 596, 60));
    // The next form is created on the stack when the button is pressed, so each opening starts
    // afresh.
    Zagruz = formkit::button(this, "Zagruz", QStringLiteral("Загрузить данные"), QRect(12, 120, 170, 30), [] {
        ZagruzShtatXmlForm form;
        form.exec();
    });
    Exit->setGeometry(518, 121, 90, 28);
}

ZagruzShtatXmlForm::ZagruzShtatXmlForm() : myform(620, 200) {
    setObjectName(QStringLiteral("ZagruzShtatXml"));
    setWindowTitle(kCaption);
    auto* head = formkit::note(QStringLiteral("Загрузка штатного расписания в лорвек (файл Shtat.xml)"), this,
                               QRect(12, 12, 596, 24));
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    formkit::note(
        QStringLiteral("Порядок интеграции (загрузки штатного расписания) подробно описан в разделе 11 "
                       "инструкции к программе (инструкция вызывается последовательным выбором пунктов "
                       "меню \"Сервис\", \"Инструкция к программе\")."),
        this, QRect(12, 42, 596, 64));
    OkZagruz = formkit::button(this, "OkZagruzShtatXml", QStringLiteral("Загрузить"), QRect(12, 150, 130, 30),
                               [] { OkZagruzShtatXml(); });
    Exit->setGeometry(518, 151, 90, 28);
}

// Keeps a reference to the cursor, which must outlive the form.
BrowZagruzShtatForm::BrowZagruzShtatForm(data::Cursor& c) : myform(900, 560), c_(c) {
    setObjectName(QStringLiteral("BrowZagruzShtat"));
    setWindowTitle(QStringLiteral("Штатное расписание для загрузки"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    model_ = new formkit::CheckFirstModel(c, this);
    model_->addColumn(QStringLiteral("Не загружать"), QStringLiteral("IIF(NotZagruz, \"1\", \"\")"));
    model_->addColumn(QStringLiteral("Отделение"), QStringLiteral("Otd"));
    model_->addColumn(QStringLiteral("Должность"), QStringLiteral("Dol"));
    model_->addColumn(QStringLiteral("Ставка"), QStringLiteral("StavShtat"));
    Grid1 = new forms::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setCursorModel(model_);
    Grid1->setGeometry(10, 10, 880, 470);
    // With the grid's own Tab movement off, the key leads out of the table; KeyPress sends it to
    // the first button.
    Grid1->setTabKeyNavigation(false);
    Grid1->setWordWrap(false);
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 8);
    // In the order of the columns added above; together 845 of the grid's 880 pixels, which leaves
    // room for a scroll bar.
    const int widths[] = {95, 340, 340, 70};
    for (int i = 0; i < 4; ++i) Grid1->setColumnWidth(i, widths[i]);

    // Wraps the opening of a mapping dialog: while it is open, codes and marks in the rows may
    // change, so the grid is redrawn and gets the focus back.
    auto mapping = [this](std::function<void()> open) {
        return [this, open] {
            open();
            Grid1->refresh();
            Grid1->setFocus();
        };
    };
    const QString mode = QStringLiteral("Shtat");
    SootvOtd = formkit::button(this, "SootvOtd", QStringLiteral("Отделения"), QRect(10, 496, 120, 30),
                               mapping([mode] { sootv::SootvOtd(mode); }));
    SootvDol = formkit::button(this, "SootvDol", QStringLiteral("Должности"), QRect(136, 496, 120, 30),
                               mapping([mode] { sootv::SootvDol(mode); }));
    Spravka = formkit::button(this, "Spravka", QStringLiteral("Справочно"), QRect(262, 496, 120, 30), [this] {
        OkMes(SpravkaText(c_));
        Grid1->setFocus();
    });
    OkFinishZagruz = formkit::button(this, "OkFinishZagruz", QStringLiteral("Загрузить данные"),
                                     QRect(388, 496, 160, 30), [this] {
                                         // The load walks the cursor, so the user's row is
                                         // remembered; 0 means there was none to return to.
                                         const uint32_t at = c_.eof() ? 0 : c_.recno();
                                         // The namespace is needed because the button of the same
                                         // name hides the function inside the class. After a
                                         // successful load the button is switched off, so the same
                                         // rows are not loaded twice from one window.
                                         if (zagruzshtat::OkFinishZagruz(c_))
                                             OkFinishZagruz->setEnabled(false);
                                         if (at != 0) c_.goTo(at);
                                         Grid1->refresh();
                                         Grid1->setFocus();
                                     });
    Exit->setGeometry(790, 497, 100, 28);
    Grid1->syncToCursor();
    setFocusProxy(Grid1);
}

BrowZagruzShtatForm::~BrowZagruzShtatForm() {
    // The grid goes before the model it displays, and both go here rather than in the base class,
    // while the form's own members still exist.
    delete Grid1;
    delete model_;
}

bool BrowZagruzShtatForm::KeyPress(QKeyEvent* e) {
    // Returns true for a key dealt with here and false for the rest. Escape closes the window as a
    // rejection.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Tab is taken over just when the grid has the focus; between the buttons it keeps its usual
    // effect.
    if (focusWidget() == Grid1 && e->key() == Qt::Key_Tab) {
        SootvOtd->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

}  // namespace zagruzshtat
