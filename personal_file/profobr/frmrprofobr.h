#pragma once
// The professional-education section: its description, the list FrmrProfObr with "Отправить
// данные на ФРМР", and the edit form EditFrmrProfObr.
#include <QLineEdit>

#include "personal_file/framework/sectioneditor.h"
#include "personal_file/framework/sectionlist.h"
#include "personal_file/profobr/profobrrow.h"
#include "platform/forms/controls.h"

namespace pf {

const SectionDef& ProfObrSection();

class FrmrProfObrList : public SectionList {
    Q_OBJECT
  public:
    explicit FrmrProfObrList(data::Cursor& table);
    QPushButton* OtpravFrmr = nullptr;
    // "Отправить данные на ФРМР".
    void Otprav();
    // Opens editors through this (tests replace it to look at the working copy).
    std::function<void(const QString& tipKnopki, data::Record row, uint32_t recno)> editorOpener;

  protected:
    void openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) override;
    void addDisplayTexts(data::Record& row, bool fromLinks) const override;
};

class EditFrmrProfObr : public SectionEditor {
    Q_OBJECT
  public:
    EditFrmrProfObr(data::Cursor& table, data::Record row, const QString& tipKnopki, uint32_t recno);

    forms::CodeCombo* cMestoObr;
    QLineEdit* VuzSuz;
    QLineEdit* StranaObr;
    forms::CodeCombo* cRespubObr;
    forms::CodeCombo* cUrovenObr;
    QLineEdit* SpecObr;
    QLineEdit* KvalifObr;
    forms::NumberEdit* sGodObr;
    QLineEdit* SeriaDok;
    QLineEdit* NomerDok;
    forms::DateEdit* DateDok;
    forms::CheckBox* OkCelev;
    QLineEdit* RegCelev;
    QPushButton *VibratVuzSuz, *VibratStrana, *VibratSpecObr, *VibratKvalifObr, *VibratRegion;
    QPushButton *Dokument, *Dubl, *Celev;

    // The enabling rules 1 to 5 applied to the controls and the copy.
    void Enable();
    // The pickers and sub-dialogs behind the buttons.
    void PickVuzSuz();
    void PickStrana();
    void PickSpecObr();
    void PickKvalifObr();
    void PickRegion();

  protected:
    core::Verdict check(const core::RuleHooks& hooks) override;
    void normalise() override;

  private:
    // The working copy's table columns and display texts, typed.
    const TypedCopy<ProfObrRow, ProfObrTexts> copy_ = ProfObrCopy(row());
    void clearVuz();
    void clearSpec();
    QDate lastDate_;
};

// The list over the section table the menu prepared.
void OpenFrmrProfObr();

}  // namespace pf
