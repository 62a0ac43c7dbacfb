#pragma once
// The hint on the tutorials canvas: a text label inside a wrapper that is moved to the hint's
// point. ITutorialView is what a lesson asks of it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class ITutorialView {
  public:
    virtual ~ITutorialView() = default;
    virtual void SetPosition(engine::Vector3 position) = 0;
    virtual void SetTextLabel(const std::string& text) = 0;
    virtual void SetActive(bool active) = 0;
};

class TutorialHintView : public engine::Behaviour, public ITutorialView {
  public:
    engine::Ref<engine::ui::Text> _lbl;
    engine::Ref<engine::ui::RectTransform> _wrapper;

    [[nodiscard]] engine::ui::Text* Lbl() const { return _lbl.get(); }
    [[nodiscard]] engine::ui::RectTransform* Wrapper() const { return _wrapper.get(); }

    // The wrapper's anchored position becomes (x, y).
    void SetPosition(engine::Vector3 position) override;
    void SetTextLabel(const std::string& text) override;
    // Does nothing: the tutorials canvas is what shows or hides the hint.
    void SetActive(bool active) override;
};
