#include "game/scenes/ServiceScreens.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/publisher/TarvoLocalization.h"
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
using engine::Vector2;

// The screens of the current run, while their canvas lives.
ServiceScreens g_screens;

const char* const kTermsText =
    "Parlour keeps your progress, settings and finished tattoos on this device only.\n\n"
    "To keep the parlour free to play, it shows optional sponsored videos and counts anonymous play "
    "statistics, such as levels finished and videos watched.\n\n"
    "By tapping Accept you agree to our <link=\"https://parlour.example/terms\">Terms of Service</link> and "
    "our "
    "<link=\"https://parlour.example/privacy\">Privacy Policy</link>.";

engine::ui::Text* ButtonLabel(engine::ui::Button& button) {
    Object* label = button.gameObject().Find("Label");
    return label ? label->GetComponent<engine::ui::Text>() : nullptr;
}

void BuildPrivacyPolicy(Object& canvas, ServiceScreens& out) {
    Object& holder = uikit::Fill(canvas, "PrivacyPolicy");
    auto& view = holder.AddComponent<PrivacyPolicyView>();
    Object& panel = uikit::Fill(holder, "Panel");
    Object& card = uikit::PopupCard(panel, {480, 700});

    Object& title = uikit::Node(card, "Title", {0.5f, 1}, {0, -32}, {420, 52});
    uikit::Label(title, TarvoLocalization::GetOr("TOS_TITLE", "Terms of service"), 36, uikit::kCream, true);

    // The terms on an inset sheet, read top-down, with their links in teal.
    Object& sheet = uikit::Node(card, "Terms", {0.5f, 1}, {0, -104}, {432, 440});
    auto& sheetFace = sheet.AddComponent<engine::ui::Image>();
    sheetFace.color = {1, 1, 1, 0.06f};
    sheetFace.cornerRadius = 12;
    sheetFace.raycastTarget = false;
    Object& body = uikit::Fill(sheet, "Text", 20);
    auto& bodyText = uikit::Label(body, "", 22, uikit::kCream, false, engine::TextAlign::Left);
    bodyText.verticalAlignment = engine::TextVAlign::Top;
    auto& links = body.AddComponent<LinkHandlerForTextWithURLClickability>();
    links.label = &bodyText;
    links.SetText(TarvoLocalization::GetOr("TOS_BODY", kTermsText));

    Object& acceptNode = uikit::Node(card, "Accept", {0.5f, 0}, {0, 36}, {320, 80});
    auto& accept =
        uikit::TextButton(acceptNode, TarvoLocalization::GetOr("TOS_ACCEPT", "Accept"), uikit::kPink, 32);
    accept.onClick.AddListener([v = engine::Ref<PrivacyPolicyView>(view)] {
        if (auto* p = v.get()) p->OnContinueEnabled();
    });

    view.SettingsCanvas = &panel;
    panel.SetActive(false);
    out.privacyPolicy = &view;
    out.termsLinks = &links;
}

void BuildRatePrompt(Object& canvas, ServiceScreens& out) {
    Object& holder = uikit::Fill(canvas, "RatePrompt");
    auto& view = holder.AddComponent<RatePromptView>();
    Object& panel = uikit::Fill(holder, "Panel");
    Object& card = uikit::PopupCard(panel, {460, 470});

    Object& stars = uikit::Node(card, "Stars", {0.5f, 1}, {0, -30}, {400, 64});
    uikit::Label(stars, "\u2605\u2605\u2605\u2605\u2605", 48, uikit::kGold, true);
    Object& title = uikit::Node(card, "Title", {0.5f, 1}, {0, -104}, {400, 56});
    auto& titleText = uikit::Label(title, "", 34, uikit::kCream, true);
    Object& description = uikit::Node(card, "Description", {0.5f, 1}, {0, -166}, {400, 110});
    auto& descriptionText = uikit::Label(description, "", 24, uikit::kCream);
    descriptionText.verticalAlignment = engine::TextVAlign::Top;

    const engine::Ref<RatePromptView> ref(view);
    Object& okNode = uikit::Node(card, "Ok", {0.5f, 0}, {0, 110}, {320, 76});
    auto& ok = uikit::TextButton(okNode, "", uikit::kPink, 32);
    ok.onClick.AddListener([ref] {
        if (auto* v = ref.get()) v->OnOk();
    });
    Object& laterNode = uikit::Node(card, "Later", {0.5f, 0}, {0, 28}, {240, 64});
    auto& later = uikit::LinkButton(laterNode, "", 26);
    later.onClick.AddListener([ref] {
        if (auto* v = ref.get()) v->OnCancel();
    });

    view.panel = &panel;
    view.titleLabel = &titleText;
    view.descriptionLabel = &descriptionText;
    view.okBtn = &ok;
    view.okLabel = ButtonLabel(ok);
    view.cancelBtn = &later;
    view.cancelLabel = ButtonLabel(later);
    panel.SetActive(false);
    out.ratePrompt = &view;
}

void BuildSponsoredAd(Object& canvas, ServiceScreens& out) {
    Object& holder = uikit::Fill(canvas, "SponsoredAd");
    auto& view = holder.AddComponent<SponsoredAdView>();
    Object& screen = uikit::Fill(holder, "Screen");
    uikit::Backdrop(screen);
    Object& card = uikit::Fill(screen, "Card", 16);
    uikit::Panel(card, uikit::kPanelSolid);

    // Top: the "Sponsored" tag and the close button.
    Object& tag = uikit::Node(card, "Tag", {0, 1}, {24, -28}, {190, 44});
    auto& tagFace = tag.AddComponent<engine::ui::Image>();
    tagFace.color = uikit::kTeal;
    tagFace.cornerRadius = 22;
    tagFace.raycastTarget = false;
    Object& tagText = uikit::Fill(tag, "Label", 4);
    auto& titleText = uikit::Label(tagText, "", 24, uikit::kPanelSolid, true);
    Object& closeNode = uikit::Node(card, "Close", {1, 1}, {-20, -18}, {64, 64});
    auto& close = uikit::CloseButton(closeNode, {1, 1, 1, 0.12f}, uikit::kCream);
    close.onClick.AddListener([v = engine::Ref<SponsoredAdView>(view)] {
        if (auto* p = v.get()) p->OnCloseClicked();
    });

    // Middle: the house ad, a colour-drifting face with a breathing logo.
    Object& ad = uikit::Node(card, "Ad", {0.5f, 0.56f}, {0, 0}, {420, 440});
    auto& adFace = ad.AddComponent<engine::ui::Image>();
    adFace.color = uikit::kPink;
    adFace.cornerRadius = 36;
    adFace.raycastTarget = false;
    Object& logo = uikit::Node(ad, "Logo", {0.5f, 0.58f}, {0, 0}, {360, 260});
    Object& drop = uikit::Node(logo, "Drop", {0.5f, 1}, {0, 0}, {120, 120});
    auto& dropFace = drop.AddComponent<engine::ui::Image>();
    dropFace.color = uikit::kCream;
    dropFace.cornerRadius = 60;
    dropFace.raycastTarget = false;
    Object& core = uikit::Node(drop, "Core", {0.5f, 0.5f}, {0, 0}, {48, 48});
    auto& coreFace = core.AddComponent<engine::ui::Image>();
    coreFace.color = uikit::kPanelSolid;
    coreFace.cornerRadius = 24;
    coreFace.raycastTarget = false;
    Object& brand = uikit::Node(logo, "Brand", {0.5f, 0}, {0, 62}, {360, 60});
    uikit::Label(brand, "Neon Needles", 42, uikit::kPanelSolid, true).wrap = false;
    Object& claim = uikit::Node(logo, "Claim", {0.5f, 0}, {0, 18}, {360, 36});
    uikit::Label(claim, "inks that never fade", 26, uikit::kPanelSolid);
    Object& pitch = uikit::Node(ad, "Pitch", {0.5f, 0}, {0, 28}, {380, 40});
    uikit::Label(pitch, "Every colour of the night.", 24, uikit::kPanelSolid);

    // Bottom: the countdown and its bar.
    Object& countdown = uikit::Node(card, "Countdown", {0.5f, 0}, {0, 150}, {440, 56});
    auto& countdownText = uikit::Label(countdown, "", 36, uikit::kCream, true);
    Object& track = uikit::Node(card, "Progress", {0.5f, 0}, {0, 110}, {400, 18});
    auto& trackFace = track.AddComponent<engine::ui::Image>();
    trackFace.color = {1, 1, 1, 0.12f};
    trackFace.cornerRadius = 9;
    trackFace.raycastTarget = false;
    Object& fill = uikit::Fill(track, "Fill", 3);
    auto& fillFace = fill.AddComponent<engine::ui::Image>();
    fillFace.color = uikit::kTeal;
    fillFace.cornerRadius = 6;
    fillFace.type = engine::ui::Image::Type::Filled;
    fillFace.fillMethod = engine::FillMethod::Horizontal;
    fillFace.SetFillAmount(0);
    fillFace.raycastTarget = false;

    view.screen = &screen;
    view.titleLabel = &titleText;
    view.countdownLabel = &countdownText;
    view.progressFill = &fillFace;
    view.adPanel = &adFace;
    view.adLogo = &logo;
    view.closeBtn = &close;
    screen.SetActive(false);
    out.sponsoredAd = &view;
}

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
        if (auto* view = v.get()) view->Show(title, description, ok, cancel, std::move(answer));
    });
}

}  // namespace

ServiceScreens BuildServiceScreens(engine::Scene& scene) {
    engine::Runtime& rt = engine::Runtime::Get();
    rt.BeginBuild();
    rt.CreateObject("MediationAnchor", nullptr, &scene).AddComponent<MediationAnchor>();
    if (!g_screens.canvas) {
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
    WirePresenters(g_screens);
    rt.EndBuild();
    return g_screens;
}
