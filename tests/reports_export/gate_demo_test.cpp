// The export gate end to end on a copy of the demo folder: from the menu bar through the
// confirmation of the details, every step and the chain to the final form and the driver.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "platform/core/dates.h"
#include "report_output/reporttoword.h"
#include "reports_export/vigruz.h"
#include "shell/menu.h"
#include "shell/recvlpu.h"
#include "shell/sharedtables.h"
#include "tests/reports_export/gate_fixture.h"

using namespace gatetest;

namespace {

class GateDemo : public Gate {
  protected:
    void startDemo() {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        folder = std::make_unique<shelltest::ShellFolder>(core::firstOfMonth(QDate(2026, 6, 10)).addDays(3),
                                                          shelltest::ShellFolder::demoOptions());
        shelltest::StartedShell::start(*folder);
        if (HasFatalFailure()) return;
        SetReportSession(shell::Sess());
        catchPrints();
        script.clear();
    }
    // The demo's passports were issued at 20 and, as the years pass, its elder workers reach 45
    // without a new one (one of them on purpose, as the register's example); the act would count
    // a comment for each and the driver refuse. The copy renews them.
    static void RenewPassports() {
        data::Cursor& c = shell::Sess().cursor(QStringLiteral("Lorvek"));
        for (c.goTop(); !c.eof(); c.skip()) {
            const QDate b = c.value(QStringLiteral("bDate")).date();
            if (c.value(QStringLiteral("DatePasp")).date().isNull() || b.addYears(45) > core::today())
                continue;
            c.setValue(QStringLiteral("DatePasp"), V(b.addYears(45).addDays(12)));
            c.commit();
        }
    }
    static long long marked(const char* table) {
        data::Cursor& c = shell::Sess().cursor(QString::fromLatin1(table));
        return c.count([](const data::Cursor& r) { return r.logical(r.field("OkBaza")); });
    }
};

TEST_F(GateDemo, TheMenuBarRunsTheGateToTheFinalFormAndTheDriverWritesAndMarks) {
    startDemo();
    ASSERT_FALSE(HasFatalFailure());
    RenewPassports();
    // The details are confirmed once: the form is left at once.
    testsupport::whenModal<shell::RecvLpuForm>([](shell::RecvLpuForm* f) { f->Exit->click(); });
    bool formShown = false;
    QString note2;
    gate::SetFinalFormHook([&](gate::PrtOutLorvekForm& f) {
        formShown = true;
        note2 = f.Note2->text();
        testsupport::whenModal<vigruz::CopyFileLrvForm>([](vigruz::CopyFileLrvForm* c) { c->Exit->click(); });
        f.OkPrtOutLorvek->click();
        f.Exit->click();
    });
    shell::runMenuProcedure(QStringLiteral("PrtOutLorvek"));
    gate::SetFinalFormHook({});
    const QStringList said = script.messages();
    ASSERT_TRUE(formShown) << said.join("\n|").toStdString();
    EXPECT_EQ(
        said.first(),
        QStringLiteral("В следующей форме необходимо подтвердить достоверность реквизитов организации."));
    EXPECT_EQ(said.filter(QRegularExpression(QStringLiteral("^Файл Лорвека сформирован\\."))).size(), 1)
        << said.join("\n|").toStdString();
    EXPECT_FALSE(said.join(u'|').contains(QStringLiteral("выгружаться не будет")));
    EXPECT_EQ(note2, QStringLiteral("2. Файл Лорвека необходимо отправить в ЗЕНТ на защищенный почтовый ящик "
                                    "zent-lorvek@example.net, при невозможности - на почтовый ящик "
                                    "zent-mail@example.com."));
    EXPECT_EQ(
        shelltest::readField(folder->dir(), QStringLiteral("RecvLpu"), QStringLiteral("DateRecv2")).date(),
        shell::var::DateOtch.get());
    const QString file = shell::ProgramDir() + QStringLiteral("r101.txt");
    ASSERT_TRUE(QFile::exists(file));
    for (const char* t : {"Lorvek", "FrmrLichDelo"})
        EXPECT_EQ(marked(t), shell::Sess().cursor(QLatin1String(t)).count()) << t;
    EXPECT_FALSE(shell::SoleUseHeld());

    // The written file opens in LibreOffice as a text of the lines written.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice is not installed: the file was not opened in LibreOffice";
    QTemporaryDir out;
    QProcess p;
    p.start(soffice,
            {QStringLiteral("--headless"),
             QStringLiteral("-env:UserInstallation=file://") + out.path() + QStringLiteral("/profile"),
             QStringLiteral("--infilter=Text (encoded):76,,RUSSIAN"), QStringLiteral("--convert-to"),
             QStringLiteral("pdf"), QStringLiteral("--outdir"), out.path(), file});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_TRUE(QFile::exists(out.path() + QStringLiteral("/r101.pdf")))
        << p.readAllStandardError().toStdString();
}

// A second export in the same month asks for no confirmation of the details.
TEST_F(GateDemo, TheSecondAttemptInAMonthAsksNoConfirmation) {
    startDemo();
    ASSERT_FALSE(HasFatalFailure());
    testsupport::whenModal<shell::RecvLpuForm>([](shell::RecvLpuForm* f) { f->Exit->click(); });
    gate::ConfirmRecvLpu(ctx());
    EXPECT_EQ(script.messages().size(), 1);
    script.clear();
    gate::ConfirmRecvLpu(ctx());
    EXPECT_TRUE(script.messages().isEmpty());
    // Nor on the maker's site, where nothing is asked at all.
    shell::WriteRecvLpuColumns([] {
        data::Record r;
        r.set(QStringLiteral("DateRecv2"), V(QDate()));
        return r;
    }());
    gate::ConfirmRecvLpu(ctx(true));
    EXPECT_TRUE(script.messages().isEmpty());
}

}  // namespace

namespace {

// Both lists walked over the demo register: without the federal staff schedule every open post
// record is listed; without the local one every post of the register that counts.
TEST_F(GateDemo, BothListsWalkedOverTheDemo) {
    startDemo();
    ASSERT_FALSE(HasFatalFailure());
    data::Session& s = shell::Sess();
    long long open = s.cursor(QStringLiteral("FrmrLichDelo")).count([](const data::Cursor& r) {
        return r.date(r.field(QStringLiteral("eDate"))).isNull();
    });
    ASSERT_GT(open, 0);
    for (const char* t : {"FrmrShtt", "Shtat"}) {
        data::Cursor& c = s.cursor(QLatin1String(t));
        for (c.goTop(); !c.eof(); c.skip()) c.deleteRecord();
    }
    gate::PostRecordsWithoutPosition(ctx());
    ASSERT_EQ(layouts(), QStringList{QStringLiteral("SpisPrsnlNoShttFrmo")});
    EXPECT_EQ(printed[0].rows().size(), static_cast<size_t>(open));
    EXPECT_EQ(expvar::KolNotFrmo.get(), open);
    for (const QStringList& row : printed[0].rows())
        EXPECT_FALSE(row.value(1).isEmpty()) << row.join("|").toStdString();

    printed.clear();
    EXPECT_FALSE(gate::OccupiedRates(ctx()));
    ASSERT_EQ(layouts(), QStringList{QStringLiteral("SvodNeSootvLorvek")});
    const std::vector<QStringList> rows = printed[0].rows();
    EXPECT_EQ(static_cast<int>(rows.size()), gate::var::KolNeSootv.get());
    ASSERT_GT(rows.size(), 3u);
    for (const QStringList& row : rows) {
        EXPECT_FALSE(row.value(1).isEmpty());  // the post's name from rDol
        EXPECT_FALSE(row.value(2).isEmpty());  // the department's from rOtd
        EXPECT_EQ(row.value(5), QStringLiteral("0.00"));
    }
}

}  // namespace

namespace {

void Shoot(QWidget* w, const QString& file) {
    w->move(40, 40);
    for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
    QTest::qWait(300);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
}

// A picture of the final form over the demo, and both lists as Word documents for LibreOffice to
// convert, when a folder for them is given (by hand under Xvfb: LORVEK_SHOTS=dir xvfb-run -a ...).
TEST_F(GateDemo, ShotsOfTheFinalFormAndBothLists) {
    const QString dir = qEnvironmentVariable("LORVEK_SHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "LORVEK_SHOTS not set";
    startDemo();
    ASSERT_FALSE(HasFatalFailure());
    RenewPassports();
    bool shown = false;
    gate::SetFinalFormHook([&](gate::PrtOutLorvekForm& f) {
        shown = true;
        f.OkPrtOutLorvek->setFocus();
        Shoot(&f, dir + QStringLiteral("/i43-PrtOutLorvek.png"));
        f.Exit->click();
    });
    testsupport::whenModal<shell::RecvLpuForm>([](shell::RecvLpuForm* f) { f->Exit->click(); });
    shell::runMenuProcedure(QStringLiteral("PrtOutLorvek"));
    gate::SetFinalFormHook({});
    EXPECT_TRUE(shown) << script.messages().join("|").toStdString();

    SetAskRepHook([&] {
        WordReportSink word;
        ASSERT_TRUE(RepToSink(word));
        word.document()->save(dir + QLatin1Char('/') + PrintJob().RepName + QStringLiteral(".docx"));
    });
    data::Session& s = shell::Sess();
    // Half the federal positions and the schedule of two departments gone.
    int n = 0;
    data::Cursor& shtt = s.cursor(QStringLiteral("FrmrShtt"));
    for (shtt.goTop(); !shtt.eof(); shtt.skip())
        if (n++ % 2 == 0) shtt.deleteRecord();
    data::Cursor& shtat = s.cursor(QStringLiteral("Shtat"));
    for (shtat.goTop(); !shtat.eof(); shtat.skip())
        if (shtat.value(QStringLiteral("cOtd")).toInt() <= 2) shtat.deleteRecord();
    gate::PostRecordsWithoutPosition(ctx());
    gate::OccupiedRates(ctx());
}

}  // namespace
