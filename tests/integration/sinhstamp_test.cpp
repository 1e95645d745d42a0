/*
 * Checks the bookkeeping of a month comparison against a real table row on disk. The fixture
 * builds a data folder, installs the modules and starts the shell; the test then calls StampSinhr
 * and reads RecvLpu back through field(). The last checks read the shell variables too, since they
 * must agree with the table.
 */
#include "integration/sinhstamp.h"

#include <gtest/gtest.h>

#include "app/modules.h"
#include "register/commonlorvek.h"
#include "shell/variables.h"
#include "tests/support/shell_fixture.h"

namespace {

using shelltest::readField;
using shelltest::ShellFolder;

class SinhStamp : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        folder = std::make_unique<ShellFolder>(QDate(2026, 6, 10));
        // Modules are installed before start(), and TearDown clears start hooks and menu handlers
        // after the base teardown, so the next test does not inherit them.
        app::InstallModules(shell::Sess(), shell::Vars());
        start(*folder);
    }
    void TearDown() override {
        shelltest::StartedShell::TearDown();
        shell::ClearStartHooks();
        shell::clearMenuHandlers();
    }
    core::Value field(const char* name) const {
        return readField(folder->dir(), QStringLiteral("RecvLpu"), QString::fromLatin1(name));
    }
    std::unique_ptr<ShellFolder> folder;
};

TEST_F(SinhStamp, ACountAlwaysTheMonthAndItsSealOnSuccessTheLoadsDateForTheLoad) {
    shelltest::writeField(folder->dir(), QStringLiteral("RecvLpu"), QStringLiteral("KolSinhr"),
                          core::Value(4));
    const QDate stav = field("DtSinhStav").date();
    // A failed comparison counts, and leaves the month and its seal.
    sinhstamp::StampSinhr(false);
    EXPECT_EQ(field("KolSinhr").toInt(), 5);
    EXPECT_EQ(field("DtSinhStav").date(), stav);
    // Another workstation wrote a stamp meanwhile: it stays.
    shelltest::writeField(folder->dir(), QStringLiteral("RecvLpu"), QStringLiteral("DateRar"),
                          core::Value(QDate(2026, 6, 9)));
    // The sealed month comes from this variable, not from today: the shell runs on 10 June 2026,
    // yet DtSinhStav becomes 1 May.
    shell::var::DateOtch.set(QDate(2026, 5, 1));
    sinhstamp::StampSinhr(true, true);
    EXPECT_EQ(field("KolSinhr").toInt(), 6);
    EXPECT_EQ(field("DtSinhStav").date(), QDate(2026, 5, 1));
    // The seal depends on the month, so both must be written together; a new month with the old
    // seal would fail here.
    EXPECT_EQ(field("CheckSinhr").num().toInt64(),
              CheckSummaSinhron(field("cLpu").toInt(), QDate(2026, 5, 1), field("DateOsnOrg").date()));
    EXPECT_EQ(field("DtXmlZagr").date(), QDate(2026, 6, 10));
    EXPECT_EQ(field("DateRar").date(), QDate(2026, 6, 9));
    EXPECT_EQ(shell::VarInt(QStringLiteral("KolSinhr")), 6);
    EXPECT_EQ(shell::Var(QStringLiteral("DtSinhStav")).date(), QDate(2026, 5, 1));
}

}  // namespace
