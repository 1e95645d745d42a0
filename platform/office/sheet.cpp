/*
 * Keeps a sparse worksheet in ordered maps and turns it into files, and reads .xls workbooks back
 * into rows of values. The setters create cells through at(), while the getters look them up
 * without creating any. saveXlsx() hands the maps to libxlsxwriter; saveBiff2() assembles the
 * binary records itself in memory and passes the finished bytes to writeWhole(). Both write to a
 * ".part" name beside the target and rename it at the end. Sheet counts rows and columns from 1
 * and both file formats from 0, so the writers subtract 1; readXls() returns vectors that count
 * from 0.
 */
#include "platform/office/sheet.h"

#include <freexl.h>
#include <xlsxwriter.h>

#include <QFile>
#include <algorithm>
#include <cstring>

#include "platform/core/codepage.h"
#include "platform/core/dates.h"
#include "platform/core/error.h"

namespace office {

namespace {

core::Error writeError(const QString& path) {
    return core::Error(QStringLiteral("Не удалось записать файл %1").arg(path));
}

// Low byte first, as BIFF stores its numbers: 866 (0x0362) becomes 62 03.
void put16(QByteArray& b, unsigned v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}

// A BIFF record is its id, the length of its data and the data. The length has 16 bits, so data
// must stay below 65536 bytes; the longest cell record written here is a text of 7 + 1 + 255
// bytes.
void record(QByteArray& out, unsigned id, const QByteArray& data) {
    put16(out, id);
    put16(out, static_cast<unsigned>(data.size()));
    out.append(data);
}

// Writes a file completely or not at all.
void writeWhole(const QString& path, const QByteArray& data) {
    const QString tmp = path + QStringLiteral(".part");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw writeError(path);
    // QFile buffers its writes, so a full disk may show up only at flush(); both results are
    // checked before the target is touched.
    if (f.write(data) != data.size() || !f.flush()) {
        f.close();
        QFile::remove(tmp);
        throw writeError(path);
    }
    f.close();
    // QFile::rename() refuses to replace an existing file, so the old one has to go first.
    QFile::remove(path);
    if (!QFile::rename(tmp, path)) {
        QFile::remove(tmp);
        throw writeError(path);
    }
}

// Day 0 of the sheets' date serial numbers (1900 date system, as Excel counts past February 1900).
const QDate kSerialZero(1899, 12, 30);

}  // namespace

// Creates the cell with a null value when it is absent. Setting just bold or a border therefore
// also makes a cell, which counts in lastRow() and lastCol() and which the writers visit.
SheetCell& Sheet::at(int row, int col) {
    return cells_[{row, col}];
}

void Sheet::set(int row, int col, const core::Value& v) {
    at(row, col).value = v;
}
void Sheet::setBold(int row, int col, bool bold) {
    at(row, col).bold = bold;
}
// Kept apart from the cells: a bold row without cells does not move lastRow().
void Sheet::setRowBold(int row, bool bold) {
    boldRows_[row] = bold;
}
// Adds to the borders already there and never clears one: BorderLeft (1) and then BorderBottom (8)
// leave 9.
void Sheet::addBorders(int row, int col, unsigned borders) {
    at(row, col).borders |= borders;
}

// Zero or a negative width removes the entry, and columnWidth() then reports 0 again.
void Sheet::setColumnWidth(int col, double chars) {
    if (chars > 0)
        widths_[col] = chars;
    else
        widths_.erase(col);
}

double Sheet::columnWidth(int col) const {
    auto it = widths_.find(col);
    return it == widths_.end() ? 0 : it->second;
}

// Null when nothing was set there. The pointer leads into cells_, whose std::map nodes stay in
// place when other cells are added.
const SheetCell* Sheet::cell(int row, int col) const {
    auto it = cells_.find({row, col});
    return it == cells_.end() ? nullptr : &it->second;
}

core::Value Sheet::value(int row, int col) const {
    const SheetCell* c = cell(row, col);
    return c ? c->value : core::Value();
}

// Either source is enough, so setBold(row, col, false) does not undo a bold row.
bool Sheet::isBold(int row, int col) const {
    const SheetCell* c = cell(row, col);
    auto it = boldRows_.find(row);
    return (c && c->bold) || (it != boldRows_.end() && it->second);
}

unsigned Sheet::borders(int row, int col) const {
    const SheetCell* c = cell(row, col);
    return c ? c->borders : 0;
}

// Looks at cells, not at bold rows or column widths; 0 means that there are no cells.
int Sheet::lastRow() const {
    int r = 0;
    for (const auto& [k, c] : cells_) r = std::max(r, k.first);
    return r;
}

int Sheet::lastCol() const {
    int r = 0;
    for (const auto& [k, c] : cells_) r = std::max(r, k.second);
    return r;
}

void Sheet::saveXlsx(const QString& nativePath, const QString& sheetName) const {
    const QString tmp = nativePath + QStringLiteral(".part");
    QFile::remove(tmp);
    const QByteArray tmpName = QFile::encodeName(tmp);
    lxw_workbook* wb = workbook_new(tmpName.constData());
    if (!wb) throw writeError(nativePath);
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.toUtf8().constData());

    // One format per combination of bold, borders and date.
    std::map<unsigned, lxw_format*> formats;
    // The key packs bold into bit 0, borders into bits 1 to 4 and date into bit 6: bold with a
    // bottom border is 1 | 8 << 1 = 17. Borders must stay within BorderAll, since a value of 32
    // would fall on the date bit. A null result means the default format. The formats belong to
    // the workbook and are not freed here.
    auto format = [&](bool bold, unsigned borders, bool date) -> lxw_format* {
        const unsigned key = (bold ? 1u : 0u) | (borders << 1) | (date ? 64u : 0u);
        if (key == 0) return nullptr;
        auto it = formats.find(key);
        if (it != formats.end()) return it->second;
        lxw_format* f = workbook_add_format(wb);
        if (bold) format_set_bold(f);
        if (borders & BorderLeft) format_set_left(f, LXW_BORDER_THIN);
        if (borders & BorderRight) format_set_right(f, LXW_BORDER_THIN);
        if (borders & BorderTop) format_set_top(f, LXW_BORDER_THIN);
        if (borders & BorderBottom) format_set_bottom(f, LXW_BORDER_THIN);
        if (date) format_set_num_format(f, "dd.mm.yyyy");
        formats[key] = f;
        return f;
    };

    for (const auto& [col, chars] : widths_)
        worksheet_set_column(ws, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1), chars,
                             nullptr);
    for (const auto& [row, bold] : boldRows_)
        if (bold)
            worksheet_set_row(ws, static_cast<lxw_row_t>(row - 1), LXW_DEF_ROW_HEIGHT,
                              format(true, 0, false));

    for (const auto& [k, c] : cells_) {
        const auto r = static_cast<lxw_row_t>(k.first - 1);
        const auto col = static_cast<lxw_col_t>(k.second - 1);
        // A cell's own format replaces the row's in the file, so the row's bold has to be repeated
        // in the cell.
        const bool bold = isBold(k.first, k.second);
        const core::Value& v = c.value;
        switch (v.type()) {
            case core::ValueType::Text: {
                const QString t = v.text();
                // A blank carries the format without a string; libxlsxwriter drops a blank that
                // has no format.
                if (t.isEmpty())
                    worksheet_write_blank(ws, r, col, format(bold, c.borders, false));
                else
                    worksheet_write_string(ws, r, col, t.toUtf8().constData(),
                                           format(bold, c.borders, false));
                break;
            }
            case core::ValueType::Number:
                worksheet_write_number(ws, r, col, v.num().toDouble(), format(bold, c.borders, false));
                break;
            case core::ValueType::Logical:
                worksheet_write_boolean(ws, r, col, v.logical() ? 1 : 0, format(bold, c.borders, false));
                break;
            case core::ValueType::Date:
            case core::ValueType::DateTime: {
                // A plain date is taken at midnight, so both types go through the same conversion.
                const QDateTime dt = v.isDate() ? QDateTime(v.date(), QTime(0, 0)) : v.dateTime();
                // The blank keeps bold and borders but not the date format.
                if (!dt.isValid()) {
                    worksheet_write_blank(ws, r, col, format(bold, c.borders, false));
                    break;
                }
                lxw_datetime d{};
                d.year = dt.date().year();
                d.month = dt.date().month();
                d.day = dt.date().day();
                d.hour = dt.time().hour();
                d.min = dt.time().minute();
                d.sec = dt.time().second();
                // The time is stored with the date, though the dd.mm.yyyy format does not show it.
                worksheet_write_datetime(ws, r, col, &d, format(bold, c.borders, true));
                break;
            }
            case core::ValueType::Null:
                worksheet_write_blank(ws, r, col, format(bold, c.borders, false));
                break;
        }
    }
    // The file is written here, and the workbook is freed whether or not that succeeds; wb, ws and
    // the formats must not be used afterwards.
    if (workbook_close(wb) != LXW_NO_ERROR) {
        QFile::remove(tmp);
        throw writeError(nativePath);
    }
    QFile::remove(nativePath);
    if (!QFile::rename(tmp, nativePath)) {
        QFile::remove(tmp);
        throw writeError(nativePath);
    }
}

// Records go out in a fixed order: start, code page, font, number formats, cell formats, column
// widths, dimensions, cells, end. The buffer d is reused for the data of each record, so it is
// cleared or assigned anew before the next. Nothing reaches the disk until the whole sheet is
// built, so the error for an oversized sheet leaves an existing file alone.
void Sheet::saveBiff2(const QString& nativePath) const {
    QByteArray out;
    QByteArray d;
    put16(d, 0x0002);  // BIFF2
    put16(d, 0x0010);  // worksheet
    record(out, 0x0009, d);
    d.clear();
    put16(d, 866);
    record(out, 0x0042, d);  // CODEPAGE: the texts are DOS 866

    // FONT 0: 10 points Arial.
    d.clear();
    // The height is in twentieths of a point. The 5 further down is the length of the font name
    // and has to change with it.
    put16(d, 200);
    put16(d, 0);
    d.append(char(5));
    d.append("Arial");
    record(out, 0x0031, d);
    // Number formats and the cell formats (XF) that use them: 0 general, 1 the system's date.
    // Readers apply a cell's number format only through an XF record, so both are written and
    // every cell names its XF as well as its number format.
    for (const char* f : {"General", "dd\\.mm\\.yyyy"}) {
        d.clear();
        // The length byte counts the backslashes too: 12 for the date format. They make the dots
        // literal characters.
        d.append(static_cast<char>(std::strlen(f)));
        d.append(f);
        record(out, 0x001E, d);
    }
    // These are positions, not stored ids: they must match the order in which the number formats
    // above and the XF records below are written.
    enum : unsigned { kXfGeneral = 0, kXfDate = 1 };
    for (unsigned numFmt : {0u, 1u}) {
        d.clear();
        d.append(char(0));                           // font 0
        d.append(char(0));                           // reserved
        d.append(static_cast<char>(numFmt & 0x3F));  // number format, unlocked, not hidden
        d.append(char(0));                           // general alignment, no borders
        record(out, 0x0043, d);
    }
    for (const auto& [col, chars] : widths_) {
        // The record holds a column in one byte, 0 to 255. A width outside that range is skipped,
        // whereas a cell past column 256 is an error.
        if (col < 1 || col > 256) continue;
        d.clear();
        // First and last column of the range, here the same.
        d.append(static_cast<char>(col - 1));
        d.append(static_cast<char>(col - 1));
        // 10.5 characters give 2688. The upper limit gives 255 * 256 = 65280, which still fits the
        // 16-bit field.
        put16(d, static_cast<unsigned>(std::clamp(chars, 0.0, 255.0) * 256));
        record(out, 0x0024, d);  // COLWIDTH in 1/256 of a character
    }
    const int rows = lastRow();
    const int cols = lastCol();
    d.clear();
    // DIMENSIONS wants the first index and one past the last, counted from 0. With rows counted
    // from 1, lastRow() is already that end: rows 1 to 3 are indexes 0 to 2, and 3 is written. An
    // empty sheet gives zeros.
    put16(d, 0);
    put16(d, static_cast<unsigned>(rows));
    put16(d, 0);
    put16(d, static_cast<unsigned>(cols));
    record(out, 0x0000, d);

    // The seven bytes that begin a cell record: row, column and three attribute bytes. The caller
    // appends the value.
    auto cellHead = [](int row, int col, unsigned xf) {
        QByteArray h;
        put16(h, static_cast<unsigned>(row - 1));
        put16(h, static_cast<unsigned>(col - 1));
        h.append(static_cast<char>(xf & 0x3F));
        h.append(static_cast<char>(xf == kXfDate ? 1 : 0));  // the XF's number format, font 0
        h.append(char(0));
        return h;
    };
    auto number = [&](int row, int col, unsigned xf, double x) {
        d = cellHead(row, col, xf);
        char raw[8];
        // Copies the bytes in the machine's own order, so the result is right on a little-endian
        // host.
        std::memcpy(raw, &x, 8);  // little-endian IEEE double
        d.append(raw, 8);
        record(out, 0x0003, d);
    };
    for (const auto& [k, c] : cells_) {
        // The limits of a BIFF2 sheet.
        if (k.first > 16384 || k.second > 256)
            throw core::Error(QStringLiteral("Лист слишком велик: %1").arg(nativePath));
        const core::Value& v = c.value;
        if (v.isText()) {
            QByteArray bytes = core::encode(v.text(), core::CodePage::Cp866);
            if (bytes.isEmpty()) continue;
            // The length has to fit one byte. Code page 866 uses one byte per character, so the
            // cut cannot split one.
            if (bytes.size() > 255) bytes.truncate(255);
            d = cellHead(k.first, k.second, kXfGeneral);
            d.append(static_cast<char>(bytes.size()));
            d.append(bytes);
            record(out, 0x0004, d);
        } else if (v.isDate()) {
            if (!v.date().isValid()) continue;
            // 1 March 1900 becomes 61, the number Excel gives that day.
            number(k.first, k.second, kXfDate, static_cast<double>(kSerialZero.daysTo(v.date())));
        } else if (v.isNumber()) {
            number(k.first, k.second, kXfGeneral, v.num().toDouble());
        } else if (v.isLogical()) {
            d = cellHead(k.first, k.second, kXfGeneral);
            d.append(static_cast<char>(v.logical() ? 1 : 0));
            d.append(char(0));  // a boolean, not an error code
            record(out, 0x0005, d);
        }
    }
    record(out, 0x000A, QByteArray());
    writeWhole(nativePath, out);
}

std::vector<ReadSheet> readXls(const QString& nativePath) {
    const void* h = nullptr;
    const QByteArray name = QFile::encodeName(nativePath);
    // A failed open may still have set the handle, so it is closed before the error is thrown.
    if (freexl_open(name.constData(), &h) != FREEXL_OK) {
        if (h) freexl_close(h);
        throw core::Error(QStringLiteral("Не удалось прочитать файл %1").arg(nativePath));
    }
    std::vector<ReadSheet> result;
    // Starts at 0, so if the count cannot be read the loop does not run and the result is empty.
    unsigned int count = 0;
    freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned int s = 0; s < count; ++s) {
        ReadSheet sheet;
        const char* sname = nullptr;
        if (freexl_get_worksheet_name(h, static_cast<unsigned short>(s), &sname) == FREEXL_OK && sname)
            sheet.name = QString::fromUtf8(sname);
        // A sheet that cannot be selected is left out, so positions in the result may differ from
        // those in the workbook.
        if (freexl_select_active_worksheet(h, static_cast<unsigned short>(s)) != FREEXL_OK) continue;
        unsigned int rows = 0;
        unsigned short cols = 0;
        freexl_worksheet_dimensions(h, &rows, &cols);
        for (unsigned int r = 0; r < rows; ++r) {
            // Starts with default values over the full width: rows of a sheet have equal length,
            // and a cell that is empty or cannot be read keeps its default.
            std::vector<core::Value> row(cols);
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
                switch (v.type) {
                    case FREEXL_CELL_INT:
                        row[c] = core::Value(v.value.int_value);
                        break;
                    case FREEXL_CELL_DOUBLE:
                        row[c] = core::Value(core::Decimal::fromDouble(v.value.double_value).normalized());
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                        row[c] = core::Value(QString::fromUtf8(v.value.text_value));
                        break;
                    // FreeXL delivers dates as text in the form yyyy-mm-dd; it is parsed back into
                    // a QDate.
                    case FREEXL_CELL_DATE:
                        row[c] = core::Value(
                            QDate::fromString(QString::fromUtf8(v.value.text_value), Qt::ISODate));
                        break;
                    case FREEXL_CELL_DATETIME:
                        row[c] = core::Value(QDateTime::fromString(QString::fromUtf8(v.value.text_value),
                                                                   QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                        break;
                    // A time without a date stays text.
                    case FREEXL_CELL_TIME:
                        row[c] = core::Value(QString::fromUtf8(v.value.text_value));
                        break;
                    default:
                        break;
                }
            }
            sheet.rows.push_back(std::move(row));
        }
        result.push_back(std::move(sheet));
    }
    // The names and cell texts were copied into QString before this, so the result does not depend
    // on the handle.
    freexl_close(h);
    return result;
}

}  // namespace office
