/*
 * Asks one question at a time, with answer_ serving as both the stored callback and the mark that
 * a question is open. Show fills the labels and stores the callback; a button or Escape leads to
 * Answer, which clears it before calling it.
 */
#include "game/services/RatePromptView.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

void RatePromptView::Show(const std::string& title, const std::string& description, const std::string& ok,
                          const std::string& cancel, std::function<void(RatePrompt::Answer)> answer) {
    if (auto* l = titleLabel.get()) l->text = title;
    if (auto* l = descriptionLabel.get()) l->text = description;
    if (auto* l = okLabel.get()) l->text = ok;
    if (auto* l = cancelLabel.get()) l->text = cancel;
    answer_ = std::move(answer);
    if (auto* p = panel.get()) p->SetActive(true);
}

void RatePromptView::Answer(RatePrompt::Answer answer) {
    if (!answer_) return;
    // Taken out first: the answer may open another prompt through this view.
    auto done = std::move(answer_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly for
    // IsShowing and Update.
    answer_ = nullptr;
    if (auto* p = panel.get()) p->SetActive(false);
    done(answer);
}

void RatePromptView::Update() {
    if (answer_ && engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnCancel();
}
