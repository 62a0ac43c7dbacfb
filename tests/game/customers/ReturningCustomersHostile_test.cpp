// Saved customer folders that someone else has tampered with: pipes and huge files where "Setup"
// or a picture should be, and links that lead out of the data folder. Loading refuses each with
// one line, never blocks, and never chooses a folder whose next save would land outside.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/headless/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Png.h"
#include "engine/resources/Texture2D.h"
#include "game/core/GameEvents.h"
#include "game/customers/ReturningCustomers.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::MakePipe;
using testing_support::MakeSparse;
using testing_support::WriteText;

// Fills the saved customers' folder with pipes, oversized files and links, then asks
// ReturningCustomers for a customer and counts the logged errors. A second temporary folder
// outside the data folder holds content that would load if a link to it were followed, so a
// refusal there can only come from the link itself. After the search a test may also save a
// tattoo, to see where it lands.
void SavePicture(const fs::path& at) {
    engine::Texture2D picture(4, 4);
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper; the
    // calling code carries on.
    ASSERT_TRUE(engine::SavePng(picture, at).ok());
}

size_t CountEntries(const fs::path& folder) {
    size_t n = 0;
    // Only direct entries count, and a link counts as one entry whatever it points to.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
    return n;
}

class ReturningCustomersHostileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetEngine(3);
        engine::Runtime::Get().CreateScene("Test");
        GameEvents::Init();
        engine::Platform::SetPersistentDataPath(data.str());
        // "bea" is known and has three slots, so one saved picture leaves room and neither an
        // unknown id nor a full folder can be the reason for a refusal.
        customers.tattooSlotsOf = [](const std::string& id) -> std::optional<int32_t> {
            return id == "bea" ? std::optional<int32_t>(3) : std::nullopt;
        };
        customers.Init();
        fs::create_directories(Zrt());
        fs::create_directories(outside.path() / "folder");
        // One complete customer folder as the target of a folder link; the loose "setup" and
        // "picture" below it are the targets of the file links.
        WriteText(outside.path() / "folder" / "Setup", "bea");
        SavePicture(outside.path() / "folder" / "picture");
        WriteText(outside.path() / "setup", "bea");
        SavePicture(outside.path() / "picture");
    }
    void TearDown() override {
        // Events and the data path are process-wide and must not reach the next test with this
        // fixture's folder, which is deleted.
        GameEvents::Dispose();
        engine::Platform::Reset();
        engine::ResetEngine();
    }
    [[nodiscard]] fs::path Zrt() const { return data.path() / "ZRT"; }
    fs::path Folder(const std::string& name) {
        // An existing folder is no error here, so the cases can ask for the same folder once per
        // file they put in it.
        fs::create_directories(Zrt() / name);
        return Zrt() / name;
    }

    testing_support::TempDir data{"parlour-zrt-hostile"};
    testing_support::TempDir outside{"parlour-zrt-outside"};
    ReturningCustomers customers;
};

TEST_F(ReturningCustomersHostileTest, TamperedFoldersAreRefusedOneLineEach) {
    const fs::path elsewhere = outside.path() / "folder";
    // Each key is also the folder's name on disk, which lets the log check below tie every error
    // line to its case. The pipes matter because opening one to read normally waits for a writer,
    // and the huge files claim 1 GiB (1 << 30 bytes) while taking up almost no disk space.
    const std::map<std::string, std::function<void(const std::string&)>> tampered{
        {"setup_pipe", [&](const std::string& n) { MakePipe(Folder(n) / "Setup"); }},
        {"setup_huge", [&](const std::string& n) { MakeSparse(Folder(n) / "Setup", uintmax_t{1} << 30); }},
        {"setup_link",
         [&](const std::string& n) { fs::create_symlink(outside.path() / "setup", Folder(n) / "Setup"); }},
        {"picture_pipe",
         [&](const std::string& n) {
             // The "Setup" is valid in the picture cases, so loading gets past it and really
             // reaches the bad picture.
             WriteText(Folder(n) / "Setup", "bea");
             MakePipe(Folder(n) / "picture");
         }},
        {"picture_huge",
         [&](const std::string& n) {
             WriteText(Folder(n) / "Setup", "bea");
             MakeSparse(Folder(n) / "picture", uintmax_t{1} << 30);
         }},
        {"picture_link",
         [&](const std::string& n) {
             WriteText(Folder(n) / "Setup", "bea");
             fs::create_symlink(outside.path() / "picture", Folder(n) / "picture");
         }},
        {"folder_link", [&](const std::string& n) { fs::create_directory_symlink(elsewhere, Zrt() / n); }},
    };
    for (const auto& [name, make] : tampered) make(name);

    testing_support::LogCapture log;
    std::vector<std::shared_ptr<engine::Texture2D>> tattoos;
    // No folder qualifies, so the search has to go through all of them before it gives up; that is
    // why exactly one error per folder can be expected.
    EXPECT_FALSE(customers.CustomerReturned(tattoos)) << log.Dump();
    EXPECT_TRUE(tattoos.empty());
    EXPECT_EQ(log.ErrorCount(), static_cast<int>(tampered.size())) << log.Dump();
    for (const auto& [name, make] : tampered)
        EXPECT_EQ(log.CountContaining(name), 1) << name << "\n" << log.Dump();
    // The two pipes stand in for "Setup" and for a picture.
    EXPECT_EQ(log.CountContaining("named pipe"), 2) << log.Dump();
    // The three links are the one for "Setup", the one for a picture and the one for the whole
    // folder.
    EXPECT_EQ(log.CountContaining("symbolic link"), 3) << log.Dump();

    // Nothing was chosen: the next save makes a folder of its own inside the data folder.
    customers.TattooCompleted(std::make_shared<engine::Texture2D>(4, 4));
    // The two entries are the "Setup" and the picture put there by SetUp.
    EXPECT_EQ(CountEntries(elsewhere), 2u) << "no picture was saved through the link";
    // Seven tampered entries, the folder link among them, plus the one new folder make eight.
    EXPECT_EQ(CountEntries(Zrt()), tampered.size() + 1);
}

TEST_F(ReturningCustomersHostileTest, ALinkedCustomersFolderIsNotReadThrough) {
    // Plain remove deletes only an empty folder; nothing has been put into it yet, and the link
    // needs its name.
    fs::remove(Zrt());
    fs::create_directory_symlink(outside.path(), Zrt());
    // Seen through the link this would be an ordinary customer folder with free slots.
    fs::create_directories(outside.path() / "good");
    WriteText(outside.path() / "good" / "Setup", "bea");

    testing_support::LogCapture log;
    std::vector<std::shared_ptr<engine::Texture2D>> tattoos;
    EXPECT_FALSE(customers.CustomerReturned(tattoos));
    // A single line shows that the folder is refused as a whole, before its entries are looked at
    // one by one.
    EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
    EXPECT_EQ(log.CountContaining("symbolic link"), 1) << log.Dump();
}

}  // namespace
