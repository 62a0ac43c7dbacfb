#include "game/drawing/DrawView.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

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
    if (auto* renderer = outline.get()) renderer->sprite = outlineImage;
}
