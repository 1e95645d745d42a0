#pragma once
// The started program over a folder of the test's own making, with every printed report walked
// into a recording sink instead of a destination dialog.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "app/modules.h"
#include "platform/core/codepage.h"
#include "platform/data/session.h"
#include "platform/report/layout.h"
#include "platform/report/recordingsink.h"
#include "shell/globals.h"
#include "shell/printrep.h"
#include "shell/variables.h"
#include "tests/support/shell_fixture.h"

namespace exporttest {

inline const QDate kToday(2026, 6, 10);

inline core::Value T(const char* text) {
    return core::Value(QString::fromUtf8(text));
}
inline core::Value N(double v) {
    return core::Value(*core::Decimal::parse(QString::number(v, 'f', 2)));
}
inline core::Value D(int y, int m, int d) {
    return core::Value(QDate(y, m, d));
}

// The folder of the golden export file: one organisation, every section with rows.
mkdata::FolderOptions GoldenFolder();
// The same organisation with an empty staff schedule, no awards and no payroll.
mkdata::FolderOptions FolderWithoutShtatNagradZarpl();
// The queue's documents of the golden folder, as stored.
QString Document150();
QString Document1200With40Quotes();
QString Document1500();

class ExportShell : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        report::setLayoutsDir(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts"));
        SetAskRepHook([this] {
            printed << PrintJob().RepName;
            sink = std::make_unique<report::RecordingSink>();
            EXPECT_TRUE(RepToSink(*sink)) << script.messages().join("|").toStdString();
            if (onPrint) onPrint();
        });
    }
    void TearDown() override {
        SetAskRepHook({});
        SetReportSourceFactory({});
        report::setLayoutsDir(QString());
        shelltest::StartedShell::TearDown();
        folder.reset();
    }
    // Makes the folder and starts the program on it; the version text is fixed for the goldens.
    void startOn(const mkdata::FolderOptions& options) {
        folder = std::make_unique<shelltest::ShellFolder>(kToday, options);
        start(*folder);
        if (HasFatalFailure()) return;
        SetReportSession(shell::Sess());
        shell::var::MyVersion.set(QStringLiteral("Версия 26.06.01(07)"));
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The program folder as field 26 of line 2 writes it.
    static QByteArray curDirBytes() { return core::encode(shell::var::CurDir.get(), core::CodePage::Cp1251); }

    std::unique_ptr<shelltest::ShellFolder> folder;
    std::unique_ptr<report::RecordingSink> sink;
    QStringList printed;
    std::function<void()> onPrint;
};

}  // namespace exporttest
