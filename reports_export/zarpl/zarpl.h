#pragma once
// The payroll table Zarpl (the monthly pay of the medical staff, one row per worker and month):
// the list and editor of one worker's months, the import of the pay from the workbook "АХД.xls"
// and the payroll XML file of one month. No menu bar opens them: the list is opened by a caller
// that sets the worker (cPrsnl and the joined name Fio), the import and the XML file start from
// ZagruzVigruzAhd.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/core/decimal.h"
#include "platform/core/rules.h"
#include "platform/core/value.h"
#include "platform/data/variables.h"
#include "shell/globals.h"

namespace data {
class Cursor;
}

namespace zarpl {

// --- Variables ------------------------------------------------------------------------------------
// The editor's row, named after the columns, and the month chosen for the XML file.
inline constexpr data::Var<int> GodZarpl{"GodZarpl", &shell::Vars};
inline constexpr data::Var<int> MesecZarpl{"MesecZarpl", &shell::Vars};
inline constexpr data::Var<core::Decimal> SummVsego{"SummVsego", &shell::Vars};
inline constexpr data::Var<core::Decimal> SummDop{"SummDop", &shell::Vars};
inline constexpr data::Var<core::Decimal> SummNalog{"SummNalog", &shell::Vars};
void DeclareZarplVariables(data::Variables& v);

// --- The payroll month and the years accepted -------------------------------------------------------
struct Month {
    int year = 0;
    int month = 0;
};
// The month before the reporting month (December of the year before for January).
Month PayrollMonth(const QDate& dateOtch);
// Years of pay accepted: the reporting month's year minus 7 to that year.
int FirstYear(const QDate& dateOtch);
int LastYear(const QDate& dateOtch);
// The twelve month names, "январь" to "декабрь".
const QStringList& MonthNames();

// --- The editor ---------------------------------------------------------------------------------------
struct ZarplRow {
    int cPrsnl = 0;
    int god = 0;
    int mesec = 0;
    core::Decimal vsego, dop, nalog;
    bool operator==(const ZarplRow&) const = default;
};
ZarplRow ReadZarplRow(const data::Cursor& zarpl);
data::Record ZarplRecord(const ZarplRow& r);

struct EditCheck {
    ZarplRow row;
    bool duplicate = false;  // another row of the worker holds this year and month
    QDate dateOtch;
};
// Same month, upper year, lower year (blocking, the last failing one reported), then the three
// notices that do not stop the save.
const core::RuleSet<EditCheck>& EditZarplRules();

// Whether another row of the worker than `editing` (0 when adding) holds the year and month: the
// first such row in the table's order decides.
bool DuplicateMonth(data::Cursor& zarpl, const ZarplRow& row, uint32_t editing);

struct EditState {
    QString mode;  // "APPEND" or "EDIT"
    uint32_t recno = 0;
    ZarplRow base;  // the row as the editor opened it (or last wrote it)
};
// The editor's state from the variables: mode and, when editing, the row it stands on.
EditState PrepareEditZarpl(const QString& mode, const data::Cursor& zarpl);
// "Записать": the checks, the question, then the row written (appended once, later only the
// columns the editor changed, re-read under the row's lock). True when written.
bool ZapisZarpl(EditState& state);
// "Удалить" for the current row of the worker cPrsnl: the question, the row marked deleted, the
// list to its first row. True when deleted.
bool UdalZarpl(int cPrsnl);

// --- Texts of the payroll XML file ------------------------------------------------------------------
// The text without surrounding blanks: the file is written in UTF-8 from the text as a whole,
// every letter of Windows-1251 included.
QString Win1251toUtf8(const QString& text);
// yyyy-mm-dd followed by "T00:00:00".
QString FederalDate(const QDate& date);
// The kind of post of a post group: 1 to 5 named, any other group empty.
QString VidDolAhd(int group);
// Escaped for an element's text (&, <, >) and for an attribute's value in double quotation marks
// (&, <, ").
QString XmlText(const QString& text);
QString XmlAttr(const QString& text);

// --- The workbook import ------------------------------------------------------------------------------
struct AhdRow {
    QString fio;  // FormatFio of column a
    QDate bDate;
    int god = 0;
    int mesec = 0;
    core::Decimal vsego, dop, nalog;
};
// One row of the sheet, each cell read with its own type; nullopt for a row that is not taken
// (the heading row among them): the worker older than 15 and younger than 100 years on the
// reporting month (both bounds strict), an accepted year, a month 1 to 12.
std::optional<AhdRow> ReadAhdRow(const std::vector<core::Value>& cells, const QDate& dateOtch);
// The birth date of a cell: a date, a date with time, a text dd.mm.yyyy or a serial day number.
QDate AhdDate(const core::Value& cell);
// A number of a cell: a number, or the number at the start of a text; anything else 0.
core::Decimal AhdNumber(const core::Value& cell);

// Opens the form "Загрузка-выгрузка АХД (зарплата медперсонала)".
void ZagruzVigruzAhd();
// "Загрузить": the workbook, its rows into fLorvek, then OkZagruzAhd.
void DoZagruzAhd();
// The rows of fLorvek into Zarpl: a worker's month replaced or added, one row at a time.
void OkZagruzAhd();
// "Выгрузить": the payroll month, then the form "Выбор месяца для выгрузки файла".
void DoVigruzAhd();
// "Выгрузить АХД": the payroll XML file of the month in GodZarpl/MesecZarpl.
void OkVigruzAhd();
// The list of the worker set in cPrsnl and Fio: the form "Зарплата медперсонала (АХД)" over that
// worker's rows of Zarpl (the table is given back as it was).
void Zarpl();

}  // namespace zarpl
