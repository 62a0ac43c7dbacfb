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

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace VeskLibrary {
class ViewTransitionEvents;
}

class FinishView : public engine::Behaviour {
  public:
    engine::Ref<VeskLibrary::ViewTransitionEvents> viewTransitionEvents;
    engine::Ref<engine::Object> bg;
    engine::Ref<engine::ui::Button> noBtn;
    engine::Ref<engine::ui::Button> yesBtn;
    engine::Ref<engine::AudioSource> backAudio;     // may be null
    engine::Ref<engine::AudioSource> forwardAudio;  // may be null
    engine::Ref<engine::ui::Text> titleText;

    void Show(std::function<void()> yes, std::function<void()> no, const std::string& title);
    void Hide();
    void PlayBackAudio();
    void PlayForwardAudio();

    [[nodiscard]] engine::ui::Button* Yes() const { return yesBtn.get(); }
    [[nodiscard]] engine::ui::Button* No() const { return noBtn.get(); }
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
