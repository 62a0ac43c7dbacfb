/*
 * Creates the backing picture at construction, so texture() is non-null from the start.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int32_t width, int32_t height, std::string name)
    : texture_(std::make_shared<Texture2D>(std::max(1, width), std::max(1, height), std::move(name))) {}

}  // namespace engine
