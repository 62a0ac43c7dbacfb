#pragma once
// One panel of selectable buttons on the drawing screen (pen widths, ink colours, brush
// rhythms). Each entry has its button, the mark that shows it is the selected one, and its icon.
// Tapping an entry hides every mark, shows its own and runs the action Init gave it.
//
// The view sits on its panel. The entries are as many as the panel has, so the screen's wiring
// fills `btns` from the panel's layout after it is built.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class BrushSettingView : public engine::View {
  public:
    struct ButtonData {
        engine::Ref<engine::ui::Button> btn;
        engine::Ref<engine::ui::Image> selection;  // shown only on the selected entry
        engine::Ref<engine::ui::Image> icon;
    };

    engine::Bound<engine::Object> bg{this, ""};  // the panel; Show/Hide switch it
    std::vector<ButtonData> btns;

    // Replaces every listener of the first btnClicked.size() buttons (entries beyond the list,
    // and actions beyond the entries, are left alone) with: DisableAll, own mark on, action i.
    void Init(std::vector<std::function<void()>> btnClicked);
    void Show();
    void Hide();
    // Runs entry `index`'s click as if tapped; an index outside the panel is a logged misuse.
    void SelectItem(size_t index);
    // Hides every entry's selection mark.
    void DisableAll();

    [[nodiscard]] bool IsShown() const;
    // The entry whose mark is shown, or -1.
    [[nodiscard]] int SelectedIndex() const;
};
