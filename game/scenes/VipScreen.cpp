/*
 * Builds the VIP pop-up in three steps: a table of widget rows, two small animations, and the
 * wiring of view, controller, motion and sound. The animators can be added only after
 * layout::Build has made the widgets and view.Bind() has run, since they go on objects reached
 * through the view. The intro addresses its targets by path below the pop-up, so the names in the
 * table and in the clip have to stay in step.
 */
#include "game/scenes/VipScreen.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/rewards/VIPView.h"
#include "game/rewards/VIPViewController.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using Clip = engine::AnimationClip::Builder;

constexpr Color kPlate{1, 1, 1, 0.06f};

// Returns the rows with each parent ahead of its children. They are pushed one by one, not written
// as a single list, because the halo's discs come from a loop.
layout::Table VipLayout() {
    using layout::Insets;
    using layout::Look;
    layout::Table t;
    // A card over the dimmed parlour, a little low so that, with the crown on top, the pop-up is
    // centred. The group fades the whole pop-up in.
    t.push_back(
        {.path = "Popup", .fill = Insets{}, .look = Look::Backdrop, .canvasGroup = true, .active = false});
    // At 560 px high and 30 below the centre, the card spans -310 to 250; the crown rises 80 above
    // it, to 330, so the whole is nearly even about the middle.
    t.push_back({.path = "Popup/Card", .at = {0, -30}, .size = {460, 560}, .look = Look::Panel});

    // The crown straddles the card's top edge, in a soft glow of three faint gold discs.
    t.push_back({.path = "Popup/Card/Halo", .anchor = {0.5f, 1}, .at = {0, 110}, .size = {220, 220}});
    for (int i = 0; i < 3; ++i) {
        // Each disc is 22 px further in than the last: diameters 220, 176 and 132. The corner
        // shrinks by the same step, 110, 88 and 66, and so stays half the diameter, which keeps
        // the shape round. The faint layers add up where they overlap, about 9 % at the rim, 17 %
        // in the next ring and 25 % in the middle.
        const float inset = 22.0f * static_cast<float>(i);
        t.push_back({.path = "Popup/Card/Halo/Glow" + std::to_string(i),
                     .fill = Insets::All(inset),
                     .look = Look::Flat,
                     .color = Color{uikit::kGold.r, uikit::kGold.g, uikit::kGold.b, 0.09f},
                     .corner = 110 - inset});
    }
    // The offset is half the height, 80 of 160, just as the halo's is 110 of 220. Both are
    // therefore centred on the card's top edge; change a size and its offset together.
    t.push_back({.path = "Popup/Card/Crown",
                 .anchor = {0.5f, 1},
                 .at = {0, 80},
                 .size = {160, 160},
                 .look = Look::Picture,
                 .sprite = "UI/vip_crown"});
    t.push_back({.path = "Popup/Card/Title",
                 .anchor = {0.5f, 1},
                 .at = {0, -88},
                 .size = {420, 56},
                 .look = Look::Label,
                 .color = uikit::kGold,
                 .text = "VIP customer",
                 .textKey = "VIP_TITLE",
                 .fontSize = 42,
                 .bold = true});
    t.push_back({.path = "Popup/Card/Body",
                 .anchor = {0.5f, 1},
                 .at = {0, -146},
                 .size = {430, 36},
                 .look = Look::Label,
                 .text = "A star wants your best ink.",
                 .textKey = "VIP_BODY",
                 .wrap = false});

    // The VIP's pay: a caption over the coin and the amount, on an inset plate.
    t.push_back({.path = "Popup/Card/Pay",
                 .anchor = {0.5f, 1},
                 .at = {0, -200},
                 .size = {380, 142},
                 .look = Look::Flat,
                 .color = kPlate,
                 .corner = 22});
    t.push_back({.path = "Popup/Card/Pay/Caption",
                 .anchor = {0.5f, 1},
                 .at = {0, -14},
                 .size = {360, 32},
                 .look = Look::Label,
                 .color = uikit::Faded(uikit::kCream, 0.75f),
                 .text = "Pays up to",
                 .textKey = "VIP_PAY"});
    t.push_back({.path = "Popup/Card/Pay/Coin",
                 .anchor = {0.5f, 0},
                 .at = {-92, 20},
                 .size = {72, 72},
                 .look = Look::Picture,
                 .sprite = "UI/coin"});
    // Left-aligned, so the first digit keeps its distance from the coin however long the amount
    // is. The coin ends 56 px left of the plate's centre and this box begins 51 px left of it.
    // Without wrapping, a long amount stays on one line.
    t.push_back({.path = "Popup/Card/Pay/PriceText",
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

    // The teal rewarded-ad button, the video badge left of its label; pivot at its centre, so
    // the breath grows it evenly. A plain refusal below it.
    t.push_back({.path = "Popup/Card/Collect",
                 .anchor = {0.5f, 0},
                 .at = {0, 158},
                 .size = {380, 92},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::TextButton,
                 .color = uikit::kTeal,
                 .text = "Take the job",
                 .textKey = "VIP_COLLECT",
                 .fontSize = 34,
                 .textColor = uikit::kPanelSolid,
                 .labelInsets = Insets{92, 6, 18, 6}});
    // The badge covers 22 to 86 px from the button's left edge, and the button's label starts at
    // 92. A wider badge needs a larger left label inset.
    t.push_back({.path = "Popup/Card/Collect/Video",
                 .anchor = {0, 0.5f},
                 .at = {22, 0},
                 .size = {64, 46},
                 .look = Look::Picture,
                 .sprite = "UI/video_badge"});
    // The top of this button is at 92 px and the bottom of the take button at 158 - 46 = 112,
    // which leaves 20 px between them. The breath uses up about 2 of these.
    t.push_back({.path = "Popup/Card/Cancel",
                 .anchor = {0.5f, 0},
                 .at = {0, 28},
                 .size = {260, 64},
                 .look = Look::LinkButton,
                 .text = "No, thanks",
                 .textKey = "NO_THANKS",
                 .fontSize = 26});
    return t;
}

// Opening: the backdrop fades in and the card springs up from 85 %, in 0.25 s.
std::shared_ptr<const engine::AnimatorController> PopupController() {
    // An empty path is the animated object itself, whose fade relies on the canvasGroup set in its
    // table row. The card overshoots to 1.04 just as the fade ends, then settles at exactly 1. The
    // clip does not loop, so the card rests there; at its widest it is 460 * 1.04 = 478 px, inside
    // the 540 px layout.
    auto intro = Clip("Intro")
                     .GroupAlpha("", {{0, 0.0f}, {0.18f, 1.0f}})
                     .Scale("Card", {{0, {0.85f, 0.85f, 1}}, {0.18f, {1.04f, 1.04f, 1}}, {0.25f, {1, 1, 1}}},
                            engine::Interpolation::Smooth)
                     .Build();
    return engine::AnimatorController::Builder("VipPopup").State("Intro", intro).Build();
}

// A slow breath on the take button while the player decides.
std::shared_ptr<const engine::AnimatorController> BreathController() {
    // The first and last keys are equal, so the loop repeats without a jump. It scales the button
    // while the intro scales the card above it: two objects, so neither animation overwrites the
    // other's value.
    auto breath = Clip("Breath")
                      .Scale("", {{0, {1, 1, 1}}, {0.7f, {1.05f, 1.05f, 1}}, {1.4f, {1, 1, 1}}},
                             engine::Interpolation::Smooth)
                      .Loop()
                      .Build();
    return engine::AnimatorController::Builder("VipBreath").State("Breath", breath).Build();
}

}  // namespace

VIPViewController& BuildVipScreen(Object& uiRoot) {
    Object& root = uikit::Fill(uiRoot, "VipScreen");
    auto& view = root.AddComponent<VIPView>();
    auto& controller = root.AddComponent<VIPViewController>();
    controller.view = &view;

    layout::Build(root, "vip", VipLayout());
    view.Bind();
    // Both animators are added through the view's references, so bg and collectBtn must be bound
    // by now. A widget renamed in the table has to be renamed for the view as well.
    uikit::Animate(*view.bg, PopupController());
    uikit::Animate(view.collectBtn->gameObject(), BreathController());

    // Every button clicks; the refusal sounds lower.
    auto click = engine::AudioSynth::ButtonClick();
    // Both buttons share the one clip; the lower pitch is set on the refusal's own source.
    uikit::AddClickSound(*view.collectBtn, click);
    uikit::AddClickSound(*view.cancelBtn, click, 0.8f);

    return controller;
}
