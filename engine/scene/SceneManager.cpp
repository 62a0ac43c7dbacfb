/*
 * Builds and unloads scenes by name, at once or over several frames. Synchronous loads go straight
 * to Build; asynchronous loads and unloads wait in one pending list that Update steps through, and
 * a load ends in the same Build. Builders, picture lists and pending work share a single State, so
 * a scene has to be registered before a load asks for it. Install has to hook Update into the
 * runtime, or something else has to call it, for pending work to advance.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// One queued load or unload. The operation is shared with the caller, who reads progress from it
// and may set its activation flag or completion handler while it waits.
struct Pending {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    int framesLoaded = 0;
};

struct State {
    std::map<std::string, SceneManager::Builder> builders;
    std::map<std::string, std::vector<std::string>> prefetch;
    std::vector<Pending> pending;
    int loadFrames = 3;
    Runtime::SystemId system = 0;
};

// Created on first use, so a scene can be registered during static initialisation of another
// source file.
State& S() {
    static State s;
    return s;
}

Scene* Build(const std::string& name, LoadSceneMode mode) {
    auto it = S().builders.find(name);
    // Checked before anything is unloaded, so a wrong name leaves the current scenes in place.
    if (it == S().builders.end()) {
        Log::Error("SceneManager: no scene named '" + name + "' is registered");
        return nullptr;
    }
    Runtime& rt = Runtime::Get();
    if (mode == LoadSceneMode::Single) {
        for (Scene* s : rt.scenes())
            if (s != &rt.persistentScene()) rt.UnloadScene(*s);
    }
    Scene& scene = rt.CreateScene(name);
    // Runs before previousActive is read: in Single mode, or when no scene was active,
    // previousActive is then the new scene itself and there is nothing to switch back to.
    if (mode == LoadSceneMode::Single || !rt.activeScene()) rt.SetActiveScene(scene);
    // Objects a builder creates without a parent go into this scene.
    Scene* previousActive = rt.activeScene();
    rt.SetActiveScene(scene);
    rt.BeginBuild();
    SceneManager::Builder builder = it->second;  // copy: a builder may register scenes
    {
        FrameProfile::Scope build(ProfilePhase::SceneBuild);
        builder(scene);
    }
    rt.EndBuild();
    // An additive load borrows the active slot only for the build. If A was active and B is added,
    // B is active while its builder runs, then A again.
    if (mode == LoadSceneMode::Additive && previousActive && previousActive != &scene)
        rt.SetActiveScene(*previousActive);
    return &scene;
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    S().builders[name] = std::move(builder);
}
bool SceneManager::IsRegistered(const std::string& name) {
    return S().builders.count(name) > 0;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    return Build(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // An unknown name returns an operation that is already done with a null scene, so code waiting
    // on isDone does not hang but must check scene.
    if (!IsRegistered(name)) {
        Log::Error("SceneManager: no scene named '" + name + "' is registered");
        op->isDone = true;
        return op;
    }
    Prefetch(name);
    S().pending.push_back({op, name, mode, false, 0});
    return op;
}

// The name is looked up when Update reaches the entry, not here. If no such scene exists by then,
// the operation still finishes. The mode passed along is not used for unloads.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({op, name, LoadSceneMode::Additive, true, 0});
    return op;
}

void SceneManager::UnloadScene(Scene& scene) {
    Runtime::Get().UnloadScene(scene);
}

Scene* SceneManager::GetActiveScene() {
    return Runtime::Get().activeScene();
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
    return Runtime::Get().FindScene(name);
}
size_t SceneManager::sceneCount() {
    Runtime& rt = Runtime::Get();
    size_t n = 0;
    // Each comparison adds 0 or 1, leaving the scene with this name out of the count.
    for (Scene* s : rt.scenes()) n += s->name() != "DontDestroyOnLoad";
    return n;
}

void SceneManager::Prefetch(const std::string& name) {
    auto it = S().prefetch.find(name);
    if (it == S().prefetch.end()) return;
    for (const std::string& picture : it->second) {
        if (!picture.empty() && picture.back() == '/')
            Resources::PrefetchFolder(picture);
        else
            Resources::Prefetch(picture);
    }
}

// Entries are appended without looking for duplicates.
void SceneManager::AddPrefetch(const std::string& name, std::vector<std::string> pictures) {
    auto& list = S().prefetch[name];
    list.insert(list.end(), std::make_move_iterator(pictures.begin()),
                std::make_move_iterator(pictures.end()));
}

void SceneManager::SetLoadFrames(int frames) {
    // With 0, a load would skip the progress branch in Update and activate without ever reporting
    // 0.9.
    S().loadFrames = std::max(1, frames);
}

void SceneManager::Update() {
    // Completing an operation may start another: take the list first.
    std::vector<Pending> work = std::move(S().pending);
    // A moved-from vector is only promised to be valid, not empty, so it is cleared before
    // handlers can add to it.
    S().pending.clear();
    std::vector<Pending> keep;
    for (Pending& p : work) {
        AsyncOperation& op = *p.op;
        if (p.unload) {
            if (Scene* s = Runtime::Get().FindScene(p.name)) Runtime::Get().UnloadScene(*s);
            op.progress = 1;
            op.isDone = true;
            if (op.completed) op.completed(op);
            continue;
        }
        // With 3 load frames, progress reads 0.3, 0.6 and 0.9 on the first three updates, and the
        // scene is built on the fourth at the earliest.
        if (p.framesLoaded < S().loadFrames) {
            ++p.framesLoaded;
            // Exactly 0.9 once loaded: waiters compare against that value.
            op.progress = p.framesLoaded == S().loadFrames ? 0.9f
                                                           : 0.9f * static_cast<float>(p.framesLoaded) /
                                                                 static_cast<float>(S().loadFrames);
            keep.push_back(std::move(p));
            continue;
        }
        // A held load keeps its frame count, so it comes straight back to this test on each
        // update, and entries after it still advance.
        if (!op.allowSceneActivation) {
            keep.push_back(std::move(p));
            continue;
        }
        op.scene = Build(p.name, p.mode);
        op.progress = 1;
        op.isDone = true;
        // Runs last so the handler sees the scene and the finished state. The entry in work still
        // owns the operation, so it survives a handler that drops the caller's pointer.
        if (op.completed) op.completed(op);
    }
    // Operations started by completion handlers are already in S().pending; keep ours first.
    keep.insert(keep.end(), std::make_move_iterator(S().pending.begin()),
                std::make_move_iterator(S().pending.end()));
    S().pending = std::move(keep);
}

void SceneManager::Install() {
    S().system = Runtime::Get().AddSystem(FramePhase::Early, [] { SceneManager::Update(); });
}

// Dropped operations are not marked done, so nothing should still be waiting on them. The frame
// count returns to the default in State, while the system added by Install is left registered.
void SceneManager::Reset() {
    S().pending.clear();
    S().builders.clear();
    S().prefetch.clear();
    S().loadFrames = 3;
}

}  // namespace engine
