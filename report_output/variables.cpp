/*
 * Declares the report outputs' options with their starting values under one module name.
 */
#include "report_output/variables.h"

void DeclareReportOutputVariables(data::Variables& v) {
    const QString m = QStringLiteral("report_output");
    AsciiCols.declare(v, 200, m);
    AsciiRows.declare(v, 63, m);
    OkFixVisotaRamok.declare(v, false, m);
}
