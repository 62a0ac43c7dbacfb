#pragma once
// The hint on the tutorials canvas: a text label inside a wrapper that is moved to the hint's
// point. ITutorialView is what a lesson asks of it. Paths are those of the tutorials canvas's
// layout (BuildTutorials in game/scenes/DrawScreen.cpp), relative to the canvas.
#include <string>

#include "engine/core/Bound.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ITutorialView {
  public:
    virtual ~ITutorialView() = default;
    virtual void SetPosition(engine::Vector3 position) = 0;
    virtual void SetTextLabel(const std::string& text) = 0;
    virtual void SetActive(bool active) = 0;
};

class TutorialHintView : public engine::View, public ITutorialView {
  public:
    engine::Bound<engine::ui::Text> _lbl{this, "Hint/Label"};
    engine::Bound<engine::ui::RectTransform> _wrapper{this, "Hint"};

    // The wrapper's anchored position becomes (x, y).
    void SetPosition(engine::Vector3 position) override;
    void SetTextLabel(const std::string& text) override;
    // Does nothing: the tutorials canvas is what shows or hides the hint.
    void SetActive(bool active) override;
};
