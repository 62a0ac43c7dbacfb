// An engine::Log::Assert inside a test fails it, quoting the message, unless the test declares it
// with ExpectAsserts (tests/support/AssertListener.h, installed in every test program's main()).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/AssertListener.h"

namespace {

using engine::Log;
using testing_support::ExpectAsserts;

TEST(LogAssert, AnUndeclaredAssertFailsTheTestQuotingIt) {
    EXPECT_NONFATAL_FAILURE(Log::Assert("Widget::Pop called twice"), "Widget::Pop called twice");
    // Only asserts: errors are bad outside data, which tests provoke freely.
    Log::Error("a broken file");
    Log::Warning("a missing picture");
}

TEST(LogAssert, ADeclarationTakesOnlyTheAssertsItNames) {
    ExpectAsserts expect("Pop");
    Log::Assert("Widget::Pop called twice");
    Log::Assert("Widget::Pop called three times");
    EXPECT_EQ(expect.count(), 2);
    EXPECT_NONFATAL_FAILURE(Log::Assert("Widget::Push without a parent"), "Push without a parent");
    {
        ExpectAsserts inner("Push");
        Log::Assert("Widget::Push without a parent");
        Log::Assert("Widget::Pop called again");
        EXPECT_EQ(inner.count(), 1) << "the outer declaration takes what the inner one does not name";
    }
    EXPECT_EQ(expect.count(), 3);
}

TEST(LogAssert, ADeclarationThatNothingProvokesFails) {
    EXPECT_NONFATAL_FAILURE({ ExpectAsserts expect("Pop"); }, "containing \"Pop\" was expected");
}

}  // namespace
