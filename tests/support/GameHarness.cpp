/*
 * Runs the Game scene one session at a time: Start clears the engine and game state, points
 * storage at the data folder, loads the scene and steps one frame. The running_ flag tells
 * TearDown whether there is a session to undo, so both Start and the destructor can call it. The
 * data folder is chosen once, in the constructor, so stored settings carry over from one session
 * to the next.
 */
#include "tests/support/GameHarness.h"

#include "engine/headless/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/ResettableStatics.h"
#include "game/customers/CharacterManager.h"
#include "game/scenes/ContentLoader.h"
#include "game/scenes/GameScenes.h"

namespace testing_support {

GameHarness::GameHarness(HarnessOptions options) : options_(options), backend_(options.fixedDeltaTime) {
    if (options_.dataDir) {
        dataDir_ = *options_.dataDir;
    } else {
        // With a caller's folder tempDir_ stays empty, so that folder is not deleted with the
        // harness.
        tempDir_.emplace("parlour-game");
        dataDir_ = tempDir_->path();
    }
}

GameHarness::~GameHarness() {
    // Runs before the members are destroyed, so settings are closed while a temporary folder still
    // exists.
    TearDown();
}

void GameHarness::Start() {
    TearDown();
    engine::ResetEngine(options_.seed);
    engine::Resources::SetRoots(engine::Resources::DefaultRoots());
    ResetGameStatics();
    content::LoadStrings("en");
    engine::Platform::Reset();
    engine::Platform::SetPersistentDataPath(dataDir_.string());
    // Opened before the scene loads, so that code run by the loading finds the stored values.
    engine::Settings::Open(dataDir_.string());
    RegisterGameScenes();
    engine::SceneManager::LoadScene("Game");
    running_ = true;
    // Done between loading and the first step, so the flow object is already inactive when the
    // first frame runs.
    if (!options_.customers)
        if (GameManager* gm = GameManager::Instance.get())
            if (auto* flow = gm->characterManager.get()) flow->gameObject().SetActive(false);
    if (options_.beforeFirstFrame) options_.beforeFirstFrame();
    backend_.Step();
}

void GameHarness::Restart() {
    Start();
}

void GameHarness::TearDown() {
    if (!running_) return;
    engine::ResetEngine(options_.seed);
    ResetGameStatics();
    engine::Settings::Close();
    running_ = false;
}

GameManager* GameHarness::gameManager() const {
    return GameManager::Instance.get();
}

int32_t GameHarness::GetInt(std::string_view key, int32_t fallback) const {
    return engine::Settings::GetInt(key, fallback);
}
std::string GameHarness::GetString(std::string_view key, std::string_view fallback) const {
    return engine::Settings::GetString(key, fallback);
}
bool GameHarness::HasKey(std::string_view key) const {
    return engine::Settings::HasKey(key);
}

}  // namespace testing_support
