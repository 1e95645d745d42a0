#pragma once
// The general-education section: its description, the list FrmrObshObraz with "Загрузить
// данные с ФРМР", and the edit form EditFrmrObshObraz. A worker may have several rows; the
// section's requests name only the worker.
#include <QLineEdit>

#include "personal_file/framework/sectioneditor.h"
#include "personal_file/framework/sectionlist.h"
#include "platform/forms/controls.h"

namespace pf {

const SectionDef& ObshObrazSection();

class FrmrObshObrazList : public SectionList {
    Q_OBJECT
  public:
    explicit FrmrObshObrazList(data::Cursor& table);
    QPushButton* ZagruzFrmr = nullptr;
    // "Загрузить данные с ФРМР".
    void Zagruz();
    std::function<void(const QString& tipKnopki, data::Record row, uint32_t recno)> editorOpener;

  protected:
    void openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) override;
};

class EditFrmrObshObraz : public SectionEditor {
    Q_OBJECT
  public:
    EditFrmrObshObraz(data::Cursor& table, data::Record row, const QString& tipKnopki, uint32_t recno);

    QLineEdit* ObrazovUch;
    forms::DateEdit* DateDok;
    QLineEdit* SeriaDok;
    QLineEdit* NomerDok;
    forms::CodeCombo* cProfKurs;
    forms::DateEdit* DtProfKurs;

  protected:
    core::Verdict check(const core::RuleHooks& hooks) override;
};

void OpenFrmrObshObraz();

}  // namespace pf
