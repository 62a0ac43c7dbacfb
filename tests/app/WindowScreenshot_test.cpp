// The window's last-frame picture is taken even when the screen has been still for seconds and
// the window draws only what changes (SDL's dummy video driver: a real window loop, no display).
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

TEST(WindowRun, ThePictureAskedForIsTakenAfterAStillScreen) {
    const testing_support::TempDir dir("parlour-window");
    const std::filesystem::path picture = dir.path() / "end.png";
    // 400 frames at 60 a second: the home screen is still and nobody has touched it for seconds.
    ASSERT_EQ(app_test::RunParlour("--frames 400 --seed 1 --data-dir '" + (dir.path() / "data").string() +
                                   "' --screenshot '" + picture.string() + "'"),
              0);
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
}

}  // namespace
