#pragma once
// The drawing screen of the real Game scene, as the game manager and the home screen drive it:
// the harness starts the game, the fixture picks the screen's parts out of the scene. A level
// starts the way the game starts one: a design is selected and the home screen opens the screen
// a second later.
//
// Designs are pictures written to a temporary resource root: a 512 x 512 black square
// (200 x 200 in the middle) with its outline and a mask over the square.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Png.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/drawing/CompletitionChecker.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/FinishView.h"
#include "game/services/AdHelper.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace drawscreen_test {

inline constexpr int32_t kSize = 512;
inline constexpr engine::Color32 kClear{0, 0, 0, 0};
inline constexpr engine::Color32 kBlack{0, 0, 0, 255};
inline constexpr engine::Color32 kMaskPurple{168, 0, 255, 255};

inline bool InSquare(int x, int y) {
    return x >= 156 && x < 356 && y >= 156 && y < 356;
}

inline std::shared_ptr<engine::Texture2D> Picture(const std::string& name, auto pixel) {
    auto t = std::make_shared<engine::Texture2D>(kSize, kSize, name);
    auto px = t->Pixels();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) px[static_cast<size_t>(y) * kSize + x] = pixel(x, y);
    return t;
}

class DrawScreenTest : public ::testing::Test {
  protected:
    // Levels completed when the screen is built: 0 and 1 are the tutorial levels.
    virtual int32_t LevelsCompleted() const { return 2; }

    void SetUp() override {
        game.Start();
        WriteDesigns();
        auto roots = engine::Resources::DefaultRoots();
        roots.insert(roots.begin(), art.path());
        engine::Resources::SetRoots(roots);
        AdHelper::SetLevelCompleted(LevelsCompleted());

        GameManager* manager = game.gameManager();
        ASSERT_NE(manager, nullptr);
        controller = manager->drawViewController.get();
        ASSERT_NE(controller, nullptr) << "the Game scene has no drawing screen";
        view = controller->drawView.get();
        prompt = controller->finishView.get();
        checker = manager->completitionChecker.get();
        ASSERT_TRUE(view && prompt && checker && view->drawable);
        drawable = view->drawable->GetComponent<Drawable>();
        ASSERT_NE(drawable, nullptr);
        const auto* canvas = view->drawable->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(canvas && canvas->sprite);
        layer1 = canvas->sprite->texture();
        ASSERT_EQ(layer1->width(), kSize);
    }

    void WriteDesigns() {
        const std::filesystem::path dir = art.path() / "Test";
        std::filesystem::create_directories(dir);
        auto design = Picture("Square", [](int x, int y) { return InSquare(x, y) ? kBlack : kClear; });
        auto outline = Picture("Square_outline", [](int x, int y) {
            const bool edge = InSquare(x, y) && !(x >= 160 && x < 352 && y >= 160 && y < 352);
            return edge ? kBlack : kClear;
        });
        auto mask =
            Picture("Square_mask", [](int x, int y) { return InSquare(x, y) ? kMaskPurple : kClear; });
        ASSERT_TRUE(engine::SavePng(*design, dir / "Square.png"));
        ASSERT_TRUE(engine::SavePng(*outline, dir / "Square_outline.png"));
        ASSERT_TRUE(engine::SavePng(*mask, dir / "Square_mask.png"));
    }

    [[nodiscard]] static TattooData Design(ColorSelection colour = ColorSelection::Black,
                                           GunWidth width = GunWidth::Small, bool withMask = true) {
        TattooData d;
        d.tattoo = DynamicSprite("Assets/Resources/Test/Square.png");
        d.outline = DynamicSprite("Assets/Resources/Test/Square_outline.png");
        if (withMask) d.mask = DynamicSprite("Assets/Resources/Test/Square_mask.png");
        d.baseColorSelection = colour;
        d.gunWidthSelection = width;
        return d;
    }

    // A design is chosen; a second later the home screen fades the drawing screen in.
    void StartLevel(TattooData design = Design(), int32_t index = 3) {
        GameEvents::Publish(GameEvents::TattooSelected{index, std::move(design)});
        ASSERT_TRUE(game.backend().StepUntil([this] { return view->bg->activeSelf(); }, 120));
        game.StepSeconds(0.6f);  // the fade
    }

    // The design's pixels drawn on the canvas: a perfect copy.
    void DrawPerfectCopy() {
        auto px = layer1->Pixels();
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                px[static_cast<size_t>(y) * kSize + x] = InSquare(x, y) ? kBlack : kClear;
        layer1->Apply();
    }

    // A real tap on a widget through the pointer, at its centre.
    void Tap(const engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        const auto rect = engine::ui::RectTransform::Of(button->gameObject()).worldRect();
        game.backend().Tap(rect.center());
        game.Step(2);
    }

    [[nodiscard]] static bool Active(const engine::Object* o) { return o && o->activeSelf(); }
    template <class T>
    [[nodiscard]] static bool Active(const engine::Ref<T>& r) {
        if constexpr (std::is_same_v<T, engine::Object>)
            return r && r->activeSelf();
        else
            return r && r->gameObject().activeSelf();
    }

    testing_support::TempDir art{"parlour-drawscreen-art"};
    testing_support::GameHarness game{testing_support::HarnessOptions::WithoutCustomers()};
    std::shared_ptr<engine::Texture2D> layer1;
    Drawable* drawable = nullptr;
    DrawViewController* controller = nullptr;
    DrawView* view = nullptr;
    FinishView* prompt = nullptr;
    CompletitionChecker* checker = nullptr;
};

}  // namespace drawscreen_test
