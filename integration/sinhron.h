#pragma once
// The comparison of the register's occupied rates with the КЛИВ file Синхрон.xml: the dialog, the
// reading of the file into fLorvek, its review and editing in memory, the comparison per person
// (full name and birth date) with the marks of external part-time work and parental leave, the
// protocols, and on agreement the renewed status dates and the sealed month of the comparison.
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>
#include <vector>

#include "common/myform.h"
#include "platform/core/decimal.h"
#include "platform/core/rules.h"
#include "platform/data/cursor.h"
#include "platform/forms/grid.h"

namespace sinhron {

// ---- Reading ----

// One record of the file, as fLorvek keeps it.
struct FileRow {
    QString f1, f2, f3, f4, f5, f6, f7;
    int line = 0;
};
std::vector<FileRow> ReadSinhron(const QString& text);
// The alarm naming the rows whose birth date or rate is not readable; empty when all read.
QString BadRowsText(const std::vector<FileRow>& rows, const QString& shownPath);
void FillFLorvek(data::Cursor& fLorvek, const std::vector<FileRow>& rows);
// VAL of a text: the number it begins with, 0 when none.
core::Decimal Val(const QString& text);
// Mean of f5 from 0.25 to 5 inclusive (false for no row).
bool MeanRateFits(data::Cursor& fLorvek);

// ---- The comparison ----

// A register row as the comparison reads it, in the register's order by name.
struct LrvRow {
    QString fam, im, otch;
    QDate bDate;
    core::Decimal stav;
    int cStatusLrv = 0;
    int cVidOkl = 0;
    QString otd, dol;  // the dictionary names of its department and post
};
// A file row for the comparison: f1, f2 as a date, f3, f4, f5 as a number, f6, f7, and f10.
struct SinhRow {
    QString f1;
    QDate bDate;
    QString otd, dol;
    core::Decimal stav;
    QString vid, status;
    bool found = false;
};
struct Person {
    QString fio;
    QDate bDate;
    QString otd, dol;
    core::Decimal stavLrv, stavOrg;
    int cStatusLrv = 0;
    bool dekretLrv = false, dekretSinh = false, vneshLrv = false, vneshSinh = false;
    bool operator==(const Person&) const = default;
};
// The persons of both sides after the two passes (before the non-medical ones are removed); the
// file rows' found marks are set. Maps built once.
std::vector<Person> SobratPersons(const std::vector<LrvRow>& lrv, std::vector<SinhRow>& file);
// The same by the scans the comparison was first written with (for the tests of the maps).
std::vector<Person> SobratPersonsScan(const std::vector<LrvRow>& lrv, std::vector<SinhRow>& file);

struct Mark {
    QString fio, otd, dol, comment;
};
struct Outcome {
    std::vector<Person> rates;  // the persons whose rates differ, in their order
    std::vector<Mark> marks;    // the mark disagreements
    bool success() const { return rates.empty() && marks.empty(); }
};
// Steps after the passes: the non-medical persons dropped, the marks, the rate disagreements.
Outcome Sravnit(const std::vector<Person>& persons);

// The register's rows that are not excluded, in name order, with the names of their post and
// department.
std::vector<LrvRow> ReadLorvek();
std::vector<SinhRow> ReadFLorvek(data::Cursor& fLorvek);

// DoSinhrZanStav over fLorvek: the comparison, its messages and protocol, the count, and on
// success the status dates and the seal. True on success.
bool DoSinhrZanStav(data::Cursor& fLorvek);
// The success's writes: every leave-status row's renewed control date, then the stamps; false
// with the reason when a row was not written (the dates written are put back, no success stamp).
bool ZapisatUspeh(QString& reason);

// ---- Editing a file row ----

struct EditState {
    QString fio;
    QDate bDate;
    QString otd, dlgn;
    core::Decimal stav;
    QString vidOkl, statusLrv;
    bool svobStav = false;  // the organisation may give any rate from 0 to 2
    QDate dateOtch;
};
const core::RuleSet<EditState>& SaveRules();
// The last failing rule's message, empty when the row may be written.
QString TestSinhrZanStav(const EditState& e);

// ---- Procedures ----

void Sinhron();
void DoSinhronXml();
// Reading, test, review and comparison of the chosen file.
void OkDoSinhronXml(const QString& path);

class SinhronForm : public myform {
    Q_OBJECT
  public:
    explicit SinhronForm(const QString& dateSinhrDate);
    QLineEdit* DateSinhrDate;
    QPushButton* OkSinhron;
};

class BrowSinhrZanStavForm : public myform {
    Q_OBJECT
  public:
    explicit BrowSinhrZanStavForm(data::Cursor& fLorvek);
    ~BrowSinhrZanStavForm() override;
    forms::Grid* Grid1;
    QPushButton* Dobav;
    QPushButton* Redakt;
    QPushButton* Udal;
    void EditSinhrZanStav(const QString& mode);
    bool Delete();
    bool KeyPress(QKeyEvent* e) override;

  private:
    void refreshButtons();
    data::Cursor& c_;
    forms::CursorModel* model_;
};

class EditSinhrZanStavForm : public myform {
    Q_OBJECT
  public:
    EditSinhrZanStavForm(data::Cursor& fLorvek, const QString& mode);
    QLineEdit* Fio;
    QLineEdit* bDate;
    QLineEdit* Otd;
    QLineEdit* Dlgn;
    QLineEdit* Stav;
    QComboBox* VidOkl;
    QComboBox* StatusLrv;
    QPushButton* Zapis;
    // "Записать": the rules, the confirmation, the row; true when written.
    bool SaveSinhrZanStav();
    QString mode() const { return mode_; }

  private:
    EditState state() const;
    data::Cursor& c_;
    QString mode_;
};

}  // namespace sinhron
