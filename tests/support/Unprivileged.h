#pragma once
// Runs part of a test as an ordinary user, so that permission bits stop it as they stop a
// player (root writes into read-only folders and files). As root the body runs in a forked
// child under the `nobody` user id, after the given paths are handed to that user; otherwise
// it runs in this process. Failures in the child are printed there and fail the calling test.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Returns false with `why` when no unprivileged user can be had (then skip the test). The
// body's expectations count as the test's; a failure in the child fails the test here.
bool RunUnprivileged(const std::vector<std::filesystem::path>& handOver, const std::function<void()>& body,
                     std::string& why);

}  // namespace testing_support
