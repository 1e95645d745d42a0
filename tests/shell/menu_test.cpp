#include "shell/menu.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "shell/mainform.h"
#include "shell/shellmenu.h"
#include "shell/startup.h"
#include "shell_fixture.h"

namespace {

QStringList captions(const shell::MenuPopupDef& p) {
    QStringList r;
    for (const auto& b : p.bars) r << (b.separator() ? QStringLiteral("-") : b.caption);
    return r;
}

}  // namespace

TEST(Menu, PadsAndBarsHaveTheirExactCaptions) {
    QStringList pads;
    for (const auto& p : shell::menuPads()) pads << p.caption;
    EXPECT_EQ(pads, (QStringList{"Редактирование/синхронизация/загрузка",
                                 "Штатное расписание (Реквизиты должности)", "Отчеты и выгрузка",
                                 "Сменить отчетный месяц", "Сервис", "Выход"}));
    const std::map<int, QStringList> expected = {
        {1,
         {"Просмотр и редактирование Лорвека", "-",
          "Синхронизация Лорвека с КЛИВ (сравнение со списком занятых ставок МО)",
          "Интеграция (загрузка из кадровой программы МО, персонал)", "-",
          "Синхронизация (сравнение) Лорвека с ФРМР", "Интеграция (загрузка из ФРМР/ФРМО)"}},
        {2,
         {"Ввод/просмотр/редактирование штатного расписания", "-", "Печать штатного расписания",
          "Печать укомплектованности", "-",
          "Интеграция (загрузка из кадровой программы МО, штатное расписание)"}},
        {3,
         {"Отчет о выгрузке файла Лорвека", "-", "Справочно по занесению списков персонала (ФРМР)", "-",
          "Печать акта приема-передачи и выгрузка Лорвека", "-", "Необязательные отчеты"}},
        {4,
         {"Сводная по должностям (строкам Лорвека)",
          "Сводная по занятым ставкам",
          "Сводная по категориям и сертификатам",
          "-",
          "Сертификаты, учебы, категории с истекшим сроком действия",
          "Список врачей, у которых отсутствует ординатура или интернатура",
          "Список  работников, у которых нет сертификата специалиста",
          "Список работников, имеющих отказ в выдаче (продлении) сертификата специалиста",
          "План-график отправки работников на курсы повышения квалификации",
          "Список работников, прошедших повышение квалификации",
          "Список сертификатов",
          "-",
          "Печать списка работников (Лорвек)",
          "-",
          "Список награжденных (поощренных) за работу в сфере здравоохранения",
          "Свод по наградам (поощрениям) за работу в сфере здравоохранения",
          "-",
          "Список персонала с указанным дополнительным реквизитом должности",
          "Список среднего медперсонала, работающего вместе с врачом",
          "-",
          "Свод по АХД (зарплата медперсонала)"}},
        {5,
         {"Инструкция к программе", "Реквизиты медицинской организации (МО)", "-", "Настройки",
          "Включить/выключить идентификацию по паролю", "-", "Выполнение запроса из файла", "-",
          "Переиндексация", "Создание архивной копии"}},
        {6, {"Выход"}},
    };
    for (const auto& [n, caps] : expected) {
        const shell::MenuPopupDef* p = shell::menuPopup(n);
        ASSERT_NE(p, nullptr) << n;
        EXPECT_EQ(captions(*p), caps) << n;
    }
    EXPECT_EQ(shell::menuPopup(3)->bars[0].argument, "OtchetVigruzLrv");
}

TEST(Menu, BarsRunTheirRegisteredProceduresAndSeparatorsAreInert) {
    shelltest::ensureApplication();
    forms::ScriptedDialogs script;
    forms::DialogsScope scope(script);
    QMenuBar bar;
    shell::buildMenuBar(&bar);
    QString ran;
    shell::registerMenuHandler("OtchetDokum", [&](const QString& arg) { ran = "OtchetDokum " + arg; });
    auto* action = bar.findChild<QAction*>("OtchetDokum");
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(ran, "OtchetDokum OtchetVigruzLrv");
    ran.clear();
    for (QMenu* m : bar.findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->isSeparator()) a->trigger();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(script.messages().isEmpty());
    // A bar whose subsystem is not part of this build says so plainly.
    auto* svod = bar.findChild<QAction*>("SvodAhd");
    ASSERT_NE(svod, nullptr);
    svod->trigger();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages()[0], shell::notAvailableText("Свод по АХД (зарплата медперсонала)"));
}

TEST(Menu, EscapeOnTheMainWindowOpensTheExitPopupAndF11TheFirstPad) {
    forms::ScriptedDialogs script;
    forms::DialogsScope scope(script);
    shelltest::ShellFolder f(QDate::currentDate());
    shell::MainForm* m = shell::LrvLpu(f.dir());
    ASSERT_NE(m, nullptr);
    QMenu* exitMenu = shell::exitPopup(m->menuBar());
    ASSERT_NE(exitMenu, nullptr);
    EXPECT_FALSE(exitMenu->isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(m, &esc);
    EXPECT_TRUE(exitMenu->isVisible());
    exitMenu->hide();
    // F11 opens the popup of the first pad.
    QMenu* first = m->menuBar()->findChild<QMenu*>("popup1");
    ASSERT_NE(first, nullptr);
    QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    QCoreApplication::sendEvent(m, &f11);
    EXPECT_TRUE(first->isVisible());
    first->hide();
    m->close();
    QCoreApplication::processEvents();
}

TEST(Menu, ExitOffersToEraseTheLeftoverFiles) {
    forms::ScriptedDialogs script;
    forms::DialogsScope scope(script);
    shelltest::ShellFolder f(QDate::currentDate());
    shell::MainForm* m = shell::LrvLpu(f.dir());
    ASSERT_NE(m, nullptr);
    QDir(f.drive.path()).mkpath("MyTemp");
    for (const char* n : {"Shtat.txt", "LORVEK.TXT"}) {
        QFile file(f.drive.path() + "/MyTemp/" + n);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    script.answer(forms::Button::Ok, "удалить эти файлы ?");
    m->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(script.messages(), (QStringList{"В каталоге " + f.drive.path() + "/MyTemp/ имеются файлы:" +
                                                  QString(QChar(13)) + "Lorvek.txt, Shtat.txt.",
                                              "Файлы удалены."}));
    EXPECT_FALSE(QFile::exists(f.drive.path() + "/MyTemp/Shtat.txt"));
    EXPECT_FALSE(QFile::exists(f.drive.path() + "/MyTemp/LORVEK.TXT"));
    EXPECT_EQ(f.users(), 0);
}

TEST(Menu, AManualThatCannotBeOpenedIsReportedAndTheRunGoesOn) {
    forms::ScriptedDialogs script;
    forms::DialogsScope scope(script);
    shelltest::ShellFolder f(QDate::currentDate());
    shell::MainForm* m = shell::LrvLpu(f.dir());
    ASSERT_NE(m, nullptr);
    shell::RegisterShellMenuHandlers();
    ASSERT_FALSE(QFile::exists(f.dir() + "/Instruct.doc"));
    shell::runMenuProcedure("MyDokum", "Instruct.doc");
    ASSERT_EQ(script.messages().size(), 1);
    // A missing manual is said so, with the real path of the file the folder should hold.
    EXPECT_EQ(script.messages()[0],
              "Не найден файл инструкции к программе: " +
                  QDir::toNativeSeparators(QDir(f.dir()).absoluteFilePath("Instruct.docx")) + ".");
    EXPECT_NE(shell::MainWindowPtr(), nullptr);
    EXPECT_EQ(f.users(), 1);
    m->close();
}
