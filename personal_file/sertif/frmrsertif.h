#pragma once
// The certificate section: its description, the list FrmrSertif (adding asks the add mode and
// fills the new certificate from a register row) and the edit form EditFrmrSertif.
#include <QLineEdit>

#include "personal_file/framework/sectioneditor.h"
#include "personal_file/framework/sectionlist.h"
#include "personal_file/sertif/sertifrules.h"
#include "platform/forms/controls.h"

namespace pf {

const SectionDef& SertifSection();

// What a register row lends a new certificate: the current row (mode 1) or the post chooser's
// values (mode 2) give the same four fields.
SertifSource SertifSourceOf(const LorvekRow& row);
SertifSource SertifSourceOf(const data::Record& chosen);
// Fills the blank row for the add mode and shows the prefill's messages.
void PrefillSertifRow(data::Record& row, int mode, const WorkerContext& worker, const SertifLookups& look);

class FrmrSertifList : public SectionList {
    Q_OBJECT
  public:
    explicit FrmrSertifList(data::Cursor& table);
    // Opens editors through this (tests replace it to look at the working copy).
    std::function<void(const QString& tipKnopki, data::Record row, uint32_t recno)> editorOpener;

  protected:
    void openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) override;
    void addDisplayTexts(data::Record& row, bool fromLinks) const override;
};

class EditFrmrSertif : public SectionEditor {
    Q_OBJECT
  public:
    EditFrmrSertif(data::Cursor& table, data::Record row, const QString& tipKnopki, uint32_t recno);

    forms::DateEdit* DateExamen;
    forms::DateEdit* DateVidach;
    QLineEdit* SeriaDok;
    QLineEdit* NomerDok;
    QLineEdit* VuzSuz;
    QLineEdit* SpecDop;
    QPushButton *VibratVuzSuz, *VibratSpecDop;

    void Enable();
    void PickVuzSuz();
    void PickSpecDop();

  protected:
    core::Verdict check(const core::RuleHooks& hooks) override;

  private:
    const TypedCopy<SertifRow, SertifTexts> copy_ = SertifCopy(row());
};

void OpenFrmrSertif();

}  // namespace pf
