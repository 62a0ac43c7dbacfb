#pragma once
// The design to copy, enlarged: a tap on the drawing screen's small reference card opens the
// design at nearly the screen's width over a dimmed backdrop; a tap anywhere, or its close
// button, puts it away. The canvas takes no ink while it is up, so the tap that closes it never
// leaves a dot on the skin.
//
// Paths are those of its layout (game/scenes/ReferenceZoomScreen.cpp): the view sits on the
// pop-up's own node, `bg`, which is active exactly while the design is enlarged.
#include "engine/core/Bound.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class ReferenceZoomView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, ""};
    engine::Bound<engine::ui::Image> picture{this, "Card/Paper/Picture"};
    engine::Bound<engine::ui::Button> close{this, "Close"};
    engine::Bound<engine::ui::Button> dismiss{this, "Dismiss"};  // the backdrop, tapped anywhere
};

// Lives on the drawing screen's root, so it goes away with the screen: a level that ends while
// the design is enlarged leaves it closed for the next.
class ReferenceZoom : public engine::Behaviour {
  public:
    // The small card's picture, whose sprite (the design itself, 512 pixels) is shown enlarged.
    engine::Ref<engine::ui::Image> reference;
    engine::Ref<ReferenceZoomView> view;

    void Open();
    void Close();
    [[nodiscard]] bool Shown() const;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    engine::Routine GiveTheCanvasBack();

    bool couldDraw_ = true;  // the canvas's state before it was opened
};
