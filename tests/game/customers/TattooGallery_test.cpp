// The gallery's reading of the customer folders: what counts as a finished tattoo, the notes the
// folder writer puts inside a picture, pictures saved before notes existed, and the order.
#include "game/customers/TattooGallery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Png.h"
#include "game/customers/CustomerFolderWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

engine::Texture2D Picture(uint8_t red) {
    engine::Texture2D t(8, 8);
    t.SetPixel32(2, 3, {red, 10, 10, 255});
    return t;
}

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class TattooGalleryTest : public ::testing::Test {
  protected:
    fs::path Zrt() const { return data.path() / CustomerFolderWriter::kCustomersFolder; }
    // A picture saved by the folder writer as a level's end saves it.
    void Save(const std::string& folder, const std::string& picture, uint8_t red, const TattooNotes& notes,
              bool newCustomer, int ageSeconds) {
        const auto save = CustomerFolderWriter::Stage(
            data.path(), folder, picture, Picture(red),
            newCustomer ? std::optional<std::string>("maya") : std::nullopt, std::nullopt, notes.ToPngText());
        ASSERT_TRUE(save);
        ASSERT_TRUE(CustomerFolderWriter::Place(data.path(), *save));
        Age(Zrt() / folder / picture, ageSeconds);
    }
    static void Age(const fs::path& file, int seconds) {
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
    }

    testing_support::TempDir data{"parlour-gallery"};
    testing_support::LogCapture log;
};

TEST_F(TattooGalleryTest, EveryFinishedTattooNewestFirstWithItsNotes) {
    const TattooNotes rose{.customer = "Maya", .design = "Rose", .stars = 3, .date = "2026-12-24"};
    const TattooNotes koi{.customer = "Maya", .design = "Koi", .stars = 1, .date = "2026-12-25"};
    Save("aaaa", "p1", 10, rose, true, 300);
    Save("aaaa", "p2", 20, koi, false, 100);  // the same customer, back for a second one
    // A folder of an earlier version: its picture has no notes.
    ASSERT_TRUE(engine::SavePng(Picture(30), Zrt() / "bbbb" / "old"));
    Write(Zrt() / "bbbb" / "Setup", "omar");
    Age(Zrt() / "bbbb" / "old", 200);

    const auto entries = TattooGallery::List(Zrt());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].notes, koi);
    EXPECT_EQ(entries[1].picture.filename(), "old");
    EXPECT_EQ(entries[1].notes, TattooNotes{}) << "an old picture shows without the fields it lacks";
    EXPECT_EQ(entries[1].customerId, "omar");
    EXPECT_EQ(entries[2].notes, rose);
    EXPECT_EQ(entries[2].customerId, "maya");

    const auto picture = TattooGallery::Load(entries[0]);
    ASSERT_TRUE(picture) << picture.error;
    EXPECT_EQ(picture.value->texture.GetPixel32(2, 3).r, 20);
    EXPECT_EQ(picture.value->notes, koi);
    EXPECT_EQ(log.ErrorCount(), 0) << log.Dump();
}

TEST_F(TattooGalleryTest, OnlyPicturesCountAndADamagedOneIsLeftOutWithOneLine) {
    Save("aaaa", "p1", 10, {.design = "Rose"}, true, 10);
    // Beside it: an interrupted write, a stroke log, a folder, a link to the picture.
    Write(Zrt() / "aaaa" / "p2.tmp-1-0", "half");
    Write(Zrt() / "aaaa" / "strokes.log", "PSTK");
    fs::create_directories(Zrt() / "aaaa" / "sub");
    fs::create_symlink(Zrt() / "aaaa" / "p1", Zrt() / "aaaa" / "linked");
    // A linked customer folder is not read through.
    fs::create_directory_symlink(Zrt() / "aaaa", Zrt() / "elsewhere");
    // Not a PNG at all.
    Write(Zrt() / "cccc" / "Setup", "omar");
    Write(Zrt() / "cccc" / "broken", "not a picture");

    const auto entries = TattooGallery::List(Zrt());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].picture, Zrt() / "aaaa" / "p1");
    EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
    EXPECT_EQ(log.CountContaining("broken"), 1) << log.Dump();
}

TEST_F(TattooGalleryTest, NoCustomerFolderYetIsAnEmptyWallAndALinkedOneIsRefused) {
    EXPECT_TRUE(TattooGallery::List(Zrt()).empty());
    EXPECT_EQ(log.ErrorCount(), 0);

    testing_support::TempDir outside{"parlour-outside"};
    ASSERT_TRUE(engine::SavePng(Picture(1), outside.path() / "x" / "p"));
    fs::create_directory_symlink(outside.path(), Zrt());
    EXPECT_TRUE(TattooGallery::List(Zrt()).empty());
    EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
}

}  // namespace
