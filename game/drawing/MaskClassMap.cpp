/*
 * Turns a mask texture into one class byte per canvas pixel. SetSource just stores the pointer;
 * Rebuild reads the pixels and notes the texture's identity, version and size, which NeedsRebuild
 * later compares. The texture is not owned, so it must outlive its use here.
 */
#include "game/drawing/MaskClassMap.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/drawing/MaskColors.h"

// The source is kept, so the next Rebuild checks the same texture against the new size.
void MaskClassMap::Reset(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    classes_.assign(static_cast<size_t>(width) * height, 0);
    forceRebuild_ = true;
    builtFrom_ = nullptr;
}

void MaskClassMap::SetSource(const engine::Texture2D* mask) {
    source_ = mask;
    forceRebuild_ = true;
    if (mask != nullptr && (mask->width() != width_ || mask->height() != height_)) {
        engine::Log::Error("Drawable: mask texture '" + mask->name() + "' is " +
                           std::to_string(mask->width()) + "x" + std::to_string(mask->height()) +
                           " but the canvas is " + std::to_string(width_) + "x" + std::to_string(height_) +
                           "; drawing without mask protection");
    }
}

// Rebuild indexes the texture by canvas pixel, so equal sizes are what keeps it within bounds.
bool MaskClassMap::SourceUsable() const {
    return source_ != nullptr && source_->width() == width_ && source_->height() == height_ &&
           !source_->Empty();
}

bool MaskClassMap::NeedsRebuild() const {
    if (forceRebuild_ || builtFrom_ != source_) return true;
    if (source_ == nullptr) return false;
    return source_->Version() != builtVersion_ || source_->width() != builtWidth_ ||
           source_->height() != builtHeight_;
}

void MaskClassMap::Rebuild() {
    // Noted before the usability check, so a texture of the wrong size is not retried until it
    // changes.
    forceRebuild_ = false;
    builtFrom_ = source_;
    builtVersion_ = source_ != nullptr ? source_->Version() : 0;
    builtWidth_ = source_ != nullptr ? source_->width() : 0;
    builtHeight_ = source_ != nullptr ? source_->height() : 0;
    if (!SourceUsable()) {
        std::fill(classes_.begin(), classes_.end(), uint8_t{0});
        return;
    }
    // Masks are flat areas of a few colours: reuse the last pixel's class while the colour repeats.
    const auto pixels = source_->Pixels();
    // Pixel 0 exists, as SourceUsable has ruled out an empty texture.
    engine::Color32 last = pixels[0];
    uint8_t lastClass = MaskColors::Classify(last);
    for (size_t i = 0; i < classes_.size(); ++i) {
        if (!(pixels[i] == last)) {
            last = pixels[i];
            lastClass = MaskColors::Classify(last);
        }
        classes_[i] = lastClass;
    }
}
