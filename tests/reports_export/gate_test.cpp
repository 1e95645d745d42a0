// The export gate: the order of its steps, the vacancy and position checks of the federal staff
// schedule, the occupied rates, the age and seal of the comparisons, the share of comments, the
// eleven blocking checks and the maker's site, sole use against a second copy.
#include <QFile>
#include <QTest>

#include "platform/core/dates.h"
#include "shell/sharedtables.h"
#include "shell/spislpu.h"
#include "tests/reports_export/gate_fixture.h"
#include "tests/support/peer.h"

using namespace gatetest;
using gate::Share;

namespace {

// The text repeats the alarm word for word, Err's heading line included, because the tests compare
// whole messages. kCr is defined in the header before this point, so it is already initialised
// when this constant is built.
const QString kStructure =
    Err(QStringLiteral("Файл Лорвека выгружаться не будет, так как нарушена структура блока ") + kCr +
        QStringLiteral("\"Временное неисполнение функциональных обязанностей\"."));

// Each row of the table sits on one side of a limit. With 100 workers 10 comments pass, 11 to 20
// warn and 21 refuse. Five comments of 10 workers pass although they are half, while 6 of 10
// refuse. On the maker's site a refusal is softened to a warning, and a pass stays a pass.
TEST(GateRules, TheShareOfCommentsInWholeNumbers) {
    const struct {
        int comments, workers;
        bool maker;
        Share expected;
    } cases[] = {
        {21, 100, false, Share::Refuse}, {20, 100, false, Share::Warn}, {11, 100, false, Share::Warn},
        {10, 100, false, Share::Pass},   {5, 10, false, Share::Pass},   {6, 10, false, Share::Refuse},
        {5, 0, false, Share::Pass},  // 5 or fewer never count
        {21, 100, true, Share::Warn},    {6, 10, true, Share::Warn},    {10, 100, true, Share::Pass},
    };
    // The numbers are streamed into the failure text because the loop goes on after a failed row,
    // and the line number alone would not tell which row it was.
    for (const auto& c : cases)
        EXPECT_EQ(gate::JudgeShare(c.comments, c.workers, c.maker), c.expected)
            << c.comments << "/" << c.workers << (c.maker ? " maker" : "");
}

TEST(GateRules, ThePositionStringAndTheVacancyLine) {
    // An empty subdivision still keeps its separator, which is why two underscores stand in a row.
    // The OID loses its blanks and the post code is padded to five digits, so 77 becomes 00077.
    EXPECT_EQ(gate::StrPos(QStringLiteral(" D "), QString(), 77), QStringLiteral("D__00077"));
    EXPECT_EQ(gate::StrPos(QStringLiteral("1.2.643"), QStringLiteral(" 5.1 "), 12345),
              QStringLiteral("1.2.643_5.1_12345"));
    // The rate is printed with two decimals whatever was parsed (-0.5 gives -0.50), and the
    // trailing blank of the post's name is dropped before the comma. With the last argument true
    // the subdivision follows in brackets.
    EXPECT_EQ(gate::VacancyLine(*core::Decimal::parse("-0.5"), QStringLiteral("Врач "),
                                QStringLiteral("Поликлиника"), QStringLiteral("Кабинет"), true),
              QStringLiteral("Ставка: -0.50, Врач, Поликлиника (Кабинет)."));
    // Without a subdivision the brackets go altogether, and the full stop comes straight after the
    // department.
    EXPECT_EQ(gate::VacancyLine(*core::Decimal::parse("-12.25"), QStringLiteral("Врач"),
                                QStringLiteral("Поликлиника"), QString(), false),
              QStringLiteral("Ставка: -12.25, Врач, Поликлиника."));
}

// A worker who passes every blocking check.
mkdata::Row Complete(mkdata::Row extra = {}) {
    // These four fields answer checks of the blocking chain: the reason of arrival check 1, the
    // sex check 5, the document's date check 8 and the citizenship check 2.
    mkdata::Row r = {{"cPrichLpu", V(1)},
                     {"Pol", V(QStringLiteral("Ж"))},
                     {"DatePasp", V(QDate(2005, 1, 1))},
                     {"cGragd", V(1)}};
    // Extra fields are appended, not merged, so a field already set above would stand in the row
    // twice. The callers here pass other fields only.
    for (auto& e : extra) r.push_back(e);
    return r;
}

// Adds nothing to Gate. The tests of one googletest suite must share one fixture class, so a suite
// with its own name needs its own class.
class GateSteps : public Gate {};

// The folder is laid out so that later steps would have something to say as well. Because the
// messages must equal the one structure alarm exactly, the test proves both that the alarm is
// shown and that the gate went no further.
TEST_F(GateSteps, ANonPerformancePeriodWithoutAStartStopsTheGateFirstOnTheMakersSiteToo) {
    Folder f;
    const int w = f.staff.worker(QStringLiteral("Иванова"), {{"NoLorvek", V(true)}});
    f.staff.row("FrmrLichDelo", w,
                {{"cLichDelo", V(5)}, {"OtdOid", V(QStringLiteral("X"))}, {"cDolFrmr", V(101)}});
    // The period has no sDateNeis, and that is the broken structure under test. Compare GateShtt,
    // where the same table gets a start date and counts as an ordinary open period.
    f.staff.row("FrmrNeIspol", w, {{"cLichDelo", V(5)}});
    startOn(f);
    ASSERT_FALSE(HasFatalFailure());
    // Both modes run on one started folder, so the messages and prints are emptied at each turn.
    // Otherwise the second turn would also see the alarm of the first.
    for (bool maker : {false, true}) {
        script.clear();
        printed.clear();
        runGate(ctx(maker));
        // Nothing of steps 8 to 10 (an excluded worker with an open record without a position).
        EXPECT_EQ(script.messages(), QStringList{kStructure}) << maker;
        EXPECT_TRUE(printed.empty());
        EXPECT_FALSE(finalForm);
        EXPECT_FALSE(shell::SoleUseHeld());
    }
}

TEST_F(GateSteps, TheOldMonthNoticeFrom15Days) {
    startOn(Folder());
    ASSERT_FALSE(HasFatalFailure());
    gate::Context c = ctx();
    // The context's date is moved instead of the clock. For March 2021 the fourteenth day after
    // the first is 15 March, still silent, and the fifteenth is 16 March, when the notice appears.
    // The script is not cleared in between because the first call must leave it empty.
    c.today = c.DateOtch.addDays(14);
    gate::NoticeOldMonth(c);
    EXPECT_TRUE(script.messages().isEmpty());
    c.today = c.DateOtch.addDays(15);
    gate::NoticeOldMonth(c);
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Скорее всего отчетный месяц необходимо изменить.")});
}

// The federal staff schedule of one department D with a subdivision S, and the post records of
// four workers on it.
class GateShtt : public Gate {
  protected:
    // Fills the folder but does not start the shell. Each test calls startOn itself, so it can
    // still change the staff before the tables are written.
    void SetUp() override {
        Gate::SetUp();
        f.department("D", "Поликлиника");
        f.department("S", "Кабинет невролога");
        // Records 1 and 2 hold 1.00 each on this string, so 1.00 - 2.00 = -1.00. The whole sum is
        // taken from this first row. If it were spread over the next row too, the result would be
        // -0.50.
        f.position("D", "", 101, "1.00");    // reduced by two records: -1.00
        f.position("D", "", 101, "0.50");    // the same string: never reduced
        // Record 3 takes 0.50 of this 0.25, which leaves -0.25. Record 4 also stands here with
        // 1.00, but its worker has an open period of non-performance; if it were counted, the
        // result would be -1.25.
        f.position("D", "S", 102, "0.25");   // reduced by one record: -0.25
        // Record 8 occupies 0.25 of this row under the plain OID. The match has to work for the
        // vacancies, where 0.75 remains and raises no line, and for the list of records without a
        // position, where the record must not appear.
        f.position(" D ", "", 103, "1.00");  // blanks around the OID do not count
        const int a = f.staff.worker(QStringLiteral("Андреева"), Complete());
        const int b = f.staff.worker(QStringLiteral("Белова"), Complete());
        const int c = f.staff.worker(QStringLiteral("Васильева"), Complete());
        const int d = f.staff.worker(QStringLiteral("Григорьева"), Complete());
        record(a, 1, "D", "", 101, "1.00");
        record(b, 2, "D", "", 101, "1.00");
        record(c, 3, "D", "S", 102, "0.50");
        // An open period of non-performance: the rate stays, the position is still needed.
        record(d, 4, "D", "S", 102, "1.00");
        // A start date with no end makes the period open. It frees record 4 from the vacancy sum,
        // but not from the need to have a position in the schedule.
        f.staff.row("FrmrNeIspol", d, {{"cLichDelo", V(4)}, {"sDateNeis", V(QDate(2020, 1, 1))}});
        // Closed records need nothing.
        record(d, 5, "Z", "", 104, "1.00", QDate(2020, 1, 1));
        // Open records without a position: one in D/S, one in an unknown department.
        record(c, 6, "D", "S", 104, "0.25");
        // Department Q is not among the departments added above, so the list has to print this
        // record with an empty department and subdivision instead of dropping it.
        record(a, 7, "Q", "", 101, "0.25");
        record(d, 8, "D", "", 103, "0.25");
    }
    // Adds one post record to the staff. Leaving out the end date gives a null date, which means
    // the record is open; a date in the past closes it.
    void record(int cPrsnl, int delo, const char* otd, const char* sub, int dol, const char* stavka,
                const QDate& end = QDate()) {
        f.staff.row("FrmrLichDelo", cPrsnl,
                    {{"cLichDelo", V(delo)},
                     {"OtdOid", V(Q(otd))},
                     {"SubOtdOid", V(Q(sub))},
                     {"cDolFrmr", V(dol)},
                     {"Stavka", Num(stavka)},
                     {"sDate", V(QDate(2019, 1, 1))},
                     {"eDate", V(end)}});
    }
    // Reads the post's name from the started folder's own directory, so the expected texts do not
    // depend on its wording. It needs a running session, so call it after startOn. It moves the
    // FrmrDol cursor, and an unknown code gives an empty string.
    static QString dol(int code) {
        data::Cursor& c = shell::Sess().cursor(QStringLiteral("FrmrDol"));
        c.locate(
            [code](const data::Cursor& r) { return r.value(QStringLiteral("cDolFrmr")).toInt() == code; });
        return c.eof() ? QString() : c.value(QStringLiteral("DolFrmr")).text().trimmed();
    }
    Folder f;
};

// The lines are sorted by the position string as text, not by post code. The strings differ at the
// third character, S against an underscore, and S has the lower character code, so post 102 comes
// before post 101.
TEST_F(GateShtt, NegativeVacanciesReduceTheFirstPositionOfAStringAndSkipOpenNonPerformance) {
    startOn(f);
    ASSERT_FALSE(HasFatalFailure());
    gate::NegativeVacancies(ctx());
    // In the order of the position strings: D_S_00102 before D__00101.
    const QString lines =
        QStringLiteral("Ставка: -0.25, ") + dol(102) + QStringLiteral(", Поликлиника (Кабинет невролога).") +
        kCr + QStringLiteral("Ставка: -1.00, ") + dol(101) + QStringLiteral(", Поликлиника.") + kCr;
    // The lines are kept in a variable as well as shown, each ended by kCr, the last one too. The
    // alarm below appends the same text to its heading, so a change of the line format shows up in
    // both checks.
    EXPECT_EQ(gate::var::StrErrorStavka.get(), lines);
    EXPECT_EQ(
        script.messages(),
        QStringList{
            QStringLiteral("Обнаружена возможность появления отрицательных вакантных ставок на ФРМО.") + kCr +
            QStringLiteral("Используйте для просмотра форму \"Просмотр штатного расписания, "
                           "загруженного с ФРМО\", раздел \"Интеграция (загрузка из ФРМР/ФРМО)\".") +
            kCr + lines});
    // The working table must not stay open in the session once the step is done.
    EXPECT_EQ(shell::Sess().find(QStringLiteral("FrmrShttTmp")), nullptr);  // closed
}

TEST_F(GateShtt, OpenRecordsWithoutAPositionAreListedInBothModes) {
    startOn(f);
    ASSERT_FALSE(HasFatalFailure());
    // The two modes differ in wording only: the ordinary text announces that the file will not be
    // exported, the maker's text just reports the finding and breaks the line before the bracket.
    const QString ordinary = QStringLiteral(
        "Файл Лорвека выгружаться не будет, так как обнаружены записи личного дела, по которым не занесено "
        "штатное расписание на ФРМО (далее будет выведен список записей).");
    const QString maker =
        QStringLiteral("Обнаружены записи личного дела, по которым не занесено штатное расписание на ФРМО ") +
        kCr + QStringLiteral("(далее будет выведен список записей).");
    // The count and the printed list have to be the same in both modes, so the maker's site loses
    // nothing of the finding itself.
    for (bool onMakerSite : {false, true}) {
        script.clear();
        printed.clear();
        gate::PostRecordsWithoutPosition(ctx(onMakerSite));
        EXPECT_EQ(script.messages(), QStringList{onMakerSite ? maker : ordinary});
        // Check 9 of the chain reads this same variable and refuses when it is not zero. The two
        // are record 7 in department Q and record 6 with post 104; the closed record 5 also lacks
        // a position but is not counted.
        EXPECT_EQ(expvar::KolNotFrmo.get(), 2);
        ASSERT_EQ(layouts(), QStringList{QStringLiteral("SpisPrsnlNoShttFrmo")});
        // In the order of the records by worker: Андреева (1) before Васильева (3).
        const std::vector<QStringList> rows = printed[0].rows();
        // A fatal check, because the next lines index into the rows and would run past the end of
        // a shorter list.
        ASSERT_EQ(rows.size(), 2u);
        // The post is still named from the directory with its code in brackets, though neither the
        // department nor the subdivision could be found.
        EXPECT_EQ(rows[0], (QStringList{"1", "Андреева Анна Ивановна", dol(101) + " (101)", "", ""}));
        EXPECT_EQ(rows[1], (QStringList{"2", "Васильева Анна Ивановна", dol(104) + " (104)", "Поликлиника",
                                        "Кабинет невролога"}));
        EXPECT_TRUE(printed[0].others().contains(QStringLiteral("Всего записей: 2")));
    }
}

TEST_F(GateShtt, NoAlarmAndNoListWhenEveryOpenRecordHasItsPosition) {
    // Replacing the staff drops all the workers and records of SetUp, while the positions and
    // departments of the schedule stay.
    f.staff = frmrtest::Staff();
    const int a = f.staff.worker(QStringLiteral("Андреева"), Complete());
    // The record fills its position exactly: 0.25 - 0.25 = 0.00. A vacancy of zero is not
    // negative, so this is the limit at which no alarm may appear.
    record(a, 1, "D", "S", 102, "0.25");
    startOn(f);
    ASSERT_FALSE(HasFatalFailure());
    gate::NegativeVacancies(ctx());
    gate::PostRecordsWithoutPosition(ctx());
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(expvar::KolNotFrmo.get(), 0);
}

TEST_F(GateSteps, EveryExcludedWorkerWithAnOpenRecordIsNamedInEveryMode) {
    Folder f;
    const int a = f.staff.worker(QStringLiteral("Яковлева"), {{"NoLorvek", V(true)}});
    const int b = f.staff.worker(QStringLiteral("Алексеева"), {{"NoLorvek", V(true)}});
    const int c = f.staff.worker(QStringLiteral("Борисова"), {{"NoLorvek", V(true)}});  // record closed
    const int d = f.staff.worker(QStringLiteral("Власова"));                            // not excluded
    // The worker's number serves as the record's number too, which keeps the records distinct.
    // Only Борисова gets an end date, so she drops out though she is excluded, and Власова drops
    // out because she is not excluded.
    for (int w : {a, b, c, d})
        f.staff.row("FrmrLichDelo", w,
                    {{"cLichDelo", V(w)}, {"eDate", V(w == c ? QDate(2020, 5, 1) : QDate())}});
    startOn(f);
    ASSERT_FALSE(HasFatalFailure());
    const auto error = [](const char* fio) {
        return Err(
            QStringLiteral("Работник: ") + Q(fio) + kCr +
            QStringLiteral("исключен из Лорвека, но у него есть незакрытые должности в личном деле ФРМР."));
    };
    // The alarms come in the order of the names, not of entry: Яковлева was added first and is
    // named last. Every worker gets a message of her own, in both modes.
    for (bool maker : {false, true}) {
        script.clear();
        gate::ExcludedWithOpenRecords(ctx(maker));
        EXPECT_EQ(script.messages(),
                  (QStringList{error("Алексеева Анна Ивановна"), error("Яковлева Анна Ивановна")}));
        // This flag carries the result on to check 4 of the chain, which refuses while it is
        // false.
        EXPECT_FALSE(gate::var::OkLichDeloFrmr.get());
    }
}

class GateRates : public Gate {
  protected:
    // The full alarm of an excess of occupied rates, shown once before the list is printed.
    const QString kOver =
        Err(QStringLiteral(
                "Файл Лорвека выгружаться не будет, так как обнаружено превышение занятых ставок должностей "
                "указанного отделения и условий медицинской помощи в Лорвеке (\"Реквизиты должности\") над "
                "ставками штатного расписания (Реквизиты должности).") +
            kCr + QStringLiteral("Далее будет выведен список указанных должностей."));
    // The staff schedule covers the doctors of department 1 exactly; the rows that never count
    // hold rates with no staff row at all.
    Folder base() {
        // Workers given no cDol fall on post 4101 of department 1, where 1.00 + 0.50 meets the
        // schedule's 1.50 exactly. The other four are left out for different reasons: post 4279,
        // NoShtt, status 4 and NoLorvek. None of them has a staff row, so counting any one by
        // mistake would show as an excess.
        Folder f;
        f.staffRow(4101, 1, 1, "1.50");
        f.staffRow(4003, 2, 2, "2.00");  // a staff row without register rows
        f.staff.worker(QStringLiteral("Андреева"), {{"cVidOtd", V(1)}, {"Stav", Num("1.00")}});
        f.staff.worker(QStringLiteral("Белова"), {{"cVidOtd", V(1)}, {"Stav", Num("0.50")}});
        f.staff.worker(QStringLiteral("Васильева"), {{"cDol", V(4279)}, {"Stav", Num("3.00")}});
        f.staff.worker(QStringLiteral("Галкина"),
                       {{"NoShtt", V(true)}, {"cDol", V(4002)}, {"Stav", Num("1.00")}});
        f.staff.worker(QStringLiteral("Дёмина"),
                       {{"cStatusLrv", V(4)}, {"cDol", V(4002)}, {"Stav", Num("1.00")}});
        f.staff.worker(QStringLiteral("Егорова"),
                       {{"NoLorvek", V(true)}, {"cDol", V(4002)}, {"Stav", Num("1.00")}});
        return f;
    }
    // Looks a name up in a directory of the started folder, so the expected rows follow its
    // wording. The value is read without testing for the end of the table, so the code must exist
    // there. The table's cursor is left on the row found.
    static QString name(const char* table, const char* key, int code, const char* field) {
        data::Cursor& c = shell::Sess().cursor(QLatin1String(table));
        c.locate([&](const data::Cursor& r) { return r.value(QLatin1String(key)).toInt() == code; });
        return c.value(QLatin1String(field)).text().trimmed();
    }
};

TEST_F(GateRates, RowsOutsideTheScheduleNeverCountAndAStaffRowAlonePasses) {
    startOn(base());
    ASSERT_FALSE(HasFatalFailure());
    // True means that the gate may go on. The row for post 4003 has 2.00 rates and nobody on them;
    // unused rates are no excess.
    EXPECT_TRUE(gate::OccupiedRates(ctx()));
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(shell::Sess().find(QStringLiteral("SvodNeSootvLorvek")), nullptr);
}

TEST_F(GateRates, ARegisterPostWithoutAStaffRowRefusesAndListsPostAndDepartment) {
    Folder f = base();
    // Two kinds of excess at once. Жукова's post has no staff row, so her 0.75 stands against
    // 0.00, and Зуева's 0.25 raises an existing post to 1.00 + 0.50 + 0.25 = 1.75 against 1.50.
    f.staff.worker(QStringLiteral("Жукова"),
                   {{"cDol", V(4049)}, {"cOtd", V(3)}, {"cVidOtd", V(2)}, {"Stav", Num("0.75")}});
    f.staff.worker(QStringLiteral("Зуева"), {{"cVidOtd", V(1)}, {"Stav", Num("0.25")}});  // 1.75 of 1.50
    startOn(f);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(gate::OccupiedRates(ctx()));
    EXPECT_EQ(script.messages(), QStringList{kOver});
    EXPECT_EQ(gate::var::KolNeSootv.get(), 2);
    ASSERT_EQ(layouts(), QStringList{QStringLiteral("SvodNeSootvLorvek")});
    const std::vector<QStringList> rows = printed[0].rows();
    ASSERT_EQ(rows.size(), 2u);
    // In the order of the key: 4049 before 4101.
    EXPECT_EQ(rows[0].mid(0, 3),
              (QStringList{"1", name("rDol", "cDol", 4049, "Dol"), name("rOtd", "cOtd", 3, "Otd")}));
    // The column with index 3 is left out of the comparison; the two after it are the occupied and
    // the scheduled rates.
    EXPECT_EQ(rows[0].mid(4), (QStringList{"0.75", "0.00"}));
    EXPECT_EQ(rows[1].mid(0, 3),
              (QStringList{"2", name("rDol", "cDol", 4101, "Dol"), name("rOtd", "cOtd", 1, "Otd")}));
    EXPECT_EQ(rows[1].mid(4), (QStringList{"1.75", "1.50"}));
    // The totals cover the listed posts only: 0.75 + 1.75 = 2.50 occupied and 0.00 + 1.50 = 1.50
    // scheduled. The 2.00 of post 4003 is not in the sum, because that post is not on the list.
    const QStringList totals = printed[0].others();
    EXPECT_TRUE(totals.contains(QStringLiteral("Всего должностей: 2"))) << totals.join("|").toStdString();
    EXPECT_TRUE(
        totals.contains(QStringLiteral("Занято ставок в Лорвеке: 2.50, ставок по штатному расписанию: 1.50")))
        << totals.join("|").toStdString();

    // On the maker's site the excess neither refuses nor prints.
    script.clear();
    printed.clear();
    EXPECT_TRUE(gate::OccupiedRates(ctx(true)));
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_TRUE(printed.empty());
}

// Adds nothing to Gate; it gives the tests of the comparisons and lists a suite of their own.
class GateSeals : public Gate {};

TEST_F(GateSeals, TheComparisonsAreTooOldAfter50DaysOrWhenTheirDateWasChangedByHand) {
    startOn(Folder());
    ASSERT_FALSE(HasFatalFailure());
    const gate::Context c = ctx();
    const QDate osn = shell::var::DateOsnOrg.get();
    // Writes both comparison dates together with seals computed from the same organisation, date
    // and DateOsnOrg. The seals therefore match, and only the age of the dates can make a
    // comparison stale.
    const auto sealAt = [&](int daysBefore) {
        const QDate d = c.DateOtch.addDays(-daysBefore);
        setRecv("DtSinhStav", V(d));
        setRecv("CheckSinhr", V(core::Decimal(CheckSummaSinhron(c.cLpu, d, osn))));
        setRecv("DtSinhFrmr", V(d));
        setRecv("CheckFrmr", V(core::Decimal(CheckMod(c.cLpu, d, osn))));
    };
    // The age is counted back from the reporting month, 1 March 2021. Fifty days before it is 10
    // January and still good; 51 days before is 9 January and too old. The context is taken once,
    // yet the answers change, because the dates and seals come from the organisation's row.
    sealAt(50);
    EXPECT_FALSE(gate::SinhStavStale(c));
    EXPECT_FALSE(gate::SinhFrmrStale(c));
    sealAt(51);
    EXPECT_TRUE(gate::SinhStavStale(c));
    EXPECT_TRUE(gate::SinhFrmrStale(c));
    // A fresh date put in by hand does not match its seal.
    sealAt(10);
    // The seals were made for the tenth day before the month and the dates now say the ninth. By
    // age both are fresh, so the mismatch alone must make them stale.
    setRecv("DtSinhStav", V(c.DateOtch.addDays(-9)));
    setRecv("DtSinhFrmr", V(c.DateOtch.addDays(-9)));
    EXPECT_TRUE(gate::SinhStavStale(c));
    EXPECT_TRUE(gate::SinhFrmrStale(c));
    // Never compared.
    setRecv("DtSinhStav", V(QDate()));
    EXPECT_TRUE(gate::SinhStavStale(c));
}

TEST_F(GateSeals, TheListsOfTheRegionAsTheGateReadsThem) {
    Folder f;
    // This first start serves only to learn the number of the folder's organisation. The lists can
    // then name it and a neighbour, lpu + 1, and the second start below builds a folder that
    // contains them.
    startOn(f);
    ASSERT_FALSE(HasFatalFailure());
    const int lpu = ctx().cLpu;
    f.list("BezSinhKlv", lpu);
    f.list("SinhFrmr", lpu + 1);
    f.list("BezFrmrVyg", lpu);
    f.list("BezLichDel", lpu, QDate(2021, 3, 17));
    f.list("BezLichDel", lpu + 1, QDate(2021, 4, 1));
    startOn(f);
    ASSERT_FALSE(HasFatalFailure());
    // Changed for this test and set to 5 at its end. Only non-fatal checks stand in between, so a
    // failed one does not skip that last line.
    spislpu::setRecheckIntervalMs(0);
    const gate::Context c = ctx();
    EXPECT_TRUE(c.inBezSinhKlv);
    // The list does have a row, but for the neighbouring organisation, so the number has to be
    // compared and not just the list's name.
    EXPECT_FALSE(c.inSinhFrmr);
    EXPECT_TRUE(c.inBezFrmrVyg);
    EXPECT_TRUE(c.inBezLichDel);  // a row dated in the reporting month
    // The row is dated 17 March, and 31 March still matches, because month and year are compared
    // and not the day. April 2021 and March 2020 do not match. The neighbour has a row too, but
    // for April, so March is refused for it.
    EXPECT_TRUE(LpuMonthInList(spislpu::BezLichDel, lpu, QDate(2021, 3, 31)));
    EXPECT_FALSE(LpuMonthInList(spislpu::BezLichDel, lpu, QDate(2021, 4, 1)));
    EXPECT_FALSE(LpuMonthInList(spislpu::BezLichDel, lpu, QDate(2020, 3, 1)));
    EXPECT_FALSE(LpuMonthInList(spislpu::BezLichDel, lpu + 1, QDate(2021, 3, 1)));
    spislpu::setRecheckIntervalMs(5);
}

TEST_F(GateSeals, AnOldClivComparisonRefusesUnlessExemptOrOnTheMakersSite) {
    startOn(Folder());
    ASSERT_FALSE(HasFatalFailure());
    // The date is changed without a new seal, so the comparison is stale both by age and by seal.
    setRecv("DtSinhStav", V(ctx().DateOtch.addDays(-51)));
    const QString refusal = Err(QStringLiteral("Файл Лорвека выгружаться не будет, так как синхронизация по "
                                               "занятым ставкам давно не проводилась.") +
                                kCr + QStringLiteral("Синхронизацию необходимо провести."));
    runGate(ctx());
    EXPECT_EQ(script.messages(), QStringList{refusal});
    EXPECT_FALSE(finalForm);
    // Each turn lifts the refusal by one cause alone: variant 0 by the list flag on an ordinary
    // site, variant 1 by the maker's site with the flag off. Later steps may still show messages
    // of their own, so only the absence of this one is checked.
    for (int variant : {0, 1}) {
        script.clear();
        gate::Context c = ctx(variant == 1);
        c.inBezSinhKlv = variant == 0;
        runGate(c);
        EXPECT_FALSE(script.messages().contains(refusal)) << variant;
    }
}

// The eleven checks over a register that passes them all, each broken alone.
class GateChain : public Gate {
  protected:
    // The chain is called here without the steps that come before it. The variables which
    // ExcludedWithOpenRecords, CollectCelev and PostRecordsWithoutPosition would fill are
    // therefore set by hand to values that let checks 4, 9 and 10 pass.
    void SetUp() override {
        Gate::SetUp();
        startOn(Folder());
        // A fatal failure inside startOn leaves only that function, so it has to be asked for
        // here. The tests ask again for the same reason before they touch the session.
        if (HasFatalFailure()) return;
        gate::var::OkLichDeloFrmr = true;
        gate::var::StrErrorCelev1 = QString();
        gate::var::StrErrorCelev2 = QString();
        expvar::KolNotFrmo = 0;
    }
    // Builds a register row in memory that passes the row checks; nothing is written to the
    // folder. The blank after the first name is deliberate: the alarms must still print the full
    // name with single blanks.
    LorvekRow worker(const char* fam, int cDol = 4101) {
        LorvekRow r;
        r.Fam = Q(fam);
        r.Im = QStringLiteral("Анна ");
        r.Otch = QStringLiteral("Ивановна");
        r.cDol = cDol;
        r.cVidOkl = 1;
        r.cPrichLpu = 1;
        r.cGragd = 1;
        r.Pol = QStringLiteral("Ж");
        r.DatePasp = QDate(2005, 1, 1);
        r.OkPrsnFrmr = true;
        return r;
    }
    // Gives the number of the first failing check with its alarm, or 0 when all pass. A dokVuz
    // other than zero fails check 7, and a lichDelo other than zero fails check 11.
    std::pair<int, QString> first(const gate::Context& c, const std::vector<LorvekRow>& rows, int dokVuz = 0,
                                  int lichDelo = 0) {
        return gate::FirstFailing(gate::ChainInput{c, rows, 0, dokVuz, lichDelo});
    }
};

// The common beginning of most alarms of the chain. It ends in a blank, so the reason can follow
// directly.
const QString kNe = QStringLiteral("Файл Лорвека выгружаться не будет, так как ");
const QString kSpravka = QStringLiteral(
    "Для устранения ошибок необходимо ознакомиться с выходной формой \"Справочно по занесению списков "
    "персонала "
    "(ФРМР)\" (пункт меню \"Отчеты и выгрузка\").");

TEST_F(GateChain, EachBlockingCheckFailsAloneWithItsAlarm) {
    ASSERT_FALSE(HasFatalFailure());
    const gate::Context c = ctx();
    // The register passes as it stands, even with rows the checks leave out.
    LorvekRow excluded = worker("Ясная");
    // This row breaks checks 1, 5 and 8 at once, and is passed over because the worker is
    // excluded.
    excluded.NoLorvek = true;
    excluded.cPrichLpu = 0;
    excluded.Pol.clear();
    excluded.DatePasp = QDate();
    LorvekRow internal = worker("Юрьева");
    internal.cVidOkl = 2;
    internal.Pol.clear();
    // Post 4279 takes the row out of several checks together: it is not registered and has no
    // reason, sex or document date, and still none of them fails.
    LorvekRow outside = worker("Эмина", 4279);
    outside.OkPrsnFrmr = false;
    outside.cPrichLpu = 0;  // 4279 and not registered: no reason needed
    outside.Pol.clear();
    outside.DatePasp = QDate();
    const std::vector<LorvekRow> clean = {worker("Андреева"), excluded, internal, outside};
    // The starting register must pass. If it did not, a case below could report a failure that its
    // own change did not cause.
    ASSERT_EQ(first(c, clean).first, 0) << first(c, clean).second.toStdString();

    const QString fio = QStringLiteral("Белова Анна Ивановна");
    struct Case {
        int n;
        std::function<void(LorvekRow&)> breakRow;
        QString alarm;
    };
    // These are the checks decided by a single row. Checks 4, 7, 9, 10 and 11 depend on results
    // from elsewhere and follow below, and check 6 has a test of its own. In case 5 the sex is a
    // blank, which has to count as missing just like an empty text.
    const std::vector<Case> cases = {
        {1, [](LorvekRow& r) { r.cPrichLpu = 0; },
         kNe + "у работника:" + kCr + fio + kCr + "не указана причина поступления (реквизиты персонала)."},
        {2, [](LorvekRow& r) { r.cGragd = 3; },
         kNe + "у иностраннного гражданина:" + kCr + fio + kCr +
             "не указана страна гражданства (реквизиты персонала)."},
        {3, [](LorvekRow& r) { r.OkPrsnFrmr = false; },
         kNe + "не все работники выгружены на ФРМР." + kCr +
             "Занесение (выгрузка) работников на ФРМР производится в форме \"Списки по персоналу (ФРМР)\"." +
             kCr + "Список не выгруженных - пункт меню \"Интеграция (загрузка из ФРМР/ФРМО)\"." + kCr +
             "Подробнее см. раздел 2 инструкции к Лорвеку."},
        {5, [](LorvekRow& r) { r.Pol = QStringLiteral(" "); },
         kNe + "есть работники, у которых не указан пол, например, " + fio +
             " (см. \"Отчет о выгрузке файла Лорвека\")."},
        {8, [](LorvekRow& r) { r.DatePasp = QDate(); },
         kNe +
             "есть работники, у которых не указана дата выдачи документа, удостоверяющего личность, "
             "например, " +
             fio + " (см. \"Отчет о выгрузке файла Лорвека\")."},
    };
    for (const Case& k : cases) {
        // Each case starts from a fresh copy, so the faults do not add up. The broken row comes
        // last, which shows that the check looks beyond the rows that pass and names the right
        // worker.
        std::vector<LorvekRow> rows = clean;
        LorvekRow broken = worker("Белова");
        k.breakRow(broken);
        rows.push_back(broken);
        EXPECT_EQ(first(c, rows), std::make_pair(k.n, k.alarm)) << k.n;
        // The country given, the post 4279, or a registered worker: not a failure any more.
    }
    // Case 2 again with the country filled in: a foreign citizen is refused only while the country
    // is missing.
    LorvekRow stranger = worker("Белова");
    stranger.cGragd = 2;
    stranger.cStranaGrd = 643;
    EXPECT_EQ(first(c, {stranger}).first, 0);

    // The checks over the results of the steps and of the summary.
    EXPECT_EQ(first(c, clean, 1),
              std::make_pair(7, kNe +
                                    "имеются нестыковки документов и справочника образовательных "
                                    "учреждений." +
                                    kCr + kSpravka));
    // The number of mismatches appears in brackets in the alarm, here 3; check 7 shows no number.
    EXPECT_EQ(first(c, clean, 0, 3),
              std::make_pair(11, kNe +
                                     "имеются нестыковки должностей Лорвека (\"Реквизиты "
                                     "должности\") и записей личного дела (3)." +
                                     kCr + kSpravka));
    gate::var::OkLichDeloFrmr = false;
    EXPECT_EQ(first(c, clean),
              std::make_pair(4, kNe + "есть исключенные из Лорвека работники, у которых есть "
                                      "незакрытые должности в личном деле ФРМР."));
    // Each variable is put back before the next one is broken. The lowest failing number wins, so
    // a flag left false would keep answering 4 and hide checks 9 and 10.
    gate::var::OkLichDeloFrmr = true;
    expvar::KolNotFrmo = 1;
    EXPECT_EQ(
        first(c, clean),
        std::make_pair(
            9, QStringLiteral("Файл Лорвека с неполным штатным расписанием ФРМО выгружаться не будет !!!")));
    expvar::KolNotFrmo = 0;
    // With the first string empty and the second filled, the alarm names postgraduate education.
    // The string is appended as it stands, with its closing kCr.
    gate::var::StrErrorCelev2 = QStringLiteral("Белова Анна Ивановна") + kCr;
    EXPECT_EQ(first(c, clean),
              std::make_pair(
                  10, QStringLiteral("Файл Лорвека выгружаться не будет!!!") + kCr +
                          "Информация о целевом обучении в разделе Послевузовское образование указана не "
                          "полностью." +
                          kCr + "СПИСОК работников:" + kCr + "Белова Анна Ивановна" + kCr));
}

TEST_F(GateChain, TheFirstFailingCheckWinsAndTheListsSkipTheirChecks) {
    ASSERT_FALSE(HasFatalFailure());
    gate::Context c = ctx();
    LorvekRow a = worker("Андреева");
    a.OkPrsnFrmr = false;  // check 3
    LorvekRow b = worker("Белова");
    b.Pol.clear();  // check 5
    // The numbers of the checks decide, not the order of the rows: Белова comes first and fails
    // check 5, but check 3 on the second row wins. Checks 7 and 11 fail as well here, through the
    // two ones passed in.
    EXPECT_EQ(first(c, {b, a}, 1, 1).first, 3);
    c.inBezFrmrVyg = true;  // list D: checks 3 and 7 skipped
    EXPECT_EQ(first(c, {b, a}, 1, 1).first, 5);
    // Without Белова check 5 passes. Checks 3 and 7 are skipped by the flag, so check 11 is the
    // next to fail.
    EXPECT_EQ(first(c, {a}, 1, 1).first, 11);
    c.inBezLichDel = true;  // list E: check 11 skipped
    EXPECT_EQ(first(c, {a}, 1, 1).first, 0);
}

TEST_F(GateChain, TheFederalComparisonMattersOnlyForListC) {
    ASSERT_FALSE(HasFatalFailure());
    gate::Context c = ctx();
    // The date and its seal are written together, so that the age of 51 days is the only fault.
    setRecv("DtSinhFrmr", V(c.DateOtch.addDays(-51)));
    setRecv("CheckFrmr",
            V(core::Decimal(CheckMod(c.cLpu, c.DateOtch.addDays(-51), shell::var::DateOsnOrg.get()))));
    const std::vector<LorvekRow> rows = {worker("Андреева")};
    // The same stale comparison passes while the organisation is not on the list; the flag set
    // next is what brings check 6 into play.
    EXPECT_EQ(first(c, rows).first, 0);
    c.inSinhFrmr = true;
    const auto [n, alarm] = first(c, rows);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(alarm,
              kNe + "синхронизация Лорвека с порталом ФРМР давно не проводилась." + kCr +
                  "Синхронизацию Лорвека с порталом ФРМР необходимо провести (см. раздел 2 инструкции к "
                  "Лорвеку)." +
                  kCr +
                  "После проведения синхронизации Лорвека с порталом ФРМР, отправки Лорвека в ЗЕНТ, на "
                  "следующий день необходимо повторить синхронизацию Лорвека с порталом ФРМР .");
    // Still on the list, but at exactly 50 days with a matching seal, the comparison passes again.
    setRecv("DtSinhFrmr", V(c.DateOtch.addDays(-50)));
    setRecv("CheckFrmr",
            V(core::Decimal(CheckMod(c.cLpu, c.DateOtch.addDays(-50), shell::var::DateOsnOrg.get()))));
    EXPECT_EQ(first(c, rows).first, 0);
}

// What the maker's site runs, step by step and check by check.
TEST_F(GateChain, TheMakersSiteSkipsEveryBlockingCheck) {
    ASSERT_FALSE(HasFatalFailure());
    // Reads the table of checks itself, so a check added later with the wrong setting is caught
    // even if the bad data below would not break it.
    for (const gate::BlockingCheck& b : gate::BlockingChecks()) EXPECT_FALSE(b.runsOnMakerSite) << b.n;
    gate::Context c = ctx(true);
    c.inSinhFrmr = true;
    // With no comparison date and the list flag on, check 6 would fail too, if it ran.
    setRecv("DtSinhFrmr", V(QDate()));
    LorvekRow bad = worker("Андреева");
    bad.cPrichLpu = 0;
    bad.OkPrsnFrmr = false;
    bad.Pol.clear();
    bad.DatePasp = QDate();
    gate::var::OkLichDeloFrmr = false;
    expvar::KolNotFrmo = 4;
    gate::var::StrErrorCelev1 = QStringLiteral("x");
    EXPECT_EQ(first(c, {bad}, 1, 1).first, 0);
    // The same bad row in an ordinary context stops at check 1, which shows that the zero above
    // comes from the site and not from the data.
    EXPECT_EQ(first(ctx(), {bad}, 1, 1).first, 1);
}

TEST_F(GateSteps, TargetedTrainingNamesProfessionalEducationFirst) {
    Folder f;
    // A row is at fault when OkCelev is set and MesCelev is zero. Андреева has two such rows and
    // is named for each. Белова's 12 makes her professional row complete, so she appears only
    // through the postgraduate table. Number 99 has no register row and is left out.
    const int a = f.staff.worker(QStringLiteral("Андреева"));
    const int b = f.staff.worker(QStringLiteral("Белова"));
    f.staff.row("FrmrProfObr", a, {{"OkCelev", V(true)}, {"MesCelev", V(0)}});
    f.staff.row("FrmrProfObr", a, {{"OkCelev", V(true)}, {"MesCelev", V(0)}});  // named twice
    f.staff.row("FrmrProfObr", b, {{"OkCelev", V(true)}, {"MesCelev", V(12)}});
    f.staff.row("FrmrProfObr", 99, {{"OkCelev", V(true)}, {"MesCelev", V(0)}});  // no register row
    f.staff.row("FrmrPosleVuz", b, {{"OkCelev", V(true)}, {"MesCelev", V(0)}});
    startOn(f);
    ASSERT_FALSE(HasFatalFailure());
    gate::CollectCelev(ctx());
    const QString andreeva = QStringLiteral("Андреева Анна Ивановна") + kCr;
    EXPECT_EQ(gate::var::StrErrorCelev1.get(), andreeva + andreeva);
    EXPECT_EQ(gate::var::StrErrorCelev2.get(), QStringLiteral("Белова Анна Ивановна") + kCr);
    // Checks 4 and 9 come before 10 and read these variables, so both must hold passing values or
    // the chain would stop there.
    gate::var::OkLichDeloFrmr = true;
    expvar::KolNotFrmo = 0;
    // The chain gets a single row of cVidOkl 2, which does not stop any check before 10.
    LorvekRow r;
    r.cVidOkl = 2;
    const std::vector<LorvekRow> rows = {r};
    // Both strings are filled at this point, yet the alarm speaks of professional education and
    // lists its names alone.
    const auto [n, alarm] = gate::FirstFailing(gate::ChainInput{ctx(), rows, 0, 0, 0});
    EXPECT_EQ(n, 10);
    EXPECT_EQ(alarm,
              QStringLiteral("Файл Лорвека выгружаться не будет!!!") + kCr +
                  QStringLiteral("Информация о целевом обучении в разделе Профессиональное образование "
                                 "указана не полностью.") +
                  kCr + QStringLiteral("СПИСОК работников:") + kCr + andreeva + andreeva);
}

// The share of comments in a whole gate: the summary's comments counted over the workers.
TEST_F(GateSteps, TheChainCountsTheWorkersAndRefusesOnTooManyComments) {
    Folder f;
    // Eight workers, six of them without any address: six comments of the address check.
    for (int i = 0; i < 8; ++i) {
        // Workers 0 to 5 get no address rows, while 6 and 7 get both kinds. Six comments are one
        // more than the five that never count, and 6 of 8 workers is 75 percent, far above the
        // share that refuses.
        const int w = f.staff.worker(QStringLiteral("Работник%1").arg(i), Complete());
        if (i >= 6)
            for (int kind : {1, 2})
                f.staff.row("FrmrAdres", w, {{"cVidAdres", V(kind)}, {"Dom", V(QStringLiteral("1"))}});
    }
    // Ten workers are in the folder, but this excluded one and the next, with cVidOkl 2, must not
    // count, so the chain divides by 8.
    f.staff.worker(QStringLiteral("Исключенная"), Complete({{"NoLorvek", V(true)}}));
    f.staff.worker(QStringLiteral("Совместитель"), Complete({{"cVidOkl", V(2)}}));
    startOn(f);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(gate::Chain(ctx()));
    EXPECT_EQ(expvar::KolRabSrav.get(), 8);
    const int comments = frmrcheck::var::VsegoKolComm.get();
    // A fatal check on the precondition: with five comments or fewer the share would pass, and the
    // refusal expected below could not come.
    ASSERT_GT(comments, 5);
    EXPECT_EQ(script.messages().first(),
              QStringLiteral("Файл Лорвека выгружаться не будет, так как количество комментариев по спискам "
                             "персонала (ФРМР) в Акте приема-передачи (") +
                  QString::number(comments) + QStringLiteral(") очень велико.") + kCr + kSpravka);
    EXPECT_TRUE(script.shown(forms::Kind::Wait).size() >= 1);
}

// While the gate holds sole use (its final form open), another copy cannot start; after a
// refusal it can.
TEST_F(GateSteps, ASecondCopyCannotStartWhileTheGateHoldsSoleUse) {
    Folder f;
    f.staff.worker(QStringLiteral("Андреева"), Complete());
    startOn(f);
    ASSERT_FALSE(HasFatalFailure());
    QStringList peerSaid;
    // The hook runs while the final form is open, which is the moment when sole use is held. The
    // fixture's runGate would install a hook that just closes the form, so RunGate is called
    // directly. Exit has to be clicked here, or the form would stay open.
    gate::SetFinalFormHook([&](gate::PrtOutLorvekForm& form) {
        testsupport::PeerProcess other(QStringLiteral(EXPORT_PEER), {folder->dir()});
        if (other.started()) peerSaid << other.readLine(30000);
        other.finish();
        form.Exit->click();
    });
    gate::Context c = ctx(true);  // every refusal that could stop it skipped
    gate::RunGate(c);
    // The hook refers to local variables of this test, so it must be removed before they go out of
    // scope.
    gate::SetFinalFormHook({});
    // An empty list would also fail here. The comparison therefore proves that the gate got as far
    // as the final form, and the messages are streamed to show what stopped it if it did not.
    EXPECT_EQ(peerSaid, QStringList{QStringLiteral("refused")}) << script.messages().join("|").toStdString();
    EXPECT_FALSE(shell::SoleUseHeld());

    // A refused gate gives sole use back.
    setRecv("DtSinhStav", V(QDate()));
    script.clear();
    gate::RunGate(ctx());
    ASSERT_FALSE(script.messages().isEmpty());
    // The proof comes from a real second process on the same folder: it reports that it started,
    // and is then told to exit so that it does not outlive the test.
    testsupport::PeerProcess after(QStringLiteral(EXPORT_PEER), {folder->dir()});
    ASSERT_TRUE(after.started());
    EXPECT_EQ(after.readLine(30000), QStringLiteral("started"));
    EXPECT_EQ(after.run(QStringLiteral("exit"), 30000), QStringLiteral("ok"));
    after.finish();
}

// The final form's button tests sole use again: with another copy running it refuses and runs
// nothing; Esc leaves the form.
TEST_F(GateSteps, ContinueRefusesWhileAnotherCopyRuns) {
    Folder f;
    f.staff.worker(QStringLiteral("Андреева"), Complete());
    startOn(f);
    ASSERT_FALSE(HasFatalFailure());
    // The second copy starts after the shell of the test, and is let in because nothing holds sole
    // use yet. Its answer is awaited before the click, so it is surely running when the button
    // tests for it.
    testsupport::PeerProcess running(QStringLiteral(EXPORT_PEER), {folder->dir()});
    ASSERT_EQ(running.readLine(30000), QStringLiteral("started"));
    // The form is made directly, without the gate, so that the button's own test of sole use is
    // the only one that can refuse.
    gate::PrtOutLorvekForm form;
    form.show();
    form.OkPrtOutLorvek->click();
    EXPECT_EQ(
        script.messages(),
        QStringList{Err(QStringLiteral("С программой работают другие пользователи.") + kCr +
                        QStringLiteral("При выгрузке Лорвека может работать только один пользователь."))});
    // The export has not begun, so its file must not exist, and the form stays open after the
    // refusal so that the user can try again.
    EXPECT_FALSE(QFile::exists(shell::ProgramDir() + QStringLiteral("r101.txt")));
    EXPECT_TRUE(form.isVisible());
    // The key is sent to the button, not to the form, so Esc has to work from the control the user
    // has just pressed.
    QTest::keyClick(form.OkPrtOutLorvek, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(running.run(QStringLiteral("exit"), 30000), QStringLiteral("ok"));
}

}  // namespace
