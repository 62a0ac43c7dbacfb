// Fitting to the screen: aspect classes, scales by class and the safe-area anchors.
#include "game/library/ScreenFit.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Display;
using VeskLibrary::AspectRatio;
using VeskLibrary::ResolutionManager;

TEST(AspectRatio, ScreensFallIntoThreeClasses) {
    struct Case {
        int w, h;
        AspectRatio expected;
    } cases[] = {
        {1170, 2532, AspectRatio::_19_5x9}, {1080, 2160, AspectRatio::_19_5x9},
        {1080, 1920, AspectRatio::_16x9},   {1080, 1715, AspectRatio::_16x9},
        {1080, 1714, AspectRatio::_4x3},    {1536, 2048, AspectRatio::_4x3},
        {1000, 1000, AspectRatio::_4x3},    {2532, 1170, AspectRatio::_19_5x9},
        {1920, 1080, AspectRatio::_16x9},   {2048, 1536, AspectRatio::_4x3},
        {100, 0, AspectRatio::_19_5x9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolutionManager::AspectRatioOf(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

class ScreenFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        Display::Reset();
    }
    void TearDown() override {
        engine::Runtime::Get().Reset();
        Display::Reset();
    }
};

TEST_F(ScreenFitTest, TheScalerTakesTheEntryOfTheCurrentOrForcedClass) {
    Display::Describe(engine::DeviceKind::Android, 1170, 2532, 4000);
    auto& object = engine::Runtime::Get().CreateObject("panel");
    engine::ui::RectTransform::Of(object);
    auto& scaler = object.AddComponent<VeskLibrary::ResolutionScaler>();
    scaler.scalesByRatio = {{AspectRatio::_16x9, {2, 2, 2}, {3, 3, 3}},
                            {AspectRatio::_19_5x9, {4, 4, 4}, {0.8f, 0.8f, 1}}};
    scaler.Scale();
    EXPECT_EQ(object.transform().localScale, engine::Vector3(0.8f, 0.8f, 1));
    scaler.isPortrait = false;
    scaler.forceRatio = true;
    scaler.forcedRatio = AspectRatio::_16x9;
    scaler.Scale();
    EXPECT_EQ(object.transform().localScale, engine::Vector3(2, 2, 2));
    scaler.forcedRatio = AspectRatio::_3x2;  // no entry: nothing changes
    scaler.Scale();
    EXPECT_EQ(object.transform().localScale, engine::Vector3(2, 2, 2));

    testing_support::LogCapture log;
    auto& bare = engine::Runtime::Get().CreateObject("bare");
    bare.AddComponent<VeskLibrary::ResolutionScaler>().Scale();
    EXPECT_EQ(log.CountContaining("no rectangle"), 1);
}

TEST_F(ScreenFitTest, TheSafeAreaBecomesAnchorsMeasuredFromTheBottom) {
    // A 1170 x 2532 phone with a 141 px notch and a 102 px home bar.
    const auto anchors = VeskLibrary::SafeAnchors({0, 141, 1170, 2532 - 141 - 102}, 1170, 2532);
    EXPECT_NEAR(anchors.min.x, 0, 1e-6f);
    EXPECT_NEAR(anchors.min.y, 102.0f / 2532, 1e-6f);
    EXPECT_NEAR(anchors.max.x, 1, 1e-6f);
    EXPECT_NEAR(anchors.max.y, 1 - 141.0f / 2532, 1e-6f);
    const auto none = VeskLibrary::SafeAnchors({0, 0, 0, 0}, 0, 0);
    EXPECT_EQ(none.max, engine::Vector2(1, 1));

    Display::Describe(engine::DeviceKind::IPhone, 1170, 2532, 4000);
    Display::SetSafeArea({-50, 141, 5000, 2289});  // clipped to the screen
    auto& object = engine::Runtime::Get().CreateObject("safe");
    auto& rect = engine::ui::RectTransform::Of(object);
    object.AddComponent<VeskLibrary::SafeArea>().Fit();
    EXPECT_EQ(rect.anchorMin.x, 0);
    EXPECT_EQ(rect.anchorMax.x, 1);
    EXPECT_NEAR(rect.anchorMax.y, 1 - 141.0f / 2532, 1e-6f);
}

}  // namespace
