#pragma once
// The free-form Excel output: the fields of the report's cursor with their Russian captions in
// the list ExcelFld, chosen and ordered by the user in SelectExcelFld, and written to a workbook
// in "C:\MyTemp\" either fast (the fields as they stand) or cell by cell (each entry evaluated
// for each row).
#include <QString>
#include <vector>

#include "platform/core/value.h"

namespace data {
class Cursor;
class Session;
}  // namespace data

// One chosen row of ExcelFld: what to write and its heading.
struct ExcelEntry {
    QString field;    // StrField trimmed: a field, alias.field, or (cell by cell) an expression
    QString caption;  // StrRusFld trimmed
    QString heading() const { return caption.isEmpty() ? field : caption; }
};

// What an Excel output writes into a cell for a value: texts trimmed, dates in the system's text
// form, numbers and logicals as values.
core::Value ExcelCellValue(const core::Value& v);

// Lists the first 100 fields of the report's cursor into ExcelFld, each with its caption.
void ListExcelFields(data::Cursor& report, data::Cursor& excelFld);
// The button OkPorydok: every chosen row without a number, in the order of listing, gets the
// largest number present plus 10. Numbers typed by hand stay; a number that would pass 999 is
// not given (the row keeps 0). Leaves the list in Porydok order on its last row.
void NumberChosenFields(data::Cursor& excelFld);
// The chosen rows in Porydok order (equal numbers in the order of listing).
std::vector<ExcelEntry> ChosenExcelEntries(data::Cursor& excelFld);

// The fast export (button OkExcel): "C:\MyTemp\" + name + ".xlsx" (okXl5) or, in the older
// format, an Excel 2.0 sheet ".xls" with its texts in code page 866. Row 1 holds the headings
// (bold, framed), the rows below the values with their types: texts without the blanks that pad
// a field (a related table's as the cursor's own), dates as date cells shown dd.mm.yyyy (an empty
// date leaves the cell empty), logicals as boolean cells. Each column is as wide as its field (a
// name given by an expression: its longest value), or its heading up to 30 characters, at most
// 60 characters. Entries that are neither a field
// of the cursor nor an evaluable name are passed over. Reports through the message procedures;
// returns the file written (Windows spelling) or empty text.
QString ExportExcelFast(data::Session& session, data::Cursor& report, const std::vector<ExcelEntry>& entries,
                        bool okXl5, const QString& name);
// The cell-by-cell export (button OkExcelFun) into "C:\MyTemp\Отчет.xlsx": every entry evaluated
// as an expression for each row; texts trimmed, dates as dd.mm.yyyy, numbers with their
// decimals, logicals TRUE/FALSE; an entry that fails leaves its cell empty and shows its error
// in the wait window. Columns are as wide as their longest value or heading (as above). Returns
// the file written or empty text.
QString ExportExcelCells(data::Session& session, data::Cursor& report,
                         const std::vector<ExcelEntry>& entries);

// The button "Произвольная форма": lists the fields of the selected cursor and opens
// SelectExcelFld; the report's cursor is selected again afterwards.
void DbfToExcelRelation(data::Session& session);
