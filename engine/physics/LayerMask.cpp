/*
 * Keeps one process-wide table of layer names, filled with the built-in ones on first use. Name
 * lookups scan it from layer 0 up, so a duplicate name resolves to the lowest layer, and masks are
 * built from those lookups. Renaming or resetting changes later lookups only; masks already made
 * keep their bits.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
    return names;
}

}  // namespace

int32_t LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int32_t i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int32_t layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("LayerMask: no layer is named '" + std::string(name) + "'");
            continue;
        }
        // Unsigned because layer 31 sets the top bit. "Default" and "UI" give 1 | 32 = 33.
        mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int32_t layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Assert("LayerMask::SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    Names()[layer] = std::move(name);
}

void LayerMask::Reset() {
    Names() = BuiltInNames();
}

}  // namespace engine
