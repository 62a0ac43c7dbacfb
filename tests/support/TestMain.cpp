// The main() of every test program: GoogleTest and GoogleMock as usual, plus the listener that makes
// an unexpected engine::Log::Assert fail the test that logged it (AssertListener.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/AssertListener.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::AssertListener);
    return RUN_ALL_TESTS();
}
