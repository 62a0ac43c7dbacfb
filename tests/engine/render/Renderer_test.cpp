#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/AssertListener.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using namespace render_testing;

// One window frame: a step, and the screen sent on only when it changed.
bool StepAndSubmit(Renderer& renderer) {
    Runtime::Get().Step(1.0f / 60);
    const bool changed = renderer.ScreenChanged();
    if (changed) renderer.SubmitScreen();
    return changed;
}

std::shared_ptr<Texture2D> Checker(Color32 a, Color32 b, int32_t size, int32_t cell) {
    auto texture = std::make_shared<Texture2D>(size, size, "checker");
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) texture->SetPixel32(x, y, ((x / cell + y / cell) % 2) ? a : b);
    texture->Apply();
    return texture;
}

class RendererTest : public EngineTest {
  protected:
    static std::unique_ptr<Renderer> Offscreen(const RendererOptions& options = {}) {
        auto r = Renderer::CreateOffscreen(540, 960, options);
        EXPECT_NE(r, nullptr);
        return r;
    }

    // A small diorama: floor and back wall in perspective, sprites at several depths (one turned),
    // and a UI overlay with a panel, a radial fill and rich text.
    void BuildDiorama(Renderer& renderer) {
        Camera& camera = MakeCamera({0, 3, -10}, {12, 0, 0});
        camera.fieldOfView = 50;
        camera.backgroundColor = {0.13f, 0.11f, 0.15f, 1};

        Object& floor = Make("Floor", {0, 0, 0});
        floor.transform().SetLocalEulerAngles({90, 0, 0});
        auto& floorSr = floor.AddComponent<SpriteRenderer>();
        floorSr.sprite = Sprite::Create(Checker({120, 80, 50, 255}, {90, 60, 40, 255}, 64, 8));
        floorSr.size = {14, 24};

        Object& wall = Make("Wall", {0, 3, 6});
        auto& wallSr = wall.AddComponent<SpriteRenderer>();
        wallSr.sprite = Sprite::Create(Checker({150, 60, 50, 255}, {130, 50, 45, 255}, 64, 4));
        wallSr.size = {14, 6};

        MakeSprite("Red", kRed, {-2, 1, 2});
        MakeSprite("Blue", kBlue, {1, 1.5f, 0}, 1.5f);
        auto& yellow = MakeSprite("Yellow", kYellow, {2.5f, 0.8f, -2});
        yellow.transform().SetLocalEulerAngles({0, 35, 0});

        // The draws are made once, so painting them allocates nothing of its own.
        ImageDraw panel;
        panel.rect = {30, 40, 480, 260};
        panel.color = {0.133f, 0.114f, 0.153f, 0.92f};
        panel.cornerRadius = 24;
        ImageDraw button;
        button.rect = {60, 70, 260, 80};
        button.color = {1.0f, 0.306f, 0.741f, 1};
        button.cornerRadius = 40;
        ImageDraw ring;
        ring.rect = {380, 70, 100, 100};
        ring.color = {0.012f, 0.914f, 0.773f, 1};
        ring.fill = FillMethod::Radial360;
        ring.fillAmount = 0.7f;
        TextDraw label;
        label.rect = {60, 70, 260, 80};
        label.text = "START";
        label.fontSize = 36;
        label.bold = true;
        label.color = {0.965f, 0.937f, 0.89f, 1};
        TextDraw body;
        body.rect = {60, 170, 300, 110};
        body.text = "Ink the <color=#ffc83d>gold</color> star and earn <b>cash</b> from every customer";
        body.fontSize = 22;
        body.align = TextAlign::Left;
        body.valign = TextVAlign::Top;
        renderer.SetOverlayPainter([=](UiPainter& ui) {
            ui.DrawImage(panel);
            ui.DrawImage(button);
            ui.DrawImage(ring);
            ui.DrawText(label);
            ui.DrawText(body);
        });
    }
};

TEST_F(RendererTest, SameSceneGivesTheSamePngTwice) {
    auto first = Offscreen();
    BuildDiorama(*first);
    first->RenderFrame();
    const Texture2D a = first->ReadPixels();
    first->RenderFrame();
    const Texture2D again = first->ReadPixels();
    SaveForLook(a, "diorama");

    // A renderer made afresh (new texture and text caches) draws the very same bytes.
    auto second = Offscreen();
    second->SetOverlayPainter(nullptr);
    BuildDiorama(*second);
    second->RenderFrame();
    const Texture2D b = second->ReadPixels();

    const auto pngA = EncodePng(a), pngAgain = EncodePng(again), pngB = EncodePng(b);
    ASSERT_TRUE(pngA && pngAgain && pngB);
    EXPECT_EQ(*pngA.value, *pngAgain.value);
    EXPECT_EQ(*pngA.value, *pngB.value);

    // The picture has the scene in it, not just the clear colour.
    EXPECT_EQ(a.width(), 540);
    EXPECT_EQ(a.height(), 960);
    EXPECT_GT(first->lastFrameStats().spritesDrawn, 4);
}

TEST_F(RendererTest, ASteadyFrameAllocatesNothing) {
    auto renderer = Offscreen();
    BuildDiorama(*renderer);
    for (int i = 0; i < 3; ++i) renderer->RenderFrame();  // caches and buffers fill up
    const testing_support::AllocationCounter counter;
    renderer->RenderFrame();
    EXPECT_EQ(counter.count(), 0);
}

// A deferred screen is kept up only while the new frame would draw exactly the same: a moved
// sprite, a changed texture or new text each bring a redraw, and the submitted frame is the
// recorded one.
TEST_F(RendererTest, ADeferredScreenChangesOnlyWhenTheDrawingDoes) {
    auto renderer = Offscreen();
    renderer->Install();
    renderer->SetDeferredScreen(true);
    MakeCamera({0, 0, -10});
    auto& red = MakeSprite("Red", kRed, {0, 0, 0}, 2);
    std::string label = "Ready";
    renderer->SetOverlayPainter([&label](UiPainter& painter) {
        TextDraw text;
        text.rect = {20, 20, 300, 60};
        text.text = label;
        text.fontSize = 30;
        text.color = Color::White();
        painter.DrawText(text);
    });
    auto step = [&] { return StepAndSubmit(*renderer); };
    EXPECT_TRUE(step()) << "nothing shown yet";
    EXPECT_FALSE(step());
    EXPECT_FALSE(step());

    red.gameObject().transform().localPosition = {0.01f, 0, 0};
    EXPECT_TRUE(step()) << "a sprite moved";
    EXPECT_FALSE(step());

    red.sprite->texture()->SetPixel32(0, 0, kBlue);
    red.sprite->texture()->Apply();
    EXPECT_TRUE(step()) << "the same quad with other pixels";
    EXPECT_FALSE(step());

    label = "Steady";
    EXPECT_TRUE(step()) << "new text";
    EXPECT_FALSE(step());

    const auto shot = renderer->ReadPixels();
    EXPECT_TRUE(Near(shot.GetPixel32(shot.width() / 2, shot.height() / 2), kRed))
        << "the submitted frame is drawn";
    renderer->Uninstall();
}

// A frame that changes a little redraws only the changed rectangles over the kept picture; the
// result is the whole frame drawn afresh, pixel for pixel, and sprites an opaque panel hides
// never count as a change.
TEST_F(RendererTest, ARedrawOfTheChangedRectanglesEqualsTheWholeFrame) {
    auto renderer = Offscreen();
    renderer->Install();
    renderer->SetDeferredScreen(true);
    MakeCamera({0, 0, -10});
    MakeSprite("Wall", kGreen, {0, 0, 2}, 9);
    auto& red = MakeSprite("Red", kRed, {-1, 1, 0}, 1.5f);
    auto& hidden = MakeSprite("Hidden", kYellow, {0, -3, 0}, 1);
    float glow = 0.3f;
    renderer->SetOverlayPainter([&glow](UiPainter& painter) {
        ImageDraw panel;  // opaque, over the lower part of the screen
        panel.rect = {0, 0, 540, 300};
        panel.color = {0.2f, 0.2f, 0.3f, 1};
        painter.DrawImage(panel);
        ImageDraw pulse;  // see-through, its alpha pulsing
        pulse.rect = {300, 600, 120, 120};
        pulse.color = {1, 1, 1, glow};
        painter.DrawImage(pulse);
        TextDraw text;
        text.rect = {20, 820, 400, 60};
        text.text = "Steady";
        text.fontSize = 30;
        text.color = Color::White();
        painter.DrawText(text);
    });
    const auto step = [&] { return StepAndSubmit(*renderer); };
    ASSERT_TRUE(step());
    EXPECT_FALSE(renderer->lastSubmitPartial()) << "the first frame is drawn whole";
    EXPECT_FALSE(step());

    hidden.gameObject().transform().localPosition = {0.3f, -3, 0};
    EXPECT_FALSE(step()) << "a sprite moving behind the opaque panel changes nothing on screen";

    for (int i = 0; i < 4; ++i) {
        red.gameObject().transform().localPosition = {-1 + 0.13f * static_cast<float>(i + 1), 1, 0};
        glow = 0.3f + 0.1f * static_cast<float>(i);
        ASSERT_TRUE(step());
        EXPECT_TRUE(renderer->lastSubmitPartial()) << "frame " << i;
    }
    const Texture2D partial = renderer->ReadPixels();

    renderer->SetDeferredScreen(true);  // forgets the shown frame: the next is drawn whole
    ASSERT_TRUE(step());
    EXPECT_FALSE(renderer->lastSubmitPartial());
    const Texture2D whole = renderer->ReadPixels();
    ASSERT_EQ(partial.width(), whole.width());
    ASSERT_EQ(partial.height(), whole.height());
    int32_t differing = 0;
    for (int32_t y = 0; y < whole.height(); ++y)
        for (int32_t x = 0; x < whole.width(); ++x)
            differing += !(partial.GetPixel32(x, y) == whole.GetPixel32(x, y));
    EXPECT_EQ(differing, 0);
    renderer->Uninstall();
}

int32_t DifferingPixels(const Texture2D& a, const Texture2D& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int32_t differing = 0;
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x) differing += !(a.GetPixel32(x, y) == b.GetPixel32(x, y));
    return differing;
}

// A pop-up over the room: see-through layers stacked over a figure that keeps moving a little, a
// pulsing button on top and a label that changes. The still layers come from the kept picture and
// only the changed parts are drawn into it; every frame, partial or whole, equals the frame drawn
// whole without the picture, pixel for pixel.
TEST_F(RendererTest, FramesDrawnOverTheCachedLayersEqualTheWholeFrame) {
    auto renderer = Offscreen();
    renderer->Install();
    renderer->SetDeferredScreen(true);
    MakeCamera({0, 0, -10});
    MakeSprite("Wall", kGreen, {0, 0, 2}, 9);
    auto& figure = MakeSprite("Figure", kRed, {-1, 1, 0}, 1.5f);
    float pulse = 0;
    std::string label = "0:10";
    renderer->SetOverlayPainter([&](UiPainter& painter) {
        for (int i = 0; i < 4; ++i) {  // the dimmed room, the backdrop and the card
            ImageDraw layer;
            layer.rect = {20.0f + 10 * i, 100.0f + 10 * i, 500.0f - 20 * i, 760.0f - 20 * i};
            layer.color = {0.1f * i, 0.1f, 0.2f, 0.45f};
            layer.cornerRadius = i == 3 ? 24.0f : 0.0f;
            painter.DrawImage(layer);
        }
        TextDraw text;
        text.rect = {60, 700, 400, 60};
        text.text = label;
        text.fontSize = 30;
        text.color = Color::White();
        painter.DrawText(text);
        ImageDraw button;  // breathing
        button.rect = {120 - pulse, 150 - pulse, 300 + 2 * pulse, 90 + 2 * pulse};
        button.color = {0.1f, 0.9f, 0.8f, 1};
        button.cornerRadius = 20;
        painter.DrawImage(button);
    });
    const auto step = [&] { return StepAndSubmit(*renderer); };
    ASSERT_TRUE(step());
    for (int i = 1; i <= 12; ++i) {
        figure.gameObject().transform().localPosition = {-1 + 0.02f * static_cast<float>(i % 3), 1, 0};
        pulse = static_cast<float>(i % 4);
        ASSERT_TRUE(step());
    }
    EXPECT_GT(renderer->lastSubmitCachedOps(), 3u) << "the still layers are kept";
    EXPECT_TRUE(renderer->lastSubmitPartial());

    label = "0:09";
    pulse = 2.5f;
    ASSERT_TRUE(step());
    EXPECT_TRUE(renderer->lastSubmitPartial()) << "new text redraws its own place, not the frame";
    EXPECT_GT(renderer->lastSubmitCachedOps(), 3u);
    const Texture2D partial = renderer->ReadPixels();

    // Whole frames (a driver that does not keep the back buffer) draw over the picture too.
    renderer->SetPartialRedraw(false);
    figure.gameObject().transform().localPosition = {-0.9f, 1, 0};
    pulse = 1.5f;
    ASSERT_TRUE(step());
    EXPECT_GT(renderer->lastSubmitCachedOps(), 3u);
    const Texture2D wholeOverCache = renderer->ReadPixels();

    renderer->SetDeferredScreen(true);  // forgets the shown frame and the picture
    ASSERT_TRUE(step());
    EXPECT_EQ(renderer->lastSubmitCachedOps(), 0u);
    const Texture2D wholeAfterMove = renderer->ReadPixels();
    EXPECT_EQ(DifferingPixels(wholeOverCache, wholeAfterMove), 0);

    figure.gameObject().transform().localPosition = {-1, 1, 0};  // as in the partial frame (i = 12)
    pulse = 2.5f;
    renderer->SetDeferredScreen(true);
    ASSERT_TRUE(step());
    EXPECT_EQ(DifferingPixels(partial, renderer->ReadPixels()), 0);
    renderer->Uninstall();
}

TEST_F(RendererTest, CaptureScreenshotWritesThePicture) {
    testing_support::TempDir dir("parlour-render");
    auto renderer = Offscreen();
    MakeCamera({0, 0, -10});
    MakeSprite("Red", kRed, {0, 0, 0}, 2);
    renderer->RenderFrame();
    const auto path = dir.path() / "shots" / "frame.png";
    const auto saved = renderer->CaptureScreenshot(path);
    ASSERT_TRUE(saved) << saved.error;
    const auto loaded = LoadPng(path);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value->GetPixel32(270, 480), kRed);
}

TEST_F(RendererTest, SpritesSortByOrderThenFarthestFirst) {
    auto renderer = Offscreen();
    MakeCamera({0, 0, -10});
    auto& nearBlue = MakeSprite("NearBlue", kBlue, {0, 0, 0}, 2);  // created first, nearer
    auto& farRed = MakeSprite("FarRed", kRed, {0, 0, 3}, 4);
    renderer->RenderFrame();
    EXPECT_EQ(renderer->ReadPixels().GetPixel32(270, 480), kBlue) << "the nearer sprite covers the farther";

    farRed.sortingOrder = 1;  // a higher order draws later, whatever the depth
    renderer->RenderFrame();
    EXPECT_EQ(renderer->ReadPixels().GetPixel32(270, 480), kRed);

    farRed.sortingOrder = 0;
    nearBlue.gameObject().SetActive(false);
    renderer->RenderFrame();
    EXPECT_EQ(renderer->ReadPixels().GetPixel32(270, 480), kRed);
}

TEST_F(RendererTest, CullingMaskAndDisabledRenderersHide) {
    auto renderer = Offscreen();
    Camera& camera = MakeCamera({0, 0, -10});
    camera.backgroundColor = Color::Black();
    auto& red = MakeSprite("Red", kRed, {0, 0, 0}, 2);
    red.gameObject().layer = 8;
    camera.cullingMask = ~(1 << 8);
    renderer->RenderFrame();
    EXPECT_EQ(renderer->ReadPixels().GetPixel32(270, 480), (Color32{0, 0, 0, 255}));
    camera.cullingMask = kAllLayers;
    red.SetEnabled(false);
    renderer->RenderFrame();
    EXPECT_EQ(renderer->ReadPixels().GetPixel32(270, 480), (Color32{0, 0, 0, 255}));
    red.SetEnabled(true);
    renderer->RenderFrame();
    EXPECT_EQ(renderer->ReadPixels().GetPixel32(270, 480), kRed);
}

TEST_F(RendererTest, QuadsThroughTheNearPlaneAreClippedNotLost) {
    // A floor running from behind the camera to far ahead: the part in front must still show,
    // right down to the bottom edge of the screen.
    auto renderer = Offscreen();
    Camera& camera = MakeCamera({0, 1, 0}, {20, 0, 0});
    camera.backgroundColor = Color::Black();
    Object& floor = Make("Floor", {0, 0, 0});
    floor.transform().SetLocalEulerAngles({90, 0, 0});
    auto& sr = floor.AddComponent<SpriteRenderer>();
    sr.sprite = SolidSprite(kGreen);
    sr.size = {40, 40};
    renderer->RenderFrame();
    const Texture2D picture = renderer->ReadPixels();
    EXPECT_EQ(picture.GetPixel32(270, 2), kGreen);
    EXPECT_EQ(picture.GetPixel32(5, 100), kGreen);
    EXPECT_EQ(picture.GetPixel32(270, 955), (Color32{0, 0, 0, 255})) << "the sky above the horizon is empty";
}

TEST_F(RendererTest, ScreenshotPixelAndRaycastAgreeAboutBoxes) {
    auto renderer = Offscreen();
    Camera& camera = MakeCamera({1, 4, -9}, {18, -8, 0});
    camera.fieldOfView = 55;
    struct Box {
        const char* name;
        Color32 color;
        Vector3 position;
        Vector3 euler;
    };
    const Box boxes[] = {
        {"Red", kRed, {-2, 1, 1}, {0, 20, 0}},
        {"Green", kGreen, {1.5f, 0.5f, 3}, {10, -30, 5}},
        {"Blue", kBlue, {0.5f, 2, -1}, {0, 0, 0}},
        {"Yellow", kYellow, {2.2f, 2.5f, 5}, {-15, 45, 0}},
    };
    std::vector<Object*> objects;
    for (const Box& b : boxes) {
        auto& sr = MakeSprite(b.name, b.color, b.position, 1.4f);
        sr.transform().SetLocalEulerAngles(b.euler);
        auto& collider = sr.gameObject().AddComponent<BoxCollider>();
        collider.size = {1.4f, 1.4f, 0.02f};
        objects.push_back(&sr.gameObject());
    }
    renderer->RenderFrame();
    const Texture2D picture = renderer->ReadPixels();
    SaveForLook(picture, "raycast-boxes");
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(boxes[i].name);
        const Vector3 screen = camera.WorldToScreenPoint(objects[i]->transform().position());
        const int px = static_cast<int>(screen.x), py = static_cast<int>(screen.y);
        ASSERT_TRUE(px >= 0 && px < 540 && py >= 0 && py < 960);
        EXPECT_EQ(picture.GetPixel32(px, py), boxes[i].color);
        const Ray ray = camera.ScreenPointToRay({px + 0.5f, py + 0.5f, 0});
        const auto hits = physics::Raycast(ray);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(&hits.front().collider->gameObject(), objects[i]);
    }
}

TEST_F(RendererTest, OnlyTheDirtyRectIsUploaded) {
    auto renderer = Offscreen();
    Camera& camera = MakeCamera({0, 0, -10});
    camera.orthographic = true;
    camera.orthographicSize = 4.8f;  // 100 pixels per unit on the 960-pixel screen
    auto texture = SolidTexture(kBlue, 64, 64);
    Object& o = Make("Canvas");
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = Sprite::Create(texture);  // 64 px at 100 px per unit: 64 screen pixels

    renderer->RenderFrame();
    EXPECT_EQ(renderer->lastFrameStats().uploadedBytes, 64u * 64u * 4u)
        << "first sight uploads the whole texture";
    renderer->RenderFrame();
    EXPECT_EQ(renderer->lastFrameStats().uploadedBytes, 0u) << "nothing changed, nothing goes up";

    for (int32_t y = 20; y < 24; ++y)
        for (int32_t x = 10; x < 18; ++x) texture->SetPixel32(x, y, kYellow);
    texture->ApplyRect({10, 20, 8, 4});
    renderer->RenderFrame();
    EXPECT_EQ(renderer->lastFrameStats().uploadedBytes, 8u * 4u * 4u);

    // The changed texels land where the texture has them (rows bottom-up): texel (x, y) is
    // screen pixel (238 + x, 448 + y).
    const Texture2D picture = renderer->ReadPixels();
    EXPECT_EQ(picture.GetPixel32(238 + 12, 448 + 21), kYellow);
    EXPECT_EQ(picture.GetPixel32(238 + 12, 448 + 25), kBlue);
    EXPECT_EQ(picture.GetPixel32(238 + 5, 448 + 21), kBlue);
}

TEST_F(RendererTest, CameraRendersIntoItsTargetTexture) {
    auto renderer = Offscreen();
    renderer->Install();
    Camera& screenCamera = MakeCamera({0, 0, -10});
    screenCamera.backgroundColor = Color::Black();
    screenCamera.cullingMask = 1 << 0;
    Camera& snapshot = MakeCamera({0, 0, -10});
    snapshot.gameObject().tag = "Untagged";
    snapshot.targetTexture = std::make_shared<RenderTexture>(64, 32);
    snapshot.cullingMask = 1 << 9;
    snapshot.backgroundColor = {0, 0, 1, 1};
    snapshot.SetEnabled(false);  // renders only when asked
    auto& green = MakeSprite("Green", kGreen, {0, 0, 0}, 2);
    green.gameObject().layer = 9;

    snapshot.Render();
    const auto& picture = *snapshot.targetTexture->texture();
    EXPECT_EQ(snapshot.targetTexture->renderCount(), 1u);
    EXPECT_EQ(picture.GetPixel32(32, 16), kGreen);
    EXPECT_EQ(picture.GetPixel32(1, 1), (Color32{0, 0, 255, 255}));

    Runtime::Get().Step(1.0f / 60);  // the installed renderer draws the screen: layer 9 is not on it
    EXPECT_EQ(renderer->ReadPixels().GetPixel32(270, 480), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(snapshot.targetTexture->renderCount(), 1u) << "a disabled camera does not render by itself";
    renderer->Uninstall();
}

// ---------------------------------------------------------------- UI painting

class PainterTest : public RendererTest {
  protected:
    void SetUp() override {
        RendererTest::SetUp();
        renderer_ = Offscreen();
        Camera& camera = MakeCamera({0, 0, -10});
        camera.backgroundColor = Color::Black();
    }
    Texture2D Paint(const std::function<void(UiPainter&)>& paint) {
        renderer_->SetOverlayPainter(paint);
        renderer_->RenderFrame();
        return renderer_->ReadPixels();
    }
    static bool Lit(const Texture2D& t, int x, int y) { return t.GetPixel32(x, y).r > 128; }
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(PainterTest, FillMethodsCoverTheRightPart) {
    struct Case {
        const char* name;
        FillMethod fill;
        float amount;
        int origin;
        bool clockwise;
        std::vector<std::pair<int, int>> lit, dark;  // pixels relative to the rect's bottom-left
    };
    // Rect 200 x 100 at (100, 100).
    const Case cases[] = {
        {"full", FillMethod::None, 0.3f, 0, true, {{5, 5}, {195, 95}}, {{-5, 50}, {205, 50}}},
        {"horizontal from left",
         FillMethod::Horizontal,
         0.5f,
         0,
         true,
         {{10, 50}, {95, 50}},
         {{105, 50}, {190, 50}}},
        {"horizontal from right",
         FillMethod::Horizontal,
         0.25f,
         1,
         true,
         {{160, 50}, {195, 50}},
         {{140, 50}, {10, 50}}},
        {"vertical from bottom",
         FillMethod::Vertical,
         0.3f,
         0,
         true,
         {{100, 5}, {100, 25}},
         {{100, 35}, {100, 90}}},
        {"vertical from top",
         FillMethod::Vertical,
         0.3f,
         1,
         true,
         {{100, 95}, {100, 75}},
         {{100, 65}, {100, 10}}},
        // From the bottom, clockwise: a quarter is the bottom-left quadrant.
        {"radial quarter",
         FillMethod::Radial360,
         0.25f,
         0,
         true,
         {{20, 10}, {95, 10}, {5, 45}},
         {{105, 10}, {20, 90}, {180, 90}}},
        {"radial quarter anticlockwise",
         FillMethod::Radial360,
         0.25f,
         0,
         false,
         {{105, 10}, {195, 45}},
         {{95, 10}, {5, 45}}},
        {"radial five eighths from top",
         FillMethod::Radial360,
         0.625f,
         2,
         true,
         {{180, 90}, {180, 10}, {60, 5}, {105, 10}},
         {{20, 90}, {5, 40}}},
        {"nothing", FillMethod::Horizontal, 0.0f, 0, true, {}, {{5, 50}, {100, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture2D t = Paint([&](UiPainter& ui) {
            ImageDraw d;
            d.rect = {100, 100, 200, 100};
            d.color = {1, 0, 0, 1};
            d.fill = c.fill;
            d.fillAmount = c.amount;
            d.fillOrigin = c.origin;
            d.fillClockwise = c.clockwise;
            ui.DrawImage(d);
        });
        for (auto [x, y] : c.lit) EXPECT_TRUE(Lit(t, 100 + x, 100 + y)) << "lit " << x << "," << y;
        for (auto [x, y] : c.dark) EXPECT_FALSE(Lit(t, 100 + x, 100 + y)) << "dark " << x << "," << y;
    }
}

TEST_F(PainterTest, RoundedCornersSpritesAndClips) {
    auto texture = Checker(kGreen, kBlue, 4, 2);  // bottom-left texel is blue
    auto sprite = Sprite::Create(texture);
    const Texture2D t = Paint([&](UiPainter& ui) {
        ImageDraw round;
        round.rect = {50, 600, 200, 100};
        round.color = {1, 0, 0, 1};
        round.cornerRadius = 40;
        ui.DrawImage(round);

        ImageDraw picture;
        picture.rect = {300, 600, 100, 100};
        picture.sprite = sprite;
        ui.DrawImage(picture);

        ui.PushClip({50, 100, 100, 100});
        ui.PushClip({100, 50, 200, 100});  // nested: the intersection 100..150 x 100..150
        ImageDraw clipped;
        clipped.rect = {0, 0, 540, 400};
        clipped.color = {1, 0, 0, 1};
        ui.DrawImage(clipped);
        ui.PopClip();
        ui.PopClip();
    });
    SaveForLook(t, "painter");
    EXPECT_TRUE(Lit(t, 150, 650));
    EXPECT_FALSE(Lit(t, 52, 602)) << "the corner is cut round";
    EXPECT_TRUE(Lit(t, 52, 650)) << "the straight edge is not";
    EXPECT_TRUE(Near(t.GetPixel32(312, 612), kBlue)) << "sprites keep their texture's orientation";
    EXPECT_TRUE(Near(t.GetPixel32(362, 612), kGreen));  // texel centres: filtering blends between them
    EXPECT_TRUE(Lit(t, 125, 125));
    EXPECT_FALSE(Lit(t, 75, 125));
    EXPECT_FALSE(Lit(t, 175, 125));
    EXPECT_FALSE(Lit(t, 125, 75));
}

// A picture on a turned or mirrored widget, through the real tree walk: each quadrant of the
// screen must show the texture's quadrant that the transform puts there. A mirror (a negative
// scale, or a turn past a quarter about x or y) must not come out as a half turn.
TEST_F(PainterTest, TurnedAndMirroredPicturesKeepTheirOrientation) {
    enum Q { BL, BR, TL, TR };
    const Color32 colours[4] = {kRed, kGreen, kBlue, kYellow};
    auto texture = std::make_shared<Texture2D>(8, 8, "quadrants");
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            texture->SetPixel32(x, y, colours[(y >= 4 ? 2 : 0) + (x >= 4 ? 1 : 0)]);
    texture->Apply();
    auto sprite = Sprite::Create(texture);

    struct Case {
        const char* name;
        Vector3 euler;
        Vector3 scale;
        Q shows[4];       // what the screen's BL, BR, TL, TR quadrants of the widget show
        float halfWidth;  // of the drawn picture on screen
    };
    const Case cases[] = {
        {"upright", {0, 0, 0}, {1, 1, 1}, {BL, BR, TL, TR}, 100},
        {"half turn", {0, 0, 180}, {1, 1, 1}, {TR, TL, BR, BL}, 100},
        {"quarter turn anticlockwise", {0, 0, 90}, {1, 1, 1}, {TL, BL, TR, BR}, 100},
        {"mirrored left to right", {0, 0, 0}, {-1, 1, 1}, {BR, BL, TR, TL}, 100},
        {"mirrored top to bottom", {0, 0, 0}, {1, -1, 1}, {TL, TR, BL, BR}, 100},
        {"turned round about y", {0, 180, 0}, {1, 1, 1}, {BR, BL, TR, TL}, 100},
        {"turned past edge-on about y", {0, 120, 0}, {1, 1, 1}, {BR, BL, TR, TL}, 50},
        {"tipped over about x", {180, 0, 0}, {1, 1, 1}, {TL, TR, BL, BR}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        Runtime::Get().CreateScene("Test");
        Camera& camera = MakeCamera({0, 0, -10});
        camera.backgroundColor = Color::Black();
        Object& canvas = Runtime::Get().CreateObject("Canvas");
        ui::RectTransform::Of(canvas);
        canvas.AddComponent<ui::Canvas>();
        Object& picture = Runtime::Get().CreateObject("Picture", &canvas);
        ui::RectTransform::Of(picture).Place({0.5f, 0.5f}, {0, 0}, {200, 200});
        picture.transform().SetLocalEulerAngles(c.euler);
        picture.transform().localScale = c.scale;
        picture.AddComponent<ui::Image>().sprite = sprite;

        const Texture2D t = Paint([](UiPainter& ui) { ui::PaintAllCanvases(ui); });
        const int cx = 270, cy = 480, d = static_cast<int>(c.halfWidth * 0.5f), e = 50;
        const int at[4][2] = {{cx - d, cy - e}, {cx + d, cy - e}, {cx - d, cy + e}, {cx + d, cy + e}};
        for (int q = 0; q < 4; ++q)
            EXPECT_TRUE(Near(t.GetPixel32(at[q][0], at[q][1]), colours[c.shows[q]]))
                << "screen quadrant " << q;
        EXPECT_FALSE(Lit(t, cx + static_cast<int>(c.halfWidth) + 4, cy)) << "drawn no wider than it turns";
        EXPECT_FALSE(Lit(t, cx - static_cast<int>(c.halfWidth) - 4, cy));
    }
}

TEST_F(PainterTest, UnbalancedClipsAreReportedAndRepaired) {
    testing_support::LogCapture log;
    testing_support::ExpectAsserts expect("PopClip()");
    Paint([](UiPainter& ui) {
        ui.PopClip();
        ui.PushClip({0, 0, 10, 10});
    });
    EXPECT_EQ(log.CountContaining("PopClip() called more often"), 1);
    EXPECT_EQ(log.CountContaining("no matching PopClip()"), 1);
    // The next frame is not clipped by the leftover.
    const Texture2D t = Paint([](UiPainter& ui) {
        ImageDraw d;
        d.rect = {200, 200, 50, 50};
        d.color = {1, 0, 0, 1};
        ui.DrawImage(d);
    });
    EXPECT_TRUE(Lit(t, 225, 225));
}

TEST_F(PainterTest, TextTakesColourTagsAndAlignment) {
    const Texture2D t = Paint([](UiPainter& ui) {
        TextDraw d;
        d.rect = {20, 400, 500, 100};
        d.text = "<color=#00ff00>MMMM</color>MMMM";
        d.fontSize = 60;
        d.bold = true;
        d.align = TextAlign::Left;
        d.color = {1, 0, 0, 1};
        ui.DrawText(d);
    });
    SaveForLook(t, "text-colours");
    int green = 0, red = 0, greenRightmost = 0, redLeftmost = 540;
    for (int y = 400; y < 500; ++y)
        for (int x = 0; x < 540; ++x) {
            const Color32 p = t.GetPixel32(x, y);
            if (p.g > 200 && p.r < 60) {
                ++green;
                greenRightmost = std::max(greenRightmost, x);
            }
            if (p.r > 200 && p.g < 60) {
                ++red;
                redLeftmost = std::min(redLeftmost, x);
            }
        }
    EXPECT_GT(green, 200);
    EXPECT_GT(red, 200);
    EXPECT_LT(greenRightmost, redLeftmost) << "the tagged run comes first, in its own colour";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using namespace render_testing;

// Screens of another shape than the layout: a camera that fills the screen reaches the output's
// edges at the layout's own scale (a wall wider than the layout shows on past its sides, no bars),
// while the UI is drawn where it is placed: a layout-sized panel stops at the layout's edges, a
// background placed past them reaches into the bars.
TEST_F(EngineTest, TheWorldFillsAnOutputOfAnyShapeAndTheUiIsDrawnWhereItIsPlaced) {
    struct Case {
        int32_t w, h;
    };
    for (const Case c : {Case{720, 960}, Case{540, 1170}, Case{540, 960}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ResetEngine(2);
        auto renderer = Renderer::CreateOffscreen(c.w, c.h);
        ASSERT_NE(renderer, nullptr);
        Camera& camera = MakeCamera({0, 0, -10});
        camera.fieldOfView = 60;
        camera.backgroundColor = {0, 0, 1, 1};
        camera.fillsScreen = true;
        // A red wall far wider and taller than the camera sees through the layout.
        auto& wall = MakeSprite("Wall", kRed, {0, 0, 0});
        wall.size = {60, 60};
        ImageDraw panel;
        panel.rect = {0, 0, 540, 960};  // the whole layout
        panel.color = {0, 1, 0, 1};
        panel.cornerRadius = 0;
        ImageDraw past = panel;
        past.rect = {-300, -300, 1140, 1560};  // far past the layout on every side
        past.color = {1, 0, 1, 1};
        bool drawPanel = false, drawPast = false;
        renderer->SetOverlayPainter([&](UiPainter& ui) {
            if (drawPanel) ui.DrawImage(panel);
            if (drawPast) ui.DrawImage(past);
        });
        renderer->RenderFrame();
        const Texture2D world = renderer->ReadPixels();
        ASSERT_EQ(world.width(), c.w);
        ASSERT_EQ(world.height(), c.h);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{c.w - 1, c.h - 1}, std::pair{c.w / 2, c.h / 2},
                                   std::pair{0, c.h / 2}, std::pair{c.w / 2, 0}})
            EXPECT_EQ(world.GetPixel32(x, y), kRed) << "at " << x << ", " << y;

        drawPanel = true;
        renderer->RenderFrame();
        const Texture2D withUi = renderer->ReadPixels();
        const Letterbox& box = renderer->letterbox();
        const int32_t left = static_cast<int32_t>(box.offsetX), bottom = static_cast<int32_t>(box.offsetY);
        EXPECT_EQ(withUi.GetPixel32(left + 5, bottom + 5), (Color32{0, 255, 0, 255}));
        EXPECT_EQ(withUi.GetPixel32(left + box.width() - 5, bottom + box.height() - 5),
                  (Color32{0, 255, 0, 255}));
        if (left > 0) {
            EXPECT_EQ(withUi.GetPixel32(left - 2, c.h / 2), kRed) << "the UI stays inside the layout";
        }
        if (bottom > 0) {
            EXPECT_EQ(withUi.GetPixel32(c.w / 2, bottom - 2), kRed);
        }

        // A camera that keeps to the layout leaves the bars around it.
        camera.fillsScreen = false;
        renderer->RenderFrame();
        const Texture2D kept = renderer->ReadPixels();
        EXPECT_EQ(kept.GetPixel32(left + 5, bottom + 5), (Color32{0, 255, 0, 255}));
        if (left > 0 || bottom > 0) {
            EXPECT_NE(kept.GetPixel32(0, 0), kRed);
        }

        drawPast = true;
        renderer->RenderFrame();
        const Texture2D reaching = renderer->ReadPixels();
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{c.w - 1, c.h - 1}, std::pair{c.w / 2, c.h / 2}})
            EXPECT_EQ(reaching.GetPixel32(x, y), (Color32{255, 0, 255, 255}))
                << "a background placed past the layout reaches " << x << ", " << y;
    }
}

}  // namespace
}  // namespace engine
