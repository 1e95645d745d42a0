// The import of the pay from the workbook "АХД.xls": its rows read cell by cell with each cell's
// own type, the rows taken into fLorvek, then each worker's month replaced or added in Zarpl.
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "platform/core/codepage.h"
#include "platform/core/dates.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "platform/forms/dialogs.h"
#include "platform/office/sheet.h"
#include "register/lorvekrow.h"
#include "reports_export/zarpl/zarpl.h"
#include "shell/commondlg.h"
#include "shell/messages.h"
#include "shell/tempcursors.h"
#include "shell/utils.h"
#include "shell/variables.h"

namespace zarpl {

namespace {

// Separates the lines of the messages below.
constexpr QChar kCR(13);

// The number at the start of a text: blanks skipped, an optional sign, digits with one point.
core::Decimal leadingNumber(const QString& text) {
    // "12,50 руб." gives 12.50 and "-300" gives -300: reading stops at the first character that
    // cannot belong to the number, and what follows is ignored.
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    bool point = false, digits = false;
    for (; i < t.size(); ++i) {
        // isDigit() also accepts the digits of other scripts, so the code is held below 128 to
        // leave only 0 to 9 for the parser.
        if (t[i].isDigit() && t[i].unicode() < 128) {
            digits = true;
        } else if ((t[i] == u'.' || t[i] == u',') && !point) {
            // A point and a comma both count, but only once between them: "12.5.3" gives 12.5.
            point = true;
        } else {
            break;
        }
    }
    // An empty text, a lone sign or a lone point is zero, not an error.
    if (!digits) return core::Decimal();
    QString n = t.left(i);
    // The parser is given one form only: a comma becomes a point, and a point with nothing after
    // it is cut, so "15," is read as 15.
    n.replace(u',', u'.');
    if (n.endsWith(u'.')) n.chop(1);
    return core::Decimal::parse(n).value_or(core::Decimal());
}

// Used both for the texts put into fLorvek and for the totals shown at the end, so the two are
// written alike.
QString sum2(const core::Decimal& d) {
    return d.toString(2);
}

QString sums(const core::Decimal& a, const core::Decimal& b, const core::Decimal& c) {
    return QStringLiteral(" (Суммы: ") + sum2(a) + QStringLiteral(", ") + sum2(b) + QStringLiteral(", ") +
           sum2(c) + QStringLiteral(")");
}

// The register's joined name as the import compares it.
QString joinedUpper(const LorvekRow& r) {
    // This is one half of a comparison: OkZagruzAhd puts the workbook's name through upperRu too,
    // and a change of spacing or case here must be made there as well or no worker will be found.
    return core::upperRu(r.Fam.trimmed() + u' ' + r.Im.trimmed() + u' ' + r.Otch.trimmed());
}

const QString kLocked =
    QStringLiteral("Запись редактируется на другом рабочем месте. Повторите запись позже.");

// Count and sums of one outcome of the import. A finished run puts each row of fLorvek into
// exactly one of the three totals, so together they can be checked against the rows taken from the
// workbook.
struct Totals {
    int n = 0;
    core::Decimal vsego, dop, nalog;
    void add(const AhdRow& r) {
        ++n;
        vsego = vsego + r.vsego;
        dop = dop + r.dop;
        nalog = nalog + r.nalog;
    }
};

}  // namespace

// The cell's type decides, so a sum typed as text is still read. An empty cell gives 0: harmless
// for a sum, while a year or month of 0 makes ReadAhdRow drop the row.
core::Decimal AhdNumber(const core::Value& cell) {
    if (cell.isNumber()) return cell.num();
    if (cell.isText()) return leadingNumber(cell.text());
    return core::Decimal();
}

// Returns an invalid date for whatever it cannot read, and ReadAhdRow drops the row on that. A
// date with a time loses the time.
QDate AhdDate(const core::Value& cell) {
    if (cell.isDate()) return cell.date();
    if (cell.isDateTime()) return cell.dateTime().date();
    if (cell.isText()) {
        const QDate d = QDate::fromString(cell.text().trimmed(), QStringLiteral("dd.MM.yyyy"));
        return d.isValid() ? d : QDate();
    }
    if (cell.isNumber()) {
        // The workbook's day count: day 1 is 01.01.1900, and it counts a 29 February 1900.
        const long long n = cell.num().toInt64();
        // 2958465 is 31.12.9999, the last day the workbook's count reaches.
        if (n <= 0 || n > 2958465) return QDate();
        // Two days come off: one because the count starts at 1, one for the 29 February 1900 that
        // never was. 61 gives 01.03.1900 and 29221 gives 01.01.1980.
        return QDate(1900, 1, 1).addDays(n - 2);
    }
    return QDate();
}

// Columns by position: name, birth date, year, month, then the three sums. A heading row needs no
// special case: its text in the second column is not a date, so it falls out with the other
// unusable rows.
std::optional<AhdRow> ReadAhdRow(const std::vector<core::Value>& cells, const QDate& dateOtch) {
    // A row may hold fewer cells than seven; a missing one is read as an empty value instead of
    // past the end of the vector.
    auto cell = [&](size_t i) { return i < cells.size() ? cells[i] : core::Value(); };
    AhdRow r;
    const core::Value a = cell(0);
    r.fio = a.isText() ? FormatFio(a.text()) : QString();
    r.bDate = AhdDate(cell(1));
    r.god = static_cast<int>(AhdNumber(cell(2)).toInt64());
    r.mesec = static_cast<int>(AhdNumber(cell(3)).toInt64());
    // Rounded before the row is taken, since the sums travel through fLorvek as texts with two
    // decimals.
    r.vsego = AhdNumber(cell(4)).round(2);
    r.dop = AhdNumber(cell(5)).round(2);
    r.nalog = AhdNumber(cell(6)).round(2);
    if (!r.bDate.isValid() || !dateOtch.isValid()) return std::nullopt;
    // Older than 15 and younger than 100 years on the reporting month, both bounds strict:
    // 36525 and 5478.75 days, compared in quarter days.
    const long long quarters = 4 * r.bDate.daysTo(dateOtch);
    // Quarter days keep the limits whole: 5478.75 * 4 = 21915. A worker of 5479 days gives 21916
    // and is taken, one of 5478 days gives 21912 and is not; at the other end 36524 days pass and
    // 36525 do not.
    if (!(quarters < 4 * 36525LL && quarters > 21915LL)) return std::nullopt;
    // The same window of years as in the editor, so the import cannot bring in a year the editor
    // would refuse.
    if (r.god < FirstYear(dateOtch) || r.god > LastYear(dateOtch)) return std::nullopt;
    if (r.mesec < 1 || r.mesec > 12) return std::nullopt;
    return r;
}

// Works in two stages: the usable rows are first gathered in the temporary table fLorvek, and only
// then does OkZagruzAhd touch Zarpl. A workbook that cannot be read therefore changes nothing
// there.
void DoZagruzAhd() {
    forms::Dialogs& d = forms::dialogs();
    const QString path =
        shell::PickFixedFile(QStringLiteral("C:\\АХД.xls"), QStringLiteral("Выбор файла для загрузки АХД"),
                             QStringLiteral("Книга Excel (*.xls)"));
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile()) {
        ErrorMes(QStringLiteral("Файл не выбран."));
        return;
    }
    // The name need only contain "АХД.xls", in capitals or not, so a copy with something added in
    // front is accepted.
    if (!file.fileName().contains(QStringLiteral("АХД.xls"), Qt::CaseInsensitive)) {
        ErrorMes(QStringLiteral("Файл АХД.xls не выбран."));
        return;
    }
    const QString shown = QDir::toNativeSeparators(file.absoluteFilePath());
    d.showWait(QStringLiteral("Идет загрузка..."));
    std::vector<office::ReadSheet> sheets;
    try {
        // The whole workbook is read into memory before the temporary table is opened, so the
        // early return on an error has nothing to close.
        sheets = office::readXls(file.absoluteFilePath());
    } catch (const core::Error& e) {
        ErrorMes(QStringLiteral("Файл ") + shown + QStringLiteral(" не может быть прочитан: ") + e.message() +
                 QStringLiteral("."));
        OkMes(QStringLiteral("Процесс завершен."));
        return;
    }
    const QDate dateOtch = shell::var::DateOtch.get();
    data::Cursor& f = UseTempPrg(shell::Sess(), QStringLiteral("fLorvek"));
    if (!sheets.empty()) {
        // Only the first sheet is read; further sheets are ignored.
        for (const auto& row : sheets.front().rows) {
            const std::optional<AhdRow> r = ReadAhdRow(row, dateOtch);
            // Rows that are not taken are passed over silently and do not appear in the totals
            // shown at the end.
            if (!r) continue;
            data::Record rec;
            rec.set(QStringLiteral("f1"), core::Value(r->fio));
            rec.set(QStringLiteral("f2"), core::Value(r->bDate.toString(QStringLiteral("dd.MM.yyyy"))));
            // The columns hold texts, set to the right in a fixed width: 8500 becomes "8500.00"
            // with five blanks in front. OkZagruzAhd reads them back by these same names and
            // formats, so both ends must change together.
            rec.set(QStringLiteral("f3"), core::Value(QString::number(r->god).rightJustified(4)));
            rec.set(QStringLiteral("f4"), core::Value(QString::number(r->mesec).rightJustified(2)));
            rec.set(QStringLiteral("f5"), core::Value(sum2(r->vsego).rightJustified(12)));
            rec.set(QStringLiteral("f6"), core::Value(sum2(r->dop).rightJustified(12)));
            rec.set(QStringLiteral("f7"), core::Value(sum2(r->nalog).rightJustified(12)));
            f.appendRecord(rec);
        }
    }
    d.clearWait();
    if (f.recordCount() > 0) {
        try {
            OkZagruzAhd();
        } catch (...) {
            // The temporary table is closed on this way out too, then the error goes on to the
            // caller.
            shell::Sess().close(QStringLiteral("fLorvek"));
            throw;
        }
    } else {
        ErrorMes(QStringLiteral("Данных в файле АХД.xls не обнаружено."));
    }
    shell::Sess().close(QStringLiteral("fLorvek"));
    OkMes(QStringLiteral("Процесс завершен."));
}

// Matches each row of fLorvek to a worker by name and birth date, looks for that worker's month in
// Zarpl and replaces its sums or adds a row. It expects fLorvek to be open and leaves closing it
// to DoZagruzAhd.
void OkZagruzAhd() {
    forms::Dialogs& d = forms::dialogs();
    d.showWait(QStringLiteral("Идет загрузка данных ..."));
    data::Session& s = shell::Sess();
    // The workers by joined name and birth date, read once: the first row in the register's
    // order by name that is not excluded, else the first excluded one.
    QHash<QString, int> active, excluded;
    {
        data::Cursor& lorvek = s.cursor(QStringLiteral("Lorvek"));
        // The register is an open table of the session: its filter, order and position are put
        // back at the end of this block, before the import itself starts.
        data::CursorState keep(lorvek);
        lorvek.clearRelations();
        lorvek.clearFilter();
        lorvek.setOrder(QStringLiteral("Fio"));
        const LorvekFields fields(lorvek);
        for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
            const LorvekRow r = ReadLorvekRow(lorvek, fields);
            // Only rows with cVidOkl 1 or 3 can receive pay; a worker present under other values
            // alone is reported as not found.
            if (r.cVidOkl != 1 && r.cVidOkl != 3) continue;
            // The date is written as yyyymmdd behind a bar, so people of the same name are told
            // apart by their birth date.
            const QString key = joinedUpper(r) + u'|' + core::dtos(r.bDate);
            QHash<QString, int>& into = r.NoLorvek ? excluded : active;
            // A later row with the same key does not replace the first one; that is what makes the
            // register's order by name decide.
            if (!into.contains(key)) into.insert(key, r.cPrsnl);
        }
    }
    data::Cursor& f = s.cursor(QStringLiteral("fLorvek"));
    data::Cursor& zarpl = s.cursor(QStringLiteral("Zarpl"));
    Totals added, replaced, missing;
    int written = 0;
    try {
        // Declared inside the try block, so the cursor's state is put back before the handler
        // below runs.
        data::CursorState keep(zarpl);
        zarpl.clearFilter();
        zarpl.setOrder(QStringLiteral("GodMesec"));
        const int fPrsnl = zarpl.field(QStringLiteral("cPrsnl"));
        for (f.goTop(); !f.eof(); f.skip()) {
            AhdRow r;
            r.fio = f.value(QStringLiteral("f1")).text();
            r.bDate = QDate::fromString(f.value(QStringLiteral("f2")).text(), QStringLiteral("dd.MM.yyyy"));
            r.god = f.value(QStringLiteral("f3")).text().trimmed().toInt();
            r.mesec = f.value(QStringLiteral("f4")).text().trimmed().toInt();
            r.vsego = leadingNumber(f.value(QStringLiteral("f5")).text());
            r.dop = leadingNumber(f.value(QStringLiteral("f6")).text());
            r.nalog = leadingNumber(f.value(QStringLiteral("f7")).text());
            const QString key = core::upperRu(r.fio) + u'|' + core::dtos(r.bDate);
            // A worker who is not excluded wins over an excluded one with the same key, and 0
            // means neither map knows the person.
            const int cPrsnl = active.value(key, excluded.value(key, 0));
            if (cPrsnl == 0) {
                missing.add(r);
                continue;
            }
            zarpl.refresh();
            // The same key as in DuplicateMonth: December 2023 is 202312.
            const core::Value monthKey(core::Decimal(100 * r.god + r.mesec));
            uint32_t found = 0;
            // The month's rows of all workers lie together, so they are walked until this worker's
            // row turns up or the key changes.
            for (zarpl.seek(monthKey); !zarpl.eof() && zarpl.currentKey() == monthKey; zarpl.skip())
                if (zarpl.number(fPrsnl).toInt64() == cPrsnl) {
                    found = zarpl.recno();
                    break;
                }
            if (found != 0) {
                // Only the three sums are written; worker, year and month already agree, as the
                // row was found by them.
                data::RecordLock lock(zarpl, found);
                zarpl.setValue(QStringLiteral("SummVsego"), core::Value(r.vsego));
                zarpl.setValue(QStringLiteral("SummDop"), core::Value(r.dop));
                zarpl.setValue(QStringLiteral("SummNalog"), core::Value(r.nalog));
                lock.commit();
                replaced.add(r);
            } else {
                ZarplRow row;
                row.cPrsnl = cPrsnl;
                row.god = r.god;
                row.mesec = r.mesec;
                row.vsego = r.vsego;
                row.dop = r.dop;
                row.nalog = r.nalog;
                // If the workbook names the same worker and month again further down, that row
                // finds this one and replaces its sums, so the last one counts.
                zarpl.appendRecord(ZarplRecord(row));
                added.add(r);
            }
            // Counts rows added and replaced, not those without a worker: this is the number shown
            // if the import breaks off.
            ++written;
        }
    } catch (const dbf::Error& e) {
        // Each row stands on its own: what was written stays, and the same import again
        // replaces those rows and goes on with the rest.
        zarpl.clearFilter();
        // Both ways out leave Zarpl without a filter and in the order of cPrsnl, whatever it had
        // before the import.
        zarpl.setOrder(QStringLiteral("cPrsnl"));
        ErrorMes(QStringLiteral("Загрузка прервана: записано строк - ") + QString::number(written) +
                 QStringLiteral(".") + kCR +
                 (e.kind() == dbf::ErrorKind::RecordLocked ? kLocked : e.message()));
        // A normal return, not a rethrow: DoZagruzAhd goes on to close fLorvek and shows its
        // closing message.
        return;
    }
    zarpl.clearFilter();
    zarpl.setOrder(QStringLiteral("cPrsnl"));
    d.clearWait();
    OkMes(QStringLiteral("Добавлено записей по АХД: ") + QString::number(added.n) +
          sums(added.vsego, added.dop, added.nalog) + kCR + QStringLiteral("Заменено записей по АХД: ") +
          QString::number(replaced.n) + sums(replaced.vsego, replaced.dop, replaced.nalog) + kCR +
          QStringLiteral("Не найдено в Лорвеке работников: ") + QString::number(missing.n) +
          sums(missing.vsego, missing.dop, missing.nalog));
}

}  // namespace zarpl
