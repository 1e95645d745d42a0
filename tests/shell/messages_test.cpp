/*
 * Checks the message and question helpers by what they hand to the dialog layer. The fixture puts
 * a scripted double in place of real dialogs: a test queues its answers, calls the helper, then
 * reads back the recorded title, text, icon and default button. The last test lays real Qt dialogs
 * over the double and drives an actual message box. The editing right is state shared with the
 * helpers, so it is reset around each test.
 */
#include "shell/messages.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "platform/forms/qtdialogs.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/support/modal.h"

namespace {

class Messages : public ::testing::Test {
  protected:
    // The right outlives the fixture, so it is granted both before and after: a test that
    // withdraws it must not change what Continue does in the next one.
    void SetUp() override { SetModify(true); }
    void TearDown() override { SetModify(true); }
    forms::ScriptedDialogs script;
    // Declared after script, so it is destroyed first and the scope never refers to a dead object.
    forms::DialogsScope scope{script};
};

}  // namespace

TEST_F(Messages, TitlesIconsAndTextsOfTheThreeMessages) {
    struct Case {
        void (*proc)(const QString&);
        const char* title;
        const char* text;
        forms::Icon icon;
    } cases[] = {
        {OkMes, "Сообщение", "Данные записаны.", forms::Icon::None},
        {OkMesAlarm, "Сообщение", "Данные записаны.", forms::Icon::Stop},
        {ErrorMes, "Ошибка", "Ошибочное действие!\rДанные записаны.", forms::Icon::Stop},
    };
    for (const Case& c : cases) {
        // Clears the previous case's message; otherwise the count of one below would fail from the
        // second case on.
        script.clear();
        script.showWait(QStringLiteral("Идет формирование данных"));
        c.proc(QStringLiteral("Данные записаны."));
        EXPECT_FALSE(script.waitShown()) << c.title;  // the wait window goes first
        const auto shown = script.shown(forms::Kind::Message);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(shown[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(shown[0].icon, c.icon);
    }
}

TEST_F(Messages, ContinueAsksWithCancelAsTheDefault) {
    script.showWait(QStringLiteral("Идет загрузка"));
    // Answers are queued before the call, because Continue does not return until its question is
    // answered.
    script.answer(forms::Button::Ok);
    EXPECT_TRUE(Continue(QStringLiteral("записать данные ?")));
    EXPECT_FALSE(script.waitShown());
    const auto q = script.shown(forms::Kind::Question);
    ASSERT_EQ(q.size(), 1);
    EXPECT_EQ(q[0].title, QStringLiteral("Предупреждение"));
    EXPECT_EQ(q[0].text, QStringLiteral("Вы действительно хотите записать данные ?"));
    EXPECT_EQ(q[0].icon, forms::Icon::Question);
    EXPECT_EQ(q[0].defaultButton, forms::Button::Cancel);

    script.answer(forms::Button::Cancel);
    EXPECT_FALSE(Continue(QStringLiteral("удалить запись ?")));
    // Enter picks the default button, here Cancel, so Continue returns false just as for the
    // explicit Cancel above.
    script.pressEnter();
    EXPECT_FALSE(Continue(QStringLiteral("удалить запись ?")));
}

TEST_F(Messages, ContinueWithoutEditingRightsOnlyRefuses) {
    SetModify(false);
    // Nothing is scripted: a question would fail the test.
    EXPECT_FALSE(Continue(QStringLiteral("записать данные ?")));
    // Counts dialogs of every kind, so a question shown beside the refusal would fail here too.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].kind, forms::Kind::Message);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Ошибка"));
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Ошибочное действие!\rУ Вас нет прав на редактирование базы"));
    EXPECT_EQ(script.shown()[0].icon, forms::Icon::Stop);
    EXPECT_TRUE(script.failures().isEmpty());
}

// On the real box: Enter alone answers Cancel; a click on OK answers OK.
TEST_F(Messages, EnterOnTheRealQuestionAnswersCancel) {
    forms::QtDialogs qt;
    forms::DialogsScope real(qt);
    QString seen;
    // Registered before Continue, which blocks while the box is open; the handler runs inside that
    // call, so seen is filled when it returns.
    testsupport::whenModal<QMessageBox>([&](QMessageBox* box) {
        seen = box->windowTitle() + QLatin1Char('|') + box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(Continue(QStringLiteral("записать данные ?")));
    EXPECT_EQ(seen, QStringLiteral("Предупреждение|Вы действительно хотите записать данные ?"));

    testsupport::whenModal<QMessageBox>(
        [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); });
    EXPECT_TRUE(Continue(QStringLiteral("записать данные ?")));
}
