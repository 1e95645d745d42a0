/*
 * Works on copies: the end date decides whether a basis may stay, and the basis that remains then
 * decides whether the reason may.
 */
#include "personal_file/lichdelo/enabling.h"

namespace lichdelo {

Enabled LichDeloEnabling(const LichDeloRow& copy, const LichDeloTexts& texts) {
    Enabled e;
    e.row = copy;
    e.texts = texts;
    e.cOsnovUvol = copy.eDate.isValid();
    if (!e.cOsnovUvol) e.row.cOsnovUvol = 0;
    e.VibratPrich = e.row.cOsnovUvol == 2;
    if (!e.VibratPrich) {
        e.row.cPrichUvol = 0;
        e.texts.PrichUvol.clear();
    }
    e.VibratSubOtd = texts.OkSubOtd;
    return e;
}

}  // namespace lichdelo
