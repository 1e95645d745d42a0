/*
 * Declares the RepFlds table, loads it from a JSON content file, reads one form out of it and
 * fills a sheet from that form. FindRepForm gathers the rows of one report name into a RepForm
 * indexed by kind, and FillRepForm works from that copy, so the table itself serves only as the
 * base for title expressions. The sheet is built from top to bottom with a running row number:
 * titles, three header lines, groups with their detail rows, grand total. Column widths are
 * collected on the way and set last.
 */
#include "report_output/repflds.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>

#include "platform/core/dates.h"
#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "platform/office/sheet.h"
#include "report_output/excelfree.h"
#include "shell/utils.h"

namespace {

QString fieldName(int j) {
    return QStringLiteral("F%1").arg(j);
}

// Evaluates a form's expressions and adds the form's name and the expression's text to errors, so
// the user can tell which RepFlds entry to correct. It holds a reference to the session and must
// not outlive it.
class FormEval {
  public:
    FormEval(data::Session& s, const QString& form) : s_(s), form_(form) {}
    core::Value eval(const QString& text, data::Cursor* base) {
        try {
            return s_.eval(text, base);
        } catch (const core::Error& e) {
            throw core::Error(QStringLiteral("Ошибка в готовой форме %1: %2").arg(form_, text) + QChar(13) +
                              e.message());
        }
    }
    bool test(const QString& text, data::Cursor* base) {
        const core::Value v = eval(text, base);
        // A condition has to be truly logical: a number or a text is an error and is not read as
        // true or false.
        if (!v.isLogical())
            throw core::Error(QStringLiteral("Ошибка в готовой форме %1: %2").arg(form_, text) + QChar(13) +
                              QStringLiteral("Условие должно давать логическое значение"));
        return v.logical();
    }
    // Group headings and totals must be texts.
    QString text(const QString& text, data::Cursor* base) {
        const core::Value v = eval(text, base);
        if (!v.isText())
            throw core::Error(QStringLiteral("Ошибка в готовой форме %1: %2").arg(form_, text) + QChar(13) +
                              QStringLiteral("Выражение должно давать текст"));
        return v.text().trimmed();
    }

  private:
    data::Session& s_;
    QString form_;
};

}  // namespace

const data::TableDef& RepFldsDef() {
    static const data::TableDef def = [] {
        data::TableDef d;
        d.name = QStringLiteral("RepFlds");
        d.owner = QStringLiteral("report_output");
        d.fields.push_back({QStringLiteral("RepName"), 'C', 30, 0});
        d.fields.push_back({QStringLiteral("NomerStr"), 'N', 1, 0});
        for (int j = 1; j <= kRepFldsColumns; ++j) d.fields.push_back({fieldName(j), 'C', 120, 0});
        return d;
    }();
    return def;
}

void RegisterRepFldsTable() {
    RegisterReportOutputTables(data::Catalogue::instance());
}

void RegisterReportOutputTables(data::Catalogue& catalogue) {
    catalogue.add(RepFldsDef());
}

void MakeRepFlds(const QString& dataFolder, const QString& contentFile) {
    QFile file(contentFile);
    if (!file.open(QIODevice::ReadOnly))
        throw core::Error(QStringLiteral("Не удалось прочитать файл %1").arg(contentFile));
    QJsonParseError err;
    const QJsonObject doc = QJsonDocument::fromJson(file.readAll(), &err).object();
    // Checking after the conversion does no harm: a failed parse gives an empty object, and
    // nothing is read from it before this test.
    if (err.error != QJsonParseError::NoError)
        throw core::Error(QStringLiteral("%1: %2").arg(contentFile, err.errorString()));
    QStringList names;
    for (const auto& n : doc.value(QStringLiteral("fields")).toArray()) names << n.toString();
    data::Rows rows;
    rows.columns = names;
    for (const auto& r : doc.value(QStringLiteral("rows")).toArray()) {
        const QJsonArray cells = r.toArray();
        // Cells are matched to field names by position alone, so a row of another length would put
        // texts into the wrong columns. The message counts rows from 1.
        if (cells.size() != names.size())
            throw core::Error(QStringLiteral("%1: строка %2 не совпадает с полями")
                                  .arg(contentFile)
                                  .arg(rows.rows.size() + 1));
        std::vector<core::Value> row;
        // JSON numbers become whole numbers with any fraction cut off, as NomerStr needs; null and
        // logical cells become empty text.
        for (const auto& c : cells)
            row.push_back(c.isDouble() ? core::Value(static_cast<int>(c.toDouble()))
                                       : core::Value(c.toString()));
        rows.rows.push_back(std::move(row));
    }
    // The content has been read and checked completely by now, so a faulty file stops the run
    // before the existing table is replaced.
    data::create(RepFldsDef(), dataFolder, true);
    data::Session s;
    data::UseOptions o;
    o.mode = dbf::OpenMode::Exclusive;
    o.tags = std::vector<data::TagDef>{};
    data::importRows(s.use(data::tablePath(RepFldsDef(), dataFolder), o), rows);
    s.closeAll();
}

std::optional<RepForm> FindRepForm(data::Cursor& repFlds, const QString& repName) {
    RepForm form;
    form.name = repName.trimmed();
    // Every kind gets its full set of empty texts first, because the fields are later assigned by
    // index. Slot 0 stays unused so that the kind itself can be the index.
    for (auto& r : form.rows)
        for (int j = 0; j < kRepFldsColumns; ++j) r << QString();
    bool any = false;
    for (repFlds.goTop(); !repFlds.eof(); repFlds.skip()) {
        if (repFlds.value(QStringLiteral("RepName"))
                .text()
                .trimmed()
                .compare(form.name, Qt::CaseInsensitive) != 0)
            continue;
        // Set before the kind is checked: a name whose rows all have kinds outside 1 to 8 still
        // counts as found, with an empty form.
        any = true;
        const int kind = static_cast<int>(repFlds.value(QStringLiteral("NomerStr")).num().toInt64());
        // The first row of a kind wins, and later duplicates are passed over.
        if (kind < 1 || kind > 8 || form.present[kind]) continue;
        form.present[kind] = true;
        for (int j = 1; j <= kRepFldsColumns; ++j)
            form.rows[kind][j - 1] = repFlds.value(fieldName(j)).text();
    }
    if (!any) return std::nullopt;
    return form;
}

// Moves the report cursor through all its rows and leaves it away from where it stood. The
// variable r is the last sheet row used, and each step raises it before writing. An expression
// that fails throws out of here with the sheet partly filled.
int FillRepForm(data::Session& session, data::Cursor& report, data::Cursor* titleBase, const RepForm& form,
                office::Sheet& sheet) {
    FormEval ev(session, form.name);
    auto blank = [](const QString& s) { return s.trimmed().isEmpty(); };
    // Columns as wide as the header texts, data and grand total they hold (titles, group headings
    // and totals stand in column 1 and run on over the next ones).
    std::map<int, int> widest;
    auto measure = [&widest](int j, const core::Value& v) {
        // Dates count as 10 characters, the length of dd.mm.yyyy, and logicals as 6, whatever
        // their display text is.
        const int chars = v.isNull()      ? 0
                          : v.isDate()    ? 10
                          : v.isLogical() ? 6
                                          : static_cast<int>(v.toDisplay().size());
        widest[j] = std::max(widest[j], chars);
    };

    // Titles: the j-th title field goes into row j.
    int n = 0;
    for (int j = 1; j <= kRepFldsColumns; ++j) {
        const QString e = form.f(RepTitle, j).trimmed();
        if (e.isEmpty()) continue;
        sheet.set(j, 1, ExcelCellValue(ev.eval(e, titleBase)));
        ++n;
    }
    // The three header lines follow the titles: with F1 and F2 filled, n is 2 and they take rows 3
    // to 5.
    const int h1 = n + 1, h3 = n + 3;
    for (int k = h1; k <= h3; ++k) sheet.setRowBold(k);

    int lastCol = 0;
    for (int kind = RepHeader1; kind <= RepHeader3; ++kind)
        for (int j = 1; j <= kRepFldsColumns; ++j)
            if (!blank(form.f(kind, j))) lastCol = std::max(lastCol, j);
    // All three header lines empty: no header frame at all.
    if (lastCol > 0)
        for (int k = h1; k <= h3; ++k) sheet.addBorders(k, lastCol, office::BorderRight);
    for (int k = 0; k < 3; ++k) {
        for (int j = 1; j <= kRepFldsColumns; ++j) {
            const QString t = form.f(RepHeader1 + k, j);
            if (!blank(t)) {
                sheet.set(h1 + k, j, core::Value(t.trimmed()));
                measure(j, core::Value(t.trimmed()));
                // Only a text in the first header line starts a new framed column, through all
                // three lines. A column left empty there has no left border, so one caption can
                // span several columns.
                if (k == 0)
                    for (int r = h1; r <= h3; ++r) sheet.addBorders(r, j, office::BorderLeft);
            }
            if (j <= lastCol) {
                sheet.addBorders(h1, j, office::BorderTop);
                sheet.addBorders(h3, j, office::BorderBottom);
            }
        }
    }

    const QString groupExpr = form.f(RepGrouping, 1).trimmed();
    const QString headingExpr = form.f(RepGrouping, 2).trimmed();
    const QString totalExpr = form.f(RepGrouping, 3).trimmed();

    // The progress counters are shared variables and start afresh for each fill; the total is at
    // least 1 even for an empty report.
    AllRec = static_cast<int>(std::max<long long>(1, report.count()));
    NoRec = 0;
    PercentPre = core::Decimal(0);
    int r = h3;

    core::Value groupValue;
    report.goTop();
    // Taking the first row's value beforehand keeps that row from counting as a change of group.
    // The first heading is written here, and without a group expression it is the only one.
    if (!groupExpr.isEmpty()) groupValue = ev.eval(groupExpr, &report);
    if (!headingExpr.isEmpty()) {
        r += 2;
        sheet.set(r, 1, core::Value(ev.text(headingExpr, &report)));
        sheet.setBold(r, 1);
    }

    uint32_t previous = 0;
    for (report.goTop(); !report.eof(); report.skip()) {
        const QString progress = PerCentMesFixText(QStringLiteral("Обработано записей"));
        if (!progress.isEmpty()) forms::dialogs().showWait(progress);
        const uint32_t here = report.recno();
        if (!groupExpr.isEmpty()) {
            const core::Value v = ev.eval(groupExpr, &report);
            // A group ends when the value differs from the row before, so the report must be
            // ordered by the group expression; otherwise a group appears in several pieces.
            if (!(v == groupValue)) {
                if (!totalExpr.isEmpty()) {
                    r += 1;
                    // The total belongs to the group just ended, so it is evaluated on that
                    // group's last row, and the cursor then returns to the current one. With the
                    // last detail in row 10, the total takes row 11, the next heading row 14 and
                    // its first detail row 15.
                    report.goTo(previous);
                    sheet.set(r, 1, core::Value(ev.text(totalExpr, &report)));
                    sheet.setBold(r, 1);
                    report.goTo(here);
                    r += 1;
                }
                if (!headingExpr.isEmpty()) {
                    r += 2;
                    sheet.set(r, 1, core::Value(ev.text(headingExpr, &report)));
                    sheet.setBold(r, 1);
                }
                groupValue = v;
            }
        }
        r += 1;
        for (int j = 1; j <= kRepFldsColumns; ++j) {
            const QString cond = form.f(RepPrintWhen, j).trimmed();
            // The condition is tested before the column expression is evaluated, so it can keep
            // out rows on which that expression would fail.
            if (!cond.isEmpty() && !ev.test(cond, &report)) continue;
            const QString col = form.f(RepColumns, j).trimmed();
            if (col.isEmpty()) continue;
            const core::Value v = ExcelCellValue(ev.eval(col, &report));
            measure(j, v);
            sheet.set(r, j, v);
        }
        previous = here;
    }

    if (!totalExpr.isEmpty()) {
        // No change of value follows the last group, so its total is written here, from the last
        // row because the loop ended past it. Without a group expression this is one total for the
        // whole report.
        report.goBottom();
        r += 1;
        sheet.set(r, 1, core::Value(ev.text(totalExpr, &report)));
        sheet.setBold(r, 1);
    }

    if (!form.f(RepGrandTotal, 1).trimmed().isEmpty()) {
        r += 1;
        sheet.setRowBold(r);
        for (int j = 1; j <= 4; ++j) {
            const QString e = form.f(RepGrandTotal, j).trimmed();
            // The first empty field ends the line: with F1, F2 and F4 filled, only two cells are
            // written.
            if (e.isEmpty()) break;
            const core::Value v = ev.eval(e, &report);
            measure(j, v);
            sheet.set(r, j, v);
            sheet.addBorders(r, j, office::BorderAll);
        }
    }
    // One character is added after the limits apply: a longest text of 3 gives width 5, one of 80
    // gives 61.
    for (const auto& [j, chars] : widest) sheet.setColumnWidth(j, std::clamp(chars, 4, 60) + 1);
    return r;
}
