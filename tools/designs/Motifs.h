#pragma once
// The motif library and the compositions that place motifs on the canvas.
//
// A motif draws itself in the unit box through a placement; its colour slots (main, second,
// third, accent) come from the recipe. Motifs are drawn flat: closed shapes with the outline pen
// around them, decorations (dots, highlights, small solids) on top. Thin parts are drawn as
// lines, since every line in a design is as wide as the pen that traces it.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/designs/Geometry.h"
#include "tools/designs/Sketch.h"

namespace designs {

// Palette indices (the game's colour selection).
enum Ink : int { Black = 0, Blue, Red, Purple, Yellow, Gray, Green, White, Aqua, Orange, Pink, Brown };

// Drawing helpers handed to a motif: paths in motif units, operations on the sketch.
struct Pen {
    Sketch& k;
    Affine xf;
    std::array<int, 4> col;  // colour slots; kNone leaves an area unfilled (skin shows)
    bool highlight = false;  // add white highlights
    int variant = 0;
    std::string_view word = {};  // the recipe's word for banners and scrolls; empty draws them blank

    [[nodiscard]] int C(int slot) const { return col[static_cast<size_t>(slot)]; }
    [[nodiscard]] PathBuilder P() const { return PathBuilder(xf); }
    [[nodiscard]] Pen Sub(const Affine& local) const {
        Pen p = *this;
        p.xf = xf * local;
        return p;
    }

    [[nodiscard]] Path Circle(double cx, double cy, double r) const;
    [[nodiscard]] Path Ellipse(double cx, double cy, double rx, double ry, double degrees = 0) const;
    [[nodiscard]] Path Poly(const std::vector<Pt>& pts, bool closed = true) const;
    [[nodiscard]] Path Rect(double x0, double y0, double x1, double y1, double radius = 0) const;
    [[nodiscard]] Path Star(double cx, double cy, int points, double r1, double r2,
                            double degrees = -90) const;
    // A smooth closed (or open) curve through the points (Catmull-Rom).
    [[nodiscard]] Path Smooth(const std::vector<Pt>& pts, bool closed = true) const;
    // The outer boundary of a union of discs (x, y, r) that is star-shaped around its centroid.
    [[nodiscard]] Path Blob(const std::vector<std::array<double, 3>>& discs) const;
    // A band of half width w(t) along a smooth spine, t in [0, 1] from the first point.
    [[nodiscard]] Path Band(const std::vector<Pt>& spine, const std::function<double(double)>& w) const;
    [[nodiscard]] Path Band(const std::vector<Pt>& spine, double w) const {
        return Band(spine, std::function<double(double)>([w](double) { return w; }));
    }
    // A pointed leaf from base a to tip b, `width` at its widest.
    [[nodiscard]] Path Leaf(Pt a, Pt b, double width, double bend = 0) const;
    [[nodiscard]] Path Heart(double cx, double cy, double s) const;

    // kNone draws the outline only (what lies below shows through); kClear knocks it out.
    void Shape(const Path& p, int color, bool evenOdd = false) const {
        if (color == kNone)
            k.Stroke(p);
        else
            k.Shape(p, color, evenOdd);
    }
    void Fill(const Path& p, int color) const { k.Fill(p, color); }
    void Line(const Path& p) const { k.Stroke(p); }
    void Detail(const Path& p, int color) const { k.Detail(p, color); }
    void Dot(double x, double y, int color) const { k.Dot(xf.Apply({x, y}), color); }
    // A small solid area covered by pen lines (too small to flood fill).
    void Solid(const Path& p, int color) const;
    void Highlight(const Path& p, int under = kNone) const {
        if (highlight && under != White && under != Yellow && under != kNone) k.Detail(p, White);
    }
    void Clip(const Path& p) const { k.PushClip(p); }
    void Unclip(bool restroke = true) const { k.PopClip(restroke); }
};

using MotifFn = void (*)(const Pen&);

struct MotifInfo {
    std::string id;     // used in recipes
    std::string label;  // used in design names
    MotifFn draw;
};

[[nodiscard]] const std::vector<MotifInfo>& AllMotifs();
[[nodiscard]] const MotifInfo* FindMotif(std::string_view id);

// One design as the recipe describes it.
struct Recipe {
    std::string name;
    std::string motif;
    std::string motif2;             // second motif of a pair
    std::string layout = "single";  // single, banner, pair, badge, shield, wreath
    int pen = 0;                    // 0 small (radius 5), 1 medium (radius 10)
    int outline = Black;
    std::array<int, 4> colors{kNone, kNone, kNone, kNone};
    std::array<int, 4> colors2{kNone, kNone, kNone, kNone};
    std::array<int, 2> frame{kNone, kNone};  // banner colour; badge ring and ground; wreath leaves
    bool highlight = false;
    int variant = 0;
    double tilt = 0;   // degrees
    double scale = 1;  // the motif's size against the layout's usual one
    // A pair's motifs may overlap only on purpose: "front" draws the second over the first, "back"
    // the first over the second; without it they must keep a clear gap.
    std::string overlap;
    std::string recolourOf;  // the design this one repeats in other colours, if any
    // Colour areas too narrow for the wide pen: "ink" draws them solid in the outline colour,
    // "open" leaves them outline only; unset, they break a style rule.
    std::string narrowAreas;
    // A word lettered on the banner or on a motif that carries one (word_banner, scroll, ...).
    std::string word;
};

// Draws one motif of a pair alone (0 the first, 1 the second), placed as in the composition.
void ComposePairPart(Sketch& sketch, const Recipe& recipe, int which);

// Draws the whole composition; throws std::runtime_error on an unknown motif or layout.
void Compose(Sketch& sketch, const Recipe& recipe);

}  // namespace designs
