#pragma once
// The drawing's world objects: the camera that shows the skin over the parlour, the customer's
// close-up skin with the 512 x 512 canvas on it (committed ink and the working layer), its
// collider, the gun with its buzz, and the hold ring and pain meter on the HUD. The drawing
// screen refers to these (DrawScreenWorld); the home screen shows and hides them with it.
//
// Layout: the canvas sits centred at screen (270, 645) of the 540 x 960 reference, 384 pixels
// (5.12 units) wide, so a finger inside the drawing band reaches every pixel and the drawing
// screen's top bar covers none. The fill lesson
// holds its pen over the canvas's centre, inside the lesson design's fill area.
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Object;
class Scene;
class Texture2D;
}  // namespace engine
class Drawable;

struct DrawingWorld {
    engine::Ref<Drawable> drawable;
    engine::Ref<engine::Object> brush;
    engine::Ref<engine::Camera> camera;
    std::shared_ptr<engine::Texture2D> layer1;
};

// Builds the drawing world in `scene`, with the hold ring and pain meter under `hudRoot` (an
// object under a UI canvas). Call inside the scene's build.
DrawingWorld BuildDrawingWorld(engine::Scene& scene, engine::Object& hudRoot);
