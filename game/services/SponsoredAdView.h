#pragma once
// The window's picture of a rewarded ad: a full-screen "Sponsored" card with a small animated
// house ad, a countdown to the reward and a close button. The ad-mediation stand-in shows and
// hides it (its presenter); the view only draws and forwards the close button. Closing early
// means no reward. The game's time is paused while an ad runs, so everything here moves on real
// time (Time::realtimeSinceStartup), never on scaled time.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class SponsoredAdView : public engine::Behaviour {
  public:
    // Set by the scene. `screen` is the full-screen card, inactive while no ad shows; the view's
    // own object stays active.
    engine::Ref<engine::Object> screen;
    engine::Ref<engine::ui::Text> titleLabel;
    engine::Ref<engine::ui::Text> countdownLabel;  // "REWARD_IN" with the whole seconds left
    engine::Ref<engine::ui::Image> progressFill;   // fills from left to right over the ad's length
    engine::Ref<engine::ui::Image> adPanel;        // the house ad's face: its colour drifts
    engine::Ref<engine::Object> adLogo;            // pulses in size
    engine::Ref<engine::ui::Button> closeBtn;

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
