/*
 * Live ExpectAsserts form a stack linked through their own outer_ pointers, with innermost as its
 * top. The listener's log callback walks it outwards for each Assert line and either credits the
 * first match or fails the running test. Declarations must end in the reverse order of their
 * creation, as scoped locals do.
 */
#include "tests/support/AssertListener.h"

namespace testing_support {
namespace {

ExpectAsserts* innermost = nullptr;

}  // namespace

ExpectAsserts::ExpectAsserts(std::string substring, std::source_location where)
    : substring_(std::move(substring)), where_(where), outer_(innermost) {
    innermost = this;
}

ExpectAsserts::~ExpectAsserts() {
    // Unlinked before the count is checked, so the early return also leaves the stack right.
    innermost = outer_;
    if (count_ > 0) return;
    ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line()))
        << "an engine::Log::Assert"
        << (substring_.empty() ? std::string() : " containing \"" + substring_ + "\"")
        << " was expected while this ExpectAsserts lived, and none came";
}

void AssertListener::OnTestProgramStart(const ::testing::UnitTest&) {
    id_ = engine::Log::Subscribe(&AssertListener::OnLogLine);
}

void AssertListener::OnTestProgramEnd(const ::testing::UnitTest&) {
    engine::Log::Unsubscribe(id_);
}

void AssertListener::OnLogLine(const std::string& message, const std::string& stackTrace,
                               engine::LogType type) {
    if (type != engine::LogType::Assert) return;
    for (ExpectAsserts* e = innermost; e; e = e->outer_) {
        // An empty substring is found at position 0 of every message, so it takes any Assert.
        if (message.find(e->substring_) != std::string::npos) {
            ++e->count_;
            return;
        }
    }
    ADD_FAILURE() << "engine::Log::Assert that this test does not expect:\n  " << message
                  << (stackTrace.empty() ? std::string() : "\n  " + stackTrace)
                  << "\n(a test that provokes it on purpose declares testing_support::ExpectAsserts)";
}

}  // namespace testing_support
