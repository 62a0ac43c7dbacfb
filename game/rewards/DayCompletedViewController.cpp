/*
 * Opens the tip jar when the player comes back from a drawing that ended a day, and pays the day
 * out once a rewarded ad has paid. The stored NewDay flag drives it: a value of 1 raises
 * CurrentDay, shows the view and is then cleared. Collecting leads through the ad to OnRewardDone,
 * while cancelling closes the pop-up without pay. Init has to run first, since it makes the
 * subscriptions and wires the buttons.
 */
#include "game/rewards/DayCompletedViewController.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayView.h"
#include "game/core/Marketing.h"
#include "game/core/SaturatingAdd.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredInt.h"
#include "game/core/Vibrations.h"
#include "game/core/Wallet.h"
#include "game/rewards/CompleteToastController.h"
#include "game/rewards/CompleteToastView.h"
#include "game/rewards/DayCompletedView.h"
#include "game/services/AdHelper.h"
#include "game/services/SatoriSDK.h"

using engine::Settings;

namespace {

constexpr const char* kOwner = "DayCompletedViewController";

// Multiplied as doubles so that two large factors can't overflow an integer before the callers cap
// or format the result.
double PayProduct() {
    return static_cast<double>(SatoriSDK::RvTipJarCash()) *
           static_cast<double>(
               ReadStoredInt(SettingsKeys::JobPay, DayCompletedViewController::kDefaultJobPay, kOwner));
}

int64_t Balance() {
    const GameManager* manager = GameManager::Instance.get();
    return manager ? manager->wallet.standardCurrency.Value() : 0;
}

void SetMoney(DayCompletedView* view, int64_t balance) {
    if (view && view->moneyTxt) view->moneyTxt->text = FormatCash(balance);
}

void PlayState(engine::Object* vfx, const char* state) {
    if (!vfx) return;
    if (auto* animator = vfx->GetComponent<engine::Animator>()) animator->Play(state);
}

}  // namespace

// Drops the fraction, so a product of 187.5 pays 187. The limits are checked before the cast
// because converting a double outside the range of int32_t is undefined.
int32_t DayCompletedViewController::GetDataForReceivingReward() {
    const double pay = std::trunc(PayProduct());
    if (!(pay > 0)) return 0;  // also not a number
    if (pay >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(pay);
}

// Gives the shortest decimal form that reads back as the same float, independent of the locale:
// 150 becomes "150".
std::string DayCompletedViewController::PayText() {
    const auto pay = static_cast<float>(PayProduct());
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, pay);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

void DayCompletedViewController::Init() {
    // The handlers capture a Ref, not this, so a message or tap that arrives after the controller
    // is destroyed does nothing.
    const engine::Ref<DayCompletedViewController> self(this);
    GameEvents::Subscribe<GameEvents::BackFromDrwaing>([self](const GameEvents::BackFromDrwaing&) {
        if (auto* c = self.get()) c->OnBackFromDrwaing();
    });
    GameEvents::Subscribe<GameEvents::UpdatedWallet>([self](const GameEvents::UpdatedWallet& m) {
        if (auto* c = self.get()) SetMoney(c->view.get(), m.standard);
    });
    // Bad stored flags are kept aside now, before the result screen writes over them.
    (void)ReadStoredInt(SettingsKeys::NewDay, 0, kOwner);
    (void)ReadStoredInt(SettingsKeys::CurrentDay, 1, kOwner);

    DayCompletedView* v = view.get();
    // The subscriptions above are already made, so the stored day still advances without a view.
    if (!v) {
        engine::Log::Assert("DayCompletedViewController::Init: no view is wired; the tip jar cannot show");
        return;
    }
    auto wire = [self](engine::ui::Button* button, void (DayCompletedViewController::*action)()) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (auto* c = self.get()) (c->*action)();
        });
    };
    wire(v->collectBtn.get(), &DayCompletedViewController::OnCollect);
    wire(v->cancelBtn.get(), &DayCompletedViewController::OnCancel);
    if (v->collectText) v->collectText->text = PayText();
    SetMoney(v, Balance());
}

void DayCompletedViewController::OnBackFromDrwaing() {
    if (ReadStoredInt(SettingsKeys::NewDay, 0, kOwner) != 1) return;
    // Goes up once per flag, because NewDay is cleared at the end; left at 1, it would raise the
    // day again on the next return.
    Settings::SetInt(SettingsKeys::CurrentDay,
                     SaturatingAdd(ReadStoredInt(SettingsKeys::CurrentDay, 1, kOwner), 1));
    DayCompletedView* v = view.get();
    if (v) {
        v->Show();
        // The routine waits a frame before anything else, so hiding the button on the next line
        // comes first even with a delay of 0.
        StartRoutine(ShowCancelAfter(SatoriSDK::no_thanks_appear_delay()));
        if (auto* cancel = v->cancelBtn.get()) cancel->gameObject().SetActive(false);
        if (v->collectText) v->collectText->text = PayText();
        HideGroups(v->groups);
    }
    Settings::SetInt(SettingsKeys::NewDay, 0);
}

engine::Routine DayCompletedViewController::ShowCancelAfter(float seconds) {
    co_await engine::NextFrame();  // a cover opens in the frame the tip jar does
    // The delay starts counting only after the cover is gone; an unset or destroyed cover counts
    // as gone.
    const engine::Ref<engine::Object> over = cover;
    co_await engine::Until([over] { return !over || !over->ActiveInHierarchy(); });
    co_await engine::Seconds(seconds);
    if (DayCompletedView* v = view.get(); v && v->cancelBtn) v->cancelBtn->gameObject().SetActive(true);
}

void DayCompletedViewController::OnCollect() {
    DayCompletedView* v = view.get();
    if (!v) return;
    Vibrations::LightVibration();
    Settings::SetInt(SettingsKeys::NewDay, 0);
    const int32_t pay = GetDataForReceivingReward();
    const int32_t day = ReadStoredInt(SettingsKeys::CurrentDay, 1, kOwner);
    // CurrentDay was already raised when the pop-up opened, so the day being paid is one less: a
    // stored 4 is reported as "3".
    const std::map<std::string, std::string> parameters{{"Day", std::to_string(day - 1)}};
    const engine::Ref<DayCompletedViewController> self(this);
    // Nothing here closes the pop-up; that waits for the paid callback or for cancel.
    AdHelper::RewardRequest(
        v->collectBtn, "TipJar", std::to_string(pay) + ":Currency",
        [self](const std::string&, const AdHelper::Reward&) {
            if (auto* c = self.get()) c->OnRewardDone();
        },
        &parameters, std::nullopt);
}

void DayCompletedViewController::OnRewardDone() {
    engine::Time::timeScale = 1;
    DayCompletedView* v = view.get();
    if (v) {
        RestoreGroups(v->groups);
        v->Hide();
    }
    if (auto* audio = AudioManager::Current()) audio->UnmuteFromAd();
    const int32_t pay = GetDataForReceivingReward();
    GameEvents::Publish(GameEvents::AddToWallet{pay, 0});
    // Read after the publish, since the count treats this balance as already holding the pay:
    // 1,200 with a pay of 200 counts from 1,000 to 1,200.
    const int64_t balance = Balance();
    CompleteToastController* toast = CompleteToastController::Current();
    if (const MainOverlayView* home = mainOverlayView.get(); toast && home)
        StartRoutine(toast->CountTo(balance - pay, balance, home->currencyText, 1));
    if (!Marketing::hideVfx) {
        if (const CompleteToastView* result = completeToastView.get()) {
            PlayState(result->cashFlowVFX.get(), "CashFlow");
            PlayState(result->cashRingVFX.get(), "UpgBtn");
        }
    }
}

void DayCompletedViewController::OnCancel() {
    Vibrations::LightVibration();
    // Ends a ShowCancelAfter that is still waiting, and also a count begun by OnRewardDone, since
    // both run on this controller.
    StopAllRoutines();
    if (DayCompletedView* v = view.get()) {
        v->Hide();
        RestoreGroups(v->groups);
    }
}
