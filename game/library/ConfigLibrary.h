#pragma once
// The registry of configuration assets, looked up by their concrete type.
//
// One library lives for the whole run: the first one created becomes the Instance and moves its
// object to the scenes that survive scene changes (put it on a root object); a later one (a second
// copy of the scene, say) removes its own component when it wakes and registers nothing.
//
// At wake-up, every asset of mainConfigs is registered under its concrete run-time type, then
// every asset of testConfigs, each list in order. Each type may appear at most once per list: a
// repeated type is an authoring mistake; it logs one error line and the rest of that list is not
// registered (the other list still is). Null entries log an error line and are skipped.
// Nothing is ever unregistered.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/library/ConfigAsset.h"

namespace VeskLibrary {

class ConfigLibrary : public engine::Behaviour {
  public:
    using ConfigList = std::vector<std::shared_ptr<ConfigAsset>>;
    using ConfigMap = std::unordered_map<std::type_index, std::shared_ptr<ConfigAsset>>;

    // Set by the scene builder before the component wakes.
    ConfigList mainConfigs;
    ConfigList testConfigs;

    // The asset registered under exactly T (no base-type matching), or null. Null too, with an
    // assert line, when no library has been created yet.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> GetConfigByType() {
        return std::static_pointer_cast<T>(Lookup(&ConfigLibrary::mainConfigsDict, typeid(T)));
    }
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> GetTestConfigByType() {
        return std::static_pointer_cast<T>(Lookup(&ConfigLibrary::testConfigsDict, typeid(T)));
    }

    [[nodiscard]] const ConfigMap& MainConfigsDict() const { return mainConfigsDict; }
    [[nodiscard]] const ConfigMap& TestConfigsDict() const { return testConfigsDict; }

    // No live library, as in a fresh process.
    static void ResetStatics() { Instance.Reset(); }

  protected:
    void Awake() override;

  private:
    static void Register(const ConfigList& list, ConfigMap& into, const char* listName);
    static std::shared_ptr<ConfigAsset> Lookup(ConfigMap ConfigLibrary::*dict, std::type_index type);

    ConfigMap mainConfigsDict;
    ConfigMap testConfigsDict;

    // Reads as null once the live library is destroyed (at the end of a run, or between tests).
    static engine::Ref<ConfigLibrary> Instance;
};

}  // namespace VeskLibrary
