#pragma once
// The command line: every option, its checks and its one-line complaints. Kept apart from main()
// so that the checks can be tried without starting the game.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/headless/HeadlessBackend.h"

struct Options {
    bool headless = false;
    std::string dataDir;
    uint64_t seed = 0;
    bool seedGiven = false;
    float fixedDt = engine::HeadlessBackend::kDefaultFrameTime;
    int frames = -1;
    bool verbose = false;
    bool listDesigns = false;
    std::string language = "en";
    std::string screenshot;
    bool reportFrameTimes = false;
    bool unpaced = false;          // window: no vsync and no frame limit
    bool traceLongFrames = false;  // window: a line per frame over 33 ms on stderr
    int windowWidth = 540, windowHeight = 960;
    std::string ads = "pay";
    bool scriptedStroke = false;
    int autoplay = 0;  // levels the bot plays; 0: no bot
    std::string botAds = "none";
    float botSkill = 1;
    std::string botScreenshots;
    std::vector<std::string> contentDirs;  // empty: the built-in content
    std::vector<std::string> switches;     // capture switches, "NAME=on|off"
    // A simulated phone (--device): 0 x 0 leaves the desktop described from the window's size.
    int deviceWidth = 0, deviceHeight = 0, deviceMemoryMb = 0;
    int fps = 0;  // frames a second in the window; 0: the device's choice
    bool safeAreaGiven = false;
    int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;  // insets in screen pixels
};

struct ParsedCommandLine {
    Options options;
    // -1: go on and run the game; otherwise exit with this code (--help, --version, a refusal).
    int exitCode = -1;
    // What to print before exiting: the help or version text on stdout, a refusal (one line) on stderr.
    std::string out, err;
};

// `languages`: the codes that have a strings file; --lang takes only those.
[[nodiscard]] ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                                 const std::vector<std::string>& languages);
