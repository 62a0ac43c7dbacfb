// The journal on the real canvas: what is drawn is stored as it is drawn; the same design selected
// after a restart of the journal's reader puts the canvas back as it was and goes on recording
// from there; going home or leaving the drawing clears it.
#include "game/drawing/StrokeJournalKeeper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/Texture2D.h"
#include "game/core/GameEvents.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/DrawableInk.h"
#include "game/drawing/StrokeJournal.h"
#include "tests/support/DrawingRig.h"

namespace {

using engine::Color32;
using engine::Vector2;
using testing_support::DrawingRig;
using testing_support::DrawingRigOptions;

std::vector<Color32> Pixels(const engine::Texture2D& t) {
    return {t.Pixels().begin(), t.Pixels().end()};
}

GameEvents::TattooSelected Design(const char* name) {
    GameEvents::TattooSelected m;
    m.index = 4;
    m.tattooData.tattoo.path = std::string("Tattoos/Page01/") + name;
    return m;
}

class StrokeJournalKeeperTest : public ::testing::Test {
  protected:
    StrokeJournalKeeperTest() {
        DrawingRigOptions options;
        options.configure = [](Drawable& canvas) {
            canvas.gameObject().AddComponent<StrokeJournalKeeper>().canvas = &canvas;
        };
        rig = std::make_unique<DrawingRig>(options);
    }
    // The drawing screen opening for a design, as a level starts.
    void Open(const char* design) {
        rig->canvasObject().SetActive(false);
        GameEvents::Publish(Design(design));
        rig->canvasObject().SetActive(true);
        rig->Step();
    }
    void Draw() {
        const std::vector<Vector2> line{{150, 200}, {330, 260}, {300, 380}};
        ASSERT_TRUE(rig->Stroke(line, 5));
        Drawable::Pen_Width = Drawable::PenWidthLarge;
        ASSERT_TRUE(rig->FillAt({256, 300}, 30, 400));
        Drawable::Pen_Width = 5;
        const std::vector<Vector2> dot{{200, 320}};
        ASSERT_TRUE(rig->Stroke(dot, 5));
        rig->Step(2);
    }

    std::unique_ptr<DrawingRig> rig;
};

TEST_F(StrokeJournalKeeperTest, TheJournalHoldsTheDrawingAndBringsItBackForTheSameDesign) {
    Open("Anchor");
    Draw();
    const std::optional<StrokeLog> stored = StrokeJournal::Read();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->design, "Anchor");
    EXPECT_EQ(stored->index, 4);
    EXPECT_EQ(stored->width, 512);
    EXPECT_TRUE(stored->events == StrokeJournal::Recorder().Log().events) << "everything is stored at rest";
    const std::vector<Color32> layer1 = Pixels(rig->layer1()), layer2 = Pixels(rig->layer2());

    // As a new run reads it, when the same design comes back.
    StrokeJournal::ResetStatics();
    ASSERT_NE(StrokeJournal::PendingResume(), nullptr);
    Open("Anchor");
    EXPECT_TRUE(Pixels(rig->layer1()) == layer1);
    EXPECT_TRUE(Pixels(rig->layer2()) == layer2);
    EXPECT_EQ(StrokeJournal::PendingResume(), nullptr) << "taken";
    // Drawing on goes on from the journal, which still holds all of it.
    Draw();
    const std::optional<StrokeLog> after = StrokeJournal::Read();
    ASSERT_TRUE(after);
    ASSERT_GT(after->events.size(), stored->events.size());
    EXPECT_TRUE(std::equal(stored->events.begin(), stored->events.end(), after->events.begin()));

    // Another design is a new level with a new journal (the canvas's opening only).
    StrokeJournal::ResetStatics();
    Open("Rose");
    const std::optional<StrokeLog> rose = StrokeJournal::Read();
    ASSERT_TRUE(rose);
    EXPECT_EQ(rose->design, "Rose");
    for (const StrokeEvent& e : rose->events) EXPECT_NE(e.op, StrokeOp::Pen);
}

TEST_F(StrokeJournalKeeperTest, GoingHomeOrLeavingTheDrawingClearsTheJournal) {
    Open("Anchor");
    Draw();
    ASSERT_TRUE(StrokeJournal::Stored());
    GameEvents::Publish(GameEvents::LeaveDrawing{});
    EXPECT_FALSE(StrokeJournal::Stored());
    Draw();
    EXPECT_FALSE(StrokeJournal::Stored()) << "nothing is journalled until the next level";

    Open("Anchor");
    Draw();
    ASSERT_TRUE(StrokeJournal::Stored());
    GameEvents::Publish(GameEvents::BackToHome{});
    EXPECT_FALSE(StrokeJournal::Stored());
}

// The fill lesson inks the design's outline as the canvas opens: a resumed lesson keeps it.
TEST(StrokeJournalKeeperLesson, AResumedFillLessonKeepsItsOutline) {
    std::vector<Color32> outline(512 * 512);
    for (int x = 100; x < 400; ++x) outline[300 * 512 + x] = {20, 20, 20, 255};
    DrawingRigOptions options;
    options.levelCompleted = 1;
    options.configure = [&outline](Drawable& canvas) {
        canvas.gameObject().AddComponent<StrokeJournalKeeper>().canvas = &canvas;
        canvas.session.StartFillFirstOBStep = [&canvas, &outline] { (void)canvas.SetLessonInk(outline); };
    };
    DrawingRig rig(options);
    const auto open = [&rig] {
        rig.canvasObject().SetActive(false);
        GameEvents::Publish(Design("BowlingBall"));
        rig.canvasObject().SetActive(true);
        rig.Step();
    };
    open();
    rig.HoldStill({256, 256}, 1.5f);
    rig.Step(2);
    ASSERT_EQ(rig.layer1().GetPixel32(200, 300).a, 255) << "the lesson's outline is on the canvas";
    const std::vector<Color32> layer1 = Pixels(rig.layer1()), layer2 = Pixels(rig.layer2());

    StrokeJournal::ResetStatics();
    open();
    EXPECT_TRUE(Pixels(rig.layer1()) == layer1);
    EXPECT_TRUE(Pixels(rig.layer2()) == layer2);
    EXPECT_EQ(rig.layer1().GetPixel32(200, 300).a, 255);
}

// A kill between storing the journal's header and its first chunk left a journal of no events: the
// level is then recorded from its opening, so that its log replays to the canvas, the lesson's
// outline included.
TEST(StrokeJournalKeeperLesson, AJournalOfNoEventsIsRecordedAfreshFromTheOpening) {
    std::vector<Color32> outline(512 * 512);
    for (int x = 100; x < 400; ++x) outline[300 * 512 + x] = {20, 20, 20, 255};
    DrawingRigOptions options;
    options.levelCompleted = 1;
    options.configure = [&outline](Drawable& canvas) {
        canvas.gameObject().AddComponent<StrokeJournalKeeper>().canvas = &canvas;
        canvas.session.StartFillFirstOBStep = [&canvas, &outline] { (void)canvas.SetLessonInk(outline); };
    };
    DrawingRig rig(options);
    StrokeLog header;
    header.width = header.height = 512;
    header.index = 4;
    header.design = "BowlingBall";
    StrokeJournal::Start(header);
    StrokeJournal::ResetStatics();
    ASSERT_NE(StrokeJournal::PendingResume(), nullptr);

    rig.canvasObject().SetActive(false);
    GameEvents::Publish(Design("BowlingBall"));
    rig.canvasObject().SetActive(true);
    rig.Step(2);
    ASSERT_EQ(rig.layer1().GetPixel32(200, 300).a, 255) << "the lesson's outline is on the canvas";

    const std::optional<StrokeLog> stored = StrokeJournal::Read();
    ASSERT_TRUE(stored);
    for (const StrokeLog* log : {&StrokeJournal::Recorder().Log(), &*stored}) {
        engine::Texture2D layer1(512, 512), layer2(512, 512);
        DrawableInk ink(layer1, layer2);
        ReplayInk(*log, ink, outline);
        EXPECT_TRUE(Pixels(layer1) == Pixels(rig.layer1())) << log->events.size() << " events";
        EXPECT_TRUE(Pixels(layer2) == Pixels(rig.layer2())) << log->events.size() << " events";
    }
}

}  // namespace
