/*
 * Sets up the register's picker for the FrmrDol dictionary and builds a post's display text. The
 * picker and the lookup by code share one formatter, so a post reads the same whether just chosen
 * or loaded by its code. The section describes the dialog, while the validity filter is passed
 * with each call.
 */
#include "personal_file/pickers/selectfrmrdol.h"

#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace pf {

const pickers::PickerSection& SelectFrmrDolSection() {
    static const pickers::PickerSection s = [] {
        pickers::PickerSection p = pickers::RecordSection(
            QStringLiteral("SelectFrmrDol"), QStringLiteral("Выбор должности (ФРМР)"),
            QStringLiteral("FrmrDol"), QStringLiteral("cDolFrmr"), QStringLiteral("DolFrmr"),
            {{QStringLiteral("Наименование"), QStringLiteral("DolFrmr"), 470},
             {QStringLiteral("Группа"), QStringLiteral("Grup"), 240}},
            {760, 480});
        p.order = QStringLiteral("StrPos");
        // A group heading is a row without a group.
        p.refusal = [](data::Cursor& d) {
            // A non-empty text is the refusal, an empty one lets the row be chosen. Spaces alone
            // count as no group.
            return d.text(d.field(QStringLiteral("Grup"))).trimmed().isEmpty() ? kTextDolGroupChosen
                                                                               : QString();
        };
        p.nameText = [](const data::Cursor& d) {
            return DolFrmrText(d.text(d.field(QStringLiteral("DolFrmr"))),
                               d.text(d.field(QStringLiteral("Grup"))));
        };
        return p;
    }();
    return s;
}

// Both parts are trimmed: "Abc " and " Def" give "Abc (Def)". An empty group still leaves the
// parentheses.
QString DolFrmrText(const QString& name, const QString& group) {
    return name.trimmed() + QStringLiteral(" (") + group.trimmed() + QLatin1Char(')');
}

QString DolFrmrText(int cDolFrmr) {
    data::Cursor* d = shell::Sess().find(QStringLiteral("FrmrDol"));
    if (!d || cDolFrmr == 0) return QString();
    // The cursor belongs to the session and others use it, so its state is taken before the
    // filter, order and position change. Clearing the filter lets a code be found even if the
    // current filter hides its row, and seek needs the order by cDolFrmr.
    data::CursorState keep(*d);
    d->clearFilter();
    d->setOrder(QStringLiteral("cDolFrmr"));
    if (!d->seek(core::Value(cDolFrmr))) return QString();
    return DolFrmrText(d->text(d->field(QStringLiteral("DolFrmr"))),
                       d->text(d->field(QStringLiteral("Grup"))));
}

bool DolFrmrCurrent(const data::Cursor& row) {
    return row.text(row.field(QStringLiteral("eDate"))).trimmed().isEmpty();
}

data::Record SelectFrmrDol() {
    pickers::PickOptions o;
    // This tests only eDate, so group headings without an end date stay in the list and are
    // stopped by the section's refusal.
    o.extra = DolFrmrCurrent;
    return pickers::PickFrom(SelectFrmrDolSection(), o);
}

}  // namespace pf
