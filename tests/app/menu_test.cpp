// The main menu as the system defines it, bar by bar, and every bar against the handlers the
// modules register: a bar runs its subsystem's handler, or, while that subsystem is not built,
// tells the user that its function is not yet available.
#include "shell/menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/modules.h"
#include "platform/forms/scripteddialogs.h"
#include "reports_export/akt.h"
#include "shell/globals.h"
#include "tests/support/modal.h"
#include "tests/support/shell_fixture.h"

namespace {

struct Bar {
    const char* caption;  // nullptr: a separator
    const char* procedure = "";
    const char* argument = "";
    const char* module = "";  // the subsystem whose handler the bar runs
    int submenu = 0;
};
const Bar sep{nullptr};

struct Popup {
    int number;
    const char* caption;
    std::vector<Bar> bars;
};

struct Pad {
    const char* caption;
    int popup;
    const char* procedure;
    const char* module;
};

const std::vector<Pad> pads = {
    {"Редактирование/синхронизация/загрузка", 1, "", ""},
    {"Штатное расписание (Реквизиты должности)", 2, "", ""},
    {"Отчеты и выгрузка", 3, "", ""},
    {"Сменить отчетный месяц", 0, "ChgOtchMesec", "shell"},
    {"Сервис", 5, "", ""},
    {"Выход", 6, "", ""},
};

// The HR-program launchers of popups 1 and 2 open the import's own dialogs, so the import
// registers them.
const std::vector<Popup> popups = {
    {1,
     "Редактирование/синхронизация/загрузка",
     {{"Просмотр и редактирование Лорвека", "OpenLorvek", "", "register"},
      sep,
      {"Синхронизация Лорвека с КЛИВ (сравнение со списком занятых ставок МО)", "Sinhron", "", "integration"},
      {"Интеграция (загрузка из кадровой программы МО, персонал)", "ZagruzLrvLpu", "", "integration"},
      sep,
      {"Синхронизация (сравнение) Лорвека с ФРМР", "SinhronFrmr", "", "federal_exchange"},
      {"Интеграция (загрузка из ФРМР/ФРМО)", "ZagruzFrmr", "", "federal_exchange"}}},
    {2,
     "Штатное расписание (Реквизиты должности)",
     {{"Ввод/просмотр/редактирование штатного расписания", "Shtat", "", "register"},
      sep,
      {"Печать штатного расписания", "PrtShtat", "", "reports_export"},
      {"Печать укомплектованности", "PrtUkompl", "", "reports_export"},
      sep,
      {"Интеграция (загрузка из кадровой программы МО, штатное расписание)", "ZagruzShtat", "",
       "integration"}}},
    {3,
     "Отчеты и выгрузка",
     {{"Отчет о выгрузке файла Лорвека", "OtchetDokum", "OtchetVigruzLrv", "reports_export"},
      sep,
      {"Справочно по занесению списков персонала (ФРМР)", "OtchetFrmr", "", "reports_export"},
      sep,
      {"Печать акта приема-передачи и выгрузка Лорвека", "PrtOutLorvek", "", "reports_export"},
      sep,
      {"Необязательные отчеты", "", "", "", 4}}},
    {4,
     "Необязательные отчеты",
     {{"Сводная по должностям (строкам Лорвека)", "SvodDol", "", "reports_export"},
      {"Сводная по занятым ставкам", "SvodStavLpu", "", "reports_export"},
      {"Сводная по категориям и сертификатам", "SvodKategSert17", "", "reports_export"},
      sep,
      {"Сертификаты, учебы, категории с истекшим сроком действия", "PrintProsroch", "", "reports_export"},
      {"Список врачей, у которых отсутствует ординатура или интернатура", "PrintVrachBezDopObr", "", "shell"},
      {"Список  работников, у которых нет сертификата специалиста", "PrintRabotnBezSert", "",
       "reports_export"},
      {"Список работников, имеющих отказ в выдаче (продлении) сертификата специалиста",
       "PrintRabotnOtkazSert", "", "reports_export"},
      {"План-график отправки работников на курсы повышения квалификации", "PrintPlanUcheb", "",
       "reports_export"},
      {"Список работников, прошедших повышение квалификации", "PrintUcheb", "", "shell"},
      {"Список сертификатов", "PrintSertif", "", "reports_export"},
      sep,
      {"Печать списка работников (Лорвек)", "PrintLorvek", "", "reports_export"},
      sep,
      {"Список награжденных (поощренных) за работу в сфере здравоохранения", "SpisNagrad", "",
       "reports_export"},
      {"Свод по наградам (поощрениям) за работу в сфере здравоохранения", "SvodNagrad", "", "reports_export"},
      sep,
      {"Список персонала с указанным дополнительным реквизитом должности", "SpisDopRecvDol", "",
       "reports_export"},
      {"Список среднего медперсонала, работающего вместе с врачом", "SpisSredVmesteVrach", "",
       "reports_export"},
      sep,
      {"Свод по АХД (зарплата медперсонала)", "SvodAhd", "", "reports_export"}}},
    {5,
     "Сервис",
     {{"Инструкция к программе", "MyDokum", "Instruct.doc", "shell"},
      {"Реквизиты медицинской организации (МО)", "RecvLpu", "", "shell"},
      sep,
      {"Настройки", "OptionUsers", "", "shell"},
      {"Включить/выключить идентификацию по паролю", "ParolIdent", "", "shell"},
      sep,
      {"Выполнение запроса из файла", "Zapros", "", "shell"},
      sep,
      {"Переиндексация", "Reind", "", "shell"},
      {"Создание архивной копии", "ArcCopyLrv", "", "shell"}}},
    {6, "Выход", {{"Выход", "Vixod", "", "shell"}}},
};

QString text(const char* s) {
    return QString::fromUtf8(s);
}

// Every bar and pad that runs a procedure: caption, procedure, argument, module.
std::vector<Bar> procedures() {
    std::vector<Bar> r;
    for (const Pad& p : pads)
        if (!p.popup) r.push_back({p.caption, p.procedure, "", p.module});
    for (const Popup& p : popups)
        for (const Bar& b : p.bars)
            if (b.caption && !b.submenu) r.push_back(b);
    return r;
}

const shell::Module* moduleNamed(const QString& name) {
    for (const shell::Module& m : app::Modules())
        if (m.name == name) return &m;
    return nullptr;
}

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
    }
    void TearDown() override { shell::clearMenuHandlers(); }
    forms::ScriptedDialogs script;
    forms::DialogsScope scope{script};
};

}  // namespace

TEST_F(MenuTest, PadsPopupsAndBarsAreTheSystemsOwn) {
    ASSERT_EQ(shell::menuPads().size(), pads.size());
    for (size_t i = 0; i < pads.size(); ++i) {
        const shell::MenuPadDef& got = shell::menuPads()[i];
        EXPECT_EQ(got.caption, text(pads[i].caption)) << i;
        EXPECT_EQ(got.popup, pads[i].popup) << i;
        EXPECT_EQ(got.procedure, text(pads[i].procedure)) << i;
    }
    ASSERT_EQ(shell::menuPopups().size(), popups.size());
    for (const Popup& want : popups) {
        SCOPED_TRACE(want.number);
        const shell::MenuPopupDef* got = shell::menuPopup(want.number);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->caption, text(want.caption));
        ASSERT_EQ(got->bars.size(), want.bars.size());
        for (size_t i = 0; i < want.bars.size(); ++i) {
            const Bar& w = want.bars[i];
            const shell::MenuBarDef& g = got->bars[i];
            if (!w.caption) {
                EXPECT_TRUE(g.separator()) << "bar " << i + 1;
                continue;
            }
            EXPECT_EQ(g.caption, text(w.caption)) << "bar " << i + 1;
            EXPECT_EQ(g.procedure, text(w.procedure)) << "bar " << i + 1;
            EXPECT_EQ(g.argument, text(w.argument)) << "bar " << i + 1;
            EXPECT_EQ(g.submenu, w.submenu) << "bar " << i + 1;
        }
    }
}

TEST_F(MenuTest, EveryBarRunsItsModulesHandlerOrSaysItIsNotYetAvailable) {
    QMenuBar bar;
    shell::buildMenuBar(&bar);
    int built = 0;
    for (const Bar& b : procedures()) {
        SCOPED_TRACE(b.procedure);
        const shell::Module* owner = moduleNamed(text(b.module));
        ASSERT_NE(owner, nullptr) << b.module;
        QAction* action = bar.findChild<QAction*>(text(b.procedure));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), text(b.caption));
        if (shell::hasMenuHandler(text(b.procedure))) {
            ++built;
            EXPECT_EQ(shell::menuHandlerOwner(text(b.procedure)), text(b.module));
            continue;
        }
        // A bar without a handler: its part of the subsystem is not built yet (a module may
        // serve some of its bars before the others).
        script.clear();
        action->trigger();
        EXPECT_EQ(script.messages(), QStringList{shell::notAvailableText(text(b.caption))});
    }
    EXPECT_GT(built, 0);
    // Every registered handler serves a bar of this table.
    QStringList served;
    for (const Bar& b : procedures()) served << text(b.procedure);
    for (const QString& p : shell::menuHandlerNames()) EXPECT_TRUE(served.contains(p)) << p.toStdString();
}

TEST_F(MenuTest, TheShellServesEveryBarOfItsOwn) {
    for (const Bar& b : procedures()) {
        if (b.module != std::string("shell")) continue;
        EXPECT_TRUE(shell::hasMenuHandler(text(b.procedure))) << b.procedure;
    }
}

TEST_F(MenuTest, BarsPassTheirArgumentAndSeparatorsAreInert) {
    QMenuBar bar;
    shell::buildMenuBar(&bar);
    QString ran;
    // The export check report's bar hands its argument to the dispatcher, which opens the report's
    // form for this name alone (any other name is refused with an error).
    ASSERT_TRUE(shell::hasMenuHandler("OtchetDokum"));
    testsupport::whenModal<akt::OtchetVigruzLrvForm>([&](akt::OtchetVigruzLrvForm* f) {
        ran = "OtchetDokum " + f->objectName();
        f->Exit->click();
    });
    auto* action = bar.findChild<QAction*>("OtchetDokum");
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(ran, "OtchetDokum OtchetVigruzLrv");
    ran.clear();
    // A separator that ran a procedure would reach this recorder, not a modal form.
    shell::unregisterMenuHandler("OtchetDokum");
    shell::registerMenuHandler("OtchetDokum", [&](const QString& arg) { ran = "OtchetDokum " + arg; });
    for (QMenu* m : bar.findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->isSeparator()) a->trigger();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(script.messages().isEmpty());
}
