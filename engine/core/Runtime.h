#pragma once
// The running world: scenes, the behaviours in creation order, the routine scheduler, objects
// waiting to be destroyed, and the frame loop that ties them together. One per process; tests
// call Reset() between cases.
//
// Frame order (Step): input (the backend polls before calling Step) and the engine systems of the
// early phase (resource and scene loads); then Start for behaviours that became ready since the
// last frame; then Update, in creation order, of the behaviours that are active, enabled and have
// an Update of their own (no others are visited); then the routines waiting for the next frame or
// for elapsed time; then LateUpdate; then the render systems; then the routines waiting for the
// end of the frame; last, the destroyed objects and components go.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

// A template that Instantiate builds: the build function fills the new root object.
struct Prefab {
    std::string name;
    std::function<void(Object& root)> build;
};

enum class FramePhase { Early, Render, Late };

class Runtime {
  public:
    static Runtime& Get();
    // Destroys every scene and routine and forgets every system; Time is reset too.
    void Reset();

    // ---- scenes ----
    Scene& CreateScene(const std::string& name);
    void UnloadScene(Scene& scene);
    [[nodiscard]] Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    [[nodiscard]] Scene* FindScene(const std::string& name) const;
    [[nodiscard]] std::vector<Scene*> scenes() const;
    // The scene of objects that survive scene changes.
    Scene& persistentScene();

    // ---- objects ----
    // A new object under `parent`, or a root of `scene` (default: the active scene).
    Object& CreateObject(std::string name, Object* parent = nullptr, Scene* scene = nullptr);
    Object& Instantiate(const Prefab& prefab, Object* parent = nullptr);
    void Destroy(Object& object);
    void Destroy(Component& component);
    void DestroyImmediate(Object& object);
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(Object& object);

    // While a build is open, components added get Awake/OnEnable only when the outermost build
    // closes, in creation order: a scene builder can wire references before anyone wakes.
    void BeginBuild();
    void EndBuild();

    // ---- frame ----
    void Step(float unscaledDeltaSeconds);
    using SystemId = uint64_t;
    SystemId AddSystem(FramePhase phase, std::function<void()> system);
    void RemoveSystem(SystemId id);

    [[nodiscard]] RoutineScheduler& routines() { return scheduler_; }
    [[nodiscard]] size_t BehaviourCount() const;

  private:
    friend class Object;
    friend class Behaviour;
    Runtime() = default;
    ~Runtime() { Reset(); }

    void OnComponentAttached(Component& component);
    void Activate(Behaviour& behaviour);
    void OnHierarchyActivated(Object& root);
    void OnHierarchyDeactivated(Object& root);
    void TearDown(Behaviour& behaviour);
    void TearDownTree(Object& object);
    void Forget(Behaviour& behaviour);
    void StartPending();
    void ProcessDestroyQueue();
    void RunSystems(FramePhase phase);
    // Something that decides whether a behaviour takes part in Update or LateUpdate changed
    // (attached, enabled, activeness in the hierarchy): the lists are rebuilt before next use.
    void StepListsChanged() { stepListsDirty_ = true; }
    void RebuildStepLists();
    // Update (late: LateUpdate) of the listed behaviours created before the pass began.
    void RunStepPass(bool late);

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    std::vector<Behaviour*> behaviours_;  // creation order; null where destroyed
    size_t forgotten_ = 0;                // nulls in behaviours_
    uint64_t nextOrder_ = 1;
    // Active, enabled behaviours with their own Update / LateUpdate, in creation order; null
    // where destroyed or found to have none since the last rebuild.
    std::vector<Behaviour*> updateList_;
    std::vector<Behaviour*> lateList_;
    bool stepListsDirty_ = true;
    std::vector<Behaviour*> pendingStart_;  // awoken, not yet started
    std::vector<Behaviour*> starting_;      // this frame's Start calls; null where destroyed
    std::vector<Behaviour*> buildQueue_;
    int buildDepth_ = 0;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    struct System {
        SystemId id;
        FramePhase phase;
        std::function<void()> run;
    };
    std::vector<System> systems_;
    SystemId nextSystemId_ = 1;
    RoutineScheduler scheduler_;
    bool resetting_ = false;
};

// Shorthands for game code.
inline Object& CreateObject(std::string name, Object* parent = nullptr) {
    return Runtime::Get().CreateObject(std::move(name), parent);
}
inline Object& Instantiate(const Prefab& prefab, Object* parent = nullptr) {
    return Runtime::Get().Instantiate(prefab, parent);
}
inline void Destroy(Object& object) {
    Runtime::Get().Destroy(object);
}
inline void Destroy(Component& component) {
    Runtime::Get().Destroy(component);
}

}  // namespace engine
