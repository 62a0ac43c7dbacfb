#pragma once
// The name a player reads for a design. A design's name is its identity in the game (picture file,
// stored progress), written `<Motif>_<NN>`, `Vip<Motif>_<NN>` or plain `PalmTree`; players see the
// motif in words instead: "Anchor", "Cherry Heart", "Palm Tree".
#include <string>
#include <string_view>

std::string DesignTitle(std::string_view designName);
