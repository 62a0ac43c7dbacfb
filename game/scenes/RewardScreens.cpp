/*
 * Describes three pop-ups as layout tables, builds each under its own holder and returns the
 * controller that runs it. Small helpers append the rows the tables share, and each table function
 * adds the rows that are its own. Rows are tied together by path text alone, a parent's row ahead
 * of its children's. The builders then keep one order: view and controller on the holder, layout,
 * Bind, and last the motion and sounds, which reach the objects through the view's fields.
 */
#include "game/scenes/RewardScreens.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/rewards/DayCompletedView.h"
#include "game/rewards/DayCompletedViewController.h"
#include "game/rewards/GiftBoxView.h"
#include "game/rewards/GiftBoxViewController.h"
#include "game/rewards/SpecialOfferView.h"
#include "game/rewards/SpecialOfferViewController.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using layout::Insets;
using layout::Look;
using Clip = engine::AnimationClip::Builder;

constexpr Color kPlate{1, 1, 1, 0.06f};
constexpr Color kWell{0, 0, 0, 0.22f};
constexpr Color kCaption = uikit::Faded(uikit::kCream, 0.75f);

struct CardText {
    const char* title;
    const char* titleKey;
    const char* body;
    const char* bodyKey;
};

// A card's gold title and its one line of text under it, the title's top `y` below the card's top.
void Heading(layout::Table& t, const std::string& card, float y, const CardText& text) {
    // `y` is negative to go down from the card's top edge. With -118 the title takes -118 to -174
    // and the body, 58 lower, takes -176 to -212, so a change to the title's height of 56 means
    // changing that 58 too.
    t.push_back({.path = card + "/Title",
                 .anchor = {0.5f, 1},
                 .at = {0, y},
                 .size = {420, 56},
                 .look = Look::Label,
                 .color = uikit::kGold,
                 .text = text.title,
                 .textKey = text.titleKey,
                 .fontSize = 42,
                 .bold = true});
    t.push_back({.path = card + "/Body",
                 .anchor = {0.5f, 1},
                 .at = {0, y - 58},
                 .size = {430, 36},
                 .look = Look::Label,
                 .text = text.body,
                 .textKey = text.bodyKey,
                 .wrap = false});
}

// A card of `height` (460 wide) over the dimmed parlour at `card`, with a glow of three faint discs
// in `glow` behind the picture that straddles its top edge, a title and a line of text.
void Card(layout::Table& t, const std::string& card, float height, const std::string& picture, Color glow,
          const CardText& text) {
    // The card's centre sits 30 below the screen's, which makes room for the picture sticking out
    // above. A 660 card reaches from 300 above the centre to 360 below, and its picture up to 396.
    t.push_back({.path = card, .at = {0, -30}, .size = {460, height}, .look = Look::Panel});
    t.push_back({.path = card + "/Halo", .anchor = {0.5f, 1}, .at = {0, 120}, .size = {240, 240}});
    // The discs have diameters 240, 192 and 144, and the corner is half of each (120, 96, 72),
    // which makes them round. Their alphas build up towards the middle: 0.09 in the outer ring,
    // about 0.17 in the next and 0.25 where all three overlap. The alpha of `glow` itself is not
    // used.
    for (int i = 0; i < 3; ++i) {
        const float inset = 24.0f * static_cast<float>(i);
        t.push_back({.path = card + "/Halo/Glow" + std::to_string(i),
                     .fill = Insets::All(inset),
                     .look = Look::Flat,
                     .color = Color{glow.r, glow.g, glow.b, 0.09f},
                     .corner = 120 - inset});
    }
    // Comes after the halo so that it is drawn over it. It reaches from 96 above the card's edge
    // to 104 below, which is why the heading starts at -118.
    t.push_back({.path = card + "/Picture",
                 .anchor = {0.5f, 1},
                 .at = {0, 96},
                 .size = {200, 200},
                 .look = Look::Picture,
                 .sprite = picture});
    Heading(t, card, -118, text);
}

// The teal rewarded-ad button with its video badge, and the plain refusal under it.
void AdButtons(layout::Table& t, const std::string& card, const char* label, const char* labelKey) {
    // The pivot is the centre because the button's scale is animated: it grows evenly and not just
    // upwards. Its box starts 112 above the card's bottom, or about 110 at the 1.05 peak, still
    // clear of the refusal, which ends at 92. The left label inset of 92 keeps the words off the
    // badge, which ends at 22 + 64 = 86.
    t.push_back({.path = card + "/Collect",
                 .anchor = {0.5f, 0},
                 .at = {0, 158},
                 .size = {380, 92},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::TextButton,
                 .color = uikit::kTeal,
                 .text = label,
                 .textKey = labelKey,
                 .fontSize = 34,
                 .textColor = uikit::kPanelSolid,
                 .labelInsets = Insets{92, 6, 18, 6}});
    t.push_back({.path = card + "/Collect/Video",
                 .anchor = {0, 0.5f},
                 .at = {22, 0},
                 .size = {64, 46},
                 .look = Look::Picture,
                 .sprite = "UI/video_badge"});
    t.push_back({.path = card + "/Cancel",
                 .anchor = {0.5f, 0},
                 .at = {0, 28},
                 .size = {260, 64},
                 .look = Look::LinkButton,
                 .text = "No, thanks",
                 .textKey = "NO_THANKS",
                 .fontSize = 26});
}

// A skin's icon on an inset plate with its name under it.
void SkinPlate(layout::Table& t, const std::string& card) {
    // Starts 14 below the body text, which ends at -212. The plate runs to -426 and the name from
    // -440 to -488, so a card using this must be tall enough for its ad button to begin lower than
    // that.
    t.push_back({.path = card + "/Skin",
                 .anchor = {0.5f, 1},
                 .at = {0, -226},
                 .size = {200, 200},
                 .look = Look::Flat,
                 .color = kPlate,
                 .corner = 28});
    t.push_back({.path = card + "/Skin/Icon", .fill = Insets::All(20), .look = Look::Picture});
    t.push_back({.path = card + "/SkinName",
                 .anchor = {0.5f, 1},
                 .at = {0, -440},
                 .size = {420, 48},
                 .look = Look::Label,
                 .color = uikit::kCream,
                 .fontSize = 34,
                 .bold = true});
}

// The pop-up's root starts inactive, which hides everything below it, and has a canvas group so
// that one alpha fades the whole tree. The 660 height is nearly used up: the pay plate runs from
// -230 to -372, the balance from -390 to -442, and the ad button starts at -456.
layout::Table DayLayout() {
    layout::Table t;
    t.push_back(
        {.path = "Popup", .fill = Insets{}, .look = Look::Backdrop, .canvasGroup = true, .active = false});
    Card(t, "Popup/Card", 660, "UI/tip_jar", uikit::kTeal,
         {"Day complete!", "DAY_TITLE", "Your customers filled the tip jar.", "DAY_BODY"});
    // The day's pay: a caption over the coin and the amount, on an inset plate.
    t.push_back({.path = "Popup/Card/Pay",
                 .anchor = {0.5f, 1},
                 .at = {0, -230},
                 .size = {380, 142},
                 .look = Look::Flat,
                 .color = kPlate,
                 .corner = 22});
    t.push_back({.path = "Popup/Card/Pay/Caption",
                 .anchor = {0.5f, 1},
                 .at = {0, -14},
                 .size = {360, 32},
                 .look = Look::Label,
                 .color = kCaption,
                 .text = "Tips",
                 .textKey = "DAY_PAY"});
    t.push_back({.path = "Popup/Card/Pay/Coin",
                 .anchor = {0.5f, 0},
                 .at = {-92, 20},
                 .size = {72, 72},
                 .look = Look::Picture,
                 .sprite = "UI/coin"});
    // Left-aligned from x = -51, just right of the coin, which ends at -56, so the amount grows
    // away from the coin as digits are added.
    t.push_back({.path = "Popup/Card/Pay/Amount",
                 .anchor = {0.5f, 0},
                 .at = {44, 14},
                 .size = {190, 84},
                 .look = Look::Label,
                 .color = uikit::kGold,
                 .text = "0",
                 .fontSize = 68,
                 .bold = true,
                 .align = engine::TextAlign::Left,
                 .wrap = false});
    // The balance the tips go to, in a small well.
    t.push_back({.path = "Popup/Card/Balance",
                 .anchor = {0.5f, 1},
                 .at = {0, -390},
                 .size = {220, 52},
                 .look = Look::Flat,
                 .color = kWell,
                 .corner = 26});
    t.push_back({.path = "Popup/Card/Balance/Icon",
                 .anchor = {0, 0.5f},
                 .at = {30, 0},
                 .size = {40, 40},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::Picture,
                 .sprite = "UI/cash"});
    // Right-aligned, so longer numbers grow towards the icon. Measured from the well's centre the
    // box starts at -59 and the icon ends at -60, which leaves no room to widen it to the left.
    t.push_back({.path = "Popup/Card/Balance/Value",
                 .at = {16, 0},
                 .size = {150, 44},
                 .look = Look::Label,
                 .color = uikit::kCream,
                 .text = "0",
                 .fontSize = 28,
                 .bold = true,
                 .align = engine::TextAlign::Right,
                 .wrap = false});
    AdButtons(t, "Popup/Card", "Collect", "DAY_COLLECT");
    return t;
}

// Two cards share one backdrop as siblings, so the offer can be hidden while the granted one
// shows. Only the first is called Card, the path the opening animation scales, so the granted card
// appears without the spring.
layout::Table GiftLayout() {
    layout::Table t;
    t.push_back(
        {.path = "Popup", .fill = Insets{}, .look = Look::Backdrop, .canvasGroup = true, .active = false});
    Card(t, "Popup/Card", 720, "UI/gift_box", uikit::kPink,
         {"A gift for you!", "GIFT_TITLE", "A new gun skin, on the house.", "GIFT_BODY"});
    SkinPlate(t, "Popup/Card");
    AdButtons(t, "Popup/Card", "Open it", "GIFT_COLLECT");
    // Once granted: the skin again, on a card of its own with a pink close.
    t.push_back(
        {.path = "Popup/Reward", .at = {0, -30}, .size = {460, 640}, .look = Look::Panel, .active = false});
    Heading(t, "Popup/Reward", -36,
            {"It's yours!", "GIFT_GRANTED", "Your gun wears it now.", "GIFT_GRANTED_BODY"});
    t.push_back({.path = "Popup/Reward/Skin",
                 .anchor = {0.5f, 1},
                 .at = {0, -150},
                 .size = {240, 240},
                 .look = Look::Flat,
                 .color = kPlate,
                 .corner = 32});
    t.push_back({.path = "Popup/Reward/Skin/Icon", .fill = Insets::All(22), .look = Look::Picture});
    t.push_back({.path = "Popup/Reward/SkinName",
                 .anchor = {0.5f, 1},
                 .at = {0, -404},
                 .size = {420, 48},
                 .look = Look::Label,
                 .fontSize = 34,
                 .bold = true});
    t.push_back({.path = "Popup/Reward/Close",
                 .anchor = {0.5f, 0},
                 .at = {0, 70},
                 .size = {300, 88},
                 .look = Look::TextButton,
                 .text = "Great",
                 .textKey = "GIFT_CLOSE",
                 .fontSize = 34});
    return t;
}

// Needs the same 720 height as the gift card: with 660 the ad button would start at -456 and cover
// the skin's name, which runs from -440 to -488. At 720 it starts at -516.
layout::Table OfferLayout() {
    layout::Table t;
    t.push_back(
        {.path = "Popup", .fill = Insets{}, .look = Look::Backdrop, .canvasGroup = true, .active = false});
    Card(t, "Popup/Card", 720, "UI/star_full", uikit::kGold,
         {"Special offer", "OFFER_TITLE", "A one-of-a-kind gun skin.", "OFFER_BODY"});
    SkinPlate(t, "Popup/Card");
    AdButtons(t, "Popup/Card", "Get it", "OFFER_COLLECT");
    return t;
}

// Opening: the backdrop fades in and `card` springs up from 85 %, in 0.25 s.
std::shared_ptr<const engine::AnimatorController> PopupController(const char* name, const std::string& card) {
    // Paths are relative to the object that gets the animator, so the empty one is the pop-up
    // itself, whose canvas group the fade drives. The card overshoots to 1.04 just as the fade
    // ends at 0.18 s and settles to 1 by 0.25 s.
    auto intro = Clip("Intro")
                     .GroupAlpha("", {{0, 0.0f}, {0.18f, 1.0f}})
                     .Scale(card, {{0, {0.85f, 0.85f, 1}}, {0.18f, {1.04f, 1.04f, 1}}, {0.25f, {1, 1, 1}}},
                            engine::Interpolation::Smooth)
                     .Build();
    return engine::AnimatorController::Builder(name).State("Intro", intro).Build();
}

// A slow breath on the ad button while the player decides.
std::shared_ptr<const engine::AnimatorController> BreathController(const char* name) {
    // The first and last keys are equal, so the 1.4 s loop repeats without a jump.
    auto breath = Clip("Breath")
                      .Scale("", {{0, {1, 1, 1}}, {0.7f, {1.05f, 1.05f, 1}}, {1.4f, {1, 1, 1}}},
                             engine::Interpolation::Smooth)
                      .Loop()
                      .Build();
    return engine::AnimatorController::Builder(name).State("Breath", breath).Build();
}

// The motion and the click sounds every one of these pop-ups has.
void Motion(engine::Object& popup, engine::ui::Button& collect, engine::ui::Button& cancel,
            const char* name) {
    // `popup` must be the parent of Card for the path to find it. The button has an animator of
    // its own, so its breath and the card's spring scale different objects and do not overwrite
    // each other.
    uikit::Animate(popup, PopupController(name, "Card"));
    uikit::Animate(collect.gameObject(), BreathController(name));
    auto click = engine::AudioSynth::ButtonClick();
    uikit::AddClickSound(collect, click);
    uikit::AddClickSound(cancel, click, 0.8f);
}

}  // namespace

// The view and controller sit on the holder, which is not hidden here; only the Popup below it
// starts inactive. Bind must follow the layout whose objects it looks up, and Motion must follow
// Bind, as it dereferences the view's bg and buttons. The returned reference belongs to the
// holder's component and is valid only while that exists.
DayCompletedViewController& BuildDayCompletedScreen(Object& uiRoot) {
    Object& root = uikit::Fill(uiRoot, "DayCompletedScreen");
    auto& view = root.AddComponent<DayCompletedView>();
    auto& controller = root.AddComponent<DayCompletedViewController>();
    controller.view = &view;
    layout::Build(root, "day completed", DayLayout());
    view.Bind();
    Motion(*view.bg, *view.collectBtn, *view.cancelBtn, "TipJarPopup");
    return controller;
}

GiftBoxViewController& BuildGiftBoxScreen(Object& uiRoot) {
    Object& root = uikit::Fill(uiRoot, "GiftBoxScreen");
    auto& view = root.AddComponent<GiftBoxView>();
    auto& controller = root.AddComponent<GiftBoxViewController>();
    controller.view = &view;
    layout::Build(root, "gift box", GiftLayout());
    view.Bind();
    Motion(*view.bg, *view.collectBtn, *view.cancelBtn, "GiftBoxPopup");
    // The granted card's close is the one button Motion does not cover.
    uikit::AddClickSound(*view.closeBtn, engine::AudioSynth::ButtonClick());
    return controller;
}

SpecialOfferViewController& BuildSpecialOfferScreen(Object& uiRoot) {
    Object& root = uikit::Fill(uiRoot, "SpecialOfferScreen");
    auto& view = root.AddComponent<SpecialOfferView>();
    auto& controller = root.AddComponent<SpecialOfferViewController>();
    controller.view = &view;
    layout::Build(root, "special offer", OfferLayout());
    view.Bind();
    Motion(*view.bg, *view.collectBtn, *view.cancelBtn, "SpecialOfferPopup");
    return controller;
}
