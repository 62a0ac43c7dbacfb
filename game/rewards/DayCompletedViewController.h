#pragma once
// The day's end: the tip jar. On the BackFromDrwaing of a level that ended a day (stored "NewDay"
// set by the result screen) it counts the new day ("CurrentDay" + 1), clears the flag and opens
// with the day's pay, tip_jar.reward x "JobPay" (500 with the defaults), hiding the layers
// underneath. Collecting plays the "TipJar" rewarded ad; once it pays out the pop-up closes, the
// pay goes to the wallet and the home screen's cash counts up to the new balance a second later
// with the cash-flow effects. The refusal shows up after the remote delay (ads.cancel.delay) and
// closes the pop-up without pay. A failed or closed ad leaves the pop-up open and usable.
//
// The component must sit on an object that stays active while the pop-up is hidden (its
// routines would stop with it); the view's bg is below it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CompleteToastView;
class DayCompletedView;
class MainOverlayView;

class DayCompletedViewController : public engine::Behaviour {
  public:
    // ---- set by the scene
    engine::Ref<MainOverlayView> mainOverlayView;      // its cash text counts up; may be null
    engine::Ref<CompleteToastView> completeToastView;  // its two cash effects play; may be null
    engine::Ref<DayCompletedView> view;
    // A pop-up that opens over the tip jar as it opens (the lucky dial); the refusal's delay
    // starts once it has closed, so the player has had the tip jar in view for all of it. May be
    // null.
    engine::Ref<engine::Object> cover;

    // Subscribes to BackFromDrwaing and UpdatedWallet and wires the buttons. Called once by the
    // game manager.
    void Init();

    // The day's pay as it is paid: tip_jar.reward x "JobPay", truncated towards zero and held to
    // 0..INT32_MAX (a pay that is not a number is 0).
    [[nodiscard]] static int32_t GetDataForReceivingReward();
    // The day's pay as the pop-up shows it: the product in the shortest form ("500", "2.5").
    [[nodiscard]] static std::string PayText();
    // "JobPay" is a stored value nothing writes; this is its default.
    static constexpr int32_t kDefaultJobPay = 100;

    // The pop-up's actions (public so the scene and tests can run them like a message or a tap).
    void OnBackFromDrwaing();
    void OnCollect();
    void OnCancel();
    void OnRewardDone();

  private:
    engine::Routine ShowCancelAfter(float seconds);
};
