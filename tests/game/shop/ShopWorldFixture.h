#pragma once
// The shop world on its own: a stand-in Game scene with what BuildShopWorld adds (camera rig, main
// camera, upgrades manager) over the real shop content, stored settings in memory and a fresh bus.
// Start() calls the manager's Init as the game manager will and steps until the shop has landed.
//
// Expectations are read from the content files themselves (ShopJson), so they follow the content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/headless/EngineSystems.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameLayers.h"
#include "game/customers/TattooChair.h"
#include "game/scenes/ShopWorld.h"
#include "game/shop/ShopsConfig.h"
#include "game/shop/UpgradableItem.h"
#include "game/shop/UpgradableSection.h"
#include "game/shop/UpgradableStation.h"
#include "game/shop/UpgradesManager.h"
#include "game/shop/UpgradesShop.h"

namespace shopworld_test {

using nlohmann::json;

inline json ShopJson(const std::string& resourcePath) {
    const auto text = engine::Resources::LoadText(resourcePath);
    return text ? json::parse(*text) : json();
}

class ShopWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetEngine(7);
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        engine::Settings::OpenInMemory();
        engine::LayerMask::Reset();
        GameLayers::Register();
        GameEvents::Init();
        UpgradesManager::ResetStatics();
        shopList = ShopJson("shops/shops");
        sceneNames.clear();
        for (const json& entry : shopList.at("availableShops"))
            sceneNames.push_back(entry.at("scene").get<std::string>());
    }

    void TearDown() override {
        engine::ResetEngine(0);
        GameEvents::Dispose();
        UpgradesManager::ResetStatics();
        engine::Settings::Reset();
    }

    // Builds the stand-in Game scene (the manager's Awake runs), then Init and the first load.
    void Start() {
        engine::SceneManager::Register("Game",
                                       [this](engine::Scene& scene) { world = BuildShopWorld(scene); });
        engine::SceneManager::LoadScene("Game");
        manager()->Init();
        ASSERT_TRUE(WaitForShop()) << "no shop landed";
    }

    [[nodiscard]] UpgradesManager* manager() const { return world.upgradesManager.get(); }
    [[nodiscard]] UpgradesShop* shop() const { return manager() ? manager()->InstantiatedShop() : nullptr; }
    [[nodiscard]] engine::Object* rig() const { return world.rig.get(); }
    [[nodiscard]] engine::Object* cameraObject() const {
        return world.mainCamera ? &world.mainCamera->gameObject() : nullptr;
    }

    // Steps until a shop is instantiated and no load is pending (a few frames of loading).
    bool WaitForShop(int maxFrames = 30) {
        return backend.StepUntil([this] { return shop() != nullptr && loadedShopScenes() > 0; }, maxFrames);
    }
    // Steps until the named shop is the instantiated one.
    bool WaitForLocation(const std::string& location, int maxFrames = 60) {
        return backend.StepUntil([&] { return shop() && shop()->Location() == location; }, maxFrames);
    }

    // How many of the shop scenes are loaded right now.
    [[nodiscard]] int loadedShopScenes() const {
        int n = 0;
        for (engine::Scene* scene : engine::Runtime::Get().scenes())
            for (const std::string& name : sceneNames) n += scene->name() == name;
        return n;
    }

    [[nodiscard]] UpgradableSection* Section(const std::string& idName) const {
        if (!shop()) return nullptr;
        for (UpgradableSection* s : shop()->gameObject().GetComponentsInChildren<UpgradableSection>(true))
            if (s->IdName() == idName) return s;
        return nullptr;
    }
    // Names of the section's variants that are shown.
    [[nodiscard]] static std::vector<std::string> Shown(const UpgradableSection& section) {
        std::vector<std::string> out;
        for (const auto& item : section.Upgrades())
            if (item && item->gameObject().activeSelf()) out.push_back(item->gameObject().name());
        return out;
    }

    template <class T>
    void Count(int& counter) {
        GameEvents::Subscribe<T>([&counter](const T&) { ++counter; });
    }

    json shopList;
    std::vector<std::string> sceneNames;
    engine::HeadlessBackend backend;
    ShopWorldRig world;
};

}  // namespace shopworld_test
