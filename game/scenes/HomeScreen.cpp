#include "game/scenes/HomeScreen.h"
#include "game/library/ScreenFit.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

using layout::Look;
using layout::Node;

// A counter pill at `path`: an icon and a bold number on a dark rounded panel. Placed by the
// pivot on its anchor, so `anchor` and `at` are the pill's outer corner. Its canvas group fades it
// out while the drawing screen's top bar fades in over it.
void Counter(layout::Table& table, const std::string& path, engine::Vector2 anchor, engine::Vector2 at,
             const char* icon) {
    table.push_back({.path = path,
                     .anchor = anchor,
                     .at = at,
                     .size = {200, 64},
                     .look = Look::Panel,
                     .corner = 32,
                     .canvasGroup = true});
    table.push_back({.path = path + "/Icon",
                     .anchor = {0, 0.5f},
                     .at = {34, 0},
                     .size = {48, 48},
                     .look = Look::Picture,
                     .sprite = icon});
    // Right-aligned, its box ends where the icon's begins, so a long number shrinks rather than
    // running over the icon.
    table.push_back({.path = path + "/Value",
                     .at = {28, 0},
                     .size = {128, 56},
                     .look = Look::Label,
                     .text = "0",
                     .fontSize = 34,
                     .bold = true,
                     .align = engine::TextAlign::Right,
                     .wrap = false});
}

layout::Table HomeLayout() {
    layout::Table t;
    // The top band: counters, settings, the special offer and a hidden debug corner.
    t.push_back({.path = "Stars", .anchor = {0, 1}, .at = {20, -20}, .size = {200, 64}});
    Counter(t, "Stars/StarCounter", {0.5f, 0.5f}, {0, 0}, "UI/star_full");
    Counter(t, "CashCounter", {1, 1}, {-20, -20}, "UI/cash");
    // Between the counters: the drawing screen's top bar covers the top 120 pixels, and anything
    // of the home screen below them would show over the customer's skin while a level is drawn.
    t.push_back({.path = "Settings",
                 .anchor = {0.5f, 1},
                 .at = {0, -16},
                 .size = {72, 72},
                 .look = Look::IconButton,
                 .sprite = "UI/settings",
                 .canvasGroup = true});  // fades like the counters
    t.push_back({.path = "SpecialOffer",
                 .anchor = {0, 1},
                 .at = {20, -100},
                 .size = {128, 96},
                 .look = Look::TextButton,
                 .color = uikit::kTeal,
                 .fontSize = 22,
                 .canvasGroup = true,
                 .active = false});
    t.push_back({.path = "SpecialOffer/Countdown",
                 .anchor = {0.5f, 0},
                 .at = {0, 12},
                 .size = {120, 32},
                 .look = Look::Label,
                 .color = uikit::kPanelSolid,
                 .text = "05:00",
                 .fontSize = 22,
                 .bold = true});
    t.push_back({.path = "SpecialOffer/Title",
                 .anchor = {0.5f, 1},
                 .at = {0, -10},
                 .size = {120, 36},
                 .look = Look::Label,
                 .color = uikit::kPanelSolid,
                 .text = "OFFER",
                 .fontSize = 24,
                 .bold = true});
    // No look: fifteen quick taps in the top-left corner open the debug panel.
    t.push_back({.path = "Debug",
                 .anchor = {0, 1},
                 .size = {60, 20},
                 .look = Look::PictureButton,
                 .color = engine::Color::Clear()});

    // The bottom band: start, book, gun skins.
    t.push_back({.path = "BottomButtons", .anchor = {0.5f, 0}, .at = {0, 170}, .size = {540, 300}});
    t.push_back({.path = "BottomButtons/Start",
                 .at = {0, 40},
                 .size = {320, 110},
                 .look = Look::TextButton,
                 .textKey = "START",
                 .fontSize = 44});
    t.push_back({.path = "BottomButtons/TattooBook",
                 .at = {-120, -90},
                 .size = {200, 84},
                 .look = Look::TextButton,
                 .color = uikit::kPanelSolid,
                 .textKey = "TATTOO_BOOK",
                 .fontSize = 24,
                 .labelInsets = layout::Insets{60, 4, 10, 4}});
    // Inside the button, left of its label: a picture on the edge reads as a stray badge.
    t.push_back({.path = "BottomButtons/TattooBook/Picture",
                 .anchor = {0, 0.5f},
                 .at = {12, 0},
                 .size = {44, 44},
                 .look = Look::Picture,
                 .sprite = "UI/book"});
    t.push_back({.path = "BottomButtons/TattooBook/Notification",
                 .anchor = {1, 1},
                 .at = {-6, -6},
                 .size = {26, 26},
                 .look = Look::Flat,
                 .color = uikit::kPink,
                 .corner = 13});
    t.push_back({.path = "BottomButtons/GunSkins",
                 .at = {120, -90},
                 .size = {200, 84},
                 .look = Look::TextButton,
                 .color = uikit::kPanelSolid,
                 .textKey = "GUN_SKINS",
                 .fontSize = 24});

    // The store: beside the start button (StoreUpgradeView wires it).
    t.push_back({.path = "BottomButtons/Store",
                 .anchor = {1, 0.5f},
                 .at = {-14, 40},
                 .size = {92, 110},
                 .pivot = engine::Vector2{1, 0.5f},
                 .look = Look::TextButton,
                 .color = uikit::kPanelSolid,
                 .text = "Store",
                 .textKey = "STORE",
                 .fontSize = 20,
                 .labelInsets = layout::Insets{2, 4, 2, 80}});
    t.push_back({.path = "BottomButtons/Store/Picture",
                 .anchor = {0.5f, 1},
                 .at = {0, -6},
                 .size = {72, 72},
                 .pivot = engine::Vector2{0.5f, 1},
                 .look = Look::Picture,
                 .sprite = "UI/store"});

    // Onboarding: while the shop's onboarding is not done, a blocker that shows nothing keeps the
    // top band (settings, offer) out of reach, and a hand points at the store button. The hand
    // rides on the bottom buttons, so it shows only when there is a store button to point at.
    t.push_back({.path = "OnboardingBlocker",
                 .anchor = {0.5f, 1},
                 .at = {0, -110},
                 .size = {540, 220},
                 .look = Look::Flat,
                 .color = engine::Color::Clear(),
                 .raycast = true});
    // Placed by its fingertip (UI/ui.json's hotspot), on the store button.
    t.push_back({.path = "BottomButtons/OnboardingHand",
                 .anchor = {1, 0.5f},
                 .at = {-60, 28},
                 .size = {96, 96},
                 .pivot = engine::Vector2{0.4f, 0.84f},
                 .look = Look::Picture,
                 .sprite = "UI/hand"});
    // Where the gun waits on the home screen before it flies to the canvas.
    t.push_back({.path = "GunStartPoint", .at = {90, 60}, .size = {10, 10}});
    // The gallery: beside the start button, opposite the store.
    t.push_back({.path = "BottomButtons/Gallery",
                 .anchor = {0, 0.5f},
                 .at = {14, 40},
                 .size = {92, 110},
                 .pivot = engine::Vector2{0, 0.5f},
                 .look = Look::TextButton,
                 .color = uikit::kPanelSolid,
                 .text = "Gallery",
                 .textKey = "GALLERY",
                 .fontSize = 18,
                 .labelInsets = layout::Insets{2, 4, 2, 80}});
    t.push_back({.path = "BottomButtons/Gallery/Picture",
                 .anchor = {0.5f, 1},
                 .at = {0, -6},
                 .size = {72, 72},
                 .pivot = engine::Vector2{0.5f, 1},
                 .look = Look::Picture,
                 .sprite = "UI/gallery"});
    return t;
}

}  // namespace

MainOverlayController& BuildHomeScreen(engine::Object& uiRoot) {
    engine::Object& root = uikit::Fill(uiRoot, "HomeOverlay");
    root.AddComponent<VeskLibrary::SafeArea>();  // clear of notches and rounded corners
    auto& view = root.AddComponent<MainOverlayView>();
    layout::Build(root, "home", HomeLayout());
    view.Bind();
    view.tattooBookEnabled = view.tattooBookDisabled = uikit::Sprite("UI/book");

    auto& controller = root.AddComponent<MainOverlayController>();
    controller.mainOverlayView = &view;
    if (engine::Object* point = layout::Wired(root, "home", "GunStartPoint"))
        controller._gunStartPoint = &engine::ui::RectTransform::Of(*point);
    return controller;
}
