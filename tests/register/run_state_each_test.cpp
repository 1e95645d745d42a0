#include "tests/support/run_state_each_test.h"

#include "register/pickers/selectors.h"

namespace {
// The register's tests run with the variables its pickers read and fill declared, as the
// register's module declares them in the program.
const bool installed = shelltest::InstallRunStateEachTest(&pickers::DeclarePickerVariables);
}  // namespace
