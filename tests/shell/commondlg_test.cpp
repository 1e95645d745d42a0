#include "shell/commondlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "qtprint.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "shell/variables.h"
#include "shell_fixture.h"

using shelltest::ShellFolder;

TEST(MyGetDir, AddsTheSeparatorAndGivesEmptyTextWhenCancelled) {
    shelltest::ensureApplication();
    forms::ScriptedDialogs script;
    forms::DialogsScope scope(script);
    script.pick("/data/Bak").pick("/data/Bak/").pick("D:\\Bak\\").pick("");
    EXPECT_EQ(shell::MyGetDir(), "/data/Bak/");
    EXPECT_EQ(shell::MyGetDir(), "/data/Bak/");
    EXPECT_EQ(shell::MyGetDir(), "D:\\Bak\\");
    EXPECT_EQ(shell::MyGetDir(), "");
    EXPECT_EQ(script.shown(forms::Kind::Folder).size(), 4);
}

TEST(InformZapros, ShownOnlyWithAMessageAndClearedWhenTicked) {
    forms::ScriptedDialogs script;
    forms::DialogsScope scope(script);
    ShellFolder f(QDate(2026, 6, 10));
    shelltest::writeField(f.dir(), "Complect", "OkStrZapr", core::Value(true));
    shelltest::writeField(f.dir(), "Complect", "StrZapr",
                          core::Value(QStringLiteral("Исправьте коды отделений.")));
    shell::MainForm* main = shell::LrvLpu(f.dir());
    ASSERT_NE(main, nullptr);
    int shown = 0;
    QString text;
    auto answer = [&](bool tick) {
        QTimer::singleShot(0, [&, tick] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<shell::InformZapros*>(w); d && d->isVisible()) {
                    ++shown;
                    text = d->StrZapr->toPlainText();
                    EXPECT_FALSE(d->NotOkStrZapr->isEnabled());
                    EXPECT_FALSE(d->NotOkStrZapr->isChecked());
                    d->NotOkStrZapr->setChecked(tick);
                    d->Prodolg->click();
                }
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
    EXPECT_FALSE(shell::var::OkStrZapr.get());
    EXPECT_FALSE(shelltest::readField(f.dir(), "Complect", "OkStrZapr").logical());
    // Cleared: not shown again.
    shell::ShowInformZapros();
    EXPECT_EQ(shown, 2);
    main->close();
    QCoreApplication::processEvents();
}
