/*
 * Declares the report variables with their starting values, first those with a fixed name, grouped
 * by type, then the families whose names are put together from a field and a group suffix. The
 * print procedures compose the same names again when they store their totals, so a change to a
 * suffix, a prefix or the order of the parts has to be made on both sides.
 */
#include "reports_export/reportvars.h"

namespace repvar {
// "KolKat1" and "Vrach" give "KolKat1VrachUtochn".
QString UtochnName(const QString& field, const QString& group) {
    return field + group + QStringLiteral("Utochn");
}
}  // namespace repvar

void DeclareReportVariables(data::Variables& v) {
    using namespace repvar;
    const QString m = QStringLiteral("reports_export");
    // These choices start at 1, unlike the filters below, where the print procedures take 0 as no
    // restriction.
    for (const Var<int>* n :
         {&RegimProsroch, &Diapazon, &RegimOtkaz, &RegimPorydok, &RegimUkompl, &cPorydNagrSpis})
        n->declare(v, 1, m);
    for (const Var<int>* n : {&KolNeDeystvSert,
                              &KolNeDeystvUcheb,
                              &KolNeDeystvKateg,
                              &KolStatusLrv,
                              &KolPlanUcheb,
                              &KolBezUcheb,
                              &Vsego,
                              &KolRabotnikPlanUch,
                              &KolPlanUch,
                              &StatusFilter,
                              &Kol,
                              &KolBezSert,
                              &cGrupDolFilter,
                              &KolDopRecvDol,
                              &KolSredVmesteVrach,
                              &cVidOtdFilter,
                              &SumVsego,
                              &SumKolKatVish,
                              &SumKolKat1,
                              &SumKolKat2,
                              &SumKolSertif,
                              &VsegoNagrad,
                              &MesecZarplFilter,
                              &GodZarplFilter})
        n->declare(v, 0, m);
    for (const Var<QDate>* n :
         {&sDateFilter, &eDateFilter, &DtNachSledGod, &DateOutLrv, &sDateNagrad, &eDateNagrad})
        n->declare(v, QDate(), m);
    for (const Var<QString>* n : {&StrComm, &GrupDolFilter, &TimeOutLrv, &VidOklFilter})
        n->declare(v, QString(), m);
    for (const Var<bool>* n : {&OkSovmesh, &OkProchDol, &OkNagrDrOrg, &OkNoLorvek, &NeNullSumm})
        n->declare(v, false, m);
    OkStatusLrv.declare(v, true, m);
    OkVseDate.declare(v, true, m);
    for (const Var<core::Decimal>* n : {&SumZanyat, &SumPolikl, &SumStacionar, &SumDrugoe, &SumNeopred,
                                        &ItSummVsego, &ItSummDop, &ItSummNalog})
        n->declare(v, core::Decimal(), m);
    // The per-group totals.
    const auto decimal = [&](const QString& name) {
        // Declared through the plain name, since these names exist only at run time and have no
        // Var constant.
        v.declare(name, core::ValueType::Number, core::Value(core::Decimal()), m);
    };
    // For the suffix "Vrach" this declares StavShtatVrach, then ZanyatVrach and its four
    // neighbours, then VsegoVrach and its four.
    for (const QString& s : kGroupSuffixes) {
        decimal(QStringLiteral("StavShtat") + s);
        for (const QString& f : kSvodStavFields) decimal(f + s);
        for (const QString& f : kSvod17Fields) decimal(f + s);
    }
    // Nine fields with six groups and "Vse" make 63 names. The "Sum" prefix keeps SumStavShtatAdm
    // of the staffing level apart from StavShtatAdm of the staff schedule.
    for (const QString& f : kUkomplFields) {
        for (const QString& s : kGroupSuffixes) decimal(QStringLiteral("Sum") + f + s);
        decimal(QStringLiteral("Sum") + f + QStringLiteral("Vse"));
    }
    // Five counts for three refined groups, 15 names.
    for (const QString& f : kSvod17Fields)
        for (const QString& g : kUtochnGroups) decimal(UtochnName(f, g));
}
