/*
 * Checks that the handler table and the menu agree: each listed procedure has a callable handler
 * and is named by some pad or popup bar.
 */
#include "shell/orgmenu.h"

#include <gtest/gtest.h>

#include "shell/menu.h"

TEST(OrgMenu, EveryBarOfTheseProceduresHasItsHandler) {
    QStringList procedures;
    for (const auto& h : shell::OrgMenuHandlers()) {
        EXPECT_TRUE(bool(h.handler)) << h.procedure.toStdString();
        procedures << h.procedure;
    }
    // The comparison covers order as well, so adding, removing or moving a handler means updating
    // this list.
    EXPECT_EQ(procedures, QStringList({"RecvLpu", "ChgOtchMesec", "ArcCopyLrv", "Zapros", "PrintUcheb",
                                       "PrintVrachBezDopObr"}));
    for (const QString& p : procedures) {
        // The bar or pad exists in the menu under that procedure.
        bool found = false;
        for (const auto& pad : shell::menuPads()) found = found || pad.procedure == p;
        for (const auto& popup : shell::menuPopups())
            for (const auto& bar : popup.bars) found = found || bar.procedure == p;
        EXPECT_TRUE(found) << p.toStdString();
    }
}
