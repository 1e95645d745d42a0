/*
 * Runs the qualification-category section from the list to the edited row. KategSection supplies
 * the table, relations, columns and request kinds that both the list and the editor are built on;
 * its prefill asks for the add mode, takes source values and hands them to PrefillKateg. The
 * editor works on its row through copy_, so the pickers, the bound fields and the check meet in
 * one record, with binding().store() and load() moving values between it and the widgets. The
 * pfvar flags must be set before the list or the editor opens, since both read them while opening.
 */
#include "personal_file/kateg/frmrkateg.h"

#include <QLabel>

#include "personal_file/forms/frmrappregimask.h"
#include "personal_file/framework/formlayout.h"
#include "personal_file/pickers/frmrselectrecvdol.h"
#include "personal_file/pickers/selectfrmrdol.h"
#include "personal_file/pickers/selectfrmrspecdop.h"
#include "personal_file/variables.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "register/variables.h"
#include "shell/dictionaries.h"
#include "shell/globals.h"
#include "shell/variables.h"

namespace pf {

KategSource KategSourceOf(const LorvekRow& row) {
    KategSource s;
    s.DateKateg = row.DateKateg;
    s.cKateg = row.cKateg;
    s.cSpec = row.cSpec;
    s.cDol = row.cDol;
    return s;
}

// The chosen record may lack some of the names: get() then yields a default Value instead of
// dereferencing a null pointer.
KategSource KategSourceOf(const data::Record& chosen) {
    auto get = [&chosen](const char* f) -> core::Value {
        const core::Value* v = chosen.find(QString::fromLatin1(f));
        return v ? *v : core::Value();
    };
    KategSource s;
    s.DateKateg = get("DateKateg").date();
    s.cKateg = get("cKateg").toInt();
    s.cSpec = get("cSpec").num().toInt64();
    s.cDol = get("cDol").num().toInt64();
    return s;
}

void PrefillKategRow(data::Record& row, int mode, const WorkerContext& worker, bool okKategNeMed,
                     const KategLookups& look) {
    // Any mode other than 1 or 2 leaves src empty, so the row gets no date and zero codes.
    KategSource src;
    // lorvekRow() reads the row afresh, so the prefill sees the category as the table holds it
    // now, not as it was when the file was opened.
    if (mode == 1) src = KategSourceOf(worker.lorvekRow());
    if (mode == 2) src = KategSourceOf(ChoosePost());
    const KategPrefill p = PrefillKateg(src, okKategNeMed, look);
    // update() reads the whole row first and writes it back whole, so cPrsnl, which is not
    // assigned here, keeps its value. The local cSpec and cDol of the prefill are not stored:
    // KategRow has only the federal codes.
    KategCopy(row).update([&p](KategRow& r, KategTexts& t) {
        r.DateKateg = p.DateKateg;
        r.cKateg = p.cKateg;
        r.cSpecDop = static_cast<int>(p.cSpecDop);
        r.cDolFrmr = static_cast<int>(p.cDolFrmr);
        t = KategTexts{p.SpecDop, p.DolFrmr};
    });
}

bool KategOpen() {
    return KategAllowed(pfvar::OkObshObraz, pfvar::OkKategNeMed, pfvar::OkKateg);
}

const SectionDef& KategSection() {
    // Built on the first call and shared afterwards by reference, so nothing that depends on the
    // worker may be fixed in it.
    static const SectionDef def = [] {
        SectionDef d;
        d.table = QStringLiteral("FrmrKateg");
        d.listTag = QStringLiteral("DateKateg");
        // The FrmrSpecDop and FrmrDol names in the columns below, and the related() calls in
        // addDisplayTexts, depend on these two links.
        d.relations = {{QStringLiteral("cSpecDop"), QStringLiteral("FrmrSpecDop")},
                       {QStringLiteral("cDolFrmr"), QStringLiteral("FrmrDol")}};
        d.columns = {{QStringLiteral("Дата присвоения"), QStringLiteral("DateKateg")},
                     {QStringLiteral("Категория"), QStringLiteral("KategBrow()")},
                     {QStringLiteral("Специальность"), QStringLiteral("FrmrSpecDop.SpecDop")},
                     {QStringLiteral("Должность"), QStringLiteral("FrmrDol.DolFrmr")}};
        // Three flags open the section: the list and the editor test them themselves.
        d.asksAddMode = true;
        // OkKategNeMed is read when a row is being added, not when the definition is built; a
        // captured copy would go stale once the flag changes.
        d.prefill = [](data::Record& r, const WorkerContext& w, bool) {
            PrefillKategRow(r, FrmrAppRegimAsk(), w, pfvar::OkKategNeMed, KategTableLookups());
        };
        d.kindCreate = QStringLiteral("PersonEducationQualificationCreate");
        d.kindUpdate = QStringLiteral("PersonEducationQualificationUpdate");
        d.kindDelete = QStringLiteral("PersonEducationQualificationDelete");
        return d;
    }();
    return def;
}

// --- The list --------------------------------------------------------------------------------

FrmrKategList::FrmrKategList(data::Cursor& table)
    : SectionList(KategSection(), table, QStringLiteral("Квалификационная категория"), 860, 420) {
    setObjectName(QStringLiteral("FrmrKateg"));
    // Widths go by position and must follow the order of d.columns in KategSection.
    grid()->setColumnWidth(0, 110);
    grid()->setColumnWidth(1, 90);
    grid()->setColumnWidth(2, 300);
    grid()->setColumnWidth(3, 300);
    // Closes adding and deleting only; the editor makes the same test in Init for its own save
    // button.
    if (!KategOpen()) {
        Dobavit->setEnabled(false);
        Udalit->setEnabled(false);
    }
}

// Both texts are written even when they stay empty, so the copy always has the names that the
// editor's fields are bound to. The names come through the relations of table(), not by looking up
// the codes in r.
void FrmrKategList::addDisplayTexts(data::Record& r, bool fromLinks) const {
    KategTexts shown;
    const KategRow row = KategColumns().fromRecord(r);
    // A code of 0 means nothing is chosen, so its text stays empty and the linked dictionary is
    // not asked.
    if (fromLinks && row.cSpecDop > 0)
        shown.SpecDop = SpecDopDisplay(related(table(), "FrmrSpecDop", "SpecDop"),
                                       related(table(), "FrmrSpecDop", "Grup"));
    if (fromLinks && row.cDolFrmr > 0)
        shown.DolFrmr =
            DolFrmrText(related(table(), "FrmrDol", "DolFrmr"), related(table(), "FrmrDol", "Grup"));
    KategTextColumns().intoRecord(shown, r);
}

void FrmrKategList::openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) {
    ShowEditor<EditFrmrKateg>(editorOpener, table(), tipKnopki, std::move(row), recno);
}

void OpenFrmrKateg() {
    // The list lives on the stack and is gone when this call returns.
    FrmrKategList list(shell::Sess().cursor(QStringLiteral("FrmrKateg")));
    list.Show();
}

// --- The edit form ---------------------------------------------------------------------------

EditFrmrKateg::EditFrmrKateg(data::Cursor& table, data::Record row, const QString& tipKnopki, uint32_t recno)
    : SectionEditor(KategSection(), table, std::move(row), tipKnopki, recno, 720, 230) {
    setObjectName(QStringLiteral("EditFrmrKateg"));
    setWindowTitle(QStringLiteral("Редактирование квалификационной категории"));
    forms::Binding& b = binding();
    auto label = [this](const char* text, int y) { return FieldLabel(this, text, 10, y, 280); };
    auto button = [this](const char* name, const QRect& g, void (EditFrmrKateg::*fn)()) {
        return PickButton(this, name, g, fn);
    };
    const int x = 290;
    label("Категория", 12);
    cKateg = new forms::CodeCombo(this);
    cKateg->setLabels(aKateg.labels());
    b.bind(cKateg, QStringLiteral("cKateg"))->setGeometry(x, 12, 140, 24);
    label("Дата присвоения", 46);
    DateKateg = b.bind(new forms::DateEdit(this), QStringLiteral("DateKateg"));
    DateKateg->setGeometry(x, 46, 100, 24);
    label("Специальность для медицинского образования", 80);
    // Bound to a display text, not to a table column. The field cannot be typed into, so the name
    // changes only together with its code, through PickSpecDop or PickDol.
    SpecDop = b.bind(new QLineEdit(this), QStringLiteral("SpecDop"));
    SpecDop->setReadOnly(true);
    SpecDop->setEnabled(false);
    SpecDop->setGeometry(x, 80, 325, 24);
    VibratSpecDop = button("VibratSpecDop", {x + 335, 80, 85, 24}, &EditFrmrKateg::PickSpecDop);
    label("Должность для немедицинского образования", 114);
    DolFrmr = b.bind(new QLineEdit(this), QStringLiteral("DolFrmr"));
    DolFrmr->setReadOnly(true);
    DolFrmr->setEnabled(false);
    DolFrmr->setGeometry(x, 114, 325, 24);
    VibratDol = button("VibratDol", {x + 335, 114, 85, 24}, &EditFrmrKateg::PickDol);

    Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    Zapisat->setObjectName(QStringLiteral("Zapisat"));
    Zapisat->setGeometry(510, 194, 100, 27);
    connect(Zapisat, &QPushButton::clicked, this, [this] { Save(); });
}

void EditFrmrKateg::Init() {
    SectionEditor::Init();
    // The choice between speciality and post is made once, when the form opens.
    const KategEnabled e = KategEnabling(pfvar::OkKategNeMed, KategOpen());
    // The pick buttons are only ever switched off here, so a button that SectionEditor::Init has
    // disabled is not opened again. The save button is set both ways.
    if (!e.VibratSpecDop) VibratSpecDop->setEnabled(false);
    if (!e.VibratDol) VibratDol->setEnabled(false);
    Zapisat->setEnabled(e.Zapisat);
}

// A category carries a speciality or a post, not both, so either pick first drops both codes and
// both names. Clearing a code without its name would leave the form showing a choice that the row
// no longer holds.
void EditFrmrKateg::clearBoth() {
    copy_.update([](KategRow& r, KategTexts& t) {
        r.cSpecDop = r.cDolFrmr = 0;
        t = KategTexts{};
    });
}

void EditFrmrKateg::PickSpecDop() {
    // The typed category and date go into the copy first; otherwise load() at the end would put
    // the copy's older values back over them.
    binding().store();
    clearBoth();
    const data::Record r = SelectFrmrSpecDopCurrent();
    // Puts the picked code and its name into the copy; the field shows the name only after load().
    takePickedAsIs(r, "cSpecDop", "SpecDop");
    binding().load();
}

void EditFrmrKateg::PickDol() {
    binding().store();
    // Same order as in PickSpecDop: store, clear, pick, load. The previous choice has left the
    // copy before the picker opens.
    clearBoth();
    const data::Record r = SelectFrmrDol();
    takePickedAsIs(r, "cDolFrmr", "DolFrmr");
    binding().load();
}

core::Verdict EditFrmrKateg::check(const core::RuleHooks& hooks) {
    // Kept in a local because KategCheck holds the context by reference while the rules run.
    EduContext ctx = eduContext();
    return CheckKateg(copy_.row(), ctx, pfvar::OkKategNeMed, KategTableLookups(), hooks);
}

}  // namespace pf
