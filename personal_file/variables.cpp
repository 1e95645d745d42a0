#include "personal_file/variables.h"

void DeclarePersonalFileVariables(data::Variables& v) {
    using namespace pfvar;
    const QString m = QStringLiteral("personal_file");
    for (const Var<bool>* flag : {&OkAkkred, &OkPosleVuz, &OkDopProfObr, &OkSertif, &OkObshObraz,
                                  &OkKategNeMed, &OkKateg, &OkAdrFrmr})
        flag->declare(v, false, m);
    FrmrAppRegim.declare(v, 1, m);
}
