#pragma once
// The main menu: one fixed table of pads and bars with their exact captions. Every bar names the
// procedure it runs; the subsystem that owns a procedure registers its handler at start-up, so
// the shell needs to know nothing of the subsystems above it.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QMenuBar;
class QMenu;
class QWidget;

namespace shell {

struct MenuBarDef {
    QString caption;    // empty for a separator
    QString procedure;  // the procedure the bar runs (or the submenu it opens, see submenu)
    QString argument;   // the one argument some bars pass
    int submenu = 0;    // number of the popup this bar opens, 0 for none
    bool separator() const { return caption.isEmpty(); }
};

struct MenuPadDef {
    QString caption;
    int popup = 0;  // number of the popup the pad opens, 0 when it runs `procedure` at once
    QString procedure;
};

struct MenuPopupDef {
    int number = 0;
    QString caption;
    std::vector<MenuBarDef> bars;
};

const std::vector<MenuPadDef>& menuPads();
const std::vector<MenuPopupDef>& menuPopups();
const MenuPopupDef* menuPopup(int number);

// Handlers of the bars' procedures, keyed by procedure name (case-insensitive). A procedure has
// one handler: a second registration throws data::DuplicateName naming the first owner.
using MenuHandler = std::function<void(const QString& argument)>;
void registerMenuHandler(const QString& procedure, MenuHandler handler, const QString& owner = QString());
void unregisterMenuHandler(const QString& procedure);
void clearMenuHandlers();
bool hasMenuHandler(const QString& procedure);
// The registered procedures, in order of registration, as first spelled.
QStringList menuHandlerNames();
// The module that registered the procedure's handler; empty when none did.
QString menuHandlerOwner(const QString& procedure);
// Runs the procedure of a bar. A procedure nobody has registered yet tells the user so.
void runMenuProcedure(const QString& procedure, const QString& argument = QString());
// Text shown for a bar whose function is not part of this build yet.
QString notAvailableText(const QString& caption);

// Builds the menu bar of the main window; each action's objectName is its procedure.
void buildMenuBar(QMenuBar* bar);
// The popup of the pad "Выход" (opened by Esc on the main window).
QMenu* exitPopup(QMenuBar* bar);

}  // namespace shell
