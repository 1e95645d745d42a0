/*
 * Builds the list and the edit form for a worker's additional professional education on top of the
 * shared section classes. One SectionDef gives both windows their table, links, columns and
 * prefill. The list adds the names behind a row's codes and hands the row to an editor. There the
 * controls are bound by field name, while copy_ gives typed access to the same working row. Named
 * events run Enable or tidy the subject, the pickers set a code together with its name, and check
 * passes the typed copy to the rules with lookups on the tables.
 */
#include "personal_file/dopprofobr/frmrdopprofobr.h"

#include <QLabel>
#include <QRegularExpressionValidator>

#include "personal_file/dopprofobr/rules.h"
#include "personal_file/forms/frmrappregimask.h"
#include "personal_file/framework/formlayout.h"
#include "personal_file/framework/stpcontacts.h"
#include "personal_file/pickers/frmrselectrecvdol.h"
#include "personal_file/pickers/selectfrmrspecdop.h"
#include "personal_file/pickers/selectfrmrvuzsuz.h"
#include "personal_file/variables.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "register/variables.h"
#include "shell/dictionaries.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace pf {

// Built on the first call and shared by the list and the form, so the reference stays valid for
// both.
const SectionDef& DopProfObrSection() {
    static const SectionDef def = [] {
        SectionDef d;
        d.table = QStringLiteral("FrmrDopProfObr");
        d.listTag = QStringLiteral("DateDok");
        // These links let the columns below and related() reach a name such as FrmrVuzSuz.VuzSuz
        // from the code kept in the row.
        d.relations = {{QStringLiteral("cVuzSuz"), QStringLiteral("FrmrVuzSuz")},
                       {QStringLiteral("cSpecDop"), QStringLiteral("FrmrSpecDop")}};
        d.columns = {{QStringLiteral("Дата документа"), QStringLiteral("DateDok")},
                     {QStringLiteral("Вид ДПО"), QStringLiteral("BrowVidDopProfObr()")},
                     {QStringLiteral("Количество часов"), QStringLiteral("KolChasov")},
                     {QStringLiteral("Образовательное учреждение"), QStringLiteral("FrmrVuzSuz.VuzSuz")},
                     {QStringLiteral("Специальность"), QStringLiteral("FrmrSpecDop.SpecDop")},
                     {QStringLiteral("Серия документа"), QStringLiteral("SeriaDok")},
                     {QStringLiteral("Номер документа"), QStringLiteral("NomerDok")}};
        d.gate = &pfvar::OkDopProfObr;
        d.asksAddMode = true;
        d.prefill = [](data::Record& r, const WorkerContext& w, bool) {
            DopProfObrCopy(r).update([&w](DopProfObrRow& row, DopProfObrTexts& texts) {
                // Set before the question is asked, so a new record starts as kind 1 whichever
                // mode comes back.
                row.cVidDopObr = 1;
                const int mode = FrmrAppRegimAsk();
                // Mode 1 takes the main post's dates, mode 2 a post the user chooses.
                const LorvekRow l = mode == 1   ? w.lorvekRow()
                                    : mode == 2 ? LorvekRow::fromRecord(ChoosePost())
                                                : LorvekRow();
                // For a mode other than 1 or 2 the post is a default LorvekRow and this call
                // returns at once, leaving only the kind filled in.
                PrefillDopProfObr(row, texts, mode, l.DtPovKv, l.cSpec, PrefillTableLookups());
            });
        };
        d.kindCreate = QStringLiteral("PersonEducationExtCreate");
        d.kindUpdate = QStringLiteral("PersonEducationExtUpdate");
        d.kindDelete = QStringLiteral("PersonEducationExtDelete");
        return d;
    }();
    return def;
}

// --- The list --------------------------------------------------------------------------------

FrmrDopProfObrList::FrmrDopProfObrList(data::Cursor& table)
    : SectionList(DopProfObrSection(), table, QStringLiteral("Дополнительное профессиональное образование"),
                  980, 470) {
    setObjectName(QStringLiteral("FrmrDopProfObr"));
    // One width for each column of DopProfObrSection, in the same order: the third, 70, belongs to
    // the hours. The sum is 940, which fits the 960 wide grid. A column added to the section needs
    // a width here and a higher loop bound.
    const int widths[] = {90, 170, 70, 250, 190, 70, 100};
    for (int i = 0; i < 7; ++i) grid()->setColumnWidth(i, widths[i]);
    grid()->setGeometry(10, 42, 960, 300);
    auto* stp =
        new QLabel(QStringLiteral("Если в справочнике нет учебного заведения, тогда надо обратиться в СТП "
                                  "ЕГИСЗ") +
                       StpContacts(),
                   this);
    stp->setObjectName(QStringLiteral("Stp"));
    stp->setWordWrap(true);
    stp->setGeometry(10, 348, 960, 36);
}

// Fills the two names that the table itself does not hold. Without links both stay empty but are
// still written, so the record does not keep names from an earlier row.
void FrmrDopProfObrList::addDisplayTexts(data::Record& r, bool fromLinks) const {
    DopProfObrTexts texts;
    if (fromLinks) {
        texts.VuzSuz = related(table(), "FrmrVuzSuz", "VuzSuz");
        const QString name = related(table(), "FrmrSpecDop", "SpecDop");
        // A row without a speciality code, or whose link gives no name, keeps an empty text
        // instead of a group standing alone.
        if (DopProfObrColumns().fromRecord(r).cSpecDop > 0 && !name.isEmpty())
            texts.SpecDop = SpecDopDisplay(name, related(table(), "FrmrSpecDop", "Grup"));
    }
    DopProfObrTextColumns().intoRecord(texts, r);
}

void FrmrDopProfObrList::openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) {
    ShowEditor<EditFrmrDopProfObr>(editorOpener, table(), tipKnopki, std::move(row), recno);
}

void OpenFrmrDopProfObr() {
    // The list lives on the stack and is destroyed as soon as Show returns.
    FrmrDopProfObrList list(shell::Sess().cursor(QStringLiteral("FrmrDopProfObr")));
    list.Show();
}

// --- The edit form ---------------------------------------------------------------------------

EditFrmrDopProfObr::EditFrmrDopProfObr(data::Cursor& table, data::Record row, const QString& tipKnopki,
                                       uint32_t recno)
    : SectionEditor(DopProfObrSection(), table, std::move(row), tipKnopki, recno, 760, 330) {
    setObjectName(QStringLiteral("EditFrmrDopProfObr"));
    setWindowTitle(QStringLiteral("Редактирование дополнительного профессионального образования"));
    // The names given to bind have to match those in DopProfObrColumns and DopProfObrTextColumns,
    // because copy_ reads the same fields by them.
    forms::Binding& b = binding();
    auto label = [this](const char* text, int y) { return FieldLabel(this, text, 10, y, 200); };
    auto button = [this](const char* name, const QRect& g, void (EditFrmrDopProfObr::*fn)()) {
        return PickButton(this, name, g, fn);
    };
    const int x = 215;
    label("Вид ДПО", 12);
    cVidDopObr = new forms::CodeCombo(this);
    cVidDopObr->setLabels(aVidDopProfObrFrmr.labels());
    b.bind(cVidDopObr, QStringLiteral("cVidDopObr"))->setGeometry(x, 12, 300, 24);

    label("Дата выдачи документа", 46);
    DateDok = b.bind(new forms::DateEdit(this), QStringLiteral("DateDok"));
    DateDok->setGeometry(x, 46, 100, 24);

    label("Серия документа", 80);
    SeriaDok = b.bind(new QLineEdit(this), QStringLiteral("SeriaDok"));
    SeriaDok->setMaxLength(6);
    SeriaDok->setGeometry(x, 80, 90, 24);

    label("Номер документа", 114);
    NomerDok = b.bind(new QLineEdit(this), QStringLiteral("NomerDok"));
    // Thirteen characters leave room for 11 to 13 digits, which rule 6c answers with a warning and
    // not an error.
    NomerDok->setMaxLength(13);
    NomerDok->setGeometry(x, 114, 160, 24);

    label("Количество часов", 148);
    KolChasov = b.bind(new forms::NumberEdit(this, 4, 0), QStringLiteral("KolChasov"));
    KolChasov->setGeometry(x, 148, 60, 24);

    label("Тематика", 182);
    Tema = b.bind(new QLineEdit(this), QStringLiteral("Tema"));
    Tema->setMaxLength(250);
    Tema->setGeometry(x, 182, 530, 24);

    label("Образовательное учреждение", 216);
    VuzSuz = b.bind(new QLineEdit(this), QStringLiteral("VuzSuz"));
    // Not typed by hand: the name changes only together with its code, through PickVuzSuz or the
    // clearing on a date edit.
    VuzSuz->setEnabled(false);
    VuzSuz->setGeometry(x, 216, 430, 24);
    VibratVuzSuz = button("VibratVuzSuz", {655, 216, 90, 24}, &EditFrmrDopProfObr::PickVuzSuz);

    label("Специальность", 250);
    SpecDop = b.bind(new QLineEdit(this), QStringLiteral("SpecDop"));
    // Also filled only with its code. Enable does not touch this button, since the choice of
    // speciality does not depend on the date.
    SpecDop->setEnabled(false);
    SpecDop->setGeometry(x, 250, 430, 24);
    VibratSpecDop = button("VibratSpecDop", {655, 250, 90, 24}, &EditFrmrDopProfObr::PickSpecDop);

    Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    Zapisat->setObjectName(QStringLiteral("Zapisat"));
    Zapisat->setGeometry(545, 292, 100, 27);
    connect(Zapisat, &QPushButton::clicked, this, [this] { Save(); });

    lastDate_ = copy_.row().DateDok;
    // Handlers are found by event name, so the strings here must equal those passed to fire below.
    // Both a new date and a fresh pick can change the button or the tooltip, hence Enable on each.
    on(QStringLiteral("open"), [this] { Enable(); });
    on(QStringLiteral("cVidDopObr"), [this] { Enable(); });
    on(QStringLiteral("DateDok"), [this] { Enable(); });
    on(QStringLiteral("picked"), [this] { Enable(); });
    on(QStringLiteral("Tema"),
       [this] { copy_.update([](DopProfObrRow& r, DopProfObrTexts&) { r.Tema = NormTema(r.Tema); }); });
    // Qt emits activated only for a choice made by the user, so setting the index from code does
    // not raise this event.
    connect(cVidDopObr, qOverload<int>(&QComboBox::activated), this,
            [this](int) { fire(QStringLiteral("cVidDopObr")); });
    // Typing a date drops the institution, which was chosen for the old one.
    connect(DateDok, &QLineEdit::textEdited, this, [this](const QString&) {
        // textEdited is not emitted by setText, so loading a row into the form leaves its
        // institution alone. Code and name are dropped together; rule 8 then finds code 0 until
        // the user picks again.
        copy_.update([](DopProfObrRow& r, DopProfObrTexts& t) {
            r.cVuzSuz = 0;
            t.VuzSuz.clear();
        });
        VuzSuz->clear();
        // Enable runs only when editing finishes, so without this the old name would stay in the
        // tooltip while the date is being typed.
        VuzSuz->setToolTip(QString());
    });
    connect(DateDok, &QLineEdit::editingFinished, this, [this] { fire(QStringLiteral("DateDok")); });
    // The subject is tidied once editing ends. Doing it on each keystroke would trim the space
    // just typed between two words.
    connect(Tema, &QLineEdit::editingFinished, this, [this] { fire(QStringLiteral("Tema")); });
}

// Decides from copy_, not from the controls, so a change has to be in the working copy before this
// runs.
void EditFrmrDopProfObr::Enable() {
    const DopProfObrEnabled e = DopProfObrEnabling(copy_.row(), copy_.texts());
    VibratVuzSuz->setEnabled(e.VibratVuzSuz);
    VuzSuz->setToolTip(e.VuzSuzToolTip);
}

void EditFrmrDopProfObr::PickVuzSuz() {
    // The date goes to the picker because rule 8a later tests the chosen institution against that
    // same date. Enable keeps the button off until the date is valid.
    pickPair("cVuzSuz", "VuzSuz", [this] { return SelectFrmrVuzSuz(copy_.row().DateDok); });
}

void EditFrmrDopProfObr::PickSpecDop() {
    // No date is passed: rule 9a tests the speciality by its code alone.
    pickPairAsIs("cSpecDop", "SpecDop", [] { return SelectFrmrSpecDopCurrent(); });
}

core::Verdict EditFrmrDopProfObr::check(const core::RuleHooks& hooks) {
    // The hooks arrive const, so a copy is changed. Only the warning handler is replaced, which
    // shows the text of rule 6c in a message box; the other hooks stay as the caller set them.
    core::RuleHooks h = hooks;
    h.warning = [](const QString& text) { OkMesAlarm(text); };
    return CheckDopProfObr(copy_.row(), eduContext(), DopProfObrTableLookups(), h);
}

}  // namespace pf
