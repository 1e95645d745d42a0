/*
 * Checks how dialogs built on myform scale with their window and how they treat keys, focus, wait
 * notices and long texts. Most tests open a SampleDialog, resize it or send it key events, and
 * compare the result with values worked out from its 600 by 400 design. The scale factors are
 * global: a resize writes them and the next dialog to open reads them, so the order of opening and
 * resizing matters within a test. The Forms fixture puts these globals back before and after each
 * of its tests. A second dialog, with controls nested in containers, covers the scaling of what is
 * not placed directly on the window.
 */
#include "common/myform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

#include "platform/forms/scripteddialogs.h"
#include "sample_dialog.h"
#include "tests/support/printers.h"

namespace {

// Guards the global state the dialogs share. Without the reset, a resize in one test would change
// the size at which the dialogs of the next one open.
class Forms : public ::testing::Test {
  protected:
    void SetUp() override {
        kHeight = kWidth = kH = kW = 1;
        OkKoefHW = false;
        R800x600 = true;
        LoadFormEvent = false;
        // An empty resolver means that no text box counts as numeric because of its name.
        forms::setNumericNameResolver({});
    }
    // The same reset again, so that tests outside this fixture do not inherit its factors either.
    void TearDown() override { SetUp(); }
};

// Reads the size in points as a fraction, so a size that was not rounded would show up in the
// comparisons. Qt returns -1 here for a font set in pixels.
double pt(const QWidget* w) {
    return w->font().pointSizeF();
}

}  // namespace

// The last case, with height factor 1.5 and width factor 1.25, gives a window of 600 * 1.25 = 750
// by 400 * 1.5 = 600. Fam moves from x 10 to 12.5, rounded to 13, and grows from 200 by 24 to 250
// by 36. With either factor at 1 the other one is ignored and the design size stays.
TEST_F(Forms, OpensAtDesignSizeUnlessBothFactorsDifferFromOne) {
    struct Case {
        double kh, kw;
        QSize size;
        QRect fam;
        QRect pensN;  // on a page
    } cases[] = {
        {1, 1, {600, 400}, {10, 10, 200, 24}, {10, 10, 140, 24}},
        {1, 1.5, {600, 400}, {10, 10, 200, 24}, {10, 10, 140, 24}},
        {1.5, 1, {600, 400}, {10, 10, 200, 24}, {10, 10, 140, 24}},
        {1.5, 1.25, {750, 600}, {13, 15, 250, 36}, {13, 15, 175, 36}},
    };
    for (const Case& c : cases) {
        kHeight = c.kh;
        kWidth = c.kw;
        SampleDialog d;
        d.show();
        EXPECT_EQ(d.size(), c.size) << c.kh << "/" << c.kw;
        EXPECT_EQ(d.Fam->geometry(), c.fam) << c.kh << "/" << c.kw;
        EXPECT_EQ(d.PensN->geometry(), c.pensN) << c.kh << "/" << c.kw;
        // The enlargement keeps the factors it was made with.
        EXPECT_EQ(kHeight, c.kh);
        EXPECT_EQ(kWidth, c.kw);
        EXPECT_FALSE(LoadFormEvent);
        d.close();
    }
}

TEST_F(Forms, ResizeRecomputesTheFactorsForLaterDialogs) {
    {
        SampleDialog d;
        d.show();
        // 900 / 600 and 600 / 400 both give 1.5. The second option button, designed at y 45, lands
        // at 67.5 and is rounded to 68; grid column 1 goes from 120 to 180.
        d.resize(900, 600);
        EXPECT_DOUBLE_EQ(kHeight, 1.5);
        EXPECT_DOUBLE_EQ(kWidth, 1.5);
        EXPECT_DOUBLE_EQ(kH, 1.5);
        EXPECT_DOUBLE_EQ(kW, 1.5);
        EXPECT_EQ(d.Fam->geometry(), QRect(15, 15, 300, 36));
        EXPECT_EQ(d.Grid1->columnWidth(1), 180);
        EXPECT_EQ(d.StatusDol->buttons()[1]->geometry(), QRect(15, 68, 270, 30));
    }
    // The first dialog is already destroyed, so the size can come only from the factors its resize
    // left behind.
    SampleDialog later;
    later.show();
    EXPECT_EQ(later.size(), QSize(900, 600));
}

TEST_F(Forms, GridBelowTwentyKeepsItsHeight) {
    SampleDialog d;
    d.show();
    d.resize(600, 20);  // 240 * 20 / 400 = 12
    EXPECT_EQ(d.Grid1->height(), 240);
    // Other controls have no such lower limit: 24 * 20 / 400 = 1.2, rounded to 1.
    EXPECT_EQ(d.Fam->height(), 1);
    d.resize(600, 800);
    EXPECT_EQ(d.Grid1->height(), 480);
    // The height kept is the one from the previous resize, 480, and not the design height of 240.
    d.resize(600, 30);  // 18: still too low, the last height stays
    EXPECT_EQ(d.Grid1->height(), 480);
}

// R800x600 chooses the factor that fonts follow: the vertical one when true, the horizontal one
// when false. A height of 800 doubles 9 pt to 18 in the first mode, a width of 1200 does so in the
// second, and results outside 4 to 127 are cut to the nearer limit.
TEST_F(Forms, FontSizesStayWithinFourAnd127) {
    struct Case {
        bool r800;
        QSize size;
        double expected;  // of every kind of control: 9 pt at design
    } cases[] = {
        {true, {600, 100}, 4},                                // 2.25
        {true, {600, 6000}, 127},                             // 135
        {true, {600, 800}, 18},    {false, {1200, 400}, 18},  // the horizontal factor
        {false, {100, 400}, 4},                               // 1.5
        {false, {9000, 400}, 127},                            // 135
    };
    for (const Case& c : cases) {
        R800x600 = c.r800;
        SampleDialog d;
        d.show();
        // Brings the second page to the front, so that PensN is checked on a hidden page and
        // cVidOtd on the visible one.
        d.PageFrame1->setCurrentIndex(1);
        d.resize(c.size);
        const QWidget* all[] = {d.Fam, d.Stavka, d.Grid1, d.StatusDol->buttons()[0], d.PensN, d.cVidOtd};
        for (const QWidget* w : all)
            EXPECT_EQ(pt(w), c.expected) << w->objectName().toStdString() << " " << c.size.height();
        EXPECT_EQ(d.PageFrame1->captionFont().pointSizeF(), c.expected)
            << static_cast<resizeobject*>(d.PageFrame1->page(0)->findChild<resizeobject*>())->FontSizePage;
        d.close();
        // The resize has just rewritten the global factors; the next case has to open its dialog
        // at the design size again.
        SetUp();
    }
}

TEST_F(Forms, HiddenGridHeadersStayHidden) {
    SampleDialog d;
    // Hidden before the first showing, then taken through an enlargement and a reduction, either
    // of which could bring the header back. The last size is half the design, so the font is 4.5
    // pt, rounded to 5.
    d.Grid1->horizontalHeader()->hide();
    d.show();
    d.resize(1200, 800);
    d.resize(300, 200);
    EXPECT_TRUE(d.Grid1->horizontalHeader()->isHidden());
    EXPECT_EQ(pt(d.Grid1), 5);
}

TEST_F(Forms, TwoColumnComboKeepsItsSecondColumnHidden) {
    SampleDialog d;
    d.show();
    // Twice the design width turns "250,0" into "500,0". A width of 0 stands for a hidden column
    // and has to remain 0 after scaling.
    d.resize(1200, 400);
    EXPECT_EQ(d.cVidOkl->columnWidths(), QStringLiteral("500,0"));
    EXPECT_TRUE(d.cVidOkl->isColumnHidden(1));
    EXPECT_FALSE(d.cVidOkl->isColumnHidden(0));
    // On a page the first column takes the whole width of the control.
    EXPECT_EQ(d.cVidOtd->columnWidths(), QStringLiteral("400,0"));
    EXPECT_TRUE(d.cVidOtd->isColumnHidden(1));
    // 250 * 450 / 600 = 187.5, rounded to 188.
    d.resize(450, 400);
    EXPECT_EQ(d.cVidOkl->columnWidths(), QStringLiteral("188,0"));
    EXPECT_TRUE(d.cVidOkl->isColumnHidden(1));
}

TEST_F(Forms, StoredFactorsRuleButtonsColumnsPagesAndLaterDialogs) {
    // With this flag set, kH and kW are taken as given: a resize copies them to kHeight and kWidth
    // instead of working out new factors from the window.
    OkKoefHW = true;
    kH = 1.5;
    kW = 1.25;
    {
        SampleDialog d;
        d.show();
        EXPECT_EQ(d.size(), QSize(600, 400));  // opened while the current factors were 1
        // The window itself doubles, so two sets of factors are at work at once: 2 for Fam, the
        // grid's frame and its font, and 1.5 by 1.25 for the option buttons, grid columns and page
        // controls.
        d.resize(1200, 800);
        EXPECT_EQ(kHeight, 1.5);
        EXPECT_EQ(kWidth, 1.25);
        // The window's own controls follow the window...
        EXPECT_EQ(d.Fam->geometry(), QRect(20, 20, 400, 48));
        EXPECT_EQ(d.Grid1->geometry(), QRect(600, 220, 580, 480));
        EXPECT_EQ(pt(d.Fam), 18);
        // ...option buttons, grid columns and page controls the stored factors.
        EXPECT_EQ(d.StatusDol->buttons()[0]->geometry(), QRect(13, 15, 225, 30));
        EXPECT_EQ(pt(d.StatusDol->buttons()[0]), 14);  // 9 * 1.5 = 13.5
        EXPECT_EQ(d.Grid1->columnWidth(0), 125);
        EXPECT_EQ(d.PensN->geometry(), QRect(13, 15, 175, 36));
    }
    SampleDialog later;
    later.show();
    // 600 * 1.25 by 400 * 1.5: the next dialog opens by the stored factors and not by the doubled
    // size of the one before.
    EXPECT_EQ(later.size(), QSize(750, 600));
}

TEST_F(Forms, PageNeverRescaledKeepsItsDesignLayout) {
    kHeight = 1;
    kWidth = 1.5;  // one factor 1: design size, and the pages must not take the other factor
    SampleDialog d;
    d.show();
    // Lets resize events that are still waiting reach the pages before their layout is read.
    QApplication::processEvents();
    EXPECT_EQ(d.PensN->geometry(), QRect(10, 10, 140, 24));
    EXPECT_EQ(d.bDate->geometry(), QRect(10, 45, 100, 24));
    EXPECT_EQ(d.PageFrame1->captionFont().pointSizeF(), 9);
}

TEST_F(Forms, EscClosesWithoutAskingAnything) {
    forms::ScriptedDialogs script;  // any question would throw
    forms::DialogsScope scope(script);
    SampleDialog d;
    d.show();
    d.Fam->setFocus();
    // The text is changed first, so closing with Esc must not ask about unsaved input either.
    QTest::keyClicks(d.Fam, QStringLiteral("abc"));
    QTest::keyClick(d.Fam, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(Forms, EscClosesOnlyTheDialogOnTop) {
    SampleDialog outer;
    outer.show();
    // Made a child of the outer dialog, as when one dialog opens another; the key may close the
    // inner one but must not go on to its parent.
    SampleDialog inner(&outer);
    inner.show();
    inner.Fam->setFocus();
    QTest::keyClick(inner.Fam, Qt::Key_Escape);
    EXPECT_FALSE(inner.isVisible());
    EXPECT_TRUE(outer.isVisible());
}

TEST_F(Forms, ExitButtonCloses) {
    SampleDialog d;
    d.show();
    EXPECT_EQ(d.Exit->text(), QStringLiteral("Выйти"));
    QTest::mouseClick(d.Exit, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(Forms, CommaBecomesAPointOnlyInNumericControls) {
    // Summa is a text box bound by its name to a numeric variable.
    forms::setNumericNameResolver([](const QString& n) { return n == QStringLiteral("Summa"); });
    SampleDialog d;
    d.show();
    struct Case {
        QLineEdit* w;
        const char* expected;
    } cases[] = {{d.Fam, "1,5"}, {d.Stavka, "1.5"}, {d.Summa, "1.5"}};
    for (const Case& c : cases) {
        // Fam already holds a surname; without clearing, the typed characters would be added to
        // it.
        c.w->clear();
        c.w->setFocus();
        QTest::keyClicks(c.w, QStringLiteral("1,5"));
        EXPECT_EQ(c.w->text(), QString::fromUtf8(c.expected)) << c.w->objectName().toStdString();
    }
}

namespace {
// A dialog with its own key rules: the base ones no longer run.
class OwnKeys : public SampleDialog {
  public:
    int escapes = 0;
    bool KeyPress(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) {
            ++escapes;
            return true;
        }
        return false;
    }
};
}  // namespace

TEST_F(Forms, OwnKeyHandlerReplacesTheBaseRules) {
    // Summa is made numeric on purpose: under the base rules its comma would become a point, so
    // the comma that stays proves those rules did not run.
    forms::setNumericNameResolver([](const QString& n) { return n == QStringLiteral("Summa"); });
    OwnKeys d;
    d.show();
    d.Summa->setFocus();
    QTest::keyClicks(d.Summa, QStringLiteral("1,5"));
    QTest::keyClick(d.Summa, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.escapes, 1);
    EXPECT_EQ(d.Summa->text(), QStringLiteral("1,5"));
}

TEST_F(Forms, CentredInTheMainWindow) {
    QWidget main;
    main.setGeometry(100, 50, 1000, 700);
    main.show();
    SetMainWindow(&main);
    SampleDialog d;
    d.show();
    // Centres are whole pixels, so an odd width or height shifts them by one; two pixels in total
    // are allowed for that.
    EXPECT_LE((d.frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 2)
        << d.frameGeometry().x() << "," << d.frameGeometry().y() << " " << d.frameGeometry().width() << "x"
        << d.frameGeometry().height() << " main " << main.frameGeometry().x() << ","
        << main.frameGeometry().y();
    EXPECT_TRUE(d.isModal());
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    // The main window is a local of this test, so the global pointer to it must be cleared before
    // it is destroyed.
    SetMainWindow(nullptr);
}

TEST_F(Forms, ControlsOfAQtLayoutStayWithTheLayout) {
    QWidget w;
    w.resize(400, 300);
    auto* lay = new QVBoxLayout(&w);
    auto* managed = new QLineEdit(&w);
    lay->addWidget(managed);
    auto* placed = new QLineEdit(&w);
    placed->setGeometry(10, 200, 100, 24);
    resizable r(&w);
    // Records the design positions and has to run while the window still has its design size of
    // 400 by 300; Adjust later scales from these records. At 800 by 600 the placed box therefore
    // doubles in every coordinate.
    r.Init();
    w.show();
    const QRect before = managed->geometry();
    w.resize(800, 600);
    r.Adjust();
    EXPECT_EQ(placed->geometry(), QRect(20, 400, 200, 48));
    EXPECT_NE(managed->geometry(), before);  // the layout, not the rescaler, placed it
    EXPECT_EQ(managed->font().pointSizeF(), w.font().pointSizeF());
}

namespace {
// Controls inside containers: a group box with a button and a nested group box, a plain frame,
// a page of a page frame without a page rescaler, and a container placed by a Qt layout.
class BoxedDialog : public myform {
  public:
    // The design size is 400 by 300; each rectangle below is relative to the direct parent of its
    // control, not to the window.
    BoxedDialog() : myform(400, 300) {
        setFont(QFont(font().family(), 9));
        Outer = new QGroupBox(QStringLiteral("Выводить информацию"), this);
        Outer->setGeometry(10, 10, 380, 150);
        Knopka = new QPushButton(QStringLiteral("На принтер"), Outer);
        Knopka->setGeometry(20, 22, 150, 28);
        Inner = new QGroupBox(QStringLiteral("В файл"), Outer);
        Inner->setGeometry(10, 60, 360, 80);
        Deep = new QLineEdit(Inner);
        Deep->setGeometry(10, 24, 100, 24);
        Ramka = new QFrame(this);
        Ramka->setGeometry(10, 170, 180, 40);
        Flag = new QCheckBox(QStringLiteral("Фиксировать"), Ramka);
        Flag->setGeometry(6, 6, 150, 24);
        Pages = new forms::PageFrame(this);
        Pages->setGeometry(200, 170, 190, 80);
        // AttachResizeObjects is not called for these pages, unlike in SampleDialog, so their
        // controls depend on the window's own rescaler.
        QWidget* page = Pages->addPage(QStringLiteral("Page1"), QStringLiteral("Первая"));
        OnPage = new QLineEdit(page);
        OnPage->setGeometry(4, 4, 100, 20);
        Laid = new QWidget(this);
        Laid->setGeometry(10, 220, 180, 40);
        auto* lay = new QVBoxLayout(Laid);
        InLayout = new QLineEdit(Laid);
        lay->addWidget(InLayout);
    }
    QGroupBox* Outer;
    QPushButton* Knopka;
    QGroupBox* Inner;
    QLineEdit* Deep;
    QFrame* Ramka;
    QCheckBox* Flag;
    forms::PageFrame* Pages;
    QLineEdit* OnPage;
    QWidget* Laid;
    QLineEdit* InLayout;
};
}  // namespace

// Deep sits two group boxes down and must still be scaled once: at 600 by 450 its width goes from
// 100 to 150, not to 225 or more. Fonts are rounded to whole points, 13.5 to 14 and 4.5 to 5.
TEST_F(Forms, ControlsInsideContainersFollowTheWindow) {
    struct Case {
        QSize size;
        QRect knopka, deep, flag, onPage;
        double font;  // of every control, 9 pt at design
    } cases[] = {
        {{400, 300}, {20, 22, 150, 28}, {10, 24, 100, 24}, {6, 6, 150, 24}, {4, 4, 100, 20}, 9},
        {{600, 450}, {30, 33, 225, 42}, {15, 36, 150, 36}, {9, 9, 225, 36}, {6, 6, 150, 30}, 14},
        {{800, 600}, {40, 44, 300, 56}, {20, 48, 200, 48}, {12, 12, 300, 48}, {8, 8, 200, 40}, 18},
        {{200, 150}, {10, 11, 75, 14}, {5, 12, 50, 12}, {3, 3, 75, 12}, {2, 2, 50, 10}, 5},
    };
    for (const Case& c : cases) {
        // The factors are not reset between cases, so the third dialog already opens enlarged to
        // 600 by 450 by the resize of the second. The expected values hold only if scaling starts
        // from the design and not from the current size.
        BoxedDialog d;
        d.show();
        d.resize(c.size);
        const std::string at = std::to_string(c.size.width());
        EXPECT_EQ(d.Knopka->geometry(), c.knopka) << at;
        EXPECT_EQ(d.Deep->geometry(), c.deep) << at;
        EXPECT_EQ(d.Flag->geometry(), c.flag) << at;
        EXPECT_EQ(d.OnPage->geometry(), c.onPage) << at;
        for (const QWidget* w :
             {(QWidget*)d.Outer, (QWidget*)d.Knopka, (QWidget*)d.Deep, (QWidget*)d.Flag, (QWidget*)d.OnPage})
            EXPECT_EQ(pt(w), c.font) << w->metaObject()->className() << " " << at;
        // The containers themselves follow as direct controls.
        EXPECT_EQ(d.Outer->geometry().width(), int(std::lround(380.0 * c.size.width() / 400))) << at;
        d.close();
    }
    // The rows of the insides are kept apart from those of the window's own controls; what a Qt
    // layout places has none.
    BoxedDialog d;
    d.show();
    // Outer, Ramka, Pages and Laid are direct controls of the window and so are not counted here;
    // InLayout belongs to a Qt layout.
    EXPECT_EQ(d.Resizable->aInnerStats.size(), 5);  // Knopka, Inner, Deep, Flag, OnPage
}

TEST(R800x600, FourToThreeOrWider) {
    // 800 / 600 is 1.33 and 1920 / 1080 is 1.78, while 1280 / 1024 is 1.25 and falls short of four
    // to three.
    EXPECT_TRUE(R800x600For(800, 600));
    EXPECT_TRUE(R800x600For(1920, 1080));
    EXPECT_FALSE(R800x600For(1280, 1024));
}

// The sample dialog opened, then resized larger and smaller; with LORVEK_SCREENSHOT_DIR set it
// writes a picture of each state there (run under Xvfb to see real window decorations).
TEST_F(Forms, SampleDialogFollowsTwoResizes) {
    const QString dir = qEnvironmentVariable("LORVEK_SCREENSHOT_DIR");
    SampleDialog d;
    // Read before the first resize, since the row height is scaled together with the font.
    const int designRow = d.Grid1->verticalHeader()->defaultSectionSize();
    d.show();
    QApplication::processEvents();
    struct Step {
        QSize size;
        double font;
        const char* file;
    } steps[] = {{{600, 400}, 9, "sample_1_design.png"},
                 {{900, 600}, 14, "sample_2_larger.png"},
                 {{480, 320}, 7, "sample_3_smaller.png"}};
    for (const Step& s : steps) {
        d.resize(s.size);
        QApplication::processEvents();
        EXPECT_EQ(d.size(), s.size);
        EXPECT_EQ(pt(d.Fam), s.font);
        EXPECT_EQ(pt(d.PensN), s.font);
        EXPECT_EQ(d.Grid1->width(), qRound(290.0 * s.size.width() / 600));
        // Rows follow the rounded font size, not the window factor: at 900 by 600 the ratio is 14
        // / 9 and not 1.5, so a design row of 27 would become 42.
        EXPECT_EQ(d.Grid1->verticalHeader()->defaultSectionSize(), qRound(designRow * s.font / 9));
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            EXPECT_TRUE(d.grab().save(QDir(dir).filePath(QString::fromUtf8(s.file))));
        }
    }
}

TEST_F(Forms, EnterPressesAFocusedButtonAndMovesOnFromAField) {
    SampleDialog d;
    auto* b = new QPushButton(QStringLiteral("Печать"), &d);
    b->setGeometry(400, 300, 90, 27);
    int pressed = 0;
    QObject::connect(b, &QPushButton::clicked, [&] { ++pressed; });
    d.show();
    // A text box, a number box and a drop-down hand the keyboard on, in the tab order.
    for (QWidget* w :
         {static_cast<QWidget*>(d.Fam), static_cast<QWidget*>(d.Stavka), static_cast<QWidget*>(d.cVidOkl)}) {
        w->setFocus();
        QWidget* next = w->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), next) << w->objectName().toStdString();
    }
    EXPECT_EQ(d.cVidOkl->code(), 1);  // the drop-down keeps its value
    // Enter in a field must move the focus without clicking any button on the way.
    EXPECT_EQ(pressed, 0);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    // The Enter key of the number pad has its own key code and must press the button as well,
    // which makes two clicks.
    QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pressed, 2);
    b->setEnabled(false);
    d.Exit->setFocus();
    QTest::keyClick(d.Exit, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(Forms, EnterInAFieldPressesTheButtonTheDialogMadeDefault) {
    SampleDialog d;
    auto* b = new QPushButton(QStringLiteral("Продолжить"), &d);
    b->setGeometry(400, 300, 90, 27);
    // An explicit default changes what Enter does in a field: the button is clicked and the focus
    // stays in Fam instead of moving on.
    b->setDefault(true);
    int pressed = 0;
    QObject::connect(b, &QPushButton::clicked, [&] { ++pressed; });
    d.show();
    d.Fam->setFocus();
    QTest::keyClick(d.Fam, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(d.focusWidget(), d.Fam);
}

TEST_F(Forms, AWaitNoticeGoesOnceTheDialogItAnnouncedIsShown) {
    forms::ScriptedDialogs script;
    forms::DialogsScope scope(script);
    // A notice shown through this call is tied to the next dialog and goes away when that one
    // appears; one shown through showWait, as further down, stays.
    forms::showWaitForDialog(QStringLiteral("Идет просмотр данных ..."));
    ASSERT_TRUE(script.waitShown());
    SampleDialog d;
    d.show();
    EXPECT_FALSE(script.waitShown());
    // Other notices stay over the dialog that comes up after them ("Всего выбрано записей").
    script.showWait(QStringLiteral("Всего выбрано записей: 3"));
    SampleDialog inner(&d);
    inner.show();
    EXPECT_TRUE(script.waitShown());
}

TEST_F(Forms, AReadOnlyBoxShowsTheStartOfALongTextSetAfterTheOpening) {
    SampleDialog d;
    auto* name = new QLineEdit(&d);
    // At 80 pixels the box is far too narrow for the text. QLineEdit leaves the cursor at the end
    // after setText and scrolls there, which would hide the beginning.
    name->setGeometry(300, 300, 80, 24);
    name->setReadOnly(true);
    d.show();
    name->setText(QStringLiteral("Государственное бюджетное учреждение здравоохранения"));
    EXPECT_EQ(name->cursorPosition(), 0);
    // An editable box keeps the cursor after what was put in, for typing on.
    d.Fam->setText(QStringLiteral("Иванова-Петрова"));
    EXPECT_EQ(d.Fam->cursorPosition(), d.Fam->text().size());
}
