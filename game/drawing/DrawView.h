#pragma once
// The drawing screen's objects, as the scene wires them: the screen's root panel, the canvas and
// the gun (shown and hidden with it), the tool buttons, the done and reset buttons, the reference
// picture, the customer's portrait and emoji, the idle hand hint, the tap area over the drawing,
// and the tutorial overlays and highlights. It only holds and switches them; the controller
// (DrawViewController) decides.
//
// Any reference may be null (a screen built without that part); the operations skip it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
namespace ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace ui
}  // namespace engine

namespace VeskLibrary {
class PointerListener;
}

class DrawView : public engine::Component {
  public:
    engine::Ref<engine::Object> bg;        // root panel, carries a CanvasGroup
    engine::Ref<engine::Object> drawable;  // the canvas object
    engine::Ref<engine::ui::Button> brushWidth;
    engine::Ref<engine::ui::Button> brushColor;
    engine::Ref<engine::ui::Button> brushType;
    engine::Ref<engine::ui::Button> watchAdForErase;
    engine::Ref<engine::ui::Button> store;
    engine::Ref<engine::ui::Button> brushOn;
    engine::Ref<engine::ui::Button> done;
    engine::Ref<engine::Animator> doneAnimator;  // on the done button: its pulse
    engine::Ref<engine::ui::Button> resetBtn;
    engine::Ref<engine::ui::Image> refImg;
    engine::Ref<engine::SpriteRenderer> outline;
    engine::Ref<engine::SpriteRenderer> screenCap;
    engine::Ref<engine::Object> brush;  // the gun
    engine::Ref<engine::Animator> emojiAnimator;
    engine::Ref<engine::ui::Image> emoji;
    engine::Ref<engine::ui::Image> charIcon;
    engine::Ref<engine::Object> handAnim;
    engine::Ref<VeskLibrary::PointerListener> cancelBtn;
    engine::Ref<engine::Object> drawOB;
    engine::Ref<engine::Object> fillOB;
    engine::Ref<engine::Object> fillHandOB;
    std::vector<engine::Ref<engine::ui::Button>> obButtons;
    std::vector<engine::Ref<engine::ui::Button>> ob2Buttons;
    engine::Ref<engine::Object> ob1ButtonHighlight;
    engine::Ref<engine::Object> ob2ButtonHighlight;
    engine::Ref<engine::Object> obOverlayBG;
    engine::Ref<engine::Object> obOverlayBG2;
    engine::Ref<engine::ui::Button> obMediumSize;
    engine::Ref<engine::ui::Button> obFillSize;
    engine::Ref<engine::SpriteRenderer> fillOBImage;

    [[nodiscard]] engine::ui::Button* BrushWidthBtn() const { return brushWidth.get(); }
    [[nodiscard]] engine::ui::Button* BrushColorBtn() const { return brushColor.get(); }
    [[nodiscard]] engine::ui::Button* BrushTypeBtn() const { return brushType.get(); }
    [[nodiscard]] engine::ui::Button* WatchAdForErase() const { return watchAdForErase.get(); }
    [[nodiscard]] engine::ui::Button* Done() const { return done.get(); }
    [[nodiscard]] engine::Animator* DoneAnimator() const { return doneAnimator.get(); }
    [[nodiscard]] engine::ui::Button* ResetButton() const { return resetBtn.get(); }
    [[nodiscard]] engine::ui::Button* BrushOn() const { return brushOn.get(); }
    [[nodiscard]] VeskLibrary::PointerListener* CancelBtn() const { return cancelBtn.get(); }
    [[nodiscard]] engine::Object* Brush() const { return brush.get(); }
    [[nodiscard]] engine::SpriteRenderer* Outline() const { return outline.get(); }
    [[nodiscard]] engine::SpriteRenderer* ScreenCap() const { return screenCap.get(); }
    [[nodiscard]] engine::Animator* EmojiAnimator() const { return emojiAnimator.get(); }
    [[nodiscard]] engine::ui::Image* CharIcon() const { return charIcon.get(); }
    [[nodiscard]] engine::ui::Image* Emoji() const { return emoji.get(); }
    [[nodiscard]] engine::Object* HandAnim() const { return handAnim.get(); }
    [[nodiscard]] const std::vector<engine::Ref<engine::ui::Button>>& OBButtons() const { return obButtons; }
    [[nodiscard]] const std::vector<engine::Ref<engine::ui::Button>>& OB2Buttons() const {
        return ob2Buttons;
    }
    [[nodiscard]] engine::Object* OB1ButtonHighlight() const { return ob1ButtonHighlight.get(); }
    [[nodiscard]] engine::Object* OB2ButtonHighlight() const { return ob2ButtonHighlight.get(); }
    [[nodiscard]] engine::Object* DrawOB() const { return drawOB.get(); }
    [[nodiscard]] engine::Object* OBOverlayBG() const { return obOverlayBG.get(); }
    [[nodiscard]] engine::Object* OBOverlayBG2() const { return obOverlayBG2.get(); }
    [[nodiscard]] engine::ui::Button* OBMediumSize() const { return obMediumSize.get(); }
    [[nodiscard]] engine::ui::Button* OBFillSize() const { return obFillSize.get(); }
    [[nodiscard]] engine::Object* FillHandOB() const { return fillHandOB.get(); }
    [[nodiscard]] engine::Object* FillOB() const { return fillOB.get(); }
    [[nodiscard]] engine::SpriteRenderer* FillOBImage() const { return fillOBImage.get(); }
    // The canvas group of bg; null without one.
    [[nodiscard]] engine::ui::CanvasGroup* CanvasGroup() const;

    // Switch the screen, the canvas and the gun on or off together.
    void Show();
    void Hide();
    // The reference picture (on screen and in screenCap) and the outline over the skin.
    void Init(const std::shared_ptr<engine::Sprite>& refImage,
              const std::shared_ptr<engine::Sprite>& outlineImage);
};
