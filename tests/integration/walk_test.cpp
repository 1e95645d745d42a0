// The lookup of the HR names writes the four mapping tables: its unmapped rows of earlier imports
// marked deleted, then the names it does not know appended. Cut at any write, by a failure or by
// the workstation going off, it leaves tables whose next import's lookup brings them to what an
// uncut lookup makes.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "integration/zagruzlrv.h"
#include "tests/integration/fixture.h"
#include "tests/support/faultwalk.h"
#include "tools/mkdata/mkdata.h"

namespace {

const QStringList kTables{"sOtd", "sDol", "sUcheb", "sSpec"};

// The demo's HR file with one more worker whose post, institution and speciality are new, and
// mapping rows left unmapped by an earlier import in each table.
struct HrCase {
    QTemporaryDir files;
    QString path;
    mkdata::FolderOptions options;
    HrCase() {
        QFile in(mkdata::writeHrFile(files.path()));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QString text = xmlline::DecodeFile(in.readAll());
        in.close();
        const QString extra = QStringLiteral(
            "<Работник><Фамилия>Лаптева</Фамилия><Имя>Ольга</Имя><СНИЛС>111-111-111 45</СНИЛС>"
            "<Отделение>Поликлиника (Амбулаторная медицинская "
            "помощь)</Отделение><Должность>Логопед</Должность>"
            "<Ставка>1</Ставка><ВидОклада>основной</ВидОклада><УчебноеЗаведение>Колледж N "
            "3</УчебноеЗаведение>"
            "<СпециальностьПоДиплому>Логопедия</СпециальностьПоДиплому></Работник>\r\n");
        text.replace(QStringLiteral("</Работники>"), extra + QStringLiteral("</Работники>"));
        path = files.filePath("Lorvek.xml");
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(hrfile::cp1251(text));
        options = shelltest::ShellFolder::demoOptions();
        auto unmapped = [&](const char* table, const char* field, const char* name) {
            options.append[QString::fromLatin1(table)].push_back(
                {{QString::fromLatin1(field), QString::fromUtf8(name)}});
        };
        unmapped("sOtd", "Otd", "Старое отделение");
        unmapped("sDol", "Dol", "Старая должность");
        unmapped("sUcheb", "Ucheb", "Старое училище");
        unmapped("sSpec", "Spec", "Старая специальность");
    }
};

void lookup(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto workers = zagruzlrv::ReadWorkers(xmlline::DecodeFile(f.readAll()));
    data::Cursor& lx = UseTempPrg(shell::Sess(), QStringLiteral("LorvekXml"));
    zagruzlrv::FillLorvekXml(lx, workers);
    zagruzlrv::LookupMappings(lx);
    shell::Sess().close(QStringLiteral("LorvekXml"));
}

class LookupWalk : public shelltest::StartedShell {};

}  // namespace

TEST_F(LookupWalk, AFailureAtEachWriteIsRepairedByTheNextLookup) {
    shelltest::ensureApplication();
    app::InstallModules(shell::Sess(), shell::Vars());
    HrCase hr;
    shelltest::ShellFolder f(QDate::currentDate(), hr.options);
    testsupport::FaultWalkSpec spec;
    spec.dir = f.dir();
    spec.only = kTables;
    spec.prepare = [&] { start(f); };
    spec.action = [&] { lookup(hr.path); };
    spec.check = [&](const testsupport::FaultTrial& t) {
        EXPECT_TRUE(t.now.problems.isEmpty()) << t.n << ": " << t.now.problems.join("; ").toStdString();
        EXPECT_TRUE(testsupport::TagProblems(shell::Sess()).isEmpty())
            << t.n << ": " << testsupport::TagProblems(shell::Sess()).join("; ").toStdString() << " / "
            << t.escaped.toStdString();
        // The clerk reads the file once more.
        lookup(hr.path);
        const testsupport::FolderState repaired = testsupport::ReadFolderState(f.dir(), kTables);
        EXPECT_TRUE(repaired == t.after) << "cut at " << t.n << ":\n" << repaired.diff(t.after).toStdString();
    };
    spec.cleanup = [&] {
        closeMain();
        // The tables too: the folder is put back under them before the next trial.
        shell::Sess().closeAll();
    };
    const int calls = testsupport::FaultWalk(spec);
    EXPECT_GT(calls, 8);
}

TEST(LookupKillWalk, AWorkstationSwitchedOffAtEachWriteIsRepairedByTheNextLookup) {
    HrCase hr;
    shelltest::ShellFolder f(QDate::currentDate(), hr.options);
    testsupport::KillWalkSpec spec;
    spec.dir = f.dir();
    spec.program = QStringLiteral(INTEGRATION_PEER);
    spec.args = {f.dir()};
    spec.only = kTables;
    spec.action = {"lookup " + hr.path};
    spec.check = [&](const testsupport::KillTrial& t) {
        testsupport::ExpectBeforeAfterOrRepaired(
            t, [&] { testsupport::RunPeer(spec.program, spec.args, {"lookup " + hr.path}); });
    };
    EXPECT_GT(testsupport::KillWalk(spec), 8);
}
