#pragma once
// The drawing screen's objects, as the scene wires them: the screen's root panel, the canvas and
// the gun (shown and hidden with it), the tool buttons, the done and reset buttons, the reference
// picture, the customer's portrait and emoji, the idle hand hint, the tap area over the drawing,
// and the tutorial overlays and highlights. It only holds and switches them; the controller
// (DrawViewController) decides.
//
// Paths are those of the drawing screen's layout (game/scenes/DrawScreen.cpp), relative to the
// screen's root. The plain Refs are what lives outside that tree (the canvas, the gun and the
// world sprites on the skin), set by the screen's wiring. Any reference may be null (a screen
// built without that part); the operations skip it.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/library/PointerListener.h"

namespace engine {
class Sprite;
class SpriteRenderer;
namespace ui {
class CanvasGroup;
}  // namespace ui
}  // namespace engine

class DrawView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, ""};  // root panel, carries a CanvasGroup
    engine::Ref<engine::Object> drawable;        // the canvas object
    engine::Bound<engine::ui::Button> brushWidth{this, "ToolBar/Width"};
    engine::Bound<engine::ui::Button> brushColor{this, "ToolBar/Colour"};
    engine::Bound<engine::ui::Button> brushType{this, "ToolBar/Erase"};
    engine::Bound<engine::ui::Button> watchAdForErase{this, "ToolBar/EraseAd"};
    engine::Ref<engine::ui::Button> store;  // this screen has no store button: stays null
    engine::Bound<engine::ui::Button> brushOn{this, "ToolBar/Vibration"};
    engine::Bound<engine::ui::Button> done{this, "Done"};
    engine::Bound<engine::Animator> doneAnimator{this, "Done"};  // its pulse
    engine::Bound<engine::ui::Button> resetBtn{this, "TopBar/Reset"};
    engine::Bound<engine::ui::Image> refImg{this, "TopBar/ReferenceCard/Reference"};
    engine::Ref<engine::SpriteRenderer> outline;    // on the canvas, over the skin
    engine::Ref<engine::SpriteRenderer> screenCap;  // the snapshot rig's copy of the design
    engine::Ref<engine::Object> brush;              // the gun
    engine::Bound<engine::Animator> emojiAnimator{this, "EmojiAnimator"};
    engine::Bound<engine::ui::Image> emoji{this, "EmojiAnimator/Emoji"};
    engine::Bound<engine::ui::Image> charIcon{this, "TopBar/Portrait/Inner/CharIcon"};
    engine::Bound<engine::Object> handAnim{this, "HandAnim"};
    engine::Bound<VeskLibrary::PointerListener> cancelBtn{this, "DrawingArea"};
    engine::Bound<engine::Object> drawOB{this, "DrawOB"};
    engine::Bound<engine::Object> fillOB{this, "FillOB"};
    engine::Bound<engine::Object> fillHandOB{this, "FillHandOB"};
    std::vector<engine::Ref<engine::ui::Button>> obButtons;
    std::vector<engine::Ref<engine::ui::Button>> ob2Buttons;
    engine::Bound<engine::Object> ob1ButtonHighlight{this, "WidthPanel/WidthPanel1/Highlight"};
    engine::Bound<engine::Object> ob2ButtonHighlight{this, "WidthPanel/WidthPanel2/Highlight"};
    engine::Bound<engine::Object> obOverlayBG{this, "OBOverlayBG"};
    engine::Bound<engine::Object> obOverlayBG2{this, "OBOverlayBG2"};
    engine::Bound<engine::ui::Button> obMediumSize{this, "WidthPanel/WidthPanel1"};
    engine::Bound<engine::ui::Button> obFillSize{this, "WidthPanel/WidthPanel2"};
    engine::Bound<engine::ui::Button> undoBtn{this, "TopBar/Undo"};
    engine::Ref<engine::SpriteRenderer> fillOBImage;  // the fill lesson's marker, a world sprite
    // The outline's opacity once faded in: what the guide for the seated customer's skin needs.
    float outlineAlpha = 0.22f;

    // The canvas group of bg; null without one.
    [[nodiscard]] engine::ui::CanvasGroup* CanvasGroup() const;

    // Switch the screen, the canvas and the gun on or off together.
    void Show();
    void Hide();
    // The reference picture (on screen and in screenCap) and the outline over the skin.
    void Init(const std::shared_ptr<engine::Sprite>& refImage,
              const std::shared_ptr<engine::Sprite>& outlineImage);
    // The seated customer's skin: the outline is redrawn in the ink that reads on it, and
    // outlineAlpha follows.
    void SetSkinTone(const engine::Color& skin);

  private:
    void ApplyOutlineGuide();
    std::shared_ptr<engine::Sprite> outlineSource_;
    engine::Color skinTone_{0.85f, 0.63f, 0.45f, 1};
};
