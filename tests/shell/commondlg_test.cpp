/*
 * Drives the folder picker and the message form through their dialogs with prepared answers
 * instead of a user. The picker test queues its answers in the script before the calls, and each
 * call takes the next one. The form test writes the message and its flag into the Complect table,
 * starts the shell on that folder, and follows the flag through the form into both the variable
 * and the table.
 */
#include "shell/commondlg.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "shell/variables.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;

TEST(MyGetDir, AddsTheSeparatorAndGivesEmptyTextWhenCancelled) {
    shelltest::ensureApplication();
    forms::ScriptedDialogs script;
    forms::DialogsScope scope(script);
    // One answer for each of the four calls below. A path with no separator at its end gains one,
    // a final slash or backslash is kept as it is, and the empty answer stands for a cancelled
    // dialog.
    script.pick("/data/Bak").pick("/data/Bak/").pick("D:\\Bak\\").pick("");
    EXPECT_EQ(shell::MyGetDir(), "/data/Bak/");
    EXPECT_EQ(shell::MyGetDir(), "/data/Bak/");
    EXPECT_EQ(shell::MyGetDir(), "D:\\Bak\\");
    EXPECT_EQ(shell::MyGetDir(), "");
    EXPECT_EQ(script.shown(forms::Kind::Folder).size(), 4);
}

namespace {
class InformZaprosTest : public shelltest::StartedShell {};
}  // namespace

TEST_F(InformZaprosTest, ShownOnlyWithAMessageAndClearedWhenTicked) {
    ShellFolder f(QDate(2026, 6, 10));
    shelltest::writeField(f.dir(), "Complect", "OkStrZapr", core::Value(true));
    shelltest::writeField(f.dir(), "Complect", "StrZapr",
                          core::Value(QStringLiteral("Исправьте коды отделений.")));
    start(f);
    int shown = 0;
    QString text;
    // Must be called before ShowInformZapros(), so that the answer is waiting when the form opens.
    // The inner lambda runs after this one has returned, hence it copies tick; shown and text live
    // in the test body and can stay references.
    auto answer = [&](bool tick) {
        testsupport::whenModal<shell::InformZapros>([&, tick](shell::InformZapros* d) {
            ++shown;
            text = d->StrZapr->toPlainText();
            EXPECT_FALSE(d->NotOkStrZapr->isEnabled());
            EXPECT_FALSE(d->NotOkStrZapr->isChecked());
            d->NotOkStrZapr->setChecked(tick);
            d->Prodolg->click();
        });
    };
    answer(false);
    shell::ShowInformZapros();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(text, QStringLiteral("Исправьте коды отделений."));
    EXPECT_TRUE(shelltest::readField(f.dir(), "Complect", "OkStrZapr").logical());
    answer(true);
    shell::ShowInformZapros();
    EXPECT_EQ(shown, 2);
    // The tick has to reach both places: the variable of the running shell and the field in the
    // table on disk. After the unticked close above, the field was still true.
    EXPECT_FALSE(shell::var::OkStrZapr.get());
    EXPECT_FALSE(shelltest::readField(f.dir(), "Complect", "OkStrZapr").logical());
    // Cleared: not shown again.
    shell::ShowInformZapros();
    EXPECT_EQ(shown, 2);
}
