#pragma once
// The periods of non-performance of one post record: the list FrmrNeIspol over the record's
// periods and the edit form EditFrmrNeIspol. The record's values stand in the variables named like
// its fields while they run.
#include <QPushButton>

#include "common/myform.h"
#include "personal_file/framework/sectioneditor.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace data {
class Cursor;
}

namespace pf {

const SectionDef& NeIspolSection();

class FrmrNeIspolList : public myform {
    Q_OBJECT
  public:
    FrmrNeIspolList(data::Cursor& table, uint32_t lichDeloRecno);
    QPushButton* Dobavit = nullptr;
    QPushButton* Redaktirovat = nullptr;
    QPushButton* Udalit = nullptr;
    forms::Grid* grid() const { return grid_; }
    void Add();
    void Edit();
    void Delete();
    // Opens editors through this (tests replace it).
    std::function<void(const QString& tipKnopki, data::Record row, uint32_t recno)> editorOpener;

  protected:
    void Init() override;
    bool KeyPress(QKeyEvent* e) override;

  private:
    bool onPeriod() const;
    void open(const QString& tipKnopki, data::Record row, uint32_t recno);
    data::Cursor& table_;
    uint32_t lichDeloRecno_;
    forms::Grid* grid_ = nullptr;
};

class EditFrmrNeIspol : public SectionEditor {
    Q_OBJECT
  public:
    EditFrmrNeIspol(data::Cursor& table, data::Record row, const QString& tipKnopki, uint32_t recno,
                    uint32_t lichDeloRecno);
    forms::CodeCombo* cPrichNeis;
    forms::DateEdit* sDateNeis;
    forms::DateEdit* eDateNeis;
    bool SaveNeIspol();
    const QString& mode() const { return mode_; }

  protected:
    core::Verdict check(const core::RuleHooks& hooks) override;

  private:
    QString mode_;
    uint32_t recno_;
    uint32_t lichDeloRecno_;
};

// The periods restricted to the post record at `lichDeloRecno` of FrmrLichDelo, in start order;
// afterwards the table is unrestricted in its default order again.
void OpenFrmrNeIspol(uint32_t lichDeloRecno);

}  // namespace pf
