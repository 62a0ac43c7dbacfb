#pragma once
// The special offer: a gun skin of the unique kind for a rewarded ad. At start (Init), from the
// second start of the game on and once two levels are completed, it draws a unique skin
// (RewardPopups.h); when none of the draws is owned the pop-up opens with it, hiding the layers
// underneath. Taking it plays the "SpecialOffer" rewarded ad; once it pays out the pop-up closes,
// the skin is owned and equipped (SelectGun) and SpecialOfferClaimed drops the home screen's offer
// button. The refusal shows up after 1 s; refusing publishes SpecialOfferActive, so the home
// screen shows its offer button with a countdown, and that button (ShowSpecialOffer) brings the
// same skin back for the rest of the run. A failed or closed ad leaves the pop-up open and usable.
//
// The very first start only marks "SpecialOffer". A catalogue without unique skins never offers.
// The component must sit on an object that stays active while the pop-up is hidden.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class SpecialOfferView;

class SpecialOfferViewController : public engine::Behaviour {
  public:
    static constexpr float kCancelDelay = 1;
    static constexpr int32_t kLevelsBeforeOffer = 2;

    // ---- set by the scene
    engine::Ref<SpecialOfferView> view;
    int32_t giftIndex = -1;  // the offered skin's index in the gun-skin catalogue; -1: no offer this run

    // Subscribes to ShowSpecialOffer, wires the buttons and decides whether this start offers a
    // skin. Called once by the game manager, after the gun-skin controller's Init.
    void Init();

    // The reward description of the ad request: the offered skin's display name.
    [[nodiscard]] std::string GetDataForReceivingReward() const;

    // The pop-up's actions (public so the scene and tests can run them like a message or a tap).
    void ShowOffer();
    void OnCollect();
    void OnCancel();
    void OnRewardDone();

  private:
    engine::Routine ShowCancelAfter(float seconds);
};
