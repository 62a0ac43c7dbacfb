#pragma once
// The window's picture of a rewarded ad: a full-screen "Sponsored" card with a small animated
// house ad, a countdown to the reward and a close button. The ad-mediation stand-in shows and
// hides it (its presenter); the view only draws and forwards the close button. Closing early
// means no reward. The game's time is paused while an ad runs, so everything here moves on real
// time (Time::realtimeSinceStartup), never on scaled time. Paths are those of the screen's layout
// (game/scenes/ServiceScreens.cpp).
#include <cstdint>
#include <string>

#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SponsoredAdView : public engine::View {
  public:
    // `screen` is the full-screen card, inactive while no ad shows; the view's own object stays
    // active.
    engine::Bound<engine::Object> screen{this, "Screen"};
    engine::Bound<engine::ui::Text> titleLabel{this, "Screen/Card/Tag/Label"};
    // "REWARD_IN" with the whole seconds left.
    engine::Bound<engine::ui::Text> countdownLabel{this, "Screen/Card/Countdown"};
    // Fills from left to right over the ad's length.
    engine::Bound<engine::ui::Image> progressFill{this, "Screen/Card/Progress/Fill"};
    engine::Bound<engine::ui::Image> adPanel{this,
                                             "Screen/Card/Ad"};  // the house ad's face: its colour drifts
    engine::Bound<engine::Object> adLogo{this, "Screen/Card/Ad/Logo"};  // pulses in size
    engine::Bound<engine::ui::Button> closeBtn{this, "Screen/Card/Close"};

    // The presenter's show: the ad for `placement` lasts `seconds` real seconds from now.
    void Show(const std::string& placement, float seconds);
    // The presenter's hide.
    void Hide();
    // Bound to closeBtn: ends the ad early, without a reward.
    void OnCloseClicked();

    [[nodiscard]] bool IsShowing() const { return showing_; }
    [[nodiscard]] const std::string& placement() const { return placement_; }
    // Real seconds until the reward, 0 once it is due.
    [[nodiscard]] float RemainingSeconds() const;

  protected:
    void Update() override;

  private:
    void Refresh();

    bool showing_ = false;
    std::string placement_;
    std::string countdownFormat_;  // "REWARD_IN" of the run's language, "{0}" for the seconds
    float seconds_ = 0;
    double shownAt_ = 0;
    int32_t shownCount_ = -1;  // the whole seconds on the label, so it is rewritten only on change
};
