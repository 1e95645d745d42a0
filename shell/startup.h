#pragma once
// The program's start: settings of the run, the settings tables of the program folder, the
// version check, the control table, the password, counting the user in, the shared tables, the
// organisation's details, the main window and the start-up warnings.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace shell {

class MainForm;

// Runs the start-up on a program folder. Returns the open main window, or nullptr when the start
// ended the program (missing Complect.dbf, version mismatch, password refused...).
MainForm* LrvLpu(const QString& programDir);

// Procedures of higher subsystems that the start runs after the shared tables are open (e.g. the
// register's public counters), in order of registration; the application registers the hooks of
// its modules. A name registered twice throws data::DuplicateName.
void RegisterStartHook(const QString& name, const std::function<void()>& hook,
                       const QString& owner = QString());
QStringList StartHookNames();
void ClearStartHooks();

// The maker-site mode: "C:\LrvLpu.Dir\LrvLpu50\Lorvek.dbf" exists on this workstation.
bool OkLrvLpuDir();
// MyVersion: the version text of this build.
void VersionLrv();
// The build date read from a version text "Версия yy.mm.dd(nn)".
QDate DateFromVersion(const QString& version);
// The organisation's address from the address columns of RecvLpu (as variables).
QString BuildAdres();
// Double-click interval, the Russian layout, the error handler when DoError is on.
void SetOption();

// The start-up warnings of the main window (federal comparison, archive copies).
void StartWarnings();
// Whether two folders lie on one storage volume (the backup must not share the data's).
bool SameVolume(const QString& a, const QString& b);

}  // namespace shell
