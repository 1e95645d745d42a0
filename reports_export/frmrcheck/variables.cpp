/*
 * Builds the numbered names of the summary lines and declares the reports' variables with their
 * starting values under one module name. The declaring loop uses the same name builders that other
 * code can call, so both sides agree on the spelling.
 */
#include "reports_export/frmrcheck/variables.h"

namespace frmrcheck {

QString NazvStrName(int n) {
    return QStringLiteral("NazvStr%1").arg(n);
}
QString KolCommVseName(int n) {
    return QStringLiteral("KolCommVse%1").arg(n);
}
QString KolCommName(int n) {
    return QStringLiteral("KolComm%1").arg(n);
}

void DeclareFrmrCheckVariables(data::Variables& v) {
    using namespace var;
    const QString m = QStringLiteral("reports_export");
    RegimSprav.declare(v, QString(), m);
    for (const Var<int>* c :
         {&KolCommVse, &KolComm, &VsegoKolCommVse, &VsegoKolComm, &KolFrmrUcheba, &KolFrmrAdresDate,
          &KolDateDokVuzSuz, &KolFrmrLichDelo, &KolComment, &KolNesootv})
        c->declare(v, 0, m);
    KolProc.declare(v, 9, m);
    // With n = 3 this declares NazvStr3, KolCommVse3 and KolComm3.
    for (int n = 1; n <= 9; ++n) {
        v.declare(NazvStrName(n), core::ValueType::Text, core::Value(QString()), m);
        v.declare(KolCommVseName(n), core::ValueType::Number, core::Value(0), m);
        v.declare(KolCommName(n), core::ValueType::Number, core::Value(0), m);
    }
}

}  // namespace frmrcheck
