/*
 * Checks the comparison of the Lorvek register with a Person.xls export, first as plain functions
 * over rows in memory, then as runs of DoSinhronFrmr in a started program. In the row tests small
 * builders make both sides and the differences come back as name and group: 1 for a register
 * worker missing from the export, 2 for an export worker missing from the register. In the runs a
 * workbook is written to the temporary drive C, scripted answers stand for the user, and the
 * messages, the RecvLpu table and the recorded print are examined. The options and counters are
 * globals, so a run's workers, hooks and options have to be in place before DoSinhronFrmr is
 * called.
 */
#include "federal_exchange/sinhronfrmr.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include "app/modules.h"
#include "federal_exchange/variables.h"
#include "platform/data/session.h"
#include "platform/office/sheet.h"
#include "platform/report/layout.h"
#include "platform/report/recordingsink.h"
#include "register/commonlorvek.h"
#include "shell/dolfilters.h"
#include "shell/menu.h"
#include "shell/printrep.h"
#include "shell/startup.h"
#include "shell/variables.h"
#include "tests/support/modal.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;
using sinhron::PortalRow;
using sinhron::RegisterRow;

namespace {

// --- The comparison over rows ------------------------------------------------------------------------

const QString kOwn = QStringLiteral("БУЗ «Районная больница»");
// Rows with this organisation must never become group 2 differences, yet they still count as proof
// that an external part-timer exists on the portal.
const QString kOther = QStringLiteral("БУЗ «Городская поликлиника»");

// The last field, found, starts false; Compare sets it on the row it matches.
PortalRow portal(const char* snils, const char* fio, const QString& mo = kOwn, const char* post = "Врач") {
    return {QString::fromUtf8(snils), QString::fromUtf8(fio), mo, QString::fromUtf8(post), false};
}

// The defaults give a plain main post (cVidOkl 1) that is compared whatever the options are. Cases
// change one argument at a time: cVidOkl 3 is an external part-timer, 2 and 4 are kinds of post
// that are not compared.
RegisterRow reg(const char* snils, const char* fam, const char* im, const char* otch, int cVidOkl = 1,
                int cDol = 4001, bool excluded = false, bool okNoFrmr = false) {
    // The name goes through SinhronFio as separate parts, so the cases also cover how it trims
    // blanks and drops a patronymic of "-": "Ильин", "Роман", "-" has to equal the portal's "Ильин
    // Роман".
    RegisterRow r;
    r.snils = QString::fromUtf8(snils);
    r.fio = sinhron::SinhronFio(QString::fromUtf8(fam), QString::fromUtf8(im), QString::fromUtf8(otch));
    r.dlgn = QStringLiteral("Врач-терапевт участковый");
    r.otd = QStringLiteral("Поликлиника");
    r.cDol = cDol;
    r.cVidOkl = cVidOkl;
    r.excluded = excluded;
    r.okNoFrmr = okNoFrmr;
    return r;
}

// Equality covers both fields, and the vectors are compared in order, so an expected list also
// fixes the order of the differences: group 1 stands before group 2 in the letter case example.
struct Diff {
    QString fio;
    int group;
    bool operator==(const Diff&) const = default;
};
// GoogleTest uses this to print a failed comparison, for example as 1:Иванов Иван Иванович,
// instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Diff& d) {
    return o << d.group << ":" << d.fio.toStdString();
}

// Runs the two steps of the comparison and keeps just the differing rows. The portal rows are
// taken by value because both steps change them: the first edits the organisation, the second
// marks found.
std::vector<Diff> differences(std::vector<PortalRow> p, const std::vector<RegisterRow>& r,
                              sinhron::Options options = {}) {
    // The own organisation is passed in, not worked out by OwnOrganisation. Several cases hold a
    // single row of kOther, which would otherwise be the most named one and count as this
    // organisation.
    sinhron::KeepOwnOrganisation(p, kOwn);
    const sinhron::Outcome out = sinhron::Compare(p, r, options, [](int cDol) { return DolFrmr(cDol); });
    std::vector<Diff> d;
    for (const sinhron::SinhronRow& s : out.rows)
        if (s.differs()) d.push_back({s.fio, s.regSinhron});
    // The counters that Compare returns are checked against its rows in every case. Any group
    // other than 1 is added to g2, so an unexpected group number shows up as a wrong kolNoLorvek.
    int g1 = 0, g2 = 0;
    for (const Diff& x : d) (x.group == 1 ? g1 : g2)++;
    EXPECT_EQ(out.kolNoFrmr, g1);
    EXPECT_EQ(out.kolNoLorvek, g2);
    return d;
}

// Each case gives both sides, the options and the exact differences expected. An empty expected
// list means full agreement, so a row that is wrongly left out on one side can surface as a
// difference on the other.
TEST(SinhronFrmr, ComparisonCases) {
    // Both options off, the narrower comparison. Cases written with {} take the defaults, which
    // compare everybody: post 4323 and the okNoFrmr worker are then both reported, while with off
    // neither is.
    const sinhron::Options off{false, false};
    const struct Case {
        const char* what;
        std::vector<PortalRow> portal;
        std::vector<RegisterRow> reg;
        sinhron::Options options;
        std::vector<Diff> expected;
    } cases[] = {
        {"the same person on both sides",
         {portal("111-111-111 11", "Иванов Иван Иванович")},
         {reg("111-111-111 11", "Иванов", "Иван", "Иванович")},
         {},
         {}},
        {"a name differing only by letter case is missing on each side",
         {portal("111-111-111 11", "ИВАНОВ Иван Иванович")},
         {reg("111-111-111 11", "Иванов", "Иван", "Иванович")},
         {},
         {{"Иванов Иван Иванович", 1}, {"ИВАНОВ Иван Иванович", 2}}},
        {"blanks around the texts do not count",
         {portal(" 111-111-111 11 ", " Иванов Иван Иванович ")},
         {reg("111-111-111 11", " Иванов ", "Иван ", " Иванович")},
         {},
         {}},
        {"a patronymic \"-\" matches a name without one",
         {portal("111-111-111 11", "Ильин Роман")},
         {reg("111-111-111 11", "Ильин", "Роман", "-")},
         {},
         {}},
        {"two main-post rows of one worker are compared once",
         {},
         {reg("111-111-111 11", "Иванов", "Иван", "Иванович"),
          reg("111-111-111 11", "Иванов", "Иван", "Иванович")},
         {},
         {{"Иванов Иван Иванович", 1}}},
        {"excluded rows and other kinds of post are not compared",
         {},
         {reg("111-111-111 11", "Иванов", "Иван", "Иванович", 1, 4001, true),
          reg("222-222-222 22", "Петров", "Петр", "Петрович", 2),
          reg("333-333-333 33", "Сидоров", "Иван", "", 4)},
         {},
         {}},
        {"an external part-timer with a main post elsewhere is no difference",
         {portal("111-111-111 11", "Иванов Иван Иванович", kOther)},
         {reg("111-111-111 11", "Иванов", "Иван", "Иванович", 3)},
         {},
         {}},
        {"an external part-timer absent from the export is one",
         {portal("111-111-111 11", "Иванов Иван Петрович", kOther)},
         {reg("111-111-111 11", "Иванов", "Иван", "Иванович", 3)},
         {},
         {{"Иванов Иван Иванович", 1}}},
        {"portal rows of other organisations are never a difference",
         {portal("111-111-111 11", "Иванов Иван Иванович", QString())},
         {},
         {},
         {}},
        {"a portal worker of this organisation missing from the register",
         {portal("111-111-111 11", "Иванов Иван Иванович")},
         {},
         off,
         {{"Иванов Иван Иванович", 2}}},
        {"with the options on, an unreported post and a not-enterable worker are compared",
         {},
         {reg("111-111-111 11", "Иванов", "Иван", "Иванович", 1, 4323),
          reg("222-222-222 22", "Петров", "Петр", "Петрович", 1, 4001, false, true)},
         {},
         {{"Иванов Иван Иванович", 1}, {"Петров Петр Петрович", 1}}},
        {"with both options off both are left out",
         {},
         {reg("111-111-111 11", "Иванов", "Иван", "Иванович", 1, 4323),
          reg("222-222-222 22", "Петров", "Петр", "Петрович", 1, 4001, false, true)},
         off,
         {}},
        {"a not-enterable worker found on the portal stays compared with the option off",
         {portal("222-222-222 22", "Петров Петр Петрович")},
         {reg("222-222-222 22", "Петров", "Петр", "Петрович", 1, 4001, false, true)},
         off,
         {}},
    };
    // The case's text is added to a failure, and EXPECT lets the remaining cases run after one has
    // failed.
    for (const Case& c : cases) EXPECT_EQ(differences(c.portal, c.reg, c.options), c.expected) << c.what;
}

// One register row uses up one portal row. Compare takes the vector by reference, so the marks can
// be read from p afterwards.
TEST(SinhronFrmr, MatchedPortalRowsAreMarkedFoundOnce) {
    std::vector<PortalRow> p = {portal("111-111-111 11", "Иванов Иван Иванович"),
                                portal("111-111-111 11", "Иванов Иван Иванович")};
    // The post filter accepts every post here, which keeps the result independent of the table
    // behind DolFrmr.
    sinhron::Compare(p, {reg("111-111-111 11", "Иванов", "Иван", "Иванович")}, {}, [](int) { return true; });
    EXPECT_TRUE(p[0].found);
    // The second row of the same person is no match, so it is listed as missing from the register.
    EXPECT_FALSE(p[1].found);
}

// In the tie each organisation is named twice. kOther appears first and kOwn second, and the one
// whose first appearance is later wins, so the answer is kOwn. In the second list kOther leads by
// 2 to 1 and wins although it came first.
TEST(SinhronFrmr, OwnOrganisationIsTheMostNamedTheLatestFirstAppearanceWinningATie) {
    const std::vector<PortalRow> tie = {portal("1", "А", kOther), portal("2", "Б", kOwn),
                                        portal("3", "В", kOther), portal("4", "Г", kOwn)};
    // The optional second argument receives the names with their counts in order of first
    // appearance, so kOther with 2 is at index 0 even though it loses the tie.
    std::vector<std::pair<QString, int>> counts;
    EXPECT_EQ(sinhron::OwnOrganisation(tie, &counts), kOwn);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], std::make_pair(kOther, 2));
    const std::vector<PortalRow> most = {portal("1", "А", kOther), portal("2", "Б", kOwn),
                                         portal("3", "В", kOther)};
    EXPECT_EQ(sinhron::OwnOrganisation(most), kOther);
    std::vector<PortalRow> kept = tie;
    // Rows of other organisations keep their place and only lose the organisation's name. They
    // must stay in the list, since an external part-timer is looked up among them.
    sinhron::KeepOwnOrganisation(kept, kOwn);
    EXPECT_TRUE(kept[0].mo.isEmpty());
    EXPECT_EQ(kept[1].mo, kOwn);
}

TEST(SinhronFrmr, OnlyTextCellsAreTakenAndTheTitlesOfABAndDAreTested) {
    using core::Value;
    // Five rows go in and one comes out. The title in A has blanks around it and still passes, and
    // the title in C may be anything. The row with a numeric SNILS, the row without a name and the
    // repeated titles at the end are not taken.
    office::ReadSheet s;
    s.rows = {
        {Value(QStringLiteral(" СНИЛС ")), Value(QStringLiteral("ФИО")), Value(QStringLiteral("что угодно")),
         Value(QStringLiteral("Основная должность"))},
        {Value(QStringLiteral("111-111-111 11")), Value(QStringLiteral("Иванов Иван")), Value(kOwn),
         Value(QStringLiteral("Врач"))},
        {Value(core::Decimal(11111111111LL)), Value(QStringLiteral("Петров Петр")), Value(kOwn), Value()},
        {Value(QStringLiteral("222-222-222 22")), Value(), Value(kOwn), Value()},
        {Value(QStringLiteral("СНИЛС")), Value(QStringLiteral("ФИО")), Value(), Value()}};
    sinhron::PersonSheet got = sinhron::ReadPersonSheet(s);
    EXPECT_TRUE(got.titlesOk);
    ASSERT_EQ(got.rows.size(), 1u);
    EXPECT_EQ(got.rows[0].fio, QStringLiteral("Иванов Иван"));
    // Only the title in D changes, so the failure can come from nothing else. A sheet with no rows
    // at all fails the title test too.
    s.rows[0][3] = Value(QStringLiteral("Должность"));
    EXPECT_FALSE(sinhron::ReadPersonSheet(s).titlesOk);
    EXPECT_FALSE(sinhron::ReadPersonSheet(office::ReadSheet{}).titlesOk);
}

// --- Through the program ---------------------------------------------------------------------------

const QDate kToday(2026, 6, 10);

// Writes an Excel 97 workbook with python3-xlwt (the demo sample's script); cells are texts,
// numbers or null.
void writeXls(const QString& path, const QJsonArray& rows) {
    // The rows go to the script as JSON on its standard input. The ASSERT macros need a void
    // function and leave only this helper, so after a failure here the calling test goes on.
    QProcess p;
    p.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(LORVEK_SOURCE_DIR "/data/demo/samples/person_xls.py"), path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForStarted());
    p.write(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    // Closing the channel gives the script its end of input; without it a script that reads to the
    // end would wait until the 30 second limit.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// The four titles in column order A to D. The tests change single entries of this array to make a
// wrong heading.
QJsonArray titles() {
    return {QStringLiteral("СНИЛС"), QStringLiteral("ФИО"),
            QStringLiteral("Мед. организация по основной должности"), QStringLiteral("Основная должность")};
}

QJsonArray row(const char* snils, const char* fio, const QString& mo = kOwn, const char* post = "Врач") {
    return {QString::fromUtf8(snils), QString::fromUtf8(fio), mo, QString::fromUtf8(post)};
}

// Makes one register row. The number n serves as both keys and as the day of birth in January
// 1980, so it must be unique within a test and lie between 1 and 31.
mkdata::Row worker(int n, const char* snils, const char* fam, const char* im, const char* otch,
                   int cVidOkl = 1, int cDol = 4001, int cOtd = 4) {
    return {{"cPrsnl", n},
            {"cShttLrv", n},
            {"PensN", QString::fromUtf8(snils)},
            {"Fam", QString::fromUtf8(fam)},
            {"Im", QString::fromUtf8(im)},
            {"Otch", QString::fromUtf8(otch)},
            {"bDate", QDate(1980, 1, n)},
            {"cDol", cDol},
            {"cOtd", cOtd},
            {"cVidOkl", cVidOkl}};
}

// Comparing hashes of the whole file shows that no byte of the table changed, including fields the
// test does not name. A file that cannot be opened gives an empty array.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The fixture for runs in a started program. SetUp does not start it, because the register's rows
// must be in the folder first; a test calls startWith, writes its workbook and then runs.
class SinhronFrmrRun : public shelltest::StartedShell {
  protected:
    void SetUp() override { report::setLayoutsDir(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts")); }
    // Clears what the test left in globals. The print hook captures this fixture, so it must be
    // gone before the fixture is destroyed, and the start hooks and menu handlers must not reach
    // the next test.
    void TearDown() override {
        SetAskRepHook({});
        SetReportSourceFactory({});
        report::setLayoutsDir(QString());
        shelltest::StartedShell::TearDown();
        shell::ClearStartHooks();
        shell::clearMenuHandlers();
    }
    // Replaces the demo register's rows with the given workers and starts the program over that
    // folder. The other demo tables stay, so posts and departments can still be resolved.
    void startWith(const std::vector<mkdata::Row>& workers) {
        mkdata::FolderOptions o = ShellFolder::demoOptions();
        o.replace[QStringLiteral("Lorvek")] = workers;
        folder = std::make_unique<ShellFolder>(kToday, o);
        app::InstallModules(shell::Sess(), shell::Vars());
        // After the modules, which install the destination dialog: the print goes to a recorder.
        SetAskRepHook([this] {
            // Each print gets a new recorder, so sink holds the latest protocol and printed tells
            // whether there was one at all.
            ++printed;
            sink = std::make_unique<report::RecordingSink>();
            EXPECT_TRUE(RepToSink(*sink)) << script.messages().join("|").toStdString();
        });
        start(*folder);
        // A fatal assertion inside start returns only from start, so the failure is tested here
        // before its session is used.
        if (!HasFatalFailure()) SetReportSession(shell::Sess());
        // DoSinhronFrmr is called without the dialog in most tests, so the two options are set
        // here directly. The text in StrSoobshTmp ends some of the refusals and must stay equal to
        // kSoobsh.
        fxvar::OkVseDlgn = true;
        fxvar::OkSinhrNoFrmr = true;
        fxvar::StrSoobshTmp = QStringLiteral("Подробнее см. раздел 2 инструкции к программе.");
    }
    QString personXls() const { return folder->drive.filePath(QStringLiteral("Person.xls")); }
    QString recvLpuPath() const { return folder->dir() + QStringLiteral("/RecvLpu.dbf"); }
    // The file at C:\Person.xls, confirmed.
    void runOnDriveC() {
        // Answers the question about the file found on drive C with Ok; the workbook must already
        // have been written there.
        script.answer(forms::Button::Ok, QStringLiteral("Person.xls"));
        DoSinhronFrmr();
    }
    std::unique_ptr<ShellFolder> folder;
    std::unique_ptr<report::RecordingSink> sink;
    int printed = 0;
};

const QString kEnd = QStringLiteral("Процесс завершен.");
// A refusal as ErrorMes shows it.
QString refused(const QString& text) {
    // The heading and the text are joined by a carriage return, character 13, not by a line feed;
    // the messages are compared exactly.
    return QStringLiteral("Ошибочное действие!") + QChar(13) + text;
}
const QString kSoobsh = QStringLiteral("Подробнее см. раздел 2 инструкции к программе.");

TEST_F(SinhronFrmrRun, AgreementStampsTodayWithItsSealInTheOrganisationsRowOnly) {
    // Three ways to agree: a plain match, a patronymic of "-" against a name without one, and an
    // external part-timer whose export row names another organisation.
    startWith({worker(1, "111-111-111 11", "Иванов", "Иван", "Иванович"),
               worker(2, "222-222-222 22", "Ильин", "Роман", "-"),
               worker(3, "333-333-333 33", "Петров", "Петр", "Петрович", 3)});
    writeXls(personXls(),
             {titles(), row("111-111-111 11", "Иванов Иван Иванович"), row("222-222-222 22", "Ильин Роман"),
              row("333-333-333 33", "Петров Петр Петрович", kOther)});
    // Another workstation wrote a stamp meanwhile: it is kept.
    shelltest::writeField(folder->dir(), QStringLiteral("RecvLpu"), QStringLiteral("DateRar"),
                          core::Value(QDate(2026, 6, 1)));
    shell::var::DateOtch.set(QDate(2026, 3, 1));  // another reporting month: the stamp is today
    runOnDriveC();
    EXPECT_EQ(script.messages(), (QStringList{QStringLiteral("Синхронизация УСПЕШНО проведена."), kEnd}));
    EXPECT_EQ(printed, 0);
    const QDate stamped = shelltest::readField(folder->dir(), "RecvLpu", "DtSinhFrmr").date();
    EXPECT_EQ(stamped, kToday);
    // The seal is recomputed from the row's own cLpu and DateOsnOrg together with today's date, so
    // it proves that the stamp and the seal belong together.
    const long long seal = shelltest::readField(folder->dir(), "RecvLpu", "CheckFrmr").num().toInt64();
    const int cLpu = shelltest::readField(folder->dir(), "RecvLpu", "cLpu").num().toInt64();
    EXPECT_EQ(seal,
              CheckMod(cLpu, kToday, shelltest::readField(folder->dir(), "RecvLpu", "DateOsnOrg").date()));
    // DateRar was changed in the file after the program had started, so a run that wrote the whole
    // row back from earlier values would lose it.
    EXPECT_EQ(shelltest::readField(folder->dir(), "RecvLpu", "DateRar").date(), QDate(2026, 6, 1));
    EXPECT_EQ(shell::var::DtSinhFrmr.get(), kToday);
    // Both work tables must be closed when the run ends; a name left open in the session would
    // still be found here.
    EXPECT_EQ(shell::Sess().find(QStringLiteral("fLorvek")), nullptr);
    EXPECT_EQ(shell::Sess().find(QStringLiteral("SinhronFrmrTmp")), nullptr);
}

TEST_F(SinhronFrmrRun, DifferencesLeaveTheOrganisationsRowAsItWasAndPrintTheProtocolByGroupAndName) {
    // Worker 1 matches. Workers 2 and 3 and the external part-timer 4 are not in the export, which
    // makes three of group 1. Of the export's other rows 555 and 666 are this organisation's,
    // which makes two of group 2, and 777 belongs to another one. Both sides are entered out of
    // alphabetical order, so the sorting shows.
    startWith({worker(1, "111-111-111 11", "Иванов", "Иван", "Иванович"),
               worker(2, "222-222-222 22", "Борисов", "Борис", "Борисович"),
               worker(3, "333-333-333 33", "Андреев", "Андрей", "Андреевич"),
               worker(4, "444-444-444 44", "Внешний", "Вадим", "Вадимович", 3)});
    writeXls(personXls(),
             {titles(), row("111-111-111 11", "Иванов Иван Иванович"),
              row("555-555-555 55", "Яковлев Яков Яковлевич"), row("666-666-666 66", "Гусев Гусь Гусевич"),
              row("777-777-777 77", "Чужой Человек", kOther)});
    const QByteArray before = fileHash(recvLpuPath());
    runOnDriveC();
    EXPECT_EQ(fileHash(recvLpuPath()), before);
    ASSERT_EQ(printed, 1);
    const QStringList m = script.messages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0], QStringLiteral("Синхронизация НЕ проведена, так как выявлены отличия Лорвека и ФРМР.") +
                        QChar(13) + QStringLiteral("Далее будет выведен протокол синхронизации."));
    EXPECT_EQ(m[1], kEnd);
    EXPECT_EQ(fxvar::KolNoFrmr.get(), 3);
    EXPECT_EQ(fxvar::KolNoLorvek.get(), 2);
    EXPECT_EQ(fxvar::KolNoSinhronFrmr.get(), 5);
    // Group 1 then group 2, each by name; the matched worker and the other organisation's absent.
    const QStringList texts = sink->textStrings();
    // Collects the known names in the order they were printed. The list also holds the matched
    // worker and the other organisation's, so either of them appearing would break the expected
    // order.
    QStringList names;
    for (const QString& t : texts)
        for (const char* n : {"Андреев Андрей", "Борисов Борис", "Внешний Вадим", "Гусев Гусь",
                              "Яковлев Яков", "Иванов Иван", "Чужой Человек"})
            if (t.startsWith(QString::fromUtf8(n))) names << QString::fromUtf8(n);
    EXPECT_EQ(names, (QStringList{"Андреев Андрей", "Борисов Борис", "Внешний Вадим", "Гусев Гусь",
                                  "Яковлев Яков"}));
    EXPECT_TRUE(texts.contains(QStringLiteral("Протокол синхронизации Лорвека с ФРМР")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Всего отличий Лорвека и ФРМР: 5")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Итого по разделу: 3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Итого по разделу: 2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Поликлиника")));
}

TEST_F(SinhronFrmrRun, WrongTitlesAndNoUsableRowsAreSaid) {
    startWith({worker(1, "111-111-111 11", "Иванов", "Иван", "Иванович")});
    const QString noData =
        refused(QStringLiteral("Данных в файле Person.xls не обнаружено.") + QChar(13) + kSoobsh);
    const QByteArray before = fileHash(recvLpuPath());
    QJsonArray wrong = titles();
    // Only the title in B is wrong and the row below it is good, yet the run reports the missing
    // titles and then that there is no data.
    wrong[1] = QStringLiteral("Фамилия");
    writeXls(personXls(), {wrong, row("111-111-111 11", "Иванов Иван Иванович")});
    runOnDriveC();
    EXPECT_EQ(script.messages(),
              (QStringList{
                  refused(QStringLiteral("В файле person.xls отсутствует верхняя строка с названием полей: "
                                         "\"СНИЛС\", \"ФИО\", \"Мед. организация по основной должности\", "
                                         "\"Основная должность\".") +
                          QChar(13) + kSoobsh),
                  noData, kEnd}));
    // Messages pile up in the script, and the next check compares the whole list.
    script.clear();
    // A SNILS stored as a number is no text: the row is not taken.
    writeXls(personXls(),
             {titles(), QJsonArray{11111111111.0, QStringLiteral("Иванов Иван Иванович"), kOwn}});
    runOnDriveC();
    EXPECT_EQ(script.messages(), (QStringList{noData, kEnd}));
    EXPECT_EQ(fileHash(recvLpuPath()), before);
}

TEST_F(SinhronFrmrRun, AFileNotChosenOrNotReadableChangesNothing) {
    startWith({worker(1, "111-111-111 11", "Иванов", "Иван", "Иванович")});
    const QByteArray before = fileHash(recvLpuPath());
    const QString notChosen = refused(QStringLiteral("Файл Person.xls не выбран."));
    // No C:\Person.xls: the chooser, cancelled.
    script.pick(QString());
    DoSinhronFrmr();
    // This refusal stands alone: when no file is chosen the run stops without the closing message
    // kEnd, unlike a file that is chosen and cannot be read.
    EXPECT_EQ(script.messages(), QStringList{notChosen});
    // A file of another name.
    script.clear();
    // The contents are valid, so it is the name alone that gets the file refused.
    const QString other = folder->drive.filePath(QStringLiteral("Workers.xls"));
    writeXls(other, {titles(), row("111-111-111 11", "Иванов Иван Иванович")});
    script.pick(other);
    DoSinhronFrmr();
    EXPECT_EQ(script.messages(), QStringList{notChosen});
    // C:\Person.xls refused at the question: the chooser, whose choice is taken (case ignored).
    script.clear();
    writeXls(personXls(), {titles(), row("111-111-111 11", "Иванов Иван Иванович")});
    const QString lower = folder->drive.filePath(QStringLiteral("sub/person.XLS"));
    // QFile::copy does not create folders, so sub has to exist first.
    QDir().mkpath(QFileInfo(lower).path());
    QFile::copy(personXls(), lower);
    script.answer(forms::Button::Cancel, QStringLiteral("Person.xls")).pick(lower);
    DoSinhronFrmr();
    EXPECT_EQ(script.messages().value(0), QStringLiteral("Синхронизация УСПЕШНО проведена."));
    // A damaged workbook, and one cut off: its error, nothing changed.
    for (const QByteArray& bytes : {QByteArray("not a workbook at all"), QByteArray()}) {
        script.clear();
        // The second pass writes an empty array, and Truncate then leaves a file of zero length.
        QFile f(personXls());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        // The hash is taken anew in each pass, because the successful run above has already
        // stamped the table.
        const QByteArray now = fileHash(recvLpuPath());
        runOnDriveC();
        const QStringList m = script.messages();
        ASSERT_EQ(m.size(), 2) << m.join("|").toStdString();
        // Only the beginning is compared, up to the file's path and the colon; the reader's own
        // reason follows and differs with the damage.
        EXPECT_TRUE(m[0].startsWith(refused(QStringLiteral("Файл ")) + QDir::toNativeSeparators(personXls()) +
                                    QStringLiteral(" не может быть прочитан: ")))
            << m[0].toStdString();
        EXPECT_EQ(m[1], kEnd);
        EXPECT_EQ(fileHash(recvLpuPath()), now);
    }
    (void)before;
}

TEST_F(SinhronFrmrRun, AnExcel2SheetIsReadToo) {
    startWith({worker(1, "111-111-111 11", "Иванов", "Иван", "Иванович")});
    office::Sheet s;
    // The sheet counts rows and columns from 1 and the titles array from 0. The data row below has
    // no cell in D, and success shows that it is taken all the same, since the worker would
    // otherwise be a difference.
    for (int c = 0; c < 4; ++c) s.set(1, c + 1, core::Value(titles()[c].toString()));
    s.set(2, 1, core::Value(QStringLiteral("111-111-111 11")));
    s.set(2, 2, core::Value(QStringLiteral("Иванов Иван Иванович")));
    s.set(2, 3, core::Value(kOwn));
    s.saveBiff2(personXls());
    runOnDriveC();
    EXPECT_EQ(script.messages(), (QStringList{QStringLiteral("Синхронизация УСПЕШНО проведена."), kEnd}));
}

TEST_F(SinhronFrmrRun, TheDialogFromTheMenu) {
    startWith({worker(1, "111-111-111 11", "Иванов", "Иван", "Иванович")});
    // The date goes into both the table and the loaded variable, so the two agree when the dialog
    // shows it as 20.05.2026.
    shelltest::writeField(folder->dir(), QStringLiteral("RecvLpu"), QStringLiteral("DtSinhFrmr"),
                          core::Value(QDate(2026, 5, 20)));
    shell::var::DtSinhFrmr.set(QDate(2026, 5, 20));
    // Switched off beforehand so that the ticked box below proves the dialog turns the option on
    // as it opens.
    fxvar::OkVseDlgn = false;
    ASSERT_TRUE(shell::hasMenuHandler(QStringLiteral("SinhronFrmr")));
    bool seen = false;
    // Registered before the menu procedure runs, because that call returns only after the dialog
    // is closed. The flag seen tells a dialog that was checked from one that never appeared.
    testsupport::whenModal<SinhronFrmrForm>([&](SinhronFrmrForm* f) {
        seen = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Сравнение Лорвека с ФРМР (синхронизация)"));
        EXPECT_EQ(f->StrSinhrLrvFrmrInfo->text(),
                  QStringLiteral("Синхронизация Лорвека с ФРМР была проведена - 20.05.2026."));
        EXPECT_TRUE(f->StrSinhrLrvFrmrInfo->isReadOnly());
        EXPECT_EQ(f->OkVseDlgn->text(), QStringLiteral("Сравнивать все должности Лорвека и ФРМР"));
        EXPECT_EQ(f->OkSinhrNoFrmr->text(),
                  QStringLiteral("Сравнивать всех (без учета списка \"Невозможность занесения на ФРМР\")"));
        EXPECT_TRUE(f->OkVseDlgn->isChecked());  // both options on when the dialog opens
        EXPECT_TRUE(f->OkSinhrNoFrmr->isChecked());
        EXPECT_EQ(f->OkSinhron->text(), QStringLiteral("Выполнить"));
        EXPECT_TRUE(f->OkSinhron->isEnabled());
        EXPECT_EQ(f->Exit->text(), QStringLiteral("Выйти"));
        // The box unticked reaches the run: the unreported post's worker is not compared.
        f->OkSinhrNoFrmr->setChecked(false);
        // The chooser is cancelled, so the click ends at the refusal and no comparison runs; the
        // global variable shows that the box's state was passed on.
        script.pick(QString());
        f->OkSinhron->click();
        EXPECT_FALSE(fxvar::OkSinhrNoFrmr.get());
        EXPECT_EQ(script.messages(), QStringList{refused(QStringLiteral("Файл Person.xls не выбран."))});
        f->Exit->click();
    });
    shell::runMenuProcedure(QStringLiteral("SinhronFrmr"));
    EXPECT_TRUE(seen);
}

}  // namespace

namespace {

// The delivered sample against the demo register: one worker missing on each side.
TEST_F(SinhronFrmrRun, TheDemoSampleShowsOneDifferenceOfEachGroup) {
    // startWith is not used, because it would replace the demo workers that the sample is meant to
    // be compared with. Its order is kept: folder, modules, print hook, start.
    folder = std::make_unique<ShellFolder>(kToday, ShellFolder::demoOptions());
    app::InstallModules(shell::Sess(), shell::Vars());
    SetAskRepHook([this] {
        ++printed;
        // The recorder gets an A4 landscape page here, and the page count checked at the end
        // depends on that size.
        sink =
            std::make_unique<report::RecordingSink>(report::PageFormat::a4(report::Orientation::Landscape));
        EXPECT_TRUE(RepToSink(*sink)) << script.messages().join("|").toStdString();
    });
    start(*folder);
    SetReportSession(shell::Sess());
    ASSERT_TRUE(QFile::copy(QStringLiteral(LORVEK_SOURCE_DIR "/data/demo/samples/Person.xls"), personXls()));
    fxvar::OkVseDlgn = true;
    fxvar::OkSinhrNoFrmr = true;
    runOnDriveC();
    ASSERT_EQ(printed, 1) << script.messages().join("|").toStdString();
    EXPECT_EQ(fxvar::KolNoFrmr.get(), 1);
    EXPECT_EQ(fxvar::KolNoLorvek.get(), 1);
    const QStringList texts = sink->textStrings();
    EXPECT_TRUE(texts.contains(QStringLiteral("Лебедева Ольга Игоревна")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Яковлев Семён Маркович")));
    EXPECT_TRUE(texts.contains(QStringLiteral("172-384-905 84")));
    EXPECT_EQ(sink->pages(), 1);
}

}  // namespace
