// Opening files that may not be files: nothing here may block, read a huge file whole, or write
// through a link it was told to refuse.
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/HostileFiles.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Links;
using testing_support::MakePipe;
using testing_support::MakeSparse;
using testing_support::WriteText;

// One thing that may be found where a file is expected. make sets it up at the first path and may
// use the second as a link's target; error is a part of the message that must appear.
struct HostileCase {
    const char* name;
    std::function<void(const fs::path& at, const fs::path& outside)> make;
    const char* error;  // what the refusal names
};

class RegularFileTest : public ::testing::Test {
  protected:
    // Each test gets its own folder, so the two paths below start out unused.
    testing_support::TempDir dir{"parlour-regular"};
    [[nodiscard]] fs::path At() const { return dir.path() / "file"; }
    [[nodiscard]] fs::path Outside() const { return dir.path() / "outside"; }
};

// The cap is inclusive: three bytes pass a cap of 3 and four are refused rather than cut short. An
// empty file is a success with an empty string, not an error.
TEST_F(RegularFileTest, ReadsAPlainFileWholeAndUpToItsCap) {
    WriteText(At(), "abc");
    auto read = engine::ReadRegularFile(At(), 3, Links::Refuse);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, "abc");
    WriteText(At(), "");
    read = engine::ReadRegularFile(At(), 3, Links::Refuse);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, "");
    WriteText(At(), "abcd");
    read = engine::ReadRegularFile(At(), 3, Links::Refuse);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find("more than the 3"), std::string::npos) << read.error;
}

TEST_F(RegularFileTest, SpecialFilesAndRefusedLinksAreRefusedWithoutBlocking) {
    // The device is reached through a link, so with links refused the message names the link and
    // not the device behind it.
    const HostileCase cases[] = {
        {"a pipe", [](const fs::path& at, const fs::path&) { MakePipe(at); }, "named pipe"},
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, "folder"},
        {"a device", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); },
         "symbolic link"},
        {"a link to a file",
         [](const fs::path& at, const fs::path& outside) {
             WriteText(outside, "secret");
             fs::create_symlink(outside, at);
         },
         "symbolic link"},
        {"nothing", [](const fs::path&, const fs::path&) {}, "not found"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left. remove_all deletes a link itself and does not follow
        // it, so /dev/zero is untouched.
        fs::remove_all(At());
        fs::remove_all(Outside());
        c.make(At(), Outside());
        const auto read = engine::ReadRegularFile(At(), 1 << 20, Links::Refuse);
        EXPECT_FALSE(read);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        // Appending creates a missing file, so this case is a refusal for reading alone.
        if (std::string(c.name) == "nothing") continue;
        const auto append = engine::OpenRegularFileForAppend(At(), Links::Refuse);
        EXPECT_FALSE(append);
        EXPECT_NE(append.error.find(c.error), std::string::npos) << append.error;
        // Holds in the case that made a plain target; its six bytes are the word "secret", and a
        // longer file would mean the append had gone through the link.
        if (fs::is_regular_file(Outside()))
            EXPECT_EQ(fs::file_size(Outside()), 6u) << "the link's target is left alone";
    }
}

TEST_F(RegularFileTest, FollowingLinksStillRefusesWhatTheyPointAt) {
    fs::create_symlink("/dev/zero", At());
    // /dev/zero never ends. The cap of 2^40 bytes is so large that the refusal has to come from
    // the kind of file and not from its length.
    auto read = engine::ReadRegularFile(At(), uintmax_t{1} << 40, Links::Follow);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find("device"), std::string::npos) << read.error;

    // Removes the link, not what it points at.
    fs::remove(At());
    WriteText(Outside(), "content");
    fs::create_symlink(Outside(), At());
    read = engine::ReadRegularFile(At(), 100, Links::Follow);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, "content");
}

TEST_F(RegularFileTest, APipeWithAReaderIsNotWrittenTo) {
    MakePipe(At());
    // Opening a pipe for writing without blocking fails by itself when nobody reads. With a reader
    // present the open can succeed, so the refusal must come from checking the file's type.
    // O_NONBLOCK keeps this open from waiting for a writer.
    const int reader = ::open(At().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto append = engine::OpenRegularFileForAppend(At(), Links::Refuse);
    EXPECT_FALSE(append);
    EXPECT_NE(append.error.find("named pipe"), std::string::npos) << append.error;
    ::close(reader);
}

TEST_F(RegularFileTest, AHugeFileIsRefusedBeforeItIsRead) {
    // A sparse file of 1 GiB has its full length but takes up hardly any disk space. The message
    // must give that length, 1073741824, which reading up to the cap of 4096 could not reveal.
    MakeSparse(At(), uintmax_t{1} << 30);
    const auto read = engine::ReadRegularFile(At(), 4096, Links::Refuse);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find("1073741824 bytes"), std::string::npos) << read.error;
}

TEST_F(RegularFileTest, AppendCreatesAMissingFileAndKeepsWhatIsThere) {
    {
        // The first opening creates the file. The block ends this handle's life before the second
        // opening, which must add after "one" instead of truncating.
        auto file = engine::OpenRegularFileForAppend(At(), Links::Refuse);
        ASSERT_TRUE(file) << file.error;
        ASSERT_EQ(::write(file.value->fd(), "one\n", 4), 4);
    }
    {
        auto file = engine::OpenRegularFileForAppend(At(), Links::Refuse);
        ASSERT_TRUE(file) << file.error;
        // write may take fewer bytes than asked, so its count is checked before the content is
        // compared.
        ASSERT_EQ(::write(file.value->fd(), "two\n", 4), 4);
    }
    EXPECT_EQ(*engine::ReadRegularFile(At(), 100, Links::Refuse).value, "one\ntwo\n");
}

}  // namespace
