#pragma once
// The canvas's ink: the pen that stamps discs along the finger's path, the mask protection, the
// two-layer commit and the animated flood fill, over three textures of one size W x H:
//   layer1    committed ink (what the skin shows and the completion checker reads),
//   layer2    the working layer (stroke in progress, growing fill),
//   maskLayer the design's mask picture.
// Pixel (x, y) is index y * W + x, y up. The Drawable component owns one of these and calls it with
// pixel positions (it converts world points itself, rounding with RoundToInt()).
//
// Every operation gives bit for bit the pixels of the literal rules (whole-array copies, float
// pixels), but only touches the pixels that can change. For that the core keeps three records
// (RowSpans): where layer1 and layer2 may differ from the cleared colour, and where the pen buffer
// cur_colors may differ from layer2. They stay exact as long as the layers are written only through
// this class; a write from outside is noticed through the texture's Version() (every Apply raises
// it) and then costs one whole-layer pass. The same goes for the mask (see MaskClassMap): write it
// with Apply(), or call SetMask() again.
//
// Upload marking: each operation marks (ApplyRect) only the pixels it changed.
// Allocation: after the first call with a given pen width, pen calls, mask checks and commits
// allocate nothing; a fill allocates on its first start only.
// Undo: MarkUndoPoint() closes a step, Undo() takes the last one back; ResetCanvas forgets them.
// Not thread-safe; the main thread only.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Texture2D.h"
#include "game/drawing/DiscSpans.h"
#include "game/drawing/FloodFill.h"
#include "game/drawing/InkHistory.h"
#include "game/drawing/MaskClassMap.h"
#include "game/drawing/MaskColors.h"
#include "game/drawing/RowSpans.h"

class DrawableInk {
  public:
    // Shared pen settings: ink colour and pen radius in pixels (the session sets 5, 10 or 20).
    static inline engine::Color Pen_Colour = engine::Color::Black();
    static inline int32_t Pen_Width = 5;

    static constexpr std::array<engine::Color32, 2> MASK_COLORS = MaskColors::MASK_COLORS;

    // The textures must outlive this object and keep their size. layer1 and layer2 must have the same
    // non-zero size of at most 32767 per side; otherwise one error line is logged and every
    // operation does nothing (Valid() is false). The mask may be null (no protection) or of another
    // size (one error line, then used as a transparent mask). resetColour is the colour of a
    // cleared pixel (the component's Reset_Colour).
    DrawableInk(engine::Texture2D& layer1, engine::Texture2D& layer2,
                const engine::Texture2D* maskLayer = nullptr,
                engine::Color resetColour = engine::Color::Clear());
    DrawableInk(const DrawableInk&) = delete;
    DrawableInk& operator=(const DrawableInk&) = delete;

    [[nodiscard]] bool Valid() const { return valid_; }
    [[nodiscard]] int32_t width() const { return width_; }
    [[nodiscard]] int32_t height() const { return height_; }
    [[nodiscard]] engine::Texture2D& layer1() { return *layer1_; }
    [[nodiscard]] engine::Texture2D& layer2() { return *layer2_; }
    [[nodiscard]] const engine::Texture2D* maskLayer() const { return mask_.source(); }
    [[nodiscard]] engine::Color32 CleanColour() const { return clean_; }

    // A new mask texture (or the same one with new pixels). It is read at the next mask check.
    // Another size than the layers: one error line, and the canvas runs with a transparent mask.
    void SetMask(const engine::Texture2D* maskLayer);

    // --- State the input handling reads and writes ---
    // The pen is in a mask area now / was when the stroke began; either one lifts the protection.
    bool allowScriv = true;
    bool startedScriv = true;
    // The next pen call (or fill start) is the first of a stroke.
    bool firstClick = true;
    // Last stamped pixel of the stroke; (0, 0) means there is none.
    engine::Vector2 previous_drag_position{0.0f, 0.0f};
    // The pen's working buffer, W x H: a copy of layer2 that the pen writes into. It is exactly the
    // buffer of the literal rules at all times (e.g. a commit does not refresh it).
    [[nodiscard]] const std::vector<engine::Color32>& cur_colors() const { return curColors_; }

    // --- The pen ---
    // One pen call at a pixel position: refresh cur_colors from layer2, mask check with Pen_Width,
    // then a disc (no previous point) or a segment from previous_drag_position, in Pen_Colour, then
    // layer2 takes cur_colors and the position is remembered.
    void PenBrushAtPixel(engine::Vector2 pixel);
    // Discs of radius width along a -> b into cur_colors.
    void ColourBetween(engine::Vector2 start_point, engine::Vector2 end_point, int32_t width,
                       engine::Color color);
    // One disc into cur_colors; the centre is truncated towards zero; radius 0 is one pixel.
    void MarkPixelsToColour(engine::Vector2 center_pixel, int32_t pen_thickness, engine::Color color_of_pen);
    // One pixel into cur_colors, with the border and mask rules. Always false.
    bool MarkPixelToChange(int32_t x, int32_t y, engine::Color color);
    // layer2 takes cur_colors.
    void ApplyMarkedPixelChanges();
    // True when the pen disc is outside the mask areas (fewer than 70 % of its pixels on mask
    // colours). Refreshes the mask snapshot first.
    [[nodiscard]] bool CheckMask(engine::Vector2 center_pixel, int32_t pen_thickness);
    [[nodiscard]] static bool MaskContains(const engine::Color& col) { return MaskColors::MaskContains(col); }

    // --- Layers ---
    // Commit: layer1 takes layer2's pixels of alpha > 0.9, and (0, 0, 0, a) for alpha in (0.2, 0.9];
    // layer2 is cleared. cur_colors is not refreshed: the release dot that follows brings the stroke
    // back into layer2, so layer2 keeps every stroke since the last fill or reset, and each commit
    // passes over all of them (about 0.1 ms for a whole canvas).
    void ApplyLayer2();
    // layer2 takes layer1's pixels of alpha > 0.9 where its own alpha is < 0.9; cur_colors is refreshed.
    void CopyLayer1();
    // Both layers cleared, cur_colors refreshed, firstClick and startedScriv set. (The component
    // also resets its own fillingFrameSkip.) A running fill is not stopped.
    void ResetCanvas();
    void RefreshCurColorsFromLayer2();
    void RefreshCurColorsFromLayer1();
    // layer1 cleared (the fill tutorial's failed attempt), back to the lesson's ink if one is set.
    void ClearLayer1();
    // Ink a lesson starts with (the fill lesson's outline): its opaque pixels go onto layer1 now and
    // again at every ClearLayer1, until ResetCanvas. A picture of another size is refused (false).
    bool SetLessonInk(std::span<const engine::Color32> pixels);
    [[nodiscard]] bool HasLessonInk() const { return !lessonInk_.empty(); }
    [[nodiscard]] std::span<const engine::Color32> LessonInk() const { return lessonInk_; }

    // --- The flood fill and the input handling's compound steps ---
    // The stepper: Fill().Start(...) then Fill().Round() once per frame until it returns false.
    [[nodiscard]] FloodFill& Fill() { return fill_; }
    [[nodiscard]] const FloodFill& Fill() const { return fill_; }
    // Starting a fill at a pixel, as the input handling does once the finger has been still (the
    // caller has already stopped and committed a running fill): a disc of radius Pen_Width + 1 in
    // the colour cur_colors holds at index 0 goes into cur_colors and layer2; CopyLayer1; cur_colors
    // refreshed; then Fill().Start() at the pixel truncated towards zero. False when the seed lies
    // outside the canvas (then no fill runs).
    bool StartFillAt(engine::Vector2 pixel, engine::Color fillColor);
    // If a fill is running: stop it and commit (ApplyLayer2). Returns whether it did.
    bool StopFillAndCommit();
    // Release with a fill handle set: stop the fill (if it still runs), layer1 takes all pixels of
    // layer2, layer2 is cleared, cur_colors refreshed from it.
    void ReleaseFill();
    // Release of a stroke that reached the hold time: a disc of radius Pen_Width + 1 in Pen_Colour
    // into cur_colors as it stands, then layer2 takes cur_colors.
    void StampReleaseDot(engine::Vector2 pixel);
    // End of a touch: firstClick set, no previous point.
    void EndStroke();

    // --- Undo (see InkHistory) ---
    // Closes the step under way: what the canvas does from here on is the next step.
    void MarkUndoPoint() { history_.Mark(*this); }
    // Back to the last undo point before the last step; false when there is none (or a fill runs).
    bool Undo() { return history_.Undo(*this); }
    [[nodiscard]] bool CanUndo() const { return history_.CanUndo(); }
    [[nodiscard]] const InkHistory& History() const { return history_; }
    // The row records (see the class comment), for checks of their exactness.
    [[nodiscard]] const RowSpans& Layer1Record() const { return ext1_; }
    [[nodiscard]] const RowSpans& Layer2Record() const { return ext2_; }
    [[nodiscard]] const RowSpans& PenBufferRecord() const { return curDiff_; }

  private:
    friend class FloodFill;
    friend class InkHistory;

    // Valid, layers still of their size (else one error line and the canvas goes inert), and
    // outside writes noticed. Every entry point that touches the layers starts with it.
    [[nodiscard]] bool Ready();
    // Notices writes made to the layers from outside (through their Version()).
    void SyncExternalWrites();
    void MarkLayer1(const engine::PixelRect& rect);
    void MarkLayer2(const engine::PixelRect& rect);
    void RefreshMask();
    void StampDisc(engine::Vector2 center, int32_t radius, engine::Color32 colour);
    void Segment(engine::Vector2 a, engine::Vector2 b, int32_t radius, engine::Color32 colour);
    // f(y, x0, x1) for the inked columns [x0, x1] of each inked row of a disc.
    template <class F>
    void ForEachDiscRow(engine::Vector2 center, int32_t radius, F&& f);
    // Pen colour into columns [x0, x1] of row y of cur_colors, minus protected mask pixels.
    void InkRow(int32_t y, int32_t x0, int32_t x1, engine::Color32 colour, bool protect);
    void PushCurToLayer2();
    void PullCurFromLayer2();
    // layer1 takes every pixel of layer2.
    void CopyLayer2ToLayer1();
    // f(y, x0, x1) over every row of spans, or over the whole canvas when whole is set.
    template <class F>
    void ForRows(const RowSpans& spans, bool whole, F&& f);
    void InkLesson();

    engine::Texture2D* layer1_;
    engine::Texture2D* layer2_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool valid_ = false;
    engine::Color32 clean_{};
    // The cleared colour itself would be committed / copied by CopyLayer1, so those passes cannot
    // skip the cleared area (never the case for the usual transparent colour).
    bool cleanCommits_ = false;
    bool cleanCopies_ = false;

    std::vector<engine::Color32> curColors_;
    MaskClassMap mask_;
    DiscSpans discs_;
    // layer1 / layer2 equal the cleared colour outside these; cur_colors equals layer2 outside curDiff_.
    RowSpans ext1_, ext2_, curDiff_, scratch_;
    // Per row: the columns a segment's discs cover, while the segment is drawn (empty: lo > hi).
    std::vector<int32_t> segmentLo_, segmentHi_;
    uint64_t seenVersion1_ = 0;
    uint64_t seenVersion2_ = 0;
    FloodFill fill_;
    std::vector<engine::Color32> lessonInk_;  // empty: none
    InkHistory history_;
};
