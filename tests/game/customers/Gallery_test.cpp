// The gallery in the real Game scene, driven as a player drives it: the home screen's button, the
// wall of what the folders hold, a polaroid opened, the folder field typed into and kept across a
// restart, the export and its refusal, and the back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/input/Input.h"
#include "engine/resources/Png.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/SettingsKeys.h"
#include "game/customers/CustomerFolderWriter.h"
#include "game/customers/GalleryController.h"
#include "game/customers/GalleryView.h"
#include "game/customers/PolaroidView.h"
#include "game/services/AdHelper.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

class GalleryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = std::make_unique<testing_support::GameHarness>(
            testing_support::HarnessOptions::WithoutCustomers());
        game->Start();
        // Past the first level the home screen shows its bottom buttons (and before the second,
        // no special offer comes up over them).
        AdHelper::SetLevelCompleted(1);
        game->Restart();
    }

    GalleryController& Gallery() const { return *game->gameManager()->galleryController; }
    GalleryView& View() const { return *Gallery().view; }
    MainOverlayView& Home() const { return *game->gameManager()->mainOverlayController->mainOverlayView; }

    void Tap(engine::Object& node) {
        ASSERT_TRUE(node.ActiveInHierarchy()) << node.name() << " is not on screen";
        game->backend().Tap(engine::ui::RectTransform::Of(node).worldRect().center());
        game->Step(3);
    }
    void Key(engine::KeyCode key) {
        engine::Input::FeedKey(key, true);
        engine::Input::FeedKey(key, false);
        game->Step(1);
    }
    void Erase(size_t count) {
        for (size_t i = 0; i < count; ++i) Key(engine::KeyCode::Backspace);
    }
    void Type(const std::string& text) {
        engine::Input::FeedText(text);
        game->Step(1);
    }
    // A finished tattoo as the level's end saves it.
    void Save(const std::string& folder, const std::string& picture, const TattooNotes& notes,
              int ageSeconds) {
        engine::Texture2D t(16, 16);
        t.SetPixel32(3, 3, {250, 0, 0, 255});
        const auto save = CustomerFolderWriter::Stage(game->dataDir(), folder, picture, t,
                                                      std::string("maya"), notes.ToPngText());
        ASSERT_TRUE(save);
        ASSERT_TRUE(CustomerFolderWriter::Place(game->dataDir(), *save));
        fs::last_write_time(game->dataDir() / "ZRT" / folder / picture,
                            fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
    }
    void Open() {
        Tap(Home().gallery->gameObject());
        game->StepSeconds(0.3f);
        ASSERT_TRUE(Gallery().IsShown());
    }

    std::unique_ptr<testing_support::GameHarness> game;
};

TEST_F(GalleryTest, TheWallShowsEveryTattooNewestFirstAndAPolaroidOpensLarge) {
    Save("aaaa", "p1", {.customer = "Maya", .design = "Rose", .stars = 2, .date = "2026-12-24"}, 100);
    Save("bbbb", "p2", {.customer = "Omar", .design = "Koi", .stars = 3, .date = "2026-12-25"}, 10);
    Open();
    ASSERT_EQ(Gallery().entries().size(), 2u);
    EXPECT_EQ(View().countText->text, "2 tattoos");
    EXPECT_FALSE(View().emptyNote->ActiveInHierarchy());
    const PolaroidView& newest = *Gallery().polaroids()[0];
    EXPECT_EQ(newest.design->text, "Koi");
    EXPECT_EQ(newest.customer->text, "Omar");
    EXPECT_EQ(newest.date->text, "2026-12-25");
    EXPECT_EQ(Gallery().polaroids()[1]->star2->sprite, Gallery().starEmpty) << "two stars of three";
    EXPECT_EQ(Gallery().polaroids()[1]->star1->sprite, Gallery().starFull);
    EXPECT_NE(newest.photo->sprite, nullptr) << "the photos come in over the first frames";

    Tap(Gallery().polaroids()[1]->btn->gameObject());
    ASSERT_TRUE(Gallery().DetailShown());
    EXPECT_EQ(Gallery().openedIndex(), 1);
    EXPECT_EQ(View().detailDesign->text, "Rose");
    ASSERT_NE(View().detailPicture->sprite, nullptr);
    EXPECT_FALSE(View().replayStatus->text.empty()) << "the replay line says what is shown";

    // The back key closes the polaroid, then the wall; the home screen does not ask to quit.
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(Gallery().DetailShown());
    EXPECT_TRUE(Gallery().IsShown());
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(Gallery().IsShown());
}

TEST_F(GalleryTest, TheTypedFolderIsKeptAndTheExportNeverReplacesAFile) {
    Save("aaaa", "p1", {.design = "Rose", .date = "2026-12-24"}, 10);
    Open();
    Tap(Gallery().polaroids()[0]->btn->gameObject());
    ASSERT_TRUE(Gallery().DetailShown());

    const std::string target = (game->dataDir() / "out").string();
    Tap(View().folderField->gameObject());
    ASSERT_TRUE(Gallery().EditingFolder());
    Erase(Gallery().folder().size());
    EXPECT_EQ(Gallery().folder(), "");
    Type(target + "x");
    Key(engine::KeyCode::Backspace);
    Key(engine::KeyCode::Return);
    EXPECT_FALSE(Gallery().EditingFolder());
    EXPECT_EQ(game->GetString(SettingsKeys::GalleryExportFolder), target);

    Tap(View().exportBtn->gameObject());
    Tap(View().exportBtn->gameObject());
    EXPECT_TRUE(fs::exists(fs::path(target) / "Rose-2026-12-24.png"));
    EXPECT_TRUE(fs::exists(fs::path(target) / "Rose-2026-12-24-2.png"));
    EXPECT_EQ(Gallery().lastExport(), (fs::path(target) / "Rose-2026-12-24-2.png").string());
    EXPECT_NE(View().exportStatus->text.find("Rose-2026-12-24-2.png"), std::string::npos);

    game->Restart();
    Open();
    Tap(Gallery().polaroids()[0]->btn->gameObject());
    EXPECT_EQ(Gallery().folder(), target) << "the folder holds after a restart";
    EXPECT_EQ(View().folderText->text, target);
}

TEST_F(GalleryTest, AnExportThatCannotBeWrittenSaysWhyInOneLine) {
    Save("aaaa", "p1", {.design = "Rose"}, 10);
    Open();
    Tap(Gallery().polaroids()[0]->btn->gameObject());
    Tap(View().folderField->gameObject());
    Erase(Gallery().folder().size());
    Type("not/a/full/path");
    testing_support::LogCapture log;
    Tap(View().exportBtn->gameObject());
    EXPECT_FALSE(Gallery().EditingFolder()) << "export ends the editing";
    EXPECT_TRUE(Gallery().lastExport().empty());
    EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
    EXPECT_NE(View().exportStatus->text.find("not a full path"), std::string::npos)
        << View().exportStatus->text;
}

TEST_F(GalleryTest, AnEmptyWallSaysHowItFills) {
    Open();
    EXPECT_TRUE(Gallery().entries().empty());
    EXPECT_TRUE(View().emptyNote->ActiveInHierarchy());
    EXPECT_EQ(View().countText->text, "0 tattoos");
}

}  // namespace
