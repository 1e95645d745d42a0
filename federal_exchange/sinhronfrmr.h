#pragma once
// The comparison of the register with the list of the organisation's workers that the federal
// register's portal exports as Person.xls. The workbook's rows and the register's main and
// external part-time posts are compared by SNILS and full name; when both sides agree, today is
// recorded as RecvLpu.DtSinhFrmr with its seal CheckFrmr, otherwise the protocol lists the
// workers found on one side only. Only a comparison without differences changes stored data.
//
// The comparison itself (Compare) is pure over the rows read; the procedures around it read the
// workbook and the register, fill the run's cursors (fLorvek, RaitingMo, SinhronFrmrTmp) and say
// the outcome.
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>
#include <vector>

#include "common/myform.h"
#include "platform/forms/binding.h"

namespace office {
struct ReadSheet;
}

namespace sinhron {

// One row of the portal's list, its four columns as the workbook gives them (a column that is
// not a text cell is empty).
struct PortalRow {
    QString snils;       // A
    QString fio;         // B
    QString mo;          // C, emptied for rows of other organisations once the organisation is known
    QString post;        // D
    bool found = false;  // matched to a register person ("Найден")
};

struct PersonSheet {
    std::vector<PortalRow> rows;  // the rows that qualify, in the workbook's order
    bool titlesOk = false;        // the first row carries the titles of columns A, B and D
};

// The four column titles, as the first row must carry them (C is not tested).
extern const QStringList kPersonTitles;

// The rows that qualify (SNILS and name both non-empty texts, SNILS not the title "СНИЛС") and
// the test of the first row's titles, over the first sheet of the workbook.
PersonSheet ReadPersonSheet(const office::ReadSheet& sheet);
// The first sheet of the workbook at that path; core::Error naming the file when it cannot be
// read (not a workbook, damaged, cut off).
PersonSheet ReadPersonXls(const QString& nativePath);

// The organisation the export belongs to: the name of column C (without surrounding blanks)
// that most rows carry; with equal counts, the name that first appeared latest in the file.
// `counts` (when given) receives every name with its count in the order of first appearance.
QString OwnOrganisation(const std::vector<PortalRow>& rows,
                        std::vector<std::pair<QString, int>>* counts = nullptr);
// Empties column C of every row naming another organisation than `own`.
void KeepOwnOrganisation(std::vector<PortalRow>& rows, const QString& own);

// The register's full name as the comparison reads it: surname, first name and patronymic,
// each trimmed, joined by single blanks, a patronymic "-" taken as empty.
QString SinhronFio(const QString& fam, const QString& im, const QString& otch);

// A register row as the comparison reads it, its names already looked up.
struct RegisterRow {
    QString snils;
    QString fio;   // SinhronFio of the row
    QString otd;   // department name (rOtd)
    QString dlgn;  // post name (rDol)
    int cDol = 0;
    int cVidOkl = 0;
    bool excluded = false;  // NoLorvek
    bool okNoFrmr = false;
};

// One row of SinhronFrmrTmp.
struct SinhronRow {
    QString pensN;
    QString fio;
    QString otd;
    QString dlgn;
    int cDol = 0;
    bool okNoFrmr = false;
    bool okFrmr = false;
    bool noLorvek = false;
    int regSinhron = 0;  // 1 in the register only, 2 on the portal only; 0 agrees
    bool differs() const { return !okFrmr || noLorvek; }
};

struct Options {
    bool vseDlgn = true;      // OkVseDlgn: every post, also those not reported to the federal register
    bool sinhrNoFrmr = true;  // OkSinhrNoFrmr: also the workers marked as not enterable
};

struct Outcome {
    std::vector<SinhronRow> rows;  // every compared row left after the options
    int kolNoFrmr = 0;             // group 1
    int kolNoLorvek = 0;           // group 2
    int kolNoSinhronFrmr() const { return kolNoFrmr + kolNoLorvek; }
};

// The comparison over the portal's rows (column C already kept for the own organisation only;
// their `found` marks are set here) and the register's rows in the register's order by name.
// `reported` tells whether a post is reported to the federal register (DolFrmr).
Outcome Compare(std::vector<PortalRow>& portal, const std::vector<RegisterRow>& reg, const Options& options,
                const std::function<bool(int cDol)>& reported);

}  // namespace sinhron

// "Сравнение Лорвека с ФРМР (синхронизация)".
class SinhronFrmrForm : public myform {
    Q_OBJECT
  public:
    SinhronFrmrForm();
    QLineEdit* StrSinhrLrvFrmrInfo;
    QCheckBox* OkVseDlgn;
    QCheckBox* OkSinhrNoFrmr;
    QPushButton* OkSinhron;

  private:
    forms::Binding binding_;
};

// The menu bar: the line on the last comparison, the options on, the dialog.
void SinhronFrmr();
// "Выполнить": the file, its rows and the organisation, then OkDoSinhronFrmr.
void DoSinhronFrmr();
// The comparison over the rows in fLorvek (column C kept for the own organisation) and its
// outcome: the stamp and its seal, or the protocol.
void OkDoSinhronFrmr();
