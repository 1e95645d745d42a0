// What the education editors open and empty, judged without a form: the copy in, the enabled
// state and the emptied values out.
#include <gtest/gtest.h>

#include "personal_file/dopprofobr/rules.h"
#include "tests/support/printers.h"

namespace {

TEST(DopProfObrEnabling, TheInstitutionIsChosenOnceThereIsADateAndShowsWholeInItsHint) {
    const QString longName = QString(150, QLatin1Char('x')) + QStringLiteral("университет");
    struct Case {
        const char* what;
        QDate date;
        QString vuzSuz;
        bool button;
        QString hint;
    } cases[] = {
        {"no date", QDate(), QStringLiteral("СГМУ"), false, QStringLiteral("СГМУ")},
        {"a date", QDate(2023, 11, 2), QString(), true, QString()},
        {"a long name", QDate(2023, 11, 2), longName, true, longName.right(127)},
    };
    for (const Case& c : cases) {
        pf::DopProfObrRow row;
        row.DateDok = c.date;
        const pf::DopProfObrEnabled e = pf::DopProfObrEnabling(row, {c.vuzSuz, QString()});
        EXPECT_EQ(e.VibratVuzSuz, c.button) << c.what;
        EXPECT_EQ(e.VuzSuzToolTip, c.hint) << c.what;
    }
}

}  // namespace
