#pragma once
// One run state for the whole test binary, reset before every test, so a test sees a program
// that has not started yet whatever ran before it (in any order).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/data/variables.h"
#include "shell/globals.h"
#include "shell/runstate.h"

namespace shelltest {

class RunStateEachTest : public ::testing::EmptyTestEventListener {
  public:
    // declare: the declarations of the folders above the shell that the binary tests.
    explicit RunStateEachTest(std::function<void(data::Variables&)> declare = {})
        : declare_(std::move(declare)) {}
    void OnTestStart(const ::testing::TestInfo&) override {
        if (!run_) {
            run_ = std::make_unique<shell::RunState>();
            if (declare_) declare_(shell::Vars());
        }
        run_->reset();
    }
    // The run state goes before the program's statics do (the file system the engine writes
    // through among them), not when the test framework disposes of its listeners after them.
    void OnTestProgramEnd(const ::testing::UnitTest&) override { run_.reset(); }

  private:
    std::function<void(data::Variables&)> declare_;
    std::unique_ptr<shell::RunState> run_;
};

// Appends the listener before the tests run (at static initialisation of the test binary).
inline bool InstallRunStateEachTest(std::function<void(data::Variables&)> declare = {}) {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunStateEachTest(std::move(declare)));
    return true;
}

}  // namespace shelltest
