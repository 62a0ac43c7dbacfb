/*
 * Runs the shop world behind the store screen: which shop scene is loaded, and where the camera
 * and its parent rig stand. Load requests are numbered; one scene operation runs at a time, and
 * its completion starts the next until the newest request has landed. Camera moves are routines,
 * which the store's messages stop before starting their own. A landed shop gets its lock state and
 * its sections set up before StoreLoaded is published. Init must run first, as it sets Instance,
 * records the home pose and subscribes to the messages.
 */
#include "game/shop/UpgradesManager.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameEvents.h"
#include "game/core/SettingsKeys.h"
#include "game/shop/HireCharactersConfig.h"
#include "game/shop/ShopsConfig.h"
#include "game/shop/UpgradableSection.h"
#include "game/shop/UpgradesShop.h"

using engine::Object;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

engine::Ref<UpgradesManager> UpgradesManager::Instance;

namespace {

// Closing the store from an unlocked shop tilts the camera back to this, not to the remembered rotation.
const Vector3 kHomeCameraEuler{10, 0, 0};

// Takes the first active shop in whichever scene holds it, so it depends on the previous shop's
// scene being gone. AdvanceLoading sees to that by unloading before it loads.
UpgradesShop* FirstActiveShop() {
    for (engine::Scene* scene : engine::Runtime::Get().scenes())
        for (const auto& root : scene->rootObjects())
            if (auto* shop = root->GetComponentInChildren<UpgradesShop>(/*includeInactive=*/false))
                return shop;
    return nullptr;
}

}  // namespace

void UpgradesManager::ResetStatics() {
    Instance.Reset();
}

void UpgradesManager::Init() {
    Instance = this;
    storeIndex = engine::Settings::GetInt(SettingsKeys::CurrentStore, 0);
    const int32_t count = shopsConfig ? shopsConfig->Count() : 0;
    if (count == 0) {
        engine::Log::Error("UpgradesManager: the shop list is empty; no shop world is loaded");
    } else if (storeIndex < 0 || storeIndex >= count) {
        // Only a valid index is ever written; a list that shrank since then falls back to the first shop.
        engine::Log::Error("UpgradesManager: stored \"CurrentStore\" " + std::to_string(storeIndex) +
                           " is not one of the " + std::to_string(count) + " shops; loading shop 0");
        storeIndex = 0;
    }
    // The home pose is recorded before anything moves, so GlideHome has a target from the start;
    // opening the store from home records it again.
    if (Object* cam = CameraObject()) {
        originalCamPos = cam->transform().localPosition;
        originalCamRot = cam->transform().localRotation;
    }
    if (Object* rig = RigObject()) {
        originalPos = rig->transform().position();
        originalRot = rig->transform().rotation();
    }
    if (count > 0) StartRoutine(LoadStore({}));

    // Each handler holds a Ref and tests it, so a message that comes after the manager is gone
    // does nothing.
    Ref<UpgradesManager> self(this);
    GameEvents::Subscribe<GameEvents::UpgradeStoreOpen>([self](const GameEvents::UpgradeStoreOpen& m) {
        if (self) self->OnUpgradeStoreOpen(m.fromHome);
    });
    GameEvents::Subscribe<GameEvents::UpgradeStoreClosed>([self](const GameEvents::UpgradeStoreClosed&) {
        if (self) self->OnUpgradeStoreClosed();
    });
    GameEvents::Subscribe<GameEvents::UpgradeSectionClicked>(
        [self](const GameEvents::UpgradeSectionClicked& m) {
            if (self) self->OnUpgradeSectionClicked(m.section ? m.section->CamPosition() : nullptr);
        });
    GameEvents::Subscribe<GameEvents::ChangeStore>([self](const GameEvents::ChangeStore& m) {
        if (self) self->OnChangeStore(m.next);
    });
    GameEvents::Subscribe<GameEvents::BackFromDrwaing>([self](const GameEvents::BackFromDrwaing&) {
        if (self) self->SetShopActive(true);
    });
    GameEvents::Subscribe<GameEvents::HideTattooRef>([self](const GameEvents::HideTattooRef&) {
        if (self) self->SetShopActive(false);
    });
    GameEvents::Subscribe<GameEvents::LeaveDrawing>([self](const GameEvents::LeaveDrawing&) {
        if (self) self->SetShopActive(true);
    });
    GameEvents::Subscribe<GameEvents::StorePurchased>([self](const GameEvents::StorePurchased&) {
        if (self) self->OnStorePurchased();
    });
}

Object* UpgradesManager::CameraObject() const {
    engine::Camera* camera = engine::Camera::main();
    return camera ? &camera->gameObject() : nullptr;
}

Object* UpgradesManager::RigObject() const {
    Object* cam = CameraObject();
    return cam ? cam->parent() : nullptr;
}

// ---- loading ----

engine::Routine UpgradesManager::LoadStore(std::function<void()> onLoaded) {
    // Waiting for "at least" this serial also releases a request that a newer one overtook: if 3
    // is replaced by 4, landing 4 ends both waits. Stopping the routines drops the wait and its
    // callback but not the loading itself, which is driven by the operations' completions.
    const uint64_t serial = RequestShop(storeIndex);
    co_await engine::Until([this, serial] { return landedSerial_ >= serial; });
    if (onLoaded) onLoaded();
}

uint64_t UpgradesManager::RequestShop(int32_t index) {
    // Only the newest index is kept. If shops 1 and 2 are requested while an unload is still
    // running, shop 1 is skipped and shop 2 is loaded.
    requestIndex_ = index;
    const uint64_t serial = ++requestSerial_;
    AdvanceLoading();
    return serial;
}

engine::Scene* UpgradesManager::AnyShopScene() const {
    // A load that was overtaken never sets loadedScene though its scene is there, so the
    // configured scene names are searched as well.
    if (engine::Scene* scene = loadedScene.get()) return scene;
    if (!shopsConfig) return nullptr;
    for (const auto& shop : shopsConfig->availableShops)
        if (!shop.SceneName().empty())
            if (engine::Scene* scene = engine::SceneManager::GetSceneByName(shop.SceneName())) return scene;
    return nullptr;
}

void UpgradesManager::AdvanceLoading() {
    // While an operation runs there is nothing to start, since its completion calls back here.
    // Equal serials mean that the newest request has been dealt with.
    if (operationRunning_ || landedSerial_ == requestSerial_) return;
    Ref<UpgradesManager> self(this);
    // The shop on show (or one that landed after a newer request) goes first.
    if (engine::Scene* stale = AnyShopScene()) {
        operationRunning_ = true;
        std::shared_ptr<engine::AsyncOperation> unload =
            engine::SceneManager::UnloadSceneAsync(stale->name());
        // Coming back here after each unload removes leftover scenes one at a time, until none is
        // found and the load can start.
        unload->completed = [self](engine::AsyncOperation&) {
            if (!self) return;
            self->operationRunning_ = false;
            self->AdvanceLoading();
        };
        return;
    }
    loadedScene.Reset();
    instantiatedShop_.Reset();
    // Then the requested shop, on top of the scenes already loaded.
    const uint64_t serial = requestSerial_;
    const int32_t index = requestIndex_;
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(
        shopsConfig->GetShop(index).SceneName(), engine::LoadSceneMode::Additive);
    if (load->isDone) {  // not a scene (logged): give the request up
        // Counting the failed request as landed releases the LoadStore routine waiting for it,
        // which would otherwise wait until a later request landed.
        landedSerial_ = serial;
        return;
    }
    operationRunning_ = true;
    load->completed = [self, serial, index](engine::AsyncOperation& op) {
        if (!self) return;
        self->operationRunning_ = false;
        // A scene that is no longer wanted is not set up. If serial 5 finishes loading after 6 was
        // requested, the call below finds that scene as stale, unloads it and then loads the shop
        // for 6.
        if (serial == self->requestSerial_) {
            self->OnShopSceneLoaded(op.scene, index);
            // Marked only after the setup, so that a waiting callback finds the shop ready.
            self->landedSerial_ = serial;
        }
        self->AdvanceLoading();
    };
}

void UpgradesManager::OnShopSceneLoaded(engine::Scene* scene, int32_t index) {
    loadedScene = scene;
    UpgradesShop* shop = FirstActiveShop();
    instantiatedShop_ = shop;
    if (!shop) {
        engine::Log::Error("UpgradesManager: the scene '" + (scene ? scene->name() : std::string()) +
                           "' has no active UpgradesShop at its root");
        return;
    }
    std::vector<UpgradableSection*> sections =
        shop->gameObject().GetComponentsInChildren<UpgradableSection>(false);
    // A shop that is not free from the start may have been bought.
    if (!shop->Unlocked())
        shop->SetUnlocked(engine::Settings::GetInt(SettingsKeys::ShopUnlocked(shop->Location()), 0) == 1);
    // Only an unlocked shop is stored as the current one, so after looking at a locked shop the
    // next start still loads one that can be used. This needs the stored purchase flag to have
    // been applied already.
    if (shop->Unlocked()) {
        lastUlockedStoreIndex = index;
        engine::Settings::SetInt(SettingsKeys::CurrentStore, index);
    } else {
        for (UpgradableSection* section : sections) {
            // A disabled section does not bring up its button on ShowStoreView; OnStorePurchased
            // enables it again.
            section->SetEnabled(false);
            if (Object* button = section->BtnObj()) button->SetActive(false);
        }
    }
    // Each section's share is added to what the shop already has: Earnings of 10 and sections
    // returning 5 and 7 end at 22. Locked shops go through this too, so their selected variants
    // are shown.
    for (UpgradableSection* section : sections)
        shop->SetEarnings(shop->Earnings() + section->Init(shop->Location()));
    // The shop is read again after publishing, in case a handler has removed it. Its store objects
    // are hidden here, and callers that want them visible show them once the load has landed.
    GameEvents::Publish(GameEvents::StoreLoaded{Ref<UpgradesShop>(shop)});
    // Play mode.
    if (UpgradesShop* still = instantiatedShop_.get()) still->ShowStoreObjects(false);
}

// ---- message handlers ----

bool UpgradesManager::CameraAndRig(Object*& cam, Object*& rig) const {
    // Both pointers are written even when the result is false, so callers must test the result
    // before using either.
    cam = CameraObject();
    rig = RigObject();
    if (cam && rig) return true;
    engine::Log::Error("UpgradesManager: there is no main camera under a rig to move");
    return false;
}

void UpgradesManager::OnUpgradeStoreOpen(bool fromHome) {
    UpgradesShop* shop = InstantiatedShop();
    if (shop) shop->ShowStoreObjects(true);
    StopAllRoutines();
    Object* cam = nullptr;
    Object* rig = nullptr;
    if (!CameraAndRig(cam, rig)) return;
    // The pose is taken only when coming from home. When the store is opened from within, the rig
    // may stand at a section, and recording that would make GlideHome end there.
    if (fromHome) {
        originalCamPos = cam->transform().localPosition;
        originalCamRot = cam->transform().localRotation;
        originalPos = rig->transform().position();
        originalRot = rig->transform().rotation();
        // Identity rotation (w comes first) and a zero local position put the camera exactly on
        // its rig, so the rig's glide alone decides the view.
        StartRoutine(RotateLocal(cam, Quaternion(1, 0, 0, 0), 1));
        StartRoutine(MoveLocal(cam, Vector3(0, 0, 0), 1, {}));
    }
    Object* target = shop ? shop->CamPosition() : nullptr;
    if (!target) return;
    // The view message waits for the rig to arrive, so the sections' buttons do not appear during
    // the glide. A message that stops the routines on the way also cancels it.
    StartRoutine(MoveWorld(rig, target->transform().position(), 1,
                           [] { GameEvents::Publish(GameEvents::ShowStoreView{}); }));
    StartRoutine(RotateWorld(rig, target->transform().rotation(), 1));
}

void UpgradesManager::GlideHome(const Quaternion& cameraRotation) {
    Object* cam = nullptr;
    Object* rig = nullptr;
    if (!CameraAndRig(cam, rig)) return;
    StartRoutine(MoveLocal(cam, originalCamPos, 1, {}));
    StartRoutine(RotateLocal(cam, cameraRotation, 1));
    Ref<UpgradesManager> self(this);
    // The four glides run side by side at the same rate, and this one carries the ending. It looks
    // the shop up on arrival instead of keeping a pointer from the start, as the shop may have
    // changed by then.
    StartRoutine(MoveWorld(rig, originalPos, 1, [self] {
        if (!self) return;
        if (UpgradesShop* shop = self->InstantiatedShop()) shop->ShowStoreObjects(false);
        GameEvents::Publish(GameEvents::ShowHomeView{});
    }));
    StartRoutine(RotateWorld(rig, originalRot, 1));
}

void UpgradesManager::OnUpgradeStoreClosed() {
    UpgradesShop* shop = InstantiatedShop();
    StopAllRoutines();
    if (shop && shop->Unlocked()) {
        GlideHome(engine::EulerDegrees(kHomeCameraEuler));
        return;
    }
    // A locked shop (or none) is on show: bring back the last unlocked one, then go home.
    if (!shopsConfig || shopsConfig->Count() == 0) return;
    // Moving the index back as well keeps previous and next counting from the shop that is really
    // loaded.
    storeIndex = lastUlockedStoreIndex;
    Ref<UpgradesManager> self(this);
    StartRoutine(LoadStore([self] {
        if (!self) return;
        // Landing has hidden the store objects, so they are shown for the ride home; GlideHome
        // hides them again on arrival.
        if (UpgradesShop* loaded = self->InstantiatedShop()) loaded->ShowStoreObjects(true);
        self->StopAllRoutines();
        self->GlideHome(self->originalCamRot);
    }));
}

void UpgradesManager::OnUpgradeSectionClicked(Object* camPoint) {
    StopAllRoutines();
    Object* cam = nullptr;
    Object* rig = nullptr;
    if (!CameraAndRig(cam, rig)) return;
    StartRoutine(MoveLocal(cam, Vector3(0, 0, 0), 1, {}));
    // Without a camera point the camera still returns to its rig, and the rig stays where it is.
    if (!camPoint) return;
    StartRoutine(MoveWorld(rig, camPoint->transform().position(), 1, {}));
    StartRoutine(RotateWorld(rig, camPoint->transform().rotation(), 1));
}

void UpgradesManager::OnChangeStore(bool next) {
    const int32_t count = shopsConfig ? shopsConfig->Count() : 0;
    if (next) {
        // The list does not wrap: with three shops, next at index 2 does nothing. An empty list
        // with index 0 returns here too, since 0 is not below -1.
        if (storeIndex >= count - 1) return;
        ++storeIndex;
    } else {
        if (storeIndex <= 0) return;
        --storeIndex;
    }
    StopAllRoutines();
    // Stopping the routines can leave the camera partway through a glide, so its position is set
    // outright.
    if (Object* cam = CameraObject()) cam->transform().localPosition = Vector3(0, 0, 0);
    Ref<UpgradesManager> self(this);
    StartRoutine(LoadStore([self] {
        if (!self) return;
        if (UpgradesShop* shop = self->InstantiatedShop()) shop->ShowStoreObjects(true);
        GameEvents::Publish(GameEvents::ShowStoreView{});
    }));
}

void UpgradesManager::SetShopActive(bool active) {
    if (UpgradesShop* shop = InstantiatedShop()) shop->gameObject().SetActive(active);
}

void UpgradesManager::OnStorePurchased() {
    if (UpgradesShop* shop = InstantiatedShop()) {
        for (UpgradableSection* section :
             shop->gameObject().GetComponentsInChildren<UpgradableSection>(false)) {
            section->SetEnabled(true);
            if (Object* button = section->BtnObj()) button->SetActive(true);
        }
    }
    // Landing did not store this index while the shop was locked, so the purchase does it.
    engine::Settings::SetInt(SettingsKeys::CurrentStore, storeIndex);
}

// ---- glides: `time` is a rate (1: one second) ----

namespace {

// One glide of `trans`, from the frame after it starts: `at(t)` puts it t of the way there each
// frame and `at(1)` at the end, then `onDone` runs. `time` is a rate (1: one second). An object
// destroyed on the way ends the glide there, without onDone.
engine::Routine Glide(Ref<Object> trans, float time, std::function<void(float)> at,
                      std::function<void()> onDone) {
    co_await engine::NextFrame();
    // With frames of 0.4 seconds and rate 1, the calls are at(0.4), at(0.8) and, as 1.2 passes the
    // end, at(1). A rate of 2 takes half the time.
    for (float t = 0;;) {
        if (!trans) co_return;
        t += engine::Time::deltaTime * time;
        if (t >= 1) break;
        at(t);
        co_await engine::NextFrame();
    }
    at(1);
    if (onDone) onDone();
}

}  // namespace

engine::Routine UpgradesManager::MoveWorld(Ref<Object> trans, Vector3 finalPos, float time,
                                           std::function<void()> onDone) {
    if (!trans) co_return;
    const Vector3 start = trans->transform().position();
    trans->transform().SetPosition(start);
    // The lambda may capture by reference, because this routine's frame, with start and finalPos,
    // stays alive while it awaits Glide. At the end the exact target is set, free of rounding from
    // the interpolation.
    co_await Glide(
        trans, time,
        [&](float t) { trans->transform().SetPosition(t < 1 ? start + (finalPos - start) * t : finalPos); },
        std::move(onDone));
}

engine::Routine UpgradesManager::RotateWorld(Ref<Object> trans, Quaternion finalRot, float time) {
    if (!trans) co_return;
    const Quaternion start = trans->transform().rotation();
    trans->transform().SetRotation(start);
    co_await Glide(
        trans, time,
        [&](float t) { trans->transform().SetRotation(t < 1 ? glm::slerp(start, finalRot, t) : finalRot); },
        nullptr);
}

// Works in the parent's space, so the camera can settle on its rig while MoveWorld carries the
// rig, without the two disturbing each other.
engine::Routine UpgradesManager::MoveLocal(Ref<Object> trans, Vector3 finalPos, float time,
                                           std::function<void()> onDone) {
    if (!trans) co_return;
    const Vector3 start = trans->transform().localPosition;
    co_await Glide(
        trans, time,
        [&](float t) {
            trans->transform().localPosition = t < 1 ? start + (finalPos - start) * t : finalPos;
        },
        std::move(onDone));
}

engine::Routine UpgradesManager::RotateLocal(Ref<Object> trans, Quaternion finalRot, float time) {
    if (!trans) co_return;
    // The start is read once, so each frame interpolates from the same rotation; reading it every
    // frame would make the turn uneven.
    const Quaternion start = trans->transform().localRotation;
    co_await Glide(
        trans, time,
        [&](float t) {
            trans->transform().localRotation = t < 1 ? glm::slerp(start, finalRot, t) : finalRot;
        },
        nullptr);
}
