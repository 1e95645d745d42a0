/*
 * Gives the variables named in pfvar their starting values in the store passed in: flags false,
 * codes 0, names empty and FrmrAppRegim 1. The first function ends by calling the second, so one
 * call to it declares both groups.
 */
#include "personal_file/variables.h"

void DeclarePersonalFileVariables(data::Variables& v) {
    using namespace pfvar;
    const QString m = QStringLiteral("personal_file");
    for (const Var<bool>* flag : {&OkAkkred, &OkPosleVuz, &OkDopProfObr, &OkSertif, &OkObshObraz,
                                  &OkKategNeMed, &OkKateg, &OkAdrFrmr})
        flag->declare(v, false, m);
    FrmrAppRegim.declare(v, 1, m);
    // What the region and qualification pickers leave.
    for (const Var<int>* code : {&cRegion, &cKvalifObr}) code->declare(v, 0, m);
    for (const Var<QString>* name : {&Region, &KvalifObr}) name->declare(v, QString(), m);
    // The second group goes into the same store with the same "personal_file" label.
    DeclareSpecDopPickerVariables(v);
}

// What the federal-speciality and academic-degree pickers leave.
void DeclareSpecDopPickerVariables(data::Variables& v) {
    using namespace pfvar;
    const QString m = QStringLiteral("personal_file");
    for (const Var<int>* code : {&cSpecDop, &cNaukaOtr, &cNaukaSpec}) code->declare(v, 0, m);
    for (const Var<QString>* name : {&SpecDop, &NaukaOtr, &NaukaSpec}) name->declare(v, QString(), m);
}
