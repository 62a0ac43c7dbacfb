#pragma once
// The look of every screen in one place: the art brief's palette and the few widget shapes the
// screens are built from (panels, buttons, labels, icons), so screens stay one game.
// Coordinates are the 540 x 960 reference layout, origin bottom-left.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiPainter.h"

namespace engine {
class Animator;
class AnimatorController;
class AudioClip;
class Object;
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace uikit {

// ---- palette ----
inline constexpr engine::Color kPanel{0x22 / 255.f, 0x1d / 255.f, 0x27 / 255.f, 0.92f};
inline constexpr engine::Color kPanelSolid{0x22 / 255.f, 0x1d / 255.f, 0x27 / 255.f, 1};
inline constexpr engine::Color kShadow{0, 0, 0, 0.35f};
inline constexpr engine::Color kCream{0xf6 / 255.f, 0xef / 255.f, 0xe3 / 255.f, 1};
inline constexpr engine::Color kPink{1, 0x4e / 255.f, 0xbd / 255.f, 1};
inline constexpr engine::Color kTeal{0x03 / 255.f, 0xe9 / 255.f, 0xc5 / 255.f, 1};
inline constexpr engine::Color kGold{1, 0xc8 / 255.f, 0x3d / 255.f, 1};
inline constexpr engine::Color kGrey{0.55f, 0.55f, 0.58f, 1};
inline constexpr engine::Color kDim{0, 0, 0, 0.6f};
// A palette colour seen through: captions and secondary figures in the palette's cream.
constexpr engine::Color Faded(engine::Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

inline constexpr float kCorner = 18;
inline constexpr float kMinTarget = 64;  // the smallest thumb target

// A child object with a RectTransform placed at `anchor` (a point of the parent), `position`
// from it, of `size`.
engine::Object& Node(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size);
// A child that fills its parent, inset by `margin` on every side.
engine::Object& Fill(engine::Object& parent, const std::string& name, float margin = 0);

// A rounded charcoal panel with a soft drop shadow.
engine::ui::Image& Panel(engine::Object& node, engine::Color color = kPanel, float corner = kCorner);
// A flat rounded image without shadow (a badge, a backdrop, a frame); taps pass through unless
// `raycast`.
engine::ui::Image& Flat(engine::Object& node, engine::Color color, float corner = 0, bool raycast = false);
// A flat or picture image on the node.
engine::ui::Image& Picture(engine::Object& node, std::shared_ptr<engine::Sprite> sprite,
                           engine::Color tint = engine::Color::White(), bool preserveAspect = true);
engine::ui::Text& Label(engine::Object& node, const std::string& text, float size,
                        engine::Color color = kCream, bool bold = false,
                        engine::TextAlign align = engine::TextAlign::Center);

// A rounded button in `color` with a bold label; pressed and disabled looks come with it.
engine::ui::Button& TextButton(engine::Object& node, const std::string& label, engine::Color color = kPink,
                               float fontSize = 30);
// A round or square button showing a picture (and an optional small label under it).
engine::ui::Button& IconButton(engine::Object& node, std::shared_ptr<engine::Sprite> icon,
                               engine::Color back = kPanelSolid);
// A plain text button (the "no, thanks" style refusal).
engine::ui::Button& LinkButton(engine::Object& node, const std::string& label, float fontSize = 24);

// A full-screen dimmed backdrop that swallows taps (pop-ups sit on it); it reaches the screen's
// edges past the layout (VeskLibrary::ScreenEdges).
engine::ui::Image& Backdrop(engine::Object& node);

// A picture by resource path, or null (and one error line) when it cannot be loaded.
std::shared_ptr<engine::Sprite> Sprite(const std::string& path);
// A picture of the generated art, or null (quietly) when the art has no such picture: for screens
// that draw their own stand-in.
std::shared_ptr<engine::Sprite> ArtPicture(const std::string& path);

// A pop-up on `popup` (a node that fills the screen): a dimmed backdrop that swallows taps and a
// centred card of `size` with the panel look. Returns the card; its content goes inside it.
engine::Object& PopupCard(engine::Object& popup, engine::Vector2 size);
// A round close button as large as its node, with a drawn cross (no font glyph needed).
engine::ui::Button& CloseButton(engine::Object& node, engine::Color back = kPanelSolid,
                                engine::Color cross = kCream);

// An animator on `object` playing `controller` (a screen's motion, wired after its table).
engine::Animator& Animate(engine::Object& object,
                          std::shared_ptr<const engine::AnimatorController> controller);
// Every click of `button` plays `clip` on the SFX group; a refusal sounds lower (pitch 0.8).
void AddClickSound(engine::ui::Button& button, std::shared_ptr<engine::AudioClip> clip, float pitch = 1);

}  // namespace uikit
