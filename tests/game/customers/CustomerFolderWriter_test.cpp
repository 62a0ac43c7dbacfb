// A saved tattoo is staged, then moved into ZRT/ in one rename; a start after a kill places a
// save whose record was committed and discards every other one.
#include "game/customers/CustomerFolderWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Png.h"
#include "engine/resources/Texture2D.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
namespace writer = CustomerFolderWriter;

const engine::Texture2D& Picture() {
    static const engine::Texture2D picture = [] {
        engine::Texture2D t(4, 4);
        t.SetPixel32(1, 1, {200, 10, 10, 255});
        return t;
    }();
    return picture;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class CustomerFolderWriterTest : public ::testing::Test {
  protected:
    fs::path Path(const std::string& relative) const { return data.path() / relative; }
    size_t Count(const std::string& relative) const {
        if (!fs::exists(Path(relative))) return 0;
        return static_cast<size_t>(std::distance(fs::directory_iterator(Path(relative)), {}));
    }

    testing_support::TempDir data{"parlour-handover"};
    testing_support::LogCapture log;
};

TEST_F(CustomerFolderWriterTest, ANewCustomerAppearsWholeOnlyWhenPlaced) {
    const auto save = writer::Stage(data.path(), "c0ffee", "p1", Picture(), std::string("maya"));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->staged, "handover/c0ffee");
    EXPECT_EQ(save->target, "ZRT/c0ffee");
    EXPECT_EQ(Count("ZRT"), 0u) << "nothing in the customer folders before the level is committed";
    EXPECT_EQ(Read(Path("handover/c0ffee/Setup")), "maya");

    ASSERT_TRUE(writer::Place(data.path(), *save));
    EXPECT_EQ(Read(Path("ZRT/c0ffee/Setup")), "maya");
    EXPECT_TRUE(engine::LoadPng(Path("ZRT/c0ffee/p1")).ok());
    EXPECT_EQ(Count("ZRT/c0ffee"), 2u) << "no temporary file is left beside them";
    EXPECT_EQ(Count("handover"), 0u);

    // A returning customer's save is the picture alone, into its folder.
    const auto again = writer::Stage(data.path(), "c0ffee", "p2", Picture(), std::nullopt);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->target, "ZRT/c0ffee/p2");
    ASSERT_TRUE(writer::Place(data.path(), *again));
    EXPECT_EQ(Count("ZRT/c0ffee"), 3u);
    EXPECT_EQ(log.ErrorCount(), 0) << log.Dump();
}

// A customers folder, or a customer's folder, that is a link would take the picture outside the
// data folder: the save stays staged and says why.
TEST_F(CustomerFolderWriterTest, ALinkedCustomerFolderIsNotWrittenThrough) {
    testing_support::TempDir outside{"parlour-outside"};
    fs::create_directories(outside.path() / "c0ffee");
    for (const char* linked : {"ZRT", "ZRT/c0ffee"}) {
        fs::remove_all(Path("ZRT"));
        if (std::string(linked) == "ZRT") {
            fs::create_directory_symlink(outside.path(), Path("ZRT"));
        } else {
            fs::create_directories(Path("ZRT"));
            fs::create_directory_symlink(outside.path() / "c0ffee", Path("ZRT/c0ffee"));
        }
        const auto save = writer::Stage(data.path(), "c0ffee", "p1", Picture(), std::nullopt);
        ASSERT_TRUE(save);
        log.Clear();
        EXPECT_FALSE(writer::Place(data.path(), *save)) << linked;
        EXPECT_EQ(log.CountContaining("not a folder of the data folder"), 1) << log.Dump();
        EXPECT_EQ(Count(outside.str() + "/c0ffee"), 0u) << linked;
        fs::remove_all(Path("handover"));
    }
}

TEST_F(CustomerFolderWriterTest, StartAfterAKillPlacesTheCommittedSaveAndDiscardsTheRest) {
    const auto committed = writer::Stage(data.path(), "aaaa", "p1", Picture(), std::string("maya"));
    const auto uncounted = writer::Stage(data.path(), "bbbb", "p2", Picture(), std::string("leo"));
    ASSERT_TRUE(committed && uncounted);
    // What earlier interrupted writes left: a temporary picture, an empty folder.
    fs::create_directories(Path("ZRT/old"));
    std::ofstream(Path("ZRT/old/Setup")) << "maya";
    std::ofstream(Path("ZRT/old/pic.tmp-12-0")) << "half a png";
    fs::create_directories(Path("ZRT/empty"));
    // A link in the staging folder goes, what it points at stays.
    std::ofstream(Path("outside")) << "keep";
    fs::create_symlink(Path("outside"), Path("handover/link"));

    writer::Recover(data.path(), writer::Decode(writer::Encode(*committed)));
    EXPECT_EQ(Read(Path("ZRT/aaaa/Setup")), "maya");
    EXPECT_FALSE(fs::exists(Path("ZRT/bbbb")));
    EXPECT_EQ(Count("handover"), 0u);
    EXPECT_EQ(Count("ZRT/old"), 1u) << "only Setup stays";
    EXPECT_FALSE(fs::exists(Path("ZRT/empty")));
    EXPECT_EQ(Read(Path("outside")), "keep");

    // A second start finds nothing to do: the committed save is in place already.
    log.Clear();
    writer::Recover(data.path(), writer::Decode(writer::Encode(*committed)));
    EXPECT_TRUE(log.lines().empty()) << log.Dump();
    EXPECT_EQ(Count("ZRT/aaaa"), 2u);
}

TEST_F(CustomerFolderWriterTest, RecordsThatLeaveTheirFoldersReadAsNothing) {
    for (const char* record : {"", "handover/a", "handover/a\nZRT/b", "handover/../x\nZRT/../x",
                               "handover/a\nZRT/../a", "elsewhere/a\nZRT/a", "handover/a\nZRT/f/g/a",
                               "handover/a/b\nZRT/a/b", "handover/a\n/etc/a", "handover/..\nZRT/.."}) {
        EXPECT_FALSE(writer::Decode(record)) << record;
    }
    EXPECT_TRUE(writer::Decode("handover/a\nZRT/a"));
    EXPECT_TRUE(writer::Decode("handover/p\nZRT/f/p"));
    // Names that are not one path component are not staged at all.
    EXPECT_FALSE(writer::Stage(data.path(), "../up", "p", Picture(), std::string("maya")));
    EXPECT_FALSE(writer::Stage(data.path(), "f", "a/b", Picture(), std::nullopt));
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_FALSE(fs::exists(data.path().parent_path() / "up"));
}

}  // namespace

namespace {

// A save's stroke log is in place exactly when its picture is: inside a new customer's folder, and
// for a returning customer moved in just before the picture, also across a kill between the two.
TEST_F(CustomerFolderWriterTest, AStrokeLogGoesInWithItsPictureAndIsDiscardedWithIt) {
    const auto log = [&](const std::string& folder, const std::string& picture) {
        return Path("ZRT/" + folder + "/" + picture + ".strokes/strokes.log");
    };
    const auto first =
        writer::Stage(data.path(), "c1", "p1", Picture(), std::string("maya"), std::string("LOG1"));
    ASSERT_TRUE(first);
    ASSERT_TRUE(writer::Place(data.path(), *first));
    EXPECT_EQ(Read(log("c1", "p1")), "LOG1");

    const auto second = writer::Stage(data.path(), "c1", "p2", Picture(), std::nullopt, std::string("LOG2"));
    ASSERT_TRUE(second);
    EXPECT_FALSE(fs::exists(log("c1", "p2"))) << "in place before its level is stored";
    ASSERT_TRUE(writer::Place(data.path(), *second));
    EXPECT_EQ(Read(log("c1", "p2")), "LOG2");
    EXPECT_TRUE(fs::exists(Path("ZRT/c1/p2")));
    EXPECT_EQ(Count("handover"), 0u);

    // Killed after the log's move, before the picture's: the next start moves the picture.
    const auto third = writer::Stage(data.path(), "c1", "p3", Picture(), std::nullopt, std::string("LOG3"));
    ASSERT_TRUE(third);
    fs::rename(Path("handover/p3.strokes"), Path("ZRT/c1/p3.strokes"));
    // And a save whose level was never stored: picture and log both go.
    const auto uncounted =
        writer::Stage(data.path(), "c1", "p4", Picture(), std::nullopt, std::string("LOG4"));
    ASSERT_TRUE(uncounted);
    writer::Recover(data.path(), writer::Decode(writer::Encode(*third)));
    EXPECT_TRUE(fs::exists(Path("ZRT/c1/p3")));
    EXPECT_EQ(Read(log("c1", "p3")), "LOG3");
    EXPECT_FALSE(fs::exists(Path("ZRT/c1/p4")));
    EXPECT_FALSE(fs::exists(log("c1", "p4")));
    EXPECT_EQ(Count("handover"), 0u);
}

}  // namespace
