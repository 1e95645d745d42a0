#include "shell/otchmesec.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "platform/core/dates.h"
#include "platform/core/version.h"
#include "platform/dbf/table.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "shell/variables.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;

namespace {

const QChar kCr(13);
const QString kWrong = QStringLiteral("Неправильно указан отчетный месяц или системная дата.");
const QString kOutdated =
    QStringLiteral("Для нового отчетного месяца программа сильно устарела, её необходимо обновить.") + kCr +
    "Порядок обновление изложен в инструкции к программе (раздел 9)." + kCr +
    "Инструкция к программе вызывается через пункт меню \"Сервис\".";

// A program folder whose settings table has two rows; the second is the current one.
mkdata::FolderOptions twoComplectRows(const QDate& otch) {
    mkdata::FolderOptions o = ShellFolder::demoOptions();
    auto row = [&](bool current) {
        return mkdata::Row{{"Current", core::Value(current)},
                           {"PathDbf", core::Value(QString())},
                           {"NomerVers", core::Value(core::versionTail())},
                           {"DateOtch", core::Value(otch)}};
    };
    o.replace["Complect"] = {row(false), row(true)};
    return o;
}

QDate complectDate(const QString& dir, uint32_t recno) {
    auto t = dbf::Table::open(dir + "/Complect.dbf");
    t->goTo(recno);
    QDate d = t->value("DateOtch").date();
    t->close();
    return d;
}

class OtchMesec : public shelltest::StartedShell {};

}  // namespace

TEST_F(OtchMesec, RefusalRulesAroundTodayAndTheBuildDate) {
    struct Case {
        QDate today;
        QDate build;
        QDate candidate;
        QString expected;
    } cases[] = {
        // Today 20.03: 01.03 + 15 days is before today, 01.05 - 30 days is after it.
        {QDate(2026, 3, 20), QDate(2026, 3, 1), QDate(2026, 3, 1), kWrong},
        {QDate(2026, 3, 16), QDate(2026, 3, 1), QDate(2026, 3, 1), ""},
        {QDate(2026, 3, 20), QDate(2026, 3, 1), QDate(2026, 4, 1), ""},
        {QDate(2026, 3, 20), QDate(2026, 3, 1), QDate(2026, 5, 1), kWrong},
        {QDate(2026, 4, 1), QDate(2026, 3, 1), QDate(2026, 5, 1), ""},
        // Build date 23.08.2021: 70 days later is accepted, 100 days later is outdated.
        {QDate(2021, 10, 25), QDate(2021, 8, 23), QDate(2021, 11, 1), ""},
        {QDate(2021, 11, 25), QDate(2021, 8, 23), QDate(2021, 12, 1), kOutdated},
        // Exactly 90 days after the build date is still accepted, 91 are not.
        {QDate(2021, 8, 10), QDate(2021, 6, 3), QDate(2021, 9, 1), ""},
        {QDate(2021, 8, 10), QDate(2021, 6, 2), QDate(2021, 9, 1), kOutdated},
        // Both tests fail: the outdated program is reported.
        {QDate(2022, 3, 20), QDate(2021, 8, 23), QDate(2021, 12, 1), kOutdated},
    };
    for (const Case& c : cases) {
        ShellFolder f(c.today);
        start(f);
        // The start takes today from the clock; the build date is that of the version text.
        EXPECT_EQ(shell::var::CurDate.get(), c.today);
        shell::var::DateProg.set(c.build);
        EXPECT_EQ(shell::OtchMesecRefusal(c.candidate), c.expected)
            << core::dtoc(c.today).toStdString() << " " << core::dtoc(c.candidate).toStdString();
        closeMain();
    }
}

TEST_F(OtchMesec, MakerSiteModeSkipsOnlyTheTodayTest) {
    ShellFolder f(QDate(2026, 3, 20));
    QDir(f.drive.path()).mkpath("LrvLpu.Dir/LrvLpu50");
    QFile marker(f.drive.path() + "/LrvLpu.Dir/LrvLpu50/Lorvek.dbf");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    start(f);
    shell::var::DateProg.set(QDate(2026, 3, 1));
    EXPECT_EQ(shell::OtchMesecRefusal(QDate(2026, 1, 1)), QString());
    EXPECT_EQ(shell::OtchMesecRefusal(QDate(2026, 7, 1)), kOutdated);
    // An empty year gives no month at all, which is refused here as well.
    EXPECT_EQ(shell::OtchMesecRefusal(QDate()), kWrong);
}

TEST_F(OtchMesec, AnAcceptedMonthGoesIntoTheCurrentComplectRow) {
    const QDate otch(2026, 3, 1);
    ShellFolder f(QDate(2026, 3, 20), twoComplectRows(otch));
    start(f);
    shell::var::DateProg.set(QDate(2026, 3, 1));
    // Refused: nothing changes and nothing is asked.
    shell::SaveOtchMesec(5, 2026);
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Ошибочное действие!") + kCr + kWrong});
    EXPECT_EQ(shell::var::DateOtch.get(), otch);
    // Cancelled: nothing changes.
    script.clear();
    script.answer(forms::Button::Cancel, QStringLiteral("изменить отчетный месяц ?"));
    shell::SaveOtchMesec(4, 2026);
    EXPECT_EQ(shell::var::DateOtch.get(), otch);
    EXPECT_EQ(complectDate(f.dir(), 2), otch);
    // Accepted through the dialog.
    script.clear();
    script.answer(forms::Button::Ok, QStringLiteral("изменить отчетный месяц ?"));
    testsupport::whenModal<shell::ChgOtchMesecForm>([](shell::ChgOtchMesecForm* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Изменение отчетного месяца"));
        EXPECT_EQ(d->OtchMesec->count(), 12);
        EXPECT_EQ(d->OtchMesec->label(), QStringLiteral("марта"));
        EXPECT_EQ(d->OtchGod->value(), core::Decimal(2026));
        d->OtchMesec->setCode(4);
        d->SaveOtchMesec->click();
        EXPECT_TRUE(d->isVisible());  // the dialog stays open
        d->close();
    });
    shell::ChgOtchMesec();
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Отчетный месяц изменен.")});
    EXPECT_EQ(shell::var::DateOtch.get(), QDate(2026, 4, 1));
    EXPECT_EQ(complectDate(f.dir(), 2), QDate(2026, 4, 1));
    EXPECT_EQ(complectDate(f.dir(), 1), otch);
    // The main window follows when it is active again.
    main->Activate();
    EXPECT_TRUE(main->windowTitle().contains(QStringLiteral("1 апреля 2026 г.")));
}

TEST_F(OtchMesec, NotOpenedOverAnotherDialog) {
    ShellFolder f(QDate(2026, 3, 20));
    start(f);
    bool nestedOpened = false;
    testsupport::whenModal<shell::ChgOtchMesecForm>([&](shell::ChgOtchMesecForm* first) {
        // Should a second dialog open over the first, it is noticed and closed. The check lives
        // only as long as the first dialog: left pending, it would close the next test's one.
        QTimer::singleShot(50, first, [&, first] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<shell::ChgOtchMesecForm*>(w) && w != first && w->isVisible()) {
                    nestedOpened = true;
                    w->close();
                }
        });
        shell::ChgOtchMesec();
        first->close();
    });
    shell::ChgOtchMesec();
    EXPECT_FALSE(nestedOpened);
}
