/*
 * Keeps one selection mark in step with the button last clicked. Init installs the click
 * listeners, and SelectItem fires the same listeners, so a selection from code and a tap take one
 * path. No index is stored: SelectedIndex reads it back from the marks.
 */
#include "game/drawing/BrushSettingView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

void SetShown(const engine::Ref<engine::ui::Image>& image, bool shown) {
    if (auto* i = image.get()) i->gameObject().SetActive(shown);
}

}  // namespace

void BrushSettingView::Init(std::vector<std::function<void()>> btnClicked) {
    for (size_t i = 0; i < btnClicked.size() && i < btns.size(); ++i) {
        engine::ui::Button* button = btns[i].btn.get();
        // A missing button is skipped without shifting the later ones, so action i still belongs
        // to entry i.
        if (!button) continue;
        button->onClick.RemoveAllListeners();
        // The listener holds `this` and an index, so it looks up the mark in btns at click time
        // and needs the view to be alive then.
        button->onClick.AddListener([this, i, action = std::move(btnClicked[i])] {
            DisableAll();
            SetShown(btns[i].selection, true);
            if (action) action();
        });
    }
}

void BrushSettingView::Show() {
    if (auto* o = bg.get()) o->SetActive(true);
}

void BrushSettingView::Hide() {
    if (auto* o = bg.get()) o->SetActive(false);
}

void BrushSettingView::SelectItem(size_t index) {
    if (index >= btns.size() || !btns[index].btn) {
        engine::Log::Assert("BrushSettingView::SelectItem(" + std::to_string(index) + ") on '" +
                            gameObject().name() + "', which has " + std::to_string(btns.size()) + " entries");
        return;
    }
    btns[index].btn->onClick.Invoke();
}

void BrushSettingView::DisableAll() {
    for (const ButtonData& entry : btns) SetShown(entry.selection, false);
}

bool BrushSettingView::IsShown() const {
    const engine::Object* o = bg.get();
    return o && o->activeSelf();
}

int BrushSettingView::SelectedIndex() const {
    // If several marks are shown, the lowest index wins.
    for (size_t i = 0; i < btns.size(); ++i)
        if (const auto* mark = btns[i].selection.get(); mark && mark->gameObject().activeSelf())
            return static_cast<int>(i);
    return -1;
}
