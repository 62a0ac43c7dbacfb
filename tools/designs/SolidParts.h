#pragma once
// Small closed parts (eye sockets, spots, keyholes) drawn as pen work over a knocked-out opening:
// too small for the fill pen, they would otherwise leave a sliver that cannot be filled.
#include "tools/designs/Motifs.h"

namespace designs {

inline void SolidSpot(const Pen& m, const Path& p, int color) {
    m.Fill(p, kClear);
    m.Line(p);
    m.Solid(p, color);
}

}  // namespace designs
