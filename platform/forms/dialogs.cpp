/*
 * Hands callers the installed Dialogs or a Qt default built on first use, and ties an announcing
 * wait window to the next dialog shown.
 */
#include "platform/forms/dialogs.h"

#include "platform/forms/qtdialogs.h"

namespace forms {

namespace {
Dialogs* g_current = nullptr;

Dialogs& qtDefault() {
    // Never destroyed: its wait window must not outlive the application object in a destructor.
    static QtDialogs* d = new QtDialogs;
    return *d;
}
}  // namespace

Dialogs& dialogs() {
    return g_current ? *g_current : qtDefault();
}

Dialogs* setDialogs(Dialogs* d) {
    Dialogs* prev = g_current;
    g_current = d;
    return prev;
}

QString displayText(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CR LF has to be replaced before this, or it would become two breaks.
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

namespace {
bool& announcing() {
    static bool a = false;
    return a;
}
}  // namespace

void showWaitForDialog(const QString& text) {
    dialogs().showWait(text);
    announcing() = true;
}

void dialogShown() {
    if (!announcing()) return;
    announcing() = false;
    // The wait may already be gone, by a key for example.
    if (dialogs().waitShown()) dialogs().clearWait();
}

}  // namespace forms
