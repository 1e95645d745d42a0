/*
 * Tests the mappings that tie names from imported data to dictionary codes, from the save rules
 * through to the stored row, the open import and the exported workbook. PrepareEdit builds an
 * EditState from the row the table stands on, SaveSootv checks and stores it, then passes it to
 * the import target registered under the edit's mode. Dialog answers are queued in script before
 * the call that asks, and messages gather there until cleared. The import test skips the dialogs
 * and applies mappings straight to loaded worker records.
 */
#include "integration/sootv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "integration/zagruzlrv.h"
#include "shell/variables.h"
#include "tests/integration/fixture.h"

using namespace sootv;

namespace {

EditState state(Kind k, const QString& chosen, long long code, int vidOtd = 0, int vidMp = 0,
                int vidStruct = 0) {
    EditState e;
    e.kind = k;
    e.chosenName = chosen;
    e.codes = {code, vidOtd, vidMp, vidStruct};
    return e;
}

// Stands in for an open import and keeps each call as one string, kind number first, so a test can
// compare both the content and the number of calls.
struct FakeTarget : ImportTarget {
    QStringList calls;
    void applyMapping(Kind kind, const QString& name, const Codes& c) override {
        calls << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(int(kind))
                     .arg(name)
                     .arg(c.code)
                     .arg(c.cVidOtd)
                     .arg(c.cVidMp)
                     .arg(c.cVidStruct);
    }
};

}  // namespace

TEST(SootvRules, TheLastFailingRuleIsReported) {
    struct Case {
        EditState e;
        const char* error;
    };
    // The first case breaks every department rule at once and expects the structure message, which
    // fixes that rule as the last to run. The next four break one field each. For the other kinds
    // a missing code outranks a missing name, and a name of blanks counts as missing.
    const std::vector<Case> cases = {
        {state(Kind::Otd, "", 0), "Вид структуры не указан."},
        {state(Kind::Otd, "Терапия", 5, 0, 1, 1), "Условия медицинский помощи не указаны."},
        {state(Kind::Otd, "Терапия", 0, 1, 1, 1), "Соответствующее отделение не указано."},
        {state(Kind::Otd, "", 5, 1, 1, 1), "Отделение не указано."},
        {state(Kind::Otd, "Терапия", 5, 1, 0, 1), "Вид медицинской помощи не указан."},
        {state(Kind::Otd, "Терапия", 5, 7, 5, 6), ""},
        {state(Kind::Dol, "", 0), "Соответствующая должность не указана."},
        {state(Kind::Dol, "  ", 4001), "Должность не указана."},
        {state(Kind::Dol, "Врач (Врачи)", 4001), ""},
        {state(Kind::Ucheb, "", 0), "Соответствующее учебное заведение не указано."},
        {state(Kind::Ucheb, "", 12), "Учебное заведение не указано."},
        {state(Kind::Spec, "", 0), "Соответствующая специальность по диплому не указана."},
        {state(Kind::Spec, "Лечебное дело ()", 0), "Соответствующая специальность по диплому не указана."},
        {state(Kind::Spec, "", 31), "Специальность по диплому не указана."},
    };
    for (const Case& c : cases) {
        const core::Verdict v = SaveRules(c.e.kind).run(c.e);
        // An empty error means that all rules passed.
        EXPECT_EQ(v.error, QString::fromUtf8(c.error))
            << int(c.e.kind) << " " << c.e.chosenName.toStdString();
    }
}

class Sootv : public inttest::Started {
  protected:
    // A mapping row with a name and no codes; the table stands on it.
    void unmapped(const char* table, const QString& name) {
        // PrepareEdit gets no row name, so tests rely on the position left here. The first field's
        // name serves as the name of the order too. A failed ASSERT leaves this helper but not the
        // calling test.
        hrfile::addMapping(s(), table, name, data::Record());
        data::Cursor& c = cur(table);
        c.setOrder(c.fields()[0].name);
        ASSERT_TRUE(c.seek(core::Value(name)));
    }
    // Joins the codes after the name field, so an unmapped department gives "0 0 0 0" while a
    // missing row gives "none".
    QString row(const char* table, const QString& name) {
        data::Cursor& c = cur(table);
        data::CursorState keep(c);
        c.setOrder(c.fields()[0].name);
        if (!c.seek(core::Value(name))) return "none";
        QStringList v;
        for (int i = 1; i < c.fieldCount(); ++i) v << QString::number(c.value(i).num().toInt64());
        return v.join(' ');
    }
};

TEST_F(Sootv, SaveWritesTheRowAndTheOpenImportOfItsMode) {
    FakeTarget shtat, lorvek;
    ImportTargetScope a("Shtat", shtat), b("Lorvek", lorvek);
    unmapped("sOtd", "Хирургия");
    EditState e = PrepareEdit(Kind::Otd, "Shtat");
    EXPECT_EQ(e.name, "Хирургия");
    EXPECT_EQ(e.chosenName, "");
    e.codes = {2, 2, 2, 4};
    e.chosenName = "Хирургическое";

    // Cancel must stop everything: the row keeps its zeros, no import is called and no message
    // appears. The same edit can then be saved with Ok.
    script.answer(forms::Button::Cancel, "записать ?");
    EXPECT_FALSE(SaveSootv(e));
    EXPECT_EQ(row("sOtd", "Хирургия"), "0 0 0 0");
    EXPECT_TRUE(shtat.calls.isEmpty());
    EXPECT_TRUE(script.messages().isEmpty());

    script.answer(forms::Button::Ok, "записать ?");
    EXPECT_TRUE(SaveSootv(e));
    EXPECT_EQ(row("sOtd", "Хирургия"), "2 2 2 4");
    // The leading 0 is the number of Kind::Otd. Only the Shtat target is called, because the edit
    // was prepared for that mode.
    EXPECT_EQ(shtat.calls, QStringList{"0 Хирургия 2 2 2 4"});
    EXPECT_TRUE(lorvek.calls.isEmpty());
    EXPECT_EQ(script.messages(), QStringList{"Проведена запись соответствия для отделения."});

    // A failing rule writes nothing and asks nothing.
    script.clear();
    e.codes.cVidMp = 0;
    EXPECT_FALSE(SaveSootv(e));
    EXPECT_EQ(script.messages(), QStringList{"Ошибочное действие!\rВид медицинской помощи не указан."});
    EXPECT_EQ(row("sOtd", "Хирургия"), "2 2 2 4");
    // The row is read back mapped, with the dictionary's name.
    EXPECT_EQ(PrepareEdit(Kind::Otd, "Lorvek").chosenName, MappedName(Kind::Otd, 2));
    // Without this check the comparison above would also pass if both names were empty.
    EXPECT_FALSE(MappedName(Kind::Otd, 2).isEmpty());
}

// The catch-all code is accepted, but its save shows a notice, with the address taken from
// EmailKons, before the usual confirmation. A school has one code, so its row reads just "4711".
TEST_F(Sootv, CatchAllInstitutionNamesTheConsultationAddress) {
    shell::var::EmailKons.set("help@example.org");
    unmapped("sUcheb", "ПТУ N 5");
    EditState e = PrepareEdit(Kind::Ucheb, "Lorvek");
    e.codes.code = kProchieUcheb;
    e.chosenName = "Прочие учебные заведения";
    script.answer(forms::Button::Ok, "записать ?");
    EXPECT_TRUE(SaveSootv(e));
    ASSERT_EQ(script.messages().size(), 2);
    EXPECT_EQ(script.messages()[0],
              "Элемент \"Прочие учебные заведения\" необходимо использовать только для немедицинских учебных "
              "заведений.\rЕсли медицинского учебного заведения нет в справочнике, то сообщите на адрес "
              "help@example.org.");
    EXPECT_EQ(script.messages()[1], "Соответсвие записано.");
    EXPECT_EQ(row("sUcheb", "ПТУ N 5"), "4711");
}

TEST_F(Sootv, MappingsReachTheRecordsOfTheWorkerImport) {
    const QString body = QStringLiteral(
        "<Работник><Фамилия>А</Фамилия><Отделение>Хирургия</Отделение><Должность>Хирург</Должность>"
        "<Ставка>1</Ставка><СпециальностьПоДиплому>Лечебное дело</СпециальностьПоДиплому></Работник>"
        "<Работник><Фамилия>Б</Фамилия><Отделение> Хирургия </Отделение><Должность>Сестра</Должность>"
        "<Ставка>1</Ставка><СпециальностьКатегории>Лечебное дело</СпециальностьКатегории>"
        "<СпециальностьИнтернатурыОрдинатуры>Лечебное дело</СпециальностьИнтернатурыОрдинатуры>"
        "</Работник>"
        "<Работник><Фамилия>В</Фамилия><Отделение>Хирургия</Отделение><Должность>Хирург</Должность>"
        "<Ставка>1</Ставка><ДатаРождения>31.02.1980</ДатаРождения></Работник>");
    data::Cursor& lx = load(hrfile::document(body));
    // Lists each worker with + while NotZagruz is set and - once it is lifted. Both lambdas leave
    // the cursor past the last record, so ApplyMapping must not depend on where it stands.
    auto marks = [&] {
        QStringList m;
        for (lx.goTop(); !lx.eof(); lx.skip())
            m << lx.value("Fam").text() + (lx.value("NotZagruz").logical() ? "+" : "-");
        return m.join(' ');
    };
    auto codes = [&](const char* f) {
        QStringList m;
        for (lx.goTop(); !lx.eof(); lx.skip())
            m << QString::number(lx.value(QString::fromLatin1(f)).num().toInt64());
        return m.join(' ');
    };
    EXPECT_EQ(marks(), "А+ Б+ В+");
    // The name here ends in a blank and Б's department has blanks on both sides, yet all three
    // records get code 2: outer blanks do not count in the match.
    zagruzlrv::ApplyMapping(lx, Kind::Otd, "Хирургия ", {2, 2, 2, 4});
    EXPECT_EQ(codes("cOtd"), "2 2 2");
    EXPECT_EQ(marks(), "А+ Б+ В+");  // no post mapped yet
    // Хирург fits А and В. А now has department and post mapped, so its mark goes; Б is a Сестра,
    // a post still without a mapping.
    zagruzlrv::ApplyMapping(lx, Kind::Dol, "Хирург", {4002});
    EXPECT_EQ(marks(), "А- Б+ В+");  // В keeps its mark: its birth date is no date
    // This mapping has a zero cVidOtd, so it is incomplete, but А stays unmarked.
    zagruzlrv::ApplyMapping(lx, Kind::Otd, "Хирургия", {2, 0, 2, 4});
    EXPECT_EQ(marks(), "А- Б+ В+");  // a mark is never set again here
    // One speciality name is matched against several source fields: А gets its diploma code, Б
    // both of its other codes, and В, which names no speciality, stays at 0.
    zagruzlrv::ApplyMapping(lx, Kind::Spec, "Лечебное дело", {31});
    EXPECT_EQ(codes("cSpecDipl"), "31 0 0");
    EXPECT_EQ(codes("cSpcDopObr"), "0 31 0");
    EXPECT_EQ(codes("cSpec"), "0 31 0");
    // The name equals a department, but a school mapping looks at the school field alone, so
    // nothing changes.
    zagruzlrv::ApplyMapping(lx, Kind::Ucheb, "Хирургия", {9});
    EXPECT_EQ(codes("cUcheb"), "0 0 0");
}

TEST_F(Sootv, ExportWritesTheListAndReplacesItsFile) {
    hrfile::addMapping(s(), "sOtd", "Хирургия", [] {
        data::Record r;
        r.set("cOtd", 2), r.set("cVidOtd", 2), r.set("cVidMp", 2), r.set("cVidStruct", 4);
        return r;
    }());
    hrfile::addMapping(s(), "sOtd", "Аптека", data::Record());
    cur("sOtd").goTop();
    // Export walks the table, so the record number is kept to show that the user's row is current
    // again afterwards.
    const uint32_t at = cur("sOtd").recno();
    const QString path = ExportSootv(Kind::Otd);
    EXPECT_EQ(cur("sOtd").recno(), at);
    EXPECT_EQ(QFileInfo(path).fileName(), "Отделения.xlsx");
    EXPECT_EQ(script.messages(), QStringList{"Выгружен файл\r" + path});
    // The export must not leave a table called Sootv open in the session.
    EXPECT_EQ(s().find("Sootv"), nullptr);
    // Reads the workbook with an independent library, so python3 with openpyxl is needed. Empty
    // cells print as nothing, and trimming drops the last line break, which would otherwise count
    // as a row.
    auto readBack = [&] {
        QProcess py;
        py.start("/usr/bin/python3", {"-c",
                                      "import sys, openpyxl\n"
                                      "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                      "for r in ws.iter_rows(values_only=True): print('|'.join('' if v is "
                                      "None else str(v) for v in r))\n",
                                      path});
        EXPECT_TRUE(py.waitForFinished(30000));
        return QString::fromUtf8(py.readAllStandardOutput()).trimmed().split('\n');
    };
    const QString otd2 = MappedName(Kind::Otd, 2);
    // Хирургия was added first but comes second: the list is sorted by name. An unmapped row is
    // exported too, with an empty dictionary name and zero codes.
    EXPECT_EQ(readBack(), (QStringList{"NameLpu|NameLrv|cNameLrv|cVidOtd|cVidMp|cVidStruct",
                                       "Аптека||0|0|0|0", "Хирургия|" + otd2 + "|2|2|2|4"}));
    if (const QByteArray keep = qgetenv("LORVEK_SHOTS"); !keep.isEmpty())  // to look at it in a spreadsheet
        QFile::copy(path, QString::fromLocal8Bit(keep) + "/Отделения.xlsx");
    hrfile::addMapping(s(), "sOtd", "Бухгалтерия", data::Record());
    ExportSootv(Kind::Otd);
    // Four lines are the heading and three mappings. readBack still opens the first path, so this
    // shows that the second export replaced that file instead of adding to it or choosing a new
    // name.
    EXPECT_EQ(readBack().size(), 4);

    hrfile::addMapping(s(), "sSpec", "Лечебное дело", [] {
        data::Record r;
        r.set("cSpec", 31);
        return r;
    }());
    const QString spec = ExportSootv(Kind::Spec);
    EXPECT_EQ(QFileInfo(spec).fileName(), "Специальности.xlsx");
}

// Delete works on the current row and returns true only after Ok. The single message expected
// after both calls shows that Cancel reported nothing.
TEST_F(Sootv, DeleteAsksAndLeavesARowWithoutNameAlone) {
    unmapped("sDol", "Хирург");
    SootvForm form(Kind::Dol, "Lorvek");
    script.answer(forms::Button::Cancel, "удалить соответствие ?");
    EXPECT_FALSE(form.Delete());
    script.answer(forms::Button::Ok, "удалить соответствие ?");
    EXPECT_TRUE(form.Delete());
    EXPECT_EQ(script.messages(), QStringList{"Соответствие удалено."});
    EXPECT_EQ(row("sDol", "Хирург"), "none");
    // With a blank row current, Delete must return false before asking; no answer is queued, and
    // shown() must stay empty.
    cur("sDol").appendRecord(data::Record());
    script.clear();
    EXPECT_FALSE(form.Delete());
    EXPECT_TRUE(script.shown().isEmpty());
}
