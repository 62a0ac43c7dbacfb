// The drawing screen fades in over the home screen: its top bar is see-through meanwhile, so the
// home's counters and gear fade out as much and never show through it.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "tests/game/drawing/DrawScreenFixture.h"

namespace drawscreen_test {
namespace {

using HomeFade = DrawScreenTest;

// Checks frame by frame that the two opacities add up to 1: with the drawing screen at 0.3, each
// home piece must be at 0.7.
TEST_F(HomeFade, TheHomesTopBandFadesOutAsTheDrawingScreenFadesIn) {
    const MainOverlayView* home = GameManager::Instance->mainOverlayController->mainOverlayView.get();
    ASSERT_NE(home, nullptr);
    std::vector<engine::ui::CanvasGroup*> band;
    for (const char* path : {"Stars/StarCounter", "CashCounter", "Settings"}) {
        engine::Object* piece = home->gameObject().Find(path);
        ASSERT_NE(piece, nullptr) << path;
        band.push_back(piece->GetComponent<engine::ui::CanvasGroup>());
        ASSERT_NE(band.back(), nullptr) << path;
    }
    GameEvents::Publish(GameEvents::TattooSelected{3, Design()});
    // The fade is sampled only once the drawing screen's background is active.
    ASSERT_TRUE(game.backend().StepUntil([this] { return view->bg->activeSelf(); }, 120));
    const engine::ui::CanvasGroup* drawing = view->CanvasGroup();
    ASSERT_NE(drawing, nullptr);
    bool sawMidFade = false;
    for (int frame = 0; frame < 60; ++frame) {
        game.Step();
        // Alpha may run past 1, which would make the expected home opacity negative.
        const float shown = std::min(drawing->alpha, 1.0f);
        // Guards against a fade that jumps straight to full, which would pass the loop without
        // testing anything in between.
        sawMidFade |= shown > 0.2f && shown < 0.8f;
        for (const auto* piece : band) {
            // At full opacity the pieces return to 1 rather than staying at 0, so the sum rule
            // holds only before that.
            if (shown < 1) {
                EXPECT_NEAR(piece->alpha, 1 - shown, 1e-4f) << "frame " << frame;
            }
        }
    }
    EXPECT_TRUE(sawMidFade);
    EXPECT_GE(drawing->alpha, 1.0f);
    for (const auto* piece : band) EXPECT_EQ(piece->alpha, 1.0f) << "whole again under the opaque bar";
}

}  // namespace
}  // namespace drawscreen_test
