// Faults the offscreen (software) renderer showed with geometry that is fine in principle:
// texture coordinates a float step outside 0..1, and quads reaching far past the view.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using namespace render_testing;

class SoftwareQuirksTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        renderer_ = Renderer::CreateOffscreen(540, 960);
        ASSERT_NE(renderer_, nullptr);
    }
    static int Count(const Texture2D& t, Color32 c) {
        int n = 0;
        for (const Color32& p : t.Pixels()) n += p == c ? 1 : 0;
        return n;
    }
    std::unique_ptr<Renderer> renderer_;
    testing_support::LogCapture log_;
};

TEST_F(SoftwareQuirksTest, ImagesAtFractionalPositionsAllDraw) {
    // At x = 243.12 the right edge mapped back to a texture coordinate of 1.000004, which SDL
    // refuses, so the image drew nothing while the same one at x = 143.12 drew.
    Camera& camera = MakeCamera({0, 0, -10});
    camera.backgroundColor = Color::Black();
    auto sprite = Sprite::Create(SolidTexture(kGreen, 16, 16));
    for (const float x : {143.12f, 243.12f, 343.12f, 243.0f, 17.37f}) {
        renderer_->SetOverlayPainter([&](UiPainter& ui) {
            ImageDraw d;
            d.rect = {x, 183.12f, 53.76f, 53.76f};
            d.sprite = sprite;
            ui.DrawImage(d);
        });
        renderer_->RenderFrame();
        const Texture2D t = renderer_->ReadPixels();
        EXPECT_TRUE(Near(t.GetPixel32(static_cast<int>(x + 27), 210), kGreen)) << "x = " << x;
        EXPECT_GT(Count(t, kGreen), 52 * 52) << "x = " << x;
    }
    EXPECT_EQ(log_.ErrorCount(), 0) << log_.Dump();
}

TEST_F(SoftwareQuirksTest, ABatchOfSmallSameSpriteQuadsAllDraw) {
    // Coins of one sprite go to SDL in one call: one coordinate out of range used to lose them all.
    Camera& camera = MakeCamera({0, 0, -10});
    camera.backgroundColor = Color::Black();
    auto coin = SolidSprite(kYellow, 0.3f);
    const Vector3 spots[] = {{-2.13f, 1.07f, 0}, {-0.71f, -1.93f, 0}, {0.37f, 0.29f, 0},
                             {1.61f, 2.41f, 0},  {2.27f, -0.83f, 0},  {-1.19f, 3.17f, 1.3f}};
    for (const Vector3& p : spots) {
        auto& sr = MakeSprite("Coin", kYellow, p, 0.3f);
        sr.sprite = coin;
    }
    int uiCoins = 0;
    renderer_->SetOverlayPainter([&](UiPainter& ui) {
        for (int i = 0; i < 7; ++i) {
            ImageDraw d;
            d.rect = {31.37f + 67.31f * static_cast<float>(i), 61.13f, 13.71f, 13.71f};
            d.sprite = coin;
            ui.DrawImage(d);
            ++uiCoins;
        }
    });
    renderer_->RenderFrame();
    const Texture2D t = renderer_->ReadPixels();
    SaveForLook(t, "coins");
    for (int i = 0; i < uiCoins; ++i)
        EXPECT_TRUE(Near(t.GetPixel32(static_cast<int>(31.37f + 67.31f * i + 7), 68), kYellow))
            << "UI coin " << i;
    for (const Vector3& p : spots) {
        const Vector3 s = camera.WorldToScreenPoint(p);
        EXPECT_TRUE(Near(t.GetPixel32(static_cast<int>(s.x), static_cast<int>(s.y)), kYellow))
            << "world coin at " << p.x << ", " << p.y;
    }
    EXPECT_EQ(log_.ErrorCount(), 0) << log_.Dump();
}

TEST_F(SoftwareQuirksTest, WallsReachingFarPastTheViewDrawWhole) {
    // A wall much larger than the view, seen close up in perspective: every screen pixel is wall.
    struct Case {
        Vector3 camera, euler, wall;
        Vector2 size;
    };
    const Case cases[] = {{{7.6f, 4.2f, -5.5f}, {8, 0, 0}, {0, 3, 6}, {24, 24}},
                          {{0, 1, -3}, {0, 0, 0}, {0, 0, 0}, {24, 24}}};
    for (const Case& c : cases) {
        ResetEngine();
        Runtime::Get().CreateScene("Test");
        Camera& camera = MakeCamera(c.camera, c.euler);
        camera.fieldOfView = 60;
        camera.backgroundColor = Color::Black();
        Object& wall = Make("Wall", c.wall);
        auto& sr = wall.AddComponent<SpriteRenderer>();
        sr.sprite = SolidSprite(kBlue);
        sr.size = c.size;
        renderer_->RenderFrame();
        const Texture2D t = renderer_->ReadPixels();
        EXPECT_EQ(Count(t, kBlue), t.width() * t.height())
            << "camera at " << c.camera.x << ", " << c.camera.z;
    }
    EXPECT_EQ(log_.ErrorCount(), 0) << log_.Dump();
}

}  // namespace
}  // namespace engine
