/*
 * Shows the periods of one post record in a list and edits one of them in a form. OpenFrmrNeIspol
 * narrows the shared FrmrNeIspol cursor and runs the list; Add and Edit pass a record to the form,
 * which stores its controls, checks, asks and writes through the neispol functions, while Delete
 * calls them directly. The list, the check and the writing use the same cursor, so its filter,
 * order and position are shared state. The variables cLichDelo, cPrsnl, sDate and eDate have to be
 * set beforehand, because they are read here by name.
 */
#include "personal_file/neispol/frmrneispol.h"

#include <QKeyEvent>
#include <QLabel>

#include "personal_file/framework/formlayout.h"
#include "personal_file/framework/savesection.h"
#include "personal_file/neispol/rules.h"
#include "personal_file/neispol/store.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "platform/forms/dialogs.h"
#include "shell/dictionaries.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace pf {

namespace {

const QString kAppend = QStringLiteral("APPEND");
const QString kEdit = QStringLiteral("EDIT");

// A variable that is not defined gives an empty value instead of a null dereference.
core::Value var(const char* name) {
    const core::Value* v = shell::Vars().find(QLatin1String(name));
    return v ? *v : core::Value();
}

}  // namespace

const SectionDef& NeIspolSection() {
    static const SectionDef def = [] {
        SectionDef d;
        d.table = QStringLiteral("FrmrNeIspol");
        d.listTag = QStringLiteral("sDateNeis");
        d.columns = {{QStringLiteral("Причина"), QStringLiteral("BrowPrichNeIspolFrmr()")},
                     {QStringLiteral("Дата начала"), QStringLiteral("sDateNeis")},
                     {QStringLiteral("Дата окончания"), QStringLiteral("eDateNeis")}};
        // Adding and deleting a period also count as an update of the post's card, so no create or
        // delete kind is set. The neispol store spells the same request name itself; a change here
        // has to be made there too.
        d.kindUpdate = QStringLiteral("PersonCardUpdate");
        return d;
    }();
    return def;
}

// --- The list --------------------------------------------------------------------------------

FrmrNeIspolList::FrmrNeIspolList(data::Cursor& table, uint32_t lichDeloRecno)
    : myform(720, 400), table_(table), lichDeloRecno_(lichDeloRecno) {
    setObjectName(QStringLiteral("FrmrNeIspol"));
    setWindowTitle(QStringLiteral("Временное неисполнение функциональных обязанностей"));
    grid_ = new forms::Grid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    auto* model = new forms::CursorModel(table_, grid_);
    // The section's column order fixes the indexes 0 to 2 used for the widths below, so reordering
    // the columns means moving the widths as well.
    for (const SectionColumn& c : NeIspolSection().columns) model->addColumn(c.header, c.expression);
    grid_->setCursorModel(model);
    grid_->setGeometry(10, 10, 700, 310);
    grid_->setColumnWidth(0, 420);
    grid_->setColumnWidth(1, 120);
    grid_->setColumnWidth(2, 120);
    auto button = [this](const char* name, const char* caption, int x, void (FrmrNeIspolList::*fn)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 340, 130, 28);
        connect(b, &QPushButton::clicked, this, fn);
        return b;
    };
    Dobavit = button("Dobavit", "Добавить", 10, &FrmrNeIspolList::Add);
    Redaktirovat = button("Redaktirovat", "Редактировать", 150, &FrmrNeIspolList::Edit);
    Udalit = button("Udalit", "Удалить", 290, &FrmrNeIspolList::Delete);
}

void FrmrNeIspolList::Init() {
    myform::Init();
    grid_->syncToCursor();
    grid_->setFocus();
}

bool FrmrNeIspolList::onPeriod() const {
    // The end of the table is tested first, so no row is read when the list is empty. The number
    // is compared again, despite the filter, because the cursor is shared and may have been left
    // on another record's row.
    return !table_.eof() &&
           core::Decimal(lichdelo::NeIspolColumns().read(table_).cLichDelo) == var("cLichDelo").num();
}

void FrmrNeIspolList::open(const QString& tipKnopki, data::Record row, uint32_t recno) {
    if (editorOpener) {
        editorOpener(tipKnopki, std::move(row), recno);
    } else {
        // The form is a local object, so Show is relied on to return only once the form is closed;
        // the refresh below then shows what was saved.
        EditFrmrNeIspol form(table_, std::move(row), tipKnopki, recno, lichDeloRecno_);
        form.Show();
    }
    grid_->refresh();
}

void FrmrNeIspolList::Add() {
    data::Record r = data::Cursor::blankRecord(table_.fields());
    lichdelo::NeIspolRow n = lichdelo::NeIspolFromRecord(r);
    // The new row carries its owner and number from the start, although the save takes both from
    // the post record again.
    n.cPrsnl = var("cPrsnl").toInt();
    n.cLichDelo = var("cLichDelo").num().toInt64();
    lichdelo::NeIspolColumns().intoRecord(n, r);
    open(kAppend, std::move(r), 0);
}

void FrmrNeIspolList::Edit() {
    // Enter in the grid also leads here, with an empty list too, so the guard cannot be left to
    // the buttons.
    if (!onPeriod()) return;
    open(kEdit, table_.scatter(), table_.recno());
}

void FrmrNeIspolList::Delete() {
    if (!onPeriod()) return;
    // Asked before DelNeIspol puts its question, so that the user does not confirm a delete whose
    // request could not be queued.
    if (!QueueReady()) return;
    try {
        neispol::DelNeIspol(shell::Sess(), table_.recno(), lichDeloRecno_);
    } catch (const shell::FrmrNotQueued&) {
        ErrorMes(kTextNotQueued);
    } catch (const dbf::Error& e) {
        ErrorMes(e.kind() == dbf::ErrorKind::RecordLocked ? kTextLocked : e.message());
    }
    // Runs after a failed or declined delete as well, since the cursor may have moved meanwhile.
    grid_->refresh();
}

bool FrmrNeIspolList::KeyPress(QKeyEvent* e) {
    // Tab and Enter get their special meaning only while the grid has the focus; on the buttons
    // the base form handles them.
    if (focusWidget() == grid_) {
        if (e->key() == Qt::Key_Tab) {
            Dobavit->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            Edit();
            return true;
        }
    }
    return myform::KeyPress(e);
}

void OpenFrmrNeIspol(uint32_t lichDeloRecno) {
    data::Session& s = shell::Sess();
    data::Cursor& t = s.cursor(QStringLiteral("FrmrNeIspol"));
    const core::Decimal number = var("cLichDelo").num();
    // The number and the resolved fields are captured by value: the filter outlives this
    // statement, keeps to the record chosen at opening, and does not look the fields up again for
    // each row.
    t.setFilter([fields = lichdelo::NeIspolColumns().fields(t), number](const data::Cursor& c) {
        return core::Decimal(lichdelo::NeIspolColumns().read(c, fields).cLichDelo) == number;
    });
    t.setOrder(QStringLiteral("sDateNeis"));
    // Comes after the filter and the order, so that the list starts on the earliest period of this
    // post record.
    t.goTop();
    // Undoes the filter and the order on the way out, by an exception too. It is declared before
    // the list and therefore destroyed after it, so the list never shows the unfiltered table. Its
    // destructor swallows errors because an exception leaving a destructor would end the program.
    struct Restore {
        data::Cursor& t;
        ~Restore() {
            try {
                t.clearFilter();
                t.setOrder(QStringLiteral("cPrsnl"));
            } catch (...) {
            }
        }
    } restore{t};
    FrmrNeIspolList list(t, lichDeloRecno);
    list.Show();
}

// --- The edit form ---------------------------------------------------------------------------

EditFrmrNeIspol::EditFrmrNeIspol(data::Cursor& table, data::Record row, const QString& tipKnopki,
                                 uint32_t recno, uint32_t lichDeloRecno)
    : SectionEditor(NeIspolSection(), table, std::move(row), tipKnopki, recno, 560, 200),
      mode_(tipKnopki),
      recno_(recno),
      lichDeloRecno_(lichDeloRecno) {
    setObjectName(QStringLiteral("EditFrmrNeIspol"));
    setWindowTitle(QStringLiteral("Редактирование временного неисполнение функциональных обязанностей"));
    forms::Binding& b = binding();
    auto label = [this](const char* text, int y) { return FieldLabel(this, text, 10, y, 170); };
    label("Причина неисполнения", 12);
    cPrichNeis = new forms::CodeCombo(this);
    cPrichNeis->setLabels(aPrichNeIspolFrmr.labels());
    b.bind(cPrichNeis, QStringLiteral("cPrichNeis"))->setGeometry(185, 12, 360, 24);
    label("Дата начала", 46);
    sDateNeis = b.bind(new forms::DateEdit(this), QStringLiteral("sDateNeis"));
    sDateNeis->setGeometry(185, 46, 100, 24);
    label("Дата окончания", 80);
    eDateNeis = b.bind(new forms::DateEdit(this), QStringLiteral("eDateNeis"));
    eDateNeis->setGeometry(185, 80, 100, 24);
    Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    Zapisat->setObjectName(QStringLiteral("Zapisat"));
    Zapisat->setGeometry(350, 164, 100, 27);
    connect(Zapisat, &QPushButton::clicked, this, [this] { SaveNeIspol(); });
}

// The hooks are not used: CheckNeIspol runs the rule table without them.
core::Verdict EditFrmrNeIspol::check(const core::RuleHooks&) {
    neispol::Check c;
    const lichdelo::NeIspolRow r = lichdelo::NeIspolFromRecord(tableValues());
    c.period.cPrichNeis = r.cPrichNeis;
    c.period.sDateNeis = r.sDateNeis;
    c.period.eDateNeis = r.eDateNeis;
    c.sDate = var("sDate").date();
    c.eDate = var("eDate").date();
    c.today = core::today();
    // The record's other periods, read past the list's restriction and order.
    data::Cursor& t = shell::Sess().cursor(QStringLiteral("FrmrNeIspol"));
    // The list stands on this same cursor, so its state has to be held before the filter and the
    // order are changed for the scan.
    data::CursorState keep(t);
    t.clearFilter();
    // The order decides which clash the user sees: the overlap rule names the last match, here the
    // one with the latest start.
    t.setOrder(QStringLiteral("sDateNeis"));
    const core::Decimal number = var("cLichDelo").num();
    const auto fields = lichdelo::NeIspolColumns().fields(t);
    for (t.goTop(); !t.eof(); t.skip()) {
        const lichdelo::NeIspolRow other = lichdelo::NeIspolColumns().read(t, fields);
        if (core::Decimal(other.cLichDelo) != number) continue;
        // Without this an edited period would clash with its own stored row, as when 01.03-10.03
        // is extended to 12.03. A new period has no stored row, so nothing is skipped for it.
        if (mode_ == kEdit && t.recno() == recno_) continue;
        c.others.push_back(other);
    }
    return neispol::CheckNeIspol(c);
}

bool EditFrmrNeIspol::SaveNeIspol() {
    // Has to come first: the check and the written row both read the values stored here, not the
    // controls.
    binding().store();
    if (!QueueReady()) return false;
    const core::Verdict verdict = check({});
    if (verdict.blocked()) {
        ErrorMes(verdict.error);
        if (QWidget* w = binding().control(verdict.focus)) w->setFocus();
        return false;
    }
    if (!Continue(QStringLiteral("записать ?"))) return false;
    const lichdelo::NeIspolRow r = lichdelo::NeIspolFromRecord(tableValues());
    // The owner and the number are the post record's: SaveNeIspol takes them from it.
    lichdelo::NeIspolRow p;
    p.cPrichNeis = r.cPrichNeis;
    p.sDateNeis = r.sDateNeis;
    p.eDateNeis = r.eDateNeis;
    try {
        // Record 0 makes the store append. The returned number and the edit mode are then kept
        // together, so a second press of the button rewrites the same row instead of adding
        // another. When the call throws, both keep their old values and a retry starts from the
        // same state.
        recno_ = neispol::SaveNeIspol(shell::Sess(), p, mode_ == kEdit ? recno_ : 0, lichDeloRecno_);
        mode_ = kEdit;
    } catch (const shell::FrmrNotQueued&) {
        ErrorMes(kTextNotQueued);
        return false;
    } catch (const dbf::Error& e) {
        // The period held elsewhere, or the table failing: nothing written, the form keeps its values.
        ErrorMes(e.kind() == dbf::ErrorKind::RecordLocked ? kTextLocked : e.message());
        return false;
    }
    forms::dialogs().showWait(QStringLiteral("Запись произведена"));
    return true;
}

}  // namespace pf
