#pragma once
// The global error handler and the two ways out of the program.
//
// Every event handler (menu bars, buttons, key handlers) runs inside a HandlerScope, so a run-time
// error that no procedure catches reaches ErrorV with the procedure it arose in. Our typed errors
// are mapped onto the error numbers the handler knows (ErrorNumberOf).
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

namespace shell {

// The error numbers the handler treats specially.
namespace errnum {
constexpr int kCorrupt = 15;    // a table file whose structure is damaged
constexpr int kNoOrder = 26;    // no index order set where one is needed
constexpr int kInUse = 108;     // a file in use by another user
constexpr int kReadOnly = 111;  // a write to a read-only file
constexpr int kBadXls = 138;    // a spreadsheet format the import does not read
constexpr int kBadXls2 = 1661;
constexpr int kAutomation = 1426;  // Word or Excel reported an error
constexpr int kNoTag = 1683;       // an index tag not found
constexpr int kAccess = 1705;      // file access denied
constexpr int kNoMember = 1925;    // a member a control does not have
constexpr int kPrinter = 1958;     // the printer driver cannot be loaded
constexpr int kGeneral = 1098;     // everything else (a user-defined error)
}  // namespace errnum

// The number of a caught error: dbf, expr and core errors map onto the numbers above.
int ErrorNumberOf(const std::exception& e);

// Step 3 of the handler: " член " becomes " элемент ", then the texts of the known kinds.
// `file`: the damaged table, named after the corruption text so that the user knows which file.
QString ErrorVRewrite(int number, const QString& message, const QString& selectedAlias,
                      const QString& file = QString());

// What the handler shows: the special box for 138, 1661, 1958 and 1925 (naming "oleTree" or
// "ProgresBar"), otherwise the general box of four lines.
struct ErrorVBox {
    QString text;
    bool general = true;  // the general case also marks Net.Error and CompuOpt.ErrorLocal
};
ErrorVBox ErrorVBoxFor(int number, const QString& message, const QString& program, const QString& stack,
                       int line);

// The handler. Never returns to the failing code: the program ends (the main window is closed, or
// Vixod is called when it is not open).
void ErrorV(int number, const QString& message, const QString& program, int line,
            const QString& file = QString());
// Reports a caught exception through ErrorV with the procedure of the innermost handler scope.
void ErrorVFor(const std::exception& e);

// Runs an event handler under the error handler when DoError is on (else the exception goes on).
void RunHandler(const QString& procedure, const std::function<void()>& handler);

// The procedures of the event handlers in progress, innermost last; ErrorV's program stack.
class HandlerScope {
  public:
    explicit HandlerScope(const QString& procedure);
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};
QStringList HandlerStack();

// Whether ErrorV is installed (the setting DoError).
void SetDoError(bool on);
bool DoError();

// Normal exit: restores the keyboard layout, counts the user out when Net is open and Net.dbf is
// still in the data folder, ends the event loop.
void Vixod();
// The same without touching Net.
void VixodBezNet();
// Whether the program is ending (set by Vixod/VixodBezNet/ErrorV; later errors are quiet).
bool Ending();
void ResetEnding();  // for tests that start the program again in one process

}  // namespace shell
