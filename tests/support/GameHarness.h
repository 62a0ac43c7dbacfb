#pragma once
// Builds the real Game scene headless over a temporary data folder, steps frames, feeds
// scripted input and reads stored settings. Each harness starts from a fresh process state;
// Restart() is a new run of the game on the same data folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/headless/HeadlessBackend.h"
#include "tests/support/TempDir.h"

class GameManager;

namespace testing_support {

struct HarnessOptions {
    [[nodiscard]] static HarnessOptions WithoutCustomers() {
        HarnessOptions o;
        o.customers = false;
        return o;
    }

    uint64_t seed = 1;
    float fixedDeltaTime = engine::HeadlessBackend::kDefaultFrameTime;
    // Run on this folder instead of a fresh temporary one.
    std::optional<std::filesystem::path> dataDir;
    // Runs after the scene is built (Awake done) and before the first frame (Start).
    std::function<void()> beforeFirstFrame;
    // False: the customer flow is switched off, so no customer walks in and starts a level by
    // itself (for tests that drive one screen on their own).
    bool customers = true;
};

class GameHarness {
  public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Loads the Game scene (Awake runs) and steps one frame (Start runs).
    void Start();
    // Tears the game down and starts it again on the same data folder, as a new process would.
    void Restart();

    void Step(int frames = 1) { backend_.Steps(frames); }
    void StepSeconds(float seconds) { backend_.StepSeconds(seconds); }
    engine::HeadlessBackend& backend() { return backend_; }

    [[nodiscard]] const std::filesystem::path& dataDir() const { return dataDir_; }
    [[nodiscard]] GameManager* gameManager() const;

    [[nodiscard]] int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = "") const;
    [[nodiscard]] bool HasKey(std::string_view key) const;

  private:
    void TearDown();

    HarnessOptions options_;
    std::optional<TempDir> tempDir_;
    std::filesystem::path dataDir_;
    engine::HeadlessBackend backend_;
    bool running_ = false;
};

}  // namespace testing_support
