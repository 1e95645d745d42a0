/*
 * Chooses the store behind the scale factors and flags anew on every CommonVariables() call, so a
 * change of g_store counts from the next call on.
 */
#include "common/variables.h"

#include "common/myform.h"

namespace {
data::Variables* g_store = nullptr;

data::Variables& ownStore() {
    // Built on the first call and never deleted, so the reference stays valid even while static
    // objects are being destroyed.
    static data::Variables* v = [] {
        auto* s = new data::Variables;
        DeclareCommonVariables(*s);
        s->setDeclaredOnly(true);
        return s;
    }();
    return *v;
}
}  // namespace

data::Variables& CommonVariables() {
    return g_store ? *g_store : ownStore();
}

void SetCommonVariables(data::Variables* store) {
    g_store = store;
}

void DeclareCommonVariables(data::Variables& v) {
    const QString m = QStringLiteral("common");
    kHeight.declare(v, 1, m);
    kWidth.declare(v, 1, m);
    kH.declare(v, 1, m);
    kW.declare(v, 1, m);
    OkKoefHW.declare(v, false, m);
    R800x600.declare(v, true, m);
    LoadFormEvent.declare(v, false, m);
}

void ResetCommonRunState() {
    SetMainWindow(nullptr);
    ownStore().reset();
}
