// Saved customer tattoos: the folder layout a save writes, which saved customer comes back with
// which pictures, how broken folders are skipped, and that a drawing saved by the result screen's
// Continue comes back after a restart.
#include "game/customers/ReturningCustomers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/headless/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Png.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/customers/Character.h"
#include "game/rewards/CompleteToastController.h"
#include "game/rewards/CompleteToastView.h"
#include "tests/game/rewards/ResultScreenFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Saves and loads customer tattoos in a temporary data folder and compares the files on disk with
// what ReturningCustomers hands back. Arrive() announces a customer, TattooCompleted() writes a
// picture, and CustomerReturned() picks a saved folder with a free slot, fills the picture list
// and remembers the folder for the next save. Folders made by hand with SavedFolder() cover the
// full and the broken cases. The last test goes the whole way through the result screen and a
// restart.
std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> out;
    // Iterating over a missing folder would throw; an empty list lets a test say that nothing was
    // saved.
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    // The file system gives entries in no fixed order, so they are sorted to make results
    // repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A picture whose first pixel tells it apart.
std::shared_ptr<engine::Texture2D> Picture(uint8_t mark, int32_t size = 8) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    // The mark is the red value of one pixel, so a test can tell which picture came back by
    // reading a single number.
    texture->SetPixel32(0, 0, {mark, 0, 0, 255});
    return texture;
}

class ReturningCustomersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetEngine(7);
        engine::Runtime::Get().CreateScene("Test");
        GameEvents::Init();
        // The customers object exists before SetUp runs, so its folder path can only be worked out
        // in Init, and the data path has to be set by then.
        engine::Platform::SetPersistentDataPath(data.str());
        // The lookup reads the fixture's map at the time of the call; an id that is not in it
        // gives no slot count at all, which is not the same as zero slots.
        customers.tattooSlotsOf = [this](const std::string& id) -> std::optional<int32_t> {
            auto it = slots.find(id);
            if (it == slots.end()) return std::nullopt;
            return it->second;
        };
        customers.Init();
    }
    void TearDown() override {
        GameEvents::Dispose();
        engine::Platform::Reset();
        engine::ResetEngine();
    }

    // Announces a customer as the customer flow does when it has spawned one.
    void Arrive(const std::string& id) {
        engine::Object& object = engine::Runtime::Get().CreateObject("Customer " + id);
        auto& character = object.AddComponent<Character>();
        // The id has to be in place before the event goes out, since a listener may read it during
        // Publish.
        character.id = id;
        GameEvents::Publish(GameEvents::CharacterSelected{&character});
    }
    // A saved customer folder made by hand: "Setup" with `id` (unless empty) and `pictures`.
    fs::path SavedFolder(const std::string& name, const std::string& id, int pictures) {
        const fs::path folder = Zrt() / name;
        fs::create_directories(folder);
        // The stream is a temporary and closes right here, so "Setup" is complete before any
        // search reads it.
        if (!id.empty()) std::ofstream(folder / "Setup", std::ios::binary) << id;
        // Picture number i gets the mark 10 + i, so "p0" holds 10 and "p1" holds 11.
        for (int i = 0; i < pictures; ++i)
            EXPECT_TRUE(
                engine::SavePng(*Picture(static_cast<uint8_t>(10 + i)), folder / ("p" + std::to_string(i)))
                    .ok());
        return folder;
    }
    [[nodiscard]] fs::path Zrt() const { return data.path() / "ZRT"; }

    testing_support::TempDir data{"parlour-zrt"};
    std::map<std::string, int32_t> slots{{"alex", 3}, {"bea", 2}};
    ReturningCustomers customers;
};

TEST_F(ReturningCustomersTest, EachSaveWithoutAReturningCustomerMakesItsOwnFolder) {
    // The path ends in a slash, and folder names are appended to it directly.
    EXPECT_EQ(customers.directoryPath, data.str() + "/ZRT/");
    customers.TattooCompleted(nullptr);
    EXPECT_TRUE(Entries(Zrt()).empty()) << "no texture: nothing saved";

    Arrive("alex");
    customers.TattooCompleted(Picture(1));
    Arrive("bea");
    customers.TattooCompleted(Picture(2));

    const auto folders = Entries(Zrt());
    ASSERT_EQ(folders.size(), 2u);
    std::vector<std::string> ids;
    for (const fs::path& folder : folders) {
        // Folder names are 32 lowercase hex digits and say nothing about the customer; the id is
        // found only in "Setup".
        EXPECT_EQ(folder.filename().string().size(), 32u);
        EXPECT_EQ(folder.filename().string().find_first_not_of("0123456789abcdef"), std::string::npos);
        const auto files = Entries(folder);
        ASSERT_EQ(files.size(), 2u) << "\"Setup\" and one picture";
        ids.push_back(ReadText(folder / "Setup"));
        for (const fs::path& file : files) {
            if (file.filename() == "Setup") continue;
            // Pictures are PNG data without a file extension, so "Setup" is told apart by its name
            // alone.
            EXPECT_FALSE(file.has_extension());
            auto picture = engine::LoadPng(file);
            ASSERT_TRUE(picture.ok()) << picture.error;
            EXPECT_EQ(picture.value->width(), 8);
        }
    }
    // The folder names do not follow the order of the saves, so the ids are sorted before
    // comparing.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"alex", "bea"}));
}

TEST_F(ReturningCustomersTest, OnlyACustomerWithAFreeSlotReturnsWithItsPictures) {
    // The list starts with a picture in it to show that a search without a result empties it
    // instead of leaving old entries.
    std::vector<std::shared_ptr<engine::Texture2D>> tattoos{Picture(0)};
    EXPECT_FALSE(customers.CustomerReturned(tattoos)) << "nothing saved yet";
    EXPECT_TRUE(tattoos.empty());

    SavedFolder("full", "alex", 3);  // 3 slots, 3 pictures
    for (int run = 0; run < 5; ++run)
        EXPECT_FALSE(customers.CustomerReturned(tattoos)) << "every slot is used";

    // Two pictures in three slots leave one free, so this folder can be chosen while "full"
    // cannot.
    const fs::path open = SavedFolder("open", "alex", 2);
    const auto id = customers.CustomerReturned(tattoos);
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, "alex");
    ASSERT_EQ(tattoos.size(), 2u);
    // The pictures come back in the order of their file names: "p0" with mark 10, then "p1" with
    // 11.
    EXPECT_EQ(tattoos[0]->GetPixel32(0, 0).r, 10);
    EXPECT_EQ(tattoos[1]->GetPixel32(0, 0).r, 11);
    EXPECT_EQ(customers.selectedCharacter, customers.directoryPath + "open/");

    // The next save goes into that folder and fills its last slot; the one after starts anew.
    Arrive("someone else");
    // The chosen folder takes the picture even though another customer has arrived since, and it
    // fills the third slot: "Setup" and three pictures make four entries.
    customers.TattooCompleted(Picture(3));
    EXPECT_EQ(Entries(open).size(), 4u);
    EXPECT_EQ(ReadText(open / "Setup"), "alex") << "the chosen folder's Setup is kept";
    // The choice holds for one save only; if it stayed, the next picture would go into a folder
    // that is already full.
    EXPECT_TRUE(customers.selectedCharacter.empty());
    EXPECT_FALSE(customers.CustomerReturned(tattoos)) << "both folders are full now";
    // With no folder chosen this save makes a new one, the third beside "full" and "open".
    customers.TattooCompleted(Picture(4));
    EXPECT_EQ(Entries(Zrt()).size(), 3u);
}

TEST_F(ReturningCustomersTest, BrokenFoldersAreSkippedWithOneLineEach) {
    SavedFolder("a_nosetup", "", 1);
    // "zed" has no entry in the slot map, so its folder cannot be judged full or free.
    SavedFolder("b_unknown", "zed", 1);
    const fs::path bad = SavedFolder("c_badpicture", "bea", 0);
    // The id is fine and a slot is free, so the unreadable picture is the one thing wrong with
    // this folder.
    std::ofstream(bad / "junk", std::ios::binary) << "not a picture";
    SavedFolder("d_good", "bea", 1);
    // A picture write cut short leaves its temporary file: not a tattoo.
    std::ofstream(Zrt() / "d_good" / "p0.tmp-123-0", std::ios::binary) << "half";

    testing_support::LogCapture log;
    std::vector<std::shared_ptr<engine::Texture2D>> tattoos;
    const auto id = customers.CustomerReturned(tattoos);
    ASSERT_TRUE(id) << log.Dump();
    EXPECT_EQ(*id, "bea");
    // Only "p0" is counted; the half-written temporary file is neither loaded nor a reason to
    // refuse the folder.
    EXPECT_EQ(tattoos.size(), 1u);
    // An upper limit, because the search ends as soon as it reaches the good folder and may not
    // have met all three broken ones by then.
    EXPECT_LE(log.ErrorCount(), 3) << log.Dump();
    for (const char* folder : {"a_nosetup", "b_unknown", "c_badpicture"})
        EXPECT_LE(log.CountContaining(folder), 1) << folder << " is reported at most once\n" << log.Dump();

    // With only broken folders left the search ends without a customer, one line per folder.
    fs::remove_all(Zrt() / "d_good");
    // Lines from the first search would otherwise be added to the exact counts below.
    log.Clear();
    EXPECT_FALSE(customers.CustomerReturned(tattoos));
    // Now nothing ends the search early, so each broken folder is met and gives its one line: the
    // missing "Setup", the unknown id and the bad picture.
    EXPECT_EQ(log.ErrorCount(), 3) << log.Dump();
    EXPECT_EQ(log.CountContaining("Setup"), 1);
    EXPECT_EQ(log.CountContaining("'zed'"), 1);
    EXPECT_EQ(log.CountContaining("junk"), 1);
}

// Through the real game: the result screen's Continue saves the drawing of the customer of the
// level, and the next run finds that customer again with that picture.
class ReturningCustomersGameTest : public result_test::ResultScreenTest {};

TEST_F(ReturningCustomersGameTest, ContinueSavesTheDrawingAndItComesBackAfterARestart) {
    SetLevelsCompleted(4);
    // The id has to be set before Continue, because the save writes it into "Setup" and the search
    // after the restart looks for it.
    customer->id = "returning_alex";
    PlayUntilStarOffer(500);
    ContinueToRewards();
    const auto texture = View().drawImg->sprite->texture();
    // The pixels are copied now, as the screen that shows this texture does not outlast the
    // restart.
    const std::vector<engine::Color32> saved = texture->GetPixels32();
    Tap(View().playBtn.get());

    Restart();
    // Fetched again after the restart, since the earlier game objects are gone.
    ReturningCustomers& returning = game.gameManager()->returningCustomers;
    // This id exists only in this test, so the lookup is replaced to give it three slots; one
    // saved picture leaves two free.
    returning.tattooSlotsOf = [](const std::string& id) -> std::optional<int32_t> {
        if (id == "returning_alex") return 3;
        return std::nullopt;
    };
    std::vector<std::shared_ptr<engine::Texture2D>> tattoos;
    const auto id = returning.CustomerReturned(tattoos);
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, "returning_alex");
    ASSERT_EQ(tattoos.size(), 1u);
    // PNG is lossless, so the picture read back must match pixel for pixel.
    EXPECT_EQ(tattoos[0]->GetPixels32(), saved);
}

}  // namespace
