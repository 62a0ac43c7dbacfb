#pragma once
// Makes engine::Log::Assert fail the running test. Every test program installs AssertListener
// (tests/support/TestMain.cpp); a test that provokes an assert on purpose says so with an
// ExpectAsserts that lives across the misuse:
//
//     testing_support::ExpectAsserts expect("PopClip");
//     renderer.PopClip();
//
// The game itself still logs the line and goes on; only the tests turn it into a failure.
#include <gtest/gtest.h>

#include <source_location>
#include <string>

#include "engine/core/Log.h"

namespace testing_support {

// While it lives, Assert lines whose message contains `substring` (any Assert, if it is empty) are
// expected and do not fail the test; any other Assert still does. At least one expected line must
// come before it goes, so a declaration that nothing provokes any more fails instead of going
// stale. Declarations nest; the innermost one that matches takes the line.
class ExpectAsserts {
  public:
    explicit ExpectAsserts(std::string substring = {},
                           std::source_location where = std::source_location::current());
    ~ExpectAsserts();
    ExpectAsserts(const ExpectAsserts&) = delete;
    ExpectAsserts& operator=(const ExpectAsserts&) = delete;

    // Expected lines seen so far.
    [[nodiscard]] int count() const { return count_; }

  private:
    friend class AssertListener;
    std::string substring_;
    std::source_location where_;
    int count_ = 0;
    ExpectAsserts* outer_;
};

// Subscribes to the engine log for the whole program and reports every Assert line that no live
// ExpectAsserts takes as a failure of the running test, quoting the message.
class AssertListener : public ::testing::EmptyTestEventListener {
  public:
    void OnTestProgramStart(const ::testing::UnitTest&) override;
    void OnTestProgramEnd(const ::testing::UnitTest&) override;

  private:
    static void OnLogLine(const std::string& message, const std::string& stackTrace, engine::LogType type);

    engine::Log::SubscriberId id_ = 0;
};

}  // namespace testing_support
