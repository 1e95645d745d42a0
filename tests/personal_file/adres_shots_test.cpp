// Pictures of the address editor on a demo address and of the posts viewer's second page, when
// a folder for them is given (run under Xvfb by hand: LORVEK_SHOTS=dir xvfb-run -a ...).
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTest>

#include "app/modules.h"
#include "personal_file/adres/frmradres.h"
#include "personal_file/framework/workercontext.h"
#include "personal_file/oldfrmr/oldfrmr.h"
#include "personal_file/variables.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

// Fixture for pictures that are looked at by eye. It needs a display and the import program, so
// without the folder variable its tests are skipped and an ordinary run is not affected.
class Shots : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        dir = qEnvironmentVariable("LORVEK_SHOTS");
        // GTEST_SKIP returns from SetUp at once, so folder is still null here; TearDown runs all
        // the same, and resetting a null unique_ptr does nothing.
        if (dir.isEmpty()) GTEST_SKIP() << "LORVEK_SHOTS not set";
        folder = std::make_unique<shelltest::ShellFolder>(QDate(2026, 6, 10));
        // The address tables go into the folder before the shell is started on it.
        mkdata::writeFiasTables(folder->drive.path() + QStringLiteral("/FiasFrmr"));
        app::InstallModules(shell::Sess(), shell::Vars());
        start(*folder);
    }
    void TearDown() override {
        shelltest::StartedShell::TearDown();
        // The shell was started on this folder, so the base class is torn down first and the
        // folder is released last.
        folder.reset();
    }
    void worker(int cPrsnl) {
        data::Cursor& l = shell::Sess().cursor(QStringLiteral("Lorvek"));
        ASSERT_TRUE(l.locate(
            [cPrsnl](const data::Cursor& c) { return c.value(QStringLiteral("cPrsnl")).toInt() == cPrsnl; }));
        pf::SetWorkerContext(l);
    }
    // Takes a picture of the whole root window, not of the widget, which is why the form is first
    // moved to the top left corner. The event rounds and the 300 ms wait give the form time to
    // paint. The call then blocks until the picture is written, so the caller may close the form
    // straight afterwards.
    void shoot(QWidget* w, const QString& name) {
        w->move(0, 0);
        for (int k = 0; k < 20; ++k) QCoreApplication::processEvents();
        QTest::qWait(300);
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), dir + QLatin1Char('/') + name});
    }
    QString dir;
    std::unique_ptr<shelltest::ShellFolder> folder;
};

TEST_F(Shots, TheAddressEditorOnADemoAddress) {
    worker(1);
    data::Cursor& t = shell::Sess().cursor(QStringLiteral("FrmrAdres"));
    const int owner = t.field(QStringLiteral("cPrsnl"));
    // The filter is set before goTop and count, so the editor gets the first address of worker 1
    // and a count taken under the same filter.
    t.setFilter([owner](const data::Cursor& c) { return c.number(owner) == core::Decimal(1); });
    t.goTop();
    auto p = pf::PrepareAdres(pf::fias::AdresMode::Edit, t.scatter(), int(t.count()), 0);
    ASSERT_TRUE(p);
    pf::EditFrmrAdres e(t, std::move(*p), t.recno());
    e.show();
    shoot(&e, QStringLiteral("adres-editfrmradres.png"));
    EXPECT_EQ(e.NaselPunkt->text(), QStringLiteral("Северогорск г"));
    e.close();
    t.clearFilter();
}

TEST_F(Shots, ThePostsViewersSecondPage) {
    worker(1);
    data::Cursor& t = shell::Sess().cursor(QStringLiteral("LichDelo"));
    ASSERT_TRUE(
        t.locate([](const data::Cursor& c) { return c.value(QStringLiteral("cVidStart")).toInt() == 7; }));
    // The viewer is prepared from the row the cursor stands on, so the locate above has to succeed
    // first.
    pf::old::EditLichDelo v(pf::old::PrepareLichDelo(t));
    v.show();
    v.PageFrame1->setCurrentIndex(1);
    shoot(&v, QStringLiteral("adres-editlichdelo-page2.png"));
    v.close();
}

TEST_F(Shots, TheOtherFormsOfTheSection) {
    worker(1);
    pfvar::OkAdrFrmr = true;
    pf::OpenSection(pf::AdresSection(), [&] {
        pf::FrmrAdresList list(shell::Sess().cursor(QStringLiteral("FrmrAdres")));
        list.show();
        shoot(&list, QStringLiteral("adres-frmradres-list.png"));
        list.close();
    });
    data::Session& s = shell::Sess();
    auto t = pf::fias::FiasTable::open(s, QStringLiteral("35"));
    ASSERT_TRUE(t);
    regvar::StrPoisk = QStringLiteral("ко");
    {
        // The inner scope destroys the form before the table it was built on is reset.
        pf::FiasNaselPunktForm f(*t);
        f.show();
        shoot(&f, QStringLiteral("adres-fiasnaselpunkt.png"));
        f.close();
    }
    t.reset();
    pf::old::PrsnlSpisOldFrmrForm menu;
    menu.show();
    shoot(&menu, QStringLiteral("adres-prsnlspisoldfrmr.png"));
    // The hooks nest: Run hands the list to listShown, and list.Edit() hands the viewer to
    // viewerShown. Both must therefore be set before the call that fires them.
    menu.listShown = [&](pf::old::OldFrmrList& list) {
        list.show();
        shoot(&list, QStringLiteral("adres-list-%1.png").arg(list.objectName()));
        list.viewerShown = [&](myform& v) {
            v.show();
            shoot(&v, QStringLiteral("adres-%1.png").arg(v.objectName()));
            v.close();
        };
        list.grid()->cursorModel()->cursor().goTop();
        list.Edit();
        list.close();
    };
    for (const char* table : {"Diplom", "Sertif", "LichDelo"})
        menu.Run(pf::old::OldListOf(QString::fromLatin1(table)));
    menu.close();
}

}  // namespace
