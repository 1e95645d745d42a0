#include "tests/support/run_state_each_test.h"

#include "register/variables.h"

namespace {
// Each test sees a run that has not started, with the register's variables declared.
const bool installed = shelltest::InstallRunStateEachTest(&DeclareRegisterVariables);
}  // namespace
