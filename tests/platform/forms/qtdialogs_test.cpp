// Qt's standard buttons in Russian, the forms' face, and the keyboard given back to the window below.
#include "platform/forms/qtdialogs.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QFontInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using namespace forms;

namespace {

// The captions of the buttons of the question box that QtDialogs::ask shows, mnemonics removed.
QStringList askedCaptions(Buttons buttons) {
    QStringList captions;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) captions << b->text().remove(QLatin1Char('&'));
        box->reject();
    });
    Question q;
    q.title = QStringLiteral("Предупреждение");
    q.text = QStringLiteral("Вы действительно хотите записать данные ?");
    q.buttons = buttons;
    QtDialogs().ask(q);
    captions.sort();
    return captions;
}

}  // namespace

TEST(QtRussian, StandardButtonsOfTheQuestionBoxReadInRussian) {
    if (!QFileInfo::exists(qtRussianFile()))
        GTEST_SKIP() << "Qt's Russian translation is not installed here: " << qtRussianFile().toStdString();
    ASSERT_TRUE(installQtRussian(qApp));
    // A second installation changes nothing.
    EXPECT_TRUE(installQtRussian(qApp));
    struct Case {
        Buttons buttons;
        QStringList captions;  // sorted
    } cases[] = {
        {Buttons::OkCancel, {"OK", "Отмена"}},
        {Buttons::YesNo, {"Да", "Нет"}},
        {Buttons::YesNoCancel, {"Да", "Нет", "Отмена"}},
    };
    for (const Case& c : cases) EXPECT_EQ(askedCaptions(c.buttons), c.captions) << int(c.buttons);
}

TEST(QtRussian, DatesAndFileKindsOfTheChoosersFollowRussianOnAnyLocale) {
    const QLocale before;
    installQtRussian(qApp);
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
    // The file chooser's date column and its kind column.
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 1), QStringLiteral("d MMM yyyy")),
              QStringLiteral("1 дек. 2026"));
    QTemporaryDir dir;
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(dir.path())), QStringLiteral("Папка"));
    QLocale::setDefault(before);
    // The chooser's dates come from the system locale's time category, asked for before start.
    const QByteArray all = qgetenv("LC_ALL"), time = qgetenv("LC_TIME"), lang = qgetenv("LANG");
    qunsetenv("LC_ALL");
    qunsetenv("LC_TIME");
    qputenv("LANG", "C.UTF-8");
    preferRussianDates();
    EXPECT_EQ(qgetenv("LC_TIME"), QByteArray("ru_RU.UTF-8"));
    qputenv("LC_ALL", "de_DE.UTF-8");  // a locale chosen for everything is left alone
    qputenv("LC_TIME", "C");
    preferRussianDates();
    EXPECT_EQ(qgetenv("LC_TIME"), QByteArray("C"));
    for (auto [name, v] : {std::pair{"LC_ALL", all}, {"LC_TIME", time}, {"LANG", lang}})
        v.isNull() ? qunsetenv(name) : qputenv(name, v);
}

TEST(QtRussian, TheFormsFontIsLiberationSans) {
    const QFont f = formsFont();
    EXPECT_EQ(f.family(), "Liberation Sans");
    // The face is on the machine (the setup installs it), so the font is not substituted.
    EXPECT_EQ(QFontInfo(f).family(), "Liberation Sans");
}

// Without a window manager nobody gives the window below a closed dialog the keyboard back; the
// dialogs do it themselves.
TEST(FocusReturn, TheWindowBelowGetsTheKeyboardBack) {
    auto settle = [] {
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    QWidget below, other;
    below.setWindowTitle(QStringLiteral("below"));
    other.setWindowTitle(QStringLiteral("other"));
    below.show();
    other.show();
    below.activateWindow();
    settle();
    ASSERT_TRUE(below.isActiveWindow());
    {
        FocusReturn back;
        EXPECT_EQ(back.below(), &below);
        // Meanwhile another window took the keyboard (a dialog, then nobody once it closed).
        other.activateWindow();
        settle();
        ASSERT_TRUE(other.isActiveWindow());
    }
    settle();
    EXPECT_TRUE(below.isActiveWindow());
    // A window that went away in the meantime is left alone.
    auto* gone = new QWidget;
    gone->show();
    gone->activateWindow();
    settle();
    {
        FocusReturn back;
        EXPECT_EQ(back.below(), gone);
        delete gone;
        other.activateWindow();
        settle();
    }
    settle();
    EXPECT_TRUE(other.isActiveWindow());
}
