#pragma once
// The drawing screen's yes/no prompt, used for finishing and for resetting a drawing. Show wires
// the two buttons afresh (sound, then the caller's answer) and plays the intro; Hide plays the
// outro, which switches the prompt off once its animation is over. While the prompt is up, the
// back key (Escape) answers no.
//
// Once hidden the prompt no longer answers, although its outro still shows it for a moment: a
// second tap on "yes" during the fade would otherwise accept the same drawing twice.
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/library/ViewTransitionEvents.h"

// Paths are those of the prompt's layout (game/scenes/DrawScreen.cpp), relative to the prompt.
class FinishView : public engine::View {
  public:
    engine::Bound<VeskLibrary::ViewTransitionEvents> viewTransitionEvents{this, ""};
    engine::Bound<engine::Object> bg{this, ""};
    engine::Bound<engine::ui::Button> noBtn{this, "Card/No"};
    engine::Bound<engine::ui::Button> yesBtn{this, "Card/Yes"};
    // Two sources on the prompt itself, told apart by the wiring: plain Refs.
    engine::Ref<engine::AudioSource> backAudio;     // may be null
    engine::Ref<engine::AudioSource> forwardAudio;  // may be null
    engine::Bound<engine::ui::Text> titleText{this, "Card/Title"};

    void Show(std::function<void()> yes, std::function<void()> no, const std::string& title);
    void Hide();
    void PlayBackAudio();
    void PlayForwardAudio();

    // Between Show and Hide.
    [[nodiscard]] bool IsOpen() const { return open_; }

  protected:
    void Update() override;

  private:
    bool open_ = false;
    // Keys of the links Show adds, so a later Show replaces exactly those and nothing the scene
    // wired itself.
    static constexpr char kYesLink = 0;
    static constexpr char kNoLink = 0;
};
