#include "personal_file/lichdelo/pickers.h"

#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "shell/globals.h"

namespace pf {

SelectFrmrOtdForm::SelectFrmrOtdForm(data::Cursor& dict, const QString& fatherOid)
    : DictionaryPicker(dict,
                       fatherOid.isEmpty() ? QStringLiteral("Выбор структурного подразделения (ФРМР)")
                                           : QStringLiteral("Выбор отделения стационара (ФРМР)"),
                       700, 460, QStringLiteral("OtdOid"), QStringLiteral("OtdFrmr"),
                       [fatherOid](const data::Cursor& c, const QString& search) {
                           return c.text(c.field(QStringLiteral("FatherOid"))).trimmed() == fatherOid &&
                                  MatchesSearch(search, c.text(c.field(QStringLiteral("OtdFrmr"))));
                       },
                       true, {{QStringLiteral("Наименование"), QStringLiteral("OtdFrmr"), 660}}) {
    setObjectName(QStringLiteral("SelectFrmrOtd"));
}

SelectFrmrPrichUvolForm::SelectFrmrPrichUvolForm(data::Cursor& dict)
    : DictionaryPicker(dict, QStringLiteral("Причины увольнения (ФРМР)"), 760, 460,
                       QStringLiteral("cPrichUvol"), QStringLiteral("PrichUvol"),
                       [](const data::Cursor& c, const QString& search) {
                           return MatchesSearch(search, c.text(c.field(QStringLiteral("PrichUvol"))));
                       },
                       true,
                       {{QStringLiteral("Наименование"), QStringLiteral("PrichUvol"), 520},
                        {QStringLiteral("Статья"), QStringLiteral("Statya"), 190}}) {
    setObjectName(QStringLiteral("SelectFrmrPrichUvol"));
}

data::Record SelectFrmrOtd() {
    data::Record out;
    WithDictionary(QStringLiteral("FrmrOtd"), QStringLiteral("OtdFrmr"), [&](data::Cursor& dict) {
        SelectFrmrOtdForm form(dict, QString());
        form.Show();
        if (form.chosen.size() == 0) return;
        out.set(QStringLiteral("OtdOid"), form.chosen.get(QStringLiteral("OtdOid")));
        out.set(QStringLiteral("OtdFrmr"), form.chosen.get(QStringLiteral("OtdFrmr")).text().trimmed());
        out.set(QStringLiteral("FatherOid"), dict.value(QStringLiteral("FatherOid")));
    });
    return out;
}

data::Record SelectFrmrSubOtd(const QString& otdOid) {
    data::Record out;
    WithDictionary(QStringLiteral("FrmrOtd"), QStringLiteral("OtdFrmr"), [&](data::Cursor& dict) {
        SelectFrmrOtdForm form(dict, otdOid.trimmed());
        form.Show();
        if (form.chosen.size() == 0) return;
        out.set(QStringLiteral("SubOtdOid"), form.chosen.get(QStringLiteral("OtdOid")));
        out.set(QStringLiteral("SubOtd"), form.chosen.get(QStringLiteral("OtdFrmr")).text().trimmed());
    });
    return out;
}

int SubOtdCount(const QString& otdOid) {
    const QString oid = otdOid.trimmed();
    if (oid.isEmpty()) return 0;
    data::Cursor& d = shell::Sess().cursor(QStringLiteral("FrmrOtd"));
    data::CursorState keep(d);
    d.clearFilter();
    const int father = d.field(QStringLiteral("FatherOid"));
    return static_cast<int>(d.count([&](const data::Cursor& c) { return c.text(father).trimmed() == oid; }));
}

std::pair<QString, QString> FrmrOtdRow(const QString& oid) {
    const QString key = oid.trimmed();
    if (key.isEmpty()) return {};
    data::Cursor& d = shell::Sess().cursor(QStringLiteral("FrmrOtd"));
    data::CursorState keep(d);
    d.clearFilter();
    d.setOrder(QString());
    const int f = d.field(QStringLiteral("OtdOid"));
    for (d.goTop(); !d.eof(); d.skip())
        if (d.text(f).trimmed() == key)
            return {d.text(d.field(QStringLiteral("OtdFrmr"))).trimmed(),
                    d.text(d.field(QStringLiteral("FatherOid")))};
    return {};
}

data::Record SelectFrmrPrichUvol() {
    data::Record out;
    WithDictionary(QStringLiteral("FrmrPrichUvol"), QStringLiteral("PrichUvol"), [&](data::Cursor& dict) {
        SelectFrmrPrichUvolForm form(dict);
        form.Show();
        if (form.chosen.size() == 0) return;
        out.set(QStringLiteral("cPrichUvol"), form.chosen.get(QStringLiteral("cPrichUvol")));
        out.set(QStringLiteral("PrichUvol"), form.chosen.get(QStringLiteral("PrichUvol")).text().trimmed());
    });
    return out;
}

}  // namespace pf
