// The gallery in the real Game scene, driven as a player drives it: the home screen's button, the
// wall of what the folders hold, a polaroid opened, the folder field typed into and kept across a
// restart, the export and its refusal, and the back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/input/Input.h"
#include "engine/resources/Png.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/PauseController.h"
#include "game/core/SettingsKeys.h"
#include "game/customers/CustomerFolderWriter.h"
#include "game/customers/GalleryController.h"
#include "game/customers/GalleryView.h"
#include "game/customers/PolaroidView.h"
#include "game/drawing/StrokeLog.h"
#include "game/services/AdHelper.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// Tests put saves into the data folder with the game's own writer, then tap and type their way
// through the gallery. The saves are written after the restart in SetUp and still appear, so the
// wall reads the folders later than start-up.
class GalleryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = std::make_unique<testing_support::GameHarness>(
            testing_support::HarnessOptions::WithoutCustomers());
        game->Start();
        // Past the first level the home screen shows its bottom buttons (and before the second,
        // no special offer comes up over them).
        AdHelper::SetLevelCompleted(1);
        // The count was stored while the first home screen was already up; the restart brings up
        // one that starts out with it.
        game->Restart();
    }

    // The accessors look their objects up on each call, so they also lead to the current ones
    // after a Restart. A reference kept across it would not.
    GalleryController& Gallery() const { return *game->gameManager()->galleryController; }
    GalleryView& View() const { return *Gallery().view; }
    MainOverlayView& Home() const { return *game->gameManager()->mainOverlayController->mainOverlayView; }

    // Taps the middle of the node's rectangle through the input path instead of calling the
    // button. The fatal assertion ends just this helper: the calling test goes on, without the
    // tap.
    void Tap(engine::Object& node) {
        ASSERT_TRUE(node.ActiveInHierarchy()) << node.name() << " is not on screen";
        game->backend().Tap(engine::ui::RectTransform::Of(node).worldRect().center());
        game->Step(3);
    }
    // Press and release are fed before the same step, so the key goes down and up within one
    // frame.
    void Key(engine::KeyCode key) {
        engine::Input::FeedKey(key, true);
        engine::Input::FeedKey(key, false);
        game->Step(1);
    }
    // Callers pass the length in bytes, which is never less than the number of characters; surplus
    // presses meet an empty field.
    void Erase(size_t count) {
        for (size_t i = 0; i < count; ++i) Key(engine::KeyCode::Backspace);
    }
    // The whole text arrives as one text input in one frame, not as key presses.
    void Type(const std::string& text) {
        engine::Input::FeedText(text);
        game->Step(1);
    }
    // A finished tattoo as the level's end saves it.
    void Save(const std::string& folder, const std::string& picture, const TattooNotes& notes,
              int ageSeconds) {
        engine::Texture2D t(16, 16);
        // A marker that tells the pictures apart: the saved one has red 250 at (3, 3), while the
        // replay's strokes use 255.
        t.SetPixel32(3, 3, {250, 0, 0, 255});
        // The notes travel as text inside the PNG. No stroke log is passed, so tests that need a
        // replay write the log themselves.
        const auto save = CustomerFolderWriter::Stage(game->dataDir(), folder, picture, t,
                                                      std::string("maya"), std::nullopt, notes.ToPngText());
        ASSERT_TRUE(save);
        ASSERT_TRUE(CustomerFolderWriter::Place(game->dataDir(), *save));
        // Saves made moments apart would have nearly equal file times, so the time is set back by
        // hand to give them clearly different ages.
        fs::last_write_time(game->dataDir() / "ZRT" / folder / picture,
                            fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
    }
    // Leaves 0.3 s after the tap for the wall to come up before it is required to be shown.
    void Open() {
        Tap(Home().gallery->gameObject());
        game->StepSeconds(0.3f);
        ASSERT_TRUE(Gallery().IsShown());
    }

    std::unique_ptr<testing_support::GameHarness> game;
};

// Saves the older tattoo first, so the order on the wall can't come from the order of saving: the
// one aged 10 s must stand before the one aged 100 s.
TEST_F(GalleryTest, TheWallShowsEveryTattooNewestFirstAndAPolaroidOpensLarge) {
    Save("aaaa", "p1", {.customer = "Maya", .design = "Rose", .stars = 2, .date = "2026-12-24"}, 100);
    Save("bbbb", "p2", {.customer = "Omar", .design = "Koi", .stars = 3, .date = "2026-12-25"}, 10);
    Open();
    // Fatal, because the polaroids are indexed up to 1 below.
    ASSERT_EQ(Gallery().entries().size(), 2u);
    EXPECT_EQ(View().countText->text, "2 tattoos");
    EXPECT_FALSE(View().emptyNote->ActiveInHierarchy());
    const PolaroidView& newest = *Gallery().polaroids()[0];
    EXPECT_EQ(newest.design->text, "Koi");
    EXPECT_EQ(newest.customer->text, "Omar");
    EXPECT_EQ(newest.date->text, "2026-12-25");
    // Stars are numbered from 0: with a rating of 2, star1 is the last full one and star2 is
    // empty.
    EXPECT_EQ(Gallery().polaroids()[1]->star2->sprite, Gallery().starEmpty) << "two stars of three";
    EXPECT_EQ(Gallery().polaroids()[1]->star1->sprite, Gallery().starFull);
    EXPECT_NE(newest.photo->sprite, nullptr) << "the photos come in over the first frames";

    Tap(Gallery().polaroids()[1]->btn->gameObject());
    ASSERT_TRUE(Gallery().DetailShown());
    // Index 1 is the older save, so the detail must show Rose and not the newest design.
    EXPECT_EQ(Gallery().openedIndex(), 1);
    EXPECT_EQ(View().detailDesign->text, "Rose");
    ASSERT_NE(View().detailPicture->sprite, nullptr);
    EXPECT_FALSE(View().replayStatus->text.empty()) << "the replay line says what is shown";

    // The back key closes the polaroid, then the wall; the home screen does not ask to quit.
    Key(engine::KeyCode::Escape);
    // One press closes one level: the wall must survive the first Escape.
    EXPECT_FALSE(Gallery().DetailShown());
    EXPECT_TRUE(Gallery().IsShown());
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(Gallery().IsShown());
    // Two more frames give a quit question time to come up, in case the second Escape had reached
    // the home screen as well.
    game->Step(2);
    ASSERT_NE(PauseController::Instance.get(), nullptr);
    EXPECT_FALSE(PauseController::Instance->QuitShown());
}

TEST_F(GalleryTest, TheTypedFolderIsKeptAndTheExportNeverReplacesAFile) {
    Save("aaaa", "p1", {.design = "Rose", .date = "2026-12-24"}, 10);
    Open();
    Tap(Gallery().polaroids()[0]->btn->gameObject());
    ASSERT_TRUE(Gallery().DetailShown());

    const std::string target = (game->dataDir() / "out").string();
    Tap(View().folderField->gameObject());
    ASSERT_TRUE(Gallery().EditingFolder());
    // The field may open with a folder already in it, which has to go before the test types its
    // own.
    Erase(Gallery().folder().size());
    EXPECT_EQ(Gallery().folder(), "");
    Type(target + "\u00e9");  // one character of two bytes, taken back whole
    // Taking away a single byte would leave half a character at the end of the path, and the
    // stored folder would no longer equal `target`.
    Key(engine::KeyCode::Backspace);
    Key(engine::KeyCode::Return);
    EXPECT_FALSE(Gallery().EditingFolder());
    // Return ends the editing, and the folder is then found in the stored settings, which is what
    // lets it outlast the restart below.
    EXPECT_EQ(game->GetString(SettingsKeys::GalleryExportFolder), target);

    // Two exports of the same tattoo: the name is built from design and date, so the second finds
    // it taken and gets "-2" before the extension.
    Tap(View().exportBtn->gameObject());
    Tap(View().exportBtn->gameObject());
    EXPECT_TRUE(fs::exists(fs::path(target) / "Rose-2026-12-24.png"));
    EXPECT_TRUE(fs::exists(fs::path(target) / "Rose-2026-12-24-2.png"));
    EXPECT_EQ(Gallery().lastExport(), (fs::path(target) / "Rose-2026-12-24-2.png").string());
    EXPECT_NE(View().exportStatus->text.find("Rose-2026-12-24-2.png"), std::string::npos);

    // The detail closes with the restart, so the test walks the whole way back to it before
    // reading the folder.
    game->Restart();
    Open();
    Tap(Gallery().polaroids()[0]->btn->gameObject());
    EXPECT_EQ(Gallery().folder(), target) << "the folder holds after a restart";
    EXPECT_EQ(View().folderText->text, target);
}

// The path typed here is relative. Return is not pressed, so the tap on the export button comes
// while the field is still being edited.
TEST_F(GalleryTest, AnExportThatCannotBeWrittenSaysWhyInOneLine) {
    Save("aaaa", "p1", {.design = "Rose"}, 10);
    Open();
    Tap(Gallery().polaroids()[0]->btn->gameObject());
    Tap(View().folderField->gameObject());
    Erase(Gallery().folder().size());
    Type("not/a/full/path");
    // Capturing starts right before the export, so the count below covers nothing logged earlier.
    testing_support::LogCapture log;
    Tap(View().exportBtn->gameObject());
    EXPECT_FALSE(Gallery().EditingFolder()) << "export ends the editing";
    EXPECT_TRUE(Gallery().lastExport().empty());
    EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
    EXPECT_NE(View().exportStatus->text.find("not a full path"), std::string::npos)
        << View().exportStatus->text;
}

// A small drawing: a stroke two seconds into the level, a long pause, and a second stroke.
StrokeLog TwoStrokes() {
    // Frames and times agree at 60 frames a second: frame 120 is 2.0 s, 150 is 2.5 s and 1200 is
    // 20 s.
    StrokeLog log;
    log.width = log.height = 16;
    log.design = "Rose";
    auto at = [&](StrokeOp op, uint32_t frame, float time, int32_t x = 0, int32_t y = 0) {
        StrokeEvent e;
        e.op = op;
        e.frame = frame;
        e.time = time;
        e.x = x;
        e.y = y;
        // Colour and width are set for Tool events alone; the others keep the defaults of
        // StrokeEvent.
        if (op == StrokeOp::Tool) {
            e.colour = {1, 0, 0, 1};
            e.width = 1;
        }
        log.events.push_back(e);
    };
    at(StrokeOp::Open, 0, 0);
    at(StrokeOp::Reset, 0, 0);
    at(StrokeOp::Tool, 120, 2.0f);
    at(StrokeOp::UndoPoint, 120, 2.0f);
    at(StrokeOp::Pen, 120, 2.0f, 4, 4);
    // The second point of the same stroke, half a second after the first. The line between them
    // covers (8, 4), which no event names.
    at(StrokeOp::Pen, 150, 2.5f, 12, 4);
    at(StrokeOp::Commit, 151, 2.52f);
    at(StrokeOp::EndStroke, 151, 2.52f);
    at(StrokeOp::UndoPoint, 1200, 20.0f);  // after the player looked at it for 17 seconds
    // A stroke of a single point. There is no new Tool event before it, so it is drawn in the same
    // red.
    at(StrokeOp::Pen, 1200, 20.0f, 4, 12);
    at(StrokeOp::Commit, 1201, 20.02f);
    at(StrokeOp::EndStroke, 1201, 20.02f);
    return log;
}

// Follows the replay on its own clock, where the first stroke is due at 0.4 s, its end at 0.9 s
// and the second stroke at about 2.4 s.
TEST_F(GalleryTest, TheReplayRedrawsTheStrokesAtTheirPaceThenShowsTheSavedPicture) {
    Save("aaaa", "p1", {.design = "Rose"}, 10);
    const fs::path strokes = game->dataDir() / "ZRT" / "aaaa" / "p1.strokes" / "strokes.log";
    fs::create_directories(strokes.parent_path());
    // Binary mode keeps the bytes as serialized, without newline translation on platforms that do
    // it.
    std::ofstream(strokes, std::ios::binary) << SerializeStrokeLog(TwoStrokes());
    Open();
    Tap(Gallery().polaroids()[0]->btn->gameObject());
    ASSERT_TRUE(Gallery().Replaying());
    ASSERT_NE(Gallery().ReplayLayer1(), nullptr);
    EXPECT_EQ(View().detailPicture->sprite->texture().get(), Gallery().ReplayLayer1());
    // Looks in both layers, as a stroke may be on either while it is drawn or after its commit. A
    // null layer counts as not red, so the check also works once the replay is over.
    auto red = [&](int32_t x, int32_t y) {
        const engine::Texture2D* l1 = Gallery().ReplayLayer1();
        const engine::Texture2D* l2 = Gallery().ReplayLayer2();
        return (l1 && l1->GetPixel32(x, y).r == 255) || (l2 && l2->GetPixel32(x, y).r == 255);
    };
    // The replay starts just before the first stroke (0.4 s) and keeps its pace.
    EXPECT_FALSE(red(4, 4));
    game->StepSeconds(0.5f);
    EXPECT_TRUE(red(4, 4));
    EXPECT_FALSE(red(12, 4)) << "the stroke's end comes half a second later";
    // Brings the total to 1.1 s, past the stroke's end at 0.9 s but well short of the second
    // stroke.
    game->StepSeconds(0.6f);
    EXPECT_TRUE(red(12, 4));
    EXPECT_TRUE(red(8, 4)) << "drawn as a segment";
    // The 17 seconds' pause is cut to 1.5.
    EXPECT_FALSE(red(4, 12));
    // The first stroke ends 0.92 s into the replay; with the pause cut to 1.5 s the second is due
    // at 2.42 s, and the total is now 2.7 s.
    game->StepSeconds(1.6f);
    EXPECT_TRUE(red(4, 12));
    game->StepSeconds(0.7f);
    EXPECT_FALSE(Gallery().Replaying());
    // The layers go when the replay ends, so a pointer taken from them must not be kept.
    EXPECT_EQ(Gallery().ReplayLayer1(), nullptr);
    ASSERT_NE(View().detailPicture->sprite, nullptr);
    EXPECT_EQ(View().detailPicture->sprite->texture()->GetPixel32(3, 3).r, 250) << "the saved picture again";

    // Again on demand, from the start.
    Tap(View().replayBtn->gameObject());
    EXPECT_TRUE(Gallery().Replaying());
    // The layers start out empty again: ink left from the first run would show here.
    EXPECT_FALSE(red(4, 4));
}

TEST_F(GalleryTest, TheFillLessonsOutlineIsInkedFromTheDesign) {
    Save("aaaa", "p1", {.design = "Rose"}, 10);
    StrokeLog log = TwoStrokes();
    StrokeEvent lesson;
    lesson.op = StrokeOp::LessonInk;
    // Position 2 is after Open and Reset and ahead of the first Tool event, so the outline lies
    // under the strokes.
    log.events.insert(log.events.begin() + 2, lesson);
    const fs::path strokes = game->dataDir() / "ZRT" / "aaaa" / "p1.strokes" / "strokes.log";
    fs::create_directories(strokes.parent_path());
    std::ofstream(strokes, std::ios::binary) << SerializeStrokeLog(log);
    auto outline = std::make_shared<engine::Texture2D>(16, 16);
    // A pixel that neither stroke touches, so ink found there must come from the outline.
    outline->SetPixel32(1, 14, {0, 0, 0, 255});
    std::string asked;
    // Set before the polaroid is opened, because opening starts the replay that asks for the
    // outline. The lambda notes the design name it is given.
    Gallery().lessonInk = [&](const std::string& design) -> std::shared_ptr<const engine::Texture2D> {
        asked = design;
        return outline;
    };
    Open();
    Tap(Gallery().polaroids()[0]->btn->gameObject());
    ASSERT_TRUE(Gallery().Replaying());
    EXPECT_EQ(asked, "Rose");
    EXPECT_EQ(Gallery().ReplayLayer1()->GetPixel32(1, 14).a, 255)
        << "the outline is there before the first stroke";
}

TEST_F(GalleryTest, ADamagedStrokeLogShowsTheFinishedPictureWithOneLine) {
    Save("aaaa", "p1", {.design = "Rose"}, 10);
    const fs::path strokes = game->dataDir() / "ZRT" / "aaaa" / "p1.strokes" / "strokes.log";
    fs::create_directories(strokes.parent_path());
    std::string bytes = SerializeStrokeLog(TwoStrokes());
    // XOR with a value other than zero is sure to change the byte, while the length of the log
    // stays the same.
    bytes[bytes.size() / 2] ^= 0x5a;
    std::ofstream(strokes, std::ios::binary) << bytes;
    Open();
    // Starts after the wall is open, so the single error counted is the one from opening the
    // polaroid.
    testing_support::LogCapture log;
    Tap(Gallery().polaroids()[0]->btn->gameObject());
    EXPECT_FALSE(Gallery().Replaying());
    EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
    EXPECT_NE(View().replayStatus->text.find("cannot be read"), std::string::npos);
    // The marker pixel shows that the saved picture is on display in place of a partly drawn
    // replay.
    EXPECT_EQ(View().detailPicture->sprite->texture()->GetPixel32(3, 3).r, 250);
}

// SetUp saves nothing, so the wall opens on no entries: the note takes its place and the count
// reads in the plural.
TEST_F(GalleryTest, AnEmptyWallSaysHowItFills) {
    Open();
    EXPECT_TRUE(Gallery().entries().empty());
    EXPECT_TRUE(View().emptyNote->ActiveInHierarchy());
    EXPECT_EQ(View().countText->text, "0 tattoos");
}

}  // namespace
