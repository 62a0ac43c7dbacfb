/*
 * Turns stroke events into checksummed little-endian bytes and back, and plays them into a
 * DrawableInk. Whole logs and journal chunks use the same event encoding, through Writer and
 * Reader, and differ in their magic and in what precedes the events. Parsing checks the magic,
 * then the checksum, then the length of each part before reading it, and answers failures with a
 * reason in words. StrokeReplayer walks the log with one cursor and lends its own pen to
 * DrawableInk for the length of each call, so a replay can be spread over many calls.
 */
#include "game/drawing/StrokeLog.h"

#include <bit>
#include <cstring>

#include "game/drawing/DrawableInk.h"

namespace {

constexpr char kMagic[4] = {'P', 'S', 'T', 'K'};
// Differs from kMagic, so a chunk is refused as a whole log and a log as a chunk.
constexpr char kChunkMagic[4] = {'P', 'S', 'J', 'C'};
// Kind, frame and time: 9 bytes, the size of the smallest event. The parsers divide by it to bound
// an event count.
constexpr size_t kEventHead = 1 + 4 + 4;
// The largest length the two-byte prefix of a text can hold.
constexpr size_t kMaxText = 0xFFFF;

// The cast to uint8_t makes bytes above 0x7F hash alike whether char is signed or not, so stored
// checksums stay valid across platforms.
uint32_t Fnv1a(std::string_view bytes) {
    uint32_t h = 2166136261u;
    for (const char c : bytes) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

// Writer and Reader both ask this whether coordinates follow the event head, so changing the
// answer for a kind changes the stored format.
bool HasPoint(StrokeOp op) {
    return op == StrokeOp::Pen || op == StrokeOp::FillStart || op == StrokeOp::ReleaseDot;
}

// Appends to the caller's string, which must outlive the writer.
class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}
    void Bytes(const char* p, size_t n) { out_.append(p, n); }
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    // Low byte first, whatever the machine's own order: 0x1234 is stored as 34 12.
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    // Stores the bit pattern, so times and colours come back exactly, without rounding through
    // text.
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void Text(const std::string& s) {
        // Names are short; a longer one is cut rather than written with a wrong length.
        const size_t n = s.size() < kMaxText ? s.size() : kMaxText;
        U16(static_cast<uint16_t>(n));
        Bytes(s.data(), n);
    }
    // Takes 9 bytes, 17 with a point, or 29 for Tool. Reader::Event must read the same fields in
    // the same order.
    void Event(const StrokeEvent& e) {
        U8(static_cast<uint8_t>(e.op));
        U32(e.frame);
        F32(e.time);
        if (HasPoint(e.op)) {
            I32(e.x);
            I32(e.y);
        } else if (e.op == StrokeOp::Tool) {
            F32(e.colour.r);
            F32(e.colour.g);
            F32(e.colour.b);
            F32(e.colour.a);
            I32(e.width);
        }
    }

  private:
    std::string& out_;
};

// A cursor over bytes it does not own. The number getters do not check bounds, so a caller must
// ask Has for the full size first.
class Reader {
  public:
    explicit Reader(std::string_view in) : in_(in) {}
    // Compares with what is left rather than adding n to the position, so a huge n cannot overflow
    // the sum.
    [[nodiscard]] bool Has(size_t n) const { return in_.size() - at_ >= n; }
    [[nodiscard]] size_t Left() const { return in_.size() - at_; }
    uint8_t U8() { return static_cast<uint8_t>(in_[at_++]); }
    uint16_t U16() {
        // Read in its own statement because the operands of | have no fixed order of evaluation,
        // and the low byte has to be taken first.
        const uint16_t lo = U8();
        return static_cast<uint16_t>(lo | (U8() << 8));
    }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    bool Text(std::string& s) {
        if (!Has(2)) return false;
        const uint16_t n = U16();
        if (!Has(n)) return false;
        s.assign(in_.data() + at_, n);
        at_ += n;
        return true;
    }
    // One event; an empty string, or why it cannot be read.
    std::string Event(StrokeEvent& e, uint32_t lastFrame) {
        if (!Has(kEventHead)) return "an event is cut off";
        const uint8_t op = U8();
        // Checked before the cast, so that HasPoint and the replay's switch only meet known kinds.
        if (op >= kStrokeOpCount) return "an event has the unknown kind " + std::to_string(op);
        e = StrokeEvent{};
        e.op = static_cast<StrokeOp>(op);
        e.frame = U32();
        e.time = F32();
        // Equal frames are allowed, as several events can share a frame and PlayFrame plays them
        // together.
        if (e.frame < lastFrame) return "the events' frames go backwards";
        if (HasPoint(e.op)) {
            // Two 4-byte coordinates.
            if (!Has(8)) return "an event is cut off";
            e.x = I32();
            e.y = I32();
        } else if (e.op == StrokeOp::Tool) {
            // Four colour floats and the pen width, 4 bytes each.
            if (!Has(20)) return "an event is cut off";
            e.colour.r = F32();
            e.colour.g = F32();
            e.colour.b = F32();
            e.colour.a = F32();
            e.width = I32();
        }
        return {};
    }
    [[nodiscard]] size_t At() const { return at_; }

  private:
    std::string_view in_;
    size_t at_ = 0;
};

// The checksum at the end of `bytes`, checked; the bytes before it through `body`.
std::string CheckTail(std::string_view bytes, std::string_view& body) {
    // The last four bytes are the checksum and the body is the rest, magic included: 30 bytes give
    // a body of 26.
    if (bytes.size() < 4) return "it is too short";
    body = bytes.substr(0, bytes.size() - 4);
    Reader tail(bytes.substr(bytes.size() - 4));
    if (tail.U32() != Fnv1a(body)) return "its checksum does not match (the data is damaged)";
    return {};
}

}  // namespace

std::string SerializeStrokeLog(const StrokeLog& log) {
    std::string out;
    // 17 bytes is the size of an event with a point. This is only an estimate, and the string
    // grows if Tool events need more.
    out.reserve(64 + log.design.size() + log.customer.size() + log.events.size() * 17);
    Writer w(out);
    w.Bytes(kMagic, 4);
    w.U16(StrokeLog::kVersion);
    w.U16(static_cast<uint16_t>(log.width));
    w.U16(static_cast<uint16_t>(log.height));
    w.U8(log.vip ? 1 : 0);
    w.I32(log.group);
    w.I32(log.index);
    w.Text(log.design);
    w.Text(log.customer);
    w.U32(static_cast<uint32_t>(log.events.size()));
    for (const StrokeEvent& e : log.events) w.Event(e);
    // The checksum is computed before U32 appends anything, so it covers all the bytes before it
    // and not itself.
    w.U32(Fnv1a(out));
    return out;
}

engine::Result<StrokeLog> ParseStrokeLog(std::string_view bytes) {
    using R = engine::Result<StrokeLog>;
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0)
        return R::Fail("it is not a stroke log");
    std::string_view body;
    if (std::string why = CheckTail(bytes, body); !why.empty()) return R::Fail(why);
    Reader r(body);
    r.U32();  // the magic, checked above
    // Version, canvas size, vip flag, then group and index: 15 bytes of fixed fields. The texts
    // after them check their own lengths.
    if (!r.Has(2 + 4 + 1 + 8)) return R::Fail("its header is cut off");
    const uint16_t version = r.U16();
    if (version != StrokeLog::kVersion)
        return R::Fail("it has version " + std::to_string(version) + ", this game reads version " +
                       std::to_string(StrokeLog::kVersion));
    StrokeLog log;
    log.width = r.U16();
    log.height = r.U16();
    if (log.width == 0 || log.height == 0) return R::Fail("its canvas has no pixels");
    const uint8_t vip = r.U8();
    if (vip > 1) return R::Fail("its header is damaged");
    log.vip = vip == 1;
    log.group = r.I32();
    log.index = r.I32();
    // || runs left to right, so the design is read before the customer, in the order they were
    // written.
    if (!r.Text(log.design) || !r.Text(log.customer)) return R::Fail("its header is cut off");
    if (!r.Has(4)) return R::Fail("its header is cut off");
    const uint32_t count = r.U32();
    // Each event takes at least kEventHead bytes: a count beyond that is a lie, not an allocation.
    if (count > r.Left() / kEventHead) return R::Fail("it names more events than it holds");
    log.events.resize(count);
    // Starting from 0 lets the first event have any frame.
    uint32_t last = 0;
    for (StrokeEvent& e : log.events) {
        if (std::string why = r.Event(e, last); !why.empty()) return R::Fail(why);
        last = e.frame;
    }
    // The count has to account for the body exactly, so leftover bytes fail the whole log.
    if (r.Left() != 0) return R::Fail("it has bytes after its last event");
    return R::Ok(std::move(log));
}

std::string SerializeStrokeChunk(std::span<const StrokeEvent> events) {
    std::string out;
    out.reserve(12 + events.size() * 17);
    Writer w(out);
    w.Bytes(kChunkMagic, 4);
    w.U32(static_cast<uint32_t>(events.size()));
    for (const StrokeEvent& e : events) w.Event(e);
    w.U32(Fnv1a(out));
    return out;
}

// Appends to `out`, and on failure cuts it back to its earlier size, so the caller's events stay
// as they were. `lastFrame` is the frame of the last event already held, or 0.
engine::Result<void> ParseStrokeChunk(std::string_view bytes, uint32_t lastFrame,
                                      std::vector<StrokeEvent>& out) {
    using R = engine::Result<void>;
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kChunkMagic, 4) != 0)
        return R::Fail("it is not a stroke journal chunk");
    std::string_view body;
    if (std::string why = CheckTail(bytes, body); !why.empty()) return R::Fail(why);
    Reader r(body);
    r.U32();
    if (!r.Has(4)) return R::Fail("it is cut off");
    const uint32_t count = r.U32();
    // Keeps a wrong count from sizing the vector: 45 bytes left admit at most 5 events.
    if (count > r.Left() / kEventHead) return R::Fail("it names more events than it holds");
    const size_t before = out.size();
    out.resize(before + count);
    for (size_t i = before; i < out.size(); ++i) {
        if (std::string why = r.Event(out[i], lastFrame); !why.empty()) {
            out.resize(before);
            return R::Fail(why);
        }
        lastFrame = out[i].frame;
    }
    if (r.Left() != 0) {
        out.resize(before);
        return R::Fail("it has bytes after its last event");
    }
    return R::Ok();
}

// ---------------------------------------------------------------- replay

StrokeReplayer::StrokeReplayer(const StrokeLog& log, DrawableInk& ink,
                               std::span<const engine::Color32> lessonInk)
    : log_(log),
      ink_(ink),
      lessonInk_(lessonInk),
      penColour_(DrawableInk::Pen_Colour),
      penWidth_(DrawableInk::Pen_Width) {}

namespace {
// The shared pen as the log has it for the length of a call; the drawing screen's afterwards.
class PenScope {
  public:
    // The initialisers save the shared pen before the body overwrites it.
    PenScope(engine::Color colour, int32_t width)
        : colour_(DrawableInk::Pen_Colour), width_(DrawableInk::Pen_Width) {
        DrawableInk::Pen_Colour = colour;
        DrawableInk::Pen_Width = width;
    }
    ~PenScope() {
        DrawableInk::Pen_Colour = colour_;
        DrawableInk::Pen_Width = width_;
    }
    // A copy would put the saved pen back a second time, at the end of its own life.
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

  private:
    engine::Color colour_;
    int32_t width_;
};
}  // namespace

// Callers hold a PenScope, because Tool writes the shared pen and the ink calls may draw with it.
void StrokeReplayer::Play(const StrokeEvent& e) {
    const engine::Vector2 p{static_cast<float>(e.x), static_cast<float>(e.y)};
    switch (e.op) {
        case StrokeOp::Tool:
            // The member carries the pen over to the next Play call, while the shared value serves
            // the rest of this one before PenScope restores it.
            penColour_ = DrawableInk::Pen_Colour = e.colour;
            penWidth_ = DrawableInk::Pen_Width = e.width;
            break;
        case StrokeOp::Open:
            ink_.firstClick = true;
            ink_.startedScriv = true;
            ink_.RefreshCurColorsFromLayer2();
            break;
        case StrokeOp::Reset:
            ink_.ResetCanvas();
            break;
        case StrokeOp::Undo:
            (void)ink_.Undo();
            break;
        case StrokeOp::UndoPoint:
            ink_.MarkUndoPoint();
            break;
        case StrokeOp::Pen:
            ink_.PenBrushAtPixel(p);
            break;
        case StrokeOp::Gap:
            ink_.previous_drag_position = {0, 0};
            break;
        // The event carries only a point. The colour is the one set by the latest Tool event.
        case StrokeOp::FillStart:
            (void)ink_.StartFillAt(p, DrawableInk::Pen_Colour);
            break;
        case StrokeOp::FillRound:
            (void)ink_.Fill().Round();
            break;
        case StrokeOp::FillStop:
            ink_.Fill().Stop();
            ink_.ApplyLayer2();
            break;
        case StrokeOp::Commit:
            ink_.ApplyLayer2();
            break;
        case StrokeOp::ReleaseFill:
            ink_.ReleaseFill();
            break;
        case StrokeOp::ReleaseDot:
            ink_.StampReleaseDot(p);
            break;
        case StrokeOp::EndStroke:
            ink_.EndStroke();
            break;
        case StrokeOp::LessonInk:
            // The log notes only that the outline was inked, not its pixels, so these come from
            // the caller. Without them the event is skipped.
            if (!lessonInk_.empty()) (void)ink_.SetLessonInk(lessonInk_);
            break;
        case StrokeOp::LessonRetry:
            ink_.ApplyLayer2();
            ink_.ClearLayer1();
            ink_.RefreshCurColorsFromLayer2();
            break;
    }
}

// Plays the events that share the next recorded frame: with frames 7, 7, 9 the first call plays
// two and the second plays one. Frames without events take no call, so calls do not match elapsed
// frames.
bool StrokeReplayer::PlayFrame() {
    if (Finished()) return false;
    PenScope pen(penColour_, penWidth_);
    const uint32_t frame = log_.events[next_].frame;
    while (!Finished() && log_.events[next_].frame == frame) Play(log_.events[next_++]);
    return true;
}

bool StrokeReplayer::PlayEvent() {
    if (Finished()) return false;
    PenScope pen(penColour_, penWidth_);
    Play(log_.events[next_++]);
    return true;
}

// Includes events at exactly `time` and stops at the first later one. With times 0.5, 1.0 and 1.5,
// PlayUntil(1.0) plays two, and the same call again plays none.
void StrokeReplayer::PlayUntil(float time) {
    PenScope pen(penColour_, penWidth_);
    while (!Finished() && log_.events[next_].time <= time) Play(log_.events[next_++]);
}

void StrokeReplayer::PlayAll() {
    PenScope pen(penColour_, penWidth_);
    while (!Finished()) Play(log_.events[next_++]);
}

// Once finished it keeps returning the last event's time, so only Finished tells that nothing is
// left.
float StrokeReplayer::NextTime() const {
    if (log_.events.empty()) return 0;
    return Finished() ? log_.events.back().time : log_.events[next_].time;
}

// Draws over whatever the ink already holds, so the caller prepares the canvas. Until the log's
// first Tool event, the pen is the one DrawableInk had when the replayer was built.
void ReplayInk(const StrokeLog& log, DrawableInk& ink, std::span<const engine::Color32> lessonInk) {
    StrokeReplayer(log, ink, lessonInk).PlayAll();
}
