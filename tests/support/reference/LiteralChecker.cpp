/*
 * Scores a drawing against a design by giving or taking points for drawn pixels, spread over many
 * frames. The first StepFrame call starts WaitForBlocks, which creates one CheckValue routine per
 * block; later calls resume the wait and then the blocks. The blocks add to shared counters, and
 * the wait turns these into the score once every block has reported its end. The routines keep
 * references to the run and its pixel arrays, so both must stay in place until the routines are
 * destroyed.
 */
#include "tests/support/reference/LiteralChecker.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace reference {

namespace {

// The ink palette, 8-bit RGB.
constexpr engine::Color32 kAvailableColors[] = {
    {0, 0, 0, 255},     {0, 90, 255, 255},    {255, 0, 0, 255},    {130, 0, 243, 255},
    {255, 242, 0, 255}, {174, 174, 174, 255}, {1, 242, 0, 255},    {252, 252, 252, 255},
    {3, 233, 197, 255}, {253, 130, 0, 255},   {255, 78, 189, 255}, {159, 75, 21, 255},
};

}  // namespace

void FrameRoutine::promise_type::unhandled_exception() {
    // An exception that escapes a routine's body ends the program instead of reaching StepFrame.
    std::terminate();
}

FrameRoutine& FrameRoutine::operator=(FrameRoutine&& other) noexcept {
    if (this != &other) {
        // The old frame is freed before the new handle is taken; the self-assignment test keeps a
        // routine from destroying the frame it is about to keep.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

FrameRoutine::~FrameRoutine() {
    if (handle_) handle_.destroy();
}

void FrameRoutine::Resume() {
    // Resuming a finished coroutine is undefined behaviour, so empty and finished routines are
    // skipped. StepFrame relies on this when it resumes all blocks alike.
    if (handle_ && !handle_.done()) handle_.resume();
}

LiteralCompletitionRun::LiteralCompletitionRun(const engine::Texture2D& tattoo,
                                               const engine::Texture2D& drawImg, bool checkAll)
    : checkAll_(checkAll) {
    // Counters.
    correctPoints_ = 0;
    pointsCount_ = 0;
    finishedCount_ = 0;
    PixelCount_ = 0;
    // Whole blocks only.
    tattooWidth_ = tattoo.width();
    tattooHeight_ = tattoo.height();
    // Integer division drops the remainder: a design 200 pixels wide gives 3 block columns, and
    // the last 8 pixel columns are not scored.
    bx_ = tattoo.width() / 64;
    by_ = tattoo.height() / 64;
    // Both textures as float RGBA.
    refColors_ = tattoo.GetPixels();
    drawCols_ = drawImg.GetPixels();
    drawWidth_ = drawImg.width();
    if (drawImg.width() != tattoo.width() || drawImg.height() != tattoo.height()) {
        // Lay the drawing out in the design's geometry so both arrays share one width.
        std::vector<engine::Color> laid(refColors_.size(), engine::Color::Clear());
        for (int32_t y = 0; y < std::min(drawImg.height(), tattoo.height()); ++y) {
            for (int32_t x = 0; x < std::min(drawImg.width(), tattoo.width()); ++x) {
                laid[x + y * tattoo.width()] = drawCols_[x + y * drawImg.width()];
            }
        }
        drawCols_ = std::move(laid);
        drawWidth_ = tattoo.width();
    }
}

void LiteralCompletitionRun::StepFrame() {
    if (done_) return;
    if (!run_.Started()) {
        // The routine runs to its first wait before the assignment, so all blocks exist when this
        // call returns. With no blocks the run is already done here.
        run_ = WaitForBlocks();
        return;
    }
    run_.Resume();
    for (FrameRoutine& block : blocks_) block.Resume();
}

FrameRoutine LiteralCompletitionRun::WaitForBlocks() {
    // One routine per block, block columns outer.
    blocks_.reserve(static_cast<size_t>(bx_) * by_);
    for (int32_t i = 0; i < bx_; i++) {
        for (int32_t j = 0; j < by_; j++) {
            blocks_.push_back(
                CheckValue(64 * i, 64 * i + 64, 64 * j, 64 * j + 64, checkAll_, refColors_, drawCols_));
        }
    }
    // Wait until every block has ended.
    while (finishedCount_ != bx_ * by_) co_await FrameRoutine::NextFrame{};
    score_ = correctPoints_ / pointsCount_ * 100;
    done_ = true;
}

FrameRoutine LiteralCompletitionRun::CheckValue(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax,
                                                bool checkAll, const std::vector<engine::Color>& refColors,
                                                const std::vector<engine::Color>& drawCols) {
    for (int32_t x = xMin; x < xMax; x++) {
        for (int32_t y = yMin; y < yMax; y++) {
            const int32_t index = x + y * drawWidth_;
            if (drawCols[index].a > 0.9f) {
                if (CheckPixel(x, y, drawCols[index], refColors)) {
                    // A match earns 1 and a miss costs 0.5. With 100 drawn pixels and 80 matches
                    // the sum is 70: a score of 70 without checkAll, or 35 with checkAll and 200
                    // opaque design pixels.
                    correctPoints_ += 1;
                } else {
                    correctPoints_ -= 0.5f;
                }
                if (!checkAll) pointsCount_ += 1;
            }
            if (refColors[index].a > 0.9f && checkAll) pointsCount_ += 1;
            PixelCount_ += 1;
        }
        if (x % 2 == 0) co_await FrameRoutine::NextFrame{};
    }
    finishedCount_ += 1;
}

bool LiteralCompletitionRun::CheckPixel(int32_t x, int32_t y, engine::Color color,
                                        const std::vector<engine::Color>& refColors) const {
    for (int32_t i = -detectionRange; i < detectionRange; i++) {
        for (int32_t j = -detectionRange; j < detectionRange; j++) {
            const int32_t u = x + i;
            const int32_t v = y + j;
            if (u < 0 || v < 0 || u >= tattooWidth_ || v >= tattooHeight_) break;
            const engine::Color& ref = refColors[u + v * drawWidth_];
            if (ref.a < 0.9f) continue;
            for (const engine::Color32& available : kAvailableColors) {
                const engine::Color c = engine::ToColor(available);
                // Drawn and design colour must both lie near the same palette entry; they are not
                // compared with each other.
                if (IsColorEqual(color, c, 0.1f) && IsColorEqual(ref, c, 0.1f)) return true;
            }
        }
    }
    return false;
}

bool LiteralCompletitionRun::IsColorEqual(const engine::Color& col1, const engine::Color& col2, float range) {
    // The limit is inclusive for each channel, and alpha is ignored.
    return std::fabs(col1.r - col2.r) <= range && std::fabs(col1.g - col2.g) <= range &&
           std::fabs(col1.b - col2.b) <= range;
}

}  // namespace reference
