/*
 * Builds the terms, rating and sponsored-ad screens under one canvas and connects them to the code
 * that asks for them. Each screen is a layout table turned into objects by Screen, after which its
 * builder hooks the buttons to the view and stores the view in a shared ServiceScreens. That
 * record outlives a call, so a later call reuses the screens while their canvas lives. The ad
 * service and the rating prompt do not hold the views: they call presenters that forward to them.
 */
#include "game/scenes/ServiceScreens.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"
#include "game/sdk/AdMediationSdk.h"
#include "game/sdk/RatePrompt.h"
#include "game/services/LinkHandlerForTextWithURLClickability.h"
#include "game/services/MediationAnchor.h"
#include "game/services/PrivacyPolicyView.h"
#include "game/services/RatePromptView.h"
#include "game/services/SponsoredAdView.h"

namespace {

using engine::Object;

// The screens of the current run, while their canvas lives.
ServiceScreens g_screens;

// Used when no translation is found under TOS_BODY. The link tags mark the parts the link handler
// makes tappable, so a new wording has to keep them.
const char* const kTermsText =
    "Parlour keeps your progress, settings and finished tattoos on this device only.\n\n"
    "To keep the parlour free to play, it shows optional sponsored videos and counts anonymous play "
    "statistics, such as levels finished and videos watched.\n\n"
    "By tapping Accept you agree to our <link=\"https://parlour.example/terms\">Terms of Service</link> and "
    "our "
    "<link=\"https://parlour.example/privacy\">Privacy Policy</link>.";

using layout::Insets;
using layout::Look;

// The terms on an inset sheet of a card, read top-down (their links in teal), and the accept.
layout::Table PrivacyPolicyLayout() {
    // No row declares Panel/Card: the PopupCard look supplies it, and the other rows hang from it.
    // The sheet's text is left out too, because BuildPrivacyPolicy sets it through the link
    // handler. The sheet ends at -544 and the button starts at -584 in the 700 card, which leaves
    // 40 between them.
    return {
        {.path = "Panel", .size = {480, 700}, .fill = Insets{}, .look = Look::PopupCard, .active = false},
        {.path = "Panel/Card/Title",
         .anchor = {0.5f, 1},
         .at = {0, -32},
         .size = {420, 52},
         .look = Look::Label,
         .text = "Terms of service",
         .textKey = "TOS_TITLE",
         .fontSize = 36,
         .bold = true},
        {.path = "Panel/Card/Terms",
         .anchor = {0.5f, 1},
         .at = {0, -104},
         .size = {432, 440},
         .look = Look::Flat,
         .color = engine::Color{1, 1, 1, 0.06f},
         .corner = 12},
        {.path = "Panel/Card/Terms/Text",
         .fill = Insets::All(20),
         .look = Look::Label,
         .fontSize = 22,
         .align = engine::TextAlign::Left,
         .valign = engine::TextVAlign::Top},
        {.path = "Panel/Card/Accept",
         .anchor = {0.5f, 0},
         .at = {0, 36},
         .size = {320, 80},
         .look = Look::TextButton,
         .text = "Accept",
         .textKey = "TOS_ACCEPT",
         .fontSize = 32},
    };
}

// Five stars over the prompt's title and description, "ok" and a plain "later". The texts are
// the prompt's own, filled in when it shows.
layout::Table RatePromptLayout() {
    // Only the stars have a text here; title, description and both captions arrive through the
    // view's Show. The description box ends at -276 and the ok button starts at -284, so a longer
    // text needs a taller card.
    return {
        {.path = "Panel", .size = {460, 470}, .fill = Insets{}, .look = Look::PopupCard, .active = false},
        {.path = "Panel/Card/Stars",
         .anchor = {0.5f, 1},
         .at = {0, -30},
         .size = {400, 64},
         .look = Look::Label,
         .color = uikit::kGold,
         .text = "\u2605\u2605\u2605\u2605\u2605",
         .fontSize = 48,
         .bold = true},
        {.path = "Panel/Card/Title",
         .anchor = {0.5f, 1},
         .at = {0, -104},
         .size = {400, 56},
         .look = Look::Label,
         .fontSize = 34,
         .bold = true},
        {.path = "Panel/Card/Description",
         .anchor = {0.5f, 1},
         .at = {0, -166},
         .size = {400, 110},
         .look = Look::Label,
         .valign = engine::TextVAlign::Top},
        {.path = "Panel/Card/Ok",
         .anchor = {0.5f, 0},
         .at = {0, 110},
         .size = {320, 76},
         .look = Look::TextButton,
         .fontSize = 32},
        {.path = "Panel/Card/Later",
         .anchor = {0.5f, 0},
         .at = {0, 28},
         .size = {240, 64},
         .look = Look::LinkButton,
         .fontSize = 26},
    };
}

// A full-screen card: the "Sponsored" tag and the close button on top, the house ad (a
// colour-drifting face with a breathing logo) in the middle, the countdown and its bar below.
layout::Table SponsoredAdLayout() {
    // The tag and countdown labels start without text and the bar starts empty. The bar's fill is
    // inset by 3 in a track 18 high, so it is 12 high, and the corners of 9 and 6 are half of each
    // height, which gives both round ends.
    constexpr engine::Color kFaint{1, 1, 1, 0.12f};
    return {
        {.path = "Screen", .fill = Insets{}, .look = Look::Backdrop, .active = false},
        // The layout less 16 on each side, centred: the dim reaches the screen's edges, the card
        // keeps to the layout (clear of a notch).
        {.path = "Screen/Card", .size = {508, 928}, .look = Look::Panel, .color = uikit::kPanelSolid},
        {.path = "Screen/Card/Tag",
         .anchor = {0, 1},
         .at = {24, -28},
         .size = {190, 44},
         .look = Look::Flat,
         .color = uikit::kTeal,
         .corner = 22},
        {.path = "Screen/Card/Tag/Label",
         .fill = Insets::All(4),
         .look = Look::Label,
         .color = uikit::kPanelSolid,
         .bold = true},
        {.path = "Screen/Card/Close",
         .anchor = {1, 1},
         .at = {-20, -18},
         .size = {64, 64},
         .look = Look::CloseButton,
         .color = kFaint},
        {.path = "Screen/Card/Ad",
         .anchor = {0.5f, 0.56f},
         .size = {420, 440},
         .look = Look::Flat,
         .color = uikit::kPink,
         .corner = 36},
        {.path = "Screen/Card/Ad/Logo", .anchor = {0.5f, 0.58f}, .size = {360, 260}},
        {.path = "Screen/Card/Ad/Logo/Drop",
         .anchor = {0.5f, 1},
         .size = {120, 120},
         .look = Look::Flat,
         .color = uikit::kCream,
         .corner = 60},
        {.path = "Screen/Card/Ad/Logo/Drop/Core",
         .size = {48, 48},
         .look = Look::Flat,
         .color = uikit::kPanelSolid,
         .corner = 24},
        {.path = "Screen/Card/Ad/Logo/Brand",
         .anchor = {0.5f, 0},
         .at = {0, 62},
         .size = {360, 60},
         .look = Look::Label,
         .color = uikit::kPanelSolid,
         .text = "Neon Needles",
         .fontSize = 42,
         .bold = true,
         .wrap = false},
        {.path = "Screen/Card/Ad/Logo/Claim",
         .anchor = {0.5f, 0},
         .at = {0, 18},
         .size = {360, 36},
         .look = Look::Label,
         .color = uikit::kPanelSolid,
         .text = "inks that never fade",
         .fontSize = 26},
        {.path = "Screen/Card/Ad/Pitch",
         .anchor = {0.5f, 0},
         .at = {0, 28},
         .size = {380, 40},
         .look = Look::Label,
         .color = uikit::kPanelSolid,
         .text = "Every colour of the night."},
        {.path = "Screen/Card/Countdown",
         .anchor = {0.5f, 0},
         .at = {0, 150},
         .size = {440, 56},
         .look = Look::Label,
         .fontSize = 36,
         .bold = true},
        {.path = "Screen/Card/Progress",
         .anchor = {0.5f, 0},
         .at = {0, 110},
         .size = {400, 18},
         .look = Look::Flat,
         .color = kFaint,
         .corner = 9},
        {.path = "Screen/Card/Progress/Fill",
         .fill = Insets::All(3),
         .look = Look::Flat,
         .color = uikit::kTeal,
         .corner = 6,
         .fillMethod = engine::FillMethod::Horizontal,
         .fillAmount = 0},
    };
}

// A screen's holder under the canvas, with its view first so the view wakes before the parts.
template <class V>
V& Screen(Object& canvas, const char* name, const layout::Table& table) {
    // Bind comes after the layout because the objects it looks up do not exist before. Callers use
    // the view's fields as soon as this returns. The holder owns the view, so the reference lasts
    // only as long as the holder.
    Object& holder = uikit::Fill(canvas, name);
    auto& view = holder.AddComponent<V>();
    layout::Build(holder, name, table);
    view.Bind();
    return view;
}

void BuildPrivacyPolicy(Object& canvas, ServiceScreens& out) {
    auto& view = Screen<PrivacyPolicyView>(canvas, "PrivacyPolicy", PrivacyPolicyLayout());
    // Sits on the label's own object and gets the label before SetText, so the handler knows its
    // text when the terms arrive.
    auto& links = view.termsText->gameObject().AddComponent<LinkHandlerForTextWithURLClickability>();
    links.label = view.termsText;
    links.SetText(TarvoLocalization::GetOr("TOS_BODY", kTermsText));
    // Listeners hold a Ref and not the plain reference, so a tap after the view is destroyed finds
    // null and does nothing.
    view.acceptBtn->onClick.AddListener([v = engine::Ref<PrivacyPolicyView>(view)] {
        if (auto* p = v.get()) p->OnContinueEnabled();
    });
    out.privacyPolicy = &view;
    out.termsLinks = &links;
}

void BuildRatePrompt(Object& canvas, ServiceScreens& out) {
    auto& view = Screen<RatePromptView>(canvas, "RatePrompt", RatePromptLayout());
    const engine::Ref<RatePromptView> ref(view);
    // Both listeners capture the same Ref by copy, so neither depends on this function's local
    // after it returns.
    view.okBtn->onClick.AddListener([ref] {
        if (auto* v = ref.get()) v->OnOk();
    });
    view.cancelBtn->onClick.AddListener([ref] {
        if (auto* v = ref.get()) v->OnCancel();
    });
    out.ratePrompt = &view;
}

void BuildSponsoredAd(Object& canvas, ServiceScreens& out) {
    auto& view = Screen<SponsoredAdView>(canvas, "SponsoredAd", SponsoredAdLayout());
    view.closeBtn->onClick.AddListener([v = engine::Ref<SponsoredAdView>(view)] {
        if (auto* p = v.get()) p->OnCloseClicked();
    });
    out.sponsoredAd = &view;
}

// Captures copies of the Refs as they are now, so it has to run after the screens are built;
// earlier it would capture empty ones. Each presenter looks its view up at call time, so an ad
// request made after the canvas is destroyed is dropped.
void WirePresenters(const ServiceScreens& screens) {
    AdMediationSdk::SetPresenter({
        [v = screens.sponsoredAd](const std::string& placement, float seconds) {
            if (auto* view = v.get()) view->Show(placement, seconds);
        },
        [v = screens.sponsoredAd] {
            if (auto* view = v.get()) view->Hide();
        },
    });
    // Without a live dialog the prompt stays open for the bot's AnswerShowing.
    RatePrompt::SetPresenter([v = screens.ratePrompt](const std::string& title,
                                                      const std::string& description, const std::string& ok,
                                                      const std::string& cancel,
                                                      std::function<void(RatePrompt::Answer)> answer) {
        // The answer callback moves into the view, which holds it from then on.
        if (auto* view = v.get()) view->Show(title, description, ok, cancel, std::move(answer));
    });
}

}  // namespace

// Each call adds a MediationAnchor to `scene`, while the screens are built just once for as long
// as their canvas lives. A first call builds them, a second with the canvas alive reuses them, and
// after the canvas is destroyed the next call builds them afresh in the scene it was given.
ServiceScreens BuildServiceScreens(engine::Scene& scene) {
    engine::Runtime& rt = engine::Runtime::Get();
    rt.BeginBuild();
    rt.CreateObject("MediationAnchor", nullptr, &scene).AddComponent<MediationAnchor>();
    if (!g_screens.canvas) {
        // Drops the Refs left from an earlier canvas before the builders fill in new ones.
        g_screens = {};
        Object& root = rt.CreateObject("ServiceScreens", nullptr, &scene);
        engine::ui::RectTransform::Of(root);
        auto& canvas = root.AddComponent<engine::ui::Canvas>();
        canvas.sortOrder = kServiceScreensSortOrder;
        g_screens.canvas = &canvas;
        // Later siblings are on top: the sponsored screen covers a dialog that was open.
        BuildPrivacyPolicy(root, g_screens);
        BuildRatePrompt(root, g_screens);
        BuildSponsoredAd(root, g_screens);
    }
    // Runs on reuse too, where it sets presenters for the same views again.
    WirePresenters(g_screens);
    // Closes the BeginBuild above; an early return between the two would leave the build open.
    rt.EndBuild();
    return g_screens;
}
