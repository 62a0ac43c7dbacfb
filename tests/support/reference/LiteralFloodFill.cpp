/*
 * Grows a flood fill from a seed in widening circles, one circle per Round. Start takes copies of
 * layer2 and the mask, and each Round refills from the kept copy, shows the result on layer2 and
 * widens the radius by 3. Once the radius reaches the canvas width, Finish copies layer2 to layer1
 * and refreshes the canvas's cur_colors. Round does nothing unless Start has accepted a seed.
 */
#include "tests/support/reference/LiteralFloodFill.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/drawing/DrawableInk.h"
#include "tests/support/reference/LiteralCanvas.h"

using engine::Color;
using engine::Vector2;

namespace reference {
namespace {

bool ColoursEqual(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Compares squared distance, so only rounding noise passes: one 8-bit step in a channel gives
    // about 0.000015, far above the limit.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

bool LiteralFloodFill::Start(int32_t aX, int32_t aY, Color aFillColor) {
    LiteralCanvas& c = canvas_;
    const int32_t w = c.width(), h = c.height();
    if (aX < 0 || aY < 0 || aX >= w || aY >= h) {
        engine::Log::Info("Drawable: flood fill seed (" + std::to_string(aX) + ", " + std::to_string(aY) +
                          ") lies outside the " + std::to_string(w) + "x" + std::to_string(h) +
                          " canvas; no fill");
        return false;
    }
    c.allowScriv =
        !c.CheckMask(Vector2(static_cast<float>(aX), static_cast<float>(aY)), DrawableInk::Pen_Width);
    // Only the first click of a stroke sets startedScriv, which FillPixel reads to decide whether
    // the mask blocks the fill.
    if (c.firstClick) {
        c.firstClick = false;
        c.startedScriv = c.allowScriv;
    }
    maskCols_.clear();
    for (const engine::Color32& m : c.ReadMask32()) maskCols_.push_back(engine::ToColor(m));
    colors_ = c.layer2().GetPixels();
    prevColors_ = c.layer2().GetPixels();
    aX_ = aX;
    aY_ = aY;
    fillColor_ = aFillColor;
    const size_t seed = static_cast<size_t>(aY) * w + aX;
    refColor_ = colors_[seed];
    // This affects only the working copy; Round restores the kept pixels first, so the seed still
    // has refColor_ when it is filled.
    colors_[seed] = aFillColor;
    radius_ = 5;
    queue_ = {};
    queue_.push(Point(aX, aY));
    running_ = true;
    finished_ = false;
    return true;
}

bool LiteralFloodFill::FillPixel(int32_t x, int32_t y) {
    LiteralCanvas& c = canvas_;
    const int32_t w = c.width(), h = c.height();
    const size_t i = static_cast<size_t>(y) * w + x;
    const Color col = colors_[i];
    // A false result ends the caller's walk along the row. If the fill colour equals the seed's
    // colour, nothing is filled.
    if (!ColoursEqual(col, refColor_) || ColoursEqual(col, fillColor_)) return false;
    const Color m = maskCols_[i];
    if (m.a > 0.9f && !c.startedScriv &&
        LiteralCanvas::IsWithin(m, engine::ToColor(LiteralCanvas::MASK_COLORS[1]), 0.1f)) {
        return false;
    }
    const float dx = static_cast<float>(x) - static_cast<float>(aX_);
    const float dy = static_cast<float>(y) - static_cast<float>(aY_);
    // With the seed at (10, 10) and radius 5, (13, 14) is filled at distance 5, but (14, 14) at
    // about 5.66 is not.
    if (std::sqrt(dx * dx + dy * dy) > static_cast<float>(radius_)) return false;
    colors_[i] = fillColor_;
    if (y + 1 < h) {
        const Color above = colors_[i + w];
        if (ColoursEqual(above, refColor_) && !ColoursEqual(above, fillColor_)) queue_.push(Point(x, y + 1));
    }
    if (y >= 1) {
        const Color below = colors_[i - w];
        if (ColoursEqual(below, refColor_) && !ColoursEqual(below, fillColor_)) queue_.push(Point(x, y - 1));
    }
    return true;
}

bool LiteralFloodFill::Round() {
    if (!running_) return false;
    LiteralCanvas& c = canvas_;
    const int32_t w = c.width();
    // On a canvas 20 wide, rounds run with radius 5, 8, 11, 14 and 17; the sixth call finds 20 and
    // finishes.
    if (radius_ >= w) {
        Finish();
        return false;
    }
    colors_ = prevColors_;
    lastRoundPoints_ = 0;
    while (!queue_.empty()) {
        const Point p = queue_.front();
        // A point can be queued more than once, since queueing does not paint it; FillPixel
        // refuses it once it has the fill colour.
        queue_.pop();
        ++lastRoundPoints_;
        const int32_t x0 = p.x, y = p.y;
        for (int32_t x = x0; x < w; ++x) {
            if (!FillPixel(x, y)) break;
        }
        if (x0 >= 1) {
            for (int32_t x = x0 - 1; x >= 0; --x) {
                if (!FillPixel(x, y)) break;
            }
        }
    }
    // The loop has emptied the queue, so the next round needs the seed again.
    queue_.push(Point(aX_, aY_));
    c.layer2().SetPixels(colors_);
    c.layer2().Apply();
    radius_ += 3;
    return true;
}

void LiteralFloodFill::Finish() {
    running_ = false;
    finished_ = true;
    LiteralCanvas& c = canvas_;
    c.layer1().SetPixels(c.layer2().GetPixels());
    c.layer1().Apply();
    c.cur_colors = c.layer1().GetPixels32();
}

}  // namespace reference
