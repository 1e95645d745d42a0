// The main menu driven by the keyboard alone: the bar takes the keyboard whenever the main window
// becomes active, and its keys work as a menu bar's keys do; a dialog opens with the keyboard on
// its own first control.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <functional>
#include <memory>

#include "common/myform.h"
#include "shell/mainform.h"
#include "shell/menu.h"
#include "shell/startup.h"
#include "tests/support/shell_fixture.h"

namespace {

// Where the keyboard stands: the highlighted pad, the open popup with its highlighted bar.
struct MenuState {
    QString pad;
    QString popup;
    QString bar;
    bool barFocused = false;  // the bar itself holds the keyboard (no popup open)
};

std::ostream& operator<<(std::ostream& os, const MenuState& s) {
    return os << "pad '" << s.pad.toStdString() << "' popup '" << s.popup.toStdString() << "' bar '"
              << s.bar.toStdString() << "' focused " << s.barFocused;
}

MenuState stateOf(shell::MainForm* m) {
    MenuState s;
    QMenuBar* mb = m->menuBar();
    if (QAction* a = mb->activeAction()) s.pad = a->text();
    if (auto* p = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        s.popup = p->objectName();
        if (QAction* a = p->activeAction()) s.bar = a->text();
    }
    s.barFocused = m->menuHasKeyboard() && !QApplication::activePopupWidget();
    return s;
}

// Lets the queued work of the window system and of zero timers run.
void settle() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A key as the keyboard delivers it: to the open popup, else to the focused widget, else to the
// active window.
void press(shell::MainForm* m, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* to = QApplication::activePopupWidget();
    if (!to) to = QApplication::focusWidget();
    if (!to) to = m;
    QKeyEvent down(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(to, &down);
    QWidget* up = QApplication::activePopupWidget();
    if (!up) up = QApplication::focusWidget();
    if (!up) up = m;
    QKeyEvent release(QEvent::KeyRelease, key, key == Qt::Key_Alt ? Qt::NoModifier : mods);
    QCoreApplication::sendEvent(up, &release);
    settle();
}

const char* const kPad1 = "Редактирование/синхронизация/загрузка";
const char* const kPad2 = "Штатное расписание (Реквизиты должности)";
const char* const kPad4 = "Сменить отчетный месяц";
const char* const kPad5 = "Сервис";
const char* const kPad6 = "Выход";

class MenuKeys : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        f = std::make_unique<shelltest::ShellFolder>(QDate::currentDate());
        start(*f);
        main->activateWindow();
        QApplication::setActiveWindow(main);
        // The bar takes the keyboard once the activation has gone round the event loop.
        QElapsedTimer t;
        t.start();
        do settle();
        while (!main->menuHasKeyboard() && t.elapsed() < 2000);
    }
    std::unique_ptr<shelltest::ShellFolder> f;
};

struct Step {
    int key;
    Qt::KeyboardModifiers mods;
    const char* pad;
    const char* popup;
    const char* bar;
    bool barFocused;
};

void walk(shell::MainForm* m, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        press(m, s.key, s.mods);
        MenuState st = stateOf(m);
        EXPECT_EQ(st.pad, QString::fromUtf8(s.pad)) << "step " << i << ": " << st;
        EXPECT_EQ(st.popup, QString::fromUtf8(s.popup)) << "step " << i << ": " << st;
        EXPECT_EQ(st.bar, QString::fromUtf8(s.bar)) << "step " << i << ": " << st;
        EXPECT_EQ(st.barFocused, s.barFocused) << "step " << i << ": " << st;
    }
}

TEST_F(MenuKeys, TheActiveMainWindowHighlightsTheFirstPadWithNoPopupOpen) {
    MenuState s = stateOf(main);
    EXPECT_EQ(s.pad, kPad1) << s;
    EXPECT_TRUE(s.popup.isEmpty()) << s;
    EXPECT_TRUE(s.barFocused) << s;
    EXPECT_TRUE(main->menuHasKeyboard());
    // Taking it again while the bar holds it changes nothing.
    main->MenuTakeKeyboard();
    EXPECT_EQ(stateOf(main).pad, kPad1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MenuKeys, ArrowsEnterAndEscapeWalkTheBarAndItsPopups) {
    const auto N = Qt::NoModifier;
    walk(main, {
                   {Qt::Key_Right, N, kPad2, "", "", true},
                   {Qt::Key_Left, N, kPad1, "", "", true},
                   // Left from the first pad goes round to the last.
                   {Qt::Key_Left, N, kPad6, "", "", true},
                   {Qt::Key_Left, N, kPad5, "", "", true},
                   {Qt::Key_Down, N, kPad5, "popup5", "Инструкция к программе", false},
                   {Qt::Key_Down, N, kPad5, "popup5", "Реквизиты медицинской организации (МО)", false},
                   // In an open popup Left/Right open the neighbouring pad's popup...
                   {Qt::Key_Right, N, kPad6, "popup6", "Выход", false},
                   {Qt::Key_Left, N, kPad5, "popup5", "Инструкция к программе", false},
                   // ...and a pad without a popup is only highlighted.
                   {Qt::Key_Left, N, kPad4, "", "", true},
                   // Esc in a popup closes it and leaves its pad highlighted.
                   {Qt::Key_Right, N, kPad5, "popup5", "Инструкция к программе", false},
                   {Qt::Key_Escape, N, kPad5, "", "", true},
                   // Esc on the bar gives the keyboard back to the main window...
                   {Qt::Key_Escape, N, "", "", "", false},
                   // ...where Esc opens the popup of "Выход" under its pad, its first bar marked.
                   {Qt::Key_Escape, N, kPad6, "popup6", "Выход", false},
                   {Qt::Key_Escape, N, kPad6, "", "", true},
                   {Qt::Key_Escape, N, "", "", "", false},
                   // F10 gives the bar the keyboard, and a second F10 leaves it there.
                   {Qt::Key_F10, N, kPad1, "", "", true},
                   {Qt::Key_Right, N, kPad2, "", "", true},
                   {Qt::Key_F10, N, kPad2, "", "", true},
                   {Qt::Key_Escape, N, "", "", "", false},
                   // A lone Alt gives the bar the keyboard and takes it back.
                   {Qt::Key_Alt, Qt::AltModifier, kPad1, "", "", true},
                   {Qt::Key_Return, N, kPad1, "popup1", "Просмотр и редактирование Лорвека", false},
                   {Qt::Key_Alt, Qt::AltModifier, "", "", "", false},
               });
    EXPECT_FALSE(main->menuHasKeyboard());
}

TEST_F(MenuKeys, TheExitPopupStandsUnderItsPad) {
    press(main, Qt::Key_Escape);  // the bar lets the keyboard go
    ASSERT_FALSE(main->menuHasKeyboard());
    press(main, Qt::Key_Escape);
    QMenu* popup = shell::exitPopup(main->menuBar());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    QAction* pad = popup->menuAction();
    const QRect padRect = main->menuBar()->actionGeometry(pad);
    const QPoint under = main->menuBar()->mapToGlobal(padRect.bottomLeft());
    EXPECT_LE(std::abs(popup->geometry().top() - under.y()), 2)
        << popup->geometry().top() << " " << under.y();
    // Across it the popup starts at the pad, or as near as the screen's edge lets it.
    const QRect screen = popup->screen()->geometry();
    const int left = std::min(under.x(), screen.right() + 1 - popup->width());
    EXPECT_LE(std::abs(popup->geometry().left() - left), 2) << popup->geometry().left() << " " << left;
    // Its one bar is marked at once, and stays so with Down.
    EXPECT_EQ(stateOf(main).bar, "Выход");
    press(main, Qt::Key_Down);
    EXPECT_EQ(stateOf(main).bar, "Выход");
}

TEST_F(MenuKeys, EnterOnABarRunsItsProcedureAndItsPadKeepsTheKeyboard) {
    press(main, Qt::Key_Down);
    ASSERT_EQ(stateOf(main).bar, "Просмотр и редактирование Лорвека");
    press(main, Qt::Key_Return);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages()[0], shell::notAvailableText("Просмотр и редактирование Лорвека"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // No window came up: the pad stays marked and the arrows go on from it.
    EXPECT_EQ(stateOf(main).pad, kPad1) << stateOf(main);
    EXPECT_TRUE(stateOf(main).barFocused) << stateOf(main);
    press(main, Qt::Key_Right);
    EXPECT_EQ(stateOf(main).pad, kPad2) << stateOf(main);
    // The same from a bar of another pad.
    press(main, Qt::Key_Right);
    press(main, Qt::Key_Right);
    press(main, Qt::Key_Right);
    press(main, Qt::Key_Down);
    ASSERT_EQ(stateOf(main).bar, "Инструкция к программе") << stateOf(main);
    press(main, Qt::Key_Return);
    EXPECT_EQ(stateOf(main).pad, kPad5) << stateOf(main);
    EXPECT_TRUE(stateOf(main).barFocused) << stateOf(main);
}

}  // namespace

namespace {

// The focus chain of a dialog from its first control, "Выйти" of the base class included.
QStringList tabChain(QWidget* first) {
    QStringList names;
    QWidget* w = first;
    do {
        if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(first->window())) names << w->objectName();
        w = w->nextInFocusChain();
    } while (w && w != first && names.size() < 20);
    return names;
}

}  // namespace

// A dialog opens with the keyboard on its own first control; the base class's "Выйти" comes last.
TEST_F(MenuKeys, DialogsOpenOnTheirFirstControlWithВыйтиLast) {
    struct Case {
        std::function<myform*()> make;
        QStringList chain;
    } cases[] = {
        {[] { return new shell::AskParol(); }, {"Parol", "Prodolg", "Exit"}},
        {[] { return new shell::OptionUsers(); }, {"OkKoefHW", "kH", "kW", "Zapis", "Exit"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<myform> d(c.make());
        d->show();
        d->activateWindow();
        settle();
        QWidget* focus = d->focusWidget();
        ASSERT_NE(focus, nullptr) << c.chain.join(",").toStdString();
        EXPECT_EQ(focus->objectName(), c.chain.first());
        EXPECT_EQ(tabChain(focus), c.chain);
        d->close();
    }
}
