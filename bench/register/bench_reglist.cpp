// The register list's first paint on a large register: from "Просмотр и редактирование" of the
// filter dialog to the list painted on the screen (offscreen), without a condition and with two
// terms (the inclusion dates and the kind of holding), each the median of several runs.
//
//   bench_reglist [--runs R] [DIR]
//
// DIR is a program folder made by `mkdata --synthetic`; without it one of 20,000 register rows is
// made in a temporary folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/modules.h"
#include "platform/data/session.h"
#include "platform/forms/scripteddialogs.h"
#include "register/list/browlorvek.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/runstate.h"
#include "shell/startup.h"
#include "shell/variables.h"
#include "tools/mkdata/synthetic.h"

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Paint {
    double ms = 0;
    int rows = 0;
};

// Opens the list as its button does and closes it once it has painted.
Paint FirstPaint() {
    Paint p;
    QElapsedTimer t;
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<reglist::BrowLorvekForm*>(QApplication::activeModalWidget());
        if (!list) return;
        list->repaint();
        p.ms = t.nsecsElapsed() / 1e6;
        p.rows = list->model->rowCount();
        list->reject();
    });
    t.start();
    reglist::BrowLorvek();
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    int runs = 7;
    QString dir;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = args[++i].toInt();
        else
            dir = args[i];
    }
    QTemporaryDir tmp;
    if (dir.isEmpty()) {
        dir = tmp.path();
        std::fprintf(stderr, "making a synthetic folder of 20000 rows in %s\n", qPrintable(dir));
        mkdata::makeSyntheticFolder(dir);
    }
    shell::RunState run;
    app::InstallModules(shell::Sess(), shell::Vars());
    forms::ScriptedDialogs dialogs;
    forms::DialogsScope scope(dialogs);
    shell::MainForm* main = shell::LrvLpu(dir);
    if (!main) {
        std::fprintf(stderr, "the program did not start on %s: %s\n", qPrintable(dir),
                     qPrintable(dialogs.messages().join(QStringLiteral(" | "))));
        return 1;
    }
    QCoreApplication::processEvents();
    const long long all = shell::Sess().cursor(QStringLiteral("Lorvek")).count();

    struct Case {
        const char* name;
        void (*set)();
    };
    const Case cases[] = {
        {"no condition", [] {}},
        {"two terms (inclusion dates, kind 1)",
         [] {
             regvar::VseStartDateLrv = false;
             regvar::sDateLrvFilter1 = QDate(1990, 1, 1);
             regvar::sDateLrvFilter2 = shell::var::DateOtch.get().addDays(15);
             shell::var::cVidOklFilter = 1;
         }},
    };
    std::printf("register rows: %lld\n", all);
    for (const Case& c : cases) {
        std::vector<double> ms;
        int rows = 0;
        for (int i = 0; i < runs; ++i) {
            reglist::ResetLorvekFilter(shell::var::DateOtch);
            c.set();
            const Paint p = FirstPaint();
            ms.push_back(p.ms);
            rows = p.rows;
        }
        std::printf("%-40s rows %6d  first paint median %7.1f ms  (min %.1f, max %.1f, %d runs)\n", c.name,
                    rows, median(ms), *std::min_element(ms.begin(), ms.end()),
                    *std::max_element(ms.begin(), ms.end()), runs);
    }
    delete main;
    return 0;
}
