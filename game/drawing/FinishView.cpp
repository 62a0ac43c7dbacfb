/*
 * Runs a yes/no prompt: Show puts the caller's callbacks into button listeners, which act only
 * while open_ is set. An answer does not close the prompt by itself; it stays open until Hide is
 * called.
 */
#include "game/drawing/FinishView.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/library/ViewTransitionEvents.h"

void FinishView::Show(std::function<void()> yes, std::function<void()> no, const std::string& title) {
    open_ = true;
    if (auto* root = bg.get()) root->SetActive(true);
    if (auto* text = titleText.get()) text->text = title;
    if (auto* transition = viewTransitionEvents.get()) transition->PlayIntro();
    if (auto* button = yesBtn.get()) {
        // The address of kYesLink is the key; without this removal a second Show would leave the
        // earlier callback firing beside the new one.
        button->onClick.RemoveListener(&kYesLink);
        button->onClick.AddListener(&kYesLink, [this, yes = std::move(yes)] {
            if (!open_) return;
            PlayForwardAudio();
            if (yes) yes();
        });
    }
    if (auto* button = noBtn.get()) {
        button->onClick.RemoveListener(&kNoLink);
        button->onClick.AddListener(&kNoLink, [this, no = std::move(no)] {
            if (!open_) return;
            PlayBackAudio();
            if (no) no();
        });
    }
}

void FinishView::Hide() {
    open_ = false;
    if (auto* transition = viewTransitionEvents.get()) transition->PlayOutro();
}

void FinishView::PlayBackAudio() {
    if (auto* audio = backAudio.get()) audio->Play();
}

void FinishView::PlayForwardAudio() {
    if (auto* audio = forwardAudio.get()) audio->Play();
}

void FinishView::Update() {
    // Going through the button's event gives Escape the same sound and callback as a click.
    if (open_ && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        if (auto* button = noBtn.get()) button->onClick.Invoke();
}
