#pragma once
// The mapping tables between the HR program's names and the local dictionaries (sOtd, sDol,
// sUcheb, sSpec): their lists and edit dialogs, the saves, and the export of a list to a
// workbook. A saved mapping is written at once into the records of the import that is open,
// through the ImportTarget that import has registered under its mode ("Lorvek" or "Shtat").
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <cstdint>

#include "common/myform.h"
#include "platform/core/rules.h"
#include "platform/forms/grid.h"

namespace expr {
class Functions;
}

namespace sootv {

enum class Kind { Otd, Dol, Ucheb, Spec };

// The codes of one mapping: the local code (cOtd, cDol, cUcheb or cSpec) and, for a department,
// its three kinds of care and structure.
struct Codes {
    long long code = 0;
    int cVidOtd = 0;
    int cVidMp = 0;
    int cVidStruct = 0;
};

// An import whose records a saved mapping rewrites.
class ImportTarget {
  public:
    virtual ~ImportTarget() = default;
    // Every record whose HR name of that kind, trimmed, equals the trimmed name takes the codes;
    // the records left with all their codes set lose their "not loaded" mark.
    virtual void applyMapping(Kind kind, const QString& name, const Codes& codes) = 0;
};

// Registers the open import under its mode for as long as the scope lives.
class ImportTargetScope {
  public:
    ImportTargetScope(const QString& mode, ImportTarget& target);
    ~ImportTargetScope();
    ImportTargetScope(const ImportTargetScope&) = delete;
    ImportTargetScope& operator=(const ImportTargetScope&) = delete;

  private:
    QString mode_;
    ImportTarget* previous_;
};
// The import registered under the mode; nullptr when none is open.
ImportTarget* FindImportTarget(const QString& mode);

// The institution that may stand only for non-medical schools.
inline constexpr long long kProchieUcheb = 4711;

// What a save checks and writes: the mapping row, the chosen local code and name, the
// department's three kinds, and the mode of the list it was opened from.
struct EditState {
    Kind kind = Kind::Otd;
    QString mode;
    uint32_t recno = 0;
    QString name;        // the HR name
    QString chosenName;  // the local name chosen
    Codes codes;
};

// The save rules of each kind, in order (the last failing one is reported).
const core::RuleSet<EditState>& SaveRules(Kind kind);

// The row of the mapping table the cursor stands on, its chosen name the dictionary's name for
// its code (empty for 0).
EditState PrepareEdit(Kind kind, const QString& mode);
// "Выбрать": the picker of the kind in filter mode; its choice (or code 0 and an empty name)
// becomes the chosen code and name.
void PickChoice(EditState& e);
// SaveSootvOtd / SaveSootvDol / SaveSootvUcheb / SaveSootvSpec: the rules, the notice for the
// catch-all institution, the confirmation, then the mapping row (under its lock) and the open
// import's records; true when written.
bool SaveSootv(EditState& e);

// The mapped local name as the list shows it (for a speciality with its group); empty for 0.
QString MappedName(Kind kind, long long code);
// The speciality with its group, as the speciality list shows a mapping; empty for 0.
QString SpecSootvBrow(long long cSpec);

// SootvNameBrow(kind, code): MappedName for the lists' second column (kind 0 to 3 as Kind).
void RegisterSootvFunctions(expr::Functions& functions);

// "Выгрузить в Excel": the table's visible rows in name order into the cursor Sootv, then
// VigruzSootv; the table stays on its row. Returns the file written.
QString ExportSootv(Kind kind);
// Writes Sootv into the program folder as the workbook `listName` (replacing it), a header row of
// field names first, and tells the user its path. Returns the file's path.
QString VigruzSootv(const QString& listName);

// SootvOtd(mode), SootvDol(mode), SootvUcheb, SootvSpec: the list of one mapping table.
void SootvOtd(const QString& mode);
void SootvDol(const QString& mode);
void SootvUcheb();
void SootvSpec();
void OpenSootv(Kind kind, const QString& mode);

class SootvForm : public myform {
    Q_OBJECT
  public:
    SootvForm(Kind kind, const QString& mode);
    ~SootvForm() override;
    forms::Grid* Grid1;
    QPushButton* Redakt;
    QPushButton* Udal;
    QPushButton* Vigruz;

    void Edit();
    // "Удалить"; true when the row was deleted.
    bool Delete();
    bool KeyPress(QKeyEvent* e) override;

  private:
    Kind kind_;
    QString mode_;
    forms::CursorModel* model_;
};

class EditSootvForm : public myform {
    Q_OBJECT
  public:
    EditSootvForm(Kind kind, const QString& mode);
    QLineEdit* NameLpu;
    QLineEdit* NameLrv;
    QPushButton* Vibor;
    QComboBox* cVidOtd = nullptr;
    QComboBox* cVidMp = nullptr;
    QComboBox* cVidStruct = nullptr;
    QPushButton* Zapis;

    EditState state;

  private:
    void refreshChoice();
    void takeCombos();
};

}  // namespace sootv
