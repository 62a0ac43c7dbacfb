/*
 * Builds a screen in one pass over its table: each entry finds its parent, gets an object, and is
 * then placed, dressed and finished. The order matters, since dressing can read the rectangle that
 * placing set, and finishing changes the image that dressing added. Paths tie the steps together,
 * both for finding parents during the build and for wiring code that looks nodes up afterwards. A
 * bad entry is logged and counted rather than stopping the build.
 */
#include "game/scenes/Layout.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/library/ScreenFit.h"
#include "game/publisher/TarvoLocalization.h"

namespace layout {

namespace {

using engine::Object;
using engine::ui::RectTransform;

// A filled node returns early, so its pivot and rotation are skipped too; its scale still applies,
// because Finish sets that.
void Place(Object& object, const Node& node) {
    RectTransform& rect = RectTransform::Of(object);
    if (node.fill) {
        rect.Stretch(node.fill->left, node.fill->bottom, node.fill->right, node.fill->top);
        return;
    }
    rect.Place(node.anchor, node.at, node.size);
    // A node spanning two anchors has no single anchor point to pivot on, so it turns about its
    // centre. An explicit pivot is applied after this and wins over both defaults.
    if (node.anchorMax) {
        rect.anchorMax = *node.anchorMax;
        rect.pivot = {0.5f, 0.5f};
    }
    if (node.pivot) rect.pivot = *node.pivot;
    if (node.rotation != 0) object.transform().SetLocalEulerAngles({0, 0, node.rotation});
}

std::shared_ptr<engine::Sprite> SpriteOf(const Node& node) {
    return node.sprite.empty() ? nullptr : uikit::Sprite(node.sprite);
}

void Dress(Object& object, const Node& node) {
    // Fields a look doesn't read are silently ignored: corner does nothing on a Picture, for
    // instance. The fallback for an unset colour, corner or font size is chosen here, per look.
    switch (node.look) {
        case Look::None:
            break;
        case Look::Panel:
            uikit::Panel(object, node.color.value_or(uikit::kPanel), node.corner.value_or(uikit::kCorner))
                .raycastTarget = node.panelTakesTaps;
            break;
        case Look::Flat: {
            uikit::Flat(object, node.color.value_or(engine::Color::White()), node.corner.value_or(0),
                        node.raycast);
            break;
        }
        case Look::Picture: {
            auto& image = uikit::Picture(object, SpriteOf(node), node.color.value_or(engine::Color::White()),
                                         node.preserveAspect);
            image.raycastTarget = node.raycast;
            break;
        }
        case Look::Label: {
            auto& label = uikit::Label(object, TextOf(node), node.fontSize.value_or(24),
                                       node.color.value_or(uikit::kCream), node.bold, node.align);
            label.wrap = node.wrap;
            label.verticalAlignment = node.valign;
            break;
        }
        case Look::TextButton: {
            uikit::TextButton(object, TextOf(node), node.color.value_or(uikit::kPink),
                              node.fontSize.value_or(30));
            // The kit has already made the label, so the node's own text settings are applied on
            // top of it. Insets go left, bottom, right, top: {60, 4, 10, 4} on a 200 x 84 button
            // leaves the label 130 x 76, starting 60 in from the left.
            Object* labelNode = object.Find("Label");
            auto* label = labelNode ? labelNode->GetComponent<engine::ui::Text>() : nullptr;
            if (!label) break;
            if (node.textColor) label->color = *node.textColor;
            label->wrap = node.wrap;
            if (const auto& in = node.labelInsets)
                RectTransform::Of(*labelNode).Stretch(in->left, in->bottom, in->right, in->top);
            break;
        }
        case Look::IconButton:
            uikit::IconButton(object, SpriteOf(node), node.color.value_or(uikit::kPanelSolid));
            break;
        case Look::LinkButton:
            uikit::LinkButton(object, TextOf(node), node.fontSize.value_or(24));
            break;
        case Look::PictureButton: {
            auto& face = object.AddComponent<engine::ui::Image>();
            face.sprite = SpriteOf(node);
            // The tint is set only when the entry names one; otherwise the image keeps its own
            // default colour.
            if (node.color) face.color = *node.color;
            auto& button = object.AddComponent<engine::ui::Button>();
            button.targetGraphic = &face;
            break;
        }
        case Look::CloseButton:
            uikit::CloseButton(object, node.color.value_or(uikit::kPanelSolid),
                               node.textColor.value_or(uikit::kCream));
            break;
        case Look::Backdrop:
            uikit::Backdrop(object);
            break;
        case Look::PopupCard:
            // The size goes to the card, not to this node, which is why a popup entry can give
            // both a fill and a size.
            uikit::PopupCard(object, node.size);
            break;
        case Look::InertPanel:
            uikit::Panel(object, node.color.value_or(uikit::kPanel), node.corner.value_or(uikit::kCorner))
                .raycastTarget = false;
            break;
        case Look::Bar: {
            // Half the height as corner radius gives round ends: a bar 20 high gets 10. The size
            // delta is the height only while the vertical anchors coincide, so a bar needs a plain
            // size, not a fill.
            const float height = RectTransform::Of(object).sizeDelta.y;
            if (node.trackColor) uikit::Flat(object, *node.trackColor, height / 2);
            auto& slider = object.AddComponent<engine::ui::Slider>();
            slider.interactable = false;
            slider.transition = engine::ui::Selectable::Transition::None;
            Object& area = uikit::Fill(object, "FillArea");
            Object& fill = uikit::Fill(area, "Fill");
            // With no size delta the fill is exactly as large as the span of its anchors, with no
            // margin left over at either end.
            RectTransform::Of(fill).sizeDelta = {0, 0};
            uikit::Flat(fill, node.color.value_or(engine::Color::White()), height / 2);
            slider.fillRect = &RectTransform::Of(fill);
            break;
        }
    }
}

// What the later fields of Node add to a placed and dressed node.
void Finish(Object& object, const Node& node) {
    if (node.scale != 1) object.transform().localScale = {node.scale, node.scale, 1};
    if (node.fillMethod) {
        // Looks that put no image on the node itself pass through here unchanged.
        if (auto* image = object.GetComponent<engine::ui::Image>()) {
            image->type = engine::ui::Image::Type::Filled;
            image->fillMethod = *node.fillMethod;
            image->SetFillAmount(node.fillAmount);
        }
    }
    if (node.reachScreenEdges && !object.GetComponent<VeskLibrary::ScreenEdges>())
        object.AddComponent<VeskLibrary::ScreenEdges>();
}

}  // namespace

// Callers must still test the result, since a missing node comes back as null after the assert.
// The path is relative to the given root, which may belong to another screen.
engine::Object* Wired(engine::Object& root, std::string_view screen, const std::string& path) {
    engine::Object* node = root.Find(path);
    if (!node)
        engine::Log::Assert("layout " + std::string(screen) + ": no \"" + path + "\" under \"" + root.name() +
                            "\" to wire");
    return node;
}

// The text is resolved once, when the node is dressed. An entry with only a key has no fallback to
// pass on, one with both passes its text along, and one without a key shows its text as written.
std::string TextOf(const Node& node) {
    if (node.textKey.empty()) return node.text;
    return node.text.empty() ? TarvoLocalization::Get(node.textKey)
                             : TarvoLocalization::GetOr(node.textKey, node.text);
}

int Build(engine::Object& root, std::string_view screen, const Table& table) {
    // Holds the first object built for each path. Children of a repeated path therefore go under
    // the first one, not the latest.
    std::unordered_map<std::string, Object*> built;
    std::vector<Object*> hidden;
    int bad = 0;
    auto fail = [&](const Node& node, const std::string& why) {
        ++bad;
        engine::Log::Error("layout " + std::string(screen) + ": \"" + node.path + "\": " + why);
    };
    for (const Node& node : table) {
        // "SpecialOffer/Title" splits into parent "SpecialOffer" and name "Title". A path without
        // a slash goes straight under the root, and one ending in a slash has an empty name and is
        // refused.
        const size_t slash = node.path.rfind('/');
        const std::string parentPath = slash == std::string::npos ? "" : node.path.substr(0, slash);
        const std::string name = slash == std::string::npos ? node.path : node.path.substr(slash + 1);
        if (name.empty()) {
            fail(node, "the entry has no name");
            continue;
        }
        Object* parent = &root;
        if (!parentPath.empty()) {
            auto found = built.find(parentPath);
            // This table's own nodes come first; the search under the root then finds nodes the
            // kit made, such as "Pause/Card".
            parent = found != built.end() ? found->second : root.Find(parentPath);
        }
        // A skipped entry is not recorded, so its children usually fail here as well and each adds
        // to the count.
        if (!parent) {
            fail(node, "no parent \"" + parentPath + "\" built before it");
            continue;
        }
        Object& object = engine::CreateObject(name, parent);
        // A mode that can't be combined (fill and placement) is settled in Place; a second entry for
        // one path is ambiguous for every later look-up, so it is reported (the node still shows).
        if (!built.emplace(node.path, &object).second) fail(node, "the path is used twice");
        Place(object, node);
        Dress(object, node);
        if (node.canvasGroup) object.AddComponent<engine::ui::CanvasGroup>();
        Finish(object, node);
        if (!node.active) hidden.push_back(&object);
    }
    // Hidden once the whole table stands, so every node is made while active, in one state.
    for (Object* object : hidden) object->SetActive(false);
    return bad;
}

// Only appends entries, so the card's own entry must already be in the table when it is built.
// None of the four strings may be null, as each becomes a std::string.
void AddAnswers(Table& table, const std::string& card, const char* yes, const char* yesKey, const char* no,
                const char* noKey) {
    // Both answers are centred 74 above the card's bottom edge (36 + 38 and 42 + 32). Across, this
    // one spans -4 to 180 from the card's middle and the link -179 to -29, leaving 25 between
    // them; changing one size means moving its offset too.
    table.push_back({.path = card + "/Yes",
                     .anchor = {0.5f, 0},
                     .at = {88, 36},
                     .size = {184, 76},
                     .look = Look::TextButton,
                     .text = yes,
                     .textKey = yesKey});
    table.push_back({.path = card + "/No",
                     .anchor = {0.5f, 0},
                     .at = {-104, 42},
                     .size = {150, 64},
                     .look = Look::LinkButton,
                     .text = no,
                     .textKey = noKey});
}

}  // namespace layout
