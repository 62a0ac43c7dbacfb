// The back key and the pause button on the real Game scene: the drawing screen's pause dialog
// (resume, restart, back to the parlour) and the home screen's quit question.
#include "game/core/PauseController.h"

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/PauseView.h"
#include "tests/game/drawing/DrawScreenFixture.h"

namespace drawscreen_test {
namespace {

// Adds the pause controller to the drawing screen's fixture. The base SetUp has to run first,
// because the controller is looked up through a static instance that belongs to the started scene.
class Pause : public DrawScreenTest {
  protected:
    void SetUp() override {
        DrawScreenTest::SetUp();
        pause = PauseController::Instance.get();
        ASSERT_NE(pause, nullptr) << "the Game scene has no pause";
    }
    // Steps two frames after the key so that the game has handled it before the test looks.
    void Escape() {
        game.backend().KeyPress(engine::KeyCode::Escape);
        game.Step(2);
    }
    // Counts the pixels of the first layer with any opacity at all; 0 means an empty drawing.
    [[nodiscard]] int Inked() const {
        int n = 0;
        for (const engine::Color32& c : layer1->Pixels()) n += c.a > 0;
        return n;
    }
    PauseController* pause = nullptr;
};

// Runs the same pause and resume twice, once for each way in. Drawing stays off right after the
// resume tap and is back 0.25 seconds later, just past the fifth of a second.
TEST_F(Pause, EscapeOrThePauseButtonPausesAndResumeGivesTheCanvasBackAfterAFifth) {
    StartLevel();
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "button" : "escape");
        if (byButton)
            Tap(pause->pauseButton.get());
        else
            Escape();
        ASSERT_TRUE(pause->PauseShown());
        EXPECT_FALSE(drawable->Can_Draw);
        Tap(pause->pauseView->resume.get());
        EXPECT_FALSE(pause->PauseShown());
        EXPECT_FALSE(drawable->Can_Draw) << "the closing tap does not draw";
        game.StepSeconds(0.25f);
        EXPECT_TRUE(drawable->Can_Draw);
    }
    // Escape also resumes.
    Escape();
    Escape();
    EXPECT_FALSE(pause->PauseShown());
}

TEST_F(Pause, EscapeOnTheFinishPromptOnlyAnswersThePrompt) {
    StartLevel();
    controller->DoneButton();
    // Gives the finish prompt time to open, so that Escape reaches it and not the bare drawing
    // screen.
    game.Step(20);
    Escape();
    game.StepSeconds(0.5f);  // "no" resumes after a fifth of a second, then the card goes
    EXPECT_FALSE(prompt->IsOpen());
    EXPECT_FALSE(pause->PauseShown());
}

TEST_F(Pause, RestartWipesTheDrawingAndCountsAnAttempt) {
    StartLevel();
    DrawPerfectCopy();
    // Read before the restart, so the check below covers the one attempt that the restart adds.
    const int32_t attempts = AdHelper::LevelAttempt();
    Escape();
    Tap(pause->pauseView->restart.get());
    ASSERT_TRUE(game.backend().StepUntil([this] { return view->bg->activeSelf(); }, 120));
    game.Step(2);
    EXPECT_EQ(Inked(), 0);
    EXPECT_EQ(AdHelper::LevelAttempt(), attempts + 1);
    EXPECT_EQ(controller->selectedTattoo, "Square");
    EXPECT_TRUE(drawable->Can_Draw);
}

// Leaving in mid-level must neither complete the level nor pay for it, so both values are noted
// after the drawing is made and compared once home.
TEST_F(Pause, BackToTheParlourKeepsEverythingStoredAndOffersStartAgain) {
    StartLevel();
    DrawPerfectCopy();
    const int32_t done = AdHelper::LevelCompleted();
    const int64_t cash = game.gameManager()->wallet.standardCurrency.Value();
    Escape();
    Tap(pause->pauseView->home.get());
    game.Step(2);
    EXPECT_FALSE(view->bg->activeSelf());
    EXPECT_TRUE(game.gameManager()->mainOverlayController->mainOverlayView->bottomBtn->activeSelf());
    EXPECT_EQ(AdHelper::LevelCompleted(), done);
    EXPECT_EQ(game.gameManager()->wallet.standardCurrency.Value(), cash);
    EXPECT_TRUE(drawable->Can_Draw);
}

TEST_F(Pause, EscapeAtHomeAsksBeforeClosing) {
    // A first launch keeps these buttons hidden, so the test switches them on to get the home
    // screen in its normal state.
    game.gameManager()->mainOverlayController->mainOverlayView->bottomBtn->SetActive(true);
    game.Step(2);
    Escape();
    ASSERT_TRUE(pause->QuitShown());
    Tap(pause->quitView->no.get());
    EXPECT_FALSE(pause->QuitShown());
    EXPECT_FALSE(engine::Platform::QuitRequested());
    // Answering no must leave the question able to open again.
    Escape();
    Tap(pause->quitView->yes.get());
    EXPECT_TRUE(engine::Platform::QuitRequested());
    // The quit request is held by the platform and not by this fixture, so it is cleared for the
    // tests that follow.
    engine::Platform::Reset();
}

}  // namespace
}  // namespace drawscreen_test
