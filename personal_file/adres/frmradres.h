#pragma once
// The addresses of a worker's personal file: the list FrmrAdres with "Добавить подобную" and
// "Загрузить данные с ФРМР", the edit form EditFrmrAdres over the region's FIAS table, and its
// pickers FiasRegion, FiasNaselPunkt, FiasRaionNaselPunkt and FiasUlica.
#include <QLabel>
#include <QLineEdit>
#include <memory>
#include <optional>

#include "personal_file/adres/adresrow.h"
#include "personal_file/fias/adresrules.h"
#include "personal_file/fias/fiastable.h"
#include "personal_file/framework/sectioneditor.h"
#include "personal_file/framework/sectionlist.h"
#include "platform/forms/controls.h"
#include "register/pickers/picker.h"

namespace pf {

const SectionDef& AdresSection();

// The working copy of an address made ready for the editor, with the region's FIAS table open;
// nullopt when the editor must not open (its message already shown).
struct PreparedAdres {
    data::Record row;
    std::unique_ptr<fias::FiasTable> table;
    fias::AdresMode mode = fias::AdresMode::Add;
    int kolAdres = 0;
    bool kindEditable = true;
};
std::optional<PreparedAdres> PrepareAdres(fias::AdresMode mode, data::Record row, int kolAdres,
                                          long long otherKind);

class FrmrAdresList : public SectionList {
    Q_OBJECT
  public:
    explicit FrmrAdresList(data::Cursor& table);
    QPushButton* DobavitPodobn = nullptr;
    QPushButton* ZagruzFrmr = nullptr;
    QLabel* Hint = nullptr;

    // The worker's number of addresses.
    int KolAdres() const;
    void AddAdres();
    void AddSimilar();
    void Zagruzit();

    // Opens editors through this (tests replace it to look at what the list prepared).
    std::function<void(PreparedAdres& prepared, uint32_t recno)> editorOpener;

  protected:
    void openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) override;

  private:
    void open(fias::AdresMode mode, data::Record row, uint32_t recno);
};

class EditFrmrAdres : public SectionEditor {
    Q_OBJECT
  public:
    EditFrmrAdres(data::Cursor& table, PreparedAdres prepared, uint32_t recno);

    forms::CodeCombo* cVidAdres;
    forms::DateEdit* DateReg;
    QLineEdit* Region;
    QLineEdit* NaselPunkt;
    QLineEdit* Ulica;
    QLineEdit* Dom;
    QLineEdit* Kvartira;
    QLineEdit* AdresPrsnl;
    QPushButton *VibratRegion, *VibratNaselPunkt, *VibratUlica;

    fias::AdresMode mode() const { return mode_; }
    fias::FiasTable* fiasTable() const { return table_.get(); }

    void PickRegion();
    void PickNaselPunkt();
    void PickUlica();
    // The full address from the path text, the house and the flat (on leaving those fields).
    void Rebuild();

  protected:
    core::Verdict check(const core::RuleHooks& hooks) override;
    void normalise() override;

  private:
    const TypedCopy<AdresRow, AdresTexts> copy_ = AdresCopy(row());
    // The object picked as the settlement or the street, with its path text; the full address
    // follows.
    void takeObject(const fias::FiasObject& o, bool street, const QString& path);
    // The settlement and its street emptied (with `region`, the region and the path text too),
    // as before their picker runs.
    void clearPlace(bool region);
    std::unique_ptr<fias::FiasTable> table_;
    fias::AdresMode mode_;
};

// The settlement picker: the FIAS table's settlements, searched in the name, in stored order,
// with "Названия районов". `chosen` holds the object picked (from either list).
class FiasNaselPunktForm : public pickers::PickerForm {
    Q_OBJECT
  public:
    explicit FiasNaselPunktForm(fias::FiasTable& table);
    std::optional<fias::FiasObject> object;
    QString path;  // the path text of the object picked through the district names
    QPushButton* NazvRaion = nullptr;
    bool Choose() override;
    // "Названия районов".
    void RaionNames();

  private:
    fias::FiasTable& table_;
};

// The street picker: the current objects inside the settlement, searched in the name.
class FiasUlicaForm : public pickers::PickerForm {
    Q_OBJECT
  public:
    FiasUlicaForm(fias::FiasTable& table, long long father);
    std::optional<fias::FiasObject> object;
    bool Choose() override;

  private:
    fias::FiasTable& table_;
};

// The region picker: FrmrRegion rows of a territory above 0, searched in the name; "Выбрать"
// leaves cRegion and Region.
const pickers::PickerSection& FiasRegionSection();

// The list of the section over the table the menu prepared.
void OpenFrmrAdres();

}  // namespace pf
