#include "federal_exchange/variables.h"

void DeclareFederalExchangeVariables(data::Variables& v) {
    using namespace fxvar;
    const QString m = QStringLiteral("federal_exchange");
    StrOutVse.declare(v, QString(), m);
    FileZagruzOtdShtt.declare(v, QString(), m);
    RegimOrder.declare(v, 1, m);
    ItogoStavka.declare(v, core::Decimal(0), m);
    ItogoStavkaNeIspol.declare(v, core::Decimal(0), m);
}
