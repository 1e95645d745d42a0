/*
 * Declares the variables of fxvar under the owner federal_exchange with their starting values:
 * both comparison options on, the browser order at 1, counts and totals at zero, texts empty.
 */
#include "federal_exchange/variables.h"

void DeclareFederalExchangeVariables(data::Variables& v) {
    using namespace fxvar;
    const QString m = QStringLiteral("federal_exchange");
    OkVseDlgn.declare(v, true, m);
    OkSinhrNoFrmr.declare(v, true, m);
    StrSinhrLrvFrmrInfo.declare(v, QString(), m);
    StrSoobshTmp.declare(v, QString(), m);
    KolNoFrmr.declare(v, 0, m);
    KolNoLorvek.declare(v, 0, m);
    KolNoSinhronFrmr.declare(v, 0, m);
    StrOutVse.declare(v, QString(), m);
    FileZagruzOtdShtt.declare(v, QString(), m);
    RegimOrder.declare(v, 1, m);
    ItogoStavka.declare(v, core::Decimal(0), m);
    ItogoStavkaNeIspol.declare(v, core::Decimal(0), m);
}
