// Setting the capture switches by name, as the command line and the debug panel do.
#include <gtest/gtest.h>

#include <string>

#include "game/core/CaptureSwitches.h"
#include "game/core/Marketing.h"

namespace {

// Applies a table of name=value assignments in order and checks the result, the error text and the
// switches left at the end. The switches are static, so they are reset before and after. Order
// matters: hideVfx is turned on, then off, then given a bad value that must not change it.
TEST(CaptureSwitchesTest, EverySwitchIsSetByNameAndBadAssignmentsSayWhatFits) {
    Marketing::Reset();
    const struct {
        const char* assignment;
        bool ok;
        const char* errorHas;
    } cases[] = {
        {"unlockLevels=on", true, ""},
        {"forceCharacter=1", true, ""},
        {"invisibleOutline=true", true, ""},
        {"infiniteMoney=on", true, ""},
        {"hideVfx=on", true, ""},
        {"characterIndex=3", true, ""},
        {"hideVfx=off", true, ""},
        {"hideVfx=maybe", false, "takes on or off"},
        {"characterIndex=two", false, "whole number"},
        {"characterIndex=", false, "whole number"},
        {"characterIndex=99999999999", false, "whole number"},
        {"unlockLevels", false, "takes on or off"},
        {"noSuchSwitch=on", false, "there are unlockLevels, forceCharacter"},
    };
    for (const auto& c : cases) {
        // A new string for each case keeps an earlier message from satisfying a later one. For
        // accepted assignments the expected text is empty, which find locates at position 0 of any
        // string, so only refused ones really test the message.
        std::string error;
        EXPECT_EQ(CaptureSwitches::Apply(c.assignment, error), c.ok) << c.assignment;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.assignment << ": " << error;
    }
    EXPECT_TRUE(Marketing::unlockLevels);
    EXPECT_TRUE(Marketing::forceCharacter);
    EXPECT_TRUE(Marketing::invisibleOutline);
    EXPECT_TRUE(Marketing::infiniteMoney);
    EXPECT_FALSE(Marketing::hideVfx) << "the last good assignment wins";
    EXPECT_EQ(Marketing::characterIndex, 3) << "a refused value leaves the switch alone";
    Marketing::Reset();
}

}  // namespace
