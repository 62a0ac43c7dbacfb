#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes (unless Keep() was called, for looking at what a failing test left).
#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
  public:
    explicit TempDir(const std::string& prefix = "parlour-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::string str() const { return path_.string(); }
    void Keep() { keep_ = true; }

  private:
    std::filesystem::path path_;
    bool keep_ = false;
};

}  // namespace testing_support
