/*
 * Calls the functions that forward to a replaceable table of hooks, first with an empty table,
 * then with a recording fake. Each test holds its table in a local object, so the table lasts only
 * as long as that object's scope.
 */
#include "shell/frmrhooks.h"

#include <gtest/gtest.h>

#include "tests/support/frmrfake.h"
#include "tests/support/printers.h"

namespace {

// FrmrXml, in both overloads, reports an empty slot with an exception type of its own; the other
// four throw FrmrHookMissing.
TEST(FrmrHooks, UnfilledSlotsThrowInsteadOfDroppingTheCall) {
    shell::ScopedFrmrHooks none{shell::FrmrHooks{}};
    EXPECT_THROW(shell::FrmrXml(QStringLiteral("PersonUpdate")), shell::FrmrNotQueued);
    EXPECT_THROW(shell::FrmrXml(QStringLiteral("PersonUpdate"), data::Record{}), shell::FrmrNotQueued);
    EXPECT_THROW(shell::DelZaprosShttLrv(7), shell::FrmrHookMissing);
    EXPECT_THROW(shell::OtzivZaprosLichDelo(7), shell::FrmrHookMissing);
    EXPECT_THROW(shell::ZaprosZagruzDataFrmr(QStringLiteral("LorvekPasport")), shell::FrmrHookMissing);
    EXPECT_THROW(shell::PrsnlSpis(), shell::FrmrHookMissing);
}

TEST(FrmrHooks, FakeRecordsInOrderFailsOnRequestAndIsRemovedAfterItsScope) {
    {
        // The slot named here stays unfilled in the fake, which is why PrsnlSpis throws below.
        testsupport::RecordingFrmr fake({QStringLiteral("PrsnlSpis")});
        data::Record values;
        values.set(QStringLiteral("Fam"), QStringLiteral("Иванов"));
        shell::FrmrXml(QStringLiteral("PersonUpdate"), values);
        shell::DelZaprosShttLrv(12);
        fake.failKinds << QStringLiteral("PersonCreate");
        EXPECT_THROW(shell::FrmrXml(QStringLiteral("PersonCreate")), shell::FrmrNotQueued);
        EXPECT_THROW(shell::PrsnlSpis(), shell::FrmrHookMissing);
        // Calls that threw are not recorded, so four attempts leave two entries. kinds() gives
        // only the FrmrXml one, though DelZaprosShttLrv keeps its number as text in kind.
        ASSERT_EQ(fake.calls.size(), 2u);
        EXPECT_EQ(fake.kinds(), QStringList{QStringLiteral("PersonUpdate")});
        EXPECT_EQ(fake.calls[0].values.get(QStringLiteral("Fam")).text(), QStringLiteral("Иванов"));
        EXPECT_EQ(fake.calls[1].slot, QStringLiteral("DelZaprosShttLrv"));
        EXPECT_EQ(fake.calls[1].kind, QStringLiteral("12"));
    }
    EXPECT_FALSE(shell::frmrHooks().frmrXml);
}

}  // namespace
