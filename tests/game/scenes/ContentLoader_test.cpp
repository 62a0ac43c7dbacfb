// Content files that are missing, malformed, or name pictures that do not exist.
#include "game/scenes/ContentLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/Resources.h"
#include "game/catalogue/TattooConfig.h"
#include "game/catalogue/TattooGunSkinConfig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::LogCapture;

// Loads content from files each test writes into its own temporary folder, with the generated
// folder as second root so that real pictures can still be found. Write puts a file below the
// temporary root, and the loader is then asked for it by its path without the extension. The roots
// are shared by the whole process, so TearDown puts the defaults back, and it does so before the
// temporary folder's object is destroyed.
class ContentLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Resources::SetRoots({dir.path(), PARLOUR_GENERATED_DIR}); }
    void TearDown() override { engine::Resources::SetRoots(engine::Resources::DefaultRoots()); }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir.path() / relative).parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // loader reads it.
        std::ofstream(dir.path() / relative) << text;
    }
    testing_support::TempDir dir{"parlour-content"};
};

TEST_F(ContentLoaderTest, TheGeneratedCatalogueLoadsWhole) {
    engine::Resources::SetRoots(engine::Resources::DefaultRoots());
    LogCapture log;
    auto catalogue = content::LoadCatalogue();
    ASSERT_NE(catalogue, nullptr) << log.Dump();
    EXPECT_EQ(log.ErrorCount(), 0) << log.Dump();
    // Lower bounds, here and for the skins, let the catalogue grow without touching the test.
    EXPECT_GE(catalogue->Count(true), 22);
    EXPECT_NE(catalogue->GetTattooWithName("PalmTree"), nullptr);
    EXPECT_NE(catalogue->GetTattooWithName("BowlingBall"), nullptr);
    auto skins = content::LoadGunSkins();
    ASSERT_GE(skins->Count(), 12);
    EXPECT_EQ(skins->GetSkin(0).nonLocalizedName, "THE NOOB");
    EXPECT_EQ(skins->GetSkin("THE NOOB").nameId, "SKIN_THE_NOOB");
    // An unknown name yields a skin with an empty name, not a failure.
    EXPECT_TRUE(skins->GetSkin("NO SUCH SKIN").nonLocalizedName.empty());
}

TEST_F(ContentLoaderTest, MissingAndMalformedFilesGiveOneLineAndNoCrash) {
    LogCapture log;
    EXPECT_EQ(content::LoadCatalogue("catalogue/absent"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
    // The array is cut off, so this is not valid JSON; the file in the second case below parses
    // but holds numbers where skins belong.
    Write("bad/cat.json", "{\"tattoos\": [");
    log.Clear();
    EXPECT_EQ(content::LoadCatalogue("bad/cat"), nullptr);
    EXPECT_EQ(log.CountContaining("bad/cat.json"), 1) << log.Dump();
    Write("bad/skins.json", "[1,2,3]");
    // Gun skins come back as an empty set, where a catalogue that cannot be read comes back as
    // null.
    EXPECT_EQ(content::LoadGunSkins("bad/skins")->Count(), 0);
}

TEST_F(ContentLoaderTest, ADesignWithAMissingPictureIsLeftOutAndTheRestPlays) {
    // PalmTree's pictures exist and Ghost's do not. P1 lists both and keeps one design; P2 lists
    // only Ghost and goes, leaving one page of two.
    Write("cat.json", R"({
      "designs": [
        {"name": "PalmTree", "tattoo": "Tattoos/Page01/PalmTree", "outline": "Tattoos/Page01/PalmTree_outline", "mask": "Tattoos/Page01/PalmTree_mask"},
        {"name": "Ghost", "tattoo": "Tattoos/Nowhere/Ghost", "outline": "Tattoos/Nowhere/Ghost_outline", "mask": "Tattoos/Nowhere/Ghost_mask"}
      ],
      "tattoos": [{"name": "P1", "firstOnBoardingTattoo": "PalmTree", "fillOnBoardingTattoo": "PalmTree", "tattoos": ["PalmTree", "Ghost"]},
                  {"name": "P2", "tattoos": ["Ghost"]}],
      "seasonTattoos": [],
      "vipTattoos": {"name": "VIP", "tattoos": ["PalmTree"]}
    })");
    LogCapture log;
    auto catalogue = content::LoadCatalogue("cat");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->Count(true), 1) << "the page left without designs is dropped";
    EXPECT_EQ(catalogue->tattoos[0]->Count(), 1);
    EXPECT_EQ(log.CountContaining("design 'Ghost': its tattoo picture"), 1) << log.Dump();
    EXPECT_GE(log.CountContaining("cat.json"), 2);
}

TEST_F(ContentLoaderTest, NothingPlayableLeftRefuses) {
    // The page names X, which no design declares, so it ends up empty and the whole catalogue is
    // refused.
    Write("empty.json",
          R"({"designs": [], "tattoos": [{"name": "P1", "tattoos": ["X"]}], "seasonTattoos": []})");
    LogCapture log;
    EXPECT_EQ(content::LoadCatalogue("empty"), nullptr);
    EXPECT_EQ(log.CountContaining("no playable page"), 1) << log.Dump();
}

TEST_F(ContentLoaderTest, StringsFallBackToEnglish) {
    engine::Resources::SetRoots(engine::Resources::DefaultRoots());
    LogCapture log;
    // An unknown language still counts as loaded, with one log line naming it.
    EXPECT_TRUE(content::LoadStrings("xx"));
    EXPECT_EQ(log.CountContaining("'xx'"), 1);
    EXPECT_TRUE(content::LoadStrings("de"));
}

}  // namespace
