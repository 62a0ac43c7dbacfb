/*
 * Turns a rectangle of a shared texture into something drawable, with a scale and texture
 * coordinates. Both Create overloads end in the constructor, which settles the rect and the scale
 * once. The getters below compute from those stored values on each call, so they rely on the
 * constructor having left a positive scale and a rect inside the texture.
 */
#include "engine/resources/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, PixelRect rect, Vector2 pivot, float pixelsPerUnit,
               std::string name)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit),
      name_(std::move(name)) {
    // The parameter has been moved from by now, so the checks read texture_. Without a texture the
    // rect stays as given.
    if (texture_) {
        const int32_t x0 = std::clamp(rect.x, 0, texture_->width());
        const int32_t y0 = std::clamp(rect.y, 0, texture_->height());
        // The far edge is clamped no lower than the near one, so the clipped size is never
        // negative. On a texture 64 pixels wide, x 50 and width 30 give x0 = 50 and x1 = 64,
        // leaving a width of 14.
        const int32_t x1 = std::clamp(rect.x + std::max(0, rect.width), x0, texture_->width());
        const int32_t y1 = std::clamp(rect.y + std::max(0, rect.height), y0, texture_->height());
        const PixelRect clipped{x0, y0, x1 - x0, y1 - y0};
        if (clipped != rect) {
            Log::Error("Sprite '" + name_ + "': rect (" + std::to_string(rect.x) + ", " +
                       std::to_string(rect.y) + ", " + std::to_string(rect.width) + " x " +
                       std::to_string(rect.height) + ") lies outside its texture of " +
                       std::to_string(texture_->width()) + " x " + std::to_string(texture_->height()) +
                       "; clipped");
        }
        rect_ = clipped;
    }
    // The negated test also refuses NaN, for which a plain "<= 0" would be false.
    if (!(pixelsPerUnit_ > 0.0f)) {
        Log::Error("Sprite '" + name_ + "': pixels per unit must be positive, not " +
                   std::to_string(pixelsPerUnit) + "; using " + std::to_string(kDefaultPixelsPerUnit));
        pixelsPerUnit_ = kDefaultPixelsPerUnit;
    }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, std::string name) {
    PixelRect rect{};
    if (texture) {
        rect = {0, 0, texture->width(), texture->height()};
        if (name.empty()) name = texture->name();
    }
    return std::make_shared<Sprite>(std::move(texture), rect, Vector2{0.5f, 0.5f}, kDefaultPixelsPerUnit,
                                    std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, PixelRect rect, Vector2 pivot,
                                       float pixelsPerUnit, std::string name) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, std::move(name));
}

// 200 pixels at 100 pixels per unit make 2 units.
Vector2 Sprite::Size() const {
    return Vector2{static_cast<float>(rect_.width), static_cast<float>(rect_.height)} / pixelsPerUnit_;
}

Vector2 Sprite::PivotPixels() const {
    return Vector2{pivot_.x * static_cast<float>(rect_.width), pivot_.y * static_cast<float>(rect_.height)};
}

Vector2 Sprite::UvMin() const {
    // A texture with a zero side would make the divisions below divide by zero.
    if (!texture_ || texture_->Empty()) return {0.0f, 0.0f};
    return {static_cast<float>(rect_.x) / texture_->width(),
            static_cast<float>(rect_.y) / texture_->height()};
}

Vector2 Sprite::UvMax() const {
    if (!texture_ || texture_->Empty()) return {0.0f, 0.0f};
    return {static_cast<float>(rect_.x + rect_.width) / texture_->width(),
            static_cast<float>(rect_.y + rect_.height) / texture_->height()};
}

}  // namespace engine
