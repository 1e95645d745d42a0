#pragma once
// The viewer of the older personal file: the menu PrsnlSpisOldFrmr of seven lists, the lists
// Diplom, PosleVuz, Sertif, Kateg, PerePodg, Povish and LichDelo, and their viewers EditDiplom ...
// EditLichDelo. Entry in that format has ended: every add, delete and save is refused, the
// viewers work on copies, and no code here writes any of the seven tables.
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <vector>

#include "common/myform.h"
#include "platform/data/variables.h"
#include "platform/forms/binding.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace data {
class Cursor;
}

namespace pf::old {

// One input or box of a viewer.
struct ViewField {
    enum class Kind { Box, Text, Date, Year, Hours, Combo, Check };
    Kind kind;
    const char* label;
    const char* name;  // the copy's value (a display text for a box)
    QStringList items{};
    const char* hint = nullptr;  // written beside the input
};

// One list of the menu with its viewer.
struct OldList {
    QString table;
    QString button;   // the menu button's objectName
    QString caption;  // the menu button's caption
    QString listCaption;
    std::vector<std::pair<QString, QString>> relations;  // field → dictionary
    QString order;
    std::vector<std::pair<QString, QString>> columns;     // header → expression
    std::vector<std::pair<QString, QString>> addButtons;  // objectName → caption; the first takes Tab
    QStringList texts;
    QString viewer, viewerCaption;
    std::vector<ViewField> fields;
};
const std::vector<OldList>& OldLists();
const OldList& OldListOf(const QString& table);

// The list form of one table (filtered, linked and ordered by the menu).
class OldFrmrList : public myform {
    Q_OBJECT
  public:
    OldFrmrList(const OldList& def, data::Cursor& table);
    QLineEdit* Fio = nullptr;
    QLineEdit* Organiz = nullptr;  // LichDelo only
    std::vector<QPushButton*> addButtons;
    QPushButton* Redaktirovat = nullptr;
    QPushButton* Udalit = nullptr;
    forms::Grid* grid() const { return grid_; }
    // "Редактировать": the row's viewer, only on a row of the worker.
    void Edit();
    // Opens viewers through this (tests replace it); null: the viewer is shown modally.
    std::function<void(myform& viewer)> viewerShown;

  protected:
    void Init() override;
    bool KeyPress(QKeyEvent* e) override;

  private:
    void showOrganiz();
    const OldList& def_;
    data::Cursor& table_;
    forms::Grid* grid_ = nullptr;
};

// The copy of the current row with its display texts, as "Редактировать" prepares it ("EDIT").
data::Record PrepareOldRow(const OldList& def, const data::Cursor& table);

// The viewers of the first six tables.
class OldFrmrViewer : public myform {
    Q_OBJECT
  public:
    OldFrmrViewer(const OldList& def, data::Record copy);
    data::Record& copy() { return copy_; }
    forms::Binding& binding() { return binding_; }
    QPushButton* Zapisat = nullptr;

  private:
    data::Record copy_;
    forms::Binding binding_;
};

// The posts-held viewer: two pages, the rules of the second, Esc asking after a change.
class EditLichDelo : public myform {
    Q_OBJECT
  public:
    explicit EditLichDelo(data::Record copy);
    data::Record& copy() { return copy_; }
    forms::Binding& binding() { return binding_; }
    forms::PageFrame* PageFrame1 = nullptr;
    forms::CodeCombo *cVidOklFed, *cVidMpFed, *cUslMpFed, *cVidStart, *cUchStart, *cVidEnd;
    forms::NumberEdit* StavFed = nullptr;
    forms::DateEdit *sDateTrud, *eDateTrud;
    QLineEdit *sNomerPrik, *eNomerPrik, *RegionSt, *StranaSt, *RegionEnd, *StranaEnd;
    forms::CheckBox* CelevStart = nullptr;
    QPushButton* Zapisat = nullptr;
    // The rules of the second page over the copy, shown again.
    void Page2Rules();

  protected:
    bool KeyPress(QKeyEvent* e) override;

  private:
    data::Record copy_;
    forms::Binding binding_;
};

// The copy of a LichDelo row with its texts (post, subdivision, start and end region and
// country), ModiKarta cleared.
data::Record PrepareLichDelo(const data::Cursor& table);

// The menu of the seven lists for the worker of the register list.
class PrsnlSpisOldFrmrForm : public myform {
    Q_OBJECT
  public:
    PrsnlSpisOldFrmrForm();
    std::vector<QPushButton*> buttons;
    // What a button does: the table prepared, the list open, the table put back.
    void Run(const OldList& def);
    // Opens lists through this (tests replace it); null: the list is shown modally.
    std::function<void(OldFrmrList& list)> listShown;
};

void PrsnlSpisOldFrmr();

}  // namespace pf::old
