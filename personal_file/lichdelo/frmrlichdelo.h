#pragma once
// The posts-held section ("Личное дело"): its description, the list FrmrLichDelo with the button
// of the periods of non-performance, and the edit form EditFrmrLichDelo.
#include <QLineEdit>

#include "personal_file/framework/sectioneditor.h"
#include "personal_file/framework/sectionlist.h"
#include "personal_file/lichdelo/rules.h"
#include "platform/forms/controls.h"

namespace pf {

const SectionDef& LichDeloSection();

class FrmrLichDeloList : public SectionList {
    Q_OBJECT
  public:
    explicit FrmrLichDeloList(data::Cursor& table);
    QPushButton* NeIspol = nullptr;
    // "Добавить" with its add modes; "Удалить"; the periods of the current record.
    void AddLichDelo();
    void DelLichDelo();
    void OpenNeIspol();
    // Opens editors through this (tests replace it to look at the working copy).
    std::function<void(const QString& tipKnopki, data::Record row, uint32_t recno)> editorOpener;
    // The working copy of a new record of add mode 1 to 3.
    data::Record newRow(int mode);

  protected:
    void openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) override;
    void addDisplayTexts(data::Record& row, bool fromLinks) const override;
};

class EditFrmrLichDelo : public SectionEditor {
    Q_OBJECT
  public:
    EditFrmrLichDelo(data::Cursor& table, data::Record row, const QString& tipKnopki, uint32_t recno);

    QLineEdit* DolFrmr;
    forms::CodeCombo* cVidOkl;
    forms::NumberEdit* Stavka;
    forms::DateEdit* sDate;
    forms::DateEdit* eDate;
    forms::CodeCombo* cOsnovUvol;
    QLineEdit* PrichUvol;
    forms::CheckBox* OkCelev;
    QLineEdit* OtdFrmr;
    QLineEdit* SubOtd;
    QPushButton *VibratDol, *VibratPrich, *VibratOtd, *VibratSubOtd;

    // The enabling of the basis, the reason and the subdivision.
    void Enable();
    void PickDol();
    void PickPrich();
    void PickOtd();
    void PickSubOtd();
    // "Записать": the rule chain, the confirmation, the write and the request.
    bool SaveLichDelo();
    // The mode and the record after the last save ("APPEND" until the first one).
    const QString& mode() const { return mode_; }
    uint32_t savedRecno() const { return recno_; }

  protected:
    core::Verdict check(const core::RuleHooks& hooks) override;

  private:
    // The values being saved: the copy's row, with the record edited (none while appending).
    lichdelo::LichDeloRow values() const;
    const TypedCopy<lichdelo::LichDeloRow, lichdelo::LichDeloTexts> copy_ = lichdelo::LichDeloCopy(row());
    void tips();
    QString mode_;
    uint32_t recno_;
};

// What "Временное неисполнение функциональных обязанностей" opens over the post record at
// `lichDeloRecno`: the periods' list, which the module puts here.
void SetNeIspolOpener(std::function<void(uint32_t lichDeloRecno)> open);

// The variables named like the post record's fields, which the periods read while they run
// (those another folder declared already are shared).
void DeclareLichDeloVariables(data::Variables& v);

// The list over the section table the menu prepared.
void OpenFrmrLichDelo();

}  // namespace pf
