/*
 * Looks up a shop's scene by index, answering bad indexes without throwing.
 */
#include "game/shop/ShopsConfig.h"

#include <string>

#include "engine/core/Log.h"

const VeskLibrary::SceneField& ShopsConfig::GetShop(int32_t index) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const VeskLibrary::SceneField missing;
    if (index < 0 || index >= Count()) {
        engine::Log::Assert("ShopsConfig::GetShop: index " + std::to_string(index) + " is outside the " +
                            std::to_string(Count()) + " shops; check the index against Count first");
        return missing;
    }
    return availableShops[static_cast<size_t>(index)];
}
