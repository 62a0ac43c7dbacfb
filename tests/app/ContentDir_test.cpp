// The real program on damaged content (--content-dir): a broken design is left out with one line
// and the game plays on without it; without the catalogue, the customers or the shops there is
// no game, and the program says so and exits non-zero instead of opening an empty parlour.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/AppCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app_test::Count;
using app_test::Outcome;
using app_test::Parlour;
using app_test::Slurp;

// A content root that reads like the built-in ones: real folders, every file a link to the file
// the game would find first (the authored content, then the generated pictures). A test replaces
// or removes single files in it.
void MirrorContent(const fs::path& into) {
    for (const fs::path root : {fs::path(PARLOUR_CONTENT_DIR), fs::path(PARLOUR_GENERATED_DIR)}) {
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
             ++it) {
            const fs::path at = into / fs::relative(it->path(), root);
            if (it->is_directory()) {
                fs::create_directories(at);
            } else if (!fs::exists(fs::symlink_status(at))) {
                fs::create_symlink(it->path(), at);
            }
        }
    }
}

void Replace(const fs::path& file, const std::string& bytes) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << bytes;
}

// The name and mask file (relative to the content root) of page 1's third design, which the
// third level plays.
std::pair<std::string, std::string> ThirdLevelDesign() {
    std::ifstream in(fs::path(PARLOUR_GENERATED_DIR) / "catalogue/tattoos.json");
    const nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
    if (catalogue.is_discarded()) return {};
    const std::string name = catalogue.at("tattoos").at(0).at("tattoos").at(2).get<std::string>();
    for (const auto& d : catalogue.at("designs"))
        if (d.at("name") == name) return {name, d.at("mask").get<std::string>() + ".png"};
    return {};
}

class ContentDirTest : public ::testing::Test {
  protected:
    void SetUp() override { MirrorContent(root.path()); }
    [[nodiscard]] std::string Args(const std::string& more) const {
        return "--headless --seed 1 --content-dir " + root.str() + " --data-dir " + data.str() + " " + more;
    }
    testing_support::TempDir root{"parlour-content"};
    testing_support::TempDir data{"parlour-content-data"};
};

TEST_F(ContentDirTest, TheMirroredContentPlaysAsTheBuiltIn) {
    const Outcome run = Parlour(Args("--autoplay 1"));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("\"design\":\"PalmTree\""), std::string::npos) << run.out;
    EXPECT_EQ(Count(run.err, "[Error]"), 0) << run.err;
}

TEST_F(ContentDirTest, TheDesignListNamesEachDesignsMotifThemeAndDifficulty) {
    const Outcome run = Parlour(Args("--list-designs"));
    ASSERT_EQ(run.code, 0) << run.err;
    std::istringstream lines(run.out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        const nlohmann::json d = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(d.is_object()) << line;
        EXPECT_FALSE(d.value("motif", "").empty()) << line;
        EXPECT_FALSE(d.value("theme", "").empty()) << line;
        EXPECT_GT(d.value("difficulty", 0.0), 0.0) << line;
    }
    EXPECT_GE(count, 22 * 15);
}

TEST_F(ContentDirTest, ADesignPictureOfOtherBytesIsLeftOutWithOneLineAndTheGamePlaysOn) {
    // The third level's design (page 1's third entry); its mask becomes bytes that are no picture.
    const auto [name, mask] = ThirdLevelDesign();
    ASSERT_FALSE(name.empty());
    Replace(root.path() / mask, std::string(4096, '\x5a'));
    const Outcome run = Parlour(Args("--autoplay 3"));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Count(run.err, "design '" + name + "'"), 1) << run.err;
    EXPECT_NE(run.err.find("catalogue/tattoos.json"), std::string::npos) << run.err;
    EXPECT_EQ(Count(run.out, "\"level\":"), 3) << run.out;
    EXPECT_EQ(run.out.find("\"" + name + "\""), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\"score\":null"), std::string::npos) << run.out;

    // Cut short, it is left out just the same.
    const std::string whole = Slurp(fs::path(PARLOUR_GENERATED_DIR) / mask);
    Replace(root.path() / mask, whole.substr(0, whole.size() / 2));
    const Outcome cut = Parlour(Args("--list-designs"));
    ASSERT_EQ(cut.code, 0) << cut.err;
    EXPECT_EQ(cut.out.find("\"" + name + "\""), std::string::npos);
    EXPECT_EQ(Count(cut.err, "design '" + name + "'"), 1) << cut.err;
}

TEST_F(ContentDirTest, WithoutEssentialContentTheProgramSaysWhatIsMissingAndExitsNonZero) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        const char* says;
    };
    const std::vector<Case> cases{
        {"no customers", [](const fs::path& r) { fs::remove(r / "customers/customers.json"); },
         "customer list"},
        {"customers cut short",
         [](const fs::path& r) {
             const std::string whole = Slurp(r / "customers/customers.json");
             Replace(r / "customers/customers.json", whole.substr(0, whole.size() / 2));
         },
         "customer list"},
        {"shops not an object", [](const fs::path& r) { Replace(r / "shops/shops.json", "[1, 2, 3]"); },
         "shop list"},
        {"no catalogue", [](const fs::path& r) { fs::remove(r / "catalogue/tattoos.json"); },
         "tattoo catalogue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempDir broken("parlour-content-broken");
        MirrorContent(broken.path());
        c.damage(broken.path());
        const Outcome run =
            Parlour("--headless --frames 600 --content-dir " + broken.str() + " --data-dir " + data.str());
        EXPECT_EQ(run.code, 3) << run.err;
        EXPECT_EQ(Count(run.err, "parlour: cannot start:"), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

TEST_F(ContentDirTest, AMissingContentFolderIsRefusedOnTheCommandLine) {
    const Outcome run = Parlour("--headless --frames 1 --content-dir " + (root.path() / "nowhere").string());
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.err.find("nowhere"), std::string::npos) << run.err;
}

}  // namespace
