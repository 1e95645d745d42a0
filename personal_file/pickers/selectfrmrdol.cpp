#include "personal_file/pickers/selectfrmrdol.h"

#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace pf {

SelectFrmrDolForm::SelectFrmrDolForm(data::Cursor& dict)
    : DictionaryPicker(dict, QStringLiteral("Выбор должности (ФРМР)"), 760, 480, QStringLiteral("cDolFrmr"),
                       QStringLiteral("DolFrmr"),
                       [](const data::Cursor& c, const QString& search) {
                           return c.text(c.field(QStringLiteral("eDate"))).trimmed().isEmpty() &&
                                  MatchesSearch(search, c.text(c.field(QStringLiteral("DolFrmr"))));
                       },
                       true,
                       {{QStringLiteral("Наименование"), QStringLiteral("DolFrmr"), 470},
                        {QStringLiteral("Группа"), QStringLiteral("Grup"), 240}}) {
    setObjectName(QStringLiteral("SelectFrmrDol"));
}

bool SelectFrmrDolForm::Choose() {
    data::Cursor& d = dict();
    if (d.eof()) return false;
    const QString group = d.text(d.field(QStringLiteral("Grup"))).trimmed();
    if (group.isEmpty()) {
        ErrorMes(kTextDolGroupChosen);
        chosen = data::Record();
        grid()->syncToCursor();
        return false;
    }
    const QString name = d.text(d.field(QStringLiteral("DolFrmr"))).trimmed();
    if (!DictionaryPicker::Choose()) return false;
    chosen.set(QStringLiteral("DolFrmr"), DolFrmrText(name, group));
    return true;
}

QString DolFrmrText(const QString& name, const QString& group) {
    return name.trimmed() + QStringLiteral(" (") + group.trimmed() + QLatin1Char(')');
}

QString DolFrmrText(int cDolFrmr) {
    data::Cursor* d = shell::Sess().find(QStringLiteral("FrmrDol"));
    if (!d || cDolFrmr == 0) return QString();
    data::CursorState keep(*d);
    d->clearFilter();
    d->setOrder(QStringLiteral("cDolFrmr"));
    if (!d->seek(core::Value(cDolFrmr))) return QString();
    return DolFrmrText(d->text(d->field(QStringLiteral("DolFrmr"))),
                       d->text(d->field(QStringLiteral("Grup"))));
}

data::Record SelectFrmrDol() {
    data::Record out;
    WithDictionary(QStringLiteral("FrmrDol"), QStringLiteral("StrPos"), [&](data::Cursor& dict) {
        SelectFrmrDolForm form(dict);
        form.Show();
        out = form.chosen;
    });
    return out;
}

}  // namespace pf
