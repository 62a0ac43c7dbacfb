#pragma once
// Running the real program from a test with its output kept: the exit code, stdout and stderr,
// and a time limit so that a run that hangs fails the test instead of the suite.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace app_test {

inline std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct Outcome {
    int code = -1;
    std::string out, err;
};

// The program with its stdout and stderr kept; killed after two minutes (a sanitizer build is slow), so a
// hang fails the test.
inline Outcome Parlour(const std::string& args) {
    const testing_support::TempDir dir("parlour-run");
    const std::filesystem::path out = dir.path() / "out", err = dir.path() / "err";
    const std::string command = "timeout -s KILL 120 " + std::string(PARLOUR_BINARY) + " " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}

}  // namespace app_test
