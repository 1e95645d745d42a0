/*
 * Drives the form controls as a user would, with keys and clicks sent through QTest, and checks
 * the typed values they give back. The later tests treat the controls alike, reading and writing
 * any of them as a core::Value, asking whether one is numeric, and comparing how they look with
 * and without the keyboard. Nearly every test builds its own controls and shares nothing. The
 * resolver of numeric names and the focus style are set for the whole program, so they can outlast
 * the test that sets them.
 */
#include "platform/forms/controls.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "platform/core/error.h"
#include "platform/data/session.h"
#include "tests/support/printers.h"

using namespace forms;

// The Qt characters on the right allow a position to stay blank, so a half-filled mask can be
// held.
TEST(InputMask, SystemMasksBecomeQtMasks) {
    // In the system mask ! raises one letter to upper case, but in Qt > switches upper case on
    // until ! ends it, so "!XXX" becomes ">x!xxx", still four positions. A > that is meant
    // literally must be escaped, or Qt would take it for that switch.
    struct Case {
        const char* system;
        const char* qt;
    } cases[] = {
        {"999-999-999 99", "000-000-000 00"},
        {"99.99.9999", "00.00.0000"},
        {"AAA", "aaa"},
        {"!XXX", ">x!xxx"},
        {"N#9", "n#0"},
        {"(999)", "(000)"},
        {"9>9", "0\\>0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtInputMask(QString::fromUtf8(c.system)), QString::fromUtf8(c.qt)) << c.system;
}

TEST(MaskedEdit, SnilsKeepsItsLiteralsAndEmptyStaysEmpty) {
    MaskedEdit e;
    e.setSystemMask(QStringLiteral("999-999-999 99"));
    EXPECT_TRUE(e.isBlank());
    // The mask's dashes are on screen even when nothing is typed, but they must not count as a
    // value.
    EXPECT_EQ(e.value(), QString());
    e.setFocus();
    // Eleven digits are typed; the two dashes and the blank in the result come from the mask.
    QTest::keyClicks(&e, QStringLiteral("12345678901"));
    EXPECT_EQ(e.value(), QStringLiteral("123-456-789 01"));
    // Letters have no place in a digit position.
    e.clear();
    // The refused letter takes up no position, so the 3 lands right after the 2.
    QTest::keyClicks(&e, QStringLiteral("12a3"));
    EXPECT_TRUE(e.value().startsWith(QStringLiteral("123-")));
    e.setValue(QStringLiteral("111-222-333 44"));
    EXPECT_EQ(e.value(), QStringLiteral("111-222-333 44"));
    // A null text empties the edit again instead of leaving the old number.
    e.setValue(QString());
    EXPECT_TRUE(e.isBlank());
}

// In a masked edit a click puts the cursor where it lands, even on a blank position, and typing
// would begin in the middle of the mask. The three empty controls must therefore start at their
// first position, while the filled one must not move its cursor.
TEST(MaskedEdit, AClickIntoAnEmptyMaskStartsTypingAtItsFirstPosition) {
    MaskedEdit snils, phone, filled;
    snils.setSystemMask(QStringLiteral("999-999-999 99"));
    phone.setSystemMask(QStringLiteral("(999)999-99-99"));
    filled.setSystemMask(QStringLiteral("999-999-999 99"));
    filled.setValue(QStringLiteral("111-222-333 44"));
    DateEdit date;
    struct Case {
        QLineEdit* e;
        const char* typed;
        const char* expected;
    } cases[] = {
        {&snils, "12345678901", "123-456-789 01"},
        {&phone, "4951234567", "(495)123-45-67"},
        {&date, "01022020", "01.02.2020"},
    };
    for (const Case& c : cases) {
        // A width of 200 keeps the click at x = 180 inside the control.
        c.e->resize(200, 24);
        c.e->show();
        // The focus is already there before the click, so gaining focus cannot be the only moment
        // when the cursor is put right.
        c.e->setFocus();
        // Clicked near its right end, as a clerk clicks anywhere in the box.
        QTest::mouseClick(c.e, Qt::LeftButton, {}, QPoint(180, 12));
        QTest::keyClicks(c.e, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.e->displayText(), QString::fromUtf8(c.expected)) << c.expected;
    }
    // A mask with something in it keeps the cursor where the click put it.
    filled.resize(200, 24);
    filled.show();
    QTest::mouseClick(&filled, Qt::LeftButton, {}, QPoint(180, 12));
    // The text has 14 characters and ends well before x = 180, so the click lands behind the last
    // one.
    EXPECT_EQ(filled.cursorPosition(), filled.text().size());
}

TEST(DateEdit, TypedDatesEmptyDatesAndImpossibleDates) {
    // An empty edit and an impossible date both give a null QDate, and only valid() tells them
    // apart: nothing typed is acceptable, 31.02.2020 is not.
    struct Case {
        const char* typed;
        QDate expected;
        bool valid;
    } cases[] = {
        {"01022020", QDate(2020, 2, 1), true},
        {"", QDate(), true},
        {"31022020", QDate(), false},
        {"150329", QDate(2029, 3, 15), true},  // two-digit year below 30
    };
    for (const Case& c : cases) {
        // A new edit for each row, so that the typing starts from an empty mask.
        DateEdit e;
        QTest::keyClicks(&e, QString::fromUtf8(c.typed));
        EXPECT_EQ(e.value(), c.expected) << c.typed;
        EXPECT_EQ(e.valid(), c.valid) << c.typed;
    }
    DateEdit e;
    e.setValue(QDate(2024, 12, 1));
    EXPECT_EQ(e.displayText(), QStringLiteral("01.12.2024"));
    // Setting a null date clears the edit and leaves it valid.
    e.setValue(QDate());
    EXPECT_EQ(e.value(), QDate());
    EXPECT_TRUE(e.valid());
}

TEST(NumberEdit, CommaEntersThePointAndTheFormatLimitsInput) {
    // Five places, two of them decimals.
    NumberEdit e(nullptr, 5, 2);
    QTest::keyClicks(&e, QStringLiteral("12,5"));
    EXPECT_EQ(e.text(), QStringLiteral("12.5"));
    // A mantissa of 125 with one decimal is 12.5.
    EXPECT_EQ(e.value(), core::Decimal::fromMantissa(125, 1));
    e.clear();
    // The letter is dropped, and so is the 5, which would be a third decimal, leaving 12.34.
    QTest::keyClicks(&e, QStringLiteral("1a2.345"));  // letters refused, two decimals at most
    EXPECT_EQ(e.text(), QStringLiteral("12.34"));
    // A value set by the program is padded to the full two decimals, whereas typed text such as
    // 12.5 stays as it was entered.
    e.setValue(core::Decimal(3));
    EXPECT_EQ(e.text(), QStringLiteral("3.00"));
}

TEST(CodeCombo, CodesAndLabelsWithTheCodeColumnHidden) {
    CodeCombo c;
    // Labels without codes are numbered from 1 in their order, so the third has code 3. That
    // leaves 0 free to mean that nothing is chosen.
    c.setLabels({QStringLiteral("основной"), QStringLiteral("внутреннее совместительство"),
                 QStringLiteral("внешнее совместительство")});
    EXPECT_EQ(c.code(), 0);
    c.setCode(3);
    EXPECT_EQ(c.label(), QStringLiteral("внешнее совместительство"));
    EXPECT_EQ(c.code(), 3);
    c.setCode(0);
    EXPECT_EQ(c.currentIndex(), -1);
    // An unknown code is not kept: the combo reads back as 0, the same as having no choice.
    c.setCode(9);  // not in the dictionary
    EXPECT_EQ(c.code(), 0);
    EXPECT_TRUE(c.isColumnHidden(1));
    // One width for each column, labels first: 180 for the label and 0 for the code, which keeps
    // the code hidden.
    c.setColumnWidths(QStringLiteral("180,0"));
    EXPECT_EQ(c.columnWidths(), QStringLiteral("180,0"));
    EXPECT_FALSE(c.isColumnHidden(0));
    EXPECT_TRUE(c.isColumnHidden(1));
    EXPECT_EQ(static_cast<QTableView*>(c.view())->columnWidth(0), 180);
    // Here the codes are given explicitly and need not follow the order of the rows. Replacing the
    // items must not bring the code column back.
    c.setItems({{4049, QStringLiteral("врач-терапевт")}, {4279, QStringLiteral("прочие")}});
    c.setCode(4279);
    EXPECT_EQ(c.label(), QStringLiteral("прочие"));
    EXPECT_TRUE(c.isColumnHidden(1));
}

// The open list of a narrow combo shows every label in full: "Админист…" is a fault.
TEST(CodeCombo, TheOpenListIsAsWideAsItsLongestLabel) {
    QWidget form;
    form.resize(400, 300);
    auto* c = new CodeCombo(&form);
    // Only 90 wide, so a list as narrow as the combo would cut the longer labels.
    c->setGeometry(10, 10, 90, 22);
    const QStringList labels = {QStringLiteral("Администрация"),
                                QStringLiteral("Средний медицинский персонал"), QStringLiteral("Врачи")};
    c->setLabels(labels);
    form.show();
    // Opened twice: with the default widths, and then with a label column of 80, which must not
    // make the open list cut its labels either.
    for (const QString& widths : {QString(), QStringLiteral("80,0")}) {
        if (!widths.isEmpty()) c->setColumnWidths(widths);
        c->showPopup();
        auto* v = static_cast<QTableView*>(c->view());
        // The cell rectangles below mean something only once the list is on screen.
        ASSERT_TRUE(v->isVisible()) << widths.toStdString();
        const QFontMetrics fm(v->font());
        for (int r = 0; r < labels.size(); ++r) {
            const QRect cell = v->visualRect(v->model()->index(r, 0));
            // Four pixels on top of the text width leave room for the cell's margins.
            EXPECT_GE(cell.width(), fm.horizontalAdvance(labels[r]) + 4) << labels[r].toStdString();
            // A cell reaching beyond the visible area would still hide part of its label.
            EXPECT_LE(cell.right(), v->viewport()->width()) << labels[r].toStdString();
        }
        EXPECT_GE(v->window()->width(), fm.horizontalAdvance(labels[1]));
        c->hidePopup();
    }
    // A list narrower than the combo is never made: it is at least the combo's width.
    c->setLabels({QStringLiteral("1")});
    EXPECT_GE(c->popupWidth(), c->width());
}

TEST(OptionGroup, ValueIsTheNumberOfTheChosenButton) {
    OptionGroup g;
    g.addButton(QStringLiteral("Все"), QRect(5, 5, 100, 20));
    g.addButton(QStringLiteral("Врачи"), QRect(5, 30, 100, 20));
    g.addButton(QStringLiteral("Средние"), QRect(5, 55, 100, 20));
    // Nothing is chosen at first, and the buttons count from 1, so 0 is free to say so.
    EXPECT_EQ(g.value(), 0);
    int signalled = 0;
    QObject::connect(&g, &OptionGroup::valueChanged, [&](int v) { signalled = v; });
    // Index 1 is the second button, hence the value 2, which the signal must carry as well.
    g.buttons()[1]->click();
    EXPECT_EQ(g.value(), 2);
    EXPECT_EQ(signalled, 2);
    g.setValue(3);
    EXPECT_EQ(g.value(), 3);
    // Choosing by value also releases the button that was clicked before.
    EXPECT_FALSE(g.buttons()[1]->isChecked());
    g.setValue(0);
    EXPECT_EQ(g.value(), 0);
}

TEST(ControlValue, EveryBoundControlReadsAndWritesAValue) {
    CodeCombo combo;
    combo.setLabels({QStringLiteral("первая"), QStringLiteral("вторая")});
    OptionGroup group;
    group.addButton(QStringLiteral("1"), QRect(0, 0, 20, 20));
    group.addButton(QStringLiteral("2"), QRect(0, 20, 20, 20));
    CheckBox check;
    NumberEdit number(nullptr, 6, 2);
    DateEdit date;
    MaskedEdit masked;
    masked.setSystemMask(QStringLiteral("999-999-999 99"));
    QLineEdit text;
    // The date edit appears twice on purpose: the empty date has to wipe out the 31 January
    // written just before it.
    struct Case {
        QWidget* w;
        core::Value v;
    } cases[] = {
        {&combo, core::Value(2)},
        {&group, core::Value(2)},
        {&check, core::Value(true)},
        {&number, core::Value(core::Decimal::fromMantissa(125, 2))},
        {&date, core::Value(QDate(2024, 1, 31))},
        {&date, core::Value::emptyDate()},
        {&masked, core::Value(QStringLiteral("123-456-789 01"))},
        {&text, core::Value(QStringLiteral("Иванов"))},
    };
    for (const Case& c : cases) {
        setControlValue(c.w, c.v);
        // Compared as displayed text, so it is the shown value that must survive the way in and
        // out.
        EXPECT_EQ(controlValue(c.w).toDisplay(), c.v.toDisplay()) << c.w->metaObject()->className();
    }
    QFrame frame;
    // A widget of a kind that holds no value is refused with an error, not read as empty.
    EXPECT_THROW(controlValue(&frame), core::Error);
}

TEST(NumericControl, TypeOrTheNameOfANumericVariable) {
    NumberEdit number;
    QLineEdit byName;
    byName.setObjectName(QStringLiteral("Stavka"));
    QLineEdit textName;
    textName.setObjectName(QStringLiteral("Fam"));
    // Stands in for a lookup of variables: the object name "Stavka" is matched without regard to
    // letter case.
    setNumericNameResolver(
        [](const QString& n) { return n.compare(QStringLiteral("stavka"), Qt::CaseInsensitive) == 0; });
    // A NumberEdit is numeric by its type alone; it has no object name here.
    EXPECT_TRUE(isNumericControl(&number));
    EXPECT_TRUE(isNumericControl(&byName));
    EXPECT_FALSE(isNumericControl(&textName));
    // Removes the resolver, which would otherwise answer in later tests too. With none set, a
    // plain line edit is not numeric whatever its name.
    setNumericNameResolver({});
    EXPECT_FALSE(isNumericControl(&byName));
}

TEST(NumericControl, NamesResolvedThroughTheSession) {
    data::Session s;
    data::TableDef def;
    def.name = QStringLiteral("ShtTmp");
    def.fields = {{QStringLiteral("StavShtat"), 'N', 6, 2}, {QStringLiteral("Dol"), 'C', 30, 0}};
    // Opening the table is what makes its fields known to the session.
    s.useTemp(def);
    s.variables().set(QStringLiteral("KolRec"), core::Value(3));
    s.variables().set(QStringLiteral("Lpu"), core::Value(QStringLiteral("ЦРБ")));
    // The lookup covers both variables and fields of the open table. StavShtat is numeric as a
    // field and KolRec as a variable, while an unknown name is simply not numeric and raises no
    // error.
    auto numeric = sessionNumericNames(s);
    struct Case {
        const char* name;
        bool numeric;
    } cases[] = {{"kolrec", true}, {"Lpu", false}, {"StavShtat", true}, {"DOL", false}, {"Nothing", false}};
    for (const Case& c : cases) EXPECT_EQ(numeric(QString::fromUtf8(c.name)), c.numeric) << c.name;
}

TEST(Picture, ShowsTheFileAndStaysEmptyWithoutOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(path));
    Picture p;
    p.setPicture(path);
    EXPECT_EQ(p.picture(), path);
    // The pixmap keeps the file's own size; fitting it to the control is left to the scaling
    // checked next.
    EXPECT_EQ(p.pixmap().size(), QSize(8, 4));
    EXPECT_TRUE(p.hasScaledContents());
    // A missing file must clear the picture, not leave the previous one showing.
    p.setPicture(dir.filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(p.pixmap().isNull());
}

#include <QApplication>
#include <QPushButton>
#include <QStandardItemModel>

#include "platform/forms/style.h"

TEST(FocusStyle, AControlWithTheKeyboardShowsAFrameThoughNoTabMovedIt) {
    // Applies to the whole application, so it stays in force after this test.
    installFocusStyle(qApp);
    QWidget window;
    window.resize(400, 300);
    auto* button = new QPushButton(QStringLiteral("Выбрать"), &window);
    button->setGeometry(10, 10, 100, 28);
    auto* check = new CheckBox(QStringLiteral("Получена в другой организации"), &window);
    check->setGeometry(10, 50, 250, 24);
    auto* grid = new QTableView(&window);
    grid->setGeometry(10, 90, 300, 150);
    QStandardItemModel model(3, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) model.setItem(r, c, new QStandardItem(QStringLiteral("строка")));
    grid->setModel(&model);
    // The current cell is chosen before either picture is taken, so it cannot be what makes them
    // differ.
    grid->setCurrentIndex(model.index(1, 0));
    window.show();
    window.activateWindow();
    // A widget has the keyboard only while its window is active, so hasFocus() below depends on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (QWidget* w :
         {static_cast<QWidget*>(button), static_cast<QWidget*>(check), static_cast<QWidget*>(grid)}) {
        // Takes the focus away from the control, so that the first picture shows it without the
        // keyboard.
        window.setFocus();
        const QImage without = w->grab().toImage();
        w->setFocus(Qt::OtherFocusReason);  // as a dialog puts the keyboard at its opening
        ASSERT_TRUE(w->hasFocus());
        const QImage with = w->grab().toImage();
        // The images are compared pixel by pixel, so any visible mark of the focus is enough.
        EXPECT_NE(with, without) << w->metaObject()->className();
    }
}
