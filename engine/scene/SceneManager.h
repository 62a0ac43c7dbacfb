#pragma once
// Scenes by name. A scene is built by a registered builder (code that creates its objects and
// wires their references: our "editor data"). Loads may be synchronous or spread over frames
// with progress; an asynchronous load can hold its activation, and additive loads keep the
// scenes already loaded.
//
// An asynchronous load reports progress up to 0.9 while it loads; it stays at 0.9 while
// allowSceneActivation is false; once allowed, the scene is built and activated (Awake, OnEnable)
// on the next frame's early phase, progress becomes 1 and isDone true, then `completed` runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::function<void(AsyncOperation&)> completed;
    // Set once the scene exists (loads only).
    Scene* scene = nullptr;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene& scene)>;

    static void Register(const std::string& name, Builder builder);
    [[nodiscard]] static bool IsRegistered(const std::string& name);

    // Builds and activates at once. Single mode unloads every other scene first
    // (objects marked to survive scene changes stay). Null and an error line for an unknown name.
    static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads on the next frame's early phase.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static void UnloadScene(Scene& scene);

    [[nodiscard]] static Scene* GetActiveScene();
    [[nodiscard]] static Scene* GetSceneByName(const std::string& name);
    [[nodiscard]] static size_t sceneCount();

    // Pictures a scene's build will load, decoded on the resource workers from the moment an
    // asynchronous load of it starts (Resources::Prefetch), so the build does not decode them on the
    // frame it runs. Entries ending in '/' are folders (every picture under them). Synchronous
    // loads build at once and prefetch nothing. Adds to what the scene already has.
    static void AddPrefetch(const std::string& name, std::vector<std::string> pictures);
    // Starts the scene's prefetch now, ahead of a load (of either kind) that comes later: a
    // window can decode its first scene's pictures while it opens.
    static void Prefetch(const std::string& name);

    // Frames a load takes to reach 0.9 (the "loading" part). Default 3.
    static void SetLoadFrames(int frames);

    // Advances pending operations; the frame loop calls it in its early phase (Install does that).
    static void Update();
    // Registers Update with the runtime. Call once after each Runtime::Reset.
    static void Install();
    // Forgets pending operations and registered builders; for tests.
    static void Reset();
};

}  // namespace engine
