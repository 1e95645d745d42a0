#pragma once
// What the post record's editor opens, and what the copy loses when an input closes. Pure: the
// copy in, the enabled state and the emptied values out; the form only applies it.
#include <QString>

#include "personal_file/lichdelo/lichdelorow.h"

namespace lichdelo {

struct Enabled {
    bool cOsnovUvol = true;    // the basis of the end: only for a record with an end
    bool VibratPrich = true;   // the dismissal reason: only for a dismissal (basis 2)
    bool VibratSubOtd = true;  // the hospital subdivision: only for a department that has them
    LichDeloRow row;           // the copy, a closed basis and reason emptied
    LichDeloTexts texts;       // the reason's name emptied with it
};

// A record without an end loses its basis first, so it is no dismissal.
Enabled LichDeloEnabling(const LichDeloRow& copy, const LichDeloTexts& texts);

}  // namespace lichdelo
