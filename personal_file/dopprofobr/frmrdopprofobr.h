#pragma once
// The additional-professional-education section: its description, the list FrmrDopProfObr and
// the edit form EditFrmrDopProfObr.
#include <QLineEdit>

#include "personal_file/dopprofobr/dopprofobrrow.h"
#include "personal_file/framework/sectioneditor.h"
#include "personal_file/framework/sectionlist.h"
#include "platform/forms/controls.h"

namespace pf {

const SectionDef& DopProfObrSection();

class FrmrDopProfObrList : public SectionList {
    Q_OBJECT
  public:
    explicit FrmrDopProfObrList(data::Cursor& table);
    // Opens editors through this (tests replace it to look at the working copy).
    std::function<void(const QString& tipKnopki, data::Record row, uint32_t recno)> editorOpener;

  protected:
    void openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) override;
    void addDisplayTexts(data::Record& row, bool fromLinks) const override;
};

class EditFrmrDopProfObr : public SectionEditor {
    Q_OBJECT
  public:
    EditFrmrDopProfObr(data::Cursor& table, data::Record row, const QString& tipKnopki, uint32_t recno);

    forms::CodeCombo* cVidDopObr;
    forms::DateEdit* DateDok;
    QLineEdit* SeriaDok;
    QLineEdit* NomerDok;
    forms::NumberEdit* KolChasov;
    QLineEdit* Tema;
    QLineEdit* VuzSuz;
    QLineEdit* SpecDop;
    QPushButton *VibratVuzSuz, *VibratSpecDop;

    // The enabling rules applied to the controls.
    void Enable();
    void PickVuzSuz();
    void PickSpecDop();

  protected:
    core::Verdict check(const core::RuleHooks& hooks) override;

  private:
    // The working copy's table columns and display texts, typed.
    const TypedCopy<DopProfObrRow, DopProfObrTexts> copy_ = DopProfObrCopy(row());
    QDate lastDate_;
};

void OpenFrmrDopProfObr();

}  // namespace pf
