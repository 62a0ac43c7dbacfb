/*
 * Exercises the desktop services: opening addresses, the clipboard and the folder for saved data.
 * Platform keeps its state in static members, so the fixture resets it around each test, and
 * replaced openers or backends do not outlive the test that set them. Environment variables steer
 * the real code paths, with PATH choosing which xdg-open is found and XDG_DATA_HOME or HOME the
 * data folder. Failures are judged by the return value together with the captured error lines.
 */
#include "engine/platform/Platform.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PlatformTestSupport.h"

namespace {

using engine::Platform;
using parlour_test::ErrorCapture;
using parlour_test::ReadBytes;
using parlour_test::TempFolder;
using parlour_test::WriteBytes;
namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    // A null value removes the variable. The name is kept as a pointer, so it must outlive the
    // object; the callers pass literals. The old value is copied, since the pointer from getenv
    // may not survive the setenv that follows.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    // Empty means the variable was not set, which differs from being set to an empty string; the
    // destructor needs to know which to restore.
    std::optional<std::string> old_;
};

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override { Platform::Reset(); }
    void TearDown() override { Platform::Reset(); }
    // Listens for the whole test. Take empties it between steps, while Errors looks without
    // emptying.
    ErrorCapture log;
};

TEST_F(PlatformTest, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme may be in either case, but a host must follow the two slashes: a port, a user
    // name or empty brackets alone are not enough. Spaces and control characters are refused
    // wherever they stand, including at the ends.
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/path?q=1&r=%20#top", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"hTtP://example.com:8080/x", true},
        {"https://user:pw@example.com/", true},
        {"http://[::1]:8000/", true},
        {"https://example.com/?q=$(touch${IFS}x);`id`", true},  // harmless: no shell ever sees it
        {"javascript:alert(1)", false},
        {"javascript://example.com/%0aalert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/file", false},
        {"mailto:someone@example.com", false},
        {"http://", false},
        {"https://", false},
        {"http:///path", false},
        {"http://:80/", false},
        {"http://user@/", false},
        {"http://[]/", false},
        {"http://example.com:8x/", false},
        {"http:example.com", false},
        {"//example.com", false},
        {"", false},
        {"http://exa mple.com", false},
        {"http://example.com/a b", false},
        {" http://example.com", false},
        {"http://example.com\n", false},
        {"http://example.com/\r\nSet-Cookie: x", false},
        {"http://example.com/\t", false},
        {"http://example.com/\x7f", false},
        {"-http://example.com", false},
    };
    std::vector<std::string> received;
    // Stands in for the desktop, so nothing is really opened. It holds a reference to received and
    // is replaced before that goes out of scope.
    Platform::SetUrlOpener([&](const std::string& url) {
        received.push_back(url);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        received.clear();
        EXPECT_EQ(Platform::OpenURL(c.url), c.opened);
        const auto errors = log.Take();
        if (c.opened) {
            // The address arrives exactly as given, with neither its case nor its escapes changed.
            EXPECT_EQ(received, std::vector<std::string>{c.url});
            EXPECT_TRUE(errors.empty());
            ASSERT_FALSE(Platform::OpenedUrls().empty());
            EXPECT_EQ(Platform::OpenedUrls().back(), c.url);
        } else {
            EXPECT_TRUE(received.empty());
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].find('\n'), std::string::npos) << "the error line must stay one line";
        }
    }
    // The seven accepted rows; refused addresses leave no entry.
    EXPECT_EQ(Platform::OpenedUrls().size(), 7u);

    // The opener's answer is the caller's answer.
    Platform::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Platform::OpenURL("https://example.com"));
}

// The real opener: PATH leads to a stand-in xdg-open that records its arguments and pid.
TEST_F(PlatformTest, DefaultOpenerStartsXdgOpenWithoutAShellAndReapsIt) {
    TempFolder bin;
    const std::string out = bin / "args";
    // The script writes to a temporary name and then renames it, so the file the test waits for is
    // complete as soon as it exists. mv is given by its full path because PATH holds nothing but
    // this folder.
    WriteBytes(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$$\" \"$#\" \"$1\" > \"" + out +
                                     ".tmp\" && /bin/mv \"" + out + ".tmp\" \"" + out + "\"\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    ScopedEnv path("PATH", bin.Path().c_str());

    // Were a shell to expand this, touch would create the file "pwned", whose absence is checked
    // below.
    const std::string url = "https://example.com/?q=$(touch${IFS}" + (bin / "pwned") + ");x";
    ASSERT_TRUE(Platform::OpenURL(url));
    // OpenURL does not wait for the program, so the test polls. Both waiting loops share this one
    // limit of five seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(fs::exists(out));
    const std::string args = ReadBytes(out);
    const std::string pid = args.substr(0, args.find('\n'));
    // One argument, the address, unaltered; the first line is the script's own process id.
    EXPECT_EQ(args, pid + "\n1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(bin / "pwned"));

    // Once it has exited it must not linger as a zombie: /proc/<pid> goes when it is reaped.
    const std::string proc = "/proc/" + pid;
    while (fs::exists(proc) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(fs::exists(proc)) << ReadBytes(proc + "/stat");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PlatformTest, MissingXdgOpenIsOneErrorLine) {
    // With PATH leading to an empty folder, the program cannot be found, and the caller must learn
    // of it through the return value.
    TempFolder empty;
    ScopedEnv path("PATH", empty.Path().c_str());
    EXPECT_FALSE(Platform::OpenURL("https://example.com"));
    EXPECT_EQ(log.Take().size(), 1u);
}

TEST_F(PlatformTest, ClipboardRoundTripsInMemoryAndThroughABackend) {
    EXPECT_EQ(Platform::GetClipboard(), "");
    Platform::SetClipboard("copied\nlog ✓");
    EXPECT_EQ(Platform::GetClipboard(), "copied\nlog ✓");

    std::string system = "from the system";
    // Both functions refer to the local string, so the backend has to be taken out before the test
    // ends.
    Platform::SetClipboardBackend([&](const std::string& text) { system = text; }, [&] { return system; });
    EXPECT_EQ(Platform::GetClipboard(), "from the system");
    Platform::SetClipboard("to the system");
    EXPECT_EQ(system, "to the system");

    Platform::SetClipboardBackend(nullptr, nullptr);
    // Text set while the backend was in place went to it alone; the copy in memory is still the
    // earlier one.
    EXPECT_EQ(Platform::GetClipboard(), "copied\nlog ✓");
}

TEST_F(PlatformTest, DataPathComesFromTheAppThenXdgThenHome) {
    TempFolder tmp;
    {
        ScopedEnv xdg("XDG_DATA_HOME", tmp.Path().c_str());
        EXPECT_EQ(Platform::PersistentDataPath(), tmp / "parlour");
        EXPECT_TRUE(fs::is_directory(tmp / "parlour"));
    }
    {
        // A relative XDG_DATA_HOME is not to be used; an unset one neither.
        ScopedEnv home("HOME", tmp.Path().c_str());
        // The cast gives both list elements the same type; the null makes ScopedEnv unset the
        // variable.
        for (const char* value : {"relative/dir", static_cast<const char*>(nullptr)}) {
            ScopedEnv xdg("XDG_DATA_HOME", value);
            EXPECT_EQ(Platform::PersistentDataPath(), tmp / ".local/share/parlour");
        }
        EXPECT_TRUE(fs::is_directory(tmp / ".local/share/parlour"));

        // Missing parent folders are created, and the trailing slash is dropped from the reported
        // path.
        EXPECT_TRUE(Platform::SetPersistentDataPath(tmp / "chosen/deep/folder/"));
        EXPECT_EQ(Platform::PersistentDataPath(), tmp / "chosen/deep/folder");
        EXPECT_TRUE(fs::is_directory(tmp / "chosen/deep/folder"));

        // An empty path withdraws the app's choice, and the environment decides again.
        EXPECT_TRUE(Platform::SetPersistentDataPath(""));
        EXPECT_EQ(Platform::PersistentDataPath(), tmp / ".local/share/parlour");
    }
    EXPECT_TRUE(log.Errors().empty());

    // A folder cannot be made beneath a plain file. The call fails with one error line, yet the
    // path remains the chosen one.
    WriteBytes(tmp / "file", "x");
    EXPECT_FALSE(Platform::SetPersistentDataPath(tmp / "file/sub"));
    EXPECT_EQ(log.Take().size(), 1u);
    EXPECT_EQ(Platform::PersistentDataPath(), tmp / "file/sub");
}

}  // namespace
