#pragma once
// A worksheet held in memory (values, bold, the four thin borders of each cell) and the writers
// of the two workbook formats the outputs produce: .xlsx through libxlsxwriter and the old
// Excel 2.0 sheet (BIFF2) with its texts in code page 866. Rows and columns count from 1.
#include <QString>
#include <map>
#include <vector>

#include "platform/core/value.h"

namespace office {

enum Border : unsigned { BorderLeft = 1, BorderRight = 2, BorderTop = 4, BorderBottom = 8, BorderAll = 15 };

struct SheetCell {
    core::Value value;  // null: nothing written
    bool bold = false;
    unsigned borders = 0;
};

class Sheet {
  public:
    // Texts, numbers (kept with their decimals), dates (shown dd.mm.yyyy), logicals (TRUE/FALSE);
    // a null value leaves the cell empty but keeps its format.
    void set(int row, int col, const core::Value& v);
    void setBold(int row, int col, bool bold = true);
    void setRowBold(int row, bool bold = true);
    void addBorders(int row, int col, unsigned borders);
    // Width of a column in characters of the default font; 0 leaves the reader's default.
    void setColumnWidth(int col, double chars);
    double columnWidth(int col) const;

    const SheetCell* cell(int row, int col) const;
    core::Value value(int row, int col) const;
    bool isBold(int row, int col) const;  // the cell's own or its row's
    unsigned borders(int row, int col) const;
    int lastRow() const;
    int lastCol() const;

    // Writes an .xlsx workbook with this one sheet; complete or not at all (temporary name, then
    // renamed). Throws core::Error.
    void saveXlsx(const QString& nativePath, const QString& sheetName = QStringLiteral("Лист1")) const;
    // Writes an Excel 2.0 worksheet: texts in code page 866 (cut to 255 bytes, the code page
    // declared in the file), numbers, dates as date cells shown dd.mm.yyyy (an empty date leaves
    // the cell empty), logicals as boolean cells, and the column widths. Bold and borders are not
    // written. Throws core::Error.
    void saveBiff2(const QString& nativePath) const;

  private:
    SheetCell& at(int row, int col);
    std::map<std::pair<int, int>, SheetCell> cells_;
    std::map<int, bool> boldRows_;
    std::map<int, double> widths_;
};

// One sheet of a workbook read back: rows of values (texts, numbers, dates; empty cells null).
struct ReadSheet {
    QString name;
    std::vector<std::vector<core::Value>> rows;
};
// Reads an .xls workbook (Excel 2.0 to 97-2003) with freexl. Throws core::Error naming the file.
std::vector<ReadSheet> readXls(const QString& nativePath);

}  // namespace office
