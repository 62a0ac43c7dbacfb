/*
 * Switches the drawing screen's objects and keeps the outline guide in step with two inputs that
 * may come in either order: the design's outline and the customer's skin tone. Init and
 * SetSkinTone each store their input and then run ApplyOutlineGuide, which takes ink and opacity
 * from OutlineGuide.
 */
#include "game/drawing/DrawView.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/drawing/OutlineGuide.h"

namespace {

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}

}  // namespace

engine::ui::CanvasGroup* DrawView::CanvasGroup() const {
    const engine::Object* root = bg.get();
    return root ? root->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

void DrawView::Show() {
    SetActive(bg, true);
    SetActive(drawable, true);
    SetActive(brush, true);
}

void DrawView::Hide() {
    SetActive(bg, false);
    SetActive(drawable, false);
    SetActive(brush, false);
}

void DrawView::Init(const std::shared_ptr<engine::Sprite>& refImage,
                    const std::shared_ptr<engine::Sprite>& outlineImage) {
    if (auto* image = refImg.get()) image->sprite = refImage;
    if (auto* renderer = screenCap.get()) renderer->sprite = refImage;
    outlineSource_ = outlineImage;
    ApplyOutlineGuide();
}

void DrawView::SetSkinTone(const engine::Color& skin) {
    skinTone_ = skin;
    ApplyOutlineGuide();
}

void DrawView::ApplyOutlineGuide() {
    const OutlineGuide::Guide guide = OutlineGuide::For(skinTone_);
    // The old opacity is needed to rescale a fade in progress: a guide at 0.11 of 0.22 is half in,
    // so a new opacity of 0.4 puts it at 0.2.
    const float was = outlineAlpha;
    outlineAlpha = guide.alpha;
    engine::SpriteRenderer* renderer = outline.get();
    if (!renderer) return;
    renderer->sprite = outlineSource_ ? OutlineGuide::Recoloured(*outlineSource_, guide.ink) : nullptr;
    // When recolouring yields no sprite, the outline is shown as supplied.
    if (!renderer->sprite) renderer->sprite = outlineSource_;
    // A guide already faded in keeps its place in the fade: the same fraction of the new opacity.
    if (was > 0 && renderer->color.a > 0) renderer->color.a = renderer->color.a / was * outlineAlpha;
}
