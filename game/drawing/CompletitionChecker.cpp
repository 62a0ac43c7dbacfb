/*
 * Turns a finished tattoo into a published score, and runs the same comparison for other callers.
 * Events supply the selected design and the moment to score; StartCheck then launches
 * CheckCompletition as a routine that advances a CompletitionRun once per frame. Overlapping runs
 * share this component's counters and last breakdown, so serial numbers decide which run may write
 * them.
 */
#include "game/drawing/CompletitionChecker.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/drawing/CompletitionRun.h"

void CompletitionChecker::Start() {
    GameEvents::Subscribe<GameEvents::TattooSelected>([this](const GameEvents::TattooSelected& m) {
        data = m.tattooData;
        lastBreakdown_.reset();
        // Lets a run still under way notice that its design is no longer the selected one, even if
        // the same design is picked again.
        ++selections_;
    });
    GameEvents::Subscribe<GameEvents::TattooCompleted>(
        [this](const GameEvents::TattooCompleted&) { OnTattooCompleted(); });
}

void CompletitionChecker::OnTattooCompleted() {
    auto design = data.tattoo.Load();
    std::shared_ptr<engine::Texture2D> reference = design ? design->texture() : nullptr;
    engine::SpriteRenderer* canvas = drawingCanvas.get();
    std::shared_ptr<engine::Texture2D> drawing =
        canvas && canvas->sprite ? canvas->sprite->texture() : nullptr;
    if (!reference || !drawing) {
        // Without both pictures there is nothing to compare: the result screen gets "no score".
        engine::Log::Error(std::string("CompletitionChecker: cannot score: no ") +
                           (!reference ? "design picture" : "canvas"));
        // A score is published even on failure, so listeners waiting for one still get an answer.
        GameEvents::Publish(GameEvents::TattooScore{std::nanf("")});
        return;
    }
    StartCheck(
        reference, drawing, [](float score) { GameEvents::Publish(GameEvents::TattooScore{score}); }, true,
        true);
}

engine::RoutineHandle CompletitionChecker::StartCheck(std::shared_ptr<engine::Texture2D> tattoo,
                                                      std::shared_ptr<engine::Texture2D> drawImg,
                                                      std::function<void(float)> onScore, bool checkAll,
                                                      bool keepBreakdown) {
    return StartRoutine(CheckCompletition(std::move(tattoo), std::move(drawImg), std::move(onScore), checkAll,
                                          keepBreakdown));
}

// The pictures are taken by value, so the routine's own frame keeps them alive across its waits.
engine::Routine CompletitionChecker::CheckCompletition(std::shared_ptr<engine::Texture2D> tattoo,
                                                       std::shared_ptr<engine::Texture2D> drawImg,
                                                       std::function<void(float)> onScore, bool checkAll,
                                                       bool keepBreakdown) {
    if (!tattoo || !drawImg) {
        engine::Log::Error("CompletitionChecker: a check without a picture");
        if (onScore) onScore(std::nanf(""));
        co_return;
    }
    // Starting a newer run makes this number stale: once run 2 starts, run 1 no longer equals
    // runSerial_ and stops updating pixelCount_, though it still finishes and reports its score.
    const uint64_t serial = ++runSerial_;
    // Counted down however the routine ends: finished, or stopped with its object.
    struct InProgress {
        int32_t& count;
        explicit InProgress(int32_t& c) : count(c) { ++count; }
        ~InProgress() { --count; }
    } inProgress(runsInProgress_);
    const uint64_t selection = selections_;
    // The constructor does the whole comparison here, before the first wait; the loop below only
    // steps through the stored per-frame results. Later strokes on the canvas therefore do not
    // change this run's score.
    CompletitionRun run(*tattoo, *drawImg, checkAll, CompletitionRun::Accumulation::Auto,
                        keepBreakdown ? CompletitionRun::Detail::Breakdown : CompletitionRun::Detail::Score);
    for (;;) {
        run.StepFrame();
        if (serial == runSerial_) pixelCount_ = run.PixelCount();
        // Checked before waiting, so the last step reports in its own frame. A design smaller than
        // one block is done after a single step and scores 0 / 0, not a number.
        if (run.Done()) break;
        co_await engine::NextFrame();
    }
    const float score = run.Score();
    if (keepBreakdown && selection == selections_) {
        // Taken after Score() and stored before onScore, so a listener reacting to the score
        // already finds the matching breakdown.
        auto breakdown = std::make_shared<CompletitionRun::Breakdown>(run.TakeBreakdown());
        breakdown->score = score;
        lastBreakdown_ = std::move(breakdown);
    }
    if (auto* text = percentage.get()) text->text = CompletitionRun::PercentageText(score);
    if (onScore) onScore(score);
}
