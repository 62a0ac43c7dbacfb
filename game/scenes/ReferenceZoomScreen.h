#pragma once
// The enlarged design of the drawing screen: a clear tap target over the top bar's reference
// card, with a small magnifier badge in its corner, and the pop-up that shows the design itself
// on a light card of 484 x 484 reference pixels in the middle of the screen, over a dimmed
// backdrop, with a close button on the card's corner (game/drawing/ReferenceZoom.h).
namespace engine {
class Object;
}

// Builds both under `drawRoot`, the drawing screen's root, over everything built there before.
void BuildReferenceZoom(engine::Object& drawRoot);
