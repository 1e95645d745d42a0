#pragma once
// The postgraduate section: its description, the list FrmrPosleVuz and the edit form
// EditFrmrPosleVuz with its degree dialog.
#include <QLineEdit>

#include "personal_file/framework/sectioneditor.h"
#include "personal_file/framework/sectionlist.h"
#include "personal_file/poslevuz/rules.h"
#include "platform/forms/controls.h"

namespace pf {

const SectionDef& PosleVuzSection();

class FrmrPosleVuzList : public SectionList {
    Q_OBJECT
  public:
    explicit FrmrPosleVuzList(data::Cursor& table);
    std::function<void(const QString& tipKnopki, data::Record row, uint32_t recno)> editorOpener;

  protected:
    void openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) override;
    void addDisplayTexts(data::Record& row, bool fromLinks) const override;
};

class EditFrmrPosleVuz : public SectionEditor {
    Q_OBJECT
  public:
    EditFrmrPosleVuz(data::Cursor& table, data::Record row, const QString& tipKnopki, uint32_t recno);

    forms::CodeCombo* cMestoObr;
    QLineEdit* VuzSuz;
    QLineEdit* StranaObr;
    forms::CodeCombo* cRespubObr;
    forms::CodeCombo* cVidPosle;
    QLineEdit* SpecDop;
    forms::NumberEdit* sGodPosle;
    forms::CheckBox* OkUchNast;
    QLineEdit* SeriaDok;
    QLineEdit* NomerDok;
    forms::DateEdit* DateDok;
    forms::CheckBox* OkCelev;
    QLineEdit* RegCelev;
    QPushButton *VibratVuzSuz, *VibratStrana, *VibratSpecDop, *VibratRegion;
    QPushButton *UchStep, *Dokument, *Dubl, *Celev;

    // The enabling rules 1 to 8 applied to the controls and the copy.
    void Enable();
    PosleVuzControls controls() const;
    void PickVuzSuz();
    void PickStrana();
    void PickSpecDop();
    void PickRegion();
    void OpenUchStep();

  protected:
    core::Verdict check(const core::RuleHooks& hooks) override;
    void normalise() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The working copy's table columns and display texts, typed.
    const TypedCopy<PosleVuzRow, PosleVuzTexts> copy_ = PosleVuzCopy(row());
    void clearVuz();
    QDate lastDate_;
};

void OpenFrmrPosleVuz();

}  // namespace pf
