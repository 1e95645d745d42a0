/*
 * Exercises the import of the HR program's worker file, from raw XML text to the protocol that
 * compares it with the register. The plain tests call ReadWorkers and BadRecordsText on strings
 * and need no session. The ZagruzLrv tests use the fixture's load, cur and script: the table
 * LorvekXml is filled and its names looked up, then it is compared or counted. Dialogs are
 * answered in advance through script, and the refusals are judged by the messages it collects.
 * DemoHrFile takes the same steps one by one against a generated demo folder.
 */
#include "integration/zagruzlrv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "integration/variables.h"
#include "platform/core/clock.h"
#include "platform/core/drive.h"
#include "tests/integration/fixture.h"
#include "tools/mkdata/mkdata.h"

using inttest::withElement;
using namespace zagruzlrv;

namespace {

const QString kCr = QStringLiteral("\r");

// Elements come as a flat list of name, value, name, value; the condition i + 1 < size drops a
// last name without a value. Each pair takes one line of its own, so a record with n pairs is n +
// 2 lines long, which the line numbers expected further down depend on.
QString rec(const QStringList& elements) {
    QString x = QStringLiteral("<Работник>\r\n");
    for (int i = 0; i + 1 < elements.size(); i += 2)
        x += QLatin1Char('<') + elements[i] + QLatin1Char('>') + elements[i + 1] + QStringLiteral("</") +
             elements[i] + QStringLiteral(">\r\n");
    return x + QStringLiteral("</Работник>\r\n");
}

// Wraps one record in a full document and reads it back. A wrong count fails the test here, and
// the default XmlWorker then returned keeps the caller from calling front() on an empty vector.
XmlWorker one(const QStringList& elements) {
    const auto w = ReadWorkers(hrfile::document(rec(elements)));
    EXPECT_EQ(w.size(), 1u);
    return w.empty() ? XmlWorker{} : w.front();
}

}  // namespace

TEST(ZagruzLrvRead, ConversionsOfTheElements) {
    struct Case {
        QStringList elements;
        const char* field;
        core::Value expected;
    };
    // The rows pin down the lenient side of the reading. A missing, empty or dashed patronymic
    // becomes "-"; a comma or a point may part the rate, and a tail such as " ст." is dropped; 85
    // becomes 1985 while 05 becomes 2005; blanks after a reference name are ignored; an &quot;
    // stays undecoded; and a text of 250 letters is cut to 200.
    const std::vector<Case> cases = {
        {{"Фамилия", "ИВАНОВ"}, "Fam", core::Value("Иванов")},
        {{"Фамилия", "Петрова-Водкина"}, "Fam", core::Value("Петрова-Водкина")},
        {{"Отчество", ""}, "Otch", core::Value("-")},
        {{"Имя", "Иван"}, "Otch", core::Value("-")},
        {{"Отчество", "-"}, "Otch", core::Value("-")},
        {{"Ставка", "0,5"}, "Stav", core::Value(*core::Decimal::parse("0.50"))},
        {{"Ставка", "1.25 ст."}, "Stav", core::Value(*core::Decimal::parse("1.25"))},
        {{"Ставка", ""}, "Stav", core::Value(core::Decimal(0))},
        {{"СерияДокумента", "45 06"}, "SeriaPasp", core::Value("4506")},
        {{"ДатаРождения", "01.02.85"}, "bDate", core::Value(QDate(1985, 2, 1))},
        {{"ДатаРождения", "01.02.05"}, "bDate", core::Value(QDate(2005, 2, 1))},
        {{"ДатаРождения", "29.02.2000"}, "bDate", core::Value(QDate(2000, 2, 29))},
        {{"Пол", "Мужской"}, "Pol", core::Value("М")},
        {{"ВидОклада", "внешнее совместительство"}, "cVidOkl", core::Value(3)},
        {{"ВидОклада", "основной   "}, "cVidOkl", core::Value(1)},
        {{"ВоинскаяОбязанность", "Призывник"}, "cVoinObyz", core::Value(4)},
        {{"Гражданство", "Лицо без гражданства"}, "cGragd", core::Value(4)},
        {{"РегистрационныйНомерДиплома", "999999"}, "RegNomDipl", core::Value(999999)},
        {{"Страна", "643"}, "cStranaGrd", core::Value(643)},
        {{"КемВыданДокумент", "ОВД &quot;Центр&quot;"}, "KemVidan", core::Value("ОВД &quot;Центр&quot;")},
        {{"Отделение", QString(250, QChar(0x0416))}, "Otd", core::Value(QString(200, QChar(0x0416)))},
    };
    for (const Case& c : cases) {
        const XmlWorker w = one(c.elements);
        EXPECT_EQ(w.get(QString::fromLatin1(c.field)), c.expected) << c.elements.join('=').toStdString();
        // A value that was defaulted, cut or converted must leave error empty, since a record with
        // an error is reported as one that will not be loaded.
        EXPECT_TRUE(w.error.isEmpty()) << w.error.toStdString();
    }
}

TEST(ZagruzLrvRead, ValuesNotTakeableAsWrittenAreNamedWithTheirLine) {
    struct Case {
        QStringList elements;
        const char* reason;
    };
    // Some of these are near misses of values accepted above: "Основной" with a capital letter is
    // not found although "основной" followed by blanks gives code 1, and 1234567 is one digit too
    // long where 999999 still fits. A SNILS needs both its dashes and the blank before the last
    // two digits.
    const std::vector<Case> cases = {
        {{"СНИЛС", "04496960299"}, "СНИЛС \"04496960299\" не записан в форме 999-999-999 99"},
        {{"СНИЛС", "044-969-602-99"}, "СНИЛС \"044-969-602-99\" не записан в форме 999-999-999 99"},
        {{"Ставка", "100"}, "Ставка \"100\" не помещается в поле (5 знаков)"},
        {{"Ставка", "полставки"}, "Ставка \"полставки\" не является числом"},
        {{"РегистрационныйНомерДиплома", "1234567"},
         "РегистрационныйНомерДиплома \"1234567\" не помещается в поле (6 знаков)"},
        {{"Страна", "123456"}, "Страна \"123456\" не помещается в поле (5 знаков)"},
        {{"ДатаРождения", "31.02.1980"}, "ДатаРождения \"31.02.1980\" не является датой"},
        {{"ДатаДиплома", "июнь 2001"}, "ДатаДиплома \"июнь 2001\" не является датой"},
        {{"ВидОклада", "Основной"}, "ВидОклада \"Основной\" не найден в справочнике"},
        {{"Категория", "1"}, "Категория \"1\" не найден в справочнике"},
    };
    for (const Case& c : cases) {
        // A name precedes the element under test, yet error must equal the reason alone: the name
        // and the line number are added later by BadRecordsText.
        const XmlWorker w = one(QStringList{"Фамилия", "Иванов", "Имя", "Иван"} + c.elements);
        EXPECT_EQ(w.error, QString::fromUtf8(c.reason));
    }
    // An empty SNILS, date or code is no error: it is simply not given.
    EXPECT_TRUE(one({"СНИЛС", "", "ДатаДиплома", "", "ВидОклада", "", "Ставка", ""}).error.isEmpty());

    // The alarm: one line per record with its opening tag's line, at most 20, then the rest counted.
    QString body;
    for (int i = 0; i < 23; ++i)
        body += rec({"Фамилия", QStringLiteral("Ф%1").arg(i), "Имя", "И", "ДатаРождения", "31.02.1980"});
    const auto workers = ReadWorkers(QStringLiteral("<Работники>\r\n") + body);
    const QString text = BadRecordsText(workers, QStringLiteral("/x/Lorvek.xml"));
    // The first dash after the name is the patronymic the reader fills in when the element is
    // missing, the second separates the worker from the reason.
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("В файле /x/Lorvek.xml обнаружены записи, которые не будут загружены:") + kCr +
        QStringLiteral("строка 2: Ф0 И - - ДатаРождения \"31.02.1980\" не является датой") + kCr +
        QStringLiteral("строка 7: Ф1 И - -")))
        << text.toStdString();
    EXPECT_TRUE(
        text.endsWith(QStringLiteral("строка 97: Ф19 И - - ДатаРождения \"31.02.1980\" не является датой") +
                      kCr + QStringLiteral("и еще 3.")))
        << text.toStdString();
    // A record without an error adds nothing, so an empty text means that there is nothing to
    // show.
    EXPECT_TRUE(BadRecordsText(ReadWorkers(rec({"Фамилия", "Иванов"})), "x").isEmpty());
}

class ZagruzLrv : public inttest::Started {};

TEST_F(ZagruzLrv, MeanRateFrom025To5Passes) {
    struct Case {
        QStringList rates;
        bool passes;
    };
    // Both ends of the range belong to it: 0.25 and 5 pass, 5.01 does not. The mean decides, not
    // the single rate: 0.2 and 0.3 give 0.25 and pass, 0.2 and 0.25 give 0.225 and fail, 4 and
    // 6.02 give 5.01 and fail.
    const std::vector<Case> cases = {
        {{"0,25"}, true},  {{"5"}, true},          {{"0.2", "0.3"}, true}, {{"0,2", "0,25"}, false},
        {{"5.01"}, false}, {{"4", "6.02"}, false}, {{""}, false},          {{"0.24", "0.26"}, true},
    };
    for (const Case& c : cases) {
        QString body;
        // An empty string stands for a record without the rate element, which counts as 0 and so
        // falls below the range.
        for (const QString& r : c.rates)
            body += r.isEmpty() ? rec({"Фамилия", "А"}) : rec({"Фамилия", "А", "Ставка", r});
        data::Cursor& lx = load(hrfile::document(body));
        EXPECT_EQ(MeanRateFits(lx), c.passes) << c.rates.join(' ').toStdString();
    }
}

TEST_F(ZagruzLrv, LookupAppendsEachNameOnceAndDropsTheUnmappedOfEarlierImports) {
    data::Cursor& otd = cur("sOtd");
    // One department is mapped to code 2, one is left without codes, and one position is mapped to
    // 4002; these are the codes the workers must receive below.
    hrfile::addMapping(s(), "sOtd", "Хирургия", [] {
        data::Record r;
        r.set("cOtd", 2), r.set("cVidOtd", 2), r.set("cVidMp", 2), r.set("cVidStruct", 4);
        return r;
    }());
    hrfile::addMapping(s(), "sOtd", "Старое", data::Record());  // left unmapped by an earlier import
    hrfile::addMapping(s(), "sDol", "Хирург", [] {
        data::Record r;
        r.set("cDol", 4002);
        return r;
    }());
    // The first worker has both names mapped. The second writes the department in capitals, which
    // matches no mapped row, and the third brings a new position as well. The third also names the
    // same speciality in two elements, so sSpec must gain one row, not two.
    const QString body =
        rec({"Фамилия", "А", "Отделение", "Хирургия", "Должность", "Хирург", "Ставка", "1"}) +
        rec({"Фамилия", "Б", "Отделение", "ХИРУРГИЯ", "Должность", "Хирург", "Ставка", "1"}) +
        rec({"Фамилия", "В", "Отделение", "ХИРУРГИЯ", "Должность", "Новая", "Ставка", "1",
             "СпециальностьПоДиплому", "Лечебное", "СпециальностьКатегории", "Лечебное"});
    data::Cursor& lx = load(hrfile::document(body));
    QStringList names;
    // Walked in name order, so the expected list is fixed. The unmapped row added above is gone,
    // and the spelling in capitals has one row with code 0 although two workers carry it.
    for (otd.setOrder("Otd"), otd.goTop(); !otd.eof(); otd.skip())
        names << otd.value("Otd").text() + "=" + QString::number(otd.value("cOtd").toInt());
    EXPECT_EQ(names, (QStringList{"ХИРУРГИЯ=0", "Хирургия=2"}));  // a name in other letters is its own row
    EXPECT_EQ(cur("sDol").count(), 2);
    EXPECT_EQ(cur("sSpec").count(), 1);
    QStringList got;
    // The columns are surname, department code, structure kind, position code and the NotZagruz
    // flag. One missing mapping is enough to set the flag: the second worker gets its position
    // code 4002 and is still held back.
    for (lx.goTop(); !lx.eof(); lx.skip())
        got << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(lx.value("Fam").text())
                   .arg(lx.value("cOtd").toInt())
                   .arg(lx.value("cVidStruct").toInt())
                   .arg(lx.value("cDol").toInt())
                   .arg(lx.value("NotZagruz").logical());
    EXPECT_EQ(got, (QStringList{"А 2 4 4002 0", "Б 0 0 4002 1", "В 0 0 0 1"}));
}

TEST_F(ZagruzLrv, ComparisonOfEightRecords) {
    // Mapping comes before the records are built, so that the unknown department given to row 11
    // is the one gap the comparison meets; the expected kolNeSootvOtd of 1 and kolNeSootvDol of 0
    // rest on this.
    hrfile::mapAll(s());
    const QString sokolov = rowXml(1);
    // Three fields are changed in one record: the rate is reported in both runs, while the issuing
    // authority and the diploma number appear only when their switch is on.
    QString morozova = withElement(rowXml(2), "Ставка", "0,75");
    morozova = withElement(morozova, "КемВыданДокумент", "Другой отдел");
    morozova = withElement(morozova, "НомерДиплома", "999");
    const QString volkovInternal =
        withElement(rowXml(22), "Пол", "Ж");  // person details: kind 2 not compared
    const QString volkovMain = withElement(rowXml(4), "Пол", "Ж");
    const QString kirillov = rowXml(25);  // his only row is excluded: he is added
    const QString bogdanova = withElement(rowXml(11), "Отделение", "Неизвестное отделение");
    const QString zaharova = withElement(rowXml(18), "ДатаРождения", "31.02.1980");
    // The first record is repeated near the end, which brings the message about duplicates; the
    // repeat must not raise kolSovp.
    const QString xml = hrfile::document(sokolov + morozova + volkovInternal + volkovMain + kirillov +
                                         bogdanova + sokolov + zaharova);

    struct Run {
        Switches sw;
        const char* morozovaChange;
    };
    // The second run turns two switches round against the defaults, so the same file gives
    // "Ставка;Номер диплома;" in one run and "Ставка;Кем выдан;" in the other.
    Switches kemVidNoDipl;
    kemVidNoDipl.kemVidTelef = true;
    kemVidNoDipl.dipl = false;
    for (const Run& run :
         {Run{Switches{}, "Ставка;Номер диплома;"}, Run{kemVidNoDipl, "Ставка;Кем выдан;"}}) {
        // Messages collected in the first run would otherwise be counted again in the second.
        script.clear();
        data::Cursor& lx = load(xml);
        ASSERT_EQ(lx.recordCount(), 8u);
        const Counts n = compare(lx, run.sw);
        EXPECT_EQ(script.messages(),
                  QStringList{"Дублирование в Лорвеке: Соколов Андрей Викторович с одинаковым отделением, "
                              "должностью и видом оклада."});
        data::Cursor& p = cur("ProtokolZagrLrvXml");
        // An added worker has no register row, so the number in its key is 0. The value packs the
        // regime, F for found, A for appended and the list of changed fields, which makes "0 F " a
        // match without changes.
        QHash<QString, QString> byRow;  // "cShttLrv/Fam" -> regime and change
        for (p.goTop(); !p.eof(); p.skip())
            byRow[QString::number(p.value("cShttLrv").toInt()) + "/" + p.value("Fam").text()] =
                QStringLiteral("%1 %2%3 %4")
                    .arg(p.value("RegimView").toInt())
                    .arg(p.value("Found").logical() ? "F" : "")
                    .arg(p.value("Append").logical() ? "A" : "")
                    .arg(p.value("StrChange").text());
        EXPECT_EQ(byRow.value("1/Соколов"), "0 F ");
        EXPECT_EQ(byRow.value("2/Морозова"), QStringLiteral("0 F ") + QString::fromUtf8(run.morozovaChange));
        EXPECT_EQ(byRow.value("22/Волков"), "0 F ");
        EXPECT_EQ(byRow.value("4/Волков"), "0 F Пол;");
        EXPECT_EQ(byRow.value("0/Кириллов"), "2 A ");
        EXPECT_EQ(byRow.value("11/Богданова"), "1  ");  // its record waits for a department mapping
        EXPECT_EQ(byRow.value("18/Захарова"), "0  ");   // its record is not takeable: the row stays
        EXPECT_FALSE(byRow.contains("25/Кириллов"));    // excluded rows take no part
        // 28 register rows take part, the excluded row 25 not among them, and the one added worker
        // makes 29.
        EXPECT_EQ(p.recordCount(), 28u + 1u);
        EXPECT_EQ(n.kolSovp, 2);
        EXPECT_EQ(n.kolChange, 2);
        EXPECT_EQ(n.kolApp, 1);
        // Four rows are found: 1, 2, 4 and 22. Row 18 is not, but it stays in regime 0 because its
        // record has an unreadable date. That leaves 28 - 4 - 1 = 23 rows counted as deletions,
        // among them row 11 with the unmapped department.
        EXPECT_EQ(n.kolDel, 28 - 4 - 1);
        EXPECT_EQ(n.kolAppDel, n.kolApp + n.kolDel);
        EXPECT_EQ(n.kolNotZagruz, 1);
        EXPECT_EQ(n.kolNeSootvOtd, 1);
        EXPECT_EQ(n.kolNeSootvDol, 0);
    }
}

TEST_F(ZagruzLrv, FileChoiceByNameAndAge) {
    const QString c = core::mapPath("C:\\");
    QDir().mkpath(c);
    // The file is opened again because setFileTime needs an open file, and the time is set after
    // the content has been written and closed, since a later write would bring the modification
    // time back to the present. A negative daysAgo dates the file in the future.
    auto write = [&](const QString& path, int daysAgo) {
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<x/>");
        out.close();
        out.open(QIODevice::ReadWrite);
        EXPECT_TRUE(out.setFileTime(core::now().addDays(-daysAgo), QFileDevice::FileModificationTime));
        out.close();
    };
    QTemporaryDir other;
    const QString lower = other.filePath("lorvek.XML");
    const QString wrong = other.filePath("Kadry.xml");
    struct Case {
        QString file;
        int daysAgo;
        bool fixed;  // in C:\ (asked), else picked
        QString expectedMessage;
    };
    const QString old = QStringLiteral("Ошибочное действие!") + kCr +
                        QStringLiteral("Выбранный файл сформирован слишком давно (") +
                        core::dtoc(core::today().addDays(-30)) + ").";
    const QString none =
        QStringLiteral("Ошибочное действие!") + kCr + QStringLiteral("Файл Lorvek.xml не выбран.");
    // The limit lies between 29 days, accepted, and 30, refused with the file's date; a date three
    // days ahead passes. Case does not matter in the name, so lorvek.XML is taken, while another
    // name and an empty pick end in the same message.
    const std::vector<Case> cases = {
        {lower, 29, false, ""},
        {lower, 30, false, old},
        {lower, -3, false, ""},
        {wrong, 0, false, none},
        {QString(), 0, false, none},
        {c + "/Lorvek.xml", 0, true, ""},
        {c + "/Lorvek.xml", 45, true,
         "Ошибочное действие!\rВыбранный файл сформирован слишком давно (" +
             core::dtoc(core::today().addDays(-45)) + ")."},
    };
    for (const Case& k : cases) {
        script.clear();
        // A file left on the mapped drive by an earlier case would bring up the question instead
        // of the picker and leave the scripted pick unused.
        QFile::remove(c + "/Lorvek.xml");
        if (!k.file.isEmpty()) write(k.file, k.daysAgo);
        if (k.fixed)
            script.answer(forms::Button::Ok, "загрузить файл");
        else
            script.pick(k.file);
        const QString got = ChooseLorvekXml();
        EXPECT_EQ(got.isEmpty(), !k.expectedMessage.isEmpty()) << k.file.toStdString();
        EXPECT_EQ(script.messages().join('|'), k.expectedMessage) << k.file.toStdString() << " " << k.daysAgo;
        // Nothing may stay pending: an unused answer or pick would mean that the other way of
        // choosing had been taken.
        EXPECT_EQ(script.pending(), 0);
    }
    QFile::remove(c + "/Lorvek.xml");
}

TEST_F(ZagruzLrv, RefusalsOfTheReading) {
    QTemporaryDir d;
    // Writes the bytes under the expected name, requires the load to be refused and returns the
    // messages joined, so that one string comparison covers both their number and their wording.
    auto run = [&](const QByteArray& bytes) {
        const QString path = d.filePath("Lorvek.xml");
        QFile out(path);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
        out.close();
        script.clear();
        EXPECT_FALSE(DoZagruzLrvLpuXml(path));
        return script.messages().join('|');
    };
    const QString structure = QStringLiteral("Структура файла описана разделе 11 инструкции к программе.");
    // This text is UTF-8 with its tags on one line, and no record is found in it. The next one is
    // a cp1251 document whose worker has no rate, so the mean is 0 and the rate check rejects the
    // file.
    EXPECT_EQ(run(QStringLiteral("<Работники><Работник><Фамилия>А</Фамилия></Работник>").toUtf8()),
              "Ошибочное действие!\rДанных в файле Lorvek.xml не обнаружено.\r" + structure);
    EXPECT_EQ(run(hrfile::cp1251(hrfile::document(rec({"Фамилия", "А"})))),
              "Ошибочное действие!\rНесоответствие структуры файла.\rЗагрузка не выполнена.\r" + structure);
    const QString missing = d.filePath("none/Lorvek.xml");
    script.clear();
    EXPECT_FALSE(DoZagruzLrvLpuXml(missing));
    ASSERT_EQ(script.messages().size(), 1);
    // Only the beginning is compared; the reason that follows the colon is left open.
    EXPECT_TRUE(script.messages()[0].startsWith(
        "Ошибочное действие!\rФайл " + QDir::toNativeSeparators(missing) + " не может быть прочитан: "));
    // A refused file may leave neither the temporary table open nor names in the reference tables,
    // so the checks have to come before LookupMappings, which appends unknown names.
    EXPECT_EQ(s().find("LorvekXml"), nullptr);
    EXPECT_EQ(cur("sOtd").count(), 0);  // nothing written
}

TEST_F(ZagruzLrv, SwitchesFromTheSettingsLists) {
    // The demo lists: 905 takes no diploma data from the file, 101 its categories and shows the
    // issuing authority and phone.
    const Switches demo = SwitchesFor(101);
    EXPECT_TRUE(demo.dipl);
    EXPECT_TRUE(demo.dataDolNomPrik);
    EXPECT_TRUE(demo.kateg);
    EXPECT_TRUE(demo.kemVidTelef);
    const Switches off = SwitchesFor(905);
    EXPECT_FALSE(off.dipl);
    EXPECT_FALSE(off.dataDolNomPrik);
    EXPECT_FALSE(off.kateg);
    EXPECT_FALSE(off.kemVidTelef);
}

TEST_F(ZagruzLrv, SpravkaCountsWhatWillBeLoaded) {
    hrfile::mapAll(s());
    // The third record gets a position no mapping knows, so it counts as found but not as
    // loadable: 3 = 2 + 1.
    data::Cursor& lx =
        load(hrfile::document(rowXml(1) + rowXml(2) + withElement(rowXml(3), "Должность", "Нет такой")));
    EXPECT_EQ(SpravkaText(lx),
              "Всего обнаружено записей в файле Lorvek.xml: 3.\rБудет загружено записей: 2.\r"
              "НЕ будет загружено записей: 1.");
}

// The demo organisation's HR file against its register and mappings, as `mkdata --hr` writes it.
class DemoHrFile : public shelltest::StartedShell {
  protected:
    // start comes last, as it works on the folder made just before it and with the modules already
    // installed.
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        f = std::make_unique<shelltest::ShellFolder>(QDate::currentDate());
        start(*f);
    }
    // The base class shuts the session down while the folder object still exists; resetting f
    // first would take the folder away under open tables.
    void TearDown() override {
        shelltest::StartedShell::TearDown();
        f.reset();
    }
    std::unique_ptr<shelltest::ShellFolder> f;
};

TEST_F(DemoHrFile, ShowsItsChangesItsNewWorkersAndItsUnmappedDepartment) {
    QTemporaryDir d;
    const QString path = mkdata::writeHrFile(d.path());
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const auto workers = ReadWorkers(xmlline::DecodeFile(in.readAll()));
    ASSERT_EQ(workers.size(), 31u);
    EXPECT_TRUE(BadRecordsText(workers, path).isEmpty());
    // From here the steps of the load are called one by one, without forms. LookupMappings has to
    // precede SpravkaText and BuildProtokol, as both depend on the mappings it finds.
    data::Session& s = shell::Sess();
    data::Cursor& lx = UseTempPrg(s, QStringLiteral("LorvekXml"));
    FillLorvekXml(lx, workers);
    EXPECT_TRUE(MeanRateFits(lx));
    LookupMappings(lx);
    EXPECT_EQ(SpravkaText(lx),
              "Всего обнаружено записей в файле Lorvek.xml: 31.\rБудет загружено записей: 30.\r"
              "НЕ будет загружено записей: 1.");
    data::Cursor& p = UseTempPrg(s, QStringLiteral("ProtokolZagrLrvXml"));
    const Counts n = BuildProtokol(lx, p, SwitchesFor(101));
    QStringList changes, added;
    for (p.goTop(); !p.eof(); p.skip()) {
        if (!p.value("StrChange").text().isEmpty())
            changes << p.value("Fam").text() + ": " + p.value("StrChange").text();
        if (p.value("Append").logical()) added << p.value("Fam").text() + " " + p.value("PensN").text();
    }
    // Sorted because the order of the changes is not at issue; the added workers are compared in
    // protocol order.
    changes.sort();
    // The demo register's category date of Макаров follows the reporting month; the file keeps the
    // date the HR program has.
    EXPECT_EQ(changes, (QStringList{"Голубева: Фамилия;", "Макаров: Дата категории;", "Морозова: Ставка;",
                                    "Семёнов: Ставка;", "Фёдоров: Телефон работника;"}));
    // The second added worker has no PensN, which leaves the blank at the end.
    EXPECT_EQ(added, (QStringList{"Гусева 112-233-445 95", "Абдуллаев "}));
    // The counts add up to the 31 records: 23 unchanged, 5 changed as listed above, 2 added and 1
    // held back by its unmapped department.
    EXPECT_EQ(n.kolSovp, 23);
    EXPECT_EQ(n.kolDel, 0);
    EXPECT_EQ(n.kolNotZagruz, 1);
    EXPECT_EQ(n.kolNeSootvOtd, 1);
    EXPECT_EQ(n.kolNeSootvDol + n.kolNeSootvUcheb + n.kolNeSootvSpec, 0);
}
