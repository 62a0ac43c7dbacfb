// The outline guide reads on every skin: its ink and opacity against the skin tone, the customers
// of the content, and the drawing screen's outline as it is shown for a seated customer.
#include "game/drawing/OutlineGuide.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/headless/EngineSystems.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "game/customers/Character.h"
#include "game/customers/CharactersConfig.h"
#include "game/drawing/DrawView.h"
#include "game/scenes/Customers.h"

namespace {

using engine::Color;

// Contrast of the guide as it is seen: the chosen ink is first blended over the skin at its chosen
// opacity, then compared with that same skin. Comparing the raw ink would hide a guide too faint
// to read.
float ShownContrast(const Color& skin) {
    const OutlineGuide::Guide g = OutlineGuide::For(skin);
    return OutlineGuide::Contrast(OutlineGuide::Over(g.ink, g.alpha, skin), skin);
}

TEST(OutlineGuide, ContrastRatioMatchesKnownPairs) {
    // The two ends of the ratio: black on white is (1 + 0.05) / (0 + 0.05) = 21, and a colour on
    // itself is 1.
    EXPECT_NEAR(OutlineGuide::Contrast(Color::Black(), Color::White()), 21.0f, 0.01f);
    EXPECT_NEAR(OutlineGuide::Contrast(Color::White(), Color::White()), 1.0f, 1e-6f);
    // #777777 on white is the classic 4.48:1.
    const Color grey{0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1};
    EXPECT_NEAR(OutlineGuide::Contrast(grey, Color::White()), 4.48f, 0.01f);
    // The order of the arguments must not matter, since callers pass ink and skin without sorting
    // them by brightness.
    EXPECT_FLOAT_EQ(OutlineGuide::Contrast(grey, Color::White()),
                    OutlineGuide::Contrast(Color::White(), grey));
}

TEST(OutlineGuide, PicksTheInkThatReadsAndNoMoreOpacityThanNeeded) {
    struct Case {
        const char* name;
        Color skin;
        bool lightInk;
    };
    const Case cases[] = {
        {"pale", {0.96f, 0.82f, 0.72f, 1}, false}, {"medium", {0.78f, 0.53f, 0.32f, 1}, false},
        {"deep", {0.31f, 0.17f, 0.10f, 1}, true},  {"black", Color::Black(), true},
        {"white", Color::White(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OutlineGuide::Guide g = OutlineGuide::For(c.skin);
        // Checks both ways: a skin marked true must get the light ink, and one marked false must
        // not.
        EXPECT_EQ(g.ink == OutlineGuide::kLightInk, c.lightInk);
        EXPECT_GE(g.alpha, OutlineGuide::kFaintestAlpha);
        EXPECT_LE(g.alpha, 1.0f);
        EXPECT_GE(ShownContrast(c.skin), OutlineGuide::kTargetContrast);
        // One step fainter would miss the target (unless it is already the faintest).
        if (g.alpha > OutlineGuide::kFaintestAlpha + 0.005f) {
            // Alpha is tried one hundredth lower with the same ink. The 0.005 in the guard is half
            // that step, so rounding cannot make the faintest alpha look like one that could still
            // go down.
            const float fainter =
                OutlineGuide::Contrast(OutlineGuide::Over(g.ink, g.alpha - 0.01f, c.skin), c.skin);
            EXPECT_LT(fainter, OutlineGuide::kTargetContrast);
        }
    }
}

TEST(OutlineGuide, EveryGreyAndPureHueReachesTheTarget) {
    // The two inks between them cover the whole range: the dark one fails where the light one
    // works and back; the hand-over near mid grey is where both are weakest.
    for (int v = 0; v <= 255; ++v) {
        // Walks all 256 grey levels, so the level where the choice of ink changes is tested
        // wherever it lies.
        const float c = static_cast<float>(v) / 255.0f;
        EXPECT_GE(ShownContrast({c, c, c, 1}), OutlineGuide::kTargetContrast) << "grey " << v;
    }
    // Fully saturated colours differ widely in brightness, from blue at a luminance of about 0.07
    // to yellow at about 0.93, so a choice that leaned on one channel would show here.
    for (const Color hue : {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 0, 1),
                            Color(0, 1, 1, 1), Color(1, 0, 1, 1)})
        EXPECT_GE(ShownContrast(hue), OutlineGuide::kTargetContrast);
}

TEST(OutlineGuide, RecolouredOutlineKeepsCoverageAndTakesTheInk) {
    auto texture = std::make_shared<engine::Texture2D>(4, 2, "Star_outline");
    auto pixels = texture->Pixels();
    // Eight pixels with alphas 0, 30, 60 up to 210: all different, so coverage that was flattened
    // or shuffled in the copy is caught, and none overflows the byte.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = {20, 30, 40, static_cast<uint8_t>(i * 30)};
    auto outline = engine::Sprite::Create(texture, "Star_outline");
    auto copy = OutlineGuide::Recoloured(*outline, OutlineGuide::kLightInk);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Star_outline");
    // The copy needs a texture of its own; recolouring the shared one would change the picture for
    // its other users.
    EXPECT_NE(copy->texture(), texture);
    const auto out = std::as_const(*copy->texture()).Pixels();
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].a, pixels[i].a);
        // Holds for the first pixel too, whose alpha is 0: the ink is written whatever the
        // coverage.
        EXPECT_EQ(out[i].r, 0xf6);
        EXPECT_EQ(out[i].b, 0xe3);
    }
    EXPECT_EQ(pixels[3].r, 20) << "the loaded picture is left as it was";
    // A sprite without a texture has nothing to recolour and yields null, so callers must be ready
    // for that.
    EXPECT_EQ(OutlineGuide::Recoloured(engine::Sprite(nullptr, {}), OutlineGuide::kDarkInk), nullptr);
}

// Runs against the real content folders with a fresh engine and scene for each test. The backend
// is a member, so it is built before SetUp and destroyed after TearDown, and outlives both resets.
class OutlineGuideContent : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetEngine(2);
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        engine::Runtime::Get().CreateScene("Test");
    }
    void TearDown() override { engine::ResetEngine(0); }
    engine::HeadlessBackend backend;
};

// Every customer of the content, through the model the game builds and the drawing screen's
// outline: the guide shown over their skin reaches the floor, and the darkest skins get light ink.
TEST_F(OutlineGuideContent, EveryCustomersSkinGetsAReadableGuideOnTheDrawingScreen) {
    const content::CustomerContent customers = content::LoadCustomers();
    ASSERT_NE(customers.charactersConfig, nullptr);
    // Borrowed pointers: the templates belong to the loaded config, so customers has to stay alive
    // for as long as this list is used.
    std::vector<const CharacterTemplate*> all;
    for (const auto* list : {&customers.charactersConfig->characters, &customers.charactersConfig->vip})
        for (const auto& t : *list) all.push_back(t.get());
    // Without this, missing or nearly empty content would let the loop below pass with hardly a
    // skin checked.
    ASSERT_GE(all.size(), 10u);

    engine::Object& root = engine::CreateObject("Root");
    engine::Object& outlineObject = engine::CreateObject("Outline", &root);
    auto& renderer = outlineObject.AddComponent<engine::SpriteRenderer>();
    DrawView view;
    view.outline = &renderer;
    auto texture = std::make_shared<engine::Texture2D>(2, 1, "Line_outline");
    // This opaque pixel is the one read back later to learn which ink the view used.
    texture->Pixels()[0] = {0, 0, 0, 255};
    view.Init(nullptr, engine::Sprite::Create(texture));

    // Starts at the highest ratio there can be, so the first customer's contrast replaces it.
    float lowest = 21;
    bool anyLight = false;
    for (const CharacterTemplate* t : all) {
        SCOPED_TRACE(t->Id());
        engine::Object& model = engine::Runtime::Get().Instantiate(t->prefab, &root);
        const Character* character = model.GetComponent<Character>();
        ASSERT_NE(character, nullptr);
        view.SetSkinTone(character->skinTone);
        ASSERT_NE(renderer.sprite, nullptr);
        // Read again for each customer, because the view may put another sprite on the renderer
        // when the skin tone changes.
        const Color ink = engine::ToColor(std::as_const(*renderer.sprite->texture()).Pixels()[0]);
        // Uses the ink and opacity the view really ended up with, not a fresh call to For, so a
        // view that failed to pass on the guide's choice is caught.
        const Color shown = OutlineGuide::Over(ink, view.outlineAlpha, character->skinTone);
        const float contrast = OutlineGuide::Contrast(shown, character->skinTone);
        // The floor for real customers is kMinContrast; the tests above hold the guide itself to
        // kTargetContrast.
        EXPECT_GE(contrast, OutlineGuide::kMinContrast);
        lowest = std::min(lowest, contrast);
        // Half the luminance scale separates the two inks, so one customer with light ink is
        // enough to set the flag.
        anyLight |= OutlineGuide::Luminance(ink) > 0.5f;
        // Removed at once so the models do not pile up under the root. The character pointer is
        // dead from here on, which is why its skin tone is read before.
        engine::Runtime::Get().DestroyImmediate(model);
    }
    EXPECT_TRUE(anyLight) << "the content has dark skins, which need a light guide";
    EXPECT_GE(lowest, OutlineGuide::kMinContrast);
}

}  // namespace
