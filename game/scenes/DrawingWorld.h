#pragma once
// The drawing's world objects: the camera that shows the skin over the parlour, the customer's
// close-up skin with the 512 x 512 canvas on it (committed ink and the working layer), its
// collider, the gun with its buzz, and the hold ring and pain meter on the HUD. The drawing
// screen refers to these (DrawScreenWorld); the home screen shows and hides them with it.
//
// Layout (the defaults of DrawingWorldOptions): the canvas sits centred at screen (270, 645) of the
// 540 x 960 reference, 384 pixels (5.12 units) wide, so a finger inside the drawing band reaches
// every pixel and the drawing screen's top bar covers none. The fill lesson holds its pen over the
// canvas's centre, inside the lesson design's fill area.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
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

// What a caller may set apart from the game's own drawing world; the defaults are the game's.
struct DrawingWorldOptions {
    int32_t canvasSize = 512;   // pixels per side of the canvas and its layers
    float pixelsPerUnit = 100;  // of the canvas sprite
    // The canvas centre's screen y in reference pixels; the drawing camera is placed for it. At 645
    // every canvas pixel can be started with the finger inside the drawing band (37 % to 85 % of
    // the screen, the gun 94 pixels above the finger), and the whole canvas is seen below the
    // drawing screen's 120-pixel top bar: the canvas spans screen y 453 to 837, so its bottom row
    // wants the finger at 359 and its top row at 743.
    float canvasScreenY = 645;
    // Where the fill lesson holds the pen, in screen pixels; empty: over the canvas's centre.
    std::optional<engine::Vector2> fillLessonPoint;
    // Resource paths of the skin shown behind the canvas until a customer sits down, and of the
    // hold ring's picture; empty: none (nothing is looked up).
    std::string backdropPicture = "Customers/maya/skin";
    std::string holdRingPicture = "UI/hold_ring_fill";
    // The veil over the skin beyond the canvas, with the canvas's frame; empty: none.
    std::string workingAreaPicture = "UI/Draw/canvas_frame";
};

// Builds the drawing world in `scene`, with the hold ring and pain meter under `hudRoot` (an
// object under a UI canvas). Call inside the scene's build: the canvas wakes when the build ends,
// so its hooks (session, animations) can still be set on the returned Drawable until then.
DrawingWorld BuildDrawingWorld(engine::Scene& scene, engine::Object& hudRoot,
                               const DrawingWorldOptions& options = {});
