#include "game/drawing/StrokeJournalKeeper.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Texture2D.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/customers/Character.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/DrawableInk.h"
#include "game/drawing/StrokeJournal.h"

namespace {
// FNV-1a over layer1's and then layer2's pixel bytes.
uint32_t CanvasPrint(DrawableInk& ink) {
    uint32_t h = 2166136261u;
    for (engine::Texture2D* layer : {&ink.layer1(), &ink.layer2()})
        for (const engine::Color32& c : layer->Pixels())
            for (const uint8_t b : {c.r, c.g, c.b, c.a}) h = (h ^ b) * 16777619u;
    return h;
}

// Events after which the canvas is at rest: a good moment to store them.
bool EndsAMove(StrokeOp op) {
    return op == StrokeOp::EndStroke || op == StrokeOp::Undo || op == StrokeOp::Reset || op == StrokeOp::Open;
}
}  // namespace

void StrokeJournalKeeper::Start() {
    if (!canvas) canvas = Drawable::Instance;
    if (Drawable* d = canvas.get()) {
        d->recordInk = [self = engine::Ref<StrokeJournalKeeper>(this)](StrokeOp op, engine::Vector2 pixel) {
            if (auto* keeper = self.get()) keeper->OnInk(op, pixel);
        };
    } else {
        engine::Log::Error(
            "StrokeJournalKeeper: no canvas; drawings are not journalled and cannot be resumed");
    }
    characterSelected_ =
        GameEvents::Subscribe<GameEvents::CharacterSelected>([this](const GameEvents::CharacterSelected& m) {
            const Character* customer = m.character.get();
            customer_ = customer ? customer->Id() : std::string();
            customerVip_ = customer && customer->IsVip();
        });
    tattooSelected_ = GameEvents::Subscribe<GameEvents::TattooSelected>(
        [this](const GameEvents::TattooSelected& m) { OnTattooSelected(m); });
    backToHome_ =
        GameEvents::Subscribe<GameEvents::BackToHome>([this](const GameEvents::BackToHome&) { EndLevel(); });
    leaveDrawing_ = GameEvents::Subscribe<GameEvents::LeaveDrawing>(
        [this](const GameEvents::LeaveDrawing&) { EndLevel(); });
}

void StrokeJournalKeeper::OnDestroy() {
    if (Drawable* d = canvas.get()) d->recordInk = nullptr;
}

void StrokeJournalKeeper::OnTattooSelected(const GameEvents::TattooSelected& m) {
    StrokeRecorder& recorder = StrokeJournal::Recorder();
    const std::string design = m.tattooData.tattoo.Name();
    if (const StrokeLog* pending = StrokeJournal::PendingResume()) {
        if (pending->design == design && pending->events.empty()) {
            // Nothing was stored past the header (a kill between the two, before they went in
            // together): nothing to bring back, and the log must begin with this opening's own
            // ink, so the level is recorded afresh.
            StrokeJournal::TakeResume();
        } else if (pending->design == design) {
            resumeAtOpen_ = *pending;
            StrokeJournal::TakeResume();
            recorder.Stop();
            return;
        } else {
            engine::Log::Warning("StrokeJournalKeeper: the drawing of '" + pending->design +
                                 "' is not resumed: the level started is '" + design + "'");
            StrokeJournal::TakeResume();
        }
    }
    resumeAtOpen_.reset();
    StrokeLog header;
    header.vip = customerVip_;
    header.group = GameManager::CurrentGroup();
    header.index = m.index;
    header.design = design;
    header.customer = customer_;
    recorder.Begin(header);
    headerStored_ = false;
    framesSinceFlush_ = 0;
}

void StrokeJournalKeeper::OnInk(StrokeOp op, engine::Vector2 pixel) {
    if (resumeAtOpen_ && op == StrokeOp::Open) {
        // This opening cleared a fresh canvas; the journal brings back what was on it.
        StrokeLog log = std::move(*resumeAtOpen_);
        resumeAtOpen_.reset();
        if (Drawable* d = canvas.get()) ResumeInto(*d, std::move(log));
        return;
    }
    StrokeJournal::Recorder().Record(op, pixel);
}

void StrokeJournalKeeper::ResumeInto(Drawable& drawable, StrokeLog log) {
    StrokeRecorder& recorder = StrokeJournal::Recorder();
    DrawableInk* ink = drawable.ink();
    if (!ink || ink->width() != log.width || ink->height() != log.height) {
        engine::Log::Error("StrokeJournalKeeper: the drawing of '" + log.design +
                           "' was made on a canvas of " + std::to_string(log.width) + " x " +
                           std::to_string(log.height) + " pixels, not this one; the level starts over");
        log.events.clear();
        recorder.Begin(log);
        headerStored_ = false;
        return;
    }
    // The lesson's outline as this opening inked it: the log's Reset clears it before its own
    // LessonInk puts it back.
    const std::vector<engine::Color32> lessonInk(ink->LessonInk().begin(), ink->LessonInk().end());
    ReplayInk(log, *ink, lessonInk);
    // The fingerprint lets a check outside the game compare this canvas with its own replay.
    char print[16];
    std::snprintf(print, sizeof print, "%08x", CanvasPrint(*ink));
    engine::Log::Info("StrokeJournalKeeper: resumed the drawing of '" + log.design + "' (" +
                      std::to_string(log.events.size()) + " canvas events, canvas " + print + ")");
    recorder.Continue(std::move(log));
    headerStored_ = true;
    // The kill cut the last touch short: it ends as its release would have.
    if (ink->Fill().Running()) {
        ink->ReleaseFill();
        recorder.Record(StrokeOp::ReleaseFill, {0, 0});
    } else {
        ink->ApplyLayer2();
        recorder.Record(StrokeOp::Commit, {0, 0});
    }
    ink->EndStroke();
    recorder.Record(StrokeOp::EndStroke, {0, 0});
    Flush();
}

void StrokeJournalKeeper::LateUpdate() {
    StrokeRecorder& recorder = StrokeJournal::Recorder();
    if (!recorder.Recording()) return;
    const auto unsaved = recorder.Unsaved();
    if (unsaved.empty()) {
        framesSinceFlush_ = 0;
        return;
    }
    if (++framesSinceFlush_ >= kFlushFrames || EndsAMove(unsaved.back().op)) Flush();
}

void StrokeJournalKeeper::Flush() {
    StrokeRecorder& recorder = StrokeJournal::Recorder();
    if (!recorder.Recording()) return;
    framesSinceFlush_ = 0;
    // The header goes in with the first chunk, in one transaction: a kill between the two would
    // leave a journal of no events, whose resume skips the opening's own ink (the fill lesson's
    // outline) and so writes a log that does not replay to the canvas.
    engine::Settings::Batch batch;
    if (!headerStored_) {
        const Drawable* d = canvas.get();
        const DrawableInk* ink = d ? d->ink() : nullptr;
        if (!ink) return;  // nothing can have been drawn yet
        recorder.SetCanvasSize(ink->width(), ink->height());
        StrokeJournal::Start(recorder.Log());
        headerStored_ = true;
    }
    const bool appended = StrokeJournal::Append(recorder.Unsaved(), recorder.Log().events);
    if (batch.Commit() && appended) recorder.MarkSaved();
}

void StrokeJournalKeeper::EndLevel() {
    resumeAtOpen_.reset();
    StrokeJournal::Recorder().Stop();
    StrokeJournal::Clear();
}
