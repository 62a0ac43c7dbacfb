#pragma once
// A picture a camera renders into instead of the screen. After each render of its camera the
// picture is read back into `texture()` (rows bottom-up, like every Texture2D) and marked
// applied, so it can be shown through a Sprite or read pixel by pixel.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/resources/Texture2D.h"

namespace engine {

class RenderTexture {
  public:
    // Sizes below 1 are raised to 1.
    RenderTexture(int32_t width, int32_t height, std::string name = {});

    [[nodiscard]] int32_t width() const { return texture_->width(); }
    [[nodiscard]] int32_t height() const { return texture_->height(); }
    // Never null.
    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // How many renders have been read back into texture().
    [[nodiscard]] uint64_t renderCount() const { return renderCount_; }
    void MarkRendered() { ++renderCount_; }

  private:
    std::shared_ptr<Texture2D> texture_;
    uint64_t renderCount_ = 0;
};

}  // namespace engine
