#pragma once
// The qualification-category section: its description, the list FrmrKateg (adding asks the add
// mode and fills the new category from a register row) and the edit form EditFrmrKateg. The
// section is open when any of OkObshObraz, OkKategNeMed and OkKateg holds.
#include <QLineEdit>

#include "personal_file/framework/sectioneditor.h"
#include "personal_file/framework/sectionlist.h"
#include "personal_file/kateg/kategrules.h"
#include "platform/forms/controls.h"

namespace pf {

const SectionDef& KategSection();

KategSource KategSourceOf(const LorvekRow& row);
KategSource KategSourceOf(const data::Record& chosen);
// Fills the blank row for the add mode; the speciality or the post is dropped by OkKategNeMed.
void PrefillKategRow(data::Record& row, int mode, const WorkerContext& worker, bool okKategNeMed,
                     const KategLookups& look);

// Whether the three flags of the run let the section be changed.
bool KategOpen();

class FrmrKategList : public SectionList {
    Q_OBJECT
  public:
    explicit FrmrKategList(data::Cursor& table);
    std::function<void(const QString& tipKnopki, data::Record row, uint32_t recno)> editorOpener;

  protected:
    void openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) override;
    void addDisplayTexts(data::Record& row, bool fromLinks) const override;
};

class EditFrmrKateg : public SectionEditor {
    Q_OBJECT
  public:
    EditFrmrKateg(data::Cursor& table, data::Record row, const QString& tipKnopki, uint32_t recno);

    forms::CodeCombo* cKateg;
    forms::DateEdit* DateKateg;
    QLineEdit* SpecDop;
    QLineEdit* DolFrmr;
    QPushButton *VibratSpecDop, *VibratDol;

    void PickSpecDop();
    void PickDol();
    // The enabling made once, on opening.
    void Init() override;

  protected:
    core::Verdict check(const core::RuleHooks& hooks) override;

  private:
    void clearBoth();
    const TypedCopy<KategRow, KategTexts> copy_ = KategCopy(row());
};

void OpenFrmrKateg();

}  // namespace pf
