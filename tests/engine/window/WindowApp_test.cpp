/*
 * Opens the window app on SDL's dummy video driver and feeds it hand-made events. Mouse, key and
 * finger events go through HandleEvent and are read back from Input once BeginFrame has started
 * the next frame; the quit event goes through SDL's own queue and is picked up by Run. Run is also
 * checked for its frame count, its recorded times and the picture it saves at the end. The
 * frame-time statistics are tested on their own with samples added by hand.
 */
#include "engine/window/WindowApp.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using namespace render_testing;

// Sets an environment variable for the life of the object (null: unset).
class ScopedEnv {
  public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv need not stay valid after setenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        // Tells a variable that was unset from one set to an empty text, so the destructor can
        // restore either.
        had_ = std::getenv(name) != nullptr;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the uses below pass literals.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

class WindowAppTest : public EngineTest {
  protected:
    static std::unique_ptr<WindowApp> OpenDummy(int width, int height) {
        WindowOptions options;
        options.videoDriver = "dummy";
        options.width = width;
        options.height = height;
        options.maxFramesPerSecond = 0;
        auto app = WindowApp::Open(options);
        // ASSERT macros cannot be used in a function that returns a value, so callers check the
        // pointer again with ASSERT_NE before using it.
        EXPECT_NE(app, nullptr);
        return app;
    }
    // SDL_Event is a union: motion events carry their position in `motion`, presses and releases
    // in `button`. Coordinates are window pixels with y counted down from the top.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
};

TEST_F(WindowAppTest, WithoutADisplayItSaysSoAndSuggestsHeadless) {
    // With all three unset, SDL is pointed at neither an X11 nor a Wayland display and no driver
    // is forced. The old values return when the test ends.
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    testing_support::LogCapture log;
    EXPECT_EQ(WindowApp::Open(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].message.find("No display"), std::string::npos);
    EXPECT_NE(log.lines()[0].message.find("--headless"), std::string::npos);
}

TEST_F(WindowAppTest, PointerArrivesInReferencePixelsWithYUp) {
    // A 400 x 400 window: the 540 x 960 layout scales by 400/960 and gets bars left and right.
    auto app = OpenDummy(400, 400);
    ASSERT_NE(app, nullptr);
    const float scale = 400.0f / 960.0f;
    // 540 x 400/960 = 225 pixels of layout leave 175, or 87.5 a side, rounded down to 87. The
    // point 200, 100 therefore maps to x = (200 - 87) x 2.4 = 271.2 and y = 960 - 240 = 720.
    const float barWidth = std::floor((400 - 540 * scale) / 2);
    const Vector2 expected{(200 - barWidth) / scale, 960 - 100 / scale};

    app->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 200, 100));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, expected.x, 0.01f);
    EXPECT_NEAR(Input::mousePosition().y, expected.y, 0.01f);

    app->HandleEvent(Mouse(SDL_MOUSEMOTION, 200, 400));
    Input::BeginFrame();
    // No button event came with this move, so the press from the frame before must still count as
    // held.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_NEAR(Input::mousePosition().y, 0.0f, 0.01f) << "the bottom edge of the window is y 0";

    // The release, the key and the finger are all handed over before one BeginFrame and must show
    // up together in that frame.
    app->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 200, 400));
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    app->HandleEvent(escape);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 987654;
    // SDL gives finger positions as fractions of the window, y downwards: 0.25 x 400 = 100 pixels,
    // which maps to 720 like the mouse press above.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    app->HandleEvent(finger);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "fingers get small ids";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 720.0f, 0.01f);
}

TEST_F(WindowAppTest, RunStepsFramesAndRecordsTheirTimes) {
    testing_support::TempDir dir("parlour-window");
    auto app = OpenDummy(270, 480);
    ASSERT_NE(app, nullptr);
    MakeCamera({0, 0, -10});
    MakeSprite("Red", kRed, {0, 0, 0}, 2);
    // Asked for before Run, which writes the picture when its frames are done.
    app->ScreenshotAtEnd(dir.path() / "last.png");
    EXPECT_EQ(app->Run(3), 0);
    EXPECT_EQ(app->framesRun(), 3);
    EXPECT_EQ(Time::frameCount, 3);
    EXPECT_EQ(app->frameTimes().count(), 3u);
    EXPECT_NE(app->frameTimes().ReportJson().find("\"frames\":3,"), std::string::npos);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_GE(app->frameTimes().samples()[i], app->frameTimes().cpuSamples()[i])
            << "the whole frame includes the loop's CPU part";

    const auto shot = LoadPng(dir.path() / "last.png");
    ASSERT_TRUE(shot) << shot.error;
    EXPECT_EQ(shot.value->width(), 270) << "the window's own pixels, at half the reference size";
    // The middle of the 270 x 480 picture, where the sprite at the world origin lands.
    EXPECT_EQ(shot.value->GetPixel32(135, 240), kRed);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // No frame count ends this run; the queued quit does. framesRun goes on from the first run, so
    // 3 + 1 = 4.
    EXPECT_EQ(app->Run(-1), 0);
    EXPECT_TRUE(app->quitRequested());
    EXPECT_EQ(app->framesRun(), 4) << "the frame that saw the quit still ran";
}

// With 1..100 and one outlier of 1000 there are 101 samples: the median is the 51st in order and
// the 99th percentile the 100th, which is 100. The outlier shows only at 100 percent.
TEST(FrameTimes, ReportsMedianAndP99) {
    FrameTimes times;
    EXPECT_EQ(times.ReportJson(),
              "{\"frames\":0,\"median_ms\":0.000,\"p99_ms\":0.000,\"cpu_median_ms\":0.000,"
              "\"cpu_p99_ms\":0.000}");
    for (int i = 1; i <= 100; ++i) times.Add(i);
    times.Add(1000);
    EXPECT_EQ(times.Median(), 51);
    EXPECT_EQ(times.Percentile(99), 100);
    EXPECT_EQ(times.Percentile(100), 1000);
    EXPECT_EQ(times.CpuMedian(), 51) << "without a present the whole frame is the loop's CPU";
    EXPECT_EQ(times.ReportJson(),
              "{\"frames\":101,\"median_ms\":51.000,\"p99_ms\":100.000,\"cpu_median_ms\":51.000,"
              "\"cpu_p99_ms\":100.000}");
}

TEST(FrameTimes, KeepsTheWholeFrameAndTheLoopCpuApart) {
    FrameTimes times;
    // Whole-frame time first, CPU time second. With an even 100 samples the median is the lower of
    // the two middle ones, 500 and not 505.
    for (int i = 1; i <= 100; ++i) times.Add(10.0 * i, i);
    EXPECT_EQ(times.Median(), 500);
    EXPECT_EQ(times.Percentile(99), 990);
    EXPECT_EQ(times.CpuMedian(), 50);
    EXPECT_EQ(times.CpuPercentile(99), 99);
    EXPECT_EQ(times.ReportJson(),
              "{\"frames\":100,\"median_ms\":500.000,\"p99_ms\":990.000,\"cpu_median_ms\":50.000,"
              "\"cpu_p99_ms\":99.000}");
}

// A long run keeps a bounded sample: memory stays flat, the count stays exact and the
// percentiles stay those of the whole run.
TEST(FrameTimes, ALongRunKeepsAnEvenSampleOfBoundedSize) {
    FrameTimes times;
    // Runs past the limit several times over and ends off a multiple of it.
    const size_t frames = 3 * FrameTimes::kKeptFrames + 7;
    // Times cycle through 1..100, so the whole run has its median near 50 and its 99th percentile
    // near 99; the tolerance of 1 allows for which frames are kept.
    for (size_t i = 0; i < frames; ++i) times.Add(static_cast<double>(i % 100 + 1));
    EXPECT_EQ(times.count(), frames);
    EXPECT_EQ(times.samples().size(), FrameTimes::kKeptFrames);
    EXPECT_NEAR(times.Median(), 50, 1);
    EXPECT_NEAR(times.Percentile(99), 99, 1);
    // rfind with position 0 matches only at the start, so this is a prefix test. The reported
    // count is that of the run, not of the kept samples.
    EXPECT_EQ(times.ReportJson().rfind("{\"frames\":" + std::to_string(frames) + ",", 0), 0u);
}

}  // namespace
}  // namespace engine
