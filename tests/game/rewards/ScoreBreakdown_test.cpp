// The score breakdown opened from a real result: its figures are the final run's own counts,
// its overlay marks the matched and missed pixels, and it is gone with the next design.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"
#include "game/drawing/BreakdownPicture.h"
#include "game/drawing/CompletitionChecker.h"
#include "game/rewards/CompleteToastView.h"
#include "game/rewards/ScoreBreakdownController.h"
#include "game/rewards/ScoreBreakdownView.h"
#include "tests/game/rewards/ResultScreenFixture.h"

namespace result_test {
namespace {

bool SameColour(engine::Color32 a, engine::Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST_F(ResultScreenTest, DetailsExplainTheScoreFromTheFinalRun) {
    SetLevelsCompleted(3);
    PlayUntilStarOffer(900);  // 900 of the design's 1000 pixels inked: 90 %
    ScoreBreakdownController* breakdown = ScoreBreakdownController::Instance.get();
    ASSERT_NE(breakdown, nullptr);
    ScoreBreakdownView& view = *breakdown->view;
    EXPECT_FALSE(view.IsShown());
    Tap(View().breakdownBtn.get());
    game.Step();
    ASSERT_TRUE(view.IsShown());

    const auto counts = checker->LastBreakdown();
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->designPixels, kDesignPixels);
    EXPECT_EQ(counts->matchedPixels, 900);
    EXPECT_EQ(counts->missedPixels, 100);
    EXPECT_EQ(view.figures->text, "90 % of the design covered, 0 % spill");
    EXPECT_NE(view.explanation->text.find("Score 90 %"), std::string::npos) << view.explanation->text;
    // One ink, black, 90 % of it matched; the other slots hidden.
    EXPECT_TRUE(Shown(view.inks[0].slot.get()));
    EXPECT_EQ(view.inks[0].share->text, "90 %");
    EXPECT_FALSE(Shown(view.inks[1].slot.get()));

    // The overlay marks each examined pixel with its class's colour (patterned: some of them clear).
    ASSERT_TRUE(view.overlay->sprite);
    const engine::Texture2D& overlay = *view.overlay->sprite->texture();
    int32_t matched = 0, missed = 0, shown = 0;
    for (int32_t y = 0; y < counts->height; ++y)
        for (int32_t x = 0; x < counts->width; ++x) {
            const engine::Color32 px = overlay.GetPixel32(x, y);
            matched += SameColour(px, BreakdownPicture::kMatched);
            missed += SameColour(px, BreakdownPicture::kMissed);
            shown += SameColour(px, BreakdownPicture::kMatched) && px.a > 0;
        }
    EXPECT_EQ(matched, 900);
    EXPECT_EQ(missed, 100);
    EXPECT_GT(shown, 100) << "matched ink is visibly marked";

    Tap(view.backBtn.get());
    game.Step();
    EXPECT_FALSE(view.IsShown());
    EXPECT_TRUE(Shown(View().continueBtn.get())) << "back on the result, its offer still there";
}

TEST_F(ResultScreenTest, TheNextDesignForgetsTheBreakdownAndDetailsStayClosedWithoutOne) {
    SetLevelsCompleted(3);
    PlayUntilStarOffer(500);
    ASSERT_NE(checker->LastBreakdown(), nullptr);
    GameEvents::Publish(GameEvents::TattooSelected{4, {}});
    EXPECT_EQ(checker->LastBreakdown(), nullptr);
    ScoreBreakdownController& breakdown = *ScoreBreakdownController::Instance;
    breakdown.Open();  // logs that there is nothing to explain
    EXPECT_FALSE(breakdown.view->IsShown());
}

}  // namespace
}  // namespace result_test
