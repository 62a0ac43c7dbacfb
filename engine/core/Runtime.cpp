/*
 * Carries objects and behaviours from creation through activation and frame steps to teardown. An
 * attached behaviour is recorded in creation order, woken by Activate at once, at the end of the
 * outermost build, or when its object becomes active, and then queued for Start. Update and
 * LateUpdate work from lists that are rebuilt only after something marks them dirty. Teardown
 * calls the handlers, and Forget then nulls list entries instead of erasing them, so passes that
 * walk by index keep their place. Step closes those gaps in the creation list at the end of the
 * frame.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Built on the first call; its destructor runs Reset, so teardown handlers of whatever is still
// alive run at process exit.
Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

// The order and system id counters keep counting across a reset, so an id handed out earlier
// cannot match a system added later.
void Runtime::Reset() {
    resetting_ = true;
    scheduler_.StopAll();
    // Tear down in reverse creation order so later objects go before the ones they used.
    while (!scenes_.empty()) {
        Scene& scene = *scenes_.back();
        for (auto it = scene.roots_.rbegin(); it != scene.roots_.rend(); ++it) TearDownTree(**it);
        scenes_.pop_back();
    }
    activeScene_ = nullptr;
    persistentScene_ = nullptr;
    behaviours_.clear();
    forgotten_ = 0;
    updateList_.clear();
    lateList_.clear();
    stepListsDirty_ = true;
    pendingStart_.clear();
    starting_.clear();
    buildQueue_.clear();
    buildDepth_ = 0;
    destroyObjects_.clear();
    destroyComponents_.clear();
    systems_.clear();
    // The OnDisable and OnDestroy handlers above may have started new routines after the first
    // StopAll.
    scheduler_.StopAll();
    Time::Reset();
    resetting_ = false;
}

// ---- scenes ----

Scene& Runtime::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes_.back();
    // The persistent scene does not count as a real active scene, so the next created scene
    // replaces it. Otherwise the active scene stays as it is.
    if (!activeScene_ || activeScene_ == persistentScene_) activeScene_ = &scene;
    return scene;
}

void Runtime::UnloadScene(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    scene.loaded_ = false;
    // Copy the list of roots: OnDestroy handlers may create or move objects.
    std::vector<Object*> roots;
    for (auto& r : scene.roots_) roots.push_back(r.get());
    for (auto r = roots.rbegin(); r != roots.rend(); ++r) TearDownTree(**r);
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(std::find(scenes_.begin(), scenes_.end(), nullptr));
    if (activeScene_ == &scene) {
        activeScene_ = nullptr;
        // There is no break, so the last match wins: with A, B and C loaded, unloading an active C
        // makes B active. If only the persistent scene is left, the active scene stays null.
        for (auto& s : scenes_)
            if (s.get() != persistentScene_) activeScene_ = s.get();
    }
    // The objects are freed only now, when neither scenes_ nor activeScene_ refers to the scene.
    owned.reset();
}

// With duplicate names the earliest created scene wins, and the persistent scene is not found even
// by its own name.
Scene* Runtime::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name && s.get() != persistentScene_) return s.get();
    return nullptr;
}

std::vector<Scene*> Runtime::scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

Scene& Runtime::persistentScene() {
    if (!persistentScene_) {
        // Added directly, because CreateScene would make it the active scene when there is none.
        scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
        persistentScene_ = scenes_.back().get();
    }
    return *persistentScene_;
}

// ---- objects ----

Object& Runtime::CreateObject(std::string name, Object* parent, Scene* scene) {
    // A child takes its scene and activeness from the parent; the scene argument is ignored here.
    if (parent) {
        auto object = std::unique_ptr<Object>(new Object(std::move(name), parent->scene_));
        object->parent_ = parent;
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        Object& ref = *object;
        parent->children_.push_back(std::move(object));
        return ref;
    }
    if (!scene) scene = activeScene_;
    // CreateScene also makes this scene active, so later roots without a scene join it instead of
    // each getting their own.
    if (!scene) scene = &CreateScene("Untitled");
    auto object = std::unique_ptr<Object>(new Object(std::move(name), scene));
    Object& ref = *object;
    scene->roots_.push_back(std::move(object));
    return ref;
}

Object& Runtime::Instantiate(const Prefab& prefab, Object* parent) {
    BeginBuild();
    Object& root = CreateObject(prefab.name, parent);
    if (prefab.build) prefab.build(root);
    EndBuild();
    return root;
}

void Runtime::Destroy(Object& object) {
    // The object stays alive until the destroy queue runs, so repeated calls in the meantime must
    // not queue it again.
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyObjects_.emplace_back(&object);
}

void Runtime::Destroy(Component& component) {
    destroyComponents_.emplace_back(&component);
}

void Runtime::DestroyImmediate(Object& object) {
    // Handlers run while the subtree is still linked; releasing the owning pointer below then
    // frees the object and its descendants.
    TearDownTree(object);
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
        if (it != siblings.end()) siblings.erase(it);
    } else if (object.scene_) {
        auto owned = object.scene_->TakeRoot(object);
    }
}

void Runtime::DestroyImmediate(Component& component) {
    if (auto* behaviour = component.AsBehaviour()) TearDown(*behaviour);
    Object& owner = component.gameObject();
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != owner.components_.end()) owner.components_.erase(it);
}

void Runtime::DontDestroyOnLoad(Object& object) {
    if (object.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object.name() + "' has a parent");
        return;
    }
    Scene& target = persistentScene();
    if (object.scene_ == &target || !object.scene_) return;
    auto owned = object.scene_->TakeRoot(object);
    if (owned) target.AddRoot(std::move(owned));
}

void Runtime::BeginBuild() {
    ++buildDepth_;
}

void Runtime::EndBuild() {
    if (buildDepth_ == 0) {
        Log::Assert("Runtime::EndBuild without a matching BeginBuild");
        return;
    }
    // Builds nest: at depth 2 the first EndBuild only lowers it to 1, and the second reaches 0 and
    // wakes the queue.
    if (--buildDepth_ > 0) return;
    // Awake and OnEnable in creation order. Awake may add components (they queue behind).
    for (size_t i = 0; i < buildQueue_.size(); ++i) {
        Behaviour* b = buildQueue_[i];
        if (b && !b->destroyed_ && b->gameObject().ActiveInHierarchy()) Activate(*b);
    }
    buildQueue_.clear();
}

void Runtime::OnComponentAttached(Component& component) {
    auto* behaviour = component.AsBehaviour();
    if (!behaviour) return;
    // order_ stays fixed for life and decides the calling order, while slot_ is only the current
    // index and is renumbered when Step compacts the list.
    behaviour->order_ = nextOrder_++;
    behaviour->slot_ = behaviours_.size();
    behaviours_.push_back(behaviour);
    stepListsDirty_ = true;
    if (buildDepth_ > 0) {
        buildQueue_.push_back(behaviour);
    } else if (component.gameObject().ActiveInHierarchy()) {
        Activate(*behaviour);
    }
}

// Awake runs once, even for a disabled behaviour, while OnEnable also needs enabled_. Both flags
// are set before their handlers, so a nested activation does not call the same handler again.
// Queuing for Start before Awake keeps this behaviour ahead of those its Awake creates.
void Runtime::Activate(Behaviour& b) {
    if (b.destroyed_) return;
    if (!b.awoken_) {
        b.awoken_ = true;
        pendingStart_.push_back(&b);
        b.Awake();
        if (b.destroyed_ || !b.gameObject().ActiveInHierarchy()) return;
    }
    if (b.enabled_ && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        b.OnEnable();
    }
}

void Runtime::OnHierarchyActivated(Object& root) {
    if (!root.ActiveInHierarchy()) return;
    // Components of the root first, then its children, depth first.
    std::vector<Behaviour*> list;
    // Awake and OnEnable may add components, so the handlers run over a copied list.
    for (auto& c : root.components_)
        if (auto* b = c->AsBehaviour()) list.push_back(b);
    for (Behaviour* b : list) {
        // Behaviours still in the build queue are left to EndBuild, which wakes them in creation
        // order.
        const bool queued = std::find(buildQueue_.begin(), buildQueue_.end(), b) != buildQueue_.end();
        if (!queued) Activate(*b);
    }
    std::vector<Object*> children;
    for (auto& child : root.children_) children.push_back(child.get());
    for (Object* child : children)
        if (child->activeSelf_) OnHierarchyActivated(*child);
}

void Runtime::OnHierarchyDeactivated(Object& root) {
    for (auto& c : root.components_) {
        auto* b = c->AsBehaviour();
        if (!b) continue;
        if (b->enabledCalled_) {
            // Cleared first, so a nested deactivation or teardown does not call OnDisable twice.
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        scheduler_.StopAllOf(b);  // deactivating an object stops its routines
    }
    for (auto& child : root.children_)
        if (child->activeSelf_) OnHierarchyDeactivated(*child);
}

// Handlers are paired: OnDisable needs an earlier OnEnable, and OnDestroy an earlier Awake. A
// behaviour whose object was never active gets neither, but is still forgotten.
void Runtime::TearDown(Behaviour& b) {
    if (b.destroyed_) return;
    if (b.enabledCalled_) {
        b.enabledCalled_ = false;
        b.OnDisable();
    }
    b.destroyed_ = true;
    if (b.awoken_) b.OnDestroy();
    Forget(b);
}

void Runtime::TearDownTree(Object& object) {
    for (auto it = object.children_.rbegin(); it != object.children_.rend(); ++it) TearDownTree(**it);
    for (auto& c : object.components_)
        if (auto* b = c->AsBehaviour()) TearDown(*b);
}

void Runtime::Forget(Behaviour& b) {
    b.destroyed_ = true;
    scheduler_.StopAllOf(&b);
    // A stored slot can be out of date after a rebuild, so the entry is cleared only if it still
    // holds this behaviour.
    auto clearSlot = [&b](std::vector<Behaviour*>& list, size_t slot) {
        if (slot < list.size() && list[slot] == &b) {
            list[slot] = nullptr;
            return true;
        }
        return false;
    };
    if (clearSlot(behaviours_, b.slot_)) ++forgotten_;
    clearSlot(updateList_, b.updateSlot_);
    clearSlot(lateList_, b.lateSlot_);
    std::replace(pendingStart_.begin(), pendingStart_.end(), &b, static_cast<Behaviour*>(nullptr));
    std::replace(starting_.begin(), starting_.end(), &b, static_cast<Behaviour*>(nullptr));
    std::replace(buildQueue_.begin(), buildQueue_.end(), &b, static_cast<Behaviour*>(nullptr));
}

size_t Runtime::BehaviourCount() const {
    return static_cast<size_t>(
        std::count_if(behaviours_.begin(), behaviours_.end(), [](auto* b) { return b; }));
}

// ---- frame ----

Runtime::SystemId Runtime::AddSystem(FramePhase phase, std::function<void()> system) {
    const SystemId id = nextSystemId_++;
    systems_.push_back({id, phase, std::move(system)});
    return id;
}

void Runtime::RemoveSystem(SystemId id) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void Runtime::RunSystems(FramePhase phase) {
    // Index loop over a snapshot: a system may add or remove systems.
    const size_t count = systems_.size();
    for (size_t i = 0; i < count && i < systems_.size(); ++i) {
        if (systems_[i].phase != phase) continue;
        // Run a copy, so a system that removes itself does not destroy the function being
        // executed.
        auto run = systems_[i].run;
        run();
    }
}

void Runtime::StartPending() {
    if (pendingStart_.empty()) return;
    starting_.clear();
    size_t kept = 0;
    // Splits the queue in place; kept cannot pass the read position. Pending A, null, B
    // (disabled), C gives starting_ A, C and leaves B pending.
    for (Behaviour* b : pendingStart_) {
        if (!b || b->started_) continue;
        if (b->isActiveAndEnabled()) {
            starting_.push_back(b);
        } else {
            pendingStart_[kept++] = b;
        }
    }
    pendingStart_.resize(kept);
    // By index: a Start may awaken behaviours, which queue behind in pendingStart_, and Forget
    // nulls the entries of any that an earlier Start destroyed.
    for (size_t i = 0; i < starting_.size(); ++i) {
        Behaviour* b = starting_[i];
        if (!b) continue;
        if (!b->isActiveAndEnabled()) {  // an earlier Start disabled this one
            pendingStart_.push_back(b);
            continue;
        }
        b->started_ = true;
        b->Start();
    }
    starting_.clear();
}

// Walking behaviours_ in creation order leaves both lists sorted by order_, which RunStepPass
// needs for its early break and its binary search. The slots let Forget find an entry without
// searching.
void Runtime::RebuildStepLists() {
    stepListsDirty_ = false;
    updateList_.clear();
    lateList_.clear();
    for (Behaviour* b : behaviours_) {
        if (!b || !b->isActiveAndEnabled()) continue;
        if (b->updates_) {
            b->updateSlot_ = updateList_.size();
            updateList_.push_back(b);
        }
        if (b->lateUpdates_) {
            b->lateSlot_ = lateList_.size();
            lateList_.push_back(b);
        }
    }
}

void Runtime::RunStepPass(bool late) {
    // Behaviours created during the pass wait for the next frame (they have not started yet).
    const uint64_t bound = nextOrder_;
    if (stepListsDirty_) RebuildStepLists();
    std::vector<Behaviour*>& list = late ? lateList_ : updateList_;
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        if (b->order_ >= bound) break;
        if (!b->started_ || !b->isActiveAndEnabled()) continue;
        // Copied before the call, because the behaviour may be destroyed by its own step.
        const uint64_t order = b->order_;
        if (late) {
            b->LateUpdate();
        } else {
            b->Update();
        }
        // Still listed means still alive: Forget nulls the entry of a destroyed behaviour.
        if (list[i] == b && !(late ? b->lateUpdates_ : b->updates_)) list[i] = nullptr;
        if (stepListsDirty_) {
            // The step changed who takes part: go on after this behaviour in the new list, so
            // one enabled further on still runs this frame and one disabled does not.
            RebuildStepLists();
            // The rebuilt list holds no nulls, so the comparison can read every entry. After order
            // 7, a new list with orders 3, 9, 12 gives index 1; i becomes 0 and the loop moves on
            // to 9. If next is the first entry, i wraps around and ++i brings it back to 0.
            const auto next = std::upper_bound(list.begin(), list.end(), order,
                                               [](uint64_t o, const Behaviour* e) { return o < e->order_; });
            i = static_cast<size_t>(next - list.begin()) - 1;  // the loop's ++i lands on next
        }
    }
}

void Runtime::Step(float unscaledDeltaSeconds) {
    Time::BeginFrame(unscaledDeltaSeconds);
    RunSystems(FramePhase::Early);
    StartPending();
    RunStepPass(false);
    scheduler_.ResumeWaiting(false);
    RunStepPass(true);
    RunSystems(FramePhase::Render);
    scheduler_.ResumeWaiting(true);
    ProcessDestroyQueue();
    RunSystems(FramePhase::Late);
    // Compacting waits until the frame's passes are over. Slots must then be renumbered, or Forget
    // would miss its entry: in A, null, C the slot of C goes from 2 to 1.
    if (forgotten_ > 0) {
        std::erase(behaviours_, nullptr);
        for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
        forgotten_ = 0;
    }
}

void Runtime::ProcessDestroyQueue() {
    // Destroying may queue more (OnDestroy handlers); keep going until the queues are empty.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // The batch is moved to a local because handlers may append to the member queue while it
        // is walked. Entries whose target an earlier teardown already removed come back null and
        // are skipped.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) DestroyImmediate(*c);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects)
            if (Object* o = ref.get()) DestroyImmediate(*o);
    }
}

}  // namespace engine
