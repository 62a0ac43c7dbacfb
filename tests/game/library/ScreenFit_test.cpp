// Fitting to the screen: aspect classes, scales by class, the safe-area anchors and backgrounds
// reaching the screen's edges.
#include "game/library/ScreenFit.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Display;
using VeskLibrary::AspectRatio;
using VeskLibrary::ResolutionManager;

// Checks the screen-fitting helpers against hand-computed numbers, first as pure functions fed
// with tables of screen sizes, then as components on objects that read the current Display. The
// path runs from pixel size to aspect class and scale, from safe area to anchors within a centred
// 540 x 960 layout, and from those anchors to backgrounds stretched out to the screen's edges.
// Safe areas are given with y counted down from the top, while anchors and layout rectangles count
// up from the bottom. Component tests share the global Runtime and Display, so the screen must be
// described before anything is fitted or stepped.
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
    // The table pins one boundary tightly: at width 1080, height 1715 (ratio about 1.588) is still
    // 16:9, while 1714 (about 1.587) drops to 4:3. Swapping width and height keeps the class, and
    // a zero side gives the tallest class.
    for (const Case& c : cases)
        EXPECT_EQ(ResolutionManager::AspectRatioOf(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

// Runtime and Display are process-wide, so both are reset before and after each test; otherwise a
// screen size or safe area described here would carry over into the next test.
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
    // The two vectors of an entry are told apart by isPortrait. All four differ, so each assertion
    // shows both which entry and which vector was taken.
    scaler.scalesByRatio = {{AspectRatio::_16x9, {2, 2, 2}, {3, 3, 3}},
                            {AspectRatio::_19_5x9, {4, 4, 4}, {0.8f, 0.8f, 1}}};
    // 1170 x 2532 falls into the 19.5:9 class, and with isPortrait at its default the second
    // vector of that entry is applied.
    scaler.Scale();
    EXPECT_EQ(object.transform().localScale, engine::Vector3(0.8f, 0.8f, 1));
    scaler.isPortrait = false;
    // Forcing overrides the class of the screen, which is still 19.5:9; with isPortrait now false
    // the first 16:9 vector, 2, is expected.
    scaler.forceRatio = true;
    scaler.forcedRatio = AspectRatio::_16x9;
    scaler.Scale();
    EXPECT_EQ(object.transform().localScale, engine::Vector3(2, 2, 2));
    scaler.forcedRatio = AspectRatio::_3x2;  // no entry: nothing changes
    scaler.Scale();
    EXPECT_EQ(object.transform().localScale, engine::Vector3(2, 2, 2));

    testing_support::LogCapture log;
    auto& bare = engine::Runtime::Get().CreateObject("bare");
    // This object never got a rectangle, so Scale must log the problem once and return instead of
    // failing.
    bare.AddComponent<VeskLibrary::ResolutionScaler>().Scale();
    EXPECT_EQ(log.CountContaining("no rectangle"), 1);
}

TEST_F(ScreenFitTest, TheSafeAreaBecomesAnchorsMeasuredFromTheBottom) {
    // A 1170 x 2532 phone with a 141 px notch and a 102 px home bar.
    const auto anchors = VeskLibrary::SafeAnchors({0, 141, 1170, 2532 - 141 - 102}, 1170, 2532);
    EXPECT_NEAR(anchors.min.x, 0, 1e-6f);
    // The area is 2289 px high and starts 141 px down, which leaves 2532 - 141 - 2289 = 102 px
    // below it. The top inset therefore lowers max.y and the bottom inset raises min.y.
    EXPECT_NEAR(anchors.min.y, 102.0f / 2532, 1e-6f);
    EXPECT_NEAR(anchors.max.x, 1, 1e-6f);
    EXPECT_NEAR(anchors.max.y, 1 - 141.0f / 2532, 1e-6f);
    // A zero-sized screen would mean dividing by zero; the upper anchor stays at 1 instead.
    const auto none = VeskLibrary::SafeAnchors({0, 0, 0, 0}, 0, 0);
    EXPECT_EQ(none.max, engine::Vector2(1, 1));
}

// The interface is a 540 x 960 layout scaled to fit and centred: the safe area counts against the
// whole screen, so only the part of an inset that reaches past a bar into the layout moves it.
TEST_F(ScreenFitTest, TheSafeAreaFallsOnTheLetterboxedLayout) {
    struct Case {
        const char* name;
        int w, h;
        engine::ScreenRect area;
        engine::Vector2 min, max;
    };
    // 1170 x 2532 (9:19.5): the layout is 1170 x 2080, with 226 px bars above and below.
    // 1536 x 2048 (3:4): 1152 x 2048, with 192 px bars at the sides.
    const Case cases[] = {
        {"a notch and a home bar inside the bars", 1170, 2532, {0, 141, 1170, 2289}, {0, 0}, {1, 1}},
        {"a notch reaching into the layout", 1170, 2532, {0, 300, 1170, 2232}, {0, 0}, {1, 1 - 74.0f / 2080}},
        {"a 3:4 screen: top and bottom insets count whole",
         1536,
         2048,
         {0, 60, 1536, 1948},
         {0, 40.0f / 2048},
         {1, 1 - 60.0f / 2048}},
        {"a 3:4 screen: a side inset within the bar", 1536, 2048, {100, 0, 1336, 2048}, {0, 0}, {1, 1}},
        {"a 3:4 screen: a side inset past the bar",
         1536,
         2048,
         {292, 0, 1244, 2048},
         {100.0f / 1152, 0},
         {1, 1}},
        {"nothing to fit", 0, 0, {0, 0, 0, 0}, {0, 0}, {1, 1}},
    };
    // The layout takes the smaller of the two scales. For 1170 x 2532 that is 1170 / 540 = 2.167,
    // giving a height of 2080 and bars of (2532 - 2080) / 2 = 226 px. A 300 px notch thus enters
    // the layout by 74 px, and max.y becomes 1 - 74 / 2080. For 1536 x 2048 the side bars are 192
    // px, so a 292 px side inset counts as 100 of 1152.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = VeskLibrary::LayoutSafeAnchors(c.area, c.w, c.h, 540, 960);
        EXPECT_NEAR(a.min.x, c.min.x, 1e-4f);
        EXPECT_NEAR(a.min.y, c.min.y, 1e-4f);
        EXPECT_NEAR(a.max.x, c.max.x, 1e-4f);
        EXPECT_NEAR(a.max.y, c.max.y, 1e-4f);
    }

    Display::Describe(engine::DeviceKind::IPhone, 1170, 2532, 4000);
    // The area runs from -50 to 4950 across a 1170 px screen. Unclipped, it would push the
    // horizontal anchors outside 0 to 1; vertically it repeats the 300 px notch of the table.
    Display::SetSafeArea({-50, 300, 5000, 2232});  // clipped to the screen
    auto& object = engine::Runtime::Get().CreateObject("safe");
    auto& rect = engine::ui::RectTransform::Of(object);
    object.AddComponent<VeskLibrary::SafeArea>().Fit();
    EXPECT_EQ(rect.anchorMin.x, 0);
    EXPECT_EQ(rect.anchorMax.x, 1);
    EXPECT_NEAR(rect.anchorMax.y, 1 - 74.0f / 2080, 1e-4f);
}

// The 0.01 tolerance covers expected values rounded to two decimals, such as -104.31 for
// -104.3077.
void ExpectRect(const engine::UiRect& got, const engine::UiRect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

TEST(ScreenEdges, TheScreenInLayoutUnitsIsTheLayoutAndItsBars) {
    struct Case {
        int w, h;
        engine::UiRect screen;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {1080, 1920, {0, 0, 540, 960}},
        {540, 1170, {0, -105, 540, 1170}},
        {720, 960, {-90, 0, 720, 960}},
        {1440, 1920, {-90, 0, 720, 960}},
        {0, 0, {0, 0, 540, 960}},
        {1170, 2532, {0, -104.31f, 540, 1168.62f}},
    };
    // The screen is divided by the layout's scale and centred on it, so bars appear as negative
    // origins. 720 x 960 has scale 1 and 180 spare units, 90 on each side; 1440 x 1920 gives the
    // same result at scale 2. An empty screen falls back to the layout itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        ExpectRect(VeskLibrary::ScreenInLayout(c.w, c.h, 540, 960), c.screen);
    }
}

TEST(ScreenEdges, OnlySidesOnTheUsableEdgesReachTheScreen) {
    using VeskLibrary::SideReach;
    // 540 x 1170 with a 140 px notch: usable from 0 to 925, the screen from -105 to 1065.
    const engine::UiRect usable{0, 0, 540, 925}, screen{0, -105, 540, 1170};
    struct Case {
        const char* name;
        engine::UiRect rect;
        SideReach reach;
    } cases[] = {
        {"a bar on the top edge", {0, 805, 540, 120}, {0, 0, 0, 140}},
        {"a bar on the bottom edge", {0, 0, 540, 132}, {0, 105, 0, 0}},
        {"a backdrop", {0, 0, 540, 925}, {0, 105, 0, 140}},
        {"a card in the middle", {20, 100, 500, 700}, {}},
        {"a bar a rounding error short of the edge", {0.3f, 804.7f, 539.4f, 120}, {0.3f, 0, 0.3f, 140.3f}},
        {"already past the screen", {-200, -200, 940, 1400}, {}},
    };
    // Each side is judged separately: it must lie on the usable edge, and its reach is then
    // measured from the rectangle itself to the screen. The bar ending at 924.7 counts as touching
    // 925 and gets 1065 - 924.7 = 140.3. A rectangle already beyond the screen gets zero, never a
    // negative reach that would shrink it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SideReach r = VeskLibrary::ReachToScreen(c.rect, usable, screen);
        EXPECT_NEAR(r.left, c.reach.left, 0.01f);
        EXPECT_NEAR(r.bottom, c.reach.bottom, 0.01f);
        EXPECT_NEAR(r.right, c.reach.right, 0.01f);
        EXPECT_NEAR(r.top, c.reach.top, 0.01f);
    }
}

// A screen as the game builds one: a root fitted to the safe area, a bar's face and a dim that
// reach the screen, and a button placed on the bar that keeps its place.
TEST_F(ScreenFitTest, ABackgroundUnderTheSafeAreaReachesTheScreenAndGivesItBackWhenTheScreenChanges) {
    Display::Describe(engine::DeviceKind::Android, 540, 1170, 2000);
    // The 140 px top inset passes the 105 px bar by 35, so the root ends at 960 - 35 = 925. The 40
    // px bottom inset stays inside its bar and leaves the root's lower edge at 0.
    Display::SetSafeArea({0, 140, 540, 1170 - 140 - 40});
    engine::Runtime& rt = engine::Runtime::Get();
    using engine::ui::RectTransform;
    auto& canvas = rt.CreateObject("Canvas");
    RectTransform::Of(canvas);
    canvas.AddComponent<engine::ui::Canvas>();
    auto& root = rt.CreateObject("Screen", &canvas);
    RectTransform::Of(root).Stretch();
    root.AddComponent<VeskLibrary::SafeArea>();
    auto& dim = rt.CreateObject("Dim", &root);
    RectTransform::Of(dim).Stretch();
    dim.AddComponent<VeskLibrary::ScreenEdges>();
    auto& bar = rt.CreateObject("Bar", &root);
    RectTransform::Of(bar).Place({0.5f, 1}, {0, 0}, {540, 120});
    auto& face = rt.CreateObject("Face", &bar);
    RectTransform::Of(face).Stretch();
    face.AddComponent<VeskLibrary::ScreenEdges>();
    // The button hangs on the bar, not on the face, so stretching the face cannot move it.
    auto& button = rt.CreateObject("Button", &bar);
    RectTransform::Of(button).Place({0, 0.5f}, {12, 0}, {64, 64});
    auto& card = rt.CreateObject("Card", &root);
    RectTransform::Of(card).Place({0.5f, 0.5f}, {0, 0}, {400, 300});
    card.AddComponent<VeskLibrary::ScreenEdges>();

    auto rectOf = [](engine::Object& o) { return RectTransform::Of(o).worldRect(); };
    // Several steps are needed to show that the reach is not added on top of an already enlarged
    // rectangle.
    for (int i = 0; i < 3; ++i) rt.Step(1.0f / 60);  // refitted every frame: no drift
    ExpectRect(rectOf(dim), {0, -105, 540, 1170});
    // The face starts as the bar's 805 to 925 and gains the 140 units up to 1065, so it is 260
    // high while the bar stays at 120.
    ExpectRect(rectOf(face), {0, 805, 540, 260});
    ExpectRect(rectOf(bar), {0, 805, 540, 120});
    ExpectRect(rectOf(button), {12, 833, 64, 64});
    // The card touches no usable edge, so its ScreenEdges must leave it as placed, centred at
    // 462.5 in the 925-high root.
    ExpectRect(rectOf(card), {70, 312.5f, 400, 300});

    // A 3:4 screen: the sides reach past the layout, the top and bottom stay.
    Display::Describe(engine::DeviceKind::Android, 720, 960, 2000);
    Display::SetSafeArea({0, 0, 720, 960});
    // The root has to be fitted to the new safe area before the step, because the backgrounds take
    // their reach from the usable edges.
    root.GetComponent<VeskLibrary::SafeArea>()->Fit();
    rt.Step(1.0f / 60);
    ExpectRect(rectOf(dim), {-90, 0, 720, 960});
    ExpectRect(rectOf(face), {-90, 840, 720, 120});
    ExpectRect(rectOf(button), {12, 868, 64, 64});

    // The layout's own shape: what was added is taken off again.
    Display::Reset();
    // The root already fills the layout after the previous fit, so only the backgrounds have to
    // change back here.
    rt.Step(1.0f / 60);
    ExpectRect(rectOf(dim), {0, 0, 540, 960});
    ExpectRect(rectOf(face), {0, 840, 540, 120});
}

}  // namespace
