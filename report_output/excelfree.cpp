/*
 * Lists the fields a report can give to Excel, numbers and collects the chosen ones, and writes
 * them to a workbook in one of two ways. The excelFld cursor carries the choice: ListExcelFields
 * fills it, NumberChosenFields orders the rows marked Activ, and ChosenExcelEntries turns them
 * into entries. ExportExcelFast drops unusable entries and fetches all rows in one call;
 * ExportExcelCells keeps a column for every entry and evaluates cell by cell. Both put headings in
 * row 1 and data from row 2, and finish through writeAndOpen.
 */
#include "report_output/excelfree.h"

#include <QFile>
#include <algorithm>
#include <functional>

#include "platform/core/dates.h"
#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "platform/office/sheet.h"
#include "report_output/outputfiles.h"
#include "report_output/rusfields.h"
#include "shell/messages.h"
#include "shell/tempcursors.h"
#include "shell/utils.h"

namespace {

const QString kConflict = QStringLiteral("Конфликт доступа к редактору Excel.") + QChar(13) +
                          QStringLiteral("Excel-форма уже открыта. Закройте Excel-форму.");

void headingRow(office::Sheet& sheet, const std::vector<ExcelEntry>& entries) {
    sheet.setRowBold(1);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Sheet rows and columns count from 1, the entries from 0.
        const int col = static_cast<int>(i) + 1;
        sheet.set(1, col, core::Value(entries[i].heading()));
        sheet.addBorders(1, col, office::BorderAll);
    }
}

// Column widths in characters: wide enough for a field's whole width (a date's ten characters)
// or for the longest value written, and for the heading up to a point; very wide fields are held
// to a width that still fits on a screen.
constexpr int kHeadingChars = 30;
// The upper limit for field contents. A heading counts for at most kHeadingChars, so a long
// heading alone never widens a column this far.
constexpr int kMaxColumnChars = 60;

// Characters needed by a field's declared type, whatever the rows hold. A date with time takes 10
// + 1 + 8 = 19; a numeric field of width 10 with 2 decimals gets 11.
int fieldChars(const dbf::FieldSpec& f) {
    switch (f.type) {
        case 'D':
            return 10;
        case 'T':
            return 19;
        case 'L':
            return 6;  // "ИСТИНА"
        case 'M':
            return 40;
        default:
            return f.width + (f.decimals > 0 ? 1 : 0);
    }
}

// The field an entry names, of the cursor or of a related table (alias.field); null for anything
// else.
const dbf::FieldSpec* entryField(data::Session& session, data::Cursor& report, const QString& name) {
    const auto find = [](data::Cursor& c, const QString& field) -> const dbf::FieldSpec* {
        const int i = c.fieldIndex(field);
        return i >= 0 ? &c.fields()[static_cast<size_t>(i)] : nullptr;
    };
    if (const dbf::FieldSpec* f = find(report, name)) return f;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // No dot gives -1 and a leading dot gives 0; neither leaves an alias to look up.
    if (dot <= 0) return nullptr;
    try {
        // An unknown alias raises core::Error, which becomes null here, and the caller then falls
        // back to the longest value written.
        return find(session.cursor(name.left(dot).trimmed()), name.mid(dot + 1).trimmed());
    } catch (const core::Error&) {
        return nullptr;
    }
}

// Must measure the value as it goes into the sheet, after padding or blanks are removed, or the
// padding would widen the column.
int valueChars(const core::Value& v) {
    switch (v.type()) {
        case core::ValueType::Null:
            return 0;
        case core::ValueType::Date:
            return 10;
        case core::ValueType::Logical:
            return 6;
        default:
            return static_cast<int>(v.toDisplay().size());
    }
}

void sizeColumn(office::Sheet& sheet, int col, const ExcelEntry& e, int contentChars) {
    const int heading = std::min<int>(static_cast<int>(e.heading().size()), kHeadingChars);
    // Content of 3 characters under a heading of 45 gives max(3, 30) = 30, so width 31. Content of
    // 200 is held to 60 and gives 61; an empty column with a heading of 2 gives 4 + 1 = 5.
    sheet.setColumnWidth(col, std::clamp(std::max(contentChars, heading), 4, kMaxColumnChars) + 1);
}

// Text as the cursor's own fields give it: without the blanks that pad a field to its width.
core::Value withoutPadding(const core::Value& v) {
    // Only blanks at the end are cut and leading ones stay, unlike ExcelCellValue, which trims
    // both ends.
    if (!v.isText()) return v;
    QString t = v.text();
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
    t.truncate(n);
    return core::Value(t);
}

// Writes the workbook with `write`, then tells where it went and opens it; a failure to write is
// told as an access conflict to Excel. Returns the file written or empty text.
QString writeAndOpen(const QString& shown, const std::function<void()>& write) {
    try {
        // Everything done inside the callback shares this handler, so a core::Error from reading
        // the rows is also told as the access conflict.
        write();
    } catch (const core::Error&) {
        // The wait window is taken down before the error message is put up.
        forms::dialogs().clearWait();
        ErrorMes(kConflict);
        return QString();
    }
    OkMes(QStringLiteral("Выгружено в файл ") + core::shownPath(shown) + QStringLiteral("."));
    forms::dialogs().showWait(QStringLiteral("Идет открытие документа ..."), 2000);
    OpenOutputFile(shown);
    return shown;
}

}  // namespace

// Dates become text here, so the cell shows dtoc's form; numbers, logicals and nulls keep their
// type. ExportExcelFast does not use this conversion.
core::Value ExcelCellValue(const core::Value& v) {
    switch (v.type()) {
        case core::ValueType::Text:
            return core::Value(v.text().trimmed());
        case core::ValueType::Date:
            return core::Value(core::dtoc(v.date()));
        default:
            return v;
    }
}

namespace {

// The first 100 fields of a table, prefixed with its alias for a related table.
void listFieldsOf(data::Cursor& table, const QString& prefix, data::Cursor& excelFld) {
    const auto& fields = table.fields();
    const int n = std::min<int>(static_cast<int>(fields.size()), 100);
    for (int i = 0; i < n; ++i) {
        const QString name = fields[i].name.toUpper();
        excelFld.appendBlank();
        excelFld.setValue(QStringLiteral("StrField"), core::Value(prefix + name));
        // The label is looked up by the bare field name, while StrField keeps the alias so that
        // the entry can be evaluated later.
        excelFld.setValue(QStringLiteral("StrRusFld"), core::Value(RusFields(name)));
        excelFld.setValue(QStringLiteral("Activ"), core::Value(false));
        excelFld.setValue(QStringLiteral("Porydok"), core::Value(0));
        excelFld.commit();
    }
}

// Together with the limit of 100 fields a table, this bounds the list: 1 report, 10 children and
// 100 grandchildren make 111 tables and at most 11,100 rows.
std::vector<data::Cursor*> firstRelations(const data::Cursor& c) {
    std::vector<data::Cursor*> children = c.relationChildren();
    if (children.size() > 10) children.resize(10);
    return children;
}

}  // namespace

// Rows are appended, so whatever excelFld already holds stays in front of the new ones.
void ListExcelFields(data::Cursor& report, data::Cursor& excelFld) {
    listFieldsOf(report, QString(), excelFld);
    // The tables related to the report's cursor, and theirs, one level deeper and no further.
    for (data::Cursor* child : firstRelations(report)) {
        listFieldsOf(*child, child->alias() + QLatin1Char('.'), excelFld);
        for (data::Cursor* grandchild : firstRelations(*child))
            listFieldsOf(*grandchild, grandchild->alias() + QLatin1Char('.'), excelFld);
    }
    excelFld.goTop();
}

// Gives each chosen row without a number the next one in steps of 10, leaving room to place others
// between. Numbers already set are kept, and the highest is sought over all rows, chosen or not:
// with 25 as the highest, the new rows get 35, 45 and so on.
void NumberChosenFields(data::Cursor& excelFld) {
    excelFld.setOrder(QString());
    long long top = 0;
    for (excelFld.goTop(); !excelFld.eof(); excelFld.skip())
        top = std::max<long long>(top, excelFld.value(QStringLiteral("Porydok")).num().toInt64());
    for (excelFld.goTop(); !excelFld.eof(); excelFld.skip()) {
        if (!excelFld.value(QStringLiteral("Activ")).logical()) continue;
        if (excelFld.value(QStringLiteral("Porydok")).num().toInt64() != 0) continue;
        // Numbers stop at 999: from 985 one row gets 995, and the rows after it stay at 0.
        if (top + 10 > 999) continue;
        top += 10;
        excelFld.setValue(QStringLiteral("Porydok"), core::Value(top));
        excelFld.commit();
    }
    // Selected only after the walk, because writing the key of the active order would move rows
    // under the cursor and could skip or repeat some.
    excelFld.setOrder(QStringLiteral("Porydok"));
    excelFld.goBottom();
}

std::vector<ExcelEntry> ChosenExcelEntries(data::Cursor& excelFld) {
    std::vector<ExcelEntry> r;
    // Record numbers start at 1, so 0 can mark a cursor that stood past the end; in that case it
    // is left there. The entries come out in the order now active on excelFld.
    const uint32_t keep = excelFld.eof() ? 0 : excelFld.recno();
    for (excelFld.goTop(); !excelFld.eof(); excelFld.skip()) {
        if (!excelFld.value(QStringLiteral("Activ")).logical()) continue;
        r.push_back({excelFld.value(QStringLiteral("StrField")).text().trimmed(),
                     excelFld.value(QStringLiteral("StrRusFld")).text().trimmed()});
    }
    if (keep) excelFld.goTo(keep);
    return r;
}

QString ExportExcelFast(data::Session& session, data::Cursor& report, const std::vector<ExcelEntry>& entries,
                        bool okXl5, const QString& name) {
    forms::dialogs().showWait(QStringLiteral("Идет выгрузка ..."));
    // Kept: fields of the cursor and names that can be evaluated by themselves (alias.field).
    std::vector<ExcelEntry> kept;
    for (const auto& e : entries) {
        if (e.field.isEmpty()) continue;
        if (report.fieldIndex(e.field) >= 0) {
            kept.push_back(e);
            continue;
        }
        try {
            // A trial evaluation on the current row; the result is thrown away and only success
            // counts. An entry that fails is dropped with its column, and the remaining columns
            // close up.
            session.eval(e.field, &report);
            kept.push_back(e);
        } catch (const core::Error&) {
        }
    }
    if (kept.empty()) {
        forms::dialogs().clearWait();
        ErrorMes(QStringLiteral("Ни одного поля для выгрузки не выбрано корректно."));
        return QString();
    }
    OkMyTempDir();
    const QString shown =
        QStringLiteral("C:\\MyTemp\\") + name + (okXl5 ? QStringLiteral(".xlsx") : QStringLiteral(".xls"));
    office::Sheet sheet;
    headingRow(sheet, kept);
    return writeAndOpen(shown, [&] {
        QStringList columns;
        for (const auto& e : kept) columns << e.field;
        // The columns are requested in the order of kept, so position c in a row matches heading c
        // and widest[c].
        const data::Rows rows = data::exportRows(report, columns);
        std::vector<int> widest(kept.size(), 0);
        int r = 2;
        for (const auto& row : rows.rows) {
            for (size_t c = 0; c < row.size(); ++c) {
                const core::Value v = withoutPadding(row[c]);
                widest[c] = std::max(widest[c], valueChars(v));
                sheet.set(r, static_cast<int>(c) + 1, v);
            }
            ++r;
        }
        for (size_t c = 0; c < kept.size(); ++c) {
            // A known field is sized by its declared width, anything else by the longest value met
            // in the rows.
            const dbf::FieldSpec* f = entryField(session, report, kept[c].field);
            sizeColumn(sheet, static_cast<int>(c) + 1, kept[c], f ? fieldChars(*f) : widest[c]);
        }
        if (okXl5)
            sheet.saveXlsx(core::mapPath(shown));
        else
            sheet.saveBiff2(core::mapPath(shown));
    });
}

QString ExportExcelCells(data::Session& session, data::Cursor& report,
                         const std::vector<ExcelEntry>& entries) {
    forms::dialogs().showWait(QStringLiteral("Идет выгрузка ..."));
    office::Sheet sheet;
    headingRow(sheet, entries);
    // Each entry compiled once; one that cannot be compiled leaves its column empty.
    std::vector<std::optional<data::Expression>> compiled;
    for (const auto& e : entries) {
        try {
            compiled.emplace_back(session.compile(e.field, &report));
        } catch (const core::Error& err) {
            forms::dialogs().showWait(err.message());
            // The empty slot keeps compiled, entries and widest aligned, so later entries stay
            // under their own headings.
            compiled.emplace_back(std::nullopt);
        }
    }
    std::vector<int> widest(entries.size(), 0);
    int r = 2;
    // The row number advances with the cursor even when cells fail, so one sheet row stands for
    // one report row. The report is left past its last row.
    for (report.goTop(); !report.eof(); report.skip(), ++r) {
        for (size_t i = 0; i < compiled.size(); ++i) {
            if (!compiled[i]) continue;
            try {
                const core::Value v = ExcelCellValue(compiled[i]->eval());
                widest[i] = std::max(widest[i], valueChars(v));
                sheet.set(r, static_cast<int>(i) + 1, v);
            } catch (const core::Error& err) {
                // A failed cell stays empty and its message shows in the wait window; the export
                // goes on with the next cell.
                forms::dialogs().showWait(err.message());
            }
        }
    }
    for (size_t i = 0; i < entries.size(); ++i)
        sizeColumn(sheet, static_cast<int>(i) + 1, entries[i], widest[i]);
    OkMyTempDir();
    const QString shown = QStringLiteral("C:\\MyTemp\\Отчет.xlsx");
    // The sheet is complete by now, so only saving runs under writeAndOpen's conflict handler.
    return writeAndOpen(shown, [&] { sheet.saveXlsx(core::mapPath(shown)); });
}
