#pragma once
// What the UI needs from a renderer. The UI toolkit lays widgets out and calls these in
// back-to-front order; the SDL renderer implements them (on a window or offscreen), and tests
// use a recording painter. Coordinates: reference-layout pixels, origin bottom-left, y up.
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size

    [[nodiscard]] bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    [[nodiscard]] Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct ImageDraw {
    UiRect rect;
    std::shared_ptr<Sprite> sprite;  // null: a flat colour rectangle
    Color color = Color::White();    // tint; alpha already includes the canvas groups' alpha
    float cornerRadius = 0;          // rounded flat rectangles (panels, buttons) when no sprite
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
    int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right,
                         // 2 top, 3 left
    bool preserveAspect = false;
    float rotationDegrees = 0;  // around the rect's centre
    bool mirrored = false;      // flipped left to right about the rect's centre, before the turn
};

// One drawn character of a warped label, in the painter's coordinates (reference-layout pixels,
// y up): its left and right edge and its baseline.
struct GlyphBox {
    float left = 0, right = 0, baseline = 0;
};
// Where a warped character goes: turned by `rotationDegrees` (counter-clockwise) about the middle
// of its baseline, then moved by `offset`.
struct GlyphPose {
    Vector2 offset{0, 0};
    float rotationDegrees = 0;
};
// Fills one pose per box. minX and maxX: the horizontal extent of all the label's boxes.
using GlyphWarp =
    std::function<void(std::span<const GlyphBox> boxes, float minX, float maxX, std::span<GlyphPose> poses)>;

struct TextDraw {
    UiRect rect;
    std::string text;     // UTF-8; may hold <color=#RRGGBB>...</color> tags and <b>
    float fontSize = 24;  // pixels
    bool bold = false;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = true;
    // Per-character placement (curved headlines). Null: the text is drawn as whole runs. The
    // built-in bitmap font ignores it.
    std::shared_ptr<const GlyphWarp> warp;
};

class UiPainter {
  public:
    virtual ~UiPainter() = default;
    virtual void DrawImage(const ImageDraw& image) = 0;
    virtual void DrawText(const TextDraw& text) = 0;
    // Size in pixels of a single line of text (for layout of counters, badges...).
    virtual Vector2 MeasureText(const std::string& text, float fontSize, bool bold) = 0;
    // Size of `text` wrapped at `wrapWidth` (<= 0: not wrapped). A painter without line breaking
    // of its own answers with the single line.
    virtual Vector2 MeasureWrappedText(const std::string& text, float fontSize, bool bold, float wrapWidth) {
        (void)wrapWidth;
        return MeasureText(text, fontSize, bold);
    }
    // Clipping for scroll lists: nested pushes intersect.
    virtual void PushClip(const UiRect& rect) = 0;
    virtual void PopClip() = 0;
};

}  // namespace engine
