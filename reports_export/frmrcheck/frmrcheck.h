#pragma once
// The personal-file check reports: eleven checks of the section tables against the register and
// the federal dictionaries, the summary of nine of them, and the menu's two dialogs.
//
// Every check makes one pass over the register and fills its list cursor; the mode decides only
// what happens then: SPIS prints the list (an empty one says "Записи для отчета отсутствуют."),
// SVOD and ITOG count. A check returns its two counts in every mode.
//
// The export gate runs the summary silently:
//
//     const frmrcheck::SvodResult r = frmrcheck::SvodOtchetFrmr(frmrcheck::Regim::ITOG);
//     if (r.VsegoKolComm > ...) ...; if (r.KolDateDokVuzSuz > 0) ...; if (r.KolFrmrLichDelo > 0) ...
//
// ITOG prints nothing and shows no wait window; the post-record check's two messages about
// identifiers missing from the federal dictionaries are shown in every mode, ITOG too.
#include <QPushButton>
#include <QString>
#include <array>
#include <vector>

#include "common/myform.h"

namespace frmrcheck {

class FrmrData;

enum class Regim { SPIS, SVOD, ITOG };
// "SPIS", "SVOD", "ITOG" (the text the layouts see in RegimSprav).
QString RegimText(Regim r);

// The counts of one check: the rows it produced, and of those the rows that count as comments.
struct Counts {
    int KolCommVse = 0;
    int KolComm = 0;
    bool operator==(const Counts&) const = default;
};

using CheckProc = Counts (*)(Regim, FrmrData&);

// The eleven checks by name.
struct CheckDef {
    const char* name;
    CheckProc run;
};
const std::vector<CheckDef>& Checks();
// The check of that name; nullptr for a name that is not one of the eleven.
CheckProc FindCheck(const QString& name);

// The group count a summary line adds to, and which of its two counts it adds.
enum class Group { KolFrmrAdresDate, KolFrmrUcheba, KolDateDokVuzSuz, KolFrmrLichDelo };
enum class Adds { KolComm, KolCommVse };

struct SvodLine {
    int n;              // 1..9
    const char* check;  // the check's name
    const char* title;  // the line's title, stored as it stands
    Group group;
    Adds adds;
};
const std::array<SvodLine, 9>& SvodLines();

// The buttons of SpravFormFrmr in their order: caption and check.
struct SpravButton {
    const char* caption;
    const char* check;
};
const std::array<SpravButton, 11>& SpravButtons();

// What one summary run found: the nine lines, the totals (assigned afresh) and the four group
// counts (each run starts them at 0).
struct SvodResult {
    std::array<QString, 9> NazvStr;
    std::array<Counts, 9> lines;
    int VsegoKolCommVse = 0;
    int VsegoKolComm = 0;
    int KolFrmrUcheba = 0;
    int KolFrmrAdresDate = 0;
    int KolDateDokVuzSuz = 0;
    int KolFrmrLichDelo = 0;
    int& group(Group g);
};

// One check in a mode, over the open tables and the reporting month DateOtch. In SVOD and ITOG
// it also sets KolCommVse and KolComm. core::Error for a name that is not a check.
Counts RunCheck(const QString& name, Regim regim);
Counts RunCheck(const QString& name, Regim regim, FrmrData& data);

// The summary (regim SVOD or ITOG; core::Error for SPIS). Builds SvodFrmr, prints it in SVOD,
// and leaves the lines, the totals and the group counts in the variables of those names too.
SvodResult SvodOtchetFrmr(Regim regim);
// One line of the summary: runs the named check, zeroes its comments for an organisation on the
// exemption list BezKomFrmr, files the counts under line n and adds to the line's group count.
void StrProcedure(SvodResult& run, int n, const QString& name, const QString& title, Regim regim,
                  FrmrData& data, bool exempt);

// "Выбор режима справочных форм (ФРМР)".
class OtchetFrmrForm : public myform {
    Q_OBJECT
  public:
    OtchetFrmrForm();
    QPushButton* SvodOtchet;  // "Сводный справочный отчет"
    QPushButton* SpravForm;   // "Справочные формы"
};

// "Справочно по занесению информации в списки по персоналу (ФРМР)": one button per check, named
// after it.
class SpravFormFrmrForm : public myform {
    Q_OBJECT
  public:
    SpravFormFrmrForm();
    std::vector<QPushButton*> buttons;
};

// The menu bar "Справочно по занесению списков персонала (ФРМР)": the totals and group counts to 0,
// then the dialog OtchetFrmr.
void OtchetFrmr();

}  // namespace frmrcheck
