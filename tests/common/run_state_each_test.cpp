// Every test starts with the base dialogs' variables at their initial values and no main
// window, whatever ran before it.
#include <gtest/gtest.h>

#include "common/variables.h"

namespace {
class CommonStateEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetCommonRunState(); }
};
const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CommonStateEachTest);
    return true;
}();
}  // namespace
