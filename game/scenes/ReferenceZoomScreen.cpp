#include "game/scenes/ReferenceZoomScreen.h"

#include "engine/audio/AudioSynth.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/drawing/ReferenceZoom.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

using layout::Insets;
using layout::Look;

constexpr const char* kScreen = "reference zoom";

layout::Table EnlargeLayout() {
    return {
        {.path = "TopBar/ReferenceCard/Enlarge",
         .fill = Insets{},
         .look = Look::PictureButton,
         .color = engine::Color::Clear()},
        // Says the card can be opened; inside the card's corner, so it stays clear of pause.
        {.path = "TopBar/ReferenceCard/Enlarge/Badge",
         .anchor = {1, 0},
         .at = {-3, 3},
         .size = {30, 30},
         .pivot = engine::Vector2{1, 0},
         .look = Look::Picture,
         .sprite = "UI/zoom"},
    };
}

// The design at 432 pixels across (the design's own pictures are 512): sharp where the top bar's
// 90-pixel copy is not. The dismiss area lies over the card, so a tap anywhere closes it.
layout::Table ZoomLayout() {
    return {
        {.path = "ReferenceZoom",
         .size = {484, 484},
         .fill = Insets{},
         .look = Look::PopupCard,
         .active = false},
        {.path = "ReferenceZoom/Card/Paper",
         .fill = Insets::All(14),
         .look = Look::Flat,
         .color = uikit::kCream,
         .corner = 14},
        {.path = "ReferenceZoom/Card/Paper/Picture", .fill = Insets::All(12), .look = Look::Picture},
        {.path = "ReferenceZoom/Dismiss",
         .fill = Insets{},
         .look = Look::PictureButton,
         .color = engine::Color::Clear()},
        // On the card's top-right corner (the card is centred, 484 across), over the dismiss area.
        {.path = "ReferenceZoom/Close",
         .at = {242, 242},
         .size = {60, 60},
         .pivot = engine::Vector2{0.5f, 0.5f},
         .look = Look::CloseButton},
    };
}

}  // namespace

void BuildReferenceZoom(engine::Object& drawRoot) {
    layout::Build(drawRoot, kScreen, EnlargeLayout());
    layout::Build(drawRoot, kScreen, ZoomLayout());
    engine::Object* popup = layout::Wired(drawRoot, kScreen, "ReferenceZoom");
    engine::Object* enlarge = layout::Wired(drawRoot, kScreen, "TopBar/ReferenceCard/Enlarge");
    engine::Object* reference = layout::Wired(drawRoot, kScreen, "TopBar/ReferenceCard/Reference");
    if (!popup || !enlarge) return;
    auto& view = popup->AddComponent<ReferenceZoomView>();
    view.Bind();
    auto& zoom = drawRoot.AddComponent<ReferenceZoom>();
    zoom.view = &view;
    if (reference) zoom.reference = reference->GetComponent<engine::ui::Image>();

    auto click = engine::AudioSynth::ButtonClick();
    auto* open = enlarge->GetComponent<engine::ui::Button>();
    if (open) {
        open->onClick.AddListener([z = engine::Ref<ReferenceZoom>(&zoom)] {
            if (auto* c = z.get()) c->Open();
        });
        uikit::AddClickSound(*open, click);
    }
    for (engine::ui::Button* button : {view.close.get(), view.dismiss.get()}) {
        if (!button) continue;
        button->onClick.AddListener([z = engine::Ref<ReferenceZoom>(&zoom)] {
            if (auto* c = z.get()) c->Close();
        });
        uikit::AddClickSound(*button, click, 0.8f);
    }
}
