#pragma once
// A picture to draw: a rectangle of a shared texture, with a pivot and a scale.
//
// Sprites are handed around as std::shared_ptr<Sprite>. Ones loaded from files belong to the
// resource store (Resources), which can drop them; see Resources.h for how a holder learns that.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/Texture2D.h"

namespace engine {

class Sprite {
  public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    Sprite() = default;
    // `rect` is in texture pixels (y up, like the texture) and is clipped to the texture, with an
    // error line when it had to be. `pivot` is normalised within the rect: (0, 0) bottom-left,
    // (0.5, 0.5) the centre; values outside [0, 1] are allowed. A pixels-per-unit of zero or less
    // is refused (error line) and the default used.
    Sprite(std::shared_ptr<Texture2D> texture, PixelRect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});

    // A sprite over the whole texture, pivot at the centre; named after the texture unless named.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture,
                                                        std::string name = {});
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, PixelRect rect,
                                                        Vector2 pivot = {0.5f, 0.5f},
                                                        float pixelsPerUnit = kDefaultPixelsPerUnit,
                                                        std::string name = {});

    // May be null (a sprite with no picture draws nothing).
    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    [[nodiscard]] const PixelRect& rect() const { return rect_; }
    [[nodiscard]] Vector2 pivot() const { return pivot_; }
    [[nodiscard]] float pixelsPerUnit() const { return pixelsPerUnit_; }
    // For a sprite loaded from a file: the file name without extension.
    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The rect's size in world units (pixels / pixels-per-unit).
    [[nodiscard]] Vector2 Size() const;
    // The pivot's offset from the rect's bottom-left corner, in pixels.
    [[nodiscard]] Vector2 PivotPixels() const;
    // The rect in normalised texture coordinates (v up, as the texture's rows); zero without a texture.
    [[nodiscard]] Vector2 UvMin() const;
    [[nodiscard]] Vector2 UvMax() const;

  private:
    std::shared_ptr<Texture2D> texture_;
    PixelRect rect_{};
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    std::string name_;
};

}  // namespace engine
