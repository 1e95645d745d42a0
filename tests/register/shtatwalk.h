#pragma once
// The staff schedule's save that the fault walks cut, set up alike in the test's own program and
// in the schedule's peer: the editor opened on a new row (post 4001 in department 4) or on the
// first row, at three rates with a comment, its values in the run's variables.
#include <QString>

#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "register/shtat/shtat.h"
#include "register/variables.h"
#include "shell/globals.h"

namespace shtatwalk {

inline shtat::ShtatEditState FillEditor(const QString& mode) {
    shell::Sess().cursor(QStringLiteral("Shtat")).goTop();
    regvar::TipKnopki.set(mode);
    shtat::ShtatEditState state = shtat::PrepareEditShtat(mode);
    shtat::ShtatValues v = shtat::ShtatValuesFromVars();
    if (mode == QLatin1String("APPEND")) {
        v.cDol = 4001;
        v.cOtd = 4;
        v.cVidOtd = 1;
    }
    v.StavShtat = core::Decimal(3);
    v.Komment = QStringLiteral("обход");
    shtat::ShtatValuesToVars(v);
    return state;
}

}  // namespace shtatwalk
