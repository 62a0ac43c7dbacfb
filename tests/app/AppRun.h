#pragma once
// Running the real program from a test, and reading what it left in its data folder.
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace app_test {

// Runs parlour with `args`; stdout goes to `output` (discarded when empty). The program's asserts
// are logged again here, so that one in the real program fails the test like one in the test's own
// process (tests/support/AssertListener.h); the rest of its stderr is dropped.
// The exit code, or -1 when it did not exit normally.
inline int RunParlour(const std::string& args, const std::filesystem::path& output = {}) {
    const testing_support::TempDir errDir("parlour-stderr");
    const std::filesystem::path err = errDir.path() / "stderr.txt";
    const std::string out = output.empty() ? "/dev/null" : "'" + output.string() + "'";
    const std::string command =
        std::string(PARLOUR_BINARY) + " " + args + " >" + out + " 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream lines(err);
    const std::string assertTag = "[Assert] ";
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(assertTag))
            engine::Log::Assert("parlour " + args + ": " + line.substr(assertTag.size()));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first column of the first row of `sql` on the database, as text; "<none>" without a row.
inline std::string Query(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* handle = nullptr;
    std::string out = "<none>";
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_count(stmt) > 0) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                out = text ? reinterpret_cast<const char*>(text) : "";
            }
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close(handle);
    return out;
}

// Lines of analytics.jsonl whose "event" is `event`.
inline int CountEvents(const std::filesystem::path& file, const std::string& event) {
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find("\"event\":\"" + event + "\"") != std::string::npos;
    return n;
}

// The bot's level lines in a run's standard output, parsed (a damaged line parses as discarded).
inline std::vector<nlohmann::json> BotLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("{\"level\"")) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

}  // namespace app_test
