#pragma once
// The tip jar's lucky dial, the game's timing mini-game. Each time the tip jar opens, the dial
// opens over it with its needle swinging; the stop button stops the needle and pays a bonus tip
// of kBonusBase times the multiplier of the band it stopped in (x1 at the edges up to x5 in the
// middle) straight into the wallet, no ad needed. The dial closes a moment later and leaves the
// tip jar as it was. A stop before the needle has reached any band pays x1.
//
// The component sits on an object that stays active while the dial is hidden; the needle's game
// (VeskLibrary::TimingMiniGame) sits on the dial, so it only swings while the dial shows.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class DayCompletedView;
class TipDialView;
namespace VeskLibrary {
class TimingMiniGame;
}

class TipDialController : public engine::Behaviour {
  public:
    // ---- set by the scene
    engine::Ref<TipDialView> view;
    engine::Ref<VeskLibrary::TimingMiniGame> game;
    engine::Ref<DayCompletedView> tipJar;

    static constexpr int64_t kBonusBase = 50;
    static constexpr float kCloseSeconds = 1.2f;

    void Open();
    void OnStop();
    // The multiplier and the cash of the last stop (0 before the first).
    [[nodiscard]] float LastMultiplier() const { return lastMultiplier_; }
    [[nodiscard]] int64_t LastBonus() const { return lastBonus_; }
    // Stops since the game started: a new one means a new bonus.
    [[nodiscard]] int32_t Stops() const { return stops_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Routine CloseAfter(float seconds);

    bool tipJarWasShown_ = false;
    bool stopped_ = false;
    float lastMultiplier_ = 0;
    int64_t lastBonus_ = 0;
    int32_t stops_ = 0;
};
