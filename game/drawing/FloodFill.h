#pragma once
// The canvas's animated flood fill, as a stepper: Start() once, then Round() once per frame until it
// returns false. The component's routine is just
//     if (ink.Fill().Start(x, y, colour)) while (ink.Fill().Round()) co_await NextFrame();
// (Start(), then the first round in the same frame, as the routine runs up to its first wait.)
//
// What a round computes (the literal rules): from the layer2 pixels taken at Start(), a scanline fill
// from the seed over pixels of the seed's colour, stopped by the fill colour, by the second mask
// colour (unless the stroke began in a mask area, startedScriv) and by a circle of the current radius;
// layer2 then shows that fill over the taken pixels. The radius runs 5, 8, 11, ...; the round that
// finds it at least W finishes instead: layer1 takes all of layer2 and cur_colors is refreshed from it.
//
// That scanline fill is not a plain 4-connected fill: a pixel is queued without the mask and radius
// tests, and a queued pixel that turns out blocked still scans left from the pixel before it, so the
// fill also takes the run of pixels diagonally up-left or down-left past such a blocked pixel. The
// result does not depend on the order of the queue, which lets this class compute the same set with
// a span fill and grow it from round to round: since every round's set holds the previous one, only
// the pixels the larger circle admits are visited (points held back by the radius wait beside the
// filled set for the round whose circle reaches them). Something that changes the outcome of earlier rounds
// (startedScriv changing, a smaller radius) recomputes the set; a write to layer2 between rounds is
// undone by the next round, as the literal rules rebuild layer2 each round.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Texture2D.h"

class DrawableInk;

class FloodFill {
  public:
    static constexpr int32_t kStartRadius = 5;
    static constexpr int32_t kRadiusStep = 3;

    explicit FloodFill(DrawableInk& ink) : ink_(ink) {}
    FloodFill(const FloodFill&) = delete;
    FloodFill& operator=(const FloodFill&) = delete;

    // Mask check at the seed with Pen_Width (sets allowScriv; on the first call of a stroke also
    // startedScriv), then takes layer2's pixels and the mask; the radius starts at 5. A seed outside
    // the canvas does nothing but log one debug line, and returns false. Replaces a running fill.
    bool Start(int32_t aX, int32_t aY, engine::Color aFillColor);
    // One frame of the fill. Returns false once it has finished (the finishing round included) or
    // when no fill runs.
    bool Round();
    // The last step: layer1 takes all pixels of layer2, cur_colors is refreshed from layer1.
    // Round() calls it when the radius has reached W.
    void Finish();
    // Stops without touching any pixel (what stopping the routine does).
    void Stop() { running_ = false; }

    [[nodiscard]] bool Running() const { return running_; }
    [[nodiscard]] bool Finished() const { return finished_; }
    // The radius of the next round.
    [[nodiscard]] int32_t Radius() const { return radius_; }
    // For tests and benchmarks: the radius of the next round.
    void SetRadius(int32_t radius) { radius_ = radius; }
    [[nodiscard]] int32_t SeedX() const { return sx_; }
    [[nodiscard]] int32_t SeedY() const { return sy_; }
    // The colour of the seed pixel in the taken layer2, which the fill spreads over.
    [[nodiscard]] engine::Color32 ReferenceColour() const { return ref_; }

  private:
    friend class DrawableInk;

    enum : uint8_t { Filled = 1, Pending = 2 };
    struct Pixel {
        int32_t x, y;
    };
    // Open, unfilled pixels x0..x1 of row y to fill (with whatever adjoins them), and the filled
    // columns of the row that found them (parentY -1: none), which need no second look.
    struct Stretch {
        int32_t x0, x1, y;
        int32_t parentY, parentX0, parentX1;
    };

    // The canvas is about to re-read the mask: keep the one taken at Start().
    void KeepMaskSnapshot(const std::vector<uint8_t>& classes);
    // Forget the filled set (it is computed again from the seed).
    void Recompute();
    // layer2 := taken pixels with the filled set over them.
    void RewriteLayer2();
    void Grow(int32_t radius);
    template <bool kMaskStops>
    void GrowWith();
    template <bool kMaskStops>
    void Try(int32_t x, int32_t y);
    void AddPending(int32_t x, int32_t y);
    void Push(const Stretch& s) {
        if (stackSize_ == stack_.size()) stack_.resize(std::max<size_t>(64, stack_.size() * 2));
        stack_[stackSize_++] = s;
    }
    template <bool kMaskStops>
    void Drain();
    template <bool kMaskStops>
    void FillRun(const Stretch& s);
    template <bool kMaskStops>
    void ScanNeighbourRow(int32_t yq, int32_t from, int32_t to, int32_t y, int32_t xl, int32_t xr);
    [[nodiscard]] bool InRadius(int32_t x, int32_t y) const;

    DrawableInk& ink_;
    bool running_ = false;
    bool finished_ = false;
    int32_t width_ = 0, height_ = 0;
    int32_t sx_ = 0, sy_ = 0;
    int32_t radius_ = kStartRadius;
    engine::Color fillColor_{};
    engine::Color32 fillByte_{};
    engine::Color32 ref_{};
    // The seed's colour counts as the fill colour: the fill takes nothing.
    bool takesNothing_ = false;
    // !startedScriv when the current set was computed.
    bool maskStops_ = false;
    bool seeded_ = false;
    int32_t grownTo_ = 0;

    // layer2 as taken at Start().
    std::vector<engine::Color32> taken_;
    // The pixels the scans read: layer2 itself, which during a round holds the taken pixels with the
    // fill over them, so "unfilled and of the seed's colour" is one comparison with ref_. When the
    // fill colour's bytes equal ref_ that does not tell filled from unfilled; then the scans read
    // working_, the taken pixels with marker_ (anything but ref_) over the filled ones.
    engine::Color32* scan_ = nullptr;
    bool scansWorking_ = false;
    std::vector<engine::Color32> working_;
    engine::Color32 marker_{};
    std::vector<uint8_t> flags_;
    // The mask classes taken at Start(): the canvas's own map until it re-reads the mask.
    const std::vector<uint8_t>* mask_ = nullptr;
    std::vector<uint8_t> maskSnapshot_;
    // Pixels of the seed's colour next to the filled set that the circle does not reach yet. They
    // lie within a few pixels of it, so each waits a round or two.
    std::vector<Pixel> pending_, pendingNext_;
    std::vector<Stretch> stack_;
    size_t stackSize_ = 0;
    // Half widths of the current circle per row offset from the seed.
    std::vector<int32_t> half_;
    uint64_t layer2Version_ = 0;
    // Bounds of the pixels this round wrote to layer2: columns [changedX0_, changedX1_), rows
    // [changedY0_, changedY1_).
    int32_t changedX0_ = 0, changedX1_ = 0, changedY0_ = 0, changedY1_ = 0;
};
