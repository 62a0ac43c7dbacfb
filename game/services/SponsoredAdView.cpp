/*
 * Runs the on-screen side of a rewarded ad. Show records the start time and length, and Update
 * calls Refresh each frame while the ad shows. Refresh works everything out anew from the time
 * since the start, so a slow frame causes no drift. Reaching zero does not close the card; it
 * stays up until Hide is called.
 */
#include "game/services/SponsoredAdView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/scenes/UiKit.h"
#include "game/sdk/AdMediationSdk.h"

namespace {

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void SponsoredAdView::Show(const std::string& placement, float seconds) {
    placement_ = placement;
    seconds_ = std::max(0.0f, seconds);
    shownAt_ = engine::Time::realtimeSinceStartup;
    // No real count is -1, so the first Refresh is sure to write the label.
    shownCount_ = -1;
    countdownFormat_ = TarvoLocalization::GetOr("REWARD_IN", "Reward in {0}");
    if (auto* title = titleLabel.get()) title->text = TarvoLocalization::GetOr("SPONSORED", "Sponsored");
    // Set before Refresh, because RemainingSeconds gives 0 while no ad shows and the card would
    // open with a full bar.
    showing_ = true;
    if (auto* s = screen.get()) s->SetActive(true);
    Refresh();
}

void SponsoredAdView::Hide() {
    showing_ = false;
    if (auto* s = screen.get()) s->SetActive(false);
}

void SponsoredAdView::OnCloseClicked() {
    // Only passes the request on; the card itself is taken down by Hide.
    if (showing_) AdMediationSdk::CloseAdEarly();
}

float SponsoredAdView::RemainingSeconds() const {
    if (!showing_) return 0;
    const double left = static_cast<double>(seconds_) - (engine::Time::realtimeSinceStartup - shownAt_);
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

void SponsoredAdView::Update() {
    if (showing_) Refresh();
}

void SponsoredAdView::Refresh() {
    const float remaining = RemainingSeconds();
    // Whole seconds rounded up: the label reads 3, 2, 1 and only shows 0 as the reward lands.
    const auto count = static_cast<int32_t>(std::ceil(remaining - 1e-4f));
    // With 2.3 s left the count is 3. The small amount taken off before rounding makes 2.00005
    // read 2 instead of 3.
    if (count != shownCount_) {
        shownCount_ = count;
        if (auto* label = countdownLabel.get()) {
            std::string text = countdownFormat_;
            if (const size_t at = text.find("{0}"); at != std::string::npos)
                text.replace(at, 3, std::to_string(count));
            label->text = std::move(text);
        }
    }
    if (auto* fill = progressFill.get())
        fill->SetFillAmount(seconds_ > 0 ? 1.0f - remaining / seconds_ : 1.0f);

    // The house ad: a logo breathing at 1.5 Hz and a face drifting pink -> teal -> pink every 4 s.
    const auto t = static_cast<float>(engine::Time::realtimeSinceStartup - shownAt_);
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    if (auto* logo = adLogo.get()) {
        const float s = 1.0f + 0.06f * std::sin(kTau * 1.5f * t);
        logo->transform().localScale = {s, s, 1};
    }
    if (auto* panel = adPanel.get())
        panel->color = Mix(uikit::kPink, uikit::kTeal, 0.5f - 0.5f * std::cos(kTau * t / 4.0f));
}
