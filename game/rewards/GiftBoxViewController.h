#pragma once
// The gift box. On the BackFromDrwaing of a level that brought one (stored "GiftBox" set by the
// result screen) it clears the flag and draws a gun skin of the gift kind (RewardPopups.h); when
// none of the draws is owned it opens with that skin, hiding the layers underneath. Taking it
// plays the "GiftBox" rewarded ad; once it pays out the skin is owned and equipped (SelectGun) and
// the pop-up shows it granted until the player closes it. The refusal shows up after 1 s and
// closes the pop-up. A failed or closed ad leaves the offer open and usable.
//
// A player who owns a gift skin practically never sees the box again (forty draws, one owned is
// enough to give up), and a catalogue without gift skins never opens it.
//
// The component must sit on an object that stays active while the pop-up is hidden; the view's
// bg is below it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GiftBoxView;

class GiftBoxViewController : public engine::Behaviour {
  public:
    static constexpr float kCancelDelay = 1;

    // ---- set by the scene
    engine::Ref<GiftBoxView> view;
    int32_t giftIndex = -1;  // the offered skin's index in the gun-skin catalogue

    // Subscribes to BackFromDrwaing and wires the buttons. Called once by the game manager.
    void Init();

    // The reward description of the ad request (for analytics only): the skin's stable name
    // followed by "GiftBox".
    [[nodiscard]] std::string GetDataForReceivingReward() const;

    // The pop-up's actions (public so the scene and tests can run them like a message or a tap).
    void OnBackFromDrwaing();
    void OnCollect();
    void OnClose();
    void OnRewardDone();

  private:
    engine::Routine ShowCancelAfter(float seconds);
};
