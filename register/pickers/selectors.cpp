/*
 * Describes six register pickers as PickerSection values and opens them. A section is data plus
 * small callbacks: result names the two variables that receive the code and the name in the given
 * mode, nameText builds the name shown, chooseMore copies further columns, and afterChoose
 * continues with another picker. The Select functions pass a section to PickFrom together with the
 * mode and the caller's row condition; SelectShtat instead prepares three related cursors itself
 * and runs a PickerForm. The steps communicate through named variables, so these must be declared
 * first, and UchRegim must be set before the speciality section is asked for its result.
 */
#include "register/pickers/selectors.h"

#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/commonlorvek.h"
#include "register/variables.h"
#include "shell/globals.h"

namespace pickers {

namespace {

const QString kModule = QStringLiteral("register");

// The pair is always code variable first, name variable second. With filterMode true, the
// department call gives {cOtdFilter, OtdFilter}; with false it gives {cOtd, Otd}. Names go through
// fromLatin1, so they must stay free of Cyrillic.
PickerResult both(bool filterMode, const char* filterCode, const char* filterName, const char* code,
                  const char* name) {
    return filterMode ? PickerResult{QString::fromLatin1(filterCode), QString::fromLatin1(filterName)}
                      : PickerResult{QString::fromLatin1(code), QString::fromLatin1(name)};
}

QString trimmedName(const data::Cursor& row, const char* field) {
    return row.value(QString::fromLatin1(field)).text().trimmed();
}

}  // namespace

QString StatusDolText(int status) {
    return StatusDol(status);
}

QString StatusSpecText(int status) {
    return StatusSpec(status);
}

QString NameWithGroup(const QString& name, const QString& groupLabel) {
    return name.trimmed() + QStringLiteral(" (") + groupLabel + QStringLiteral(")");
}

// Built on the first call and then shared by reference, as are the other sections below. Nothing
// that belongs to one opening may be stored in it; the mode therefore arrives as the argument of
// the callbacks.
const PickerSection& SelectOtdSection() {
    static const PickerSection s = [] {
        PickerSection p;
        p.form = QStringLiteral("SelectOtd");
        p.caption = QStringLiteral("Выбор отделения");
        p.alias = QStringLiteral("rOtd");
        p.nameField = QStringLiteral("Otd");
        p.codeField = QStringLiteral("cOtd");
        p.columns = {{QStringLiteral("Наименование"), QStringLiteral("Otd"), 470}};
        p.design = QSize(520, 420);
        p.result = [](bool f) { return both(f, "cOtdFilter", "OtdFilter", "cOtd", "Otd"); };
        return p;
    }();
    return s;
}

const PickerSection& SelectDolSection() {
    static const PickerSection s = [] {
        PickerSection p;
        p.form = QStringLiteral("SelectDol");
        p.caption = QStringLiteral("Выбор должности");
        p.alias = QStringLiteral("rDol");
        p.nameField = QStringLiteral("Dol");
        p.codeField = QStringLiteral("cDol");
        // The second element of a column is either a field of the dictionary or an expression such
        // as StatusDolBrow().
        p.columns = {{QStringLiteral("Наименование"), QStringLiteral("Dol"), 380},
                     {QStringLiteral("Комментарий"), QStringLiteral("StatusDolBrow()"), 160},
                     {QStringLiteral("Код позиции"), QStringLiteral("CodPosVse"), 85},
                     {QStringLiteral("Внутр. код"), QStringLiteral("cDol"), 75}};
        p.design = QSize(740, 440);
        p.result = [](bool f) { return both(f, "cDolFilter", "DolFilter", "cDol", "Dol"); };
        // Joins the post with the label of its own Status, so the name variable holds more than
        // the Dol column does.
        p.nameText = [](const data::Cursor& row) {
            return NameWithGroup(row.value(QStringLiteral("Dol")).text(),
                                 StatusDol(row.value(QStringLiteral("Status")).toInt()));
        };
        // Filter mode leaves at once, because a post picked as a search condition must not
        // overwrite the post details of the row being edited.
        p.chooseMore = [](const data::Cursor& row, bool filterMode) {
            if (filterMode) return;
            // One string serves as both the column read and the variable written, so the two names
            // must stay identical. A name added here also needs a declared variable.
            for (const char* f :
                 {"CodPosVse", "cGrupDol", "Status", "cSpec1", "cSpec2", "cSpec3", "cSpec4", "cSpec5"})
                shell::SetVar(QString::fromLatin1(f), row.value(QString::fromLatin1(f)));
        };
        // Row mode goes on to the post's staff-schedule positions, even when it has none.
        p.afterChoose = [](data::Cursor&, bool filterMode) {
            // The code is taken from the cDol variable, not from the cursor, so the choice must
            // already have been stored there when this runs.
            if (!filterMode) SelectShtat(core::Value(regvar::cDol.get()));
        };
        return p;
    }();
    return s;
}

const PickerSection& SelectSpecSection() {
    static const PickerSection s = [] {
        PickerSection p;
        p.form = QStringLiteral("SelectSpec");
        p.caption = QStringLiteral("Выбор специальности");
        p.alias = QStringLiteral("rSpec");
        p.nameField = QStringLiteral("Spec");
        p.codeField = QStringLiteral("cSpec");
        p.columns = {{QStringLiteral("Наименование"), QStringLiteral("Spec"), 420},
                     {QStringLiteral("Комментарий"), QStringLiteral("StatusSpecBrow()"), 170},
                     {QStringLiteral("Внутр. код"), QStringLiteral("cSpec"), 90}};
        p.design = QSize(720, 440);
        // Filter mode wins over UchRegim.
        p.result = [](bool f) {
            // UchRegim is read when the result is asked for, not when the section is built, which
            // lets one static section serve both targets. With f false and UchRegim true, the
            // choice goes to cSpecUch and SpecUch, and the current speciality stays untouched.
            if (!f && regvar::UchRegim.get())
                return PickerResult{QStringLiteral("cSpecUch"), QStringLiteral("SpecUch")};
            return both(f, "cSpecFilter", "SpecFilter", "cSpec", "Spec");
        };
        p.nameText = [](const data::Cursor& row) {
            return NameWithGroup(row.value(QStringLiteral("Spec")).text(),
                                 StatusSpec(row.value(QStringLiteral("Status")).toInt()));
        };
        return p;
    }();
    return s;
}

const PickerSection& SelectUchebSection() {
    static const PickerSection s = [] {
        PickerSection p;
        p.form = QStringLiteral("SelectUcheb");
        p.caption = QStringLiteral("Выбор учебного заведения");
        p.alias = QStringLiteral("Ucheb");
        p.nameField = QStringLiteral("Ucheb");
        p.codeField = QStringLiteral("cUcheb");
        p.columns = {{QStringLiteral("Наименование"), QStringLiteral("Ucheb"), 570}};
        p.hint = QStringLiteral(
            "Из справочника возможно выбрать следующие наименования: \"Немедицинское высшее учебное "
            "заведение\", \"Немедицинское среднее учебное заведение\",\"Прочие учебные заведения\".");
        p.design = QSize(620, 460);
        p.result = [](bool f) { return both(f, "cUchebFilter", "UchebFilter", "cUcheb", "Ucheb"); };
        p.nameText = [](const data::Cursor& row) { return trimmedName(row, "Ucheb"); };
        return p;
    }();
    return s;
}

const PickerSection& SelectStranaSection() {
    static const PickerSection s = [] {
        PickerSection p;
        p.form = QStringLiteral("SelectStrana");
        p.caption = QStringLiteral("Выбор страны");
        p.alias = QStringLiteral("Strana");
        p.nameField = QStringLiteral("Strana");
        p.codeField = QStringLiteral("cStrana");
        p.columns = {{QStringLiteral("Наименование"), QStringLiteral("Strana"), 420}};
        p.design = QSize(470, 400);
        p.hasFilterMode = false;
        // The argument is ignored because this section has no filter mode; there is just one pair
        // of targets.
        p.result = [](bool) { return PickerResult{QStringLiteral("cStrana"), QStringLiteral("Strana")}; };
        return p;
    }();
    return s;
}

const PickerSection& SelectShtatSection() {
    static const PickerSection s = [] {
        PickerSection p;
        p.form = QStringLiteral("SelectShtat");
        p.caption = QStringLiteral("Выбор должности из штатного расписания");
        p.alias = QStringLiteral("Shtat");
        // The post is already known when this picker opens, so the code it returns is the
        // department of the chosen position.
        p.codeField = QStringLiteral("cOtd");
        // The rDol and rOtd columns come from related tables, so the section needs the relations
        // that SelectShtat sets up before it opens the form.
        p.columns = {{QStringLiteral("Наименование должности"), QStringLiteral("rDol.Dol"), 240},
                     {QStringLiteral("Наименование отделения"), QStringLiteral("rOtd.Otd"), 210},
                     {QStringLiteral("Ставок"), QStringLiteral("StavShtat"), 60},
                     {QStringLiteral("Условия медицинской помощи"), QStringLiteral("VidOtdBrow()"), 230},
                     {QStringLiteral("Комментарий"), QStringLiteral("Komment"), 150}};
        p.design = QSize(920, 400);
        p.hasFilterMode = false;
        // Unlike the five dictionary sections, this one switches the change mark off.
        p.marksChange = false;
        p.result = [](bool) { return PickerResult{QStringLiteral("cOtd"), QStringLiteral("Otd")}; };
        // Reads rOtd wherever it currently stands. The name is right only while the relation on
        // cOtd keeps that cursor on the department of the Shtat row.
        p.nameText = [](const data::Cursor& row) {
            return row.session().cursor(QStringLiteral("rOtd")).value(QStringLiteral("Otd")).text();
        };
        p.chooseMore = [](const data::Cursor& row, bool) {
            shell::SetVar(regvar::cVidOtd.name(), row.value(QStringLiteral("cVidOtd")));
        };
        return p;
    }();
    return s;
}

void SelectOtd(bool filterMode, data::Cursor::Predicate extra) {
    PickFrom(SelectOtdSection(), {filterMode, std::move(extra)});
}

void SelectDol(bool filterMode, data::Cursor::Predicate extra) {
    PickFrom(SelectDolSection(), {filterMode, std::move(extra)});
}

void SelectSpec(bool filterMode, bool uchRegim, data::Cursor::Predicate extra) {
    // Must precede PickFrom, since the section's result callback reads it. It is assigned on each
    // call, so a call that omits uchRegim resets an earlier true.
    regvar::UchRegim = uchRegim;
    PickFrom(SelectSpecSection(), {filterMode, std::move(extra)});
}

void SelectUcheb(bool filterMode, data::Cursor::Predicate extra) {
    PickFrom(SelectUchebSection(), {filterMode, std::move(extra)});
}

data::Record SelectStrana(data::Cursor::Predicate extra) {
    return PickFrom(SelectStranaSection(), {false, std::move(extra)});
}

void SelectShtat(const core::Value& cDol) {
    data::Session& s = shell::Sess();
    data::Cursor& shtat = s.cursor(QStringLiteral("Shtat"));
    data::Cursor& rdol = s.cursor(QStringLiteral("rDol"));
    data::Cursor& rotd = s.cursor(QStringLiteral("rOtd"));
    // Remembered before the block, because Shtat is selected inside it, and selected again only
    // after the guards have gone.
    const int selected = s.selectedArea();
    {
        // The parent is guarded before its children, so that its relations settle them last.
        data::CursorState keepShtat(shtat);
        // Locals are destroyed in reverse order of declaration, so rOtd and rDol are given back
        // before Shtat. Keep the three declarations in this order.
        data::CursorState keepDol(rdol);
        data::CursorState keepOtd(rotd);
        // The relations seek the codes.
        rdol.setOrder(QStringLiteral("cDol"));
        rotd.setOrder(QStringLiteral("cOtd"));
        // The caller's relations are dropped first, so that only the two set below move other
        // tables.
        shtat.clearRelations();
        shtat.setOrder(QString());
        // The field is resolved once here, so the filter need not look it up by name for each row
        // it tests.
        const int field = shtat.field(QStringLiteral("cDol"));
        // A value that is not a number becomes 0, and the filter then keeps only rows whose cDol
        // is 0. Field and code are captured by value, so the filter does not depend on these
        // locals.
        const core::Decimal code = cDol.isNumber() ? cDol.num() : core::Decimal(0);
        shtat.setFilter([field, code](const data::Cursor& row) { return row.number(field) == code; });
        shtat.setRelation(QStringLiteral("cDol"), rdol);
        shtat.setRelation(QStringLiteral("cOtd"), rotd);
        s.select(QStringLiteral("Shtat"));
        // Comes after the filter and both relations, so that the form starts on a row of this post
        // with its department and post already in place.
        shtat.goTop();
        // Declared after the guards, so the form is destroyed before the cursors it shows are
        // restored.
        PickerForm form(SelectShtatSection(), shtat);
        form.exec();
    }
    s.select(selected);
}

// Text variables start empty and codes start at 0, which the rules and pickers read as nothing
// chosen.
void DeclarePickerVariables(data::Variables& v) {
    using core::ValueType;
    for (const char* n : {"UchebFilter", "Spec", "SpecUch", "Ucheb", "Strana"})
        v.declare(QString::fromLatin1(n), ValueType::Text, core::Value(QString()), kModule);
    // CodPosVse to cSpec5 are the targets of the post section's chooseMore; cVidOtd is filled by
    // the staff-schedule section.
    for (const char* n : {"cUchebFilter", "cOtd", "cVidOtd", "CodPosVse", "cGrupDol", "Status", "cSpec1",
                          "cSpec2", "cSpec3", "cSpec4", "cSpec5", "cSpec", "cSpecUch", "cUcheb", "cStrana"})
        v.declare(QString::fromLatin1(n), ValueType::Number, core::Value(0), kModule);
}

}  // namespace pickers
