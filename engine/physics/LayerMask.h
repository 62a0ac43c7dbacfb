#pragma once
// Names of the 32 object layers, and masks built from them. A mask has bit (1 << layer) set for
// every layer it takes in; -1 (kAllLayers) takes in every layer.
//
// Layers 0, 1, 2, 4 and 5 carry their usual built-in names ("Default", "TransparentFX",
// "Ignore Raycast", "Water", "UI"); the game names its own layers at start-up with SetLayerName.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int32_t kAllLayers = -1;

class LayerMask {
  public:
    static constexpr int32_t kLayerCount = 32;

    // -1 for a name no layer carries.
    [[nodiscard]] static int32_t NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    [[nodiscard]] static std::string LayerToName(int32_t layer);
    // The mask of the named layers; unknown names add nothing (and log one error line each).
    [[nodiscard]] static int32_t GetMask(std::initializer_list<std::string_view> names);
    // Names a layer (0..31); a layer out of range is a logged misuse.
    static void SetLayerName(int32_t layer, std::string name);
    // Back to the built-in names only.
    static void Reset();

    [[nodiscard]] static constexpr bool Contains(int32_t mask, int32_t layer) {
        return layer >= 0 && layer < kLayerCount && (static_cast<uint32_t>(mask) >> layer) & 1u;
    }
};

}  // namespace engine
