#include "shell/variables.h"

#include "shell/tables.h"
#include "shell/utils.h"

namespace shell {

void DeclareShellVariables(data::Variables& v) {
    const QString m = QStringLiteral("shell");
    // The settings rows and the organisation's details become variables of their column names.
    var::Modify.declare(v, true, m);  // a folder whose settings lack the column may edit
    data::Catalogue own;
    RegisterShellTables(own);
    for (const char* table : {"Complect", "CompuOpt", "RecvLpu"}) {
        std::vector<dbf::FieldSpec> columns;
        for (const dbf::FieldSpec& f : own.find(QString::fromLatin1(table))->fields)
            if (!v.isDeclared(f.name) || v.declaration(f.name)->module == m) columns.push_back(f);
        v.declareColumns(columns, m);
    }
    var::CurDir.declare(v, QString(), m);
    var::PathTempDbf.declare(v, QString(), m);
    var::MyVersion.declare(v, QString(), m);
    var::DateProg.declare(v, QDate(), m);
    var::CurDate.declare(v, QDate(), m);
    var::Error.declare(v, false, m);
    var::NoCorrect.declare(v, false, m);
    var::NotOkStrZapr.declare(v, false, m);
    var::Adres.declare(v, QString(), m);
    var::OkErrorOtch.declare(v, false, m);
    var::StrVrach.declare(v, QString(), m);
    var::DniIntegrFrmr.declare(v, 0, m);
    var::XmlSdvig.declare(v, 0, m);
    var::CurGetKeyboardLayout.declare(v, 0, m);
    var::User.declare(v, QString(), m);
    var::cVidOklFilter.declare(v, 0, m);
    var::StatusDol.declare(v, 0, m);
    var::DateUchebTemp1.declare(v, QDate(), m);
    var::DateUchebTemp2.declare(v, QDate(), m);
    var::KolBezDopObr.declare(v, 0, m);
    var::KolRec.declare(v, 0, m);
    NoRec.declare(v, 0, m);
    AllRec.declare(v, 0, m);
    PercentPre.declare(v, core::Decimal(), m);
    // The print job as the layouts' expressions see it; NameFileMyTemp may be any value (only
    // non-empty text names the output file).
    v.declare(QStringLiteral("RepName"), core::ValueType::Text, core::Value(QString()), m);
    v.declare(QStringLiteral("For"), core::ValueType::Text, core::Value(QString()), m);
    v.declare(QStringLiteral("NameFileMyTemp"), core::ValueType::Null, core::Value(), m);
    v.declare(QStringLiteral("NullRecord"), core::ValueType::Logical, core::Value(false), m);
}

}  // namespace shell
