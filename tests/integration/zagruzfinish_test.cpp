// The load of a compared HR file into the register: matched rows, new rows with their donors and
// lists, exclusions, the rows another workstation deleted or excluded meanwhile, the stamps, and
// the refusals before the load.
#include "integration/zagruzfinish.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "integration/variables.h"
#include "integration/zagruzplan.h"
#include "platform/core/clock.h"
#include "platform/core/dates.h"
#include "platform/report/paintersink.h"
#include "platform/report/recordingsink.h"
#include "register/appendlorvek.h"
#include "register/commonlorvek.h"
#include "shell/dictionaries.h"
#include "shell/printrep.h"
#include "shell/variables.h"
#include "tests/integration/fixture.h"
#include "tools/mkdata/mkdata.h"

using inttest::withElement;

namespace {

const QString kCr = QStringLiteral("\r");

// The text of one element of a record.
QString elementOf(const QString& record, const char* name) {
    const QString n = QString::fromUtf8(name);
    const QString open = QLatin1Char('<') + n + QLatin1Char('>');
    const qsizetype a = record.indexOf(open);
    const qsizetype b = record.indexOf(QStringLiteral("</") + n + QLatin1Char('>'));
    return a < 0 || b < 0 ? QString() : record.mid(a + open.size(), b - a - open.size());
}

class Load : public inttest::Started {
  protected:
    // The register row with that cShttLrv (deleted rows too), positioned.
    data::Cursor& at(int cShttLrv) {
        data::Cursor& l = cur("Lorvek");
        l.clearFilter();
        l.clearRelations();
        l.setOrder(QString());
        for (uint32_t r = 1; r <= l.recordCount(); ++r) {
            l.goTo(r);
            if (l.value("cShttLrv").toInt() == cShttLrv) return l;
        }
        ADD_FAILURE() << "no row " << cShttLrv;
        return l;
    }
    core::Value v(int cShttLrv, const char* field) { return at(cShttLrv).value(QString::fromLatin1(field)); }
    void set(int cShttLrv, const char* field, const core::Value& value) {
        data::Cursor& l = at(cShttLrv);
        l.setValue(QString::fromLatin1(field), value);
        l.commit();
    }
    // The live rows of the register as the HR program writes them, by cShttLrv.
    std::map<int, QString> records() {
        std::map<int, QString> out;
        data::Cursor& l = cur("Lorvek");
        l.clearFilter();
        l.setOrder(QString());
        std::vector<int> ids;
        for (l.goTop(); !l.eof(); l.skip())
            if (!l.value("NoLorvek").logical()) ids.push_back(l.value("cShttLrv").toInt());
        for (int id : ids) out[id] = rowXml(id);
        return out;
    }
    static QString join(const std::map<int, QString>& r, const QString& extra = {}) {
        QString x;
        for (const auto& [id, rec] : r) x += rec;
        return hrfile::document(x + extra);
    }
    // Reads, looks up and compares; the counts and the switches as the final dialog has them.
    data::Cursor& compared(const QString& xml, const zagruzlrv::Switches& sw) {
        data::Cursor& lx = load(xml);
        zagruzlrv::SetCounts(compare(lx, sw));
        zagruzlrv::SetSwitches(sw);
        return lx;
    }
    bool finish() {
        script.clear();
        return zagruzfinish::OkFinishZagrXmlToLrv();
    }
    // The rows of a list owned by a person number.
    int owned(const QString& list, int cPrsnl) {
        data::Cursor& c = s().cursor(list);
        c.clearFilter();
        c.refresh();
        int n = 0;
        for (c.goTop(); !c.eof(); c.skip())
            if (c.value("cPrsnl").toInt() == cPrsnl) ++n;
        return n;
    }
    void ownerRow(const char* list, int cPrsnl) {
        data::Cursor& c = cur(list);
        data::Record r;
        r.set("cPrsnl", core::Value(cPrsnl));
        c.appendRecord(r);
    }
    // The new row of the person (not excluded) with that post, as cShttLrv.
    int added(const QString& snils, int cDol) {
        data::Cursor& l = cur("Lorvek");
        l.clearFilter();
        l.setOrder(QString());
        for (l.goTop(); !l.eof(); l.skip())
            if (l.value("PensN").text() == snils && l.value("cDol").toInt() == cDol &&
                !l.value("NoLorvek").logical() && l.value("cShttLrv").toInt() > 29)
                return l.value("cShttLrv").toInt();
        ADD_FAILURE() << "no new row for " << snils.toStdString() << " " << cDol;
        return 0;
    }
    QDate dateOtch() const { return shell::var::DateOtch.get(); }
};

zagruzlrv::Switches switches(bool dipl, bool dataDol, bool kateg = false) {
    zagruzlrv::Switches sw;
    sw.dipl = dipl;
    sw.dataDolNomPrik = dataDol;
    sw.kateg = kateg;
    return sw;
}

}  // namespace

TEST(ZagruzFinishRefusal, MappingFirstThenFiveTimesTheRowsToAddOrExclude) {
    const QString ratio = QStringLiteral(
                              "Количество найденных записей должно быть, по крайней мере, в пять раз больше, "
                              "чем количество записей для исключения и добавления.") +
                          kCr + QStringLiteral("Загрузка производится не будет.");
    struct Case {
        int notZagruz, change, sovp, appDel;
        bool maker;
        bool refusedForRatio;
    };
    const Case cases[] = {
        {0, 4, 6, 2, false, false},  // 10 = 5 x 2 passes
        {0, 4, 5, 2, false, true},   // 9 is refused
        {0, 0, 0, 0, false, false},  // nothing to add or exclude
        {0, 0, 1, 1, true, false},   // the maker's site is not asked
        {0, 0, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        const QString t = zagruzfinish::RefusalText(c.notZagruz, c.change, c.sovp, c.appDel, c.maker);
        EXPECT_EQ(t, c.refusedForRatio ? ratio : QString())
            << c.change << "+" << c.sovp << " vs " << c.appDel;
    }
    // Unmapped records come first, whatever the ratio and the mode.
    for (bool maker : {false, true})
        EXPECT_EQ(zagruzfinish::RefusalText(3, 0, 0, 7, maker),
                  "Загрузка производиться не будет, так как для записей файла (3) не указано соответствие "
                  "отделений или должностей (кнопки \"Отделения\", \"Должности\" в списке работников для "
                  "загрузки).");
}

TEST_F(Load, TheButtonRefusesUnmappedRecordsAndAsksBeforeLoading) {
    hrfile::mapAll(s());
    auto r = records();
    r[2] = withElement(r[2], "Отделение", "Неизвестное отделение");
    compared(join(r), switches(true, true));
    const QString before = v(2, "Fam").text();
    script.clear();
    EXPECT_FALSE(zagruzfinish::OkZagruzData());
    EXPECT_EQ(
        script.messages(),
        QStringList{"Ошибочное действие!\rЗагрузка производиться не будет, так как для записей файла (1) "
                    "не указано соответствие отделений или должностей (кнопки \"Отделения\", "
                    "\"Должности\" в списке работников для загрузки)."});
    EXPECT_FALSE(v(2, "NoLorvek").logical());

    // Mapped: the question, and Cancel leaves everything.
    intvar::KolNotZagruz.set(0);
    script.clear();
    script.answer(forms::Button::Cancel, "завершить загрузку данных ?");
    EXPECT_FALSE(zagruzfinish::OkZagruzData());
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(v(2, "NoLorvek").logical());
    EXPECT_EQ(v(2, "Fam").text(), before);
}

// Both switch settings over the same file: what a matched row takes.
class Matched : public Load, public ::testing::WithParamInterface<bool> {};

TEST_P(Matched, RowsTakeTheFileValuesTheSwitchesAllow) {
    const bool on = GetParam();
    hrfile::mapAll(s());
    set(22, "OkPrsnFrmr", core::Value(true));  // an internal part-time row with the mark
    set(5, "cStatusLrv", core::Value(2));      // a leave whose control date is blank
    set(5, "DateStatus", core::Value(QDate()));
    const QDate orlova = v(15, "DateStatus").date();  // status 1, after the reporting month
    ASSERT_GT(orlova, dateOtch());
    const QString dipl2 = v(2, "NomerDipl").text(), prik2 = v(2, "NomerPrik").text();
    set(26, "cSpecDipl", core::Value(core::Decimal(10000007)));
    set(26, "SpecDiplDp", core::Value("Старая прочая"));
    auto r = records();
    r[1] = withElement(r[1], "Фамилия", "Соколовский");
    r[22] = withElement(r[22], "Фамилия", "Волкова");
    r[2] = withElement(withElement(r[2], "НомерДиплома", "999"), "НомерПриказа", "77");
    r[26] = withElement(r[26], "СпециальностьПоДиплому", elementOf(r[4], "СпециальностьПоДиплому"));
    data::Cursor& lx = compared(join(r), switches(on, on));
    // Catch-all codes on a record whose register row has them too.
    set(27, "cOtd", core::Value(392));
    for (lx.goTop(); !lx.eof(); lx.skip())
        if (lx.value("PensN").text() == v(27, "PensN").text()) {
            lx.setValue("cOtd", core::Value(392));
            lx.setValue("Otd", core::Value("Прочее отделение HR"));
            lx.setValue("cSpecDipl", core::Value(core::Decimal(10000007)));
            lx.setValue("SpecDipl", core::Value("Прочая специальность HR"));
            lx.setValue("cUcheb", core::Value(4710));
            lx.setValue("Ucheb", core::Value("Прочий вуз HR"));
            lx.commit();
        }
    zagruzlrv::SetCounts(compare(lx, switches(on, on)));
    ASSERT_TRUE(finish()) << script.messages().join("|").toStdString();
    EXPECT_EQ(script.messages(), QStringList{"Загрузка завершена."});

    EXPECT_EQ(v(1, "Fam").text(), "Соколовский");
    EXPECT_FALSE(v(1, "OkPrsnFrmr").logical());  // a main post's identity changed
    EXPECT_EQ(v(22, "Fam").text(), "Волкова");
    EXPECT_TRUE(v(22, "OkPrsnFrmr").logical());  // an internal part-time row keeps its mark
    EXPECT_TRUE(v(3, "OkPrsnFrmr").logical());   // nothing of its identity changed
    EXPECT_EQ(v(2, "NomerDipl").text(), on ? QString("999") : dipl2);
    EXPECT_EQ(v(2, "NomerPrik").text(), on ? QString("77") : prik2);
    EXPECT_EQ(v(20, "DolDop").text(), hrfile::dictName(s(), "rDol", 4279));
    EXPECT_EQ(v(27, "OtdDop").text(), "Прочее отделение HR");
    EXPECT_EQ(v(27, "SpecDiplDp").text(), on ? QString("Прочая специальность HR") : QString());
    EXPECT_EQ(v(27, "UchebDop").text(), on ? QString("Прочий вуз HR") : QString());
    EXPECT_EQ(v(26, "SpecDiplDp").text(), "Старая прочая");  // the code changed, its text stays
    EXPECT_EQ(v(5, "DateStatus").date(), dateOtch().addDays(180));
    EXPECT_EQ(v(15, "DateStatus").date(), orlova);
    for (int id : {1, 2, 5, 15, 22, 26, 27}) EXPECT_FALSE(v(id, "NoLorvek").logical()) << id;
}

INSTANTIATE_TEST_SUITE_P(Switches, Matched, ::testing::Bool());

TEST_F(Load, TheCategoryIsWrittenForTheSameSpecialityOnlyAndTheLoadGoesOn) {
    hrfile::mapAll(s());
    auto r = records();
    // A further post of Макаров whose file category is of another speciality: his kept.
    const QString further = withElement(
        withElement(withElement(r[17], "ВидОклада", aVidOkl.label(2)), "Категория", aKateg.label(3)),
        "СпециальностьКатегории", elementOf(r[4], "СпециальностьКатегории"));
    r[17] = withElement(r[17], "Категория", aKateg.label(2));  // Макаров, his speciality
    r[6] = withElement(withElement(r[6], "Категория", aKateg.label(3)), "СпециальностьКатегории",
                       elementOf(r[4], "СпециальностьКатегории"));  // Фёдоров, another one
    compared(join(r, further), switches(true, true, true));
    ASSERT_TRUE(finish());
    EXPECT_EQ(
        script.messages(),
        (QStringList{"Ошибочное действие!\rУ работника Фёдоров Алексей Николаевич специальности по категории "
                     "не совпадают, данные по категории не обновились.",
                     "Ошибочное действие!\rУ работника Макаров Виктор Степанович специальности по категории "
                     "не совпадают, данные по категории не обновились.",
                     "Загрузка завершена."}));
    const int m = added(v(17, "PensN").text(), v(17, "cDol").toInt());
    EXPECT_EQ(v(m, "cSpec").num().toInt64(), 301);
    EXPECT_EQ(v(m, "cKateg").toInt(), 1);  // his row's, kept aside before the file's values
    EXPECT_EQ(v(17, "cKateg").toInt(), 2);
    EXPECT_EQ(v(6, "cKateg").toInt(), 1);
    EXPECT_EQ(v(6, "cSpec").num().toInt64(), 102);
}

TEST_F(Load, NewRowsTakeTheirDonorsDetailsAndLists) {
    hrfile::mapAll(s());
    // Богданова: two rows owning older post records only; the last one is her donor.
    {
        data::Cursor& c = cur("FrmrLichDelo");
        for (c.goTop(); !c.eof(); c.skip())
            if (c.value("cPrsnl").toInt() == 11) c.deleteRecord();
    }
    ownerRow("LichDelo", 11);
    ownerRow("LichDelo", 23);
    ownerRow("Nagrad", 23);
    // Волков: his first row owns federal post records, his second an older one: the first wins.
    ownerRow("LichDelo", 22);
    // Морозова's row with the fields a new row resets.
    set(2, "StrUtochn", core::Value("уточнить"));
    set(2, "NoShtt", core::Value(true));
    set(2, "cUtochDol", core::Value(5));
    set(2, "OtdDop", core::Value("доп"));
    set(2, "DtPovKv", core::Value(QDate(2024, 3, 1)));
    set(1, "DtPovKv", core::Value(QDate(2023, 5, 6)));
    set(1, "SeriaSert", core::Value("СС"));
    set(1, "DniUcheb", core::Value(36));
    set(12, "DtPovKv", core::Value(QDate(2022, 1, 2)));

    auto r = records();
    const QString otd4 = elementOf(r[4], "Отделение");
    const QString moved = withElement(r[2], "Отделение", otd4);  // Морозова moves
    r[2] = moved;
    const QString volkovExt = withElement(withElement(r[4], "ВидОклада", aVidOkl.label(3)), "Должность",
                                          elementOf(r[5], "Должность"));
    const QString bogdanova = withElement(r[11], "Должность", elementOf(r[14], "Должность"));
    const QString vorobInt = withElement(withElement(withElement(r[12], "ВидОклада", aVidOkl.label(2)),
                                                     "Должность", elementOf(r[7], "Должность")),
                                         "НомерДиплома", "555");
    QString stranger = withElement(withElement(r[16], "СНИЛС", "111-111-111 45"), "Фамилия", "Абдуллаев");
    stranger = withElement(withElement(stranger, "Статус", aStatusLrv.label(2)), "НомерДиплома", "777");
    compared(join(r, volkovExt + bogdanova + vorobInt + stranger), switches(false, true));
    EXPECT_EQ(intvar::KolApp.get(), 5);
    EXPECT_EQ(intvar::KolDel.get(), 1);
    // The stranger is tied to Соколов's row.
    data::Cursor& p = cur("ProtokolZagrLrvXml");
    for (p.goTop(); !p.eof(); p.skip())
        if (p.value("PensN").text() == "111-111-111 45") {
            p.setValue("cShttLrvSootv", core::Value(1));
            p.commit();
        }
    std::map<QString, int> lists2;
    for (const QString& l : zagruzplan::CopiedLists()) lists2[l] = owned(l, 2);
    const data::Record row1 = at(1).scatter(), row2 = at(2).scatter(), row12 = at(12).scatter();
    ASSERT_TRUE(finish()) << script.messages().join("|").toStdString();

    // The moved worker: the old row excluded today, a new row with new numbers and her lists.
    EXPECT_TRUE(v(2, "NoLorvek").logical());
    EXPECT_EQ(v(2, "eDateLrv").date(), core::today());
    EXPECT_EQ(v(2, "cPrichina").toInt(), 0);
    const int m = added(row2.get("PensN").text(), row2.get("cDol").toInt());
    const int mp = v(m, "cPrsnl").toInt();
    EXPECT_NE(mp, 2);
    EXPECT_EQ(v(m, "cOtd").toInt(), v(4, "cOtd").toInt());
    EXPECT_EQ(v(m, "DtPovKv").date(), QDate(2024, 3, 1));  // the old row's other details
    EXPECT_EQ(v(m, "sDateLrv").date(), core::today());
    EXPECT_EQ(v(m, "ChgDate").date(), core::today());
    for (const char* f : {"StrUtochn", "OtdDop", "DolDop", "SpecDiplDp"}) EXPECT_EQ(v(m, f).text(), "") << f;
    for (const char* f : {"NoShtt", "OkPrsnFrmr", "OkAdrFrmr", "OkBaza", "NoLorvek", "sVrachom", "NoDelUpg"})
        EXPECT_FALSE(v(m, f).logical()) << f;
    EXPECT_EQ(v(m, "cUtochDol").toInt(), 0);
    EXPECT_FALSE(v(m, "eDateLrv").date().isValid());
    for (const QString& l : zagruzplan::CopiedLists()) {
        EXPECT_EQ(owned(l, mp), lists2[l]) << l.toStdString();
        EXPECT_EQ(owned(l, 2), lists2[l]) << l.toStdString();  // the old row keeps its own
    }
    EXPECT_GT(lists2["FrmrAdres"], 0);
    for (const char* l : {"Zarpl", "FrmrLichDelo", "FrmrNeIspol"}) EXPECT_EQ(owned(l, mp), 0) << l;

    // Волков's new external post copies his first row's lists.
    const int w = added(v(4, "PensN").text(), v(5, "cDol").toInt());
    EXPECT_EQ(owned("Nagrad", v(w, "cPrsnl").toInt()), owned("Nagrad", 4));
    EXPECT_EQ(owned("LichDelo", v(w, "cPrsnl").toInt()), 0);
    // Богданова's from her last row with an older post record.
    const int b = added(v(11, "PensN").text(), v(14, "cDol").toInt());
    EXPECT_EQ(owned("Nagrad", v(b, "cPrsnl").toInt()), 1);
    EXPECT_EQ(owned("LichDelo", v(b, "cPrsnl").toInt()), 1);
    // Воробьёва's internal post: her first row's details, no lists, the diploma kept (switch off).
    const int vi = added(row12.get("PensN").text(), v(7, "cDol").toInt());
    EXPECT_EQ(v(vi, "DtPovKv").date(), QDate(2022, 1, 2));
    EXPECT_EQ(v(vi, "NomerDipl").text(), row12.get("NomerDipl").text());
    EXPECT_EQ(v(vi, "cKateg").toInt(), row12.get("cKateg").toInt());
    for (const QString& l : zagruzplan::CopiedLists()) EXPECT_EQ(owned(l, v(vi, "cPrsnl").toInt()), 0);
    // The stranger: blank but for the file and Соколов's 27 fields.
    const int a = added("111-111-111 45", v(16, "cDol").toInt());
    for (const QString& f : zagruzplan::SootvFields())
        EXPECT_EQ(v(a, f.toLatin1().constData()), row1.get(f)) << f.toStdString();
    EXPECT_EQ(v(a, "Fam").text(), "Абдуллаев");
    EXPECT_EQ(v(a, "DateStatus").date(), dateOtch().addDays(180));
    EXPECT_EQ(v(a, "Primech").text(), "");

    // Five new rows, each with numbers of its own.
    std::set<int> shtt, prsnl;
    for (int id : {m, w, b, vi, a}) {
        shtt.insert(id);
        prsnl.insert(v(id, "cPrsnl").toInt());
    }
    EXPECT_EQ(shtt, (std::set<int>{30, 31, 32, 33, 34}));
    EXPECT_EQ(prsnl.size(), 5u);
    data::Cursor& max = cur("Max");
    max.goTo(1);
    EXPECT_EQ(max.value("cShttLrv").toInt(), 34);

    // A second comparison finds everything matched.
    const zagruzlrv::Counts again = compare(load(join(records())), switches(false, true));
    EXPECT_EQ(again.kolApp + again.kolDel, 0);
}

TEST_F(Load, TwinRowsAreChangedAndExcludedByTheirOwnIdentifiersAndRowsGoneMeanwhileAreSkipped) {
    hrfile::mapAll(s());
    // A second row with Новикова's SNILS, post, department and kind.
    data::Record twin = at(5).scatter();
    twin.set("cShttLrv", core::Value(30));
    twin.set("cPrsnl", core::Value(30));
    twin.clearImage();
    cur("Lorvek").appendRecord(twin);
    data::Cursor& max = cur("Max");
    max.goTo(1);
    max.setValue("cShttLrv", core::Value(30));
    max.commit();
    auto r = records();
    r.erase(30);
    r[5] = withElement(r[5], "Ставка", "0,25");
    r[9] = withElement(r[9], "Ставка", "0,25");
    r.erase(13);  // to be excluded
    compared(join(r), switches(true, true));
    // Meanwhile another workstation deletes one row and excludes another.
    at(9).deleteRecord();
    set(13, "NoLorvek", core::Value(true));
    set(13, "eDateLrv", core::Value(QDate(2020, 1, 1)));
    ASSERT_TRUE(finish());
    EXPECT_EQ(script.messages(),
              QStringList{"Загрузка завершена.\rПропущено строк, удаленных или исключенных на другом рабочем "
                          "месте: 2."});
    EXPECT_EQ(v(5, "Stav").num(), *core::Decimal::parse("0.25"));
    EXPECT_FALSE(v(5, "NoLorvek").logical());
    EXPECT_TRUE(v(30, "NoLorvek").logical());
    EXPECT_NE(v(30, "Stav").num(), *core::Decimal::parse("0.25"));
    EXPECT_EQ(v(9, "Stav").num(), at(9).value("Stav").num());
    EXPECT_TRUE(at(9).deleted());
    EXPECT_EQ(v(13, "eDateLrv").date(), QDate(2020, 1, 1));
}

TEST_F(Load, NumbersRunningOutStopTheLoadAsAFailedWriteWithoutStamps) {
    hrfile::mapAll(s());
    auto r = records();
    r[8] = withElement(r[8], "Ставка", "0,25");  // written before the new row
    const QString stranger = withElement(r[16], "СНИЛС", "111-111-111 45");
    compared(join(r, stranger), switches(true, true));
    data::Cursor& max = cur("Max");
    max.goTo(1);
    max.setValue("cShttLrv", core::Value(kMaxNomerLorvek));
    max.commit();
    data::Cursor& recv = cur("RecvLpu");
    recv.goTo(1);
    const int kol = recv.value("KolSinhr").toInt();
    script.clear();
    script.answer(forms::Button::Ok, "завершить загрузку данных ?");
    // It ran, though it stopped: the dialog loads this protocol no more.
    EXPECT_TRUE(zagruzfinish::OkZagruzData());
    EXPECT_EQ(script.pending(), 0);
    // The matched rows go first: Семёнов's rate and the catch-all posts' companions of the demo.
    const QString exhausted = QStringLiteral("Исчерпаны номера записей Лорвека (не более 99999).");
    EXPECT_EQ(script.messages(),
              (QStringList{"Ошибочное действие!\r" + exhausted,
                           "Ошибочное действие!\rЗагрузка прервана: записано строк - 5.\r" + exhausted}));
    EXPECT_EQ(v(20, "DolDop").text(), hrfile::dictName(s(), "rDol", 4279));
    EXPECT_EQ(v(8, "Stav").num(), *core::Decimal::parse("0.25"));  // no undo
    recv.refresh();
    recv.goTo(1);
    EXPECT_EQ(recv.value("KolSinhr").toInt(), kol);
}

TEST_F(Load, TheLoadStampsTheOrganisationsRowAndTheGlobals) {
    hrfile::mapAll(s());
    auto r = records();
    r[8] = withElement(r[8], "Ставка", "0,25");
    compared(join(r), switches(true, true));
    data::Cursor& recv = cur("RecvLpu");
    recv.goTo(1);
    const int kol = recv.value("KolSinhr").toInt();
    ASSERT_TRUE(finish());
    recv.refresh();
    recv.goTo(1);
    EXPECT_EQ(recv.value("KolSinhr").toInt(), kol + 1);
    EXPECT_EQ(recv.value("DtSinhStav").date(), dateOtch());
    EXPECT_EQ(recv.value("CheckSinhr").num().toInt64(),
              CheckSummaSinhron(recv.value("cLpu").toInt(), dateOtch(), recv.value("DateOsnOrg").date()));
    EXPECT_EQ(recv.value("DtXmlZagr").date(), core::today());
    EXPECT_EQ(shell::Vars().get("DtSinhStav").date(), dateOtch());
    EXPECT_EQ(shell::Vars().get("DtXmlZagr").date(), core::today());
}

namespace {

// Every text a print of the final dialog put on its pages, and the PDF of it.
struct Printed {
    QStringList texts;
    QString layout;
};

}  // namespace

TEST_F(Load, BothProtocolsPrintTheirRowsWithTheLocalNamesAndLeaveTheProtocolAsItWas) {
    hrfile::mapAll(s());
    auto r = records();
    const QString otd4 = elementOf(r[4], "Отделение");
    r[2] = withElement(r[2], "Отделение", otd4);  // Морозова moves: one added, one excluded
    r[8] = withElement(r[8], "Ставка", "0,25");   // Семёнов's rate
    compared(join(r), switches(true, true));
    const QString pdfDir = qEnvironmentVariable("I47PDF", dir() + QStringLiteral("/pdf"));
    QDir().mkpath(pdfDir);
    Printed got;
    SetAskRepHook([&] {
        report::RecordingSink rec;
        ASSERT_TRUE(RepToSink(rec));
        got.layout = PrintJob().RepName;
        for (const auto& e : rec.events())
            if (e.kind == report::RecordingSink::Kind::Text) got.texts << e.text.text;
        report::writePdf(rec, pdfDir + QLatin1Char('/') + got.layout + QStringLiteral(".pdf"));
    });
    struct Unhook {
        ~Unhook() { SetAskRepHook({}); }
    } unhook;
    data::Cursor& p = cur("ProtokolZagrLrvXml");
    const QString dol2 = hrfile::dictName(s(), "rDol", v(2, "cDol").toInt());

    zagruzfinish::PrintPribilVibil();
    EXPECT_EQ(got.layout, "PribilVibilXml");
    EXPECT_EQ(got.texts.count("Морозова"), 2);
    EXPECT_TRUE(got.texts.contains("добавление"));
    EXPECT_TRUE(got.texts.contains("исключение"));
    EXPECT_TRUE(got.texts.contains(dol2));
    EXPECT_TRUE(got.texts.contains(hrfile::dictName(s(), "rOtd", v(4, "cOtd").toInt())));
    EXPECT_TRUE(got.texts.contains("Будут добавлены в Лорвек: 1"));
    EXPECT_TRUE(got.texts.contains("Будут исключены из Лорвека: 1"));
    EXPECT_FALSE(got.texts.contains("Семёнов"));
    EXPECT_TRUE(p.filterText().isEmpty());
    EXPECT_TRUE(p.relationKeys().isEmpty());

    got = {};
    zagruzfinish::PrintChange();
    EXPECT_EQ(got.layout, "ChangeXml");
    EXPECT_TRUE(got.texts.join("|").contains("Семёнов"));
    EXPECT_TRUE(got.texts.contains("Ставка;"));
    EXPECT_TRUE(got.texts.contains("Всего корректируемых записей: 1"));
    EXPECT_FALSE(got.texts.join("|").contains("Морозова"));
    EXPECT_TRUE(p.filterText().isEmpty());
    for (const char* name : {"PribilVibilXml", "ChangeXml"})
        EXPECT_GT(QFileInfo(pdfDir + "/" + name + ".pdf").size(), 1000) << name;

    // Nothing changed: the protocol is empty and says so.
    got = {};
    script.clear();
    compared(join(records()), switches(true, true));
    zagruzfinish::PrintChange();
    EXPECT_TRUE(got.layout.isEmpty());
    EXPECT_EQ(script.messages(), QStringList{"Записи для отчета отсутствуют."});
}

namespace {

class DemoLoad : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        f = std::make_unique<shelltest::ShellFolder>(QDate::currentDate());
        start(*f);
    }
    void TearDown() override {
        shelltest::StartedShell::TearDown();
        f.reset();
    }
    std::unique_ptr<shelltest::ShellFolder> f;
};

}  // namespace

// The demo's HR file as a clerk takes it: its unmapped department mapped, compared, loaded; the
// next comparison finds every record in the register.
TEST_F(DemoLoad, TheSampleMappedComparedAndLoadedIsFoundWholeTheNextTime) {
    QTemporaryDir d;
    const QString path = mkdata::writeHrFile(d.path());
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const auto workers = zagruzlrv::ReadWorkers(xmlline::DecodeFile(in.readAll()));
    data::Session& s = shell::Sess();
    auto compareFile = [&] {
        data::Cursor& lx = UseTempPrg(s, QStringLiteral("LorvekXml"));
        zagruzlrv::FillLorvekXml(lx, workers);
        zagruzlrv::LookupMappings(lx);
        data::Cursor& p = UseTempPrg(s, QStringLiteral("ProtokolZagrLrvXml"));
        const zagruzlrv::Counts n = zagruzlrv::BuildProtokol(lx, p, zagruzlrv::SwitchesFor(101));
        zagruzlrv::SetCounts(n);
        zagruzlrv::SetSwitches(zagruzlrv::SwitchesFor(101));
        return n;
    };
    ASSERT_EQ(compareFile().kolNotZagruz, 1);
    // The department the demo leaves unmapped takes the codes of a mapped one.
    data::Cursor& otd = s.cursor(QStringLiteral("sOtd"));
    data::Record codes;
    for (otd.goTop(); !otd.eof(); otd.skip())
        if (otd.value("cOtd").toInt() > 0) codes = otd.scatter();
    for (otd.goTop(); !otd.eof(); otd.skip())
        if (otd.value("cOtd").toInt() == 0) {
            for (const char* c : {"cOtd", "cVidOtd", "cVidMp", "cVidStruct"}) otd.setValue(c, codes.get(c));
            otd.commit();
        }
    const zagruzlrv::Counts n = compareFile();
    ASSERT_EQ(n.kolNotZagruz, 0);
    EXPECT_EQ(n.kolApp, 3);
    script.clear();
    script.answer(forms::Button::Ok, "завершить загрузку данных ?");
    EXPECT_TRUE(zagruzfinish::OkZagruzData()) << script.messages().join("|").toStdString();
    EXPECT_EQ(script.messages().last(), "Загрузка завершена.");
    const zagruzlrv::Counts again = compareFile();
    EXPECT_EQ(again.kolApp, 0);
    EXPECT_EQ(again.kolDel, 0);
    EXPECT_EQ(again.kolSovp + again.kolChange, n.kolSovp + n.kolChange + n.kolApp);
    data::Cursor& p = s.cursor(QStringLiteral("ProtokolZagrLrvXml"));
    QStringList changes;
    for (p.goTop(); !p.eof(); p.skip())
        if (!p.value("StrChange").text().isEmpty())
            changes << p.value("Fam").text() + ": " + p.value("StrChange").text();
    // And nothing of it differs any more.
    EXPECT_EQ(changes, QStringList{});
}
