// The run state: what a started and ended program leaves is gone after one reset, and the
// declared variables of the run refuse misspelt names in code and in expressions.
#include "shell/runstate.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include "common/myform.h"
#include "common/variables.h"
#include "platform/core/error.h"
#include "platform/core/version.h"
#include "platform/data/session.h"
#include "platform/expr/expr.h"
#include "platform/forms/binding.h"
#include "platform/forms/controls.h"
#include "report_output/variables.h"
#include "shell/errorv.h"
#include "shell/keyboard.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/sharedtables.h"
#include "shell/utils.h"
#include "shell/variables.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;

namespace {

class RunStateTest : public shelltest::StartedShell {};

}  // namespace

TEST_F(RunStateTest, OneResetUndoesAStartedAndEndedProgram) {
    ShellFolder f(core::buildDate());
    start(f);
    ASSERT_TRUE(shell::CountedIn());
    ASSERT_NE(shell::MainWindowPtr(), nullptr);
    ASSERT_FALSE(shell::var::CurDir.get().isEmpty());
    // What the run's procedures leave behind.
    SetModify(false);
    PrintJob() = PrintJobVars{"SpisokRabot", "cOtd = 1", core::Value("Штат"), true};
    kH = 1.5;
    AsciiCols = 80;
    shell::Vars().assign("First", core::Value("Андреева"));
    auto* scope = new shell::HandlerScope("Shtat");
    shell::Vixod();  // counts out, asks the event loop to end
    EXPECT_TRUE(shell::Ending());
    EXPECT_FALSE(shell::KeyboardRequests().isEmpty());
    closeMain();

    shell::Run().reset();
    EXPECT_FALSE(shell::CountedIn());
    EXPECT_FALSE(shell::Ending());
    EXPECT_FALSE(shell::DoError());
    EXPECT_TRUE(shell::HandlerStack().isEmpty());
    delete scope;  // a scope that outlives the reset leaves the stack alone
    EXPECT_TRUE(shell::KeyboardRequests().isEmpty());
    EXPECT_EQ(shell::MyGetKeyBoardLayout(), 0);
    EXPECT_EQ(shell::MainWindowPtr(), nullptr);
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_TRUE(Modify());
    EXPECT_EQ(PrintJob().RepName, QString());
    EXPECT_FALSE(PrintJob().NullRecord);
    EXPECT_DOUBLE_EQ(kH, 1.0);
    EXPECT_EQ(AsciiCols, 200);
    EXPECT_EQ(shell::var::CurDir.get(), QString());
    EXPECT_FALSE(shell::Vars().has("First"));
    EXPECT_EQ(shell::Sess().find(QStringLiteral("Net")), nullptr);
    EXPECT_FALSE(forms::isNumericControl(nullptr));

    // The end asked for before the reset no longer ends the next modal loop at once.
    QEventLoop loop;
    bool byTimer = false;
    QTimer::singleShot(30, [&] {
        byTimer = true;
        loop.quit();
    });
    QElapsedTimer t;
    t.start();
    loop.exec();
    EXPECT_TRUE(byTimer);
    EXPECT_GE(t.elapsed(), 25);
}

TEST_F(RunStateTest, ARunStateMadeInsideAnotherIsTheRunsUntilItEnds) {
    data::Session* outer = &shell::Sess();
    shell::var::PathDbf = QStringLiteral("D:\\Data\\");
    {
        shell::RunState inner;
        EXPECT_NE(&shell::Sess(), outer);
        EXPECT_EQ(shell::var::PathDbf.get(), QString());
        kW = 2.0;
        EXPECT_DOUBLE_EQ(CommonVariables().real("kW"), 2.0);
    }
    EXPECT_EQ(&shell::Sess(), outer);
    EXPECT_EQ(shell::var::PathDbf.get(), "D:\\Data\\");
    EXPECT_DOUBLE_EQ(kW, 1.0);  // common's variables are the outer run's again
}

TEST_F(RunStateTest, TheFoldersDeclarationsMeetWithoutConflict) {
    data::Variables v;
    ASSERT_NO_THROW(DeclareCommonVariables(v));
    ASSERT_NO_THROW(shell::DeclareShellVariables(v));
    ASSERT_NO_THROW(DeclareReportOutputVariables(v));
    // A second round (the declarations of a fixture made again) is accepted.
    ASSERT_NO_THROW(shell::DeclareShellVariables(v));
    // The settings columns are the shell's and keep their field's type, except the rescaling
    // settings, which are common's.
    struct Case {
        const char* name;
        core::ValueType type;
        const char* module;
    };
    const Case cases[] = {
        {"PathDbf", core::ValueType::Text, "shell"},
        {"DateOtch", core::ValueType::Date, "shell"},
        {"SetParol", core::ValueType::Logical, "shell"},
        {"rKoef", core::ValueType::Number, "shell"},
        {"Modify", core::ValueType::Logical, "shell"},
        {"kH", core::ValueType::Number, "common"},
        {"OkKoefHW", core::ValueType::Logical, "common"},
        {"AsciiRows", core::ValueType::Number, "report_output"},
        {"NameFileMyTemp", core::ValueType::Null, "shell"},
    };
    for (const Case& c : cases) {
        const data::VarDecl* d = v.declaration(QString::fromLatin1(c.name));
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->type, c.type) << c.name;
        EXPECT_EQ(d->module, QString::fromLatin1(c.module)) << c.name;
    }
    EXPECT_TRUE(v.get("Modify").logical());  // editing is allowed unless the settings say not
}

TEST_F(RunStateTest, AStartedProgramRefusesMisspeltNames) {
    ShellFolder f(core::buildDate());
    start(f);
    EXPECT_FALSE(shell::Vars().get("Lpu").text().isEmpty());
    for (const char* name : {"Lpuu", "PathDb"}) {
        EXPECT_THROW(shell::VarText(QString::fromLatin1(name)), core::Error) << name;
        EXPECT_THROW(shell::SetVar(QString::fromLatin1(name), core::Value("x")), core::Error) << name;
    }
    EXPECT_THROW(shell::Sess().eval("EMPTY(m.Lpuu)"), expr::Error);
    EXPECT_EQ(shell::Sess().eval("EMPTY(m.Lpu)"), core::Value(false));
    // The rescaling factors and the text file's size are variables expressions see too.
    AsciiCols = 120;
    kHeight = 1.5;
    EXPECT_EQ(shell::Sess().eval("m.AsciiCols * m.kHeight").toInt(), 180);
}

// A control named after no declared variable would be written nowhere: the form refuses it.
TEST_F(RunStateTest, AFormBindsOnlyDeclaredVariables) {
    shelltest::ensureApplication();
    QWidget form;
    forms::Binding binding(&form, shell::Vars(), {});
    auto* wrong = new QLineEdit(&form);
    wrong->setObjectName(QStringLiteral("Lpuu"));
    EXPECT_THROW(binding.bind(wrong), core::Error);
    shell::var::Lpu = QStringLiteral("ЦРБ");
    auto* right = new QLineEdit(&form);
    right->setObjectName(QStringLiteral("Lpu"));
    binding.bind(right);
    EXPECT_EQ(right->text(), QStringLiteral("ЦРБ"));
    EXPECT_EQ(binding.names(), QStringList{QStringLiteral("Lpu")});
}
