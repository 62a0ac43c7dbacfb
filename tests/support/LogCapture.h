#pragma once
// Collects log lines while it lives, for tests that check "one error line".
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

struct LogLine {
    std::string message;
    engine::LogType type;
};

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
    // Errors and asserts.
    [[nodiscard]] int ErrorCount() const;
    [[nodiscard]] int CountContaining(const std::string& text) const;
    [[nodiscard]] std::string Dump() const;
    void Clear() { lines_.clear(); }

  private:
    engine::Log::SubscriberId id_;
    std::vector<LogLine> lines_;
};

}  // namespace testing_support
