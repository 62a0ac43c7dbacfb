// One copy of the game per data folder: a second copy says so in one line and exits without
// touching the folder; the lock goes with the copy that holds it, also when it is killed.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/TempDir.h"

// Runs the built game as a child process on a temporary data folder and judges it by its exit
// code, its stderr and the state of parlour.lock. One test stands in for the first copy by taking
// the lock in its own process; the other spawns a real copy, polls until the lock is taken, then
// kills it. Both start the game again through RunGame and expect 3 while the lock is held and 0
// once it is free.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Result {
    int exitCode = -1;
    std::string err;
};

Result RunGame(const std::string& dataDir, const fs::path& errFile) {
    // The single quotes keep a path with spaces in one piece; a path that itself holds a single
    // quote would end the quoting early.
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + PARLOUR_BINARY +
                                " --headless --frames 5 --data-dir '" + dataDir + "' >/dev/null 2>'" +
                                errFile.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    // std::system gives a wait status, not an exit code: on Linux an exit with 3 arrives as 768,
    // which WEXITSTATUS turns back into 3. A shell ended by a signal gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// True while some process holds the folder's lock.
bool LockHeld(const fs::path& dir) {
    // Without O_CREAT the probe leaves no file behind, and a missing file counts as not held.
    const int fd = ::open((dir / "parlour.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

TEST(DataFolderLock, ASecondCopyOnTheSameFolderSaysSoAndLeavesItAlone) {
    testing_support::TempDir dir("parlour-lock");
    const fs::path err = dir.path().parent_path() / (dir.path().filename().string() + ".err");
    // Another copy's lock, held by this test.
    const int fd = ::open((dir.path() / "parlour.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // O_CLOEXEC keeps this descriptor out of the programs RunGame starts, so the lock hangs on
    // this process alone.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const Result refused = RunGame(dir.str(), err);
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_NE(refused.err.find("another copy of the game is using the data folder"), std::string::npos)
        << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_FALSE(fs::exists(dir.path() / "settings.db")) << "the refused copy wrote nothing";
    ::close(fd);
    EXPECT_EQ(RunGame(dir.str(), err).exitCode, 0) << "free again once the holder lets go";
    fs::remove(err);
}

TEST(DataFolderLock, ARunningCopyKeepsTheFolderUntilItIsKilled) {
    testing_support::TempDir dir("parlour-lock");
    const fs::path err = dir.path().parent_path() / (dir.path().filename().string() + ".err");
    const std::string dataDir = dir.str();
    const char* argv[] = {PARLOUR_BINARY, "--headless",    "--frames", "1000000",
                          "--data-dir",   dataDir.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t first = 0;
    // Spawned without a shell, so the pid is the game's own and SIGKILL hits the lock's holder.
    ASSERT_EQ(posix_spawn(&first, PARLOUR_BINARY, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!LockHeld(dir.path()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(LockHeld(dir.path()));

    EXPECT_EQ(RunGame(dataDir, err).exitCode, 3) << "refused while the first copy runs";
    ::kill(first, SIGKILL);
    // kill returns before the process is gone; waiting for its end ensures its descriptors are
    // closed before the lock is probed.
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_FALSE(LockHeld(dir.path())) << "a killed copy leaves no stale lock";
    EXPECT_EQ(RunGame(dataDir, err).exitCode, 0);
    fs::remove(err);
}

}  // namespace
