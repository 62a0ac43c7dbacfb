/*
 * Turns pen positions into pixels of cur_colors and moves ink between that buffer and the two
 * layer textures. A pen call pulls cur_colors from layer2, tests the mask, inks disc rows into the
 * buffer and pushes the changed rows back; commits, copies and clears then work on the layers
 * directly. They all lean on ext1_, ext2_ and curDiff_, so code that writes a pixel must also
 * widen the matching record, or later passes skip that pixel. Ready() comes before layer access,
 * and MarkLayer1 or MarkLayer2 after a write, so that the canvas does not take its own write for
 * an outside one.
 */
#include "game/drawing/DrawableInk.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/drawing/PixelRows.h"

using engine::Color;
using engine::Color32;
using engine::PixelRect;
using engine::Vector2;

namespace {

// The layer passes test alpha as a float (byte / 255); these are the byte thresholds those float
// tests amount to, computed from the tests themselves.
struct AlphaThresholds {
    uint8_t opaqueMin = 0;     // smallest a with a / 255 > 0.9
    uint8_t notOpaqueMax = 0;  // largest a with a / 255 < 0.9
    uint8_t tintMin = 0;       // smallest a with a / 255 > 0.2

    // The downward loop leaves the smallest passing byte, the upward one the largest. The results
    // are opaqueMin 230 (229 / 255 is about 0.898), notOpaqueMax 229 and tintMin 52, because 51 /
    // 255 rounds to the same float as 0.2f and so is not greater.
    AlphaThresholds() {
        int opaque = 256, tint = 256, notOpaque = -1;
        for (int a = 255; a >= 0; --a) {
            const float f = a / 255.0f;
            if (f > 0.9f) opaque = a;
            if (f > 0.2f) tint = a;
        }
        for (int a = 0; a < 256; ++a) {
            if (a / 255.0f < 0.9f) notOpaque = a;
        }
        opaqueMin = static_cast<uint8_t>(opaque);
        tintMin = static_cast<uint8_t>(tint);
        notOpaqueMax = static_cast<uint8_t>(notOpaque);
    }
};

const AlphaThresholds& Alpha() {
    static const AlphaThresholds thresholds;
    return thresholds;
}

// Float to int towards zero, as the pen truncates its centre; far-off or NaN values become a
// position well off any canvas instead of undefined behaviour.
int32_t TruncToInt(float v) {
    constexpr float kFar = 1073741824.0f;  // 2^30
    // The comparison is negated so that NaN, which fails every comparison, ends here too and gives
    // -2^30. Ordinary values just lose their fraction: 12.9 gives 12 and -0.5 gives 0.
    if (!(v > -kFar)) return -(1 << 30);
    if (!(v < kFar)) return 1 << 30;
    return static_cast<int32_t>(v);
}

// The engine's vector equality: squared distance below 1e-10.
bool IsZeroVector(Vector2 v) {
    return v.x * v.x + v.y * v.y < 1e-10f;
}

}  // namespace

// Starts with cur_colors copied from layer2, so curDiff_ stays empty, while ext1_ and ext2_ cover
// everything. The first passes therefore visit the whole canvas, and the records shrink once a
// layer is cleared.
DrawableInk::DrawableInk(engine::Texture2D& layer1, engine::Texture2D& layer2,
                         const engine::Texture2D* maskLayer, Color resetColour)
    : layer1_(&layer1), layer2_(&layer2), fill_(*this) {
    width_ = layer1.width();
    height_ = layer1.height();
    valid_ = !layer1.Empty() && layer1.width() == layer2.width() && layer1.height() == layer2.height() &&
             width_ <= 32767 && height_ <= 32767;
    if (!valid_) {
        engine::Log::Error(
            "Drawable: layers '" + layer1.name() + "' (" + std::to_string(layer1.width()) + "x" +
            std::to_string(layer1.height()) + ") and '" + layer2.name() + "' (" +
            std::to_string(layer2.width()) + "x" + std::to_string(layer2.height()) +
            ") must be of one non-empty size of at most 32767 per side; the canvas does nothing");
        width_ = height_ = 0;
        return;
    }
    clean_ = engine::ToColor32(resetColour);
    // A transparent clean_ has alpha 0, below both thresholds, so both flags stay false and passes
    // keep to the recorded rows. With alpha 255 both are true and ApplyLayer2 and CopyLayer1 walk
    // the whole canvas.
    cleanCommits_ = clean_.a >= Alpha().tintMin;
    cleanCopies_ = clean_.a >= Alpha().opaqueMin;
    curColors_ = layer2.GetPixels32();
    mask_.Reset(width_, height_);
    mask_.SetSource(maskLayer);
    for (RowSpans* spans : {&ext1_, &ext2_, &curDiff_, &scratch_}) spans->Reset(width_, height_);
    // Lo above hi marks a row with nothing gathered. Segment expects every row in this state on
    // entry and puts it back before returning.
    segmentLo_.assign(static_cast<size_t>(height_), std::numeric_limits<int32_t>::max());
    segmentHi_.assign(static_cast<size_t>(height_), std::numeric_limits<int32_t>::min());
    // Nothing is known of the layers' first pixels.
    ext1_.AddAll();
    ext2_.AddAll();
    seenVersion1_ = layer1.Version();
    seenVersion2_ = layer2.Version();
    history_.Clear(*this);
}

void DrawableInk::SetMask(const engine::Texture2D* maskLayer) {
    if (!valid_) return;
    mask_.SetSource(maskLayer);
}

bool DrawableInk::Ready() {
    if (!valid_) return false;
    // Row offsets throughout use width_ and height_, so a resized texture would be indexed
    // wrongly. Clearing valid_ also keeps the error to one line, since later calls leave at the
    // first test.
    if (layer1_->width() != width_ || layer1_->height() != height_ || layer2_->width() != width_ ||
        layer2_->height() != height_) {
        engine::Log::Error(
            "Drawable: a layer texture changed its size under the canvas; the canvas stops drawing");
        valid_ = false;
        return false;
    }
    SyncExternalWrites();
    return true;
}

void DrawableInk::SyncExternalWrites() {
    if (layer1_->Version() != seenVersion1_) {
        ext1_.AddAll();
        seenVersion1_ = layer1_->Version();
        history_.Touch();
    }
    if (layer2_->Version() != seenVersion2_) {
        ext2_.AddAll();
        // cur_colors did not follow the outside write, so any row may now differ. A pull that
        // comes next rereads all of layer2; a push that comes next lays the whole buffer over it.
        curDiff_.AddAll();
        seenVersion2_ = layer2_->Version();
        history_.Touch();
    }
}

void DrawableInk::MarkLayer1(const PixelRect& rect) {
    layer1_->ApplyRect(rect);
    // Read after ApplyRect, which raises the version itself. With the old number kept, the next
    // Ready() would see an outside write and widen ext1_ to the whole layer.
    seenVersion1_ = layer1_->Version();
    if (!rect.Empty()) history_.Touch();
}

void DrawableInk::MarkLayer2(const PixelRect& rect) {
    layer2_->ApplyRect(rect);
    seenVersion2_ = layer2_->Version();
    if (!rect.Empty()) history_.Touch();
}

void DrawableInk::RefreshMask() {
    if (!mask_.NeedsRebuild()) return;
    // The snapshot has to be taken before Rebuild() replaces the classes, so that a running fill
    // can go on with the mask it has been using.
    if (fill_.Running()) fill_.KeepMaskSnapshot(mask_.Classes());
    mask_.Rebuild();
}

template <class F>
void DrawableInk::ForRows(const RowSpans& spans, bool whole, F&& f) {
    if (whole) {
        for (int32_t y = 0; y < height_; ++y) f(y, 0, width_);
    } else {
        spans.ForEachRow(f);
    }
}

// --- cur_colors <-> layer2 ---

void DrawableInk::PullCurFromLayer2() {
    const Color32* src = layer2_->Pixels().data();
    Color32* dst = curColors_.data();
    // Rows outside curDiff_ are equal already, so copying the recorded ones makes the whole buffer
    // equal layer2. Pen pixels that were not pushed yet are lost here.
    curDiff_.ForEachRow([&](int32_t y, int32_t x0, int32_t x1) {
        const size_t row = static_cast<size_t>(y) * width_;
        std::copy(src + row + x0, src + row + x1, dst + row + x0);
    });
    curDiff_.Clear();
}

void DrawableInk::PushCurToLayer2() {
    if (curDiff_.Empty()) return;
    const Color32* src = curColors_.data();
    Color32* dst = layer2_->Pixels().data();
    curDiff_.ForEachRow([&](int32_t y, int32_t x0, int32_t x1) {
        const size_t row = static_cast<size_t>(y) * width_;
        std::copy(src + row + x0, src + row + x1, dst + row + x0);
        ext2_.Add(y, x0, x1);
    });
    // Bounds are read before Clear() empties the record; afterwards there would be no rectangle
    // left to upload.
    const PixelRect rect = curDiff_.Bounds();
    curDiff_.Clear();
    MarkLayer2(rect);
}

void DrawableInk::RefreshCurColorsFromLayer2() {
    if (!Ready()) return;
    PullCurFromLayer2();
}

void DrawableInk::RefreshCurColorsFromLayer1() {
    if (!Ready()) return;
    // Outside ext1_ + ext2_ + curDiff_ all three buffers hold the cleared colour.
    scratch_.CopyFrom(ext1_);
    scratch_.Add(ext2_);
    const Color32* src = layer1_->Pixels().data();
    Color32* dst = curColors_.data();
    auto copyRow = [&](int32_t y, int32_t x0, int32_t x1) {
        const size_t row = static_cast<size_t>(y) * width_;
        std::copy(src + row + x0, src + row + x1, dst + row + x0);
    };
    scratch_.ForEachRow(copyRow);
    // Pen pixels not yet pushed may lie outside both layer records. They have to be overwritten as
    // well, or cur_colors would keep ink that layer1 does not have.
    curDiff_.ForEachRow(copyRow);
    // Now cur_colors equals layer1, which may differ from layer2 only inside ext1_ + ext2_.
    curDiff_.CopyFrom(scratch_);
}

// --- The pen ---

bool DrawableInk::CheckMask(Vector2 center_pixel, int32_t pen_thickness) {
    if (!valid_) return true;
    RefreshMask();
    // 64 bits are needed because a truncated centre can reach 2^30 in size and adding a large
    // radius to it could overflow int32_t.
    const int64_t cx = TruncToInt(center_pixel.x), cy = TruncToInt(center_pixel.y);
    const int64_t r = pen_thickness;
    if (r < 0) return true;
    // Pixels counted: on the disc, 2 <= x < W - 1 and 2 <= y < H - 1.
    const int64_t yLo = std::max<int64_t>(2, cy - r), yHi = std::min<int64_t>(height_ - 2, cy + r);
    const std::span<const int32_t> table = discs_.Stamp(pen_thickness);
    const uint8_t* classes = mask_.Classes().data();
    int64_t examined = 0, inMask = 0;
    for (int64_t y = yLo; y <= yHi; ++y) {
        // Half widths depend only on the distance from the centre row, so one table entry serves
        // the rows above and below. A negative half width means the disc has no pixel in that row.
        const int64_t dy = y > cy ? y - cy : cy - y;
        const int64_t half = table.empty() ? DiscSpans::StampHalfWidth(pen_thickness, dy) : table[dy];
        if (half < 0) continue;
        const int64_t x0 = std::max<int64_t>(2, cx - half), x1 = std::min<int64_t>(width_ - 2, cx + half);
        if (x0 > x1) continue;
        examined += x1 - x0 + 1;
        inMask += PixelRows::CountBit(classes + y * width_ + x0, static_cast<int32_t>(x1 - x0 + 1),
                                      MaskColors::CountsInMask);
    }
    // Also covers a disc wholly off the countable area, where examined is 0 and the division below
    // would be 0 / 0.
    if (inMask == 0) return true;
    // With 100 pixels examined, 69 in the mask still count as outside (true), while 70 give
    // exactly 0.7f and count as inside (false).
    return static_cast<float>(inMask) / static_cast<float>(examined) < 0.7f;
}

template <class F>
void DrawableInk::ForEachDiscRow(Vector2 center, int32_t radius, F&& f) {
    if (radius < 0) return;
    const int64_t cx = TruncToInt(center.x), cy = TruncToInt(center.y);
    const int64_t r = radius;
    // Inked pixels: on the disc, 2 <= x < W - 1 and 2 <= y < H - 1.
    const int64_t yLo = std::max<int64_t>(2, cy - r), yHi = std::min<int64_t>(height_ - 2, cy + r);
    // A disc wholly above or below the inkable rows ends here, before a table is asked for its
    // radius.
    if (yLo > yHi) return;
    const std::span<const int32_t> table = discs_.Stamp(radius);
    for (int64_t y = yLo; y <= yHi; ++y) {
        const int64_t dy = y > cy ? y - cy : cy - y;
        const int64_t half = table.empty() ? DiscSpans::StampHalfWidth(radius, dy) : table[dy];
        if (half < 0) continue;
        const int64_t x0 = std::max<int64_t>(2, cx - half), x1 = std::min<int64_t>(width_ - 2, cx + half);
        if (x0 <= x1) f(static_cast<int32_t>(y), static_cast<int32_t>(x0), static_cast<int32_t>(x1));
    }
}

void DrawableInk::InkRow(int32_t y, int32_t x0, int32_t x1, Color32 colour, bool protect) {
    Color32* row = curColors_.data() + static_cast<size_t>(y) * width_;
    if (!protect) {
        PixelRows::Fill(row + x0, x1 + 1 - x0, colour);
    } else {
        const uint8_t* maskRow = mask_.Classes().data() + static_cast<size_t>(y) * width_;
        PixelRows::FillUnmasked(row + x0, maskRow + x0, x1 + 1 - x0, colour, MaskColors::Protects);
    }
    // Columns come in inclusive but RowSpans takes an exclusive end: 10 to 14 fills five pixels
    // and is recorded as 10, 15. Protected pixels in between are recorded though unchanged; a
    // record may be too wide but must not be too narrow.
    curDiff_.Add(y, x0, x1 + 1);
}

void DrawableInk::StampDisc(Vector2 center, int32_t radius, Color32 colour) {
    const bool protect = !allowScriv && !startedScriv;
    ForEachDiscRow(center, radius,
                   [&](int32_t y, int32_t x0, int32_t x1) { InkRow(y, x0, x1, colour, protect); });
}

namespace {

// The disc centres of a segment: t = 0, 1/d, 2/d, ... while t <= 1 (t summed up step by step), each
// centre given once in a row (discs of one centre, radius and colour write the same pixels).
template <class F>
void ForEachSegmentCentre(Vector2 a, Vector2 b, F&& f) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    // The step moves about one pixel. For a length of 2.5 it is 0.4, so t runs 0, 0.4, 0.8 and b
    // itself gets no disc. When a equals b the step is infinite, and the loop ends after the one
    // disc at a.
    const float step = 1.0f / std::sqrt(dx * dx + dy * dy);
    int32_t lastX = 0, lastY = 0;
    bool any = false;
    for (float t = 0.0f; t <= 1.0f;) {
        const float c = std::clamp(t, 0.0f, 1.0f);
        const Vector2 p(a.x + (b.x - a.x) * c, a.y + (b.y - a.y) * c);
        const int32_t px = TruncToInt(p.x), py = TruncToInt(p.y);
        if (!any || px != lastX || py != lastY) {
            f(p);
            lastX = px;
            lastY = py;
            any = true;
        }
        const float next = t + step;
        if (!(next > t)) break;  // a segment so long that the step no longer advances t
        t = next;
    }
}

}  // namespace

void DrawableInk::Segment(Vector2 a, Vector2 b, int32_t radius, Color32 colour) {
    // Neighbouring discs mostly overlap, so gather each row's columns as one interval and ink it
    // once. The centres can jump by two pixels (the sum of the steps of t rounds up), leaving a
    // column uncovered on a disc's top or bottom row: an interval that does not touch the row's
    // gathered one is inked at once and gathering starts again from it.
    const bool protect = !allowScriv && !startedScriv;
    int32_t rowMin = std::numeric_limits<int32_t>::max(), rowMax = std::numeric_limits<int32_t>::min();
    ForEachSegmentCentre(a, b, [&](Vector2 p) {
        ForEachDiscRow(p, radius, [&](int32_t y, int32_t x0, int32_t x1) {
            int32_t& lo = segmentLo_[static_cast<size_t>(y)];
            int32_t& hi = segmentHi_[static_cast<size_t>(y)];
            // The margin of one lets adjacent intervals join: with 10 to 14 gathered, 15 to 18
            // extends it to 18, but 16 to 18 would wrongly cover column 15, so 10 to 14 is inked
            // first.
            if (lo <= hi && (x0 > hi + 1 || x1 < lo - 1)) {
                InkRow(y, lo, hi, colour, protect);
                lo = std::numeric_limits<int32_t>::max();
                hi = std::numeric_limits<int32_t>::min();
            }
            lo = std::min(lo, x0);
            hi = std::max(hi, x1);
            rowMin = std::min(rowMin, y);
            rowMax = std::max(rowMax, y);
        });
    });
    // Inks what is still gathered and resets each touched row for the next call. If no disc
    // reached the canvas, rowMin stays above rowMax and the loop does not run.
    for (int32_t y = rowMin; y <= rowMax; ++y) {
        int32_t& lo = segmentLo_[static_cast<size_t>(y)];
        int32_t& hi = segmentHi_[static_cast<size_t>(y)];
        if (lo <= hi) InkRow(y, lo, hi, colour, protect);
        lo = std::numeric_limits<int32_t>::max();
        hi = std::numeric_limits<int32_t>::min();
    }
}

void DrawableInk::MarkPixelsToColour(Vector2 center_pixel, int32_t pen_thickness, Color color_of_pen) {
    if (!Ready()) return;
    StampDisc(center_pixel, pen_thickness, engine::ToColor32(color_of_pen));
}

bool DrawableInk::MarkPixelToChange(int32_t x, int32_t y, Color color) {
    if (!Ready()) return false;
    if (x < 2 || x >= width_ - 1 || y < 2 || y >= height_ - 1) return false;
    const size_t index = static_cast<size_t>(y) * width_ + x;
    // The mask as of the last mask check, like the stamp.
    if (!allowScriv && !startedScriv && (mask_.Classes()[index] & MaskColors::Protects) != 0) return false;
    curColors_[index] = engine::ToColor32(color);
    curDiff_.Add(y, x, x + 1);
    return false;
}

// Changes cur_colors only. ApplyMarkedPixelChanges has to follow to bring the ink into layer2; a
// refresh from layer2 in between discards it.
void DrawableInk::ColourBetween(Vector2 start_point, Vector2 end_point, int32_t width, Color color) {
    if (!Ready()) return;
    Segment(start_point, end_point, width, engine::ToColor32(color));
}

void DrawableInk::ApplyMarkedPixelChanges() {
    if (!Ready()) return;
    PushCurToLayer2();
}

void DrawableInk::PenBrushAtPixel(Vector2 pixel) {
    if (!Ready()) return;
    PullCurFromLayer2();
    // Must precede the stamping, which reads allowScriv and the mask classes that CheckMask
    // refreshes. A stroke begun off the mask leaves both flags false and spares protected pixels
    // until the pen itself enters a mask area.
    allowScriv = !CheckMask(pixel, Pen_Width);
    // startedScriv is taken from the first call of a stroke and then held, so a stroke begun in a
    // mask area stays unprotected even after it leaves.
    if (firstClick) {
        firstClick = false;
        startedScriv = allowScriv;
    }
    const Color32 colour = engine::ToColor32(Pen_Colour);
    if (IsZeroVector(previous_drag_position)) {
        StampDisc(pixel, Pen_Width, colour);
    } else {
        Segment(previous_drag_position, pixel, Pen_Width, colour);
    }
    PushCurToLayer2();
    previous_drag_position = pixel;
}

// --- Layers ---

void DrawableInk::ApplyLayer2() {
    if (!Ready()) return;
    const uint8_t opaqueMin = Alpha().opaqueMin, tintMin = Alpha().tintMin;
    const Color32 clean = clean_;
    Color32* l1 = layer1_->Pixels().data();
    Color32* l2 = layer2_->Pixels().data();
    // Taken before ext2_ is cleared. Outside ext2_ the pixels are the cleared colour, which
    // commits nothing unless cleanCommits_ is set.
    const PixelRect rect = cleanCommits_ ? PixelRect{0, 0, width_, height_} : ext2_.Bounds();
    ForRows(ext2_, cleanCommits_, [&](int32_t y, int32_t x0, int32_t x1) {
        const size_t row = static_cast<size_t>(y) * width_;
        PixelRows::Commit(l1 + row + x0, l2 + row + x0, x1 - x0, opaqueMin, tintMin, clean);
        ext1_.Add(y, x0, x1);
        // Commit clears layer2 here while cur_colors keeps the stroke, so the two now differ. This
        // entry is what lets StampReleaseDot push the stroke back.
        curDiff_.Add(y, x0, x1);
    });
    ext2_.Clear();
    MarkLayer1(rect);
    MarkLayer2(rect);
}

void DrawableInk::CopyLayer1() {
    if (!Ready()) return;
    const uint8_t opaqueMin = Alpha().opaqueMin, notOpaqueMax = Alpha().notOpaqueMax;
    const Color32* l1 = layer1_->Pixels().data();
    Color32* l2 = layer2_->Pixels().data();
    PixelRect changed{};
    ForRows(ext1_, cleanCopies_, [&](int32_t y, int32_t x0, int32_t x1) {
        const Color32* a = l1 + static_cast<size_t>(y) * width_;
        Color32* b = l2 + static_cast<size_t>(y) * width_;
        // An empty range, first above last, until a pixel changes. With changes at 12 and 17 only,
        // columns 12 to 18 (exclusive) are recorded and marked for upload, not the whole source
        // row.
        int32_t first = x1, last = x0 - 1;
        for (int32_t x = x0; x < x1; ++x) {
            if (a[x].a >= opaqueMin && b[x].a <= notOpaqueMax) {
                b[x] = a[x];
                first = std::min(first, x);
                last = x;
            }
        }
        if (first <= last) {
            ext2_.Add(y, first, last + 1);
            curDiff_.Add(y, first, last + 1);
            changed = changed.Union({first, y, last + 1 - first, 1});
        }
    });
    MarkLayer2(changed);
    // Brings in the pixels just copied, but also drops anything in cur_colors that was not pushed
    // before the call.
    PullCurFromLayer2();
}

void DrawableInk::ResetCanvas() {
    if (!Ready()) return;
    lessonInk_.clear();
    firstClick = true;
    startedScriv = true;
    Color32* l1 = layer1_->Pixels().data();
    Color32* l2 = layer2_->Pixels().data();
    const Color32 clean = clean_;
    // Both rectangles are saved now because the records are emptied before the uploads are marked.
    const PixelRect rect1 = ext1_.Bounds(), rect2 = ext2_.Bounds();
    ext1_.ForEachRow([&](int32_t y, int32_t x0, int32_t x1) {
        Color32* row = l1 + static_cast<size_t>(y) * width_;
        PixelRows::Fill(row + x0, x1 - x0, clean);
    });
    ext2_.ForEachRow([&](int32_t y, int32_t x0, int32_t x1) {
        Color32* row = l2 + static_cast<size_t>(y) * width_;
        PixelRows::Fill(row + x0, x1 - x0, clean);
        // cur_colors still holds the old ink in these rows; without this entry the pull below
        // would leave it there.
        curDiff_.Add(y, x0, x1);
    });
    ext1_.Clear();
    ext2_.Clear();
    MarkLayer1(rect1);
    MarkLayer2(rect2);
    // cur_colors takes layer1, which now equals layer2.
    PullCurFromLayer2();
    history_.Clear(*this);
}

void DrawableInk::ClearLayer1() {
    if (!Ready()) return;
    Color32* l1 = layer1_->Pixels().data();
    const Color32 clean = clean_;
    const PixelRect rect = ext1_.Bounds();
    ext1_.ForEachRow([&](int32_t y, int32_t x0, int32_t x1) {
        Color32* row = l1 + static_cast<size_t>(y) * width_;
        PixelRows::Fill(row + x0, x1 - x0, clean);
    });
    // Emptied before InkLesson writes. The lesson's pixels are not added here: its Apply() raises
    // the version, and the next Ready() then records all of layer1.
    ext1_.Clear();
    MarkLayer1(rect);
    if (!lessonInk_.empty()) InkLesson();
}

bool DrawableInk::SetLessonInk(std::span<const Color32> pixels) {
    if (!Ready()) return false;
    // The lesson is stored without dimensions and applied by index, so only the pixel count can be
    // checked.
    if (pixels.size() != static_cast<size_t>(width_) * height_) return false;
    lessonInk_.assign(pixels.begin(), pixels.end());
    InkLesson();
    return true;
}

// Written like an outside write: the next entry point sees the whole of layer1 as inked.
void DrawableInk::InkLesson() {
    // Pixels with any alpha above 0 replace layer1's as they are, without blending. seenVersion1_
    // is deliberately left behind so that SyncExternalWrites picks up the change.
    auto l1 = layer1_->Pixels();
    for (size_t i = 0; i < lessonInk_.size(); ++i)
        if (lessonInk_[i].a > 0) l1[i] = lessonInk_[i];
    layer1_->Apply();
}

void DrawableInk::CopyLayer2ToLayer1() {
    // Outside ext1_ + ext2_ both layers hold the cleared colour already.
    scratch_.CopyFrom(ext1_);
    scratch_.Add(ext2_);
    const Color32* l2 = layer2_->Pixels().data();
    Color32* l1 = layer1_->Pixels().data();
    scratch_.ForEachRow([&](int32_t y, int32_t x0, int32_t x1) {
        const size_t row = static_cast<size_t>(y) * width_;
        std::copy(l2 + row + x0, l2 + row + x1, l1 + row + x0);
    });
    // Layer1 is now a copy of layer2 and takes over its record. The copy itself needed both
    // records, since old layer1 ink outside ext2_ had to be overwritten with the cleared colour.
    ext1_.CopyFrom(ext2_);
    MarkLayer1(scratch_.Bounds());
}

// --- Fill and release ---

bool DrawableInk::StartFillAt(Vector2 pixel, Color fillColor) {
    if (!Ready()) return false;
    // Index 0 lies in the border that discs leave alone. If it is transparent, the disc empties
    // layer2 under the pen, and CopyLayer1 can bring opaque committed ink back there.
    StampDisc(pixel, Pen_Width + 1, curColors_[0]);
    // Has to come before CopyLayer1, whose closing pull would otherwise wipe the disc out of
    // cur_colors.
    PushCurToLayer2();
    CopyLayer1();
    PullCurFromLayer2();
    return fill_.Start(TruncToInt(pixel.x), TruncToInt(pixel.y), fillColor);
}

bool DrawableInk::StopFillAndCommit() {
    if (!fill_.Running()) return false;
    // The fill is stopped first because ApplyLayer2 clears the layer it grows in.
    fill_.Stop();
    ApplyLayer2();
    return true;
}

void DrawableInk::ReleaseFill() {
    // Done ahead of Ready() so that the fill ends even when the canvas can no longer draw.
    fill_.Stop();
    if (!Ready()) return;
    // Copies whatever the alpha, unlike ApplyLayer2, so it must run before layer2 is cleared
    // below. Layer1 ink that layer2 lacks disappears.
    CopyLayer2ToLayer1();
    Color32* l2 = layer2_->Pixels().data();
    const Color32 clean = clean_;
    const PixelRect rect = ext2_.Bounds();
    ext2_.ForEachRow([&](int32_t y, int32_t x0, int32_t x1) {
        Color32* row = l2 + static_cast<size_t>(y) * width_;
        PixelRows::Fill(row + x0, x1 - x0, clean);
        curDiff_.Add(y, x0, x1);
    });
    ext2_.Clear();
    MarkLayer2(rect);
    PullCurFromLayer2();
}

// Does not pull first, unlike PenBrushAtPixel: after a commit only cur_colors still holds the
// stroke, and a pull would erase it. The push carries both the stroke and the dot into layer2.
void DrawableInk::StampReleaseDot(Vector2 pixel) {
    if (!Ready()) return;
    StampDisc(pixel, Pen_Width + 1, engine::ToColor32(Pen_Colour));
    PushCurToLayer2();
}

// The next pen call then stamps a single disc instead of a line from the old position, and decides
// startedScriv anew.
void DrawableInk::EndStroke() {
    firstClick = true;
    previous_drag_position = Vector2(0.0f, 0.0f);
}
