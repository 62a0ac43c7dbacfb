#pragma once
// The house look in a few calls: flat fills, a bold dark outline, a cel shade on the lower right
// and a thin highlight on the upper left. Everything the art generator draws goes through these.
//
// Paths are built by a callable so one shape can be filled, shaded, highlighted and outlined
// without repeating its geometry. Shade and highlight offsets are in device pixels (the light
// always comes from the upper left of the finished picture, whatever the user-space matrix).
#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// "#rrggbb"; anything else is a programmer or data error and throws std::runtime_error.
Rgb Hex(std::string_view text);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t = 0.35);
// Towards a warm plum dark rather than black, so shaded areas stay in the palette's mood.
Rgb Darker(Rgb c, double t = 0.28);

// The outline colour of every picture (a deep plum charcoal) and the interface palette.
inline constexpr Rgb kInk{0x2a / 255.0, 0x1e / 255.0, 0x2e / 255.0};
inline constexpr Rgb kCream{0xf6 / 255.0, 0xef / 255.0, 0xe3 / 255.0};
inline constexpr Rgb kPink{0xff / 255.0, 0x4e / 255.0, 0xbd / 255.0};
inline constexpr Rgb kTeal{0x03 / 255.0, 0xe9 / 255.0, 0xc5 / 255.0};
inline constexpr Rgb kGold{0xff / 255.0, 0xc8 / 255.0, 0x3d / 255.0};
inline constexpr Rgb kPanel{0x22 / 255.0, 0x1d / 255.0, 0x27 / 255.0};
inline constexpr Rgb kWhite{1, 1, 1};

using PathFn = std::function<void()>;

// An ARGB32 picture with its drawing context. Starts fully transparent.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] cairo_t* cr() const { return cr_; }
    [[nodiscard]] cairo_surface_t* surface() const { return surface_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // User space becomes y-up with (x0, y0) at the picture's bottom-left corner, so shapes can
    // be drawn in a model's own coordinates (a character's pixels above its feet).
    void YUp(double x0, double y0);
    // Writes a PNG with straight (un-premultiplied) alpha; throws on failure.
    void Save(const std::filesystem::path& file) const;

  private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

struct Look {
    double line = 5;                  // outline width in user units; 0 draws none
    double shade = 0.22;              // how much darker the cel shade is; 0 draws none
    double shadeDx = 7, shadeDy = 7;  // device pixels the shade crescent reaches in from the lower right
    double highlight = 0;             // 0: none; else the strength of the upper-left rim light
    double highlightWidth = 4;        // device pixels
};

// Fill, shade, highlight and outline one shape.
void Shape(cairo_t* cr, Rgb fill, const PathFn& path, const Look& look = {});
// Fill only (details inside a shape: prints, stripes, blush).
void Fill(cairo_t* cr, Rgb fill, const PathFn& path, double alpha = 1);
// Stroke only, in the given colour (ink by default), round caps and joins.
void Stroke(cairo_t* cr, double width, const PathFn& path, Rgb color = kInk, double alpha = 1);
// Runs `inside` clipped to `path` (patterns on clothes, furniture and guns).
void Clipped(cairo_t* cr, const PathFn& path, const std::function<void()>& inside);

void SetColor(cairo_t* cr, Rgb c, double alpha = 1);

// Path builders (they add to the current path; call inside a PathFn).
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Circle(cairo_t* cr, double cx, double cy, double r);
// A tapered capsule from a (radius ra) to b (radius rb).
void Capsule(cairo_t* cr, double ax, double ay, double bx, double by, double ra, double rb);
struct Pt {
    double x, y;
};
void Poly(cairo_t* cr, const std::vector<Pt>& pts, bool close = true);
// A smooth closed (or open) curve through the points (Catmull-Rom as Bezier segments).
void Smooth(cairo_t* cr, const std::vector<Pt>& pts, bool close = true, double tension = 1.0);
// A five-pointed (or n-pointed) star.
void Star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points = 5,
          double rotation = 0);
// A heart whose bounding box is roughly (cx +- s, cy +- s), point down in device space when the
// user space is y-down; pass yUp = true inside a YUp canvas.
void Heart(cairo_t* cr, double cx, double cy, double s, bool yUp = false);

// Text as a path in DejaVu Sans (bold), centred on (cx, cy) in a y-down user space.
void TextPath(cairo_t* cr, std::string_view text, double cx, double cy, double size, bool bold = true);

// A soft glow: the path stroked several times with growing width and falling alpha (neon).
void Glow(cairo_t* cr, const PathFn& path, Rgb color, double width, double spread, double alpha = 0.35);

// Deterministic small random numbers for textures (brick jitter, speckles): same seed, same art.
class Rng {
  public:
    explicit Rng(unsigned seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    unsigned Next();
    double Uniform(double lo = 0, double hi = 1);
    int Int(int lo, int hiInclusive);

  private:
    unsigned state_;
};

unsigned HashString(std::string_view s);

}  // namespace art
