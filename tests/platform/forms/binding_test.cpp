/*
 * Checks how a binding carries values between the controls of a form and a store, which is either
 * a set of variables or a record. Most of the tests build the same small form, change its controls
 * and click its button. A click first writes the controls to the store, then hands the handler to
 * the runner, and afterwards shows the store in the controls again. The tests also cover names
 * that are refused, writing back to a table row and errors thrown by a handler.
 */
#include "platform/forms/binding.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "platform/core/error.h"
#include "platform/data/session.h"
#include "platform/forms/controls.h"

using namespace forms;

namespace {

// The text must be a valid decimal, because the parse result is dereferenced at once.
core::Value num(const char* s) {
    return core::Value(*core::Decimal::parse(QString::fromLatin1(s)));
}

// A form of four fields and one button, over whichever store the binding is given.
struct Form {
    // Declared before the binding so that it is destroyed after it: the binding is given a pointer
    // to this widget, which also owns the controls.
    QWidget widget;
    std::unique_ptr<Binding> binding;
    QStringList procedures;  // what the runner was asked to run
    // May be set after construction, since the button looks at it only when clicked.
    std::function<void()> onSave;
    QPushButton* save = nullptr;

    // A template, so that the same form runs over data::Variables and over data::Record.
    template <class Store>
    explicit Form(Store& store) {
        // This name becomes the first half of the procedure name given to the runner, as in
        // Details.SaveDetails.
        widget.setObjectName("Details");
        binding = std::make_unique<Binding>(&widget, store,
                                            [this](const QString& p, const std::function<void()>& h) {
                                                procedures << p;
                                                // The runner must call the handler itself; the
                                                // binding leaves that to it.
                                                h();
                                            });
        binding->bind(new QLineEdit(&widget), "Fam");
        binding->bind(new DateEdit(&widget), "bDate");
        binding->bind(new NumberEdit(&widget, 5, 2), "Stav");
        auto* named = new QCheckBox(&widget);
        // Bound without a name below, the check box goes by its object name, so this must be set
        // first.
        named->setObjectName("OkBaza");
        binding->bind(named);
        save = binding->addButton("SaveDetails", "Записать", QRect(10, 100, 90, 24), [this] {
            // Lets a test click the button without giving a handler, as calling an empty
            // std::function would throw.
            if (onSave) onSave();
        });
    }
    template <class W>
    W* get(const char* name) {
        // Gives nullptr both for a name that is not bound and for a control of another class.
        return qobject_cast<W*>(binding->control(name));
    }
};

}  // namespace

TEST(Binding, ControlsShowTheVariablesAndAButtonStoresThemBeforeItsHandler) {
    data::Variables vars;
    vars.set("Fam", core::Value("Иванов"));
    vars.set("bDate", core::Value(QDate(1980, 5, 1)));
    vars.set("Stav", num("0.75"));
    vars.set("OkBaza", core::Value(false));
    // Has no control, so it must stay out of names() and keep its value through the save.
    vars.set("Other", core::Value("не в форме"));
    Form f(vars);
    EXPECT_EQ(f.binding->names(), (QStringList{"Fam", "bDate", "Stav", "OkBaza"}));
    EXPECT_EQ(f.get<QLineEdit>("fam")->text(), "Иванов");  // names are case-insensitive
    EXPECT_EQ(f.get<DateEdit>("bDate")->value(), QDate(1980, 5, 1));
    EXPECT_EQ(f.get<NumberEdit>("Stav")->value(), *core::Decimal::parse("0.75"));
    EXPECT_EQ(f.binding->control("Other"), nullptr);
    EXPECT_EQ(f.save->objectName(), "SaveDetails");
    EXPECT_EQ(f.save->text(), "Записать");

    // The outer blanks are there to be lost: the store receives "Петров", and the edit itself
    // shows the trimmed text after the click, which proves that it was filled again from the
    // store.
    f.get<QLineEdit>("Fam")->setText("  Петров ");
    f.get<DateEdit>("bDate")->setValue(QDate(1981, 2, 3));
    f.get<QCheckBox>("OkBaza")->setChecked(true);
    QString famSeen;
    f.onSave = [&] {
        // Read inside the handler, because a check after the click could not tell whether the
        // store was written before or after it.
        famSeen = vars.get("Fam").text();
        vars.set("Stav", num("1.25"));  // a handler's own change shows in the form afterwards
    };
    f.save->click();
    EXPECT_EQ(f.procedures, QStringList{"Details.SaveDetails"});
    EXPECT_EQ(famSeen, "Петров");
    EXPECT_EQ(vars.get("bDate").date(), QDate(1981, 2, 3));
    EXPECT_TRUE(vars.get("OkBaza").logical());
    EXPECT_EQ(f.get<NumberEdit>("Stav")->value(), *core::Decimal::parse("1.25"));
    EXPECT_EQ(f.get<QLineEdit>("Fam")->text(), "Петров");
    EXPECT_EQ(vars.get("Other").text(), "не в форме");

    // Holds the bound names alone, in the order of binding.
    const data::Record edited = f.binding->edited();
    EXPECT_EQ(edited.names(), f.binding->names());
    EXPECT_EQ(edited.get("Fam").text(), "Петров");
}

TEST(Binding, ARecordBindingRefusesANameTheRecordLacksAndTheSameNameTwice) {
    data::Record working;
    working.set("Fam", core::Value("Иванов"));
    working.set("bDate", core::Value(QDate()));
    working.set("Stav", num("1"));
    working.set("OkBaza", core::Value(false));
    // All four names must already be in the record, since binding to a record throws for a name it
    // lacks.
    Form f(working);
    f.get<QLineEdit>("Fam")->setText("Сидоров");
    f.save->click();
    EXPECT_EQ(working.get("Fam").text(), "Сидоров");

    struct Case {
        const char* what;
        QString name;
    } cases[] = {
        {"not in the record", "Famm"}, {"bound already", "FAM"}, {"no name", ""}, {"blank name", "  "}};
    for (const Case& c : cases) {
        // The form's widget is the parent, so the edit is freed even though binding it throws.
        auto* e = new QLineEdit(&f.widget);
        EXPECT_THROW(f.binding->bind(e, c.name), core::Error) << c.what;
    }
    // Refused names leave no trace behind.
    EXPECT_EQ(f.binding->names().size(), 4);
}

TEST(Binding, TheRowGetsOnlyTheBoundColumns) {
    QTemporaryDir dir;
    data::Session s;
    data::TableDef def;
    def.name = "Row";
    def.fields = {{"Fam", 'C', 20, 0},
                  {"bDate", 'D', 8, 0},
                  {"Stav", 'N', 5, 2},
                  {"OkBaza", 'L', 1, 0},
                  {"Stamp", 'D', 8, 0}};
    data::Cursor& c = s.useTemp(def);
    data::Record row;
    row.set("Fam", core::Value("Иванов"));
    row.set("Stamp", core::Value(QDate(2026, 6, 1)));
    c.appendRecord(row);
    data::Variables vars;
    // The variables now hold the whole row, including the old stamp of 1 June. Only the four bound
    // names may go back on saving.
    c.scatterTo(vars);
    Form f(vars);
    f.onSave = [&] { f.binding->gatherInto(c); };
    f.get<QLineEdit>("Fam")->setText("Петров");
    f.get<NumberEdit>("Stav")->setValue(*core::Decimal::parse("0.5"));
    // Another procedure changes the stamp of the row while the form is open.
    c.setValue("Stamp", core::Value(QDate(2026, 6, 9)));
    c.commit();
    f.save->click();
    c.goTo(1);
    EXPECT_EQ(c.value("Fam").text(), "Петров");
    EXPECT_EQ(c.value("Stav").num(), *core::Decimal::parse("0.5"));
    EXPECT_EQ(c.value("Stamp").date(), QDate(2026, 6, 9));
}

// An error of a handler goes to the runner, which the program's is (the global error handler);
// it never crosses Qt's signal emission, which is built without the cleanups an exception needs
// (the sanitizer build finds what such an exception leaves behind).
TEST(Binding, WithoutARunnerTheHandlerRunsDirectlyAndAnErrorReachesTheRunner) {
    // Fam is not set here, yet binding it works: variables, unlike a record, need not hold the
    // name beforehand.
    data::Variables vars;
    QWidget w;
    w.setObjectName("Plain");
    Binding b(&w, vars);
    b.bind(new QLineEdit(&w), "Fam");
    QString seenByHandler;
    QPushButton* go =
        b.addButton("Go", "Пуск", QRect(0, 0, 10, 10), [&] { seenByHandler = vars.get("Fam").text(); });
    static_cast<QLineEdit*>(b.control("Fam"))->setText("Иванов");
    go->click();
    EXPECT_EQ(seenByHandler, "Иванов");  // stored before the handler ran, which ran directly

    QString caught;
    // This binding shares the widget and the variables with the first one but catches what the
    // handler throws, so click() below returns normally.
    Binding withRunner(&w, vars, [&](const QString&, const std::function<void()>& h) {
        try {
            h();
        } catch (const core::Error& e) {
            caught = e.message();
        }
    });
    QPushButton* fails =
        withRunner.addButton("Fails", "Пуск", QRect(0, 0, 10, 10), [] { throw core::Error("отказ"); });
    fails->click();
    EXPECT_EQ(caught, "отказ");
}
