// Exporting a finished tattoo: the PNG and its notes, never over an existing file, the folder as
// typed (home folder, missing folders), refusals with one sentence, and the default folder.
#include "game/customers/PictureExport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/resources/Png.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;

// Exports a small picture into temporary folders and checks both the returned result and what is
// really on disk. A result carries either the path of the written file or an error text, and the
// tests follow up by reading the file back or by looking for leftovers. Since "~" and the default
// folder depend on environment variables, those tests point HOME at a temporary folder through
// ScopedEnv, which restores the old values when its scope ends.
engine::Texture2D Picture() {
    engine::Texture2D t(6, 6);
    t.SetPixel32(1, 4, {9, 200, 30, 255});
    return t;
}

// Binary mode keeps the PNG bytes unchanged; a file that cannot be opened reads as an empty
// string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sets an environment variable for one test and puts it back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid after setenv changes the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A variable that was not set before is removed again rather than left empty, since the two
    // can mean different things to the code that reads it.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PictureExport, WritesThePictureWithItsNotesAndNeverReplacesAFile) {
    testing_support::TempDir folder{"parlour-export"};
    const engine::PngText notes = {{"Design", "Rose"}};
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the first export looks for a free name.
    std::ofstream(folder.path() / "Rose-2026-12-25.png") << "the player's own file";

    const auto first = PictureExport::Export(Picture(), notes, folder.str(), "Rose-2026-12-25");
    ASSERT_TRUE(first) << first.error;
    // The plain name is taken, so the first export gets "-2"; that one then exists too, and the
    // second export gets "-3".
    EXPECT_EQ(first.value->filename(), "Rose-2026-12-25-2.png");
    const auto second = PictureExport::Export(Picture(), notes, folder.str(), "Rose-2026-12-25");
    ASSERT_TRUE(second) << second.error;
    EXPECT_EQ(second.value->filename(), "Rose-2026-12-25-3.png");
    EXPECT_EQ(Read(folder.path() / "Rose-2026-12-25.png"), "the player's own file");

    const std::string bytes = Read(*first.value);
    // The span only views the string's memory, so the string has to stay alive and unchanged while
    // decoding.
    const std::span<const uint8_t> span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const auto decoded = engine::DecodePng(span);
    ASSERT_TRUE(decoded) << decoded.error;
    // The coloured pixel sits off centre at (1, 4) of a 6x6 picture, so flipped rows would put it
    // at (1, 1) and fail here.
    EXPECT_EQ(decoded.value->GetPixels32(), Picture().GetPixels32());
    EXPECT_EQ(*engine::ReadPngText(span).value, notes);
}

TEST(PictureExport, TheFolderAsTypedAndWhatIsRefused) {
    testing_support::TempDir home{"parlour-home"};
    ScopedEnv setHome("HOME", home.str());
    std::ofstream(home.path() / "a-file") << "x";

    // "~" is the home folder, and a folder that is not there yet is made.
    const auto made = PictureExport::Export(Picture(), {}, "~/Pictures/ink", "t");
    ASSERT_TRUE(made) << made.error;
    EXPECT_EQ(*made.value, home.path() / "Pictures" / "ink" / "t.png");

    // Four refusals: nothing typed, a path that does not start at the root, a path that is a file,
    // and a path that would need a folder inside a file.
    for (const std::string& typed : {std::string(), std::string("relative/folder"), home.str() + "/a-file",
                                     home.str() + "/a-file/below"}) {
        const auto refused = PictureExport::Export(Picture(), {}, typed, "t");
        EXPECT_FALSE(refused) << "\"" << typed << "\" was taken";
        EXPECT_FALSE(refused.error.empty());
        EXPECT_EQ(refused.error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(PictureExport, AFolderThePlayerCannotWriteIsRefused) {
    testing_support::TempDir folder{"parlour-export"};
    fs::create_directory(folder.path() / "locked");
    // Read and enter are allowed but not write, so the folder can be found and listed, yet no file
    // can be made in it.
    fs::permissions(folder.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    std::string why;
    // Root ignores permission bits, so the export has to run without those rights for the refusal
    // to show.
    const bool ran = testing_support::RunUnprivileged(
        {folder.path(), folder.path() / "locked"},
        [&] {
            const auto refused =
                PictureExport::Export(Picture(), {}, (folder.path() / "locked").string(), "t");
            EXPECT_FALSE(refused);
            EXPECT_NE(refused.error.find("cannot export into"), std::string::npos) << refused.error;
        },
        why);
    // The skip leaves the test here, so the check for leftovers counts only when the export was
    // really tried.
    if (!ran) GTEST_SKIP() << why;
    EXPECT_TRUE(fs::is_empty(folder.path() / "locked"));
}

TEST(PictureExport, DefaultFolderIsTheDesktopsPicturesFolder) {
    testing_support::TempDir home{"parlour-home"};
    ScopedEnv setHome("HOME", home.str());
    {
        // The variable wins over everything else, even though the folder does not exist below the
        // temporary home.
        ScopedEnv xdg("XDG_PICTURES_DIR", "/srv/pictures");
        EXPECT_EQ(PictureExport::DefaultFolder(), "/srv/pictures");
    }
    ScopedEnv noXdg("XDG_PICTURES_DIR", std::nullopt);
    // A config folder set on the developer's machine would be searched instead of ".config" in the
    // temporary home.
    ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
    // With no pictures folder configured, the desktop's tool answers the home folder itself.
    EXPECT_EQ(PictureExport::DefaultFolder(), (home.path() / "Pictures").string());
    fs::create_directories(home.path() / ".config");
    std::ofstream(home.path() / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // The configured name is looked up by an outside tool, so it is checked only where the shell
    // finds that tool.
    if (std::system("command -v xdg-user-dir >/dev/null 2>&1") == 0)
        EXPECT_EQ(PictureExport::DefaultFolder(), (home.path() / "Bilder").string());
}

TEST(PictureExport, FileStemKeepsOnlyPlainCharacters) {
    // Letters, digits, "-" and "_" stay and other characters become "-", so "../../" turns into
    // six dashes and cannot lead out of the folder. A stem with nothing usable left becomes
    // "tattoo", and 100 characters are cut to 64.
    const std::pair<std::string, std::string> cases[] = {
        {"Rose-2026-12-25", "Rose-2026-12-25"},
        {"../../etc/passwd", "------etc-passwd"},
        {"Koi fish_2", "Koi-fish_2"},
        {"", "tattoo"},
        {"///", "tattoo"},
        {std::string(100, 'a'), std::string(64, 'a')},
    };
    for (const auto& [stem, expected] : cases) EXPECT_EQ(PictureExport::FileStem(stem), expected) << stem;
}

}  // namespace
