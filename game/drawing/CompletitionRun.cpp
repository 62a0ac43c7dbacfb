#include "game/drawing/CompletitionRun.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "game/drawing/CheckerPalette.h"

// How the fast path stays equal to the per-pixel rules.
//
// A drawn colour d matches a design colour r when some palette colour p has IsColorEqual(d, p)
// and IsColorEqual(r, p). IsColorEqual is a conjunction of per-channel tests, so the set of
// palette colours within range of a colour is the AND of three per-byte masks
// (CheckerPalette::Tables, built from IsColorEqual itself): d matches r exactly when
// mask(d) & mask(r) != 0, however many palette colours a colour happens to be near.
//
// A drawn pixel at (x, y >= 3) matches when its mask meets the OR of the masks of the design
// pixels in columns x-3 .. x+2 and rows y-3 .. y+2 that lie inside the design and are not below
// alpha 0.9. That OR is separable: each design row is dilated horizontally once (a ring of six
// such rows is kept), and the six rows under a drawn row are ORed on the fly.
//
// The float counters take +1 / -0.5 / +1 steps. While every partial sum is a multiple of 0.5 of
// magnitude at most 2^23 (and counts stay at most 2^24), every float addition is exact, so the
// routines' sums equal the integer arithmetic whatever their order. Bigger pictures replay the
// additions in the routines' order: frame by frame, blocks in start order (block column outer,
// block row inner), columns of the frame, rows upwards.

namespace {

using engine::Color32;

constexpr int32_t kBlock = CompletitionRun::kBlockSize;
constexpr int32_t kBefore = CheckerPalette::detectionRange;     // offsets -3 ..
constexpr int32_t kAfter = CheckerPalette::detectionRange - 1;  // .. +2
constexpr int32_t kWindow = kBefore + kAfter + 1;
// Bit 15 of a drawn code: the pixel is ink (alpha above 0.9). Bit 15 of a design code before
// dilation: the pixel counts towards coverage (alpha above 0.9). Bits 0-11: palette colours.
constexpr uint16_t kFlag = 0x8000;
constexpr uint16_t kPaletteBits = (1u << CheckerPalette::kColorCount) - 1;
constexpr int64_t kExactSumLimit = int64_t{1} << 23;
constexpr int64_t kExactCountLimit = int64_t{1} << 24;
// Per-column uint16 tallies are folded into wider totals before they could overflow.
constexpr int32_t kRowsPerFlush = 65535;

// Eight 16-bit lanes (SSE2 or NEON underneath); rows are multiples of 64 pixels, so whole
// vectors cover them.
using U16x8 = uint16_t __attribute__((vector_size(16)));
constexpr int32_t kLanes = 8;

inline U16x8 Load(const uint16_t* p) {
    U16x8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(uint16_t* p, U16x8 v) {
    std::memcpy(p, &v, sizeof v);
}

// Codes for one pixel: three palette-mask reads ANDed, with the alpha tests folded in.
struct Classifier {
    std::array<uint16_t, 256> red{}, green{}, blue{};
    // Per alpha byte: the palette bits when the alpha lets the pixel match, and kFlag when it
    // makes the pixel count.
    std::array<uint16_t, 256> alpha{};

    [[nodiscard]] uint16_t Code(Color32 px) const {
        return static_cast<uint16_t>(((red[px.r] & green[px.g] & blue[px.b]) | kFlag) & alpha[px.a]);
    }

    // dst[i] = Code(src[i]) for n pixels. Groups of eight pixels of one value, the bulk of any
    // picture (transparent ground, filled areas), take one code, kept while such groups repeat.
    void Row(const Color32* src, int32_t n, uint16_t* dst) const {
        int32_t x = 0;
        uint64_t lastPair = 0;
        U16x8 lastCodes = U16x8{} + Code(Color32{});
        for (; x + kLanes <= n; x += kLanes) {
            uint64_t w0, w1, w2, w3;
            std::memcpy(&w0, src + x, 8);
            std::memcpy(&w1, src + x + 2, 8);
            std::memcpy(&w2, src + x + 4, 8);
            std::memcpy(&w3, src + x + 6, 8);
            const uint64_t differs = (w0 ^ w1) | (w0 ^ w2) | (w0 ^ w3) | ((w0 ^ (w0 >> 32)) & 0xffffffffu);
            if (differs == 0) {
                if (w0 != lastPair) {
                    lastPair = w0;
                    lastCodes = U16x8{} + Code(src[x]);
                }
                Store(dst + x, lastCodes);
            } else {
                for (int32_t i = 0; i < kLanes; ++i) dst[x + i] = Code(src[x + i]);
            }
        }
        for (; x < n; ++x) dst[x] = Code(src[x]);
    }
};

struct Classifiers {
    Classifier design, drawn;
};

const Classifiers& Classify() {
    static const Classifiers classifiers = [] {
        const CheckerPalette::MatchTables& t = CheckerPalette::Tables();
        Classifiers c;
        for (Classifier* k : {&c.design, &c.drawn}) {
            k->red = t.red;
            k->green = t.green;
            k->blue = t.blue;
        }
        for (int32_t v = 0; v < 256; ++v) {
            const uint16_t flag = t.alphaAbove[v] ? kFlag : 0;
            c.design.alpha[v] = static_cast<uint16_t>((t.alphaNotBelow[v] ? kPaletteBits : 0) | flag);
            c.drawn.alpha[v] = static_cast<uint16_t>((t.alphaAbove[v] ? kPaletteBits : 0) | flag);
        }
        return c;
    }();
    return classifiers;
}

struct PixelView {
    const Color32* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// Sums of uint16 lanes per column, folded into 32-bit totals before they can overflow.
class ColumnTally {
  public:
    explicit ColumnTally(int32_t width)
        : lanes_(static_cast<size_t>(width)), totals_(static_cast<size_t>(width)) {}

    [[nodiscard]] uint16_t* Lanes() { return lanes_.data(); }
    // Call once per row added.
    void RowAdded() {
        if (++rows_ == kRowsPerFlush) Flush();
    }
    const std::vector<uint32_t>& Totals() {
        Flush();
        return totals_;
    }

  private:
    void Flush() {
        for (size_t x = 0; x < lanes_.size(); ++x) totals_[x] += lanes_[x];
        std::fill(lanes_.begin(), lanes_.end(), uint16_t{0});
        rows_ = 0;
    }

    std::vector<uint16_t> lanes_;
    std::vector<uint32_t> totals_;
    int32_t rows_ = 0;
};

// Walks the examined area row by row and hands each drawn row, classified, to a sink together
// with the six horizontally dilated design rows under it (none for the three bottom rows, which
// never match).
class RowScanner {
  public:
    // keepDesignRows: also hand each sink row the design's own codes under it (the breakdown).
    RowScanner(PixelView design, PixelView drawing, int32_t examinedWidth, int32_t examinedHeight,
               bool keepDesignRows = false)
        : design_(design),
          drawing_(drawing),
          xe_(examinedWidth),
          ye_(examinedHeight),
          padded_(static_cast<size_t>(xe_) + kWindow - 1),
          ring_(static_cast<size_t>(xe_) * kWindow),
          zeroRow_(static_cast<size_t>(xe_)),
          drawnRow_(static_cast<size_t>(xe_)),
          designCounted_(xe_),
          designRows_(keepDesignRows ? static_cast<size_t>(xe_) * kWindow : 0) {}

    template <class Sink>
    void Run(Sink& sink) {
        const uint16_t* window[kWindow];
        for (int32_t y = 0; y < ye_; ++y) {
            const int32_t lastNeeded = std::min(y + kAfter, design_.height - 1);
            while (nextDesignRow_ <= lastNeeded) DilateDesignRow(nextDesignRow_++);
            ClassifyDrawnRow(y);
            const uint16_t* designRow = designRows_.empty() ? nullptr : DesignRow(y);
            if (y >= kBefore) {
                for (int32_t j = 0; j < kWindow; ++j) {
                    const int32_t v = y - kBefore + j;
                    window[j] = v < design_.height ? RingRow(v) : zeroRow_.data();
                }
                sink.Row(y, drawnRow_.data(), window, designRow);
            } else {
                sink.Row(y, drawnRow_.data(), nullptr, designRow);
            }
        }
    }

    // Examined design pixels with alpha above 0.9, per column; valid after Run.
    [[nodiscard]] const std::vector<uint32_t>& DesignCountedPerColumn() { return designCounted_.Totals(); }

  private:
    uint16_t* RingRow(int32_t v) { return ring_.data() + static_cast<size_t>(v % kWindow) * xe_; }
    // Row v of the design before dilation (kFlag: counted); rows v-5 .. v stay available.
    uint16_t* DesignRow(int32_t v) { return designRows_.data() + static_cast<size_t>(v % kWindow) * xe_; }

    void DilateDesignRow(int32_t v) {
        const Color32* src = design_.pixels + static_cast<size_t>(v) * design_.width;
        // padded_[k] is the design pixel at u = k - kBefore; outside the design it is 0.
        uint16_t* p = padded_.data();
        std::fill(p, p + kBefore, uint16_t{0});
        const int32_t uEnd = std::min(design_.width, xe_ + kAfter);
        Classify().design.Row(src, uEnd, p + kBefore);
        std::fill(p + kBefore + uEnd, p + padded_.size(), uint16_t{0});
        if (v < ye_) {
            uint16_t* counted = designCounted_.Lanes();
            for (int32_t x = 0; x < xe_; x += kLanes) {
                Store(counted + x, Load(counted + x) + (Load(p + kBefore + x) >> 15));
            }
            designCounted_.RowAdded();
            if (!designRows_.empty()) std::copy(p + kBefore, p + kBefore + xe_, DesignRow(v));
        }
        uint16_t* h = RingRow(v);
        for (int32_t x = 0; x < xe_; x += kLanes) {
            const U16x8 near = Load(p + x) | Load(p + x + 1) | Load(p + x + 2) | Load(p + x + 3) |
                               Load(p + x + 4) | Load(p + x + 5);
            Store(h + x, near & kPaletteBits);
        }
    }

    void ClassifyDrawnRow(int32_t y) {
        uint16_t* d = drawnRow_.data();
        int32_t xEnd = 0;
        if (y < drawing_.height) {
            xEnd = std::min(xe_, drawing_.width);
            Classify().drawn.Row(drawing_.pixels + static_cast<size_t>(y) * drawing_.width, xEnd, d);
        }
        std::fill(d + xEnd, d + xe_, uint16_t{0});
    }

    PixelView design_, drawing_;
    int32_t xe_, ye_;
    std::vector<uint16_t> padded_, ring_, zeroRow_, drawnRow_;
    ColumnTally designCounted_;
    std::vector<uint16_t> designRows_;  // empty unless kept
    int32_t nextDesignRow_ = 0;
};

// Tallies, per examined column, ink pixels and matching ones.
class CountSink {
  public:
    explicit CountSink(int32_t examinedWidth)
        : width_(examinedWidth), drawn_(examinedWidth), matched_(examinedWidth) {}

    void Row(int32_t /*y*/, const uint16_t* d, const uint16_t* const* w, const uint16_t* /*designRow*/) {
        uint16_t* drawn = drawn_.Lanes();
        uint16_t* matched = matched_.Lanes();
        for (int32_t x = 0; x < width_; x += kLanes) {
            const U16x8 code = Load(d + x);
            Store(drawn + x, Load(drawn + x) + (code >> 15));
            if (w) {
                const U16x8 near = Load(w[0] + x) | Load(w[1] + x) | Load(w[2] + x) | Load(w[3] + x) |
                                   Load(w[4] + x) | Load(w[5] + x);
                // A true lane compares as all ones: subtracting it adds 1.
                Store(matched + x, Load(matched + x) - reinterpret_cast<U16x8>((code & near) != 0));
            }
        }
        drawn_.RowAdded();
        matched_.RowAdded();
    }

    [[nodiscard]] const std::vector<uint32_t>& DrawnPerColumn() { return drawn_.Totals(); }
    [[nodiscard]] const std::vector<uint32_t>& MatchedPerColumn() { return matched_.Totals(); }

  private:
    int32_t width_;
    ColumnTally drawn_, matched_;
};

// Records each examined pixel's outcome for the float replay: bit 0 drawn opaque, bit 1 matched.
class OutcomeSink {
  public:
    explicit OutcomeSink(int32_t examinedWidth, int32_t examinedHeight)
        : width_(examinedWidth), outcome_(static_cast<size_t>(examinedWidth) * examinedHeight) {}

    void Row(int32_t y, const uint16_t* d, const uint16_t* const* window, const uint16_t* /*designRow*/) {
        uint8_t* out = outcome_.data() + static_cast<size_t>(y) * width_;
        for (int32_t x = 0; x < width_; ++x) {
            uint16_t near = 0;
            if (window) {
                for (int32_t j = 0; j < kWindow; ++j) near |= window[j][x];
            }
            out[x] = static_cast<uint8_t>((d[x] >> 15) | ((d[x] & near) != 0 ? 2 : 0));
        }
    }

    [[nodiscard]] uint8_t At(int32_t x, int32_t y) const {
        return outcome_[static_cast<size_t>(y) * width_ + x];
    }

  private:
    int32_t width_;
    std::vector<uint8_t> outcome_;
};

// Sorts every examined pixel into the breakdown's classes from the same codes the counters
// take, and counts each class. Ink that matches is "matched" even off the design (the
// neighbourhood reaches 3 pixels out); ink that does not is "spilled", on the design or off it; a
// counted design pixel without matching ink on it is "missed" (it may also hold spilled ink).
class ClassSink {
  public:
    explicit ClassSink(CompletitionRun::Breakdown& out) : out_(out) {}

    void Row(int32_t y, const uint16_t* d, const uint16_t* const* window, const uint16_t* designRow) {
        using Class = CompletitionRun::Breakdown::Class;
        uint8_t* row = out_.classes.data() + static_cast<size_t>(y) * out_.width;
        for (int32_t x = 0; x < out_.width; ++x) {
            uint16_t near = 0;
            if (window) {
                for (int32_t j = 0; j < kWindow; ++j) near |= window[j][x];
            }
            const bool ink = (d[x] & kFlag) != 0;
            const bool matched = (d[x] & near) != 0;
            const bool counted = designRow && (designRow[x] & kFlag);
            out_.inkPixels += ink;
            out_.matchedPixels += matched;
            out_.designPixels += counted;
            out_.missedPixels += counted && !matched;
            // Per ink: the design's pixels by their colour, the matching ink by the colour it
            // matched (a colour near two palette entries counts for the first).
            if (counted && (designRow[x] & kPaletteBits))
                ++out_.inkDesignPixels[static_cast<size_t>(
                    std::countr_zero(static_cast<unsigned>(designRow[x] & kPaletteBits)))];
            if (matched)
                ++out_.inkMatchedPixels[static_cast<size_t>(
                    std::countr_zero(static_cast<unsigned>(d[x] & near & kPaletteBits)))];
            row[x] = matched   ? Class::Matched
                     : ink     ? Class::Spilled
                     : counted ? Class::Missed
                               : Class::Nothing;
        }
    }

  private:
    CompletitionRun::Breakdown& out_;
};

// Hands each row to two sinks.
template <class A, class B>
struct BothSinks {
    A& a;
    B& b;
    void Row(int32_t y, const uint16_t* d, const uint16_t* const* w, const uint16_t* designRow) {
        a.Row(y, d, w, designRow);
        b.Row(y, d, w, designRow);
    }
};

// Per column-within-a-block totals: element c sums examined columns x with x % 64 == c.
std::array<int64_t, kBlock> FoldColumns(const std::vector<uint32_t>& perColumn) {
    std::array<int64_t, kBlock> folded{};
    for (size_t x = 0; x < perColumn.size(); ++x) folded[x % kBlock] += perColumn[x];
    return folded;
}

}  // namespace

CompletitionRun::CompletitionRun(const engine::Texture2D& tattoo, const engine::Texture2D& drawImg,
                                 bool checkAll, Accumulation accumulation, Detail detail)
    : checkAll_(checkAll) {
    const int32_t bx = tattoo.width() / kBlock;
    const int32_t by = tattoo.height() / kBlock;
    blockCount_ = bx * by;
    if (blockCount_ == 0) return;  // all counters stay 0: the score is 0 / 0
    if (drawImg.width() != tattoo.width() || drawImg.height() != tattoo.height()) {
        engine::Log::Error("CompletitionChecker: drawing '" + drawImg.name() + "' is " +
                           std::to_string(drawImg.width()) + "x" + std::to_string(drawImg.height()) +
                           " but design '" + tattoo.name() + "' is " + std::to_string(tattoo.width()) + "x" +
                           std::to_string(tattoo.height()) + "; scoring the overlap");
    }

    const int32_t xe = bx * kBlock;
    const int32_t ye = by * kBlock;
    const PixelView design{tattoo.Pixels().data(), tattoo.width(), tattoo.height()};
    const PixelView drawing{drawImg.Pixels().data(), drawImg.width(), drawImg.height()};
    const bool breakdown = detail == Detail::Breakdown;
    if (breakdown) {
        breakdown_.width = xe;
        breakdown_.height = ye;
        breakdown_.classes.assign(static_cast<size_t>(xe) * ye, Breakdown::Nothing);
    }
    ClassSink classes(breakdown_);
    if (accumulation == Accumulation::Auto) {
        RowScanner scanner(design, drawing, xe, ye, breakdown);
        CountSink counts(xe);
        if (breakdown) {
            BothSinks<CountSink, ClassSink> both{counts, classes};
            scanner.Run(both);
        } else {
            scanner.Run(counts);
        }
        const auto drawn = FoldColumns(counts.DrawnPerColumn());
        const auto matched = FoldColumns(counts.MatchedPerColumn());
        const auto designCounted = FoldColumns(scanner.DesignCountedPerColumn());
        int64_t drawnTotal = 0, designTotal = 0;
        for (int32_t c = 0; c < kBlock; ++c) {
            drawnTotal += drawn[c];
            designTotal += designCounted[c];
        }
        const int64_t pointsTotal = checkAll ? designTotal : drawnTotal;
        if (drawnTotal <= kExactSumLimit && pointsTotal <= kExactCountLimit) {
            int64_t d = 0, m = 0, p = 0;
            int32_t column = 0;
            for (int32_t f = 1; f <= kBlockFrames; ++f) {
                for (; column < ColumnsAfter(f); ++column) {
                    d += drawn[column];
                    m += matched[column];
                    p += checkAll ? designCounted[column] : drawn[column];
                }
                // Exact in double, and representable in float by the limits above.
                correctPoints_[f] =
                    static_cast<float>(static_cast<double>(m) - 0.5 * static_cast<double>(d - m));
                pointsCount_[f] = static_cast<float>(p);
            }
            return;
        }
    }

    OutcomeSink outcomes(xe, ye);
    RowScanner replayScanner(design, drawing, xe, ye, breakdown);
    if (breakdown) {
        breakdown_ = Breakdown{.width = xe, .height = ye};
        breakdown_.classes.assign(static_cast<size_t>(xe) * ye, Breakdown::Nothing);
        BothSinks<OutcomeSink, ClassSink> both{outcomes, classes};
        replayScanner.Run(both);
    } else {
        replayScanner.Run(outcomes);
    }
    const Classifier& designCodes = Classify().design;
    float correctPoints = 0, pointsCount = 0;
    for (int32_t f = 1; f <= kBlockFrames; ++f) {
        for (int32_t i = 0; i < bx; ++i) {
            for (int32_t j = 0; j < by; ++j) {
                for (int32_t c = ColumnsAfter(f - 1); c < ColumnsAfter(f); ++c) {
                    const int32_t x = i * kBlock + c;
                    for (int32_t y = j * kBlock; y < (j + 1) * kBlock; ++y) {
                        const uint8_t o = outcomes.At(x, y);
                        if (o & 1) {
                            if (o & 2) {
                                correctPoints += 1;
                            } else {
                                correctPoints -= 0.5f;
                            }
                            if (!checkAll) pointsCount += 1;
                        }
                        const Color32 ref = design.pixels[static_cast<size_t>(y) * design.width + x];
                        if (checkAll && (designCodes.alpha[ref.a] & kFlag)) {
                            pointsCount += 1;
                        }
                    }
                }
            }
        }
        correctPoints_[f] = correctPoints;
        pointsCount_[f] = pointsCount;
    }
}

void CompletitionRun::StepFrame() {
    if (!Done()) ++frame_;
}

bool CompletitionRun::Done() const {
    return blockCount_ == 0 ? frame_ >= 1 : frame_ > kBlockFrames;
}

float CompletitionRun::Score() const {
    if (!Done()) {
        engine::Log::Assert(
            "CompletitionRun::Score() called before the run is Done(); step it every frame first");
        return std::numeric_limits<float>::quiet_NaN();
    }
    return correctPoints_[kBlockFrames] / pointsCount_[kBlockFrames] * 100.0f;
}

int32_t CompletitionRun::PixelCount() const {
    return blockCount_ * kBlock * ColumnsAfter(BlockFramesDone());
}

int32_t CompletitionRun::FinishedCount() const {
    return BlockFramesDone() == kBlockFrames ? blockCount_ : 0;
}

bool CompletitionRun::IsColorEqual(const engine::Color& col1, const engine::Color& col2, float range) {
    return CheckerPalette::IsColorEqual(col1, col2, range);
}

float CompletitionRun::Breakdown::Percent(int64_t pixels) const {
    return designPixels > 0
               ? static_cast<float>(static_cast<double>(pixels) * 100.0 / static_cast<double>(designPixels))
               : 0.0f;
}

std::string CompletitionRun::PercentageText(float score) {
    if (!std::isfinite(score)) return "0";
    // |score| <= 100 * 2^30 for any texture, well inside int64.
    return std::to_string(static_cast<int64_t>(std::ceil(static_cast<double>(score))));
}
