/*
 * Draws strokes and fills pixel by pixel on two textures: layer2 takes the work in progress and
 * layer1 keeps the committed ink. A stroke step reads layer2 into cur_colors, marks discs there
 * and writes the whole buffer back. CheckMask loads mask_colors and judges the pen's position;
 * that verdict and the one from the stroke's first step decide whether masked pixels are
 * protected. EndStroke must close each stroke so that the next one takes its own first verdict.
 * StartFillAt hands layer2 to fill_, and StopFillAndCommit or ReleaseFill moves the result into
 * layer1.
 */
#include "tests/support/reference/LiteralCanvas.h"

#include <algorithm>
#include <cmath>

#include "game/drawing/DrawableInk.h"

using engine::Color;
using engine::Color32;
using engine::Vector2;

namespace reference {
namespace {

// Truncation towards zero; positions beyond 2^30 or NaN go far off the canvas.
int32_t Trunc(float v) {
    // Written as a negation so that NaN lands here too; casting NaN or an out-of-range float to an
    // integer is undefined. In range, 3.9 gives 3 and -0.7 gives 0.
    if (!(v > -1073741824.0f)) return -(1 << 30);
    if (!(v < 1073741824.0f)) return 1 << 30;
    return static_cast<int32_t>(v);
}

bool VectorsEqual(Vector2 a, Vector2 b) {
    // Compares squared lengths, so points closer than about 0.00001 count as equal.
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

float Distance(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

}  // namespace

LiteralCanvas::LiteralCanvas(engine::Texture2D& layer1, engine::Texture2D& layer2,
                             const engine::Texture2D* maskLayer, Color resetColour)
    : layer1_(&layer1), layer2_(&layer2), maskLayer_(maskLayer), fill_(*this) {
    const size_t count = static_cast<size_t>(width()) * height();
    clean_colours_array.assign(count, resetColour);
    cur_colors = layer2.GetPixels32();
    mask_colors.assign(count, Color32{});
}

// A missing, empty or wrongly sized mask becomes fully transparent, which protects no pixel.
std::vector<Color32> LiteralCanvas::ReadMask32() const {
    if (maskLayer_ != nullptr && maskLayer_->width() == width() && maskLayer_->height() == height() &&
        !maskLayer_->Empty()) {
        return maskLayer_->GetPixels32();
    }
    return std::vector<Color32>(static_cast<size_t>(width()) * height(), Color32{});
}

// Alpha is not compared. With a tolerance of 0.1 a channel may differ by 25 steps of 255, but not
// by 26.
bool LiteralCanvas::IsWithin(const Color& a, const Color& b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

bool LiteralCanvas::MaskContains(const Color& col) {
    for (const Color32& entry : MASK_COLORS) {
        if (IsWithin(col, engine::ToColor(entry), 0.1f)) return true;
    }
    return false;
}

void LiteralCanvas::PenBrushAtPixel(Vector2 pixel) {
    cur_colors = layer2_->GetPixels32();
    // CheckMask is true when the pen is mostly off the mask colours, so allowScriv means the pen
    // is mostly on them.
    allowScriv = !CheckMask(pixel, DrawableInk::Pen_Width);
    if (firstClick) {
        firstClick = false;
        // Kept for the whole stroke: one that began mostly on the mask colours may go on marking
        // masked pixels after the pen leaves them.
        startedScriv = allowScriv;
    }
    // A previous position of (0, 0) stands for none: the first step stamps one disc, later steps
    // draw a line from the last point.
    if (VectorsEqual(previous_drag_position, Vector2(0.0f, 0.0f))) {
        MarkPixelsToColour(pixel, DrawableInk::Pen_Width, DrawableInk::Pen_Colour, cur_colors);
    } else {
        ColourBetween(previous_drag_position, pixel, DrawableInk::Pen_Width, DrawableInk::Pen_Colour);
    }
    ApplyMarkedPixelChanges();
    previous_drag_position = pixel;
}

void LiteralCanvas::ColourBetween(Vector2 start_point, Vector2 end_point, int32_t width, Color color) {
    const float distance = Distance(start_point, end_point);
    // Spaces the discs one pixel apart: a distance of 4 gives steps of 0.25 and five discs. A
    // distance of 0 gives an infinite step, so the loop stamps once at the start and ends.
    const float step = 1.0f / distance;
    for (float t = 0.0f; t <= 1.0f; t += step) {
        MarkPixelsToColour(Lerp(start_point, end_point, t), width, color, cur_colors);
        if (!(t + step > t)) break;  // the step no longer advances t
    }
}

void LiteralCanvas::MarkPixelsToColour(Vector2 center_pixel, int32_t pen_thickness, Color color_of_pen,
                                       std::vector<Color32>& colors) {
    // 64-bit, so that centre plus or minus radius cannot overflow for positions far off the
    // canvas.
    const int64_t cx = Trunc(center_pixel.x), cy = Trunc(center_pixel.y);
    const int64_t r = pen_thickness;
    for (int64_t x = cx - r; x <= cx + r; ++x) {
        if (x < 0 || x >= width()) continue;
        for (int64_t y = cy - r; y <= cy + r; ++y) {
            const int64_t dx = x - cx, dy = y - cy;
            // The edge is included: radius 1 marks the centre and its four direct neighbours, as
            // the diagonals lie 1.41 away.
            if (std::sqrt(static_cast<float>(dx * dx + dy * dy)) <= static_cast<float>(pen_thickness)) {
                // Rows beyond the int32 range are far off the canvas.
                if (y >= -2147483647 && y <= 2147483647) {
                    MarkPixelToChange(static_cast<int32_t>(x), static_cast<int32_t>(y), color_of_pen, colors);
                }
            }
        }
    }
}

bool LiteralCanvas::MarkPixelToChange(int32_t x, int32_t y, Color color, std::vector<Color32>& colors) {
    // Keeps a border unpainted, two pixels at the low edges and one at the high ones: on a
    // 512-pixel canvas 2 to 510 can be marked.
    if (x < 2 || x >= width() - 1 || y < 2 || y >= height() - 1) return false;
    const size_t index = static_cast<size_t>(y) * width() + x;
    if (index >= colors.size()) return false;
    // The mask protects pixels only while both verdicts are false, the current one and the
    // stroke's first.
    if (!allowScriv && !startedScriv) {
        const Color32 m = mask_colors[index];
        if (m.a >= 251 && MaskContains(engine::ToColor(m))) return false;
    }
    colors[index] = engine::ToColor32(color);
    return false;
}

void LiteralCanvas::ApplyMarkedPixelChanges() {
    layer2_->SetPixels32(cur_colors);
    layer2_->Apply();
}

bool LiteralCanvas::CheckMask(Vector2 center_pixel, int32_t pen_thickness) {
    mask_colors = ReadMask32();
    const int64_t cx = Trunc(center_pixel.x), cy = Trunc(center_pixel.y);
    const int64_t r = pen_thickness;
    int64_t examined = 0, inMask = 0;
    for (int64_t x = cx - r; x <= cx + r; ++x) {
        if (x < 0 || x >= width()) continue;
        for (int64_t y = cy - r; y <= cy + r; ++y) {
            const int64_t dx = x - cx, dy = y - cy;
            if (!(std::sqrt(static_cast<float>(dx * dx + dy * dy)) <= static_cast<float>(pen_thickness)))
                continue;
            if (x < 2 || x >= width() - 1 || y < 2 || y >= height() - 1) continue;
            const size_t index = static_cast<size_t>(y) * width() + static_cast<size_t>(x);
            if (index >= mask_colors.size()) continue;
            ++examined;
            const Color32 m = mask_colors[index];
            // Alpha 250 is enough here, while MarkPixelToChange asks for 251, so a pixel at
            // exactly 250 counts but is not protected.
            if (m.a >= 250 && MaskContains(engine::ToColor(m))) ++inMask;
        }
    }
    // Also covers a pen wholly off the canvas, where examined is 0 and the division below would be
    // 0 / 0. With 5 pixels examined, 3 in the mask (0.6) give true and 4 (0.8) give false.
    if (inMask == 0) return true;
    return static_cast<float>(inMask) / static_cast<float>(examined) < 0.7f;
}

// Nearly solid pixels replace those of layer1, fainter ones above 0.2 turn black with their own
// alpha, and the rest leave layer1 as it was. Alpha 0.5, for example, becomes half-transparent
// black. Both layers must have the same size, since one index serves both.
void LiteralCanvas::ApplyLayer2() {
    std::vector<Color> c1 = layer1_->GetPixels();
    const std::vector<Color> c2 = layer2_->GetPixels();
    for (size_t i = 0; i < c1.size(); ++i) {
        const float a = c2[i].a;
        if (a > 0.9f) {
            c1[i] = c2[i];
        } else if (a > 0.2f) {
            c1[i] = Color(0.0f, 0.0f, 0.0f, a);
        }
    }
    layer1_->SetPixels(c1);
    layer1_->Apply();
    layer2_->SetPixels(clean_colours_array);
    layer2_->Apply();
}

// Brings solid ink of layer1 into layer2 only where layer2 is not solid itself; layer1 stays
// unchanged.
void LiteralCanvas::CopyLayer1() {
    const std::vector<Color> c1 = layer1_->GetPixels();
    std::vector<Color> c2 = layer2_->GetPixels();
    for (size_t i = 0; i < c2.size(); ++i) {
        if (c1[i].a > 0.9f && c2[i].a < 0.9f) c2[i] = c1[i];
    }
    layer2_->SetPixels(c2);
    layer2_->Apply();
    cur_colors = layer2_->GetPixels32();
}

void LiteralCanvas::ResetCanvas() {
    firstClick = true;
    startedScriv = true;
    layer1_->SetPixels(clean_colours_array);
    layer1_->Apply();
    layer2_->SetPixels(clean_colours_array);
    layer2_->Apply();
    // Both layers hold the same reset colour by now, so reading layer1 gives layer2's content as
    // well.
    cur_colors = layer1_->GetPixels32();
}

void LiteralCanvas::ClearLayer1() {
    layer1_->SetPixels(clean_colours_array);
    layer1_->Apply();
}

bool LiteralCanvas::StartFillAt(Vector2 pixel, Color fillColor) {
    // Index 0 lies in the border MarkPixelToChange refuses, so strokes do not colour it and it can
    // serve as the background colour.
    const Color corner = engine::ToColor(cur_colors[0]);
    // Wipes the dot left under the pen, one pixel wider than the pen. It must come before
    // CopyLayer1, or it would erase committed ink there too.
    MarkPixelsToColour(pixel, DrawableInk::Pen_Width + 1, corner, cur_colors);
    ApplyMarkedPixelChanges();
    CopyLayer1();
    cur_colors = layer2_->GetPixels32();
    return fill_.Start(Trunc(pixel.x), Trunc(pixel.y), fillColor);
}

// With no fill running nothing is committed and both layers stay as they are.
bool LiteralCanvas::StopFillAndCommit() {
    if (!fill_.Running()) return false;
    fill_.Stop();
    ApplyLayer2();
    return true;
}

void LiteralCanvas::ReleaseFill() {
    fill_.Stop();
    // Replaces layer1 outright, without the alpha steps of ApplyLayer2. No committed solid ink is
    // lost after StartFillAt, because CopyLayer1 has already brought it into layer2.
    layer1_->SetPixels32(layer2_->GetPixels32());
    layer1_->Apply();
    layer2_->SetPixels(clean_colours_array);
    layer2_->Apply();
    cur_colors = layer2_->GetPixels32();
}

void LiteralCanvas::StampReleaseDot(Vector2 pixel) {
    // Marks on cur_colors as the last call left it, without reading layer2 again.
    MarkPixelsToColour(pixel, DrawableInk::Pen_Width + 1, DrawableInk::Pen_Colour, cur_colors);
    ApplyMarkedPixelChanges();
}

void LiteralCanvas::EndStroke() {
    firstClick = true;
    // Without this the next stroke would be joined to the end of this one by a line.
    previous_drag_position = Vector2(0.0f, 0.0f);
}

}  // namespace reference
