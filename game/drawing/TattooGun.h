#pragma once
// The tattoo gun's objects, as the canvas (Drawable) expects them:
//   brush            moved by the canvas every frame to the gun's point (z -5, in front of the skin)
//     gunModelHolder the skin's model goes here, one child, replaced whenever the canvas opens
//     PenTip         the pen-tip preview: a white disc the canvas scales by Pen_Width * 0.125 and
//                    tints with Pen_Colour
// The gun is drawn as a picture: a skin's "model" is a sprite shown by a SpriteRenderer. Its
// local placement is the identity, so a skin picture should have its pivot at the needle's tip
// (or the scene moves gunModelHolder to put the tip at the brush's origin).
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Object;
class Sprite;
class SpriteRenderer;
}  // namespace engine

struct TattooGunParts {
    engine::Object* brush = nullptr;
    engine::Object* gunModelHolder = nullptr;
    engine::SpriteRenderer* brushLocation = nullptr;
};

class TattooGun {
  public:
    static constexpr int32_t kModelSortingOrder = 20;
    static constexpr int32_t kPenTipSortingOrder = 21;

    // Builds the gun's objects under `parent` (null: a root of the active scene).
    static TattooGunParts Build(engine::Object* parent);
    // A model for one skin under `holder`: a child named `name` showing `picture` (may be null).
    static engine::Object& CreateModel(engine::Object& holder, std::shared_ptr<engine::Sprite> picture,
                                       const std::string& name);
    // The pen-tip disc: 0.16 local units across, so at a scale of Pen_Width * 0.125 it is as wide as
    // a pen disc on a 512-pixel canvas drawn 5.12 units wide. Made once and shared.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> PenTipSprite();
};
