#include "tests/support/run_state_each_test.h"

#include "report_output/variables.h"

namespace {
// The shell's tests start the whole program (its folder is made by mkdata), so the run holds
// the variables of every folder the program declares, as main has them.
const bool installed = shelltest::InstallRunStateEachTest(&DeclareReportOutputVariables);
}  // namespace
