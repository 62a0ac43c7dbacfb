#pragma once
// Keeps the drawing under way in the journal (StrokeJournal) and brings it back after a kill.
//
// A level's log begins when its design is selected (the customer and design go into its
// header, which is stored with the first chunk, once the canvas's size is known). The canvas's ink calls are
// recorded as they happen; they are stored as a chunk when a touch ends, at an undo, a reset or an opening of
// the canvas, and every kFlushFrames frames while a touch goes on, so a kill loses at most that many frames
// of one touch. Going home (a finished level, whose close commits this in the same transaction, or an
// abandoned one) clears the journal.
//
// Resuming: when the design selected is the one of the journal the game was killed in, the
// canvas's next opening (after it was cleared, with the design's mask in place) replays the
// journal into it and closes the touch the kill cut short, as its release would have; the log
// then goes on from there. The customer flow and the home screen bring the same customer and
// design back (StrokeJournal::PendingResume).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/GameEvents.h"
#include "game/core/MessageBroker.h"
#include "game/drawing/StrokeLog.h"

class Drawable;

class StrokeJournalKeeper : public engine::Behaviour {
  public:
    // At 60 frames a second: at most half a second of a touch is lost to a kill.
    static constexpr int32_t kFlushFrames = 30;

    // The canvas it records; null: Drawable::Instance at start.
    engine::Ref<Drawable> canvas;

    // Stores what was recorded and not yet stored.
    void Flush();

  protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnInk(StrokeOp op, engine::Vector2 pixel);
    void OnTattooSelected(const GameEvents::TattooSelected& message);
    void ResumeInto(Drawable& drawable, StrokeLog log);
    void EndLevel();

    std::optional<StrokeLog> resumeAtOpen_;
    std::string customer_;
    bool customerVip_ = false;
    int32_t framesSinceFlush_ = 0;
    bool headerStored_ = false;  // the level's header is in the journal
    ScopedSubscription tattooSelected_, characterSelected_, backToHome_, leaveDrawing_;
};
