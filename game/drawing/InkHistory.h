#pragma once
// Multi-step undo for DrawableInk. A step is everything the canvas did between two undo points
// (the drawing screen marks one when a touch starts to ink, so a stroke or a whole fill is one
// step). Undoing a step puts layer1, layer2, the pen buffer, the row records and the pen's stroke
// flags back bit for bit as they were at the step's start.
//
// Memory: one shadow of the three buffers as of the last undo point (3 x W x H pixels, kept for
// the canvas's life), and per step only the rows that changed, each as its first..last changed
// column, found from the row records the ink keeps anyway. Steps beyond kMaxSteps, or beyond
// kMaxBytes in total, drop the oldest ones.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Texture2D.h"
#include "game/drawing/RowSpans.h"

class DrawableInk;

class InkHistory {
  public:
    static constexpr size_t kMaxSteps = 32;
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    // Forgets every step; the canvas as it stands is the new starting point.
    void Clear(DrawableInk& ink);
    // Closes the step under way (nothing is kept when nothing changed).
    void Mark(DrawableInk& ink);
    // Undoes the last step (closing the one under way first). False when there is none.
    bool Undo(DrawableInk& ink);
    // Something may be undone: a closed step, or a layer written since the last undo point.
    [[nodiscard]] bool CanUndo() const { return !steps_.empty() || touched_; }
    [[nodiscard]] size_t Steps() const { return steps_.size(); }
    [[nodiscard]] size_t Bytes() const { return bytes_; }
    // The ink wrote a layer (called from its upload marking).
    void Touch() { touched_ = true; }

  private:
    enum Buffer : uint8_t { kLayer1, kLayer2, kCur, kBufferCount };
    // Old pixels of columns [x0, x0 + count) of row y of one buffer, at `offset` in the step's pixels.
    struct Patch {
        Buffer buffer;
        int32_t y;
        int32_t x0;
        int32_t count;
        size_t offset;
    };
    // What the canvas's state besides its pixels was at an undo point.
    struct Bookkeeping {
        RowSpans ext1, ext2, curDiff;
        bool allowScriv = true;
        bool startedScriv = true;
        bool firstClick = true;
        engine::Vector2 previous{0, 0};
    };
    struct Step {
        std::vector<Patch> patches;
        std::vector<engine::Color32> pixels;
        Bookkeeping before;
        size_t bytes = 0;
    };

    [[nodiscard]] Bookkeeping Capture(const DrawableInk& ink) const;
    [[nodiscard]] static bool SameFlags(const Bookkeeping& a, const Bookkeeping& b);
    engine::Color32* Live(DrawableInk& ink, Buffer buffer);

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<engine::Color32> shadow_[kBufferCount];
    Bookkeeping shadowState_;
    std::deque<Step> steps_;
    size_t bytes_ = 0;
    bool armed_ = false;
    bool touched_ = false;
};
