#pragma once
// What the player did on the drawing canvas, frame by frame, as the calls the canvas made into its
// ink (DrawableInk): replaying the events in order into a fresh ink over the same mask gives the
// canvas back byte for byte (layer1, layer2, the pen buffer and the undo steps), and the events'
// frames and times give the pace at which they were drawn.
//
// Why ink calls and not raw pointer samples: the touch's way to ink passes through the gun offset,
// the skin colliders, the brush rhythm and the pain meter (whose flinch draws from the shared
// random generator). The events below are what came out of all that, in canvas pixels, so a replay
// needs none of it, and any screen that can make a DrawableInk can replay a log.
//
// Events (pixel positions are the canvas pixels the canvas computed, integral, y up):
//   Tool        the pen changed: colour (float RGBA, bit for bit) and radius in pixels. Recorded
//               before the first event that inks with the new pen; the erase tool is a colour.
//   Open        the canvas was enabled: a new touch starts afresh, the pen buffer is reread.
//   Reset       the canvas was cleared (also at every opening).
//   Undo        the last step was taken back.
//   UndoPoint   a touch started to ink: a new undo step begins.
//   Pen x y     one pen call: a disc, or a segment from the previous pen point.
//   Gap         no pen point to continue from (a rhythm pause, the pen off the skin).
//   FillStart x y  the wide pen held still: the fill's seed disc and its start.
//   FillRound   one frame of a running fill (it grows by 3 pixels a round).
//   FillStop    a running fill was stopped and committed (the pen took over).
//   Commit      the working layer was committed (a release).
//   ReleaseFill a release with a fill: the working layer replaces the committed one.
//   ReleaseDot x y  the disc that ends a stroke that reached the hold time.
//   EndStroke   the touch ended.
//   LessonRetry the fill lesson's failed attempt was wiped.
//   LessonInk   the fill lesson's outline was inked onto the canvas (the design's outline
//               picture; a replay is given those pixels, see StrokeReplayer).
//
// Where it is kept: a finished tattoo's picture `ZRT/<customer folder>/<picture>` has its log in
// `ZRT/<customer folder>/<picture>.strokes/strokes.log` (kFolderSuffix, kFileName). A folder, so
// that the customer folder's pictures stay the only plain files beside "Setup", and so that the
// log goes into place by one rename, with the picture or just before it.
//
// File format, little-endian, version 1:
//   "PSTK"                      4 bytes
//   u16 version                 1
//   u16 width, u16 height       the canvas in pixels
//   u8  vip                     1 when the design came from the VIP pool
//   i32 group, i32 index        the design's catalogue page (-1 for none) and place on it
//   u16 n, n bytes              the design's name
//   u16 n, n bytes              the customer's template id
//   u32 count                   the events that follow
//   count events                u8 op, u32 frame (since the level began), f32 time (scaled
//                               seconds since the level began), then by op:
//                                 Pen, FillStart, ReleaseDot: i32 x, i32 y
//                                 Tool: f32 r, g, b, a, i32 radius
//                                 the rest: nothing
//   u32 checksum                FNV-1a (32 bit) of every byte before it
// A log that fails any of this (magic, version, sizes, an unknown op, frames going backwards, a
// bad checksum, bytes left over) is refused whole, with one sentence that says why.
//
// The journal kept while drawing stores the same header (no events) under one settings key and
// the events in chunks under others (see StrokeJournal); a chunk is
//   "PSJC", u32 count, count events, u32 FNV-1a of the bytes before it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Result.h"

class DrawableInk;

enum class StrokeOp : uint8_t {
    Tool = 0,
    Open = 1,
    Reset = 2,
    Undo = 3,
    UndoPoint = 4,
    Pen = 5,
    Gap = 6,
    FillStart = 7,
    FillRound = 8,
    FillStop = 9,
    Commit = 10,
    ReleaseFill = 11,
    ReleaseDot = 12,
    EndStroke = 13,
    LessonRetry = 14,
    LessonInk = 15,
};
inline constexpr uint8_t kStrokeOpCount = 16;

struct StrokeEvent {
    StrokeOp op = StrokeOp::Open;
    uint32_t frame = 0;                // frames since the level began
    float time = 0;                    // scaled seconds since the level began
    int32_t x = 0, y = 0;              // Pen, FillStart, ReleaseDot
    engine::Color colour{0, 0, 0, 1};  // Tool
    int32_t width = 0;                 // Tool: pen radius in pixels

    bool operator==(const StrokeEvent&) const = default;
};

struct StrokeLog {
    static constexpr uint16_t kVersion = 1;
    // The file's name, in the folder named after its picture plus kFolderSuffix.
    static constexpr const char* kFileName = "strokes.log";
    static constexpr const char* kFolderSuffix = ".strokes";

    int32_t width = 0, height = 0;
    bool vip = false;
    int32_t group = -1, index = 0;
    std::string design;
    std::string customer;
    std::vector<StrokeEvent> events;

    bool operator==(const StrokeLog&) const = default;
};

// The file form (see above).
[[nodiscard]] std::string SerializeStrokeLog(const StrokeLog& log);
[[nodiscard]] engine::Result<StrokeLog> ParseStrokeLog(std::string_view bytes);

// A journal chunk of events (see above).
[[nodiscard]] std::string SerializeStrokeChunk(std::span<const StrokeEvent> events);
// Appends the chunk's events to `out`; on failure `out` is unchanged. `lastFrame` is the frame of
// the event before the chunk (frames must not go backwards across chunks either).
[[nodiscard]] engine::Result<void> ParseStrokeChunk(std::string_view bytes, uint32_t lastFrame,
                                                    std::vector<StrokeEvent>& out);

// Plays a log into an ink, all at once or a recorded frame at a time. The ink should be fresh
// (or cleared) and have the log's size; the log's own Open and Reset events clear it the way the
// drawing screen did. The shared pen (DrawableInk::Pen_Colour, Pen_Width) is set by the log's Tool
// events while an event is played and put back after each call, so a replay leaves the drawing
// screen's pen as it was.
class StrokeReplayer {
  public:
    // All three must outlive the replayer. `lessonInk`: the pixels a LessonInk event inks (the
    // design's outline picture, of the canvas's size); empty: LessonInk events ink nothing.
    StrokeReplayer(const StrokeLog& log, DrawableInk& ink, std::span<const engine::Color32> lessonInk = {});

    // Plays every event of the next recorded frame; false when nothing was left.
    bool PlayFrame();
    // Plays the next event alone; false when nothing was left.
    bool PlayEvent();
    // Plays the events recorded at or before `time` (scaled seconds since the level began): a
    // gallery replays at the recorded pace by calling this with its own clock.
    void PlayUntil(float time);
    void PlayAll();
    [[nodiscard]] bool Finished() const { return next_ >= log_.events.size(); }
    // The next event's time; the last event's once finished (0 for an empty log).
    [[nodiscard]] float NextTime() const;
    [[nodiscard]] size_t Played() const { return next_; }
    // The pen the log's last played Tool set (the pen at the start when none was played).
    [[nodiscard]] engine::Color PenColour() const { return penColour_; }
    [[nodiscard]] int32_t PenWidth() const { return penWidth_; }

  private:
    void Play(const StrokeEvent& e);

    const StrokeLog& log_;
    DrawableInk& ink_;
    std::span<const engine::Color32> lessonInk_;
    size_t next_ = 0;
    bool penSet_ = false;
    engine::Color penColour_{0, 0, 0, 1};
    int32_t penWidth_ = 5;
};

// The whole log into an ink (StrokeReplayer::PlayAll).
void ReplayInk(const StrokeLog& log, DrawableInk& ink, std::span<const engine::Color32> lessonInk = {});
