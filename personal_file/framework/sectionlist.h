#pragma once
// The list form of a section: the worker's name, a read-only grid over the section table (which
// the section menu filtered to the worker, linked and ordered), "Добавить", "Редактировать" and
// "Удалить". In the grid Tab goes to "Добавить", Enter presses "Редактировать", Esc closes.
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <functional>

#include "common/myform.h"
#include "personal_file/framework/section.h"
#include "personal_file/framework/workercontext.h"
#include "platform/forms/grid.h"

namespace data {
class Cursor;
}

namespace pf {

class SectionList : public myform {
    Q_OBJECT
  public:
    SectionList(const SectionDef& def, data::Cursor& table, const QString& title, int designWidth,
                int designHeight);

    // Whether the table's current row is the worker's (an empty list has none).
    bool rowIsWorkers() const;
    // A row of zero codes, empty texts and dates, false flags; the owner key the worker's; then
    // the section's defaults.
    data::Record blankRow() const;

    void Add();
    void Edit();
    void Delete();

    const SectionDef& def() const { return def_; }
    data::Cursor& table() const { return table_; }
    const WorkerContext& worker() const { return worker_; }
    forms::Grid* grid() const { return grid_; }

    QLineEdit* Fio = nullptr;
    QPushButton* Dobavit = nullptr;
    QPushButton* Redaktirovat = nullptr;
    QPushButton* Udalit = nullptr;

  protected:
    // Opens the section's edit form on the row ("APPEND": recno 0).
    virtual void openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) = 0;
    // The display texts a row adds to the working copy (names of the linked dictionary rows).
    virtual void addDisplayTexts(data::Record& row, bool fromLinks) const {
        (void)row;
        (void)fromLinks;
    }
    bool KeyPress(QKeyEvent* e) override;
    void Init() override;
    void afterEditor();

  private:
    const SectionDef& def_;
    data::Cursor& table_;
    WorkerContext worker_;
    forms::Grid* grid_ = nullptr;
};

// The trimmed `field` of the dictionary row linked to the section table under `alias`; empty
// when the table has no such link or the link found no row.
QString related(const data::Cursor& table, const char* alias, const char* field);

// What a test puts in place of a section's modal edit form.
using EditorOpener = std::function<void(const QString& tipKnopki, data::Record row, uint32_t recno)>;

// A list's "Добавить"/"Редактировать": the opener when one is set, else the section's edit form
// `Editor`, shown modal over the table.
template <class Editor>
void ShowEditor(const EditorOpener& opener, data::Cursor& table, const QString& tipKnopki, data::Record row,
                uint32_t recno) {
    if (opener) {
        opener(tipKnopki, std::move(row), recno);
        return;
    }
    Editor form(table, std::move(row), tipKnopki, recno);
    form.Show();
}

// Links the section table to its dictionaries again (after an editor's pickers moved them).
void LinkSection(const SectionDef& def, data::Cursor& table);

// The section menu's steps around a list: the table filtered to the worker, linked, ordered by
// the list's tag and on its first row; `openList` runs; then the filter and the links go and the
// order is the owner key again (a section without a list tag keeps its order), whatever way the
// list ended.
void OpenSection(const SectionDef& def, const std::function<void()>& openList);

}  // namespace pf
