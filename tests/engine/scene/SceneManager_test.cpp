// Scenes by name: single and additive loads, held activation, unloads, unknown names.
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/headless/EngineSystems.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/resources/Resources.h"
#include "tests/engine/resources/ResourceTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

// Shared by all Counter objects and outlives each test, so SetUp has to zero it.
int g_awakes = 0;
class Counter : public engine::Behaviour {
  protected:
    void Awake() override { ++g_awakes; }
};

class SceneManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetEngine();
        g_awakes = 0;
        for (const char* name : {"A", "B", "Shop"}) {
            // Captures the pointer by value. It points to a string literal, so it is still valid
            // when the builder runs after the loop.
            engine::SceneManager::Register(name, [name](engine::Scene& scene) {
                // The scene is passed explicitly because during an additive load the active scene
                // is a different one.
                engine::Runtime::Get()
                    .CreateObject(std::string(name) + "Root", nullptr, &scene)
                    .AddComponent<Counter>();
            });
        }
    }
    void TearDown() override { engine::ResetEngine(); }
    engine::HeadlessBackend backend;
};

TEST_F(SceneManagerTest, SingleLoadReplacesAndAdditiveKeeps) {
    engine::SceneManager::LoadScene("A");
    engine::SceneManager::LoadScene("Shop", engine::LoadSceneMode::Additive);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2u);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "A")
        << "an additive load leaves the active scene";
    engine::SceneManager::LoadScene("B");
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1u);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "B");
    // One Awake for each root built: A, Shop and B.
    EXPECT_EQ(g_awakes, 3);
}

TEST_F(SceneManagerTest, HeldActivationWaitsAtNinetyPercent) {
    auto op = engine::SceneManager::LoadSceneAsync("B");
    // Cleared before the first step, so no frame can activate the scene.
    op->allowSceneActivation = false;
    int completed = 0;
    op->completed = [&](engine::AsyncOperation&) { ++completed; };
    backend.Steps(10);
    // A held load stops at exactly this value; 1.0 comes only with activation.
    EXPECT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(g_awakes, 0) << "nothing of the scene wakes before activation";
    op->allowSceneActivation = true;
    // One step after the release has to be enough to build the scene, finish the operation and
    // call completed.
    backend.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(g_awakes, 1);
    auto unload = engine::SceneManager::UnloadSceneAsync("B");
    backend.Step();
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("B"), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneIsOneErrorLine) {
    testing_support::LogCapture log;
    EXPECT_EQ(engine::SceneManager::LoadScene("Nowhere"), nullptr);
    // The background form returns an operation that is already done instead of null, so code
    // waiting on it does not wait forever.
    EXPECT_TRUE(engine::SceneManager::LoadSceneAsync("Nowhere")->isDone);
    EXPECT_EQ(log.ErrorCount(), 2);
}

// A background load starts decoding the scene's pictures at once; a synchronous load builds at
// once and prefetches nothing.
TEST_F(SceneManagerTest, BackgroundLoadsPrefetchTheScenesPictures) {
    engine::testing::TempFolder content;
    content.WritePng("Shop/wall.png", engine::testing::PositionTexture(3, 3));
    content.WritePng("Shop/Props/lamp.png", engine::testing::PositionTexture(2, 2));
    content.WritePng("Loose.png", engine::testing::PositionTexture(1, 1));
    engine::Resources::SetRoots({content.path()});
    // Calls for the same scene add up: the folder brings wall and lamp, the next call brings
    // Loose.
    engine::SceneManager::AddPrefetch("Shop", {"Shop/"});
    engine::SceneManager::AddPrefetch("Shop", {"Loose"});

    engine::SceneManager::LoadScene("Shop");
    EXPECT_EQ(engine::Resources::PrefetchedCount(), 0u);

    auto op = engine::SceneManager::LoadSceneAsync("Shop", engine::LoadSceneMode::Additive);
    // All 3 are asked for inside LoadSceneAsync, before any step has run.
    EXPECT_EQ(engine::Resources::PrefetchedCount(), 3u);
    // Loading a prefetched picture claims it, so the count drops from 3 to 2.
    EXPECT_NE(engine::Resources::Load<engine::Texture2D>("Shop/Props/lamp"), nullptr);
    EXPECT_EQ(engine::Resources::PrefetchedCount(), 2u);
    // Called here because the content folder is a local and is gone before TearDown runs.
    engine::Resources::Reset();
}

}  // namespace
