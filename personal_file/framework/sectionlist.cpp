/*
 * Shows one worker's rows of a section table and runs adding, editing and deleting on them.
 * OpenSection prepares the cursor with filter, links, order and first row, runs the list, and
 * SectionScope undoes this on the way out. The list, its grid model and its commands share that
 * one cursor, so the commands act on its current row. Once an editor returns, the dictionaries are
 * linked again before the grid is refreshed.
 */
#include "personal_file/framework/sectionlist.h"

#include <QKeyEvent>

#include "personal_file/framework/savesection.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace pf {

SectionList::SectionList(const SectionDef& def, data::Cursor& table, const QString& title, int designWidth,
                         int designHeight)
    : myform(designWidth, designHeight), def_(def), table_(table), worker_(WorkerContext::current()) {
    setWindowTitle(title);
    auto* label = new QLabel(QStringLiteral("Ф.И.О. работника"), this);
    label->setGeometry(10, 12, 120, 22);
    Fio = new QLineEdit(this);
    Fio->setObjectName(QStringLiteral("Fio"));
    Fio->setReadOnly(true);
    Fio->setText(worker_.fio);
    Fio->setGeometry(135, 10, designWidth - 145, 24);

    grid_ = new forms::Grid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    auto* model = new forms::CursorModel(table_, grid_);
    for (const SectionColumn& c : def_.columns) model->addColumn(c.header, c.expression);
    grid_->setCursorModel(model);
    // With a design height of 500 the grid ends at 42 + 370 = 412 and the buttons start at 420, so
    // both offsets have to change together.
    grid_->setGeometry(10, 42, designWidth - 20, designHeight - 130);
    // Columns after their contents and captions; a list that sets its own widths does so after.
    grid_->fitColumns((designWidth - 20) / 3);

    const int y = designHeight - 80;
    auto button = [this, y](const char* name, const char* caption, int x, void (SectionList::*fn)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, y, 130, 28);
        connect(b, &QPushButton::clicked, this, fn);
        return b;
    };
    Dobavit = button("Dobavit", "Добавить", 10, &SectionList::Add);
    Redaktirovat = button("Redaktirovat", "Редактировать", 150, &SectionList::Edit);
    Udalit = button("Udalit", "Удалить", 290, &SectionList::Delete);
    // Editing stays enabled behind a closed gate so a row can still be opened; the editor disables
    // its own save button by the same flag.
    if (def_.gate && !def_.gate->get()) {
        Dobavit->setEnabled(false);
        Udalit->setEnabled(false);
    }
}

void SectionList::Init() {
    myform::Init();
    grid_->syncToCursor();
    grid_->setFocus();
}

// Keeps Edit and Delete from acting at end of file or on a row with another owner key.
bool SectionList::rowIsWorkers() const {
    if (table_.eof()) return false;
    return table_.value(def_.ownerKey).toInt() == worker_.cPrsnl;
}

data::Record SectionList::blankRow() const {
    data::Record r = data::Cursor::blankRecord(table_.fields());
    r.set(def_.ownerKey, core::Value(worker_.cPrsnl));
    addDisplayTexts(r, false);
    // Runs last, so the section's defaults can replace the values set above. The cursor must still
    // stand where the list left it, since an empty list is recognised by the current row not being
    // the worker's.
    if (def_.prefill) def_.prefill(r, worker_, !rowIsWorkers());
    return r;
}

void SectionList::Add() {
    openEditor(QStringLiteral("APPEND"), blankRow(), 0);
    afterEditor();
}

void SectionList::Edit() {
    if (!rowIsWorkers()) return;
    data::Record r = table_.scatter();
    addDisplayTexts(r, true);
    openEditor(QStringLiteral("EDIT"), std::move(r), table_.recno());
    afterEditor();
}

void SectionList::Delete() {
    if (!rowIsWorkers()) return;
    // Checked before the question, so the user is not asked to confirm a deletion that cannot be
    // queued.
    if (!QueueReady()) return;
    if (!Continue(QStringLiteral("удалить запись?"))) return;
    const uint32_t recno = table_.recno();
    if (!DeleteSectionRow(table_, recno, def_.kindDelete)) {
        // The record may have been changed or deleted elsewhere, so the grid is redrawn after a
        // failure too.
        grid_->refresh();
        return;
    }
    table_.goTop();
    grid_->refresh();
    forms::dialogs().showWait(QStringLiteral("Удаление произведено"));
}

void SectionList::afterEditor() {
    LinkSection(def_, table_);
    grid_->refresh();
}

bool SectionList::KeyPress(QKeyEvent* e) {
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

QString related(const data::Cursor& table, const char* alias, const char* field) {
    for (data::Cursor* child : table.relationChildren())
        if (child->alias().compare(QLatin1String(alias), Qt::CaseInsensitive) == 0)
            return child->eof() ? QString() : child->text(child->field(QLatin1String(field))).trimmed();
    return QString();
}

void LinkSection(const SectionDef& def, data::Cursor& table) {
    // Old links go first, so repeated calls rebuild the set from the definition. A dictionary the
    // session does not find is skipped, and related() then gives an empty text for it.
    table.clearRelations();
    data::Session& s = shell::Sess();
    for (const SectionRelation& r : def.relations)
        if (data::Cursor* child = s.find(r.child)) table.setRelation(r.key, *child);
}

namespace {
// Puts the section table back however the list ends.
class SectionScope {
  public:
    SectionScope(const SectionDef& def, data::Cursor& t) : def_(def), t_(t) {}
    ~SectionScope() {
        // An exception escaping a destructor would terminate the program, so a failure to restore
        // is swallowed here.
        try {
            t_.clearFilter();
            t_.clearRelations();
            if (!def_.listTag.isEmpty()) t_.setOrder(def_.ownerKey);
        } catch (...) {
        }
    }

  private:
    const SectionDef& def_;
    data::Cursor& t_;
};
}  // namespace

void OpenSection(const SectionDef& def, const std::function<void()>& openList) {
    data::Session& s = shell::Sess();
    data::Cursor& t = s.cursor(def.table);
    s.select(def.table);
    // Created before the filter is set, so an exception in a later step still restores the table.
    SectionScope scope(def, t);
    const int owner = t.field(def.ownerKey);
    const core::Decimal cPrsnl(WorkerContext::current().cPrsnl);
    t.setFilter([owner, cPrsnl](const data::Cursor& c) { return c.number(owner) == cPrsnl; });
    LinkSection(def, t);
    if (!def.listTag.isEmpty()) t.setOrder(def.listTag);
    // Comes after the filter and order, because the cursor may stand on another worker's row. For
    // a worker without rows, rowIsWorkers() is then false.
    t.goTop();
    // Has to block until the list is closed: the table is restored as soon as this call returns.
    openList();
}

}  // namespace pf
