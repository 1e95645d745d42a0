#include "personal_file/variables.h"

void DeclarePersonalFileVariables(data::Variables& v) {
    using namespace pfvar;
    const QString m = QStringLiteral("personal_file");
    for (const Var<bool>* flag : {&OkAkkred, &OkPosleVuz, &OkDopProfObr, &OkSertif, &OkObshObraz,
                                  &OkKategNeMed, &OkKateg, &OkAdrFrmr})
        flag->declare(v, false, m);
    FrmrAppRegim.declare(v, 1, m);
    // What the region and qualification pickers leave.
    for (const char* n : {"cRegion", "cKvalifObr"})
        v.declare(QString::fromLatin1(n), core::ValueType::Number, core::Value(0), m);
    for (const char* n : {"Region", "KvalifObr"})
        v.declare(QString::fromLatin1(n), core::ValueType::Text, core::Value(QString()), m);
    DeclareSpecDopPickerVariables(v);
}

// What the federal-speciality and academic-degree pickers leave.
void DeclareSpecDopPickerVariables(data::Variables& v) {
    const QString m = QStringLiteral("personal_file");
    for (const char* n : {"cSpecDop", "cNaukaOtr", "cNaukaSpec"})
        v.declare(QString::fromLatin1(n), core::ValueType::Number, core::Value(0), m);
    for (const char* n : {"SpecDop", "NaukaOtr", "NaukaSpec"})
        v.declare(QString::fromLatin1(n), core::ValueType::Text, core::Value(QString()), m);
}
