#pragma once
// A fresh folder under $TMPDIR (or /tmp) for a benchmark's settings store; the store is closed
// and the folder removed when it goes.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Settings.h"

class BenchFolder {
  public:
    explicit BenchFolder(const char* name = "parlour-settings-bench") {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/" + name + "-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        engine::Settings::Reset();
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    [[nodiscard]] const std::string& Path() const { return path_; }

  private:
    std::string path_;
};
