#pragma once
// The window's rate-this-app dialog: a centred card with the prompt's title and description, an
// "ok" that rates (the prompt package then opens the store page) and a "later" that postpones.
// The rate-prompt stand-in shows it (its presenter) once its conditions allow; the first answer
// closes the dialog and goes back to the package, later taps do nothing. The back key (Escape)
// answers "later". Paths are those of the dialog's layout (game/scenes/ServiceScreens.cpp).
#include <functional>
#include <string>

#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/sdk/RatePrompt.h"

class RatePromptView : public engine::View {
  public:
    // `panel` is the pop-up (backdrop and card), inactive while not asking.
    engine::Bound<engine::Object> panel{this, "Panel"};
    engine::Bound<engine::ui::Text> titleLabel{this, "Panel/Card/Title"};
    engine::Bound<engine::ui::Text> descriptionLabel{this, "Panel/Card/Description"};
    engine::Bound<engine::ui::Button> okBtn{this, "Panel/Card/Ok"};
    engine::Bound<engine::ui::Text> okLabel{this, "Panel/Card/Ok/Label"};
    engine::Bound<engine::ui::Button> cancelBtn{this, "Panel/Card/Later"};
    engine::Bound<engine::ui::Text> cancelLabel{this, "Panel/Card/Later/Label"};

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
