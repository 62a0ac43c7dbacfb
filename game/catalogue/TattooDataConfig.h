#pragma once
// One authored design. Its asset name is how configuration values and GetTattooWithName find it.
#include <string>

#include "game/catalogue/TattooData.h"

class TattooDataConfig {
  public:
    std::string name;       // the asset's name
    std::string motif;      // its main motif
    std::string theme;      // its page's theme
    double difficulty = 0;  // the effort of drawing it, from the generator's plan
    TattooData tattooData;

    // A copy: designs are always handed around by value.
    [[nodiscard]] TattooData Data() const { return tattooData; }
};
