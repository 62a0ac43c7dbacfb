#include "game/scenes/HomeScreen.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/scenes/UiKit.h"

namespace {

// A counter pill: an icon and a bold number on a dark rounded panel.
engine::ui::Text& Counter(engine::Object& parent, const char* name, engine::Vector2 anchor,
                          engine::Vector2 at, const char* icon, engine::Color accent) {
    engine::Object& pill = uikit::Node(parent, name, anchor, at, {200, 64});
    uikit::Panel(pill, uikit::kPanel, 32);
    engine::Object& iconNode = uikit::Node(pill, "Icon", {0, 0.5f}, {34, 0}, {48, 48});
    auto& picture = uikit::Picture(iconNode, uikit::Sprite(icon));
    if (!picture.sprite) {
        picture.color = accent;
        picture.cornerRadius = 24;
    }
    engine::Object& number = uikit::Node(pill, "Value", {0.5f, 0.5f}, {22, 0}, {140, 56});
    return uikit::Label(number, "0", 34, uikit::kCream, true, engine::TextAlign::Right);
}

}  // namespace

MainOverlayController& BuildHomeScreen(engine::Object& uiRoot) {
    engine::Object& root = uikit::Fill(uiRoot, "HomeOverlay");
    auto& view = root.AddComponent<MainOverlayView>();
    view.bg = &root;

    // ---- top: counters, settings, special offer, hidden debug corner ----
    // Place() puts the node's pivot on its anchor: these are the outer corners of the pills.
    engine::Object& stars = uikit::Node(root, "Stars", {0, 1}, {20, -20}, {200, 64});
    view.starsGo = &stars;
    view.starText = &Counter(stars, "StarCounter", {0.5f, 0.5f}, {0, 0}, "UI/star_full", uikit::kGold);
    view.currencyText = &Counter(root, "CashCounter", {1, 1}, {-20, -20}, "UI/cash", uikit::kGold);

    // Between the counters: the drawing screen's top bar covers the top 120 pixels, and anything of
    // the home screen below them would show over the customer's skin while a level is drawn.
    engine::Object& settings = uikit::Node(root, "Settings", {0.5f, 1}, {0, -16}, {72, 72});
    view.settingsBtn = &uikit::IconButton(settings, uikit::Sprite("UI/settings"));

    engine::Object& offer = uikit::Node(root, "SpecialOffer", {0, 1}, {20, -100}, {128, 96});
    view.specialOffer = &uikit::TextButton(offer, "", uikit::kTeal, 22);
    engine::Object& offerTime = uikit::Node(offer, "Countdown", {0.5f, 0}, {0, 22}, {120, 32});
    view.specialOfferText = &uikit::Label(offerTime, "05:00", 22, uikit::kPanelSolid, true);
    engine::Object& offerTitle = uikit::Node(offer, "Title", {0.5f, 1}, {0, -28}, {120, 40});
    uikit::Label(offerTitle, "OFFER", 24, uikit::kPanelSolid, true);
    offer.SetActive(false);

    // A tap area in the top-left corner without a look: fifteen quick taps open the debug panel.
    engine::Object& debug = uikit::Node(root, "Debug", {0, 1}, {0, 0}, {60, 20});
    auto& debugFace = debug.AddComponent<engine::ui::Image>();
    debugFace.color = engine::Color::Clear();
    auto& debugButton = debug.AddComponent<engine::ui::Button>();
    debugButton.targetGraphic = &debugFace;
    view.debugBtn = &debugButton;

    // ---- bottom: start, book, gun skins ----
    engine::Object& bottom = uikit::Node(root, "BottomButtons", {0.5f, 0}, {0, 170}, {540, 300});
    view.bottomBtn = &bottom;
    engine::Object& start = uikit::Node(bottom, "Start", {0.5f, 0.5f}, {0, 40}, {320, 110});
    view.startTatoo = &uikit::TextButton(start, TarvoLocalization::Get("START"), uikit::kPink, 44);

    engine::Object& book = uikit::Node(bottom, "TattooBook", {0.5f, 0.5f}, {-120, -90}, {200, 84});
    view.tattooBook = &uikit::TextButton(book, TarvoLocalization::Get("TATTOO_BOOK"), uikit::kPanelSolid, 24);
    view.tattooBookEnabled = uikit::Sprite("UI/book");
    view.tattooBookDisabled = uikit::Sprite("UI/book");
    engine::Object& bookIcon = uikit::Node(book, "Picture", {0, 0.5f}, {-8, 26}, {56, 56});
    view.tattooBookImage = &uikit::Picture(bookIcon, view.tattooBookDisabled);
    engine::Object& badge = uikit::Node(book, "Notification", {1, 1}, {-6, -6}, {26, 26});
    auto& badgeImage = badge.AddComponent<engine::ui::Image>();
    badgeImage.color = uikit::kPink;
    badgeImage.cornerRadius = 13;
    badgeImage.raycastTarget = false;
    view.bookNotification = &badge;

    engine::Object& guns = uikit::Node(bottom, "GunSkins", {0.5f, 0.5f}, {120, -90}, {200, 84});
    view.gunSkins = &uikit::TextButton(guns, TarvoLocalization::Get("GUN_SKINS"), uikit::kPanelSolid, 24);

    // ---- onboarding: while the shop's onboarding is not done, a blocker keeps the top band
    // (settings, offer) out of reach and a hand points at the start button ----
    engine::Object& blocker = uikit::Node(root, "OnboardingBlocker", {0.5f, 1}, {0, -110}, {540, 220});
    auto& blockerImage = blocker.AddComponent<engine::ui::Image>();
    blockerImage.color = engine::Color::Clear();  // swallows taps, shows nothing
    view.mainBlocker = &blocker;
    // On the bottom buttons, so it shows only when there is a start button to point at.
    engine::Object& hand = uikit::Node(bottom, "OnboardingHand", {0.5f, 0}, {60, 130}, {96, 96});
    auto& handPicture = uikit::Picture(hand, uikit::Sprite("UI/hand"));
    if (!handPicture.sprite) {
        handPicture.color = uikit::kCream;
        handPicture.cornerRadius = 48;
    }
    view.handOb = &hand;

    auto& controller = root.AddComponent<MainOverlayController>();
    controller.mainOverlayView = &view;
    engine::Object& gunStart = uikit::Node(root, "GunStartPoint", {0.5f, 0.5f}, {90, 60}, {10, 10});
    controller._gunStartPoint = &engine::ui::RectTransform::Of(gunStart);
    return controller;
}
