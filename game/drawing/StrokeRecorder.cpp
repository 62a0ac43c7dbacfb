/*
 * Builds a level's event log from the canvas's ink calls. Begin or Continue installs the log and
 * sets the zero of its clock; Record then drops calls that change nothing, writes a pen change
 * ahead of the ink that uses it, and hands the rest to Push, which stamps and appends. Calls made
 * while not recording are ignored.
 */
#include "game/drawing/StrokeRecorder.h"

#include <cstring>
#include <utility>

#include "engine/core/Time.h"
#include "game/drawing/DrawableInk.h"

namespace {
constexpr size_t kReservedEvents = 16384;

bool SameBits(const engine::Color& a, const engine::Color& b) {
    // Compares bytes, not values, because the log keeps colours bit for bit: 0.0 and -0.0 count as
    // different pens.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

void StrokeRecorder::Begin(StrokeLog header) {
    log_ = std::move(header);
    log_.events.clear();
    log_.events.reserve(kReservedEvents);
    saved_ = 0;
    frameBase_ = 0;
    timeBase_ = 0;
    penWritten_ = false;
    idleCommitHeld_ = false;
    startFrame_ = engine::Time::frameCount;
    startTime_ = engine::Time::time;
    recording_ = true;
}

void StrokeRecorder::Continue(StrokeLog log) {
    log_ = std::move(log);
    if (log_.events.capacity() < kReservedEvents) log_.events.reserve(kReservedEvents);
    saved_ = log_.events.size();
    frameBase_ = 0;
    timeBase_ = 0;
    penWritten_ = false;
    idleCommitHeld_ = false;
    // The pen the replayed log ended with, so the next ink writes a Tool only if it differs.
    for (auto it = log_.events.rbegin(); it != log_.events.rend(); ++it) {
        if (it->op != StrokeOp::Tool) continue;
        penWritten_ = true;
        pen_ = it->colour;
        penWidth_ = it->width;
        break;
    }
    if (!log_.events.empty()) {
        // The first resumed event must not share a frame with the last replayed one, or PlayFrame
        // would play both together: after a last frame of 120, numbering goes on from 121.
        frameBase_ = log_.events.back().frame + 1;
        timeBase_ = log_.events.back().time;
    }
    startFrame_ = engine::Time::frameCount;
    startTime_ = engine::Time::time;
    recording_ = true;
}

std::span<const StrokeEvent> StrokeRecorder::Unsaved() const {
    // The span points into the log's vector, so it must be used before the next event is recorded,
    // which may reallocate it.
    return std::span<const StrokeEvent>(log_.events).subspan(saved_);
}

bool StrokeRecorder::LastTwoAreIdleRelease() const {
    const size_t n = log_.events.size();
    return n >= 2 && log_.events[n - 2].op == StrokeOp::Commit &&
           log_.events[n - 1].op == StrokeOp::EndStroke;
}

void StrokeRecorder::Record(StrokeOp op, engine::Vector2 pixel) {
    if (!recording_) return;
    if (op == StrokeOp::Gap && !log_.events.empty() && log_.events.back().op == StrokeOp::Gap) return;
    // A held Commit is settled by the call after it. Commit, EndStroke, Commit, EndStroke stores
    // only the first pair; with Pen as the last call instead, the held Commit is written first,
    // stamped with the Pen's frame.
    if (idleCommitHeld_) {
        idleCommitHeld_ = false;
        if (op == StrokeOp::EndStroke) return;  // the whole idle release repeated: nothing changes
        Push(StrokeOp::Commit, {0, 0});
    }
    if (op == StrokeOp::Commit && LastTwoAreIdleRelease()) {
        idleCommitHeld_ = true;
        return;
    }
    if (op == StrokeOp::Pen || op == StrokeOp::FillStart || op == StrokeOp::ReleaseDot) {
        const engine::Color colour = DrawableInk::Pen_Colour;
        const int32_t width = DrawableInk::Pen_Width;
        if (!penWritten_ || !SameBits(colour, pen_) || width != penWidth_) {
            penWritten_ = true;
            pen_ = colour;
            penWidth_ = width;
            // Push reads pen_ and penWidth_ for a Tool event, so both are set before this call.
            Push(StrokeOp::Tool, {0, 0});
        }
    }
    Push(op, pixel);
}

void StrokeRecorder::Push(StrokeOp op, engine::Vector2 pixel) {
    StrokeEvent e;
    e.op = op;
    e.frame = frameBase_ + static_cast<uint32_t>(engine::Time::frameCount - startFrame_);
    // Subtracted as doubles before narrowing, so a long-running clock does not cost the small
    // differences their precision.
    e.time = timeBase_ + static_cast<float>(engine::Time::time - startTime_);
    if (op == StrokeOp::Tool) {
        e.colour = pen_;
        e.width = penWidth_;
    } else {
        e.x = static_cast<int32_t>(pixel.x);
        e.y = static_cast<int32_t>(pixel.y);
    }
    log_.events.push_back(e);
}
