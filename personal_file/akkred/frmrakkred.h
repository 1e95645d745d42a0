#pragma once
// The accreditation section: the list FrmrAkkred with the per-worker load from the federal
// register, and the viewer EditFrmrAkkred. Accreditation records come only from the federal
// register: adding, saving and deleting refuse and nothing reaches the table or the queue.
#include <QLineEdit>

#include "personal_file/akkred/akkredrow.h"
#include "personal_file/framework/sectioneditor.h"
#include "personal_file/framework/sectionlist.h"
#include "platform/forms/controls.h"

namespace pf {

const SectionDef& AkkredSection();

inline const QString kAkkredOneRow =
    QStringLiteral("На данный момент можно занести только одну запись по аккредитации.");
QString AkkredDeleteRefusal();
QString AkkredSaveRefusal();

class FrmrAkkredList : public SectionList {
    Q_OBJECT
  public:
    explicit FrmrAkkredList(data::Cursor& table);
    QPushButton* Zagruz = nullptr;  // "Загрузить данные с ФРМР"

    // "Добавить": a blank record of the first accreditation when the worker has none.
    void AddAkkred();
    // "Удалить": refused.
    void DeleteAkkred();
    // "Загрузить данные с ФРМР".
    void Zagruzit();
    std::function<void(const QString& tipKnopki, data::Record row, uint32_t recno)> editorOpener;

  protected:
    void openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) override;
    void addDisplayTexts(data::Record& row, bool fromLinks) const override;
};

class EditFrmrAkkred : public SectionEditor {
    Q_OBJECT
  public:
    EditFrmrAkkred(data::Cursor& table, data::Record row, const QString& tipKnopki, uint32_t recno);

    forms::DateEdit* DateAkkred;
    forms::CodeCombo* cVidAkkred;
    forms::CodeCombo* cProfStand;
    QLineEdit* Spec;
    QLineEdit* VuzSuz;
    QPushButton* VibratVuzSuz;
    QLineEdit* SeriaDok;
    QLineEdit* NomerDok;
    QLineEdit* RegNomer;
    forms::CheckBox* OkVremSvid;

    void Enable();
    void PickVuzSuz();
    // "Записать": refused, nothing stored.
    void Refuse();
    void Init() override;

  protected:
    core::Verdict check(const core::RuleHooks& hooks) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const TypedCopy<AkkredRow, AkkredTexts> copy_ = AkkredCopy(row());
};

void OpenFrmrAkkred();

}  // namespace pf
