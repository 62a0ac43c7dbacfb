/*
 * Turns plain nodes into the game's widgets by adding engine components with a shared palette and
 * shape. Node and Fill create and place a child; the widget builders take a node that exists
 * already, put an image, text or button on it or on new children, and hand back what they made for
 * the caller to adjust. Larger pieces use smaller ones: PopupCard goes through Backdrop, Node and
 * Panel, and the text and icon buttons through Fill with Label or Picture. No state is kept
 * between calls.
 */
#include "game/scenes/UiKit.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/library/ScreenFit.h"

namespace uikit {

engine::Object& Node(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size) {
    engine::Object& o = engine::CreateObject(name, &parent);
    engine::ui::RectTransform::Of(o).Place(anchor, position, size);
    return o;
}

engine::Object& Fill(engine::Object& parent, const std::string& name, float margin) {
    engine::Object& o = engine::CreateObject(name, &parent);
    engine::ui::RectTransform::Of(o).Stretch(margin, margin, margin, margin);
    return o;
}

// Both images go on children, so the node itself gets none and the returned image is the face's.
// Call this before adding the node's content: children made later draw over the face, earlier ones
// would end up under it.
engine::ui::Image& Panel(engine::Object& node, engine::Color color, float corner) {
    // The shadow is a sibling-like child drawn first, offset down and right.
    engine::Object& shadow = engine::CreateObject("Shadow", &node);
    // Negative insets reach past the node: 2 px on the left, 8 below and 6 on the right, while the
    // top is pulled in by 2. The radius grows along with the shadow, from 18 to 22 for the default
    // corner.
    engine::ui::RectTransform::Of(shadow).Stretch(-2, -8, -6, 2);
    auto& shadowImage = shadow.AddComponent<engine::ui::Image>();
    shadowImage.color = kShadow;
    shadowImage.cornerRadius = corner + 4;
    shadowImage.raycastTarget = false;
    engine::Object& face = engine::CreateObject("Face", &node);
    engine::ui::RectTransform::Of(face).Stretch();
    auto& image = face.AddComponent<engine::ui::Image>();
    image.color = color;
    image.cornerRadius = corner;
    return image;
}

engine::ui::Image& Flat(engine::Object& node, engine::Color color, float corner, bool raycast) {
    auto& image = node.AddComponent<engine::ui::Image>();
    image.color = color;
    image.cornerRadius = corner;
    image.raycastTarget = raycast;
    return image;
}

// The picture takes no taps, so one laid over a button's face, as in IconButton, leaves the press
// to the face.
engine::ui::Image& Picture(engine::Object& node, std::shared_ptr<engine::Sprite> sprite, engine::Color tint,
                           bool preserveAspect) {
    auto& image = node.AddComponent<engine::ui::Image>();
    image.sprite = std::move(sprite);
    image.color = tint;
    image.preserveAspect = preserveAspect;
    image.raycastTarget = false;
    return image;
}

engine::ui::Text& Label(engine::Object& node, const std::string& text, float size, engine::Color color,
                        bool bold, engine::TextAlign align) {
    auto& label = node.AddComponent<engine::ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    label.alignment = align;
    return label;
}

// The face sits on the button's own node as its target graphic. The label gets a child node, which
// draws over the face and keeps the text 6 px from its edges.
engine::ui::Button& TextButton(engine::Object& node, const std::string& label, engine::Color color,
                               float fontSize) {
    auto& face = node.AddComponent<engine::ui::Image>();
    face.color = color;
    face.cornerRadius = kCorner;
    auto& button = node.AddComponent<engine::ui::Button>();
    button.targetGraphic = &face;
    engine::Object& text = Fill(node, "Label", 6);
    Label(text, label, fontSize, kCream, true);
    return button;
}

// The picture is inset by 8 px on each side, so a 64 px node shows it at 48 px.
engine::ui::Button& IconButton(engine::Object& node, std::shared_ptr<engine::Sprite> icon,
                               engine::Color back) {
    auto& face = node.AddComponent<engine::ui::Image>();
    face.color = back;
    face.cornerRadius = kCorner;
    auto& button = node.AddComponent<engine::ui::Button>();
    button.targetGraphic = &face;
    engine::Object& picture = Fill(node, "Icon", 8);
    Picture(picture, std::move(icon));
    return button;
}

// The image is invisible but needed: it is the only one on the node, so the button has nothing
// else to take the tap or to serve as its target graphic.
engine::ui::Button& LinkButton(engine::Object& node, const std::string& label, float fontSize) {
    auto& face = node.AddComponent<engine::ui::Image>();
    face.color = engine::Color::Clear();  // a hit area only
    auto& button = node.AddComponent<engine::ui::Button>();
    button.targetGraphic = &face;
    engine::Object& text = Fill(node, "Label");
    Label(text, label, fontSize, kCream);
    return button;
}

engine::ui::Image& Backdrop(engine::Object& node) {
    auto& image = node.AddComponent<engine::ui::Image>();
    image.color = kDim;
    image.raycastTarget = true;  // taps behind a pop-up go nowhere
    // The dim covers the whole screen, bars and notch included, not just the layout.
    node.AddComponent<VeskLibrary::ScreenEdges>();
    return image;
}

std::shared_ptr<engine::Sprite> Sprite(const std::string& path) {
    return engine::Resources::Load<engine::Sprite>(path);
}

// Looks for the .png first, because Sprite reports a picture it cannot load and a missing one is
// expected here. A file that is present but fails to load still goes through Sprite and its error
// line.
std::shared_ptr<engine::Sprite> ArtPicture(const std::string& path) {
    static constexpr std::array<std::string_view, 1> kPng{".png"};
    if (!engine::Resources::Locate(path, kPng)) return nullptr;
    return Sprite(path);
}

// The dim goes on the popup node itself and the card under it, so showing or hiding the popup node
// takes both along.
engine::Object& PopupCard(engine::Object& popup, engine::Vector2 size) {
    Backdrop(popup);
    engine::Object& card = Node(popup, "Card", {0.5f, 0.5f}, {0, 0}, size);
    // Opaque: a question over a result must not show the result's figures through it.
    Panel(card, kPanelSolid);
    return card;
}

// Reads the node's size once, so place the node with its final size first, as Node does; a later
// resize leaves the corner and the cross as they were. The shorter side counts: a 48 x 48 node
// gets a radius of 24 and bars 21 px long, and a 60 x 48 node gets the same.
engine::ui::Button& CloseButton(engine::Object& node, engine::Color back, engine::Color cross) {
    auto& face = node.AddComponent<engine::ui::Image>();
    face.color = back;
    const engine::Vector2 size = engine::ui::RectTransform::Of(node).sizeDelta;
    face.cornerRadius = std::min(size.x, size.y) * 0.5f;
    auto& button = node.AddComponent<engine::ui::Button>();
    button.targetGraphic = &face;
    // Two bars at +-45 degrees, 44 % of the button across and 4 px thick: readable at 48 px.
    for (const float angle : {45.0f, -45.0f}) {
        engine::Object& bar =
            Node(node, "Cross", {0.5f, 0.5f}, {0, 0}, {std::min(size.x, size.y) * 0.44f, 4});
        bar.transform().SetLocalEulerAngles({0, 0, angle});
        auto& image = bar.AddComponent<engine::ui::Image>();
        image.color = cross;
        image.cornerRadius = 2;
        // The bars lie over the face, so they must let the tap through to it.
        image.raycastTarget = false;
    }
    return button;
}

engine::Animator& Animate(engine::Object& object,
                          std::shared_ptr<const engine::AnimatorController> controller) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(std::move(controller));
    return animator;
}

// Each call adds its own source and listener, so calling it twice for one button plays two sounds
// per click. The pitch belongs to the source, which lets several buttons share one clip at
// different pitches.
void AddClickSound(engine::ui::Button& button, std::shared_ptr<engine::AudioClip> clip, float pitch) {
    auto& source = button.gameObject().AddComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    source.pitch = pitch;
    source.outputAudioMixerGroup = engine::AudioMixer::Default().FindGroup("SFX");
    // The listener keeps a Ref and checks it at each click, so a click that comes after the source
    // is gone plays nothing.
    button.onClick.AddListener([s = engine::Ref<engine::AudioSource>(&source)] {
        if (auto* audio = s.get()) audio->Play();
    });
}

}  // namespace uikit
