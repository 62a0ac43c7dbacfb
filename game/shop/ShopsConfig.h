#pragma once
// The shops in their fixed order: one scene per shop. A shop's index is its position here.
#include <cstdint>
#include <vector>

#include "game/library/ConfigAsset.h"
#include "game/library/SceneField.h"

class ShopsConfig : public VeskLibrary::ConfigAsset {
  public:
    std::vector<VeskLibrary::SceneField> availableShops;

    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(availableShops.size()); }
    // The scene of the shop at `index`. An index outside the list is a caller's mistake: it logs an
    // assert line and gives the missing reference (empty name), whose load then fails softly.
    [[nodiscard]] const VeskLibrary::SceneField& GetShop(int32_t index) const;
};
