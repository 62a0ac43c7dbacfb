#pragma once
// --autoplay: the bot put into a run of the game, headless or in the window. Each finished level
// prints its JSON line on stdout at once; with a screenshot folder, each level's moments are
// saved there as levelNN-<moment>.png.
#include <cstdint>
#include <string>

class AutoPlayer;
namespace engine {
class FrameTimes;
class HeadlessBackend;
class WindowApp;
}  // namespace engine

struct AutoplayRun {
    int32_t levels = 1;
    bool watchAds = false;
    float skill = 1;
    uint64_t seed = 1;
    std::string screenshotDir;  // empty: no pictures
};

// The bot, on an object that outlives scene changes.
AutoPlayer& AddAutoPlayer(const AutoplayRun& run);

// Steps headless frames until the bot has played its levels (or `maxFrames` ran, when not
// negative). 0, or 1 with one line when a level took the bot longer than 600 s of game time.
int RunAutoplayHeadless(AutoPlayer& bot, const AutoplayRun& run, engine::HeadlessBackend& backend,
                        int maxFrames, engine::FrameTimes& times);

// In the window: the window closes when the bot is done; moments are captured from its frames.
void AttachAutoplayToWindow(AutoPlayer& bot, const AutoplayRun& run, engine::WindowApp& window);
