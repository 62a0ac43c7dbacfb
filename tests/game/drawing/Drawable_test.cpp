// The canvas's life cycle (creation, start, enabling, level end, destruction), its pixel
// conversion, the gun model and pen-tip preview, and DrawingSettings.
#include "game/drawing/Drawable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Png.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Slider.h"
#include "game/catalogue/TattooGunSkinConfig.h"
#include "game/core/GameEvents.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Vibrations.h"
#include "game/drawing/DrawingSettings.h"
#include "game/sdk/Haptics.h"
#include "tests/support/DrawingRig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Color32;
using engine::Vector2;
using testing_support::DrawingRig;
using testing_support::DrawingRigOptions;

// Counts pixels with non-zero alpha whatever their colour; each comparison adds 0 or 1. Layer
// counts are added up or compared before and after an action to see whether ink stayed.
int InkedPixels(const engine::Texture2D& t) {
    int n = 0;
    for (const Color32& c : t.Pixels()) n += c.a > 0;
    return n;
}

// Runs the disable and enable paths again on the same canvas, so state left by earlier drawing is
// still there for enabling to clear or keep. A new rig could not show that.
void Reenable(DrawingRig& rig) {
    rig.canvasObject().SetActive(false);
    rig.canvasObject().SetActive(true);
}

TEST(DrawableLifeCycle, CreationPublishesTheCanvasAndStartDetachesTheGun) {
    DrawingRigOptions options;
    options.configure = [](Drawable& d) {
        // Stored before the canvas sets up haptics: the check below expects the controller to be
        // off because of this preference.
        Vibrations::SetCanVibrate(false);
        d.parkGun = false;  // so the gun is where it was detached
    };
    auto rig = std::make_unique<DrawingRig>(options);
    Drawable& canvas = rig->drawable();
    EXPECT_EQ(Drawable::Instance.get(), &canvas);
    EXPECT_FALSE(Haptics::ControllerEnabled()) << "haptics set up from the stored preference";
    EXPECT_TRUE(canvas.current_brush);
    EXPECT_EQ(canvas.drawable_sprite->texture().get(), &rig->layer1());
    // The fallback of -1 tells a missing key from a stored 0, so this passes only if a count of 0
    // was really written.
    EXPECT_EQ(engine::Settings::GetInt(SettingsKeys::NumOfGames, -1), 0);
    EXPECT_EQ(rig->brush().parent(), nullptr);
    EXPECT_EQ(rig->brush().transform().position(), engine::Vector3(0, 0, -5));
    EXPECT_TRUE(canvas.holdTrans);
    EXPECT_TRUE(canvas.source);

    // The home screen's gun placement reaches the canvas.
    ASSERT_TRUE(rig->calls().gunPlacedHandler);
    // Calls the handler the rig captured, standing in for the home screen. The offset and the
    // previous position must take the same point, and resetBrush must be down, although enabling
    // raises it, as the next test checks.
    rig->calls().gunPlacedHandler({120, 600});
    EXPECT_EQ(canvas.finger.mouseOffsetPos, Vector2(120, 600));
    EXPECT_EQ(canvas.finger.prevMousePos, Vector2(120, 600));
    EXPECT_FALSE(canvas.finger.resetBrush);

    // The pen-tip preview follows the pen.
    Drawable::Pen_Width = 20;
    Drawable::Pen_Colour = {0, 0, 1, 1};
    rig->Step();
    // A pen width of 20 gives a scale of 2.5 on all three axes, one eighth of the width.
    EXPECT_EQ(rig->penTip().transform().localScale, engine::Vector3(2.5f, 2.5f, 2.5f));
    EXPECT_EQ(rig->penTip().color, (engine::Color{0, 0, 1, 1}));

    // Destruction happens inside this call, so the checks below need no further frame. The
    // reference `canvas` must not be used from here on; the rig itself lives on and still holds
    // the recorded calls.
    engine::Runtime::Get().DestroyImmediate(rig->canvasObject());
    EXPECT_EQ(rig->calls().gunPlacedUnsubscribed, 1);
    EXPECT_FALSE(Drawable::Instance);
}

// For each level a fresh rig checks the tutorial steps recorded at creation, then draws, enables
// the canvas again and expects the same steps once more with both layers empty. Level 0 gives two
// steps in a fixed order, levels 1 and 2 one each.
TEST(DrawableLifeCycle, EnablingClearsTheCanvasAndRunsTheTutorialStepsOfTheLevel) {
    const struct {
        int32_t levelCompleted;
        std::vector<std::string> calls;
    } cases[] = {
        {0, {"StartFirstOBStep", "FinishFillOB"}},
        {1, {"StartFillFirstOBStep"}},
        {2, {"FinishFillOB"}},
    };
    for (const auto& c : cases) {
        DrawingRig rig({.levelCompleted = c.levelCompleted});
        EXPECT_EQ(rig.calls().session, c.calls) << "level " << c.levelCompleted;
        rig.calls().session.clear();

        Drawable::Pen_Width = 20;  // the fill tutorial's pen
        // Long enough to pass the fill tutorial, whose failed attempts leave nothing.
        rig.HoldStill({256, 256}, 2.5f);
        // Without these two assertions the checks for no ink and no started drawing after
        // re-enabling could pass on a canvas that was never drawn on.
        ASSERT_TRUE(rig.drawable().StartedDrawing());
        ASSERT_GT(InkedPixels(rig.layer1()) + InkedPixels(rig.layer2()), 0) << "level " << c.levelCompleted;
        // Drops whatever the drawing itself recorded, so the last comparison sees only the steps
        // that re-enabling runs.
        rig.calls().session.clear();
        Reenable(rig);
        EXPECT_EQ(InkedPixels(rig.layer1()) + InkedPixels(rig.layer2()), 0);
        EXPECT_FALSE(rig.drawable().StartedDrawing());
        EXPECT_TRUE(rig.drawable().finger.resetBrush);
        EXPECT_EQ(rig.drawable().fillingCounter, 0);
        EXPECT_EQ(rig.calls().session, c.calls) << "level " << c.levelCompleted;
    }
}

TEST(DrawableLifeCycle, WithoutResetOnPlayTheInkStaysAndDisablingHidesTheRing) {
    DrawingRig rig({.configure = [](Drawable& d) { d.Reset_Canvas_On_Play = false; }});
    rig.Press(rig.FingerFor({256, 256}));
    rig.Step(10);
    EXPECT_TRUE(rig.holdRing().gameObject().activeSelf());
    // Switches off the component while its object stays active, and with the finger still pressed.
    // The ring has an object of its own, so it goes away only if the disabling code hides it.
    rig.drawable().SetEnabled(false);
    EXPECT_FALSE(rig.holdRing().gameObject().activeSelf());
    rig.drawable().SetEnabled(true);
    // Ends the press that brought up the ring, so the stroke below starts as a new contact.
    rig.Release();

    ASSERT_TRUE(rig.Stroke(std::vector<Vector2>{{256, 256}}, 1));
    rig.Step(2);
    const int inked = InkedPixels(rig.layer1());
    // Keeps the final equality from passing as 0 == 0.
    ASSERT_GT(inked, 0);
    Reenable(rig);
    EXPECT_EQ(InkedPixels(rig.layer1()), inked);
}

// Gives each test two skins whose pictures differ in width, 8 and 12 pixels, so the width of the
// shown sprite tells which picture was loaded. The pictures stay blank, since only their size is
// read back.
class DrawableGunModel : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two skin pictures of different sizes in a resource root of their own.
        for (const auto& [name, size] : {std::pair{"TG_01_model", 8}, std::pair{"TG_02_model", 12}}) {
            engine::Texture2D picture(size, size);
            std::filesystem::create_directories(root.path() / "Guns");
            // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs
            // without its pictures.
            ASSERT_TRUE(engine::SavePng(picture, root.path() / "Guns" / (std::string(name) + ".png")).ok());
        }
        skins = std::make_shared<TattooGunSkinConfig>();
        for (const auto& [name, model] :
             {std::pair{"THE NOOB", "TG_01_model"}, std::pair{"RUSTY", "TG_02_model"}}) {
            TattooSkinData skin;
            skin.nonLocalizedName = name;
            // The configured path starts with Assets/Resources, while the file lies directly under
            // the resource root: Assets/Resources/Guns/TG_01_model.png has to be found as
            // Guns/TG_01_model.png in the temporary directory.
            skin.skin = DynamicSkinModel(std::string("Assets/Resources/Guns/") + model + ".png");
            skins->tattooGunSkins.push_back(skin);
        }
    }
    // A null name leaves the stored selection alone. The lambda keeps the bare pointer, so the
    // text must outlive the returned options; the callers pass string literals.
    DrawingRigOptions Options(const char* selected) {
        DrawingRigOptions options;
        options.gunSkins = skins;
        options.resourceRoots = {root.path()};
        if (selected)
            options.configure = [selected](Drawable&) {
                engine::Settings::SetString(SettingsKeys::SelectedTattooSkin, selected);
            };
        return options;
    }
    // Returns 0 when the model has no renderer or no sprite. The holder must have a child, so the
    // tests assert the child count first.
    static int ModelWidth(DrawingRig& rig) {
        auto* renderer = rig.gunModelHolder().GetChild(0).GetComponent<engine::SpriteRenderer>();
        return renderer && renderer->sprite ? renderer->sprite->texture()->width() : 0;
    }

    // Being a fixture member, the directory outlives the rig in the test body, so a picture can
    // still be loaded when the canvas is enabled a second time.
    testing_support::TempDir root;
    std::shared_ptr<TattooGunSkinConfig> skins;
};

TEST_F(DrawableGunModel, TheSelectedSkinIsShownAndReplacedOnEachOpening) {
    DrawingRig rig(Options("RUSTY"));
    ASSERT_EQ(rig.gunModelHolder().childCount(), 1u);
    EXPECT_EQ(rig.gunModelHolder().GetChild(0).name(), "RUSTY");
    EXPECT_EQ(ModelWidth(rig), 12);
    EXPECT_EQ(rig.drawable().GunModel(), &rig.gunModelHolder().GetChild(0));
    EXPECT_EQ(rig.calls().gunModelForWeights, rig.drawable().GunModel());
    EXPECT_EQ(rig.calls().gunLayerWeights[1], 0.0f);
    EXPECT_EQ(rig.calls().gunLayerWeights[2], 0.0f);

    // With no selection stored, the next enabling has to fall back to THE NOOB, whose picture is 8
    // pixels wide instead of 12.
    engine::Settings::DeleteKey(SettingsKeys::SelectedTattooSkin);
    Reenable(rig);
    ASSERT_EQ(rig.gunModelHolder().childCount(), 1u) << "the old model goes";
    EXPECT_EQ(rig.gunModelHolder().GetChild(0).name(), "THE NOOB") << "the default skin";
    EXPECT_EQ(ModelWidth(rig), 8);
}

TEST_F(DrawableGunModel, AnUnknownSkinLogsOneErrorAndLeavesTheGunWithoutPicture) {
    // Must exist before the rig, because the error is logged while the rig is being built.
    testing_support::LogCapture log;
    DrawingRig rig(Options("NO SUCH GUN"));
    EXPECT_EQ(log.CountContaining("NO SUCH GUN"), 1) << log.Dump();
    // The model object is still created for an unknown name; only its picture is absent.
    ASSERT_EQ(rig.gunModelHolder().childCount(), 1u);
    EXPECT_EQ(ModelWidth(rig), 0);
}

// Five events show both the wrap and the restart after it: from 0 the stored count goes 1, 2, 3,
// 0, 1. The pain mechanic is checked only after the loop, so the test does not pin down which
// event turns it off.
TEST(DrawableLevelEnd, GamesCountInACycleOfFourAndThePainMechanicGoesOff) {
    DrawingRig rig({.usePainThreshold = true});
    ASSERT_TRUE(rig.drawable().pain.usePainThreshold) << "a first run keeps the scene's choice";
    EXPECT_TRUE(rig.painMeter().gameObject().activeSelf());
    std::vector<int32_t> counted;
    for (int i = 0; i < 5; ++i) {
        GameEvents::Publish(GameEvents::BackToHome{});
        counted.push_back(engine::Settings::GetInt(SettingsKeys::NumOfGames, -1));
    }
    EXPECT_EQ(counted, (std::vector<int32_t>{1, 2, 3, 0, 1}));
    EXPECT_FALSE(rig.drawable().pain.usePainThreshold);
    EXPECT_FALSE(rig.painMeter().gameObject().activeSelf());
}

// Here no event is published: the stored 2 alone turns the mechanic off. The count must still be 2
// afterwards, so starting neither resets nor advances an existing value.
TEST(DrawableLevelEnd, AStoredGamesCountSwitchesThePainMechanicOffAtStart) {
    DrawingRig rig({.usePainThreshold = true,
                    .configure = [](Drawable&) { engine::Settings::SetInt(SettingsKeys::NumOfGames, 2); }});
    EXPECT_FALSE(rig.drawable().pain.usePainThreshold);
    EXPECT_FALSE(rig.painMeter().gameObject().activeSelf());
    EXPECT_EQ(engine::Settings::GetInt(SettingsKeys::NumOfGames, -1), 2);
}

// A sprite of 128 pixels per unit makes one pixel 1/128 unit, so half pixels are exact floats.
TEST(DrawablePixels, WorldPointsRoundHalfToEvenAndTheObjectScaleCancels) {
    DrawingRig rig({.pixelsPerUnit = 128});
    const float px = 1.0f / 128;
    // The centre is pixel 256, so 1.5 gives 257.5 and rounds to 258, while 0.5 gives 256.5 and
    // rounds to 256. An offset of 255.5 gives 511.5 and so 512, one past the last row: the result
    // is not clamped to the canvas. At scale 2, an offset of 10 still gives 266.
    const struct {
        float scale;
        float x, y;  // world, in pixels from the canvas centre
        Vector2 pixel;
    } cases[] = {
        {1, 0.5f, 0.5f, {256, 256}}, {1, 1.5f, -0.5f, {258, 256}}, {1, -0.5f, -1.5f, {256, 254}},
        {1, 2.49f, 0, {258, 256}},   {1, -2.51f, 0, {253, 256}},   {1, -255.5f, 255.5f, {0, 512}},
        {2, 0.5f, 1.5f, {256, 258}}, {2, 10, -20, {266, 236}},
    };
    for (const auto& c : cases) {
        rig.canvasObject().transform().localScale = {c.scale, c.scale, 1};
        // The depth of 7 must have no effect on the pixel.
        EXPECT_EQ(rig.drawable().WorldToPixelCoordinates({c.x * px, c.y * px, 7}), c.pixel)
            << "scale " << c.scale << " at " << c.x << ", " << c.y;
    }
    // The rig's finger placement lands on the pixel it aims at, through the real camera.
    rig.canvasObject().transform().localScale = {1, 1, 1};
    for (const Vector2 pixel : {Vector2{2, 2}, Vector2{256, 300}, Vector2{509, 509}, Vector2{131, 77}})
        EXPECT_EQ(rig.PixelUnder(rig.FingerFor(pixel)), pixel);
}

TEST(DrawingSettingsTest, ButtonsSetThePen) {
    DrawingRig rig;
    DrawingSettings& settings = rig.settings();
    // Fractions are cut towards zero: 7.9 becomes 7 and -2.7 becomes -2. NaN and 1e12 do not fit
    // an int32_t and must leave the width at 20, which the third entry has just set, so the order
    // of the entries matters.
    const struct {
        float width;
        int32_t expected;
    } widths[] = {
        {7.9f, 7}, {-2.7f, -2}, {20.0f, 20}, {std::numeric_limits<float>::quiet_NaN(), 20}, {1e12f, 20}};
    for (const auto& w : widths) {
        settings.SetMarkerWidth(w.width);
        EXPECT_EQ(Drawable::Pen_Width, w.expected) << w.width;
    }
    settings.SetMarkerWidth(int32_t{10});
    EXPECT_EQ(DrawableInk::Pen_Width, 10) << "the canvas and its ink share the pen";

    const struct {
        void (DrawingSettings::*set)();
        engine::Color colour;
    } colours[] = {
        {&DrawingSettings::SetMarkerRed, {1, 0, 0, 1}},
        {&DrawingSettings::SetMarkerBlack, {0, 0, 0, 1}},
        {&DrawingSettings::SetMarkerBlue, {0, 0, 1, 1}},
    };
    for (const auto& c : colours) {
        // Cleared on each pass, so the check below proves that this very setter put the brush
        // back.
        rig.drawable().current_brush = nullptr;
        (settings.*c.set)();
        EXPECT_EQ(Drawable::Pen_Colour, c.colour);
        EXPECT_TRUE(rig.drawable().current_brush) << "the pen brush again";
    }
    settings.SetEraser();
    EXPECT_EQ(Drawable::Pen_Colour, (engine::Color{255, 255, 255, 0}));
    // The eraser's channels of 255 lie far above the 0 to 1 range of the other colours. Conversion
    // must cap them at 255 and keep the alpha of 0.
    EXPECT_EQ(engine::ToColor32(Drawable::Pen_Colour), (Color32{255, 255, 255, 0}));
    settings.SetMarkerColour({0.5f, 0.25f, 0, 1});
    EXPECT_EQ(DrawableInk::Pen_Colour, (engine::Color{0.5f, 0.25f, 0, 1}));
}

}  // namespace
