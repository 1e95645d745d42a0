#include "tests/support/run_state_each_test.h"

#include "register/pickers/selectors.h"
#include "register/variables.h"

namespace {
// Each test sees a run that has not started, with the register's variables declared (the
// pickers' results among them).
const bool installed = shelltest::InstallRunStateEachTest([](data::Variables& v) {
    DeclareRegisterVariables(v);
    pickers::DeclarePickerVariables(v);
});
}  // namespace
