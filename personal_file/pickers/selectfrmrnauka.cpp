/*
 * Two pickers for an academic degree, each with a section built on first use and a function that
 * opens it. The branch picker shows its whole dictionary and sets the cursor's order around the
 * call. The speciality picker takes a branch code and narrows its rows with a filter. The code
 * from the first is thus meant to be the input of the second.
 */
#include "personal_file/pickers/selectfrmrnauka.h"

#include "personal_file/framework/codetables.h"
#include "personal_file/variables.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "shell/globals.h"

namespace pf {

namespace {
// The field name goes through Latin-1, so only plain names of that range may be passed.
QString trimmedName(const data::Cursor& row, const char* field) {
    return row.text(row.field(QString::fromLatin1(field))).trimmed();
}
}  // namespace

const pickers::PickerSection& SelectFrmrNaukaOtrSection() {
    static const pickers::PickerSection s = [] {
        pickers::PickerSection p;
        p.form = QStringLiteral("SelectFrmrNaukaOtr");
        p.caption = QStringLiteral("Выбор отрасли науки (ФРМР)");
        p.alias = QStringLiteral("FrmrNaukaOtr");
        p.codeField = QStringLiteral("cNaukaOtr");
        p.columns = {{QStringLiteral("Наименование"), QStringLiteral("NaukaOtr"), 500}};
        p.design = {560, 420};
        p.hasFilterMode = false;
        p.result = [](bool) {
            return pickers::PickerResult{pfvar::cNaukaOtr.name(), pfvar::NaukaOtr.name()};
        };
        p.nameText = [](const data::Cursor& row) { return trimmedName(row, "NaukaOtr"); };
        return p;
    }();
    return s;
}

const pickers::PickerSection& SelectFrmrNaukaSpecSection() {
    static const pickers::PickerSection s = [] {
        pickers::PickerSection p;
        p.form = QStringLiteral("SelectFrmrNaukaSpec");
        p.caption = QStringLiteral("Выбор специальности ученой степени (ФРМР)");
        p.alias = QStringLiteral("FrmrNaukaSpec");
        // Here a name field is given, unlike in the branch section, so SelectFrmrNaukaSpec does
        // not set an order itself.
        p.nameField = QStringLiteral("NaukaSpec");
        p.codeField = QStringLiteral("cNaukaSpec");
        p.columns = {{QStringLiteral("Наименование"), QStringLiteral("NaukaSpec"), 560}};
        p.design = {620, 460};
        p.hasFilterMode = false;
        p.result = [](bool) {
            return pickers::PickerResult{pfvar::cNaukaSpec.name(), pfvar::NaukaSpec.name()};
        };
        p.nameText = [](const data::Cursor& row) { return trimmedName(row, "NaukaSpec"); };
        return p;
    }();
    return s;
}

data::Record SelectFrmrNaukaOtr() {
    // No name column: the list is shown in the order the caller sets, by name.
    data::Cursor& dict = shell::Sess().cursor(QStringLiteral("FrmrNaukaOtr"));
    // The dictionary cursor is shared by the session, so its order is remembered before the change
    // and put back once the picker has closed, whether or not a row was chosen. Nothing restores
    // it automatically: a new return between these steps must do so too. The filter is not
    // touched.
    const QString order = dict.order();
    dict.setOrder(QStringLiteral("NaukaOtr"));
    data::Record r = pickers::PickFrom(SelectFrmrNaukaOtrSection());
    dict.setOrder(order);
    return r;
}

data::Record SelectFrmrNaukaSpec(int cNaukaOtr) {
    pickers::PickOptions o;
    // The branch code is captured by value, as the picker runs the test for its rows later. A row
    // must pass both parts: an empty DateEnd, and NaukaSpecOffered for the branch, the row's own
    // code and its Parent. A row with any DateEnd is dropped, even one in the future, since the
    // date is not compared with today.
    o.extra = [cNaukaOtr](const data::Cursor& c) {
        return c.text(c.field(QStringLiteral("DateEnd"))).trimmed().isEmpty() &&
               NaukaSpecOffered(cNaukaOtr, int(c.number(c.field(QStringLiteral("cNaukaSpec"))).toInt64()),
                                int(c.number(c.field(QStringLiteral("Parent"))).toInt64()));
    };
    return pickers::PickFrom(SelectFrmrNaukaSpecSection(), o);
}

}  // namespace pf
