#include "shell/orgmenu.h"

#include <gtest/gtest.h>

#include "shell/menu.h"

TEST(OrgMenu, EveryBarOfTheseProceduresHasItsHandler) {
    shell::RegisterOrgMenuHandlers();
    for (const char* p :
         {"RecvLpu", "ChgOtchMesec", "ArcCopyLrv", "Zapros", "PrintUcheb", "PrintVrachBezDopObr"}) {
        EXPECT_TRUE(shell::hasMenuHandler(QString::fromLatin1(p))) << p;
        // The bar or pad exists in the menu under that procedure.
        bool found = false;
        for (const auto& pad : shell::menuPads()) found = found || pad.procedure == QLatin1String(p);
        for (const auto& popup : shell::menuPopups())
            for (const auto& bar : popup.bars) found = found || bar.procedure == QLatin1String(p);
        EXPECT_TRUE(found) << p;
    }
}
