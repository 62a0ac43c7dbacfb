// The long-frame tally: counted only when on, per thread, started afresh each frame.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/FrameProfile.h"

namespace engine {
namespace {

struct ProfileOn {
    ProfileOn() {
        FrameProfile::SetEnabled(true);
        FrameProfile::BeginFrame();
    }
    ~ProfileOn() {
        FrameProfile::SetEnabled(false);
        FrameProfile::BeginFrame();
    }
};

TEST(FrameProfile, ScopesCountOnlyWhenOnAndOnlyOnTheirOwnThread) {
    FrameProfile::BeginFrame();
    { FrameProfile::Scope off(ProfilePhase::Decode); }
    EXPECT_EQ(FrameProfile::Count(ProfilePhase::Decode), 0);
    EXPECT_EQ(FrameProfile::DescribeJson(), "");

    ProfileOn on;
    {
        FrameProfile::Scope build(ProfilePhase::SceneBuild);
        { FrameProfile::Scope decode(ProfilePhase::Decode); }
        { FrameProfile::Scope decode(ProfilePhase::Decode); }
    }
    // A worker's decode is its own thread's, not this frame's.
    std::thread([] { FrameProfile::Scope decode(ProfilePhase::Decode); }).join();
    EXPECT_EQ(FrameProfile::Count(ProfilePhase::SceneBuild), 1);
    EXPECT_EQ(FrameProfile::Count(ProfilePhase::Decode), 2);
    EXPECT_GE(FrameProfile::Milliseconds(ProfilePhase::SceneBuild),
              FrameProfile::Milliseconds(ProfilePhase::Decode));  // nested: the build holds its decodes

    FrameProfile::BeginFrame();
    FrameProfile::Add(ProfilePhase::Step, 12.345);
    FrameProfile::Add(ProfilePhase::SettingsWrite, 2.0);
    FrameProfile::Add(ProfilePhase::SettingsWrite, 1.5);
    EXPECT_EQ(FrameProfile::DescribeJson(),
              "\"step_ms\":12.35,\"settings_write_ms\":3.50,\"settings_writes\":2");
}

}  // namespace
}  // namespace engine
