#pragma once
// The gates before the personal file of a worker opens from the register list ("Списки по
// персоналу (ФРМР)"), as one pure function of the facts they look at: what the user is told, in
// order, whether the worker context is set and whether the section menu opens.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace reglist {

struct GateFacts {
    int cVidOkl = 0;  // kind of holding of the current row
    int cPrsnl = 0;
    bool OkPrsnFrmr = false;
    bool dolProch = false;         // DolProch(cDol) of the row's post
    bool frmrShttHasRows = false;  // FrmrShtt holds at least one row
    QDate DtIntegrMo;              // last full load from the federal register
    QDate DtOtdShtt;               // last load of the federal staff schedule
    QDate DateOtch;
    int DniIntegrFrmr = 365;
    int cLpu = 0;
    bool makerSite = false;  // OkLrvLpuDir
    QString EmailZent;       // the regional centre's closed-network address
};

// Whether the organisation is held back by a list of SpisLpu for a load made on that date (an
// empty date: no load yet); LpuInList in the program.
using HeldByList = std::function<bool(const QString& list, int cLpu, const QDate& load)>;

struct GateMessage {
    enum class Kind { OkMes, OkMesAlarm, ErrorMes };
    Kind kind;
    QString text;
    bool operator==(const GateMessage&) const = default;
};

struct GateOutcome {
    std::vector<GateMessage> messages;
    bool setsContext = false;  // the worker context is copied from the row
    bool opensMenu = false;    // PrsnlSpis opens
};

GateOutcome PersonalFileGates(const GateFacts& facts, const HeldByList& held);

// The facts of the current Lorvek row and the run (tables, variables, SpisLpu, the folder).
GateFacts CurrentGateFacts();

// "r" + the organisation code padded with zeros to three digits + ".txt".
QString ExportFileName(int cLpu);

// The texts the gates show.
namespace gatetext {
QString KindRefused();
QString NoWorker();
QString Mismatch();    // the beginning for a list's cut-off
QString YearlyLoad();  // the beginning for the yearly load alone
QString HowToUnblock(int cLpu, const QString& emailZent);
QString NotInFrmrProch();
QString NotInFrmr();
QString NoFrmoSchedule();
}  // namespace gatetext

}  // namespace reglist
