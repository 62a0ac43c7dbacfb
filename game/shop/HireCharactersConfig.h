#pragma once
// The characters a shop's station can hire: object templates of animated figures.
#include <vector>

#include "engine/core/Runtime.h"
#include "game/library/ConfigAsset.h"

class HireCharactersConfig : public VeskLibrary::ConfigAsset {
  public:
    std::vector<engine::Prefab> clients;

    // A uniformly chosen template (the engine's shared generator). The list must not be empty:
    // an empty list throws std::out_of_range, so callers check `clients` first.
    [[nodiscard]] const engine::Prefab& GetClient() const;
};
