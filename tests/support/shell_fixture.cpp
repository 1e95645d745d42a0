/*
 * Sets up and takes down the process-wide state a shell test needs: the application, a fixed
 * clock, a drive variable, the registered tables and a temporary program folder. readField and
 * writeField open a table directly and touch only its record 1.
 */
#include "tests/support/shell_fixture.h"

#include <QTimer>

namespace shelltest {

void clearQuit() {
    // Runs the event loop for one short turn that the zero timer ends. A quit still queued from
    // earlier is used up here instead of ending the next loop a test starts.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void ensureApplication() {
    if (QApplication::instance()) {
        clearQuit();
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps referring to argc and argv, so they are static; the application itself is
    // never deleted here.
    static int argc = 1;
    static char name[] = "test_shell";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

core::Value readField(const QString& dir, const QString& table, const QString& field) {
    auto t = dbf::Table::open(dir + QLatin1Char('/') + table + QStringLiteral(".dbf"));
    t->goTo(1);
    core::Value v = t->value(field);
    t->close();
    return v;
}

void writeField(const QString& dir, const QString& table, const QString& field, const core::Value& v) {
    auto t = dbf::Table::open(dir + QLatin1Char('/') + table + QStringLiteral(".dbf"));
    t->goTo(1);
    t->setValue(field, v);
    t->commit();
    t->close();
}

ShellFolder::ShellFolder(const QDate& today, const mkdata::FolderOptions& options) {
    ensureApplication();
    clock = std::make_shared<core::FixedClock>(QDateTime(today, QTime(10, 0)));
    core::setClock(clock);
    qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());
    mkdata::registerAllTables();
    folder = std::make_unique<mkdata::TempProgramFolder>(options);
    shell::ResetSession();
    shell::ResetEnding();
    shell::ClearKeyboardRequests();
}

ShellFolder::~ShellFolder() {
    // Pending events are handled while the folder, the clock and the session are still in place.
    clearQuit();
    shell::ResetSession();
    core::setClock(nullptr);
    qunsetenv("LORVEK_DRIVE_C");
}

}  // namespace shelltest
