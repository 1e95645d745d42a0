#pragma once
// The HR program's side of the worker import, for tests and benchmarks: the file Lorvek.xml as
// that program writes it from register rows, and the mapping rows of every name it uses.
#include <QHash>
#include <QString>

#include "platform/core/codepage.h"
#include "platform/core/dates.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "shell/dictionaries.h"

namespace hrfile {

// The HR program's names are the dictionaries' own names (found by code in the session).
inline QString dictName(data::Session& s, const char* dict, long long code) {
    if (code == 0) return QString();
    data::Cursor& c = s.cursor(QString::fromLatin1(dict));
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(c.tagNames().first());
    if (!c.seek(core::Value(code))) return QStringLiteral("Код %1").arg(code);
    const QString name = c.value(c.fields()[1].name).text().trimmed();
    // A speciality of education and one of posts may share a name and group: the HR program
    // names them apart.
    if (c.alias() == QLatin1String("rSpec") && c.value(QStringLiteral("Obrazov")).logical())
        return name + QStringLiteral(" (образование)");
    return name;
}

// The HR program's department: the local name and its conditions of care (and the kinds of care
// and structure when they are not the usual pair), so that one name stands for one mapping.
inline QString otdName(data::Session& s, const data::Cursor& r) {
    auto n = [&](const char* f) { return r.value(QString::fromLatin1(f)).toInt(); };
    if (n("cOtd") == 0) return QString();
    QString name = dictName(s, "rOtd", n("cOtd")) + QStringLiteral(" (") + aVidOtd.label(n("cVidOtd")) +
                   QLatin1Char(')');
    if (n("cVidMp") != n("cVidOtd") || n("cVidStruct") != 4)
        name += QStringLiteral(" %1/%2").arg(n("cVidMp")).arg(n("cVidStruct"));
    return name;
}

inline QString el(const char* name, const QString& value) {
    const QString n = QString::fromUtf8(name);
    return QStringLiteral("\t\t<") + n + QLatin1Char('>') + value + QStringLiteral("</") + n +
           QStringLiteral(">\r\n");
}

// The record of the row the cursor stands on.
inline QString workerXml(data::Session& s, const data::Cursor& r) {
    auto t = [&](const char* f) { return r.value(QString::fromLatin1(f)).text().trimmed(); };
    auto d = [&](const char* f) {
        const QDate v = r.value(QString::fromLatin1(f)).date();
        return v.isValid() ? core::dtoc(v) : QString();
    };
    auto n = [&](const char* f) { return r.value(QString::fromLatin1(f)).num().toInt64(); };
    auto num = [&](const char* f) { return QString::number(n(f)); };
    auto lab = [&](const LabelArray& a, const char* f) { return a.label(int(n(f))); };
    QString x = QStringLiteral("\t<Работник>\r\n");
    x += el("Фамилия", t("Fam")) + el("Имя", t("Im")) + el("Отчество", t("Otch")) +
         el("ДатаРождения", d("bDate"));
    x += el("СНИЛС", t("PensN")) + el("ИНН", t("Inn"));
    x += el("Отделение", otdName(s, r)) + el("Должность", dictName(s, "rDol", n("cDol")));
    x += el("Ставка",
            r.value(QStringLiteral("Stav")).num().toString().replace(QLatin1Char('.'), QLatin1Char(',')));
    x += el("ДатаНазначения", d("DateDol")) + el("НомерПриказа", t("NomerPrik"));
    x += el("ВидОклада", lab(aVidOkl, "cVidOkl")) + el("Статус", lab(aStatusLrv, "cStatusLrv"));
    x += el("УчебноеЗаведение", dictName(s, "Ucheb", n("cUcheb"))) + el("СерияДиплома", t("SeriaDipl"));
    x += el("НомерДиплома", t("NomerDipl")) + el("РегистрационныйНомерДиплома", num("RegNomDipl"));
    x +=
        el("ДатаДиплома", d("DateDipl")) + el("СпециальностьПоДиплому", dictName(s, "rSpec", n("cSpecDipl")));
    x += el("ДатаИнтернатурыОрдинатуры", d("DateDopObr"));
    x += el("СпециальностьИнтернатурыОрдинатуры", dictName(s, "rSpec", n("cSpcDopObr")));
    x += el("Категория", lab(aKateg, "cKateg")) + el("ДатаКатегории", d("DateKateg"));
    x += el("СпециальностьКатегории", dictName(s, "rSpec", n("cSpec"))) +
         el("УченаяСтепень", lab(aUchStep, "cUchStep"));
    x += el("Пол", t("Pol")) + el("ДатаПоступления", d("DateLpu")) +
         el("Гражданство", lab(aVidGragdFrmr, "cGragd"));
    x += el("Страна", num("cStranaGrd")) + el("ВидДокумента", lab(aVidPasp, "cVidPasp"));
    x += el("СерияДокумента", t("SeriaPasp")) + el("НомерДокумента", t("NomerPasp"));
    x += el("ДатаДокумента", d("DatePasp")) + el("КемВыданДокумент", t("KemVidan")) +
         el("Телефон", t("TelefonP"));
    x += el("ВоинскаяОбязанность", lab(aVoinObyz, "cVoinObyz"));
    return x + QStringLiteral("\t</Работник>\r\n");
}

inline QString document(const QString& workers) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<Работники>\r\n") + workers +
           QStringLiteral("</Работники>\r\n");
}

// Every row of the register in use, in its natural order.
inline QString registerXml(data::Session& s) {
    data::Cursor& l = s.cursor(QStringLiteral("Lorvek"));
    data::CursorState keep(l);
    l.clearFilter();
    l.setOrder(QString());
    QString w;
    for (l.goTop(); !l.eof(); l.skip())
        if (!l.value(QStringLiteral("NoLorvek")).logical()) w += workerXml(s, l);
    return document(w);
}

inline void addMapping(data::Session& s, const char* table, const QString& name, const data::Record& codes) {
    if (name.isEmpty()) return;
    data::Cursor& c = s.cursor(QString::fromLatin1(table));
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(c.fields()[0].name);
    if (c.seek(core::Value(name))) return;
    data::Record r = codes;
    r.set(c.fields()[0].name, core::Value(name));
    c.appendRecord(r);
}

// A mapping row for every name registerXml writes.
inline void mapAll(data::Session& s) {
    data::Cursor& l = s.cursor(QStringLiteral("Lorvek"));
    data::CursorState keep(l);
    l.clearFilter();
    auto v = [&](const char* f) { return l.value(QString::fromLatin1(f)); };
    auto one = [](const char* f, const core::Value& x) {
        data::Record r;
        r.set(QString::fromLatin1(f), x);
        return r;
    };
    for (l.goTop(); !l.eof(); l.skip()) {
        data::Record o;
        for (const char* f : {"cOtd", "cVidOtd", "cVidMp", "cVidStruct"}) o.set(QString::fromLatin1(f), v(f));
        addMapping(s, "sOtd", otdName(s, l), o);
        addMapping(s, "sDol", dictName(s, "rDol", v("cDol").num().toInt64()), one("cDol", v("cDol")));
        addMapping(s, "sUcheb", dictName(s, "Ucheb", v("cUcheb").num().toInt64()),
                   one("cUcheb", v("cUcheb")));
        for (const char* f : {"cSpecDipl", "cSpcDopObr", "cSpec"})
            addMapping(s, "sSpec", dictName(s, "rSpec", v(f).num().toInt64()), one("cSpec", v(f)));
    }
}

inline QByteArray cp1251(const QString& text) {
    return core::encode(text, core::CodePage::Cp1251);
}

}  // namespace hrfile
