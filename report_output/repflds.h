#pragma once
// The ready-made Excel forms: the table RepFlds of the data folder (one form = the rows of one
// report name; NomerStr the kind of row, F1..F25 its texts), the forms delivered with the data,
// and the filling of a sheet from a form over the report's cursor.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "platform/data/tabledef.h"

namespace data {
class Cursor;
class Session;
}  // namespace data
namespace office {
class Sheet;
}

// Kinds of RepFlds rows.
enum RepFldsKind {
    RepTitle = 1,    // F1..F25: title expressions, one per sheet row
    RepHeader1 = 2,  // the three header lines: texts
    RepHeader2 = 3,
    RepHeader3 = 4,
    RepColumns = 5,     // column expressions
    RepPrintWhen = 6,   // per column: a logical expression, false leaves the cell empty
    RepGrouping = 7,    // F1 group expression, F2 heading, F3 total
    RepGrandTotal = 8,  // F1..F4: the last row
};

constexpr int kRepFldsColumns = 25;

const data::TableDef& RepFldsDef();
// Adds RepFlds, the table this subsystem declares, to the catalogue.
void RegisterReportOutputTables(data::Catalogue& catalogue);

// Writes RepFlds.dbf into the data folder (replacing an old one) with the delivered forms of a
// content file {"fields": [names], "rows": [[values], ...]} (data/demo/dictionaries/RepFlds.json).
// Throws core::Error on a file that cannot be read or written.
void MakeRepFlds(const QString& dataFolder, const QString& contentFile);

// A form read from RepFlds: of each kind the first row in the table's order; a missing kind
// reads as empty fields.
struct RepForm {
    QString name;
    std::array<QStringList, 9> rows;  // by kind 1..8, each kRepFldsColumns texts
    std::array<bool, 9> present{};
    QString f(int kind, int j) const { return rows[kind].value(j - 1); }  // j from 1
};
// The form of a report name (whole name, blanks around and letter case ignored).
std::optional<RepForm> FindRepForm(data::Cursor& repFlds, const QString& repName);

// Fills the sheet from the form over the report's cursor (under its filter, in its order). Title
// expressions are evaluated over titleBase (RepFlds), the others over the report's cursor.
// Throws core::Error naming the expression when one cannot be evaluated. Each column is as wide
// as its longest header text, value or grand total (4 to 60 characters). Returns the last row.
int FillRepForm(data::Session& session, data::Cursor& report, data::Cursor* titleBase, const RepForm& form,
                office::Sheet& sheet);

// The button "Готовая форма": the report's cursor into "C:\MyTemp\" + name + ".xlsx" by the ready-made
// form of RepName, or the list of forms when there is none.
void MyReportForm(data::Session& session);
