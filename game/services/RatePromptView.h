#pragma once
// The window's rate-this-app dialog: a centred card with the prompt's title and description, an
// "ok" that rates (the prompt package then opens the store page) and a "later" that postpones.
// The rate-prompt stand-in shows it (its presenter) once its conditions allow; the first answer
// closes the dialog and goes back to the package, later taps do nothing. The back key (Escape)
// answers "later".
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/sdk/RatePrompt.h"

namespace engine {
class Object;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class RatePromptView : public engine::Behaviour {
  public:
    // Set by the scene. `panel` is the pop-up (backdrop and card), inactive while not asking.
    engine::Ref<engine::Object> panel;
    engine::Ref<engine::ui::Text> titleLabel;
    engine::Ref<engine::ui::Text> descriptionLabel;
    engine::Ref<engine::ui::Button> okBtn;
    engine::Ref<engine::ui::Text> okLabel;
    engine::Ref<engine::ui::Button> cancelBtn;
    engine::Ref<engine::ui::Text> cancelLabel;

    // The presenter: shows the texts; `answer` is called once, with the player's choice.
    void Show(const std::string& title, const std::string& description, const std::string& ok,
              const std::string& cancel, std::function<void(RatePrompt::Answer)> answer);
    // Closes the dialog and hands the answer on; nothing when no question is open.
    void Answer(RatePrompt::Answer answer);
    // Bound to okBtn and cancelBtn.
    void OnOk() { Answer(RatePrompt::Answer::Ok); }
    void OnCancel() { Answer(RatePrompt::Answer::Cancel); }

    [[nodiscard]] bool IsShowing() const { return static_cast<bool>(answer_); }

  protected:
    void Update() override;

  private:
    std::function<void(RatePrompt::Answer)> answer_;
};
