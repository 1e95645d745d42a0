#include "personal_file/lichdelo/enabling.h"

namespace lichdelo {

Enabled LichDeloEnabling(const LichDeloRow& copy, const QString& prichUvol, bool okSubOtd) {
    Enabled e;
    e.row = copy;
    e.PrichUvol = prichUvol;
    e.cOsnovUvol = copy.eDate.isValid();
    if (!e.cOsnovUvol) e.row.cOsnovUvol = 0;
    e.VibratPrich = e.row.cOsnovUvol == 2;
    if (!e.VibratPrich) {
        e.row.cPrichUvol = 0;
        e.PrichUvol.clear();
    }
    e.VibratSubOtd = okSubOtd;
    return e;
}

}  // namespace lichdelo
