#pragma once
// Owns the loaded shop world and the camera's moves between the home view, the shop overview and
// a section.
//
// The camera rig is the main camera's parent: "world" moves act on the rig's world position and
// rotation, "local" moves on the camera's local position and rotation under it. Every glide lasts
// one second (callers pass a rate of 1). Every camera command first stops all running routines
// of the manager, so the latest command wins over a glide or a shop load in progress.
//
// Shop loads. One shop scene is loaded additively at a time, and the latest request always wins:
// a command stops the follow-up of a load in progress (its onLoaded), never the load itself, so
// the world is never left without the shop last asked for. The loading runs as a chain of engine
// operations (unload whatever shop scene is there, then load the requested one); a request made
// while the chain runs is taken up when the running operation ends, and a load that lands after a
// newer request is unloaded again without being set up, so a shop is never left loaded twice.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {
class Camera;
}  // namespace engine

class HireCharactersConfig;
class ShopsConfig;
class UpgradesShop;

class UpgradesManager : public engine::Behaviour {
  public:
    std::shared_ptr<ShopsConfig> shopsConfig;
    std::shared_ptr<::HireCharactersConfig> hireCharactersConfig;
    // The home view, remembered when the store opens from home (Init takes the placement at start,
    // so a close that never had an open still returns home).
    engine::Vector3 originalCamPos{0, 0, 0};
    engine::Quaternion originalCamRot{1, 0, 0, 0};
    engine::Vector3 originalPos{0, 0, 0};
    engine::Quaternion originalRot{1, 0, 0, 0};
    int32_t storeIndex = 0;                  // the shop loaded or being loaded
    int32_t lastUlockedStoreIndex = 0;       // the last shop that was loaded while unlocked
    engine::Ref<engine::Scene> loadedScene;  // null: none loaded

    static engine::Ref<UpgradesManager> Instance;

    // Once, at start, by the game manager (after the store screen's Init): reads "CurrentStore",
    // starts loading that shop and subscribes to the store, drawing and purchase messages.
    void Init();

    [[nodiscard]] UpgradesShop* InstantiatedShop() const { return instantiatedShop_.get(); }
    [[nodiscard]] const std::shared_ptr<::HireCharactersConfig>& HireCharactersConfig() const {
        return hireCharactersConfig;
    }

    // Back to a fresh process; for tests.
    static void ResetStatics();

  private:
    void OnUpgradeStoreOpen(bool fromHome);
    void OnUpgradeStoreClosed();
    void OnUpgradeSectionClicked(engine::Object* camPoint);
    void OnChangeStore(bool next);
    void OnStorePurchased();
    void SetShopActive(bool active);
    // Asks for shop `index`; returns the request's serial. The chain below does the work.
    uint64_t RequestShop(int32_t index);
    // Moves the chain on: unload a stale shop scene, or load the requested one. Idle while an
    // operation is running (its completion calls this again) or when the latest request has landed.
    void AdvanceLoading();
    // A landed load of shop `index` that is still the latest request: adopt the scene, initialise
    // its sections, publish StoreLoaded, play mode.
    void OnShopSceneLoaded(engine::Scene* scene, int32_t index);
    [[nodiscard]] engine::Scene* AnyShopScene() const;
    // The rig and the camera of the moment (the main camera and its parent); null without them.
    [[nodiscard]] engine::Object* CameraObject() const;
    [[nodiscard]] engine::Object* RigObject() const;
    // Both of the above, or false with one error line when either is missing.
    [[nodiscard]] bool CameraAndRig(engine::Object*& cam, engine::Object*& rig) const;
    // Both home glides, ending in play mode and ShowHomeView.
    void GlideHome(const engine::Quaternion& cameraRotation);

    engine::Routine LoadStore(std::function<void()> onLoaded);
    engine::Routine MoveWorld(engine::Ref<engine::Object> trans, engine::Vector3 finalPos, float time,
                              std::function<void()> onDone);
    engine::Routine RotateWorld(engine::Ref<engine::Object> trans, engine::Quaternion finalRot, float time);
    engine::Routine MoveLocal(engine::Ref<engine::Object> trans, engine::Vector3 finalPos, float time,
                              std::function<void()> onDone);
    engine::Routine RotateLocal(engine::Ref<engine::Object> trans, engine::Quaternion finalRot, float time);

    engine::Ref<UpgradesShop> instantiatedShop_;
    uint64_t requestSerial_ = 0;  // the latest request
    int32_t requestIndex_ = 0;    // its shop
    uint64_t landedSerial_ = 0;   // the latest request that has landed (or failed)
    bool operationRunning_ = false;
};
