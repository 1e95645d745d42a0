// The export file and the marks after it, cut at every writing call: failing in this process the
// run leaves everything as before (no file, no mark) or as after; killed in another copy it
// leaves a state that the next run completes, and never a half-written file under the file's name.
#include <gtest/gtest.h>

#include <QDir>

#include "reports_export/variables.h"
#include "reports_export/vigruz.h"
#include "tests/reports_export/exportfixture.h"
#include "tests/support/faultwalk.h"

using namespace exporttest;

namespace {

const QStringList kMarked = {"Lorvek", "FrmrLichDelo", "ZaprosFrmr"};

class Walk : public ExportShell {
  protected:
    QString file() const { return folder->dir() + QStringLiteral("/r101.txt"); }
    void prepare() {
        start(*folder);
        SetReportSession(shell::Sess());
        expvar::FileName0 = QStringLiteral("r101.txt");
        expvar::DirName = shell::ProgramDir();
        expvar::FileName = shell::ProgramDir() + expvar::FileName0.get();
        script.clear();
    }
};

TEST_F(Walk, AFailureAtEachWriteLeavesNoFileAndNoMarkOrBoth) {
    folder = std::make_unique<shelltest::ShellFolder>(kToday, shelltest::ShellFolder::demoOptions());
    QByteArray complete;
    bool ok = false;
    testsupport::FaultWalkSpec spec;
    spec.dir = folder->dir();
    spec.only = kMarked;
    spec.prepare = [&] {
        QFile::remove(file());
        prepare();
    };
    spec.action = [&] { ok = vigruz::WriteAndMark(); };
    spec.check = [&](const testsupport::FaultTrial& t) {
        testsupport::ExpectBeforeOrAfter(t);
        EXPECT_FALSE(QFile::exists(file() + ".tmp")) << t.n;
        if (t.now == t.after) {
            EXPECT_TRUE(ok) << t.n;
            EXPECT_TRUE(QFile::exists(file())) << t.n;
        } else {
            EXPECT_FALSE(ok) << t.n;
            EXPECT_FALSE(QFile::exists(file())) << t.n;
            ASSERT_FALSE(script.messages().isEmpty()) << t.n;
            EXPECT_TRUE(script.messages().last().contains(
                QStringLiteral("Файл Лорвека не сформирован (ошибка записи: ")))
                << t.n;
        }
    };
    spec.cleanup = [&] { closeMain(); };
    EXPECT_GT(testsupport::FaultWalk(spec), 5);
}

TEST_F(Walk, AKillAtEachWriteLeavesAStateTheNextRunCompletes) {
    folder = std::make_unique<shelltest::ShellFolder>(kToday, shelltest::ShellFolder::demoOptions());
    const QString dir = folder->dir();
    const QString program = QStringLiteral(EXPORT_PEER);
    testsupport::KillWalkSpec spec;
    spec.dir = dir;
    spec.program = program;
    spec.args = {dir};
    spec.only = kMarked;
    spec.action = {QStringLiteral("export")};
    spec.answer = QStringLiteral("written");
    int lines = -1;
    spec.check = [&](const testsupport::KillTrial& t) {
        // A file under its name is always whole: as many lines as a complete one, the last section
        // at its end.
        const QByteArray bytes = readFile(dir + QStringLiteral("/r101.txt"));
        if (!bytes.isEmpty()) {
            if (lines < 0 && t.now == t.after) lines = static_cast<int>(bytes.count("\r\n"));
            EXPECT_TRUE(bytes.endsWith("\r\n")) << t.n;
            if (lines >= 0) {
                EXPECT_EQ(bytes.count("\r\n"), lines) << t.n;
            }
        }
        // Rows are marked only once their file is in place.
        if (t.now != t.before) {
            EXPECT_FALSE(bytes.isEmpty()) << t.n;
        }
        testsupport::ExpectBeforeAfterOrRepaired(t,
                                                 [&] { testsupport::RunPeer(program, {dir}, {"export"}); });
    };
    EXPECT_GT(testsupport::KillWalk(spec), 5);
}

}  // namespace
