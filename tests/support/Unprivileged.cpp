/*
 * Runs the body directly for an ordinary user, and in a forked child with lowered ids for root,
 * then turns the child's exit status into a test result. In the forked case, changes the body
 * makes to variables stay in the child, so results must travel through files or expectations.
 */
#include "tests/support/Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

namespace testing_support {
namespace {

// The conventional unprivileged ids; no lookup, so it works without a passwd entry.
constexpr uid_t kNobodyUid = 65534;
constexpr gid_t kNobodyGid = 65534;

void HandOver(const std::filesystem::path& root) {
    std::error_code ec;
    // lchown changes a link itself and not its target, so files outside the root keep their owner.
    if (lchown(root.c_str(), kNobodyUid, kNobodyGid) != 0) return;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(root, ec))) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
        lchown(entry.path().c_str(), kNobodyUid, kNobodyGid);
}

}  // namespace

bool RunUnprivileged(const std::vector<std::filesystem::path>& handOver, const std::function<void()>& body,
                     std::string& why) {
    if (geteuid() != 0) {
        body();
        return true;
    }
    for (const auto& path : handOver) HandOver(path);
    // Output still buffered at the fork would otherwise be printed by both processes.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        why = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    // Groups are dropped before the user id, because after setuid the process may no longer change
    // them.
    if (pid == 0) {
        // The child: drop root for good, run, and report through the exit status.
        if (setgroups(0, nullptr) != 0 || setgid(kNobodyGid) != 0 || setuid(kNobodyUid) != 0) _exit(77);
        if (geteuid() == 0) _exit(77);
        body();
        std::fflush(nullptr);
        // _exit skips destructors and exit handlers, so the child does not clean up things the
        // parent still uses.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
        why = "cannot switch to an unprivileged user id";
        return false;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the unprivileged part failed (its failures are printed above), status " << status;
    return true;
}

}  // namespace testing_support
