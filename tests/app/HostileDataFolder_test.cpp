// The real program on a data folder that someone has tampered with: a pipe where analytics.jsonl
// should be (it blocked the start for ever) and a saved customer folder that links outside. The
// game starts, plays and saves its levels, says once that it cannot record analytics, and
// writes nothing through the link. (The loader of saved customers meets pipes and huge files in
// tests/game/customers.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/AppCapture.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app_test::Count;
using app_test::Parlour;

size_t CountEntries(const fs::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(folder)) ++n;
    return n;
}

TEST(HostileDataFolder, TheGameStartsAndPlaysPastAPipeAndALink) {
    testing_support::TempDir data("parlour-hostile-data");
    testing_support::TempDir outside("parlour-hostile-outside");
    const fs::path zrt = data.path() / "ZRT";
    fs::create_directories(zrt);
    testing_support::MakePipe(data.path() / "analytics.jsonl");
    fs::create_directories(outside.path() / "theirs");
    testing_support::WriteText(outside.path() / "theirs" / "Setup", "axel");
    fs::create_directory_symlink(outside.path() / "theirs", zrt / "2link");

    const auto run = Parlour("--headless --autoplay 8 --seed 1 --data-dir " + data.str());
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Count(run.out, "\"level\":"), 8) << run.out;
    EXPECT_EQ(Count(run.err, "analytics.jsonl"), 1) << "one line for the pipe, not one per event\n"
                                                    << run.err;
    EXPECT_EQ(CountEntries(outside.path()), 2u) << "nothing saved through the link";
    EXPECT_TRUE(fs::is_fifo(data.path() / "analytics.jsonl")) << "the player's pipe is left as it is";
    EXPECT_GT(CountEntries(zrt), 2u) << "the levels' drawings were saved in folders of their own";
}

}  // namespace
