/*
 * Turns each opening of the tip jar into one round of the dial, and the stop into a payout. Update
 * notices the jar opening and calls Open, which resets the widgets and starts the needle; OnStop
 * pays the bonus, shows the result line and schedules CloseAfter. They share stopped_: Open clears
 * it and OnStop sets it, so a round pays once.
 */
#include "game/rewards/TipDialController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "game/core/GameEvents.h"
#include "game/core/SaturatingAdd.h"
#include "game/library/TimingMiniGame.h"
#include "game/rewards/DayCompletedView.h"
#include "game/rewards/TipDialView.h"

void TipDialController::Start() {
    if (TipDialView* v = view.get(); v && v->stopBtn)
        v->stopBtn->onClick.AddListener([self = engine::Ref<TipDialController>(this)] {
            if (auto* c = self.get()) c->OnStop();
        });
}

// Opens with the tip jar, once per opening.
void TipDialController::Update() {
    const DayCompletedView* jar = tipJar.get();
    const bool shown = jar && jar->IsShown();
    // Acts only on the change from hidden to shown; a jar that stays open does not restart the
    // dial.
    if (shown && !tipJarWasShown_) Open();
    tipJarWasShown_ = shown;
}

void TipDialController::Open() {
    TipDialView* v = view.get();
    if (!v || !v->bg) return;
    stopped_ = false;
    v->bg->SetActive(true);
    if (v->stopBtn) v->stopBtn->gameObject().SetActive(true);
    if (v->resultText) v->resultText->gameObject().SetActive(false);
    if (auto* g = game.get()) {
        // Drops the last round's multiplier before the needle starts; OnStop turns a result of -1
        // into x1.
        g->currentMult = -1;
        g->StartGame();
    }
}

void TipDialController::OnStop() {
    TipDialView* v = view.get();
    if (stopped_ || !v || !v->IsShown()) return;
    // The dial stays visible for kCloseSeconds after the stop, so without this flag a second call
    // in that time would pay again.
    stopped_ = true;
    float multiplier = game ? game->StopGame() : -1;
    if (!(multiplier > 0)) multiplier = 1;  // stopped before the needle reached a band
    lastMultiplier_ = multiplier;
    // A stop in the x5 band gives 50 * 5 = 250, shown below as "x5  +250".
    lastBonus_ = std::llround(static_cast<double>(kBonusBase) * multiplier);
    stops_ = SaturatingAdd(stops_, 1);
    GameEvents::Publish(GameEvents::AddToWallet{lastBonus_, 0});
    if (v->stopBtn) v->stopBtn->gameObject().SetActive(false);
    if (auto* text = v->resultText.get()) {
        char line[64];
        std::snprintf(line, sizeof line, "x%g  +%lld", static_cast<double>(multiplier),
                      static_cast<long long>(lastBonus_));
        text->text = line;
        text->gameObject().SetActive(true);
    }
    StartRoutine(CloseAfter(kCloseSeconds));
}

engine::Routine TipDialController::CloseAfter(float seconds) {
    co_await engine::Seconds(seconds);
    if (TipDialView* v = view.get(); v && v->bg) v->bg->SetActive(false);
}
