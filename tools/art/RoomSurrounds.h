#pragma once
// What lies around a shop's lit room, so the room fills a screen of any portrait shape: the
// back wall carried on above the room's ceiling line and past its corners into the shadow, and
// the lower floor in front of the room's raised floor. Drawn at a lower resolution than the room
// (they are the dim edges of the picture) in the room's own wall pattern and colours.
#include <functional>
#include <memory>

#include "tools/art/Paint.h"

namespace art {

struct RoomSurrounds {
    double ppu = 32;  // pixels a world unit
    // The shell: the back wall's plane, in world units.
    double left = -17, right = 17, bottom = -1.5, top = 25;
    double roomTop = 11, roomHalfWidth = 12;  // the lit back wall's edges
    // The lower floor: at the raised floor's foot, from the back wall (far) towards the camera.
    double groundFar = 8, groundNear = -16;
    Rgb trim, floorColor, floorColor2;
};

// Draws the room wall's own pattern over a w x h area in its own pixels (100 a unit).
using WallPattern = std::function<void(cairo_t* cr, double w, double h)>;

[[nodiscard]] std::shared_ptr<Canvas> DrawRoomShell(const RoomSurrounds& s, const WallPattern& wall);
[[nodiscard]] std::shared_ptr<Canvas> DrawLowerFloor(const RoomSurrounds& s);

}  // namespace art
