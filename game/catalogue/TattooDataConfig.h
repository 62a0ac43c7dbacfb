#pragma once
// One authored design. Its asset name is how configuration values and GetTattooWithName find it.
#include <string>

#include "game/catalogue/TattooData.h"

class TattooDataConfig {
  public:
    std::string name;  // the asset's name
    TattooData tattooData;

    // A copy: designs are always handed around by value.
    [[nodiscard]] TattooData Data() const { return tattooData; }
};
