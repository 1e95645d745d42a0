/*
 * Tests the comparison of the occupied rates in the register with the list in the file
 * Синхрон.xml, from single functions up to the whole program. The first tests build rows in memory
 * and pass them through SobratPersons and Sravnit, or check the reading and editing rules alone.
 * The SinhronRun tests start the program on a temporary folder, fill fLorvek and look at the
 * stamp, the counter, the messages and the printed protocols. Two walks then interrupt the sealing
 * of the month, by a failing write here and by killing a peer process, to show that stamp and
 * status dates stay together.
 */
#include "integration/sinhron.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "app/modules.h"
#include "platform/core/clock.h"
#include "platform/core/dates.h"
#include "platform/core/drive.h"
#include "platform/data/guards.h"
#include "platform/dbf/faultfs.h"
#include "platform/report/layout.h"
#include "platform/report/paintersink.h"
#include "platform/report/recordingsink.h"
#include "register/commonlorvek.h"
#include "shell/globals.h"
#include "shell/printrep.h"
#include "shell/tempcursors.h"
#include "shell/variables.h"
#include "shell/xmlline.h"
#include "tests/integration/hrfile.h"
#include "tests/support/faultwalk.h"
#include "tests/support/modal.h"
#include "tests/support/shell_fixture.h"
#include "tools/mkdata/mkdata.h"

using namespace sinhron;

namespace {

// The parsed result is dereferenced at once, so the text must be a valid number with a decimal
// point, such as "0.25".
core::Decimal dec(const char* s) {
    return *core::Decimal::parse(s);
}

// A register row. In the cases below vidOkl 1 is main work, 2 internal, 3 external and 4
// combination; status 0 is no leave.
LrvRow lrv(const QString& fam, const QString& im, const QString& otch, const QDate& b, const char* stav,
           int vidOkl = 1, int status = 0, const QString& dol = "Врач-терапевт") {
    LrvRow r;
    r.fam = fam;
    r.im = im;
    r.otch = otch;
    r.bDate = b;
    r.stav = dec(stav);
    r.cVidOkl = vidOkl;
    r.cStatusLrv = status;
    r.dol = dol;
    r.otd = "Терапия";
    return r;
}

// A row of the file, where the whole name is one string and a missing patronymic is written as
// "-".
SinhRow row(const QString& f1, const QDate& b, const char* stav, const QString& vid = {},
            const QString& status = {}, const QString& dol = "Врач-терапевт") {
    SinhRow r;
    r.f1 = f1;
    r.bDate = b;
    r.stav = dec(stav);
    r.vid = vid;
    r.status = status;
    r.dol = dol;
    r.otd = "Терапия";
    return r;
}

// The shared birth date. Moving it by one day is enough to make another person of the same name.
const QDate kB(1980, 5, 17);

// The text with `from` replaced by `to` in the record of the surname.
QString inRecord(QString text, const QString& fam, const QString& from, const QString& to) {
    // The search for the old text starts at the surname and must end before the record closes, so
    // a value missing from this record fails the test instead of changing the next worker. One
    // occurrence is replaced, in the first record of that surname.
    const qsizetype at = text.indexOf("<Фамилия>" + fam + "</Фамилия>");
    const qsizetype end = text.indexOf("</Работник>", at);
    const qsizetype i = text.indexOf(from, at);
    EXPECT_TRUE(at >= 0 && i >= 0 && i < end) << fam.toStdString() << " " << from.toStdString();
    return text.replace(i, from.size(), to);
}

// The file rows are taken by value because collecting the persons sets their found flags; the
// caller's case stays as written.
Outcome compare(const std::vector<LrvRow>& l, std::vector<SinhRow> f) {
    return Sravnit(SobratPersons(l, f));
}

QStringList rates(const Outcome& o) {
    QStringList r;
    // Each disagreement becomes the name and "register/file" with two decimals, for example
    // 1.25/1.00.
    for (const Person& p : o.rates) r << p.fio + " " + p.stavLrv.toString(2) + "/" + p.stavOrg.toString(2);
    return r;
}

}  // namespace

TEST(SinhronCompare, RatesPerPersonAndTheTwoPasses) {
    const auto ivanov = [](const char* stav, int vid = 1) {
        return lrv("Иванов", "Иван", "Иванович", kB, stav, vid);
    };
    struct Case {
        const char* name;
        std::vector<LrvRow> l;
        std::vector<SinhRow> f;
        QStringList rates;
    };
    // Rates are summed per person before they are compared: 1 and 0.5 in the register agree with 1
    // and 0.5 in the file and also with a single 1.5. Where the second row of "Петрова-водкина" is
    // not matched, the register's 1.50 meets just the first row's 1.00, and the remaining 0.50 is
    // reported as a person of its own with 0.00 in the register.
    const std::vector<Case> cases = {
        {"main and internal against two rows",
         {ivanov("1"), ivanov("0.5", 2)},
         {row("Иванов Иван Иванович", kB, "1"), row("Иванов Иван Иванович", kB, "0.5")},
         {}},
        {"main and internal against one row",
         {ivanov("1"), ivanov("0.5", 2)},
         {row("Иванов Иван Иванович", kB, "1.5")},
         {}},
        {"combination counted",
         {ivanov("1"), ivanov("0.25", 4)},
         {row("Иванов Иван Иванович", kB, "1")},
         {"Иванов Иван Иванович 1.25/1.00"}},
        {"another birth date is another person",
         {ivanov("1")},
         {row("Иванов Иван Иванович", kB.addDays(1), "1")},
         {"Иванов Иван Иванович 1.00/0.00", "Иванов Иван Иванович 0.00/1.00"}},
        {"letter case and Ё in pass 1",
         {lrv("Фёдоров", "Алексей", "Николаевич", kB, "1")},
         {row("ФЕДОРОВ АЛЕКСЕЙ НИКОЛАЕВИЧ", kB, "1")},
         {}},
        // The second file row of a name found only by its letter case is not found by pass 2.
        {"pass 2 compares letters exactly",
         {lrv("Петрова-Водкина", "Анна", "Ивановна", kB, "1"),
          lrv("Петрова-Водкина", "Анна", "Ивановна", kB, "0.5", 2)},
         {row("Петрова-водкина Анна Ивановна", kB, "1"), row("Петрова-водкина Анна Ивановна", kB, "0.5")},
         {"Петрова-Водкина Анна Ивановна 1.50/1.00", "Петрова-водкина Анна Ивановна 0.00/0.50"}},
        {"pass 2 finds the exact name",
         {lrv("Петрова-Водкина", "Анна", "Ивановна", kB, "1"),
          lrv("Петрова-Водкина", "Анна", "Ивановна", kB, "0.5", 2)},
         {row("Петрова-Водкина Анна Ивановна", kB, "1"), row("Петрова-Водкина Анна Ивановна", kB, "0.5")},
         {}},
        {"no patronymic meets \"-\" in pass 2",
         {lrv("Ильин", "Роман", "", kB, "1")},
         {row("Ильин Роман -", kB, "1")},
         {}},
        {"a person only in the file",
         {},
         {row("Сидоров Петр Петрович", kB, "0.5")},
         {"Сидоров Петр Петрович 0.00/0.50"}},
        {"first row non-medical leaves the person out",
         {lrv("Иванов", "Иван", "Иванович", kB, "1", 1, 0, "Немедицинская должность"),
          lrv("Иванов", "Иван", "Иванович", kB, "0.5", 2)},
         {},
         {}},
        {"a later non-medical row does not",
         {ivanov("1"), lrv("Иванов", "Иван", "Иванович", kB, "0.5", 2, 0, "Немедицинская должность")},
         {},
         {"Иванов Иван Иванович 1.50/0.00"}},
        {"a file-only non-medical person is left out",
         {},
         {row("Сидоров Петр Петрович", kB, "1", {}, {}, "Немедицинская должность")},
         {}},
        {"an unreadable birth date meets an empty one",
         {lrv("Без", "Даты", "Рождения", QDate(), "1")},
         {row("Без Даты Рождения", QDate(), "1")},
         {}},
    };
    for (const Case& c : cases) {
        const Outcome o = compare(c.l, c.f);
        EXPECT_EQ(rates(o), c.rates) << c.name;
    }
}

TEST(SinhronCompare, MarksOfExternalWorkAndParentalLeave) {
    // The four texts are compared whole with the comments of the marks, so the wording here has to
    // follow the program's to the letter.
    const QString vneshLrv =
        "Работник указан в Лорвеке как внешний совместитель, а в файле Синхрон.xml слово "
        "\"внешний\" не указано.";
    const QString vneshSinh =
        "Работник указан в файле Синхрон.xml как внешний совместитель, а в Лорвеке такой "
        "информации не указано.";
    const QString dekretLrv =
        "Работник указан в Лорвеке как находящйся в отпуске по рождению или уходу за ребенком, а "
        "в файле Синхрон.xml слово \"декрет\" не указано.";
    const QString dekretSinh =
        "Работник указан в файле Синхрон.xml как находящйся в отпуске по рождению или уходу за "
        "ребенком, а в Лорвеке такой информации не указано.";
    struct Case {
        int vidOkl, status;
        QString vid, st;
        QStringList comments;
    };
    // Kind 3 is external work, and statuses 1, 2 and 3 are leave for a child while 4 is not.
    // Blanks around "внешний" are ignored but its letter case counts: " внешний " raises a mark
    // against a main job, "Внешний" does not. When both differ, the mark of external work comes
    // first.
    const std::vector<Case> cases = {
        {3, 0, "внешний", "", {}},
        {3, 2, "внешний", "декрет", {}},
        {3, 0, "", "", {vneshLrv}},
        {1, 0, " внешний ", "", {vneshSinh}},
        {1, 0, "Внешний", "", {}},
        {1, 1, "", "", {dekretLrv}},
        {1, 4, "", "", {}},
        {1, 0, "", "декрет", {dekretSinh}},
        {3, 3, "", "", {vneshLrv, dekretLrv}},
    };
    for (const Case& c : cases) {
        const Outcome o = compare({lrv("Иванов", "Иван", "Иванович", kB, "1", c.vidOkl, c.status)},
                                  {row("Иванов Иван Иванович", kB, "1", c.vid, c.st)});
        QStringList got;
        for (const Mark& m : o.marks) got << m.comment;
        EXPECT_EQ(got, c.comments) << c.vidOkl << " " << c.status << " " << c.vid.toStdString();
        // Both sides have the rate 1 in every case, so success depends on the marks alone.
        EXPECT_TRUE(o.rates.empty());
        EXPECT_EQ(o.success(), c.comments.isEmpty());
    }
}

TEST(SinhronCompare, TheMapsGiveWhatTheScansGiveOnRandomInputs) {
    // The seed is fixed, so a failing trial number can be run again with the same rows.
    QRandomGenerator rnd(48);
    // The names are chosen to collide: they differ by letter case or by Ё and Е, and one has a
    // hyphen. Together with two birth dates and few patronymics this often makes several rows meet
    // as one person.
    const QStringList fams = {"Иванов", "иванов", "Фёдоров", "Федоров", "Петрова-Водкина", "Ильин"};
    const QStringList otchs = {"Иванович", "", "-", "ИВАНОВИЧ"};
    const char* stavs[] = {"0.25", "0.5", "1", "1.5"};
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<LrvRow> l;
        std::vector<SinhRow> f;
        // bounded(8) gives 0 to 7, so an empty register or an empty file is among the trials.
        const int nl = int(rnd.bounded(8)), nf = int(rnd.bounded(8));
        for (int i = 0; i < nl; ++i)
            l.push_back(lrv(fams[rnd.bounded(fams.size())], "Иван", otchs[rnd.bounded(otchs.size())],
                            kB.addDays(int(rnd.bounded(2))), stavs[rnd.bounded(4)], int(rnd.bounded(4)) + 1,
                            int(rnd.bounded(5))));
        for (int i = 0; i < nf; ++i) {
            QString otch = otchs[rnd.bounded(otchs.size())];
            // File rows always carry a patronymic or "-", while a register row may have it empty.
            // This exercises the matching of the two spellings.
            if (otch.isEmpty()) otch = "-";
            f.push_back(row(fams[rnd.bounded(fams.size())] + " Иван " + otch, kB.addDays(int(rnd.bounded(2))),
                            stavs[rnd.bounded(4)], rnd.bounded(2) ? "внешний" : "",
                            rnd.bounded(2) ? "декрет" : ""));
        }
        // The scan gets its own copy, made before the first call, because both functions mark the
        // rows they find.
        std::vector<SinhRow> f2 = f;
        const auto byMaps = SobratPersons(l, f);
        const auto byScans = SobratPersonsScan(l, f2);
        ASSERT_EQ(byMaps, byScans) << trial;
        // The persons being equal is not enough: both ways must also have marked the same file
        // rows as found.
        for (size_t i = 0; i < f.size(); ++i) EXPECT_EQ(f[i].found, f2[i].found) << trial;
    }
}

TEST(SinhronEdit, TheRulesOfARow) {
    const QDate month(2026, 12, 1);
    const QString set =
        "Ставка не совпадает ни с одним из следующих значений : \r0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, "
        "1.75, 2.";
    const QString range = "Ставка не попадает в диапазон от 0 до 2.";
    const QString age = "Возраст работника выходит за переделы 18-90 лет.";
    const QString fio = "ФИО работника не указано.";
    // Builds a row that passes apart from what the case changes. svob stands for the free rate,
    // which replaces the fixed set of values by the range from 0 to 2.
    auto e = [&](const char* stav, const QDate& b, const QString& name = "Иванов Иван -", bool svob = false) {
        EditState s;
        s.fio = name;
        s.bDate = b;
        s.stav = dec(stav);
        s.svobStav = svob;
        s.dateOtch = month;
        return s;
    };
    const QDate adult(1980, 1, 1);
    // The youngest of 18 years of 365.25 days (6574.5 days), and one day younger; the oldest of
    // 90 (32872.5 days), and one day older.
    const QDate at18 = month.addDays(-6575);
    // Ages are counted in whole days: 6575 / 365.25 is just over 18 and 6574 just under. At the
    // upper end 32872 days are just under 90 years and 32873 just over.
    const QDate at90 = month.addDays(-32872);
    struct Case {
        EditState e;
        // An empty message means that the row is accepted.
        QString message;
    };
    std::vector<Case> cases;
    for (const char* ok : {"0", "0.25", "0.5", "0.75", "1", "1.25", "1.5", "1.75", "2"})
        cases.push_back({e(ok, adult), ""});
    for (const char* bad : {"0.3", "2.25", "0.1"}) cases.push_back({e(bad, adult), set});
    // With the free rate 0.3 passes, though it is not in the set, and 2.01 is still refused, now
    // with the message about the range.
    cases.push_back({e("0.3", adult, "Иванов", true), ""});
    cases.push_back({e("2", adult, "Иванов", true), ""});
    cases.push_back({e("2.01", adult, "Иванов", true), range});
    cases.push_back({e("1", at18), ""});
    cases.push_back({e("1", at18.addDays(1)), age});
    cases.push_back({e("1", at90), ""});
    cases.push_back({e("1", at90.addDays(-1)), age});
    // A missing birth date counts as a wrong age and has no message of its own.
    cases.push_back({e("1", QDate()), age});
    cases.push_back({e("1", adult, "  "), fio});
    // The last failing rule is the one reported.
    cases.push_back({e("0.3", QDate(), ""), fio});
    // With the case above this fixes the order of reporting: the age message replaces the one
    // about the rate, and the name message replaces both.
    cases.push_back({e("0.3", QDate()), age});
    for (const Case& c : cases)
        EXPECT_EQ(TestSinhrZanStav(c.e), c.message)
            << c.e.stav.toString(2).toStdString() << " " << c.e.bDate.toString().toStdString();
}

TEST(SinhronRead, RecordsBadValuesAndTheMeanRate) {
    // The first record has a surname in capitals, a name in small letters, no patronymic and a
    // decimal comma, and all of that must be read without complaint. The second has a day that
    // does not exist and a rate that is a word.
    const QString text =
        "<?xml version=\"1.0\"?>\r\n<Работники>\r\n"
        "<Работник>\r\n<Фамилия>ИВАНОВ</Фамилия>\r\n<Имя>иван</Имя>\r\n<ДатаРождения>17.05.1980"
        "</ДатаРождения>\r\n<Ставка>0,5</Ставка>\r\n<ВидОклада>внешний</ВидОклада>\r\n</Работник>\r\n"
        "<Работник>\r\n<Фамилия>Петров</Фамилия>\r\n<Имя>Петр</Имя>\r\n<Отчество>Петрович</Отчество>\r\n"
        "<ДатаРождения>31.02.1980</ДатаРождения>\r\n<Ставка>ставка</Ставка>\r\n</Работник>\r\n"
        "</Работники>\r\n";
    const auto rows = ReadSinhron(text);
    ASSERT_EQ(rows.size(), 2u);
    // Names are brought to a capital and small letters, and the absent patronymic becomes "-", the
    // form which the comparison expects.
    EXPECT_EQ(rows[0].f1, "Иванов Иван -");
    EXPECT_EQ(rows[0].f5, "0.5");
    EXPECT_EQ(rows[0].f6, "внешний");
    EXPECT_EQ(rows[1].f1, "Петров Петр Петрович");
    EXPECT_EQ(BadRowsText(rows, "C:\\Синхрон.xml"),
              "В файле C:\\Синхрон.xml обнаружены записи, которые необходимо исправить при просмотре:\r"
              "строка 10: Петров Петр Петрович - дата рождения \"31.02.1980\" не читается как дата, ставка "
              "\"ставка\" не читается как число");
    // Val takes the number at the start of the text and gives 0 when there is none.
    EXPECT_EQ(Val("1.5 ст"), dec("1.5"));
    EXPECT_EQ(Val("x"), dec("0"));
}

// ---- The comparison in the started program ----

namespace {

// The program is started on its own folder, with a hook in place of the printing dialog. The hook
// counts the protocols and keeps the name and contents of the latest, so a test can check what was
// printed without a window or a printer.
class SinhronRun : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        report::setLayoutsDir(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts"));
        f = std::make_unique<shelltest::ShellFolder>(QDate::currentDate());
        app::InstallModules(shell::Sess(), shell::Vars());
        SetAskRepHook([this] {
            ++printed;
            printedName = PrintJob().RepName;
            // A new sink replaces the one before, so its texts are those of the last protocol
            // only.
            sink = std::make_unique<report::RecordingSink>(
                report::PageFormat::a4(report::Orientation::Landscape));
            EXPECT_TRUE(RepToSink(*sink)) << script.messages().join("|").toStdString();
            // Each protocol printed to PDF too (kept in LORVEK_PDF_DIR when it is set).
            const QString pdfPath = pdfDir.filePath(printedName + ".pdf");
            {
                // The inner block ends the PDF: painter and writer are destroyed there, and the
                // file is complete before it is copied or its size is read.
                QPdfWriter pdf(pdfPath);
                report::PainterSink ps(&pdf);
                EXPECT_TRUE(RepToSink(ps));
            }
            if (!qEnvironmentVariableIsEmpty("LORVEK_PDF_DIR"))
                QFile::copy(pdfPath, qEnvironmentVariable("LORVEK_PDF_DIR") + "/" + printedName + ".pdf");
        });
        start(*f);
        // A fatal failure inside start returns from start alone, so it has to be asked for here
        // before the session is used for reports.
        if (!HasFatalFailure()) SetReportSession(shell::Sess());
        mkdata::writeHrFiles(hr.path());
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture and has to be gone before the fixture is.
        SetAskRepHook({});
        report::setLayoutsDir(QString());
        testsupport::closeModals();
        shelltest::StartedShell::TearDown();
        // The folder is removed after the base class has shut the program down, since the program
        // works on its files.
        f.reset();
    }
    data::Cursor& cur(const char* a) { return shell::Sess().cursor(QString::fromLatin1(a)); }
    QString demoText() {
        QFile in(hr.filePath("Синхрон.xml"));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return xmlline::DecodeFile(in.readAll());
    }
    // The comparison over the rows of the text, without the review.
    bool compare(const QString& text) {
        // Within the fixture this hides the free function of the same name. It goes through the
        // table fLorvek and DoSinhrZanStav, so it also counts, stamps and prints, and it closes
        // the table on either result.
        data::Cursor& fl = UseTempPrg(shell::Sess(), QStringLiteral("fLorvek"));
        FillFLorvek(fl, ReadSinhron(text));
        const bool ok = DoSinhrZanStav(fl);
        shell::Sess().close("fLorvek");
        return ok;
    }
    // The value is read through the folder and not through the session's cursor, so the tests look
    // at what was stored.
    core::Value recv(const char* field) { return shelltest::readField(f->dir(), "RecvLpu", field); }
    // A register row's field by its cShttLrv.
    uint32_t recnoOf(const QString& fam) {
        // Finds the first row of the surname in natural order. The cursor's own filter, order and
        // position are kept, so the callers use the returned number to lock the row or to go to
        // it.
        data::Cursor& l = cur("Lorvek");
        data::CursorState keep(l);
        l.clearFilter();
        l.setOrder(QString());
        EXPECT_TRUE(l.locate([&](const data::Cursor& c) { return c.value("Fam").text() == fam; }))
            << fam.toStdString();
        return l.recno();
    }
    void setField(const QString& fam, const char* field, const core::Value& v) {
        data::Cursor& l = cur("Lorvek");
        data::RecordLock lock(l, recnoOf(fam));
        l.setValue(QString::fromLatin1(field), v);
        lock.commit();
    }
    QDate dateStatus(const QString& fam) {
        data::Cursor& l = cur("Lorvek");
        l.goTo(recnoOf(fam));
        return l.date(l.field("DateStatus"));
    }
    std::unique_ptr<shelltest::ShellFolder> f;
    QTemporaryDir hr, pdfDir;
    std::unique_ptr<report::RecordingSink> sink;
    int printed = 0;
    QString printedName;
};

}  // namespace

TEST_F(SinhronRun, TheDemoFileAgreesStampsTheMonthWithASealTheGateAcceptsAndRenewsTheEarlierStatusDates) {
    const QDate month = shell::var::DateOtch.get();
    // Орлова's control date lies after the month and stays; Степанова's status 4 is no leave for
    // a child; a leave whose date has passed is renewed.
    const QDate orlova = dateStatus("Орлова");
    // The test means something only if this date is still ahead of the month; otherwise it would
    // be due for renewal as well.
    ASSERT_GT(orlova, month);
    // The leave is entered in the register here and in the file below. On one side alone it would
    // raise a mark and the comparison would fail.
    setField("Голубева", "cStatusLrv", core::Value(2));
    setField("Голубева", "DateStatus", core::Value(month.addDays(-3)));
    QString text = demoText();
    text = inRecord(text, "Голубева", "<Статус></Статус>", "<Статус>декрет</Статус>");
    const long long kol = recv("KolSinhr").num().toInt64();
    ASSERT_TRUE(compare(text)) << script.messages().join("|").toStdString();
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(script.messages(), (QStringList{"Несоответствий по количеству занятых ставок не обнаружено.",
                                              "Синхронизация УСПЕШНО проведена."}));
    EXPECT_EQ(recv("KolSinhr").num().toInt64(), kol + 1);
    EXPECT_EQ(recv("DtSinhStav").date(), month);
    // The seal is computed again from the organisation's code, the month and the date DateOsnOrg,
    // and must equal the stored one.
    EXPECT_EQ(recv("CheckSinhr").num().toInt64(),
              CheckSummaSinhron(recv("cLpu").toInt(), month, recv("DateOsnOrg").date()));
    // The session's variable has to follow the table, or the running program would go on with the
    // old month.
    EXPECT_EQ(shell::Vars().date("DtSinhStav"), month);
    EXPECT_EQ(dateStatus("Орлова"), orlova);
    // The new date is counted from the month and not from the old date: three days before the
    // month becomes 180 days after it.
    EXPECT_EQ(dateStatus("Голубева"), month.addDays(180));
}

TEST_F(SinhronRun, ADisagreementCountsPrintsTheRatesAndLeavesTheMonth) {
    const QDate before = recv("DtSinhStav").date();
    const long long kol = recv("KolSinhr").num().toInt64();
    QString text = demoText();
    // Соколов's rate is 1 in the register; Белов is external there.
    text = inRecord(text, "Соколов", "<Ставка>1,00</Ставка>", "<Ставка>0,75</Ставка>");
    text = inRecord(text, "Белов", "<ВидОклада>внешний</ВидОклада>", "<ВидОклада></ВидОклада>");
    EXPECT_FALSE(compare(text));
    // The counter grows on a disagreement too, while the stamp of the month stays.
    EXPECT_EQ(recv("KolSinhr").num().toInt64(), kol + 1);
    EXPECT_EQ(recv("DtSinhStav").date(), before);
    // Rates and marks both disagree here, yet one protocol is printed, the one of the rates.
    // Белов, who differs by a mark only, must not appear in it.
    ASSERT_EQ(printed, 1);
    EXPECT_EQ(printedName, "SinhZanStav");
    EXPECT_EQ(PrintJob().NameFileMyTemp.text(), "Протокол синхронизации");
    const QStringList texts = sink->textStrings();
    EXPECT_TRUE(texts.contains("Соколов Андрей Викторович")) << texts.join("|").toStdString();
    EXPECT_FALSE(texts.contains("Белов Константин Евгеньевич"));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(
        script.messages()[0].startsWith("Синхронизация НЕ проведена, так как выявлены отличия занятых ставок "
                                        "в Лорвеке, со списком списком"));

    // The marks alone print their own protocol.
    script.clear();
    // The text is built anew from the demo file, so Соколов's rate agrees again and the mark is
    // the one difference left.
    text = inRecord(demoText(), "Белов", "<ВидОклада>внешний</ВидОклада>", "<ВидОклада></ВидОклада>");
    EXPECT_FALSE(compare(text));
    ASSERT_EQ(printed, 2);
    EXPECT_EQ(printedName, "SinhVneshDekret");
    EXPECT_TRUE(sink->textStrings().contains("Белов Константин Евгеньевич"));
    // Two comparisons were run since kol was read, and both have counted.
    EXPECT_EQ(recv("KolSinhr").num().toInt64(), kol + 2);
    EXPECT_EQ(recv("DtSinhStav").date(), before);
    for (const char* name : {"SinhZanStav", "SinhVneshDekret"})
        EXPECT_GT(QFileInfo(pdfDir.filePath(QString::fromLatin1(name) + ".pdf")).size(), 1000) << name;
}

TEST_F(SinhronRun, RefusalsBeforeTheReviewCountNothing) {
    const long long kol = recv("KolSinhr").num().toInt64();
    QTemporaryDir d;
    // Writes the text as the file, runs the whole command on it and returns the messages of this
    // run joined by "|", which lets one string check their order as well.
    auto run = [&](const QString& text) {
        const QString path = d.filePath("Синхрон.xml");
        QFile out(path);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(hrfile::cp1251(text));
        out.close();
        script.clear();
        OkDoSinhronXml(path);
        return script.messages().join("|");
    };
    const QString soobsh = "Подробнее см. раздел 7 инструкции к программе.";
    // A file without records and a file whose records hold nothing but a rate are refused with
    // different texts, and both runs end with the closing message.
    EXPECT_EQ(run("<Работники></Работники>"),
              "Данных в файле Синхрон.xml не обнаружено.\r" + soobsh + "|Процесс завершен.");
    EXPECT_EQ(
        run("<Работник><Ставка>0,2</Ставка></Работник>\r\n<Работник><Ставка>0,2</Ставка></Работник>"),
        "Несоответствие структуры файла.\rСинхронизация не проведена.\r" + soobsh + "|Процесс завершен.");
    EXPECT_EQ(recv("KolSinhr").num().toInt64(), kol);
    // The temporary table must not stay open after a refusal.
    EXPECT_EQ(shell::Sess().find("fLorvek"), nullptr);
}

TEST_F(SinhronRun, TheReviewEditsAndDeletesRowsInMemoryBeforeTheComparison) {
    QTemporaryDir d;
    const QString path = d.filePath("Синхрон.xml");
    const QString text = inRecord(demoText(), "Соколов", "<Ставка>1,00</Ставка>", "<Ставка>0,75</Ставка>");
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(hrfile::cp1251(text));
    }
    // The bytes are kept to be compared with the file after the review.
    const QByteArray fileBefore = [&] {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }();
    bool reviewed = false;
    // The forms are modal, so each handler is registered before the call that opens its form: this
    // one before OkDoSinhronXml, the one for editing before the click on Redakt.
    testsupport::whenModal<BrowSinhrZanStavForm>([&](BrowSinhrZanStavForm* b) {
        reviewed = true;
        ASSERT_TRUE(b->Redakt->isEnabled());
        testsupport::whenModal<EditSinhrZanStavForm>([&](EditSinhrZanStavForm* e) {
            EXPECT_EQ(e->Fio->text(), "Соколов Андрей Викторович");
            // 0.30 is refused and the form stays open. 1.00 is then accepted and equals the rate
            // in the register, so the success at the end shows that the comparison used the edited
            // row and not the 0.75 of the file.
            e->Stav->setText("0.30");
            e->Zapis->click();  // refused: not a rate of the set
            e->Stav->setText("1.00");
            // The answer is queued before the click, because the question is asked while the click
            // is being handled.
            script.answer(forms::Button::Ok, "записать ?");
            e->Zapis->click();
            e->Exit->click();
        });
        b->Redakt->click();
        b->Exit->click();
    });
    OkDoSinhronXml(path);
    EXPECT_TRUE(reviewed);
    EXPECT_EQ(script.messages().last(), "Процесс завершен.");
    EXPECT_TRUE(script.messages().contains("Синхронизация УСПЕШНО проведена."))
        << script.messages().join("|").toStdString();
    EXPECT_TRUE(
        script.messages().contains("Ошибочное действие!\rСтавка не совпадает ни с одним из следующих "
                                   "значений : \r0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, "
                                   "1.75, 2."));
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    EXPECT_EQ(in.readAll(), fileBefore) << "the edits are never written back";
}

TEST_F(SinhronRun, TheSealFailingAtEachWriteLeavesNoStampWithoutEveryStatusDate) {
    const QDate month = shell::var::DateOtch.get();
    // Two overdue leaves make the seal write two register rows besides the organisation's row, so
    // there are points between the writes at which it can be cut.
    for (const char* fam : {"Голубева", "Павлова"}) {
        setField(fam, "cStatusLrv", core::Value(1));
        setField(fam, "DateStatus", core::Value(month.addDays(-3)));
    }
    // prepare starts the program again for each trial, so the start made by SetUp has to be closed
    // first.
    closeMain();
    shell::ResetSession();
    bool ok = false;
    testsupport::FaultWalkSpec spec;
    spec.dir = f->dir();
    spec.only = {"Lorvek", "RecvLpu"};
    // The counter of comparisons is left out of the before and after states, as it can grow
    // without the month being sealed.
    spec.ignore = {"RecvLpu.KolSinhr"};
    spec.prepare = [&] {
        app::InstallModules(shell::Sess(), shell::Vars());
        start(*f);
        ok = false;
    };
    spec.action = [&] {
        QString reason;
        // The seal is called directly, without a file or a comparison, which limits the trials to
        // its own writes.
        ok = ZapisatUspeh(reason);
    };
    spec.check = [&](const testsupport::FaultTrial& t) {
        testsupport::ExpectBeforeOrAfter(t);
        // Tables left as they were must come with a refusal: success may not be reported when
        // nothing was written.
        if (t.now == t.before) {
            EXPECT_FALSE(ok) << t.n;
        }
    };
    spec.cleanup = [&] {
        closeMain();
        shell::ResetSession();
    };
    // At least three writes are expected: two status dates and the stamp.
    EXPECT_GE(testsupport::FaultWalk(spec), 3);
}

TEST(SinhronKill, AKilledSealIsCompletedByTheRepeat) {
    shelltest::ensureApplication();
    shelltest::ShellFolder folder(QDate::currentDate());
    // No program runs in this process, so the month is worked out from today's date instead of
    // being read from its variables.
    const QDate month = core::firstOfMonth(core::today());
    QTemporaryDir d;
    mkdata::writeHrFiles(d.path());
    QString text;
    {
        QFile in(d.filePath("Синхрон.xml"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        text = xmlline::DecodeFile(in.readAll());
    }
    // The peer's setup command gives Голубева the leave status 2, and the file has to say the same
    // for the comparison to agree.
    text = inRecord(text, "Голубева", "<Статус></Статус>", "<Статус>декрет</Статус>");
    {
        QFile out(d.filePath("Синхрон.xml"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(hrfile::cp1251(text));
    }
    testsupport::KillWalkSpec spec;
    spec.dir = folder.dir();
    spec.program = QStringLiteral(SHTAT_SINHRON_PEER);
    spec.args = {folder.dir()};
    spec.only = {"Lorvek", "RecvLpu"};
    spec.ignore = {"RecvLpu.KolSinhr"};
    spec.setup = {"sinhronsetup Голубева " + core::dtoc(month.addDays(-3))};
    // The peer splits a command at blanks but joins the rest again for the path, so a folder with
    // blanks in its name still works.
    spec.action = {"sinhron " + d.filePath("Синхрон.xml")};
    // The peer answers "compared" when the two sides agree and "differs" otherwise, so a
    // comparison that found a difference does not count as a finished run.
    spec.answer = "compared";
    spec.check = [&](const testsupport::KillTrial& t) {
        // A killed seal may leave a state between before and after, provided that the same
        // comparison run once more completes it. The setup is not repeated, since that would put
        // the old dates back.
        testsupport::ExpectBeforeAfterOrRepaired(t, [&] {
            testsupport::RunPeer(spec.program, spec.args, {"sinhron " + d.filePath("Синхрон.xml")});
        });
    };
    EXPECT_GE(testsupport::KillWalk(spec), 3);
}

TEST_F(SinhronRun, FromTheMenuTheDemoFileInDriveCAgrees) {
    // This time the files go to the folder that stands for drive C, where the program looks when
    // it is started from the menu and no path is given.
    mkdata::writeHrFiles(f->drive.path());
    bool reviewed = false;
    testsupport::whenModal<SinhronForm>([&](SinhronForm* form) {
        EXPECT_EQ(form->windowTitle(),
                  "Синхронизация Лорвека с КЛИВ (сравнение со списком занятых ставок МО)");
        EXPECT_TRUE(form->DateSinhrDate->text().startsWith("Синхронизация была проведена по состоянию на "));
        if (!qEnvironmentVariableIsEmpty("LORVEK_SHOT_DIR"))
            form->grab().save(qEnvironmentVariable("LORVEK_SHOT_DIR") + "/Sinhron.png");
        testsupport::whenModal<BrowSinhrZanStavForm>([&](BrowSinhrZanStavForm* b) {
            reviewed = true;
            EXPECT_EQ(b->Grid1->model()->rowCount(), 28);
            if (!qEnvironmentVariableIsEmpty("LORVEK_SHOT_DIR"))
                b->grab().save(qEnvironmentVariable("LORVEK_SHOT_DIR") + "/BrowSinhrZanStav.png");
            // The handler has to be waiting before the Enter key opens the form for editing. It
            // closes the form without saving, so the demo rows reach the comparison unchanged.
            testsupport::whenModal<EditSinhrZanStavForm>([&](EditSinhrZanStavForm* e) {
                if (!qEnvironmentVariableIsEmpty("LORVEK_SHOT_DIR"))
                    e->grab().save(qEnvironmentVariable("LORVEK_SHOT_DIR") + "/EditSinhrZanStav.png");
                e->Exit->click();
            });
            b->Grid1->setFocus();
            QTest::keyClick(b->Grid1, Qt::Key_Return);  // Enter edits the row
            // The focus is set again after the editing form has closed, so that Tab is pressed in
            // the grid and moves on to Dobav.
            b->Grid1->setFocus();
            QTest::keyClick(b->Grid1, Qt::Key_Tab);
            EXPECT_EQ(b->focusWidget(), b->Dobav);
            EXPECT_EQ(b->Exit->text(), "Продолжить");
            b->Exit->click();
        });
        // The question about loading the file comes during the click on OkSinhron, so its answer
        // is prepared first.
        script.answer(forms::Button::Ok, "загрузить файл");
        form->OkSinhron->click();
        form->Exit->click();
    });
    // The call returns after the handlers above have closed the forms; the checks below see the
    // finished run.
    shell::runMenuProcedure(QStringLiteral("Sinhron"));
    EXPECT_TRUE(reviewed);
    // The whole list is compared, so an extra message or another order fails the test.
    EXPECT_EQ(script.messages(), (QStringList{"Несоответствий по количеству занятых ставок не обнаружено.",
                                              "Синхронизация УСПЕШНО проведена.", "Процесс завершен."}));
    EXPECT_EQ(recv("DtSinhStav").date(), shell::var::DateOtch.get());
}
