#include "game/scenes/VipScreen.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/rewards/VIPView.h"
#include "game/rewards/VIPViewController.h"
#include "game/scenes/UiKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using Clip = engine::AnimationClip::Builder;

constexpr Vector2 kCardSize{460, 560};
// The card sits a little low so that, with the crown on top, the pop-up is centred.
constexpr float kCardDrop = 30;
constexpr Color kDeepTeal{0.0f, 0.45f, 0.40f, 1};
constexpr Color kPlate{1, 1, 1, 0.06f};

// The art's picture on `node`, or a flat disc of `fallback` when the art lacks it.
void ArtOrDisc(Object& node, const std::string& path, Color fallback) {
    if (auto sprite = uikit::ArtPicture(path)) {
        uikit::Picture(node, std::move(sprite));
        return;
    }
    uikit::Flat(node, fallback, engine::ui::RectTransform::Of(node).sizeDelta.x / 2);
}

engine::Animator& Animate(Object& object, std::shared_ptr<const engine::AnimatorController> controller) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(std::move(controller));
    return animator;
}

// The crown with a soft gold halo, centred on the card's top edge.
void Crown(Object& card) {
    // Three faint discs read as a soft glow.
    Object& halo = uikit::Node(card, "Halo", {0.5f, 1}, {0, 110}, {220, 220});
    for (int i = 0; i < 3; ++i) {
        Object& ring = uikit::Fill(halo, "Glow" + std::to_string(i), 22.0f * static_cast<float>(i));
        uikit::Flat(ring, {uikit::kGold.r, uikit::kGold.g, uikit::kGold.b, 0.09f},
                    110 - 22.0f * static_cast<float>(i));
    }
    Object& crown = uikit::Node(card, "Crown", {0.5f, 1}, {0, 80}, {160, 160});
    if (auto sprite = uikit::ArtPicture("UI/vip_crown")) {
        uikit::Picture(crown, std::move(sprite));
    } else {
        uikit::Flat(crown, uikit::kGold, 80);
        Object& label = uikit::Fill(crown, "Label", 10);
        uikit::Label(label, "VIP", 44, uikit::kPanelSolid, true);
    }
}

// The VIP's pay: a caption over the coin and the amount, on an inset plate.
engine::ui::Text& PayPlate(Object& card) {
    Object& plate = uikit::Node(card, "Pay", {0.5f, 1}, {0, -200}, {380, 142});
    uikit::Flat(plate, kPlate, 22);
    Object& caption = uikit::Node(plate, "Caption", {0.5f, 1}, {0, -14}, {360, 32});
    uikit::Label(caption, TarvoLocalization::GetOr("VIP_PAY", "Pays up to"), 24,
                 {uikit::kCream.r, uikit::kCream.g, uikit::kCream.b, 0.75f});
    Object& coin = uikit::Node(plate, "Coin", {0.5f, 0}, {-92, 20}, {72, 72});
    ArtOrDisc(coin, "UI/coin", uikit::kGold);
    Object& amount = uikit::Node(plate, "PriceText", {0.5f, 0}, {44, 14}, {190, 84});
    auto& text = uikit::Label(amount, "0", 68, uikit::kGold, true, engine::TextAlign::Left);
    text.wrap = false;
    return text;
}

// The teal rewarded-ad button: the video badge on the left, then `label`.
engine::ui::Button& CollectButton(Object& node, const std::string& label) {
    auto& button = uikit::TextButton(node, "", uikit::kTeal, 32);
    Object& badge = uikit::Node(node, "Video", {0, 0.5f}, {22, 0}, {64, 46});
    if (auto sprite = uikit::ArtPicture("UI/video_badge")) {
        uikit::Picture(badge, std::move(sprite));
    } else {
        uikit::Flat(badge, kDeepTeal, 12);
        Object& mark = uikit::Fill(badge, "Label", 4);
        uikit::Label(mark, "AD", 20, uikit::kCream, true);
    }
    if (Object* labelNode = node.Find("Label")) {
        engine::ui::RectTransform::Of(*labelNode).Stretch(92, 6, 18, 6);
        auto* text = labelNode->GetComponent<engine::ui::Text>();
        text->text = label;
        text->color = uikit::kPanelSolid;
        text->fontSize = 34;
    }
    return button;
}

// Opening: the backdrop fades in and the card springs up from 85 %, in 0.25 s.
std::shared_ptr<const engine::AnimatorController> PopupController() {
    auto intro = Clip("Intro")
                     .GroupAlpha("", {{0, 0.0f}, {0.18f, 1.0f}})
                     .Scale("Card", {{0, {0.85f, 0.85f, 1}}, {0.18f, {1.04f, 1.04f, 1}}, {0.25f, {1, 1, 1}}},
                            engine::Interpolation::Smooth)
                     .Build();
    return engine::AnimatorController::Builder("VipPopup").State("Intro", intro).Build();
}

// A slow breath on the take button while the player decides.
std::shared_ptr<const engine::AnimatorController> BreathController() {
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

    Object& popup = uikit::Fill(root, "Popup");
    popup.AddComponent<engine::ui::CanvasGroup>();
    Object& card = uikit::PopupCard(popup, kCardSize);
    engine::ui::RectTransform::Of(card).anchoredPosition = {0, -kCardDrop};
    Animate(popup, PopupController());
    view.bg = &popup;

    Crown(card);
    Object& title = uikit::Node(card, "Title", {0.5f, 1}, {0, -88}, {420, 56});
    uikit::Label(title, TarvoLocalization::GetOr("VIP_TITLE", "VIP customer"), 42, uikit::kGold, true);
    Object& body = uikit::Node(card, "Body", {0.5f, 1}, {0, -146}, {430, 36});
    uikit::Label(body, TarvoLocalization::GetOr("VIP_BODY", "A star wants your best ink."), 24, uikit::kCream)
        .wrap = false;
    view.priceText = &PayPlate(card);

    // Pivot at its centre, so the breath grows the button evenly.
    Object& collect = uikit::Node(card, "Collect", {0.5f, 0}, {0, 158}, {380, 92});
    engine::ui::RectTransform::Of(collect).pivot = {0.5f, 0.5f};
    view.collectBtn = &CollectButton(collect, TarvoLocalization::GetOr("VIP_COLLECT", "Take the job"));
    Animate(collect, BreathController());
    Object& cancel = uikit::Node(card, "Cancel", {0.5f, 0}, {0, 28}, {260, 64});
    view.cancelBtn = &uikit::LinkButton(cancel, TarvoLocalization::GetOr("NO_THANKS", "No, thanks"), 26);

    // Every button clicks; the refusal sounds lower.
    auto click = engine::AudioSynth::ButtonClick();
    engine::AudioMixerGroup* sfx = engine::AudioMixer::Default().FindGroup("SFX");
    for (auto [button, pitch] :
         {std::pair{view.collectBtn.get(), 1.0f}, std::pair{view.cancelBtn.get(), 0.8f}}) {
        auto& source = button->gameObject().AddComponent<engine::AudioSource>();
        source.clip = click;
        source.pitch = pitch;
        source.outputAudioMixerGroup = sfx;
        button->onClick.AddListener([s = engine::Ref<engine::AudioSource>(&source)] {
            if (auto* audio = s.get()) audio->Play();
        });
    }

    popup.SetActive(false);
    return controller;
}
