/*
 * Holds the main menu as two static tables, turns them into Qt menus and sends a chosen bar to the
 * handler registered under its procedure name. buildMenuBar walks the pads and fillMenu the popups
 * they open, wiring each action to runMenuProcedure. The handler is looked up only when the action
 * fires, so subsystems may register before or after the menu bar is built. Popup numbers tie the
 * tables together and also form the object names by which exitPopup finds its menu.
 */
#include "shell/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/data/tabledef.h"
#include "shell/errorv.h"
#include "shell/messages.h"

namespace shell {
namespace {

// The literals are taken as UTF-8. The submenu number stays 0, which fillMenu reads as a bar that
// runs a procedure.
MenuBarDef bar(const char* caption, const char* proc, const char* arg = "") {
    return MenuBarDef{QString::fromUtf8(caption), QString::fromUtf8(proc), QString::fromUtf8(arg), 0};
}
// The empty caption alone makes an entry a separator, so a bar that should run something must have
// a caption.
MenuBarDef sep() {
    return MenuBarDef{};
}
// The procedure stays empty because fillMenu connects nothing to such a bar. `popup` has to be a
// number listed in menuPopups(), otherwise the submenu comes out empty.
MenuBarDef sub(const char* caption, int popup) {
    return MenuBarDef{QString::fromUtf8(caption), QString(), QString(), popup};
}

struct Registered {
    QString procedure;  // as first spelled
    QString owner;
    MenuHandler handler;
};

// A function-local static is built on first use, so a registration made during static
// initialisation still finds a constructed vector.
std::vector<Registered>& handlers() {
    static std::vector<Registered> h;
    return h;
}

// The result points into the vector, so adding or removing a handler can invalidate it. Use it
// before either happens, or copy what is needed.
Registered* findHandler(const QString& procedure) {
    for (auto& r : handlers())
        if (r.procedure.compare(procedure, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

}  // namespace

// Popup 4 has no pad of its own: it is reached through the last bar of popup 3.
const std::vector<MenuPadDef>& menuPads() {
    static const std::vector<MenuPadDef> pads = {
        {QStringLiteral("Редактирование/синхронизация/загрузка"), 1, {}},
        {QStringLiteral("Штатное расписание (Реквизиты должности)"), 2, {}},
        {QStringLiteral("Отчеты и выгрузка"), 3, {}},
        {QStringLiteral("Сменить отчетный месяц"), 0, QStringLiteral("ChgOtchMesec")},
        {QStringLiteral("Сервис"), 5, {}},
        {QStringLiteral("Выход"), 6, {}},
    };
    return pads;
}

// Numbers must stay unique, since menuPopup returns the first match. A sub() bar must not lead
// back to a popup that contains it, or the recursion in fillMenu would not end.
const std::vector<MenuPopupDef>& menuPopups() {
    static const std::vector<MenuPopupDef> popups = {
        {1,
         QStringLiteral("Редактирование/синхронизация/загрузка"),
         {bar("Просмотр и редактирование Лорвека", "OpenLorvek"), sep(),
          bar("Синхронизация Лорвека с КЛИВ (сравнение со списком занятых ставок МО)", "Sinhron"),
          bar("Интеграция (загрузка из кадровой программы МО, персонал)", "ZagruzLrvLpu"), sep(),
          bar("Синхронизация (сравнение) Лорвека с ФРМР", "SinhronFrmr"),
          bar("Интеграция (загрузка из ФРМР/ФРМО)", "ZagruzFrmr")}},
        {2,
         QStringLiteral("Штатное расписание (Реквизиты должности)"),
         {bar("Ввод/просмотр/редактирование штатного расписания", "Shtat"), sep(),
          bar("Печать штатного расписания", "PrtShtat"), bar("Печать укомплектованности", "PrtUkompl"), sep(),
          bar("Интеграция (загрузка из кадровой программы МО, штатное расписание)", "ZagruzShtat")}},
        {3,
         QStringLiteral("Отчеты и выгрузка"),
         {bar("Отчет о выгрузке файла Лорвека", "OtchetDokum", "OtchetVigruzLrv"), sep(),
          bar("Справочно по занесению списков персонала (ФРМР)", "OtchetFrmr"), sep(),
          bar("Печать акта приема-передачи и выгрузка Лорвека", "PrtOutLorvek"), sep(),
          sub("Необязательные отчеты", 4)}},
        {4,
         QStringLiteral("Необязательные отчеты"),
         {bar("Сводная по должностям (строкам Лорвека)", "SvodDol"),
          bar("Сводная по занятым ставкам", "SvodStavLpu"),
          bar("Сводная по категориям и сертификатам", "SvodKategSert17"),
          sep(),
          bar("Сертификаты, учебы, категории с истекшим сроком действия", "PrintProsroch"),
          bar("Список врачей, у которых отсутствует ординатура или интернатура", "PrintVrachBezDopObr"),
          bar("Список  работников, у которых нет сертификата специалиста", "PrintRabotnBezSert"),
          bar("Список работников, имеющих отказ в выдаче (продлении) сертификата специалиста",
              "PrintRabotnOtkazSert"),
          bar("План-график отправки работников на курсы повышения квалификации", "PrintPlanUcheb"),
          bar("Список работников, прошедших повышение квалификации", "PrintUcheb"),
          bar("Список сертификатов", "PrintSertif"),
          sep(),
          bar("Печать списка работников (Лорвек)", "PrintLorvek"),
          sep(),
          bar("Список награжденных (поощренных) за работу в сфере здравоохранения", "SpisNagrad"),
          bar("Свод по наградам (поощрениям) за работу в сфере здравоохранения", "SvodNagrad"),
          sep(),
          bar("Список персонала с указанным дополнительным реквизитом должности", "SpisDopRecvDol"),
          bar("Список среднего медперсонала, работающего вместе с врачом", "SpisSredVmesteVrach"),
          sep(),
          bar("Свод по АХД (зарплата медперсонала)", "SvodAhd")}},
        {5,
         QStringLiteral("Сервис"),
         {bar("Инструкция к программе", "MyDokum", "Instruct.doc"),
          bar("Реквизиты медицинской организации (МО)", "RecvLpu"), sep(), bar("Настройки", "OptionUsers"),
          bar("Включить/выключить идентификацию по паролю", "ParolIdent"), sep(),
          bar("Выполнение запроса из файла", "Zapros"), sep(), bar("Переиндексация", "Reind"),
          bar("Создание архивной копии", "ArcCopyLrv")}},
        {6, QStringLiteral("Выход"), {bar("Выход", "Vixod")}},
    };
    return popups;
}

// Null for a number not in the table; otherwise the pointer stays valid, as the table is static
// and constant.
const MenuPopupDef* menuPopup(int number) {
    for (const auto& p : menuPopups())
        if (p.number == number) return &p;
    return nullptr;
}

// The check comes before the insertion, so a refused registration changes nothing. After
// "RecvLpu", registering "recvlpu" throws too, and the exception carries the owner of the first.
void registerMenuHandler(const QString& procedure, MenuHandler handler, const QString& owner) {
    if (const Registered* held = findHandler(procedure))
        throw data::DuplicateName(QStringLiteral("menu handlers"), procedure, held->owner);
    handlers().push_back({procedure, owner, std::move(handler)});
}

// A name nobody holds is ignored. The remaining handlers keep their order, which menuHandlerNames
// reports.
void unregisterMenuHandler(const QString& procedure) {
    auto& h = handlers();
    std::erase_if(
        h, [&](const Registered& r) { return r.procedure.compare(procedure, Qt::CaseInsensitive) == 0; });
}

void clearMenuHandlers() {
    handlers().clear();
}

bool hasMenuHandler(const QString& procedure) {
    return findHandler(procedure) != nullptr;
}

QStringList menuHandlerNames() {
    QStringList r;
    for (const auto& h : handlers()) r << h.procedure;
    return r;
}

QString menuHandlerOwner(const QString& procedure) {
    const Registered* r = findHandler(procedure);
    return r ? r->owner : QString();
}

QString notAvailableText(const QString& caption) {
    return QStringLiteral("Функция \"%1\" в этой версии программы пока недоступна.").arg(caption);
}

void runMenuProcedure(const QString& procedure, const QString& argument) {
    if (const Registered* r = findHandler(procedure)) {
        // The handler is copied because it may itself register or remove handlers, which could
        // move or destroy the entry `r` points to while it runs.
        const MenuHandler h = r->handler;
        RunHandler(procedure, [&] { h(argument); });
        return;
    }
    // No handler is registered: the message shows the caption the user clicked, found by searching
    // both tables for the procedure, and falls back to the procedure name when neither lists it.
    QString caption = procedure;
    for (const auto& p : menuPopups())
        for (const auto& b : p.bars)
            if (b.procedure == procedure) caption = b.caption;
    // Pads are searched as well, since a pad without a popup, such as ChgOtchMesec, appears in no
    // bar list.
    for (const auto& p : menuPads())
        if (p.procedure == procedure) caption = p.caption;
    OkMes(notAvailableText(caption));
}

namespace {

void fillMenu(QMenu* menu, const MenuPopupDef& def) {
    // exitPopup looks the menu up by this name, so the pattern must be the same in both places.
    menu->setObjectName(QStringLiteral("popup%1").arg(def.number));
    for (const auto& b : def.bars) {
        if (b.separator()) {
            menu->addSeparator();
        } else if (b.submenu) {
            QMenu* subMenu = menu->addMenu(b.caption);
            // One level of recursion is enough for the present table: popup 3 opens popup 4, which
            // opens none.
            if (const MenuPopupDef* s = menuPopup(b.submenu)) fillMenu(subMenu, *s);
        } else {
            QAction* a = menu->addAction(b.caption);
            a->setObjectName(b.procedure);
            // Copied into the lambda by value, because it runs long after this loop has ended.
            // With the action as context object, the connection ends when the action is destroyed.
            const QString proc = b.procedure, arg = b.argument;
            QObject::connect(a, &QAction::triggered, a, [proc, arg] { runMenuProcedure(proc, arg); });
        }
    }
}

}  // namespace

void buildMenuBar(QMenuBar* menuBar) {
    menuBar->clear();
    for (const auto& pad : menuPads()) {
        if (pad.popup) {
            QMenu* m = menuBar->addMenu(pad.caption);
            if (const MenuPopupDef* p = menuPopup(pad.popup)) fillMenu(m, *p);
        } else {
            QAction* a = menuBar->addAction(pad.caption);
            a->setObjectName(pad.procedure);
            const QString proc = pad.procedure;
            // A pad passes no argument, so the handler receives the empty default.
            QObject::connect(a, &QAction::triggered, a, [proc] { runMenuProcedure(proc); });
        }
    }
}

// Finds the menu that fillMenu named after popup number 6; null before buildMenuBar has run.
// Renumbering that popup means changing the name here.
QMenu* exitPopup(QMenuBar* menuBar) {
    return menuBar->findChild<QMenu*>(QStringLiteral("popup6"));
}

}  // namespace shell
