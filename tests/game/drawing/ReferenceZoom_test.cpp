// The reference card opens the design enlarged; the canvas takes no ink while it is up.
#include "game/drawing/ReferenceZoom.h"

#include <gtest/gtest.h>

#include "tests/game/drawing/DrawScreenFixture.h"

namespace drawscreen_test {
namespace {

class ReferenceZoomTest : public DrawScreenTest {
  protected:
    void SetUp() override {
        DrawScreenTest::SetUp();
        zoom = view->gameObject().GetComponent<ReferenceZoom>();
        ASSERT_TRUE(zoom && zoom->view);
        engine::Object* card = view->gameObject().Find("TopBar/ReferenceCard/Enlarge");
        ASSERT_NE(card, nullptr);
        enlarge = card->GetComponent<engine::ui::Button>();
    }

    [[nodiscard]] size_t InkedPixels() const {
        size_t n = 0;
        for (const engine::Color32& p : layer1->Pixels()) n += p.a != 0;
        return n;
    }

    // A held drag across the skin under the design, long enough for ink to flow.
    void Stroke() {
        game.backend().PointerDown({230, 560});
        game.StepSeconds(0.8f);
        for (int i = 0; i <= 20; ++i) {
            game.backend().PointerMove({230.0f + 4 * i, 560});
            game.Step();
        }
        game.backend().PointerUp({310, 560});
        game.Step(2);
    }

    ReferenceZoom* zoom = nullptr;
    engine::ui::Button* enlarge = nullptr;
};

TEST_F(ReferenceZoomTest, TheCardOpensTheDesignItselfAndNoInkLandsUntilATapClosesIt) {
    StartLevel();
    Tap(enlarge);
    ASSERT_TRUE(zoom->Shown());
    ASSERT_NE(view->refImg->sprite, nullptr);
    EXPECT_EQ(zoom->view->picture->sprite, view->refImg->sprite);

    // The finger lands on the pop-up over the skin: no ink, and its release closes the pop-up
    // as a tap on the backdrop does, without leaving a dot.
    Stroke();
    EXPECT_EQ(InkedPixels(), 0u);
    EXPECT_FALSE(zoom->Shown());

    Tap(enlarge);
    ASSERT_TRUE(zoom->Shown());
    Tap(zoom->view->close.get());
    EXPECT_FALSE(zoom->Shown());
    EXPECT_EQ(InkedPixels(), 0u);
    Stroke();
    EXPECT_GT(InkedPixels(), 0u) << "drawing goes on once it is closed";
}

// A pause resumed over the pop-up, or the level leaving with it up, must not leave the canvas
// off (or on) for what follows.
TEST_F(ReferenceZoomTest, ThePopUpKeepsTheCanvasOffAndTheScreenLeavingClosesIt) {
    StartLevel();
    Tap(enlarge);
    ASSERT_TRUE(zoom->Shown());
    drawable->Can_Draw = true;  // as a resumed pause does
    game.Step();
    EXPECT_FALSE(drawable->Can_Draw);

    view->bg->SetActive(false);
    EXPECT_FALSE(zoom->Shown());
    EXPECT_TRUE(drawable->Can_Draw);
    view->bg->SetActive(true);
    EXPECT_FALSE(zoom->Shown()) << "the next level starts with the design small";
}

}  // namespace
}  // namespace drawscreen_test
