// Device quality: the Android table's rows, the once-a-run rule and what each device is given.
#include "game/library/DeviceManager.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Display.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::DeviceKind;
using engine::Display;
using VeskLibrary::DeviceManager;
using VeskLibrary::QualityChoice;

// Checks how screen size and memory lead to a quality level and render size, first through the
// plain table lookup and then through a manager component that applies its choice as its object is
// switched on. Results are read from the static Display, since that is where the manager puts
// frame rate, quality and render size. Display, the runtime and the manager's statics outlive a
// test, so the fixture resets all three before and after each one. The last test covers Display's
// own quality levels.
TEST(DeviceManagerTable, FirstMatchingRowWins) {
    struct Case {
        int w, h, m;
        QualityChoice expected;
    } cases[] = {
        {1440, 2960, 3000, {5, false}}, {1440, 2560, 3000, {5, true}}, {1080, 1920, 2500, {5, true}},
        {1080, 1920, 2000, {4, true}},  {1080, 1920, 1200, {2, true}}, {720, 1280, 3000, {2, false}},
        {720, 1280, 1000, {1, true}},   {1080, 1920, 1500, {4, true}},  // 1500 is row 4 before row 6
        {1200, 1000, 1000, {5, false}},                                 // wide and short: no row
    };
    // The lookup takes plain numbers and returns a value, so this loop needs no engine object and
    // no reset between rows.
    for (const Case& c : cases)
        EXPECT_EQ(DeviceManager::ChooseAndroid(c.w, c.h, c.m), c.expected) << c.w << "x" << c.h << ":" << c.m;
}

class DeviceManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The manager's statics carry the once-a-run rule from one instance to the next. Left alone,
    // they would keep a later test's first manager from setting the quality.
    static void Reset() {
        engine::Runtime::Get().Reset();
        Display::Reset();
        DeviceManager::ResetStatics();
    }
    // The component is added while the object is off, so its start-up work waits for
    // SetActive(true) and sees the targetFPS given here. No frame is stepped: the effects are
    // there when Place returns.
    static DeviceManager& Place(int targetFPS = 30) {
        auto& object = engine::Runtime::Get().CreateObject("device");
        object.SetActive(false);
        auto& manager = object.AddComponent<DeviceManager>();
        manager.targetFPS = targetFPS;
        object.SetActive(true);
        return manager;
    }
};

TEST_F(DeviceManagerTest, APhoneGetsItsRowOnceARunAndItsOwnFrameRate) {
    Display::Describe(DeviceKind::Android, 1080, 1920, 2000);
    testing_support::LogCapture log;
    DeviceManager& first = Place(0);
    EXPECT_EQ(first.targetFPS, 30) << "zero means the default";
    EXPECT_EQ(Display::targetFrameRate(), 30);
    EXPECT_EQ(Display::quality().level, 4);
    // The row's second value, true here, halves both sides: 1080 x 1920 becomes 540 x 960.
    EXPECT_EQ(Display::renderWidth(), 540);
    EXPECT_EQ(Display::renderHeight(), 960);
    EXPECT_TRUE(Display::neverSleep());
    EXPECT_EQ(log.CountContaining("Current System Memory: 2000"), 1);
    EXPECT_EQ(log.CountContaining("Setting Quality Level 4"), 1);
    EXPECT_EQ(log.CountContaining("Current Height is 960 Current Width is 540"), 1);

    // Level 1 differs from the row's 4, so a second manager that applied the quality again would
    // show up below.
    Display::SetQualityLevel(1);
    Place(45);
    EXPECT_EQ(Display::targetFrameRate(), 45) << "the frame rate is set by every instance";
    EXPECT_EQ(Display::quality().level, 1) << "the quality only by the first of the run";
}

TEST_F(DeviceManagerTest, TheDesktopRunsAtSixtyAtFullSizeAndAnIphoneTakesItsDefaults) {
    Place(30);
    EXPECT_EQ(Display::targetFrameRate(), 60);
    EXPECT_EQ(Display::renderWidth(), Display::width());
    EXPECT_EQ(Display::quality().level, 5);

    Reset();
    Display::Describe(DeviceKind::IPhone, 1170, 2532, 4000);
    // Place sets only targetFPS, so this repeats its steps to fill in defaultIos before
    // activation. Half resolution then gives 1170 / 2 = 585.
    DeviceManager& manager = []() -> DeviceManager& {
        auto& object = engine::Runtime::Get().CreateObject("device");
        object.SetActive(false);
        auto& m = object.AddComponent<DeviceManager>();
        m.defaultIos.halfRes = true;
        m.defaultIos.quality = 3;
        object.SetActive(true);
        return m;
    }();
    EXPECT_EQ(manager.targetFPS, 30);
    EXPECT_EQ(Display::quality().level, 3);
    EXPECT_EQ(Display::renderWidth(), 585);
}

TEST(DisplayQuality, LevelsMeanSomethingAndAreClamped) {
    EXPECT_LT(Display::QualityFor(1).particleBudget, Display::QualityFor(4).particleBudget);
    EXPECT_FALSE(Display::QualityFor(1).shadowBlobs);
    EXPECT_TRUE(Display::QualityFor(2).shadowBlobs);
    EXPECT_EQ(Display::QualityFor(-3).level, 0);
    EXPECT_EQ(Display::QualityFor(9).level, 5);
}

}  // namespace
