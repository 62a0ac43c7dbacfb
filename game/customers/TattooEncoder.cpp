/*
 * Keeps one background PNG encoding together with the inputs it was made from, so that Take can
 * compare them with what the caller holds now. Start replaces the previous job and its result, and
 * Take uses the job up, so a second Take without a new Start returns nothing.
 */
#include "game/customers/TattooEncoder.h"

#include <algorithm>

#include "engine/resources/Png.h"

TattooEncoder::~TattooEncoder() {
    if (job_.valid()) job_.wait();
}

void TattooEncoder::Start(const engine::Texture2D& picture, engine::PngText notes) {
    if (job_.valid()) job_.wait();
    job_ = {};
    copy_.reset();
    notes_ = std::move(notes);
    if (picture.Empty()) return;
    copy_ = std::make_unique<engine::Texture2D>(picture.width(), picture.height(), picture.name());
    std::ranges::copy(picture.Pixels(), copy_->Pixels().begin());
    // The copy lives until the job has been waited for (Take, Start or the destructor).
    job_ = std::async(std::launch::async,
                      [copy = copy_.get(), notes = notes_] { return engine::EncodePng(*copy, notes); });
}

std::optional<std::vector<uint8_t>> TattooEncoder::Take(const engine::Texture2D& picture,
                                                        const engine::PngText& notes) {
    if (!job_.valid() || !copy_) return std::nullopt;
    // Blocks until the worker ends and leaves job_ invalid; only after that may copy_ be freed.
    engine::Result<std::vector<uint8_t>> encoded = job_.get();
    const bool same = copy_->width() == picture.width() && copy_->height() == picture.height() &&
                      std::ranges::equal(copy_->Pixels(), picture.Pixels()) && notes == notes_;
    copy_.reset();
    if (!same || !encoded) return std::nullopt;
    return std::move(encoded.value);
}
