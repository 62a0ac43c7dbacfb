#pragma once
// The VIP offer. When a VIP customer has sat down (ShowVIP) the pop-up shows the VIP's pay, the
// remote VIP reward. Taking the VIP plays the "VIP" rewarded ad; once it pays out the pop-up
// closes, the coming result is marked as a VIP level (AdHelper::VipLevelPlayed, so its Continue
// does not count a normal level) and VIPStart lets the customer flow start the VIP's level.
// Turning the VIP away sends the game home and the VIP out with the reaction for 0 stars.
//
// The stored "VIP" flag is cleared the moment either button is pressed, before any ad plays: a
// game closed while the pop-up is still open after a failed ad does not call the VIP in again.
// A failed or closed ad leaves the pop-up open; the ad facade makes the button usable again.
//
// One pop-up at a time: a VIP who sits down while the special offer is open waits for it to be
// answered (taken or refused), and the VIP card opens then.
//
// The component must sit on an object that stays active while the pop-up is hidden; the view's
// bg is below it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class VIPView;

class VIPViewController : public engine::Behaviour {
  public:
    // ---- set by the scene
    engine::Ref<VIPView> view;

    // Subscribes to ShowVIP and wires the buttons. Called once by the game manager.
    void Init();

    // The pop-up's actions (public so the scene and tests can run them like a message or a tap).
    void OnShowVIP();
    void OnCollect();
    void OnCancel();
    void OnRewardDone();

    // True while a VIP has sat down but waits for the special offer to close.
    [[nodiscard]] bool IsWaitingForOffer() const { return waitingForOffer_; }

  private:
    void ShowNow();
    void ShowIfWaiting();

    bool waitingForOffer_ = false;
};
