#pragma once
// The awards section: its description, the list Nagrad and the edit form EditNagrad. Only the
// kinds the federal register knows queue a create or an update; a delete queues its request
// whatever the kind. The section has no gate and is open to workers not registered.
#include <QLineEdit>

#include "personal_file/framework/sectioneditor.h"
#include "personal_file/framework/sectionlist.h"
#include "personal_file/nagrad/nagradrules.h"
#include "platform/forms/controls.h"

namespace pf {

const SectionDef& NagradSection();

class NagradList : public SectionList {
    Q_OBJECT
  public:
    explicit NagradList(data::Cursor& table);
    std::function<void(const QString& tipKnopki, data::Record row, uint32_t recno)> editorOpener;

  protected:
    // Around the editor the relation to the kinds goes and the kinds stand in position order.
    void openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) override;
    void addDisplayTexts(data::Record& row, bool fromLinks) const override;
};

class EditNagrad : public SectionEditor {
    Q_OBJECT
  public:
    EditNagrad(data::Cursor& table, data::Record row, const QString& tipKnopki, uint32_t recno);

    forms::CodeCombo* cVidNagr;
    forms::DateEdit* DateNagrad;
    QLineEdit* NomDokNagr;
    QLineEdit* VidNagrDr;
    forms::CheckBox* NagrDrOrg;

    void Enable();

  protected:
    core::Verdict check(const core::RuleHooks& hooks) override;
    void normalise() override;
    QString requestKind(bool append) const override;
    QString confirmText() const override;

  private:
    // The order's number as the user left it, blanks around it gone.
    void trimNomDokNagr();
    data::Cursor& table_;
    const TypedCopy<NagradRow, NagradTexts> copy_ = NagradCopy(row());
};

void OpenNagrad();

}  // namespace pf
