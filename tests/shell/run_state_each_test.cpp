#include "tests/shell/run_state_each_test.h"

namespace {
const bool installed = shelltest::InstallRunStateEachTest();
}  // namespace
