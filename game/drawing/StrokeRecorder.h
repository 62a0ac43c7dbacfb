#pragma once
// Turns the canvas's ink calls (Drawable::recordInk) into a StrokeLog as they happen.
//
// Frames and times count from Begin (engine::Time's frame count and scaled time). The pen is
// written as a Tool event only when it differs from the last one written, just before the event
// that inks with it. Calls that cannot change the canvas are left out, so an idle canvas adds
// nothing: a Gap right after a Gap, and the release an idle frame repeats (Commit, EndStroke right
// after the same pair).
//
// Allocation: the events grow the log's vector (amortised; Begin reserves room for a few minutes
// of drawing).
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "game/drawing/StrokeLog.h"

class StrokeRecorder {
  public:
    // A new level: `header` without events; events are recorded from now on.
    void Begin(StrokeLog header);
    // Goes on recording into `log` (a level resumed after its events were replayed): later
    // events follow its last one in frames and time. Every event it holds counts as saved.
    void Continue(StrokeLog log);
    // Records nothing more until the next Begin or Continue; the log stays.
    void Stop() { recording_ = false; }
    [[nodiscard]] bool Recording() const { return recording_; }

    void Record(StrokeOp op, engine::Vector2 pixel);

    [[nodiscard]] const StrokeLog& Log() const { return log_; }
    // The canvas's size, once it is known (the canvas makes its ink when first shown).
    void SetCanvasSize(int32_t width, int32_t height) {
        log_.width = width;
        log_.height = height;
    }
    // The events since the last MarkSaved (the journal's next chunk).
    [[nodiscard]] std::span<const StrokeEvent> Unsaved() const;
    void MarkSaved() { saved_ = log_.events.size(); }

  private:
    void Push(StrokeOp op, engine::Vector2 pixel);
    [[nodiscard]] bool LastTwoAreIdleRelease() const;

    StrokeLog log_;
    bool recording_ = false;
    size_t saved_ = 0;
    int32_t startFrame_ = 0;
    double startTime_ = 0;
    uint32_t frameBase_ = 0;
    float timeBase_ = 0;
    bool penWritten_ = false;
    engine::Color pen_{0, 0, 0, 1};
    int32_t penWidth_ = 0;
    bool idleCommitHeld_ = false;  // a repeated idle Commit left out, waiting for its EndStroke
};
