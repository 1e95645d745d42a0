/*
 * Gives the export's variables their starting values in the run's store.
 */
#include "reports_export/variables.h"

void DeclareExportVariables(data::Variables& v) {
    using namespace expvar;
    const QString m = QStringLiteral("reports_export");
    KolRabSrav.declare(v, 0, m);
    KolNotFrmo.declare(v, 0, m);
    FileName0.declare(v, QString(), m);
    DirName.declare(v, QString(), m);
    FileName.declare(v, QString(), m);
    OkCopy.declare(v, true, m);
    // These eight share the type Var<Decimal>, so one list of pointers can declare them all;
    // KolFizLic is an int and stays outside the loop.
    for (const auto* d : {&KolShtat, &KolAdmShtat, &KolVrachShtat, &KolSredShtat, &KolProvShtat,
                          &KolFarmShtat, &KolProchShtat, &KolZanStav})
        d->declare(v, core::Decimal(0), m);
    KolFizLic.declare(v, 0, m);
    StrCommentAkt.declare(v, QString(), m);
    OrderError.declare(v, 1, m);
    OkOtdPrt.declare(v, false, m);
}
