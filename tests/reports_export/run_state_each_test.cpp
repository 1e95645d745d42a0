#include "tests/support/run_state_each_test.h"

namespace {
// Each test sees a run that has not started; the fixtures install the modules as the program does.
const bool installed = shelltest::InstallRunStateEachTest();
}  // namespace
