#pragma once
// The user's way into the register: the menu handler OpenLorvek and its filter dialog, the list
// BrowLorvek, the surname search PrsnlPos, the add dialog AppendLrv and the SNILS query
// OsnDataZaprosFrmr. The dialogs nest: menu → filter → list → editor or add dialog → query →
// editor; each is modal.
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <memory>
#include <vector>

#include "common/myform.h"
#include "platform/forms/binding.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace data {
class Cursor;
}

namespace reglist {

// --- Procedures ---------------------------------------------------------------------------------
// The filter variables back to their defaults: every code 0 and text empty, both boxes of all
// dates ticked, both ranges DateOtch - 15 to DateOtch + 15 days, the status box off.
void ResetLorvekFilter(const QDate& dateOtch);
// Menu handler: resets the filter and opens the filter dialog.
void OpenLorvek();
// Filters and relates Lorvek as the variables say, opens the list and takes its relations and
// filter away when it closes.
void BrowLorvek();
// The surname search: the text trimmed, its first letter capitalised and the rest lowered, sought
// as the leading part of the order Fio; false (and "Работник не найден.") when nothing matches,
// the list then staying on the row it stood on. Lorvek's order is as before.
bool PrsnlPosSeek(data::Cursor& lorvek, const QString& typed);
// The worker context of the personal file from the current Lorvek row: cPrsnl, Fam, bDate,
// PensN, OkPrsnFrmr, and Fio = the three name parts trimmed and joined by single blanks.
void SetWorkerContext(const data::Cursor& lorvek);
// "Списки по персоналу (ФРМР)" over the current row: the gates, then PrsnlSpis.
void OpenPrsnlSpis();

// The add dialog's buttons and the query's button (also run by the dialogs).
void AppendLorvek();
void AppendPodobLorvek();
void AppendFrmrLorvek();
void OkOsnDataZaprosFrmr();

// The grid's 49 columns: header and expression over Lorvek and its related dictionaries.
struct ListColumn {
    const char* header;
    const char* expression;
    bool check = false;  // shown as a check box
};
const std::vector<ListColumn>& LorvekListColumns();

// --- Dialogs ------------------------------------------------------------------------------------
class OpenLorvekForm : public myform {
    Q_OBJECT
  public:
    OpenLorvekForm();
    forms::DateEdit* sDateLrvFilter1;
    forms::DateEdit* sDateLrvFilter2;
    forms::CheckBox* VseStartDateLrv;
    forms::DateEdit* eDateLrvFilter1;
    forms::DateEdit* eDateLrvFilter2;
    forms::CheckBox* VseEndDateLrv;
    QLineEdit* DolFilter;
    QLineEdit* OtdFilter;
    QLineEdit* SpecFilter;
    forms::CodeCombo* cVidOklFilter;
    forms::CheckBox* OkStatusFilter;
    QPushButton* SelectDolFilter;
    QPushButton* SelectOtdFilter;
    QPushButton* SelectSpecFilter;
    QPushButton* BrowLorvek;
    QPushButton* BrowNeAktStatus;

  private:
    void applyBoxes();
    forms::Binding binding_;
};

// The list's model: the check-box columns show a box instead of a text.
class LorvekListModel : public forms::CursorModel {
    Q_OBJECT
  public:
    explicit LorvekListModel(data::Cursor& cursor, QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    std::vector<char> check_;
};

class PrsnlPosForm;

class BrowLorvekForm : public myform {
    Q_OBJECT
  public:
    BrowLorvekForm();
    forms::Grid* Grid;
    LorvekListModel* model;
    QPushButton* RecvShttDol;
    QPushButton* RecvPrsnl;
    QPushButton* PrsnlSpis;
    QPushButton* AppendLrv;
    QPushButton* DeleteLrv;
    bool KeyPress(QKeyEvent* e) override;
    void Init() override;
    // Refreshes the grid from the table and follows the cursor.
    void refreshList();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onRecvShttDol();
    void onRecvPrsnl();
    void onPrsnlSpis();
    void onAppend();
    void onDelete();
    void openSearch(const QString& letter);
    // Keys that reach the list while the search box is asked for or open belong to the box: a
    // clerk types on before the window manager has given the box the keyboard.
    bool forwardToSearch(QKeyEvent* e);
    data::Cursor& lorvek_;
    bool searching_ = false;
    QPointer<PrsnlPosForm> search_;
    std::vector<std::unique_ptr<QKeyEvent>> typedAhead_;
};

class PrsnlPosForm : public myformbezknop {
    Q_OBJECT
  public:
    explicit PrsnlPosForm(const QString& typed = QString(), QWidget* parent = nullptr);
    QLineEdit* FamPoisk;
    // Esc closes the box without a search.
    bool KeyPress(QKeyEvent* e) override;

  private:
    void search();
    bool done_ = false;
};

class AppendLrvForm : public myform {
    Q_OBJECT
  public:
    AppendLrvForm();
    QPushButton* Append;
    QPushButton* AppendPodob;
    QPushButton* AppendFrmr;

  private:
    forms::Binding binding_;
};

class OsnDataZaprosFrmrForm : public myform {
    Q_OBJECT
  public:
    OsnDataZaprosFrmrForm();
    forms::MaskedEdit* PensN;
    QPushButton* OkZapros;
    // What was typed stays in PensN however the dialog is closed.
    void done(int r) override;

  private:
    forms::Binding binding_;
};

namespace listtext {
QString NoWorker();
QString PrsnlKind();
QString AppendFiltered();
QString AppendPodobFiltered();
QString AppendFrmrFiltered();
QString NotFound();
QString BadPensN();
QString ConfirmQuery();
QString QueryDone();
QString Selected(long long count);
}  // namespace listtext

}  // namespace reglist
