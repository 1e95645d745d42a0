/*
 * Declares the register's public variables with their initial values and puts the batch check's
 * state back to its start. The handles are constants in the header; DeclareRegisterVariables
 * writes to the store it is given, while the reset functions go through the store bound into each
 * handle. Both reach the counters through kCounters, so declaring and zeroing cover the same set.
 */
#include "register/variables.h"

#include "shell/variables.h"

void DeclareRegisterVariables(data::Variables& v) {
    using namespace regvar;
    const QString m = QStringLiteral("register");
    VseStartDateLrv.declare(v, true, m);
    // QDate() is Qt's null date, so a date variable starts as no date rather than as some day.
    sDateLrvFilter1.declare(v, QDate(), m);
    sDateLrvFilter2.declare(v, QDate(), m);
    VseEndDateLrv.declare(v, true, m);
    eDateLrvFilter1.declare(v, QDate(), m);
    eDateLrvFilter2.declare(v, QDate(), m);
    cDolFilter.declare(v, 0, m);
    DolFilter.declare(v, QString(), m);
    cOtdFilter.declare(v, 0, m);
    OtdFilter.declare(v, QString(), m);
    cSpecFilter.declare(v, core::Decimal(), m);
    SpecFilter.declare(v, QString(), m);
    OkStatusFilter.declare(v, false, m);
    StrFilter.declare(v, QString(), m);

    StrPoisk.declare(v, QString(), m);
    Filter.declare(v, false, m);
    UchRegim.declare(v, false, m);
    ModiKarta.declare(v, false, m);
    TipKnopki.declare(v, QString(), m);
    cDol.declare(v, 0, m);
    cUtochDol.declare(v, 0, m);

    PensNTmp.declare(v, QString(), m);
    FamTmp.declare(v, QString(), m);
    ImTmp.declare(v, QString(), m);
    OtchTmp.declare(v, QString(), m);
    InnTmp.declare(v, QString(), m);
    bDateTmp.declare(v, QDate(), m);

    cPrsnl.declare(v, 0, m);
    Fam.declare(v, QString(), m);
    Im.declare(v, QString(), m);
    Otch.declare(v, QString(), m);
    bDate.declare(v, QDate(), m);
    PensN.declare(v, QString(), m);
    Inn.declare(v, QString(), m);
    OkPrsnFrmr.declare(v, false, m);
    Fio.declare(v, QString(), m);
    cStatusLrv.declare(v, 0, m);
    DateStatus.declare(v, QDate(), m);
    StatusLrv.declare(v, QString(), m);
    Dol.declare(v, QString(), m);
    Otd.declare(v, QString(), m);

    StrError.declare(v, QString(), m);
    StrDopError.declare(v, QString(), m);
    OkErrorUcheb.declare(v, false, m);
    ProsrochUcheb.declare(v, false, m);

    OkTestPensInn.declare(v, true, m);
    // A counter added to kCounters is declared here and zeroed by ItogLorvekVar without further
    // edits.
    for (const data::Var<int>* c : kCounters) c->declare(v, 0, m);
    FioPred.declare(v, QString(), m);
    bDatePred.declare(v, QDate(), m);
    OsnVneshFlag.declare(v, false, m);
    StatusPred.declare(v, 0, m);
    OkErrorUchebPred.declare(v, false, m);
    ProsrochUchebPred.declare(v, false, m);
    // These three are not in kCounters, so ItogLorvekVar leaves them as they are.
    KolErrorUcheb.declare(v, 0, m);
    KolProsrochUcheb.declare(v, 0, m);
    KolError.declare(v, 0, m);
    ErrorVigruz.declare(v, false, m);
}

void ItogLorvekVar() {
    for (const data::Var<int>* c : regvar::kCounters) c->set(0);
}

// Unlike ItogLorvekVar alone, this also turns the switch back on; a reset of the counters between
// passes leaves the switch as it stands.
void PublicItogLorvekVar() {
    regvar::OkTestPensInn.set(true);
    ItogLorvekVar();
}

void PublicDniIntegrFrmr() {
    shell::var::DniIntegrFrmr.set(365);
}
