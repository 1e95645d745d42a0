/*
 * Declares the module's public variables under the name integration: the switches start as false,
 * the counts as 0 and the mode of the mapping list as empty.
 */
#include "integration/variables.h"

namespace intvar {

void DeclareIntegrationVariables(data::Variables& v) {
    const QString m = QStringLiteral("integration");
    for (const auto* b : {&OkObnovDataDolNomPrik, &OkObnovDipl, &OkObnovKateg, &OkOtobrKemVidanTelef})
        b->declare(v, false, m);
    for (const auto* n : {&KolDel, &KolApp, &KolSovp, &KolChange, &KolAppDel, &KolNeSootvOtd, &KolNeSootvDol,
                          &KolNeSootvSpec, &KolNeSootvUcheb, &KolNotZagruz})
        n->declare(v, 0, m);
    RegimSootv.declare(v, QString(), m);
}

}  // namespace intvar
