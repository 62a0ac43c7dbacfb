#pragma once
// How the reference layout sits in an output of any size: scaled uniformly to fit, centred, with
// bars on the two sides that are left over. Output pixels have y down (SDL); reference pixels y up.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Letterbox {
    float scale = 1;
    float offsetX = 0, offsetY = 0;  // output pixels, whole numbers
    float referenceWidth = 540, referenceHeight = 960;

    [[nodiscard]] static Letterbox Fit(int32_t outputWidth, int32_t outputHeight, float referenceWidth,
                                       float referenceHeight) {
        Letterbox b;
        b.referenceWidth = referenceWidth;
        b.referenceHeight = referenceHeight;
        if (outputWidth <= 0 || outputHeight <= 0) return b;
        b.scale = std::min(static_cast<float>(outputWidth) / referenceWidth,
                           static_cast<float>(outputHeight) / referenceHeight);
        b.offsetX = std::floor((static_cast<float>(outputWidth) - referenceWidth * b.scale) * 0.5f);
        b.offsetY = std::floor((static_cast<float>(outputHeight) - referenceHeight * b.scale) * 0.5f);
        return b;
    }

    [[nodiscard]] Vector2 ToOutput(Vector2 reference) const {
        return {offsetX + reference.x * scale, offsetY + (referenceHeight - reference.y) * scale};
    }
    [[nodiscard]] Vector2 ToReference(Vector2 output) const {
        return {(output.x - offsetX) / scale, referenceHeight - (output.y - offsetY) / scale};
    }
    // The letterboxed area in output pixels: x, y (top-left), width, height, rounded.
    [[nodiscard]] int32_t width() const { return static_cast<int32_t>(std::lround(referenceWidth * scale)); }
    [[nodiscard]] int32_t height() const {
        return static_cast<int32_t>(std::lround(referenceHeight * scale));
    }
};

}  // namespace engine
