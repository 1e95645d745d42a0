#include <QApplication>
#include <cstdio>

#include "app/modules.h"
#include "platform/forms/qtdialogs.h"
#include "platform/forms/style.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/runstate.h"
#include "shell/startup.h"

namespace {

// Every event handler runs under the global error handler: what no procedure catches reaches
// ErrorV when DoError is on.
class LorvekApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            if (!shell::DoError()) throw;
            shell::ErrorVFor(e);
            return true;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    forms::preferRussianDates();
    LorvekApplication app(argc, argv);
    shell::RunState run;
    // Qt's standard buttons and dialogs in Russian; the dialogs in the face they were designed for.
    forms::installQtRussian(&app);
    QApplication::setFont(forms::formsFont());
    forms::installFocusStyle(&app);
    app::InstallModules(shell::Sess(), shell::Vars());
    shell::MainForm* main = nullptr;
    try {
        main = shell::LrvLpu(QCoreApplication::applicationDirPath());
    } catch (const std::exception& e) {
        if (!shell::DoError()) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        shell::ErrorVFor(e);
        return 1;
    }
    if (!main) return 0;
    return app.exec();
}
