/*
 * Keeps the shared editor seams, created empty on first use.
 */
#include "register/list/seams.h"

namespace reglist {

ListSeams& listSeams() {
    static ListSeams seams;
    return seams;
}

}  // namespace reglist
