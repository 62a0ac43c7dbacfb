/*
 * Fills two maps from concrete type to asset when the component wakes, and answers lookups through
 * one static reference. Awake claims that reference before anything else, so a duplicate returns
 * with both its maps still empty. The header's typed getters tell Lookup which map to read by a
 * pointer to member, then cast the result to the type they asked for.
 */
#include "game/library/ConfigLibrary.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace VeskLibrary {

engine::Ref<ConfigLibrary> ConfigLibrary::Instance;

namespace {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is released with free once copied;
    // free also accepts null.
    std::free(demangled);
    return name;
}

}  // namespace

void ConfigLibrary::Awake() {
    if (Instance && Instance.get() != this) {
        // Deferred to the end of the frame: the runtime is still waking this component.
        engine::Runtime::Get().Destroy(*this);
        return;
    }
    Instance = this;
    engine::Runtime::Get().DontDestroyOnLoad(gameObject());
    Register(mainConfigs, mainConfigsDict, "mainConfigs");
    Register(testConfigs, testConfigsDict, "testConfigs");
}

void ConfigLibrary::Register(const ConfigList& list, ConfigMap& into, const char* listName) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::shared_ptr<ConfigAsset>& config = list[i];
        if (!config) {
            engine::Log::Error("ConfigLibrary: " + std::string(listName) + "[" + std::to_string(i) +
                               "] is empty; skipped");
            continue;
        }
        // typeid needs the dereferenced asset to see the concrete type; the pointer's own type
        // would give every entry the same key.
        const ConfigAsset& asset = *config;
        if (!into.emplace(std::type_index(typeid(asset)), config).second) {
            engine::Log::Error("ConfigLibrary: " + std::string(listName) + " holds a second " +
                               ReadableTypeName(typeid(asset)) + " at index " + std::to_string(i) +
                               "; it and the rest of " + listName + " are not registered");
            return;
        }
    }
}

std::shared_ptr<ConfigAsset> ConfigLibrary::Lookup(ConfigMap ConfigLibrary::*dict, std::type_index type) {
    ConfigLibrary* library = Instance.get();
    if (!library) {
        engine::Log::Assert("ConfigLibrary: a config was looked up before any ConfigLibrary was created");
        return nullptr;
    }
    const ConfigMap& map = library->*dict;
    const auto it = map.find(type);
    // Only an exact type match is returned, which is what makes the getters' unchecked static cast
    // valid.
    return it == map.end() ? nullptr : it->second;
}

}  // namespace VeskLibrary
