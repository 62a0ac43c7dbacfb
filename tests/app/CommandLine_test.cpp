// The command line's checks: each refusal is one line that names the option, and what is taken
// is taken exactly.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs argument lists through ParseCommandLine and checks the exit code, error text and options
// that come back. A positive exit code marks a refusal, while -1 means the arguments were accepted
// and the options can be read. Both tests pass the same fixed language list, which decides what
// --lang accepts and which names its refusal prints.
const std::vector<std::string> kLanguages{"de", "en"};

// Each row holds one option and one bad value. The expected text is matched as a substring, so
// short entries such as "got 12x" check only that the value is echoed whole, not cut to 12.
TEST(CommandLine, BadValuesAreRefusedInOneLineThatSaysWhy) {
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--autoplay", "0"}, "--autoplay: expected a number of levels, from 1 up; got 0"},
        {{"--frames", "-3"}, "--frames: expected a number of frames, from 0 up; got -3"},
        {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615; got -1"},
        {{"--seed", "99999999999999999999"}, "got 99999999999999999999"},
        {{"--seed", "12x"}, "got 12x"},
        {{"--data-dir", ""}, "--data-dir: an empty folder name"},
        {{"--screenshot", "x.jpg"}, "--screenshot: x.jpg: only PNG pictures are written"},
        {{"--lang", "xx"}, "--lang: no texts in the language 'xx'; there are de, en"},
        {{"--device", "1080x1920"}, "--device: expected WIDTHxHEIGHT:MEGABYTES"},
        {{"--device", "0x1920:2000"}, "--device: expected WIDTHxHEIGHT:MEGABYTES"},
        {{"--device", "1080x1920:2000x"}, "--device: expected WIDTHxHEIGHT:MEGABYTES"},
        {{"--fps", "0"}, "--fps: expected frames a second, from 1 to 1000; got 0"},
        {{"--fps", "30.5"}, "got 30.5"},
        {{"--safe-area", "0,60,0"}, "--safe-area: expected LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "0,-1,0,40"}, "--safe-area: expected LEFT,TOP,RIGHT,BOTTOM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const ParsedCommandLine parsed = ParseCommandLine(c.args, kLanguages);
        EXPECT_GT(parsed.exitCode, 0);
        EXPECT_NE(parsed.err.find(c.says), std::string::npos) << parsed.err;
        EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 1) << parsed.err;
        // 179769 are the leading digits of the largest double, about 1.79769e308, which must not
        // turn up as a limit in a message.
        EXPECT_EQ(parsed.err.find("179769"), std::string::npos) << "no floating-point bound";
    }
}

TEST(CommandLine, GoodValuesAreTakenExactly) {
    const ParsedCommandLine parsed =
        ParseCommandLine({"--seed", "18446744073709551615", "--autoplay", "1", "--lang", "de", "--screenshot",
                          "Shot.PNG", "--data-dir", "/tmp/p", "--window-size", "720x1280", "--device",
                          "1080x1920:2000", "--fps", "30", "--safe-area", "1,60,2,40"},
                         kLanguages);
    // Stops here on a refusal, since the option checks below would only add noise to the error
    // text.
    ASSERT_EQ(parsed.exitCode, -1) << parsed.err;
    EXPECT_TRUE(parsed.options.seedGiven);
    // This is 2^64 - 1, the top of the accepted range; a detour through a double or a signed
    // 64-bit type would not keep it exactly.
    EXPECT_EQ(parsed.options.seed, 18446744073709551615ull);
    EXPECT_EQ(parsed.options.autoplay, 1);
    EXPECT_EQ(parsed.options.language, "de");
    EXPECT_EQ(parsed.options.screenshot, "Shot.PNG");
    EXPECT_EQ(parsed.options.dataDir, "/tmp/p");
    EXPECT_EQ(parsed.options.windowWidth, 720);
    EXPECT_EQ(parsed.options.windowHeight, 1280);
    EXPECT_EQ(parsed.options.deviceWidth, 1080);
    EXPECT_EQ(parsed.options.deviceHeight, 1920);
    EXPECT_EQ(parsed.options.deviceMemoryMb, 2000);
    EXPECT_EQ(parsed.options.fps, 30);
    EXPECT_TRUE(parsed.options.safeAreaGiven);
    // The four sides differ, so a swapped pair would fail.
    EXPECT_EQ(parsed.options.safeLeft, 1);
    EXPECT_EQ(parsed.options.safeTop, 60);
    EXPECT_EQ(parsed.options.safeRight, 2);
    EXPECT_EQ(parsed.options.safeBottom, 40);

    // With no arguments the defaults show. Zero is a valid seed, hence the separate seedGiven
    // flag, whereas --fps refuses 0, so there 0 can only mean not given. The language is "en"
    // although "de" comes first in the list.
    const ParsedCommandLine none = ParseCommandLine({}, kLanguages);
    EXPECT_EQ(none.exitCode, -1);
    EXPECT_FALSE(none.options.seedGiven);
    EXPECT_EQ(none.options.language, "en");
    EXPECT_EQ(none.options.deviceWidth, 0);
    EXPECT_EQ(none.options.fps, 0);
    EXPECT_FALSE(none.options.safeAreaGiven);
}

}  // namespace
