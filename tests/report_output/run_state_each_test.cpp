/*
 * Passes DeclareReportOutputVariables to InstallRunStateEachTest during static initialization.
 */
#include "tests/support/run_state_each_test.h"

#include "report_output/variables.h"

namespace {
const bool installed = shelltest::InstallRunStateEachTest(&DeclareReportOutputVariables);
}  // namespace
