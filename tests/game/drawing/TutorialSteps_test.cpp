// The first-time tutorials on the drawing screen (outline, fill, pain) and the coached hint the
// tutorials canvas shows for them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/SettingsKeys.h"
#include "game/drawing/BrushSettingView.h"
#include "game/library/PointerListener.h"
#include "game/tutorials/HintData.h"
#include "game/tutorials/PressAndHoldLesson.h"
#include "game/tutorials/TutorialHintView.h"
#include "game/tutorials/TutorialsController.h"
#include "tests/game/drawing/DrawScreenFixture.h"

namespace drawscreen_test {
namespace {

// Each test plays a stretch of the drawing screen through simulated taps and frames and checks the
// view after every step. The template argument is the number of completed levels the fixture
// reports, which is how the outline (0) and fill (1) tests differ. StartLevel comes first in
// these, then the width pick, then touches on the skin. Lesson ids raised on the way are gathered
// in a list, so a test can tell which were raised and how often. The last group goes the other
// way: it mostly raises the event itself and watches what the tutorials canvas does.
template <int32_t Levels>
class Tutorial : public DrawScreenTest {
  protected:
    int32_t LevelsCompleted() const override { return Levels; }
    void SetUp() override {
        DrawScreenTest::SetUp();
        DrawViewController::LessonStarted.AddListener(&lessons,
                                                      [this](LessonId id) { lessons.push_back(id); });
    }
    // LessonStarted is static and outlives the fixture, while the listener captures this. The
    // address of the list is the key for both adding and removing it; a listener left behind would
    // write into a destroyed fixture during a later test.
    void TearDown() override { DrawViewController::LessonStarted.RemoveListener(&lessons); }

    // Compares each button with the wanted state, so passing false asks that all are disabled, not
    // merely that some are. Null entries are skipped, and a list with no buttons passes either
    // way.
    [[nodiscard]] bool AllToolsInteractable(bool interactable) const {
        for (const auto& b : view->obButtons)
            if (b && b->interactable != interactable) return false;
        return true;
    }

    std::vector<LessonId> lessons;
};

using OutlineTutorial = Tutorial<0>;
using FillTutorial = Tutorial<1>;

TEST_F(OutlineTutorial, WidthFirstThenPressAndHoldThenTheFirstTapFreesTheTools) {
    StartLevel();
    // Before the width is picked: only the highlighted width may be chosen; nothing draws.
    EXPECT_TRUE(Active(view->ob1ButtonHighlight));
    EXPECT_TRUE(Active(view->obOverlayBG));
    EXPECT_FALSE(drawable->Can_Draw);
    EXPECT_FALSE(Active(view->resetBtn));
    // Time has to pass before the hand is checked, or its absence would only show that the idle
    // wait had not run out.
    game.StepSeconds(6);
    EXPECT_FALSE(Active(view->handAnim)) << "no idle hint in the tutorial";

    Tap(view->obMediumSize.get());
    // Once it is picked: the hint, and the lesson for the coached text.
    EXPECT_FALSE(Active(view->ob1ButtonHighlight));
    EXPECT_FALSE(Active(view->obOverlayBG));
    EXPECT_TRUE(Active(view->drawOB));
    // Comparing the whole list also proves the lesson was raised exactly once and that no other
    // was raised with it.
    EXPECT_EQ(lessons, std::vector<LessonId>{LessonId::PressAndHold});
    EXPECT_FALSE(drawable->Can_Draw);

    // The first touch on the skin: drawing on, tools back, hint gone.
    game.backend().PointerDown({270, 600});
    game.Step();
    // Checked while the pointer is still down: the press itself unlocks drawing, not the release.
    // Picking the width was not enough, as the check before the press shows.
    EXPECT_TRUE(drawable->Can_Draw);
    EXPECT_TRUE(AllToolsInteractable(true));
    EXPECT_FALSE(Active(view->drawOB));
    game.backend().PointerUp({270, 600});
    game.Step();

    // The links are gone: the medium width is a plain width again.
    controller->brushWidthView->SelectItem(1);
    // Were the tutorial still listening to the medium width, this second selection would raise
    // PressAndHold again and the count would be 2.
    EXPECT_EQ(lessons.size(), 1u);
    EXPECT_EQ(Drawable::Pen_Width, DrawViewController::PenWidthMedium);
}

TEST_F(FillTutorial, FillWidthFirstThenTheHoldStillHintAndTheTutorialIsStored) {
    StartLevel();
    EXPECT_TRUE(Active(view->ob2ButtonHighlight));
    EXPECT_TRUE(Active(view->obOverlayBG));
    EXPECT_FALSE(drawable->Can_Draw);
    EXPECT_TRUE(AllToolsInteractable(false));
    EXPECT_FALSE(view->obMediumSize.get()->interactable);
    EXPECT_TRUE(view->obFillSize.get()->interactable);

    Tap(view->obFillSize.get());
    // Here the tap on the width unlocks drawing at once, whereas the outline tutorial waits for
    // the first touch on the skin.
    EXPECT_TRUE(drawable->Can_Draw);
    EXPECT_TRUE(Active(view->fillOB));
    EXPECT_TRUE(Active(view->fillHandOB));
    EXPECT_FALSE(Active(view->ob2ButtonHighlight));
    // The tutorial is stored as soon as the width is picked, before FinishFillOB is called.
    EXPECT_EQ(game.GetInt(SettingsKeys::completedTutorials), 1);
    EXPECT_TRUE(lessons.empty());

    // The canvas says the fill was done: the hint goes and every width is usable again.
    controller->FinishFillOB();
    EXPECT_FALSE(Active(view->fillOB));
    EXPECT_FALSE(Active(view->fillHandOB));
    EXPECT_TRUE(view->obMediumSize.get()->interactable);
    EXPECT_TRUE(AllToolsInteractable(true));
}

// A purple square with a black rim, preselected black as the lesson designs are: following the
// caption (pick the wide pen, hold still until it is full) must be enough for three stars.
TEST_F(FillTutorial, HoldingStillUntilFullWinsThreeStarsAndAFailedTryKeepsTheOutline) {
    constexpr engine::Color32 kPurple{130, 0, 243, 255};
    // The upper bounds are exclusive, so the hole covers 164 to 347 on both axes, 184 pixels a
    // side. Pixels of the square outside it form the rim.
    auto rim = [](int x, int y) { return InSquare(x, y) && !(x >= 164 && x < 348 && y >= 164 && y < 348); };
    const std::filesystem::path dir = art.path() / "Test";
    auto design = Picture("Ball", [&](int x, int y) {
        // The rim has to be tested first: its pixels lie in the square too, and the other order
        // would paint them purple.
        return rim(x, y) ? kBlack : InSquare(x, y) ? kPurple : kClear;
    });
    ASSERT_TRUE(engine::SavePng(*design, dir / "Ball.png"));
    ASSERT_TRUE(
        engine::SavePng(*Picture("Ball_outline", [&](int x, int y) { return rim(x, y) ? kBlack : kClear; }),
                        dir / "Ball_outline.png"));
    TattooData ball = Design();
    // These paths must match the folder and file names the pictures were just saved under.
    ball.tattoo = DynamicSprite("Assets/Resources/Test/Ball.png");
    ball.outline = DynamicSprite("Assets/Resources/Test/Ball_outline.png");
    StartLevel(ball);
    // Counts pixels with any alpha at all and ignores their colour, so outline and fill both add
    // to it.
    auto inked = [this] {
        int n = 0;
        for (const engine::Color32& c : layer1->Pixels()) n += c.a > 0;
        return n;
    };
    const int outlinePixels = inked();
    EXPECT_GT(outlinePixels, 0) << "the outline is inked for the player";
    Tap(view->obFillSize.get());
    EXPECT_EQ(Drawable::Pen_Colour, engine::ToColor(kPurple)) << "the pen takes the fill's colour";

    // Too short a fill is wiped, back to the outline.
    game.backend().PointerDown({270, 600});
    // The hold lasts 1.45 seconds in all, against the 4 seconds of the successful try below.
    game.StepSeconds(0.75f + 0.4f + 0.3f);
    game.backend().PointerUp({270, 600});
    game.Step(2);
    // A wipe that took the outline along would leave 0 here, which differs from the baseline
    // because that was checked to be above 0.
    EXPECT_EQ(inked(), outlinePixels);

    // The same point is pressed again in the same level, so this also shows that a failed try does
    // not block the next one.
    game.backend().PointerDown({270, 600});
    game.StepSeconds(4);
    game.backend().PointerUp({270, 600});
    game.Step(2);
    EXPECT_TRUE(drawable->releaseOB);
    // The score arrives through a callback from a routine. Starting at 0 makes the test fail if
    // the callback has not run within the frames stepped below.
    float score = 0;
    controller->StartRoutine(checker->CheckCompletition(
        design, layer1, [&score](float s) { score = s; }, true));
    game.Step(40);
    EXPECT_GE(score, 90) << "three stars";
}

// The lesson levels leave the idle hint alone (no touch would hide it), a "no" on the prompt too.
TEST_F(FillTutorial, NoOnTheFinishPromptBringsNoIdleHint) {
    StartLevel();
    Tap(view->obFillSize.get());
    controller->DoneButton();
    prompt->noBtn.get()->onClick.Invoke();
    game.StepSeconds(6);
    EXPECT_FALSE(Active(view->handAnim));
}

TEST_F(DrawScreenTest, PainTutorialHoldsTheCanvasUntilThePlayerSaysGotIt) {
    StartLevel();
    controller->StartPainFirstOB();
    EXPECT_FALSE(drawable->Can_Draw);
    EXPECT_TRUE(Active(view->obOverlayBG2));
    // The outline is sorted at -1 while the overlay is up and must return to 3 once the player
    // confirms; both ends are checked.
    EXPECT_EQ(view->outline.get()->sortingOrder, -1);
    for (const auto& b : view->ob2Buttons) EXPECT_FALSE(b->interactable);

    // The button is found by its path below the overlay, so renaming Card or Ok in the scene
    // breaks this test.
    auto* ok = view->obOverlayBG2->Find("Card/Ok");
    ASSERT_NE(ok, nullptr);
    Tap(ok->GetComponent<engine::ui::Button>());
    EXPECT_TRUE(drawable->Can_Draw);
    EXPECT_FALSE(Active(view->obOverlayBG2));
    EXPECT_EQ(view->outline.get()->sortingOrder, 3);
    for (const auto& b : view->ob2Buttons) EXPECT_TRUE(b->interactable);
}

// ---------------------------------------------------------------- the coached hint

class Lessons : public DrawScreenTest {
  protected:
    void SetUp() override {
        DrawScreenTest::SetUp();
        // Searches from the scene's roots because the fixture has no direct handle on the
        // controller. If the asserts below fail, the test body is not run, so tests may use both
        // pointers unchecked.
        for (const auto& root : engine::Runtime::Get().activeScene()->rootObjects())
            if (auto* found = root->GetComponentInChildren<TutorialsController>(true)) tutorials = found;
        ASSERT_NE(tutorials, nullptr) << "the Game scene has no tutorials";
        hint = tutorials->_tutorialHintView.get();
        ASSERT_NE(hint, nullptr);
    }
    // Neither pointer owns its target: both objects belong to the scene and are looked up afresh
    // for each test.
    TutorialsController* tutorials = nullptr;
    TutorialHintView* hint = nullptr;
};

TEST_F(Lessons, PressAndHoldPlacesTheHintAndARepeatStartsItAgainAtTheSamePlace) {
    EXPECT_FALSE(tutorials->_tutorialsCanvas->enabled());
    DrawViewController::LessonStarted.Invoke(static_cast<LessonId>(7));  // no such lesson
    EXPECT_FALSE(tutorials->_tutorialsCanvas->enabled());
    EXPECT_EQ(tutorials->CurrentLesson(), nullptr);

    DrawViewController::LessonStarted.Invoke(LessonId::PressAndHold);
    ASSERT_NE(tutorials->CurrentLesson(), nullptr);
    EXPECT_TRUE(tutorials->_tutorialsCanvas->enabled());
    // The expected place is read from the hint data, not written as numbers, so moving the hint in
    // the scene does not break the test.
    const auto point = tutorials->hintDataSet->PressAndHoldHintData->Point->anchoredPosition;
    EXPECT_EQ(hint->_wrapper.get()->anchoredPosition, point);
    EXPECT_EQ(hint->_lbl.get()->text, tutorials->hintDataSet->PressAndHoldHintData->Text);
    EXPECT_FALSE(hint->_lbl.get()->text.empty());

    Lesson* first = tutorials->CurrentLesson();
    // Moving the hint away first is what gives the last check its meaning; otherwise the position
    // left by the first showing would satisfy it.
    hint->_wrapper.get()->anchoredPosition = {0, 0};
    DrawViewController::LessonStarted.Invoke(LessonId::PressAndHold);
    EXPECT_EQ(tutorials->CurrentLesson(), first);
    EXPECT_EQ(hint->_wrapper.get()->anchoredPosition, point);
}

TEST_F(Lessons, AfterTheFirstAcceptedDrawingNoHintShowsAgain) {
    StartLevel();
    DrawViewController::LessonStarted.Invoke(LessonId::PressAndHold);
    controller->AcceptDone();
    EXPECT_FALSE(tutorials->gameObject().activeSelf());
    // The origin serves as a marker: if the event still reached the hint, it would be placed at
    // its point again and the position would change.
    hint->_wrapper.get()->anchoredPosition = {0, 0};
    DrawViewController::LessonStarted.Invoke(LessonId::PressAndHold);
    game.Step();
    EXPECT_EQ(hint->_wrapper.get()->anchoredPosition, engine::Vector2(0, 0));
    EXPECT_FALSE(tutorials->gameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace drawscreen_test
