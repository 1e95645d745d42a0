/*
 * Runs the options dialog and the password switch on a started shell over a temporary program
 * folder, then reads the CompuOpt table back to see what was really stored. Questions and messages
 * go through the scripted dialogs, while the modal windows are real and are driven by handlers.
 * Both the scripted answer and the handler must be in place before the call that opens the window,
 * since that call blocks until the window closes.
 */
#include <gtest/gtest.h>

#include "common/resizable.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "tests/support/modal.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;
using testsupport::whenModal;

namespace {

const QChar kCr(13);

// Types the two fields of the new-password dialog and presses "Записать".
void typeNewPassword(QDialog* d, const QString& first, const QString& second) {
    // The fields are found by object name, so renaming them in the dialog breaks this helper.
    auto* p1 = d->findChild<QLineEdit*>("Parol1");
    auto* p2 = d->findChild<QLineEdit*>("Parol2");
    // A failed ASSERT leaves only this helper; the calling handler carries on.
    ASSERT_TRUE(p1 && p2);
    p1->setText(first);
    p2->setText(second);
    // click() runs the button's slots before returning, so one handler can make several attempts
    // in a row.
    d->findChild<QPushButton*>("Zapis")->click();
}

class Options : public shelltest::StartedShell {};

}  // namespace

TEST_F(Options, TickingTheBoxTakesEffectAtOnceAndRecordWritesTheFactors) {
    ShellFolder f(QDate::currentDate());
    start(f);
    QCoreApplication::processEvents();  // the main window's own resizes set the factors first
    ::kH = 1.25;
    ::kW = 0.8;
    script.answer(forms::Button::Ok, "хотите записать настройки ?");
    whenModal<shell::OptionUsers>([](shell::OptionUsers* d) {
        EXPECT_EQ(d->windowTitle(), "Стандартные настройки");
        EXPECT_EQ(d->kH->text(), "1.25");
        EXPECT_TRUE(d->kW->isReadOnly());
        // The global flag is checked before Zapis is pressed: ticking alone must change it, and
        // recording only writes it to the table.
        d->KoefHW->setChecked(true);
        EXPECT_TRUE(::OkKoefHW);
        d->Zapis->click();
        d->Exit->click();
    });
    // Built after the factors are set, so its fields show 1.25 and 0.8.
    shell::OptionUsers dlg;
    dlg.exec();
    ASSERT_EQ(script.shown(forms::Kind::Question).size(), 1);
    EXPECT_EQ(script.shown(forms::Kind::Question)[0].text,
              "Вы действительно хотите хотите записать настройки ?");
    EXPECT_EQ(script.waitText(), "Запись произведена");
    EXPECT_TRUE(shelltest::readField(f.dir(), "CompuOpt", "OkKoefHW").logical());
    // The expected number is parsed from text to stay an exact decimal; 0.8, checked next, has no
    // exact binary form.
    EXPECT_EQ(shelltest::readField(f.dir(), "CompuOpt", "kH").num(),
              *core::Decimal::parse(std::string_view("1.25")));
    EXPECT_EQ(shelltest::readField(f.dir(), "CompuOpt", "kW").num(),
              *core::Decimal::parse(std::string_view("0.8")));
}

TEST_F(Options, PasswordSwitchStoresOnlyTheHashAndTurnsOff) {
    ShellFolder f(QDate::currentDate());
    start(f);
    // Switching on with no password yet asks for the three digits twice.
    script.answer(forms::Button::Ok, "ВКЛЮЧИТЬ идентификацию по паролю ?");
    whenModal<QDialog>([](QDialog* d) { typeNewPassword(d, "507", "507"); });
    shell::ParolIdent();
    EXPECT_EQ(script.messages().last(), "Идентификация по паролю ВКЛЮЧЕНА.");
    EXPECT_TRUE(shelltest::readField(f.dir(), "CompuOpt", "SetParol").logical());
    const QString stored = shelltest::readField(f.dir(), "CompuOpt", "ParolHash").text();
    EXPECT_TRUE(shell::ParolMatches("507", stored));
    EXPECT_FALSE(shell::ParolMatches("508", stored));
    // Off again: the stored password stays for the next time.
    script.answer(forms::Button::Ok, "ОТКЛЮЧИТЬ идентификацию по паролю ?");
    // The same call switches both ways: with SetParol now true it asks about turning off instead
    // of on.
    shell::ParolIdent();
    EXPECT_EQ(script.messages().last(), "Идентификация по паролю ОТКЛЮЧЕНА.");
    EXPECT_FALSE(shelltest::readField(f.dir(), "CompuOpt", "SetParol").logical());
    // Refusing the question changes nothing.
    script.answer(forms::Button::Cancel, "ВКЛЮЧИТЬ идентификацию по паролю ?");
    shell::ParolIdent();
    EXPECT_FALSE(shelltest::readField(f.dir(), "CompuOpt", "SetParol").logical());
}

TEST_F(Options, NewPasswordMustBeThreeDigitsTypedTwice) {
    ShellFolder f(QDate::currentDate());
    start(f);
    script.answer(forms::Button::Ok, "ВКЛЮЧИТЬ идентификацию по паролю ?");
    // Both attempts are made in one opening of the dialog: "12" fails on length, then "123"
    // against "124" passes the length test and fails on equality. A refused attempt leaves the
    // dialog open, so reject() is needed to end the call.
    whenModal<QDialog>([](QDialog* d) {
        typeNewPassword(d, "12", "12");
        typeNewPassword(d, "123", "124");
        d->reject();
    });
    shell::ParolIdent();
    // Comparing the whole list also proves that no message about switching on follows the two
    // refusals.
    EXPECT_EQ(script.messages(),
              (QStringList{"Ошибочное действие!" + QString(kCr) + "Пароль должен состоять из трех цифр.",
                           "Ошибочное действие!" + QString(kCr) + "Введенные пароли не совпадают."}));
    EXPECT_FALSE(shelltest::readField(f.dir(), "CompuOpt", "SetParol").logical());
    EXPECT_TRUE(shelltest::readField(f.dir(), "CompuOpt", "ParolHash").text().trimmed().isEmpty());
}
