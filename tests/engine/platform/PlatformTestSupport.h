#pragma once
// Small fixtures shared by the platform tests: a temporary folder and a log capture.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace parlour_test {

// A fresh folder for one test, removed with everything in it at the end.
class TempFolder : public testing_support::TempDir {
  public:
    TempFolder() : TempDir("parlour-platform") {}
    const std::filesystem::path& Path() const { return path(); }
    std::string operator/(const std::string& name) const { return (path() / name).string(); }
};

// Collects the error lines logged while it lives.
class ErrorCapture {
  public:
    ErrorCapture() {
        id_ = engine::Log::Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error) errors_.push_back(message);
            });
    }
    ~ErrorCapture() { engine::Log::Unsubscribe(id_); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    const std::vector<std::string>& Errors() const { return errors_; }
    // The lines so far, and start counting afresh.
    std::vector<std::string> Take() { return std::exchange(errors_, {}); }

  private:
    engine::Log::SubscriberId id_ = 0;
    std::vector<std::string> errors_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace parlour_test
