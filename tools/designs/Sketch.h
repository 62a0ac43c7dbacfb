#pragma once
// The raster a design is drawn into, in painter's order, with the pen's own stroke shape.
//
// Three planes of canvas size (top-down rows):
// - base: the palette colour of every pixel after fills and outline strokes (kNone = transparent);
// - stroke: which base pixels are outline ink (the lines the player traces with the thin pen);
// - detail: decorations drawn last on top of the fills (dots, highlights, lettering).
// Outline strokes and details are stamped exactly as the game's pen stamps them: a disc of the
// pen radius r (all pixels within distance r of the centre pixel) at every pixel step along the
// path, so a traced line in the game covers the same pixels as the design's line.
// Fills are rasterised by Cairo without antialiasing: a pixel is inside when its centre is.
#include <cstdint>
#include <vector>

#include <cairo.h>

#include "tools/designs/Geometry.h"

namespace designs {

inline constexpr int kNone = -1;   // transparent
inline constexpr int kClear = -2;  // a fill that knocks out what lies below it

class Sketch {
  public:
    Sketch(int size, int penRadius, int outlineColor);
    ~Sketch();
    Sketch(const Sketch&) = delete;
    Sketch& operator=(const Sketch&) = delete;

    [[nodiscard]] int Size() const { return size_; }
    [[nodiscard]] int PenRadius() const { return radius_; }
    [[nodiscard]] int OutlineColor() const { return outline_; }

    // Fill the area (non-zero winding, or even-odd) with a palette colour or kClear.
    void Fill(const Path& path, int color, bool evenOdd = false);
    // Outline ink along every subpath.
    void Stroke(const Path& path);
    // Fill, then outline: the usual flat shape.
    void Shape(const Path& path, int color, bool evenOdd = false) {
        Fill(path, color, evenOdd);
        Stroke(path);
    }
    // A decoration in `color`, stamped with the pen after the fills.
    void Detail(const Path& path, int color);
    void Dot(Pt p, int color);  // p in pixels

    // Restrict every later operation to the inside of `path` (intersected with the current clip).
    void PushClip(const Path& path);
    // Ends the clip. A clipped fill covers the inner half of the clip shape's own outline, so by
    // default the outline is laid down again on top.
    void PopClip(bool restroke = true);

    // Results.
    [[nodiscard]] const std::vector<int8_t>& Base() const { return base_; }
    [[nodiscard]] const std::vector<uint8_t>& StrokeMask() const { return stroke_; }
    [[nodiscard]] const std::vector<int8_t>& DetailPlane() const { return detail_; }
    [[nodiscard]] std::vector<uint8_t>& MutableStroke() { return stroke_; }
    [[nodiscard]] std::vector<int8_t>& MutableBase() { return base_; }
    [[nodiscard]] const std::vector<std::vector<Pt>>& StrokeLines() const { return strokeLines_; }
    struct DetailLine {
        int color;
        std::vector<Pt> pts;
    };
    [[nodiscard]] const std::vector<DetailLine>& DetailLines() const { return detailLines_; }
    // Offsets of the pen disc of radius r.
    [[nodiscard]] static std::vector<std::pair<int, int>> Disc(int r);

  private:
    // Rasterises `path` into the A8 scratch surface; returns the scratch bytes (255 = inside).
    const uint8_t* Rasterise(const Path& path, bool evenOdd);
    template <class F>
    void StampLine(const std::vector<Pt>& pts, bool closed, F&& put);
    [[nodiscard]] bool Clipped(int idx) const { return !clips_.empty() && !clips_.back()[idx]; }

    int size_, radius_, outline_;
    std::vector<int8_t> base_;
    std::vector<uint8_t> stroke_;
    std::vector<int8_t> detail_;
    std::vector<std::vector<uint8_t>> clips_;
    std::vector<Path> clipPaths_;
    std::vector<std::vector<Pt>> strokeLines_;
    std::vector<DetailLine> detailLines_;
    std::vector<std::pair<int, int>> disc_;
    cairo_surface_t* scratch_ = nullptr;
};

}  // namespace designs
