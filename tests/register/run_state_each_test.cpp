#include "tests/support/run_state_each_test.h"

#include "register/module.h"

namespace {
// Each test sees a run that has not started, with the register's variables declared as its
// module declares them in the program.
const bool installed = shelltest::InstallRunStateEachTest(StaffRegisterModule().declareVariables);
}  // namespace
