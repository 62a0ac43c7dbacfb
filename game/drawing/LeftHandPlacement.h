#pragma once
// Left-handed drawing: while the stored "LeftHandControl" is 1, the drawing screen's tool bar is
// laid out mirrored (the tools on the right, the done button on the left), so the drawing hand
// never covers the tools it reaches for. The nodes keep their right-handed placement as built;
// each frame the screen is up, they are put on the side the stored setting asks for, so a change
// made on the settings screen shows at the next level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class LeftHandPlacement : public engine::Behaviour {
  public:
    // Remembers `node`'s current (right-handed) placement and moves it with the setting.
    void Add(engine::ui::RectTransform& node);

    // The placement mirrored about the parent's vertical centre line.
    struct Placement {
        engine::Vector2 anchorMin, anchorMax, pivot, anchoredPosition;
        [[nodiscard]] Placement Mirrored() const;
        bool operator==(const Placement&) const = default;
    };

  protected:
    void LateUpdate() override;

  private:
    struct Entry {
        engine::Ref<engine::ui::RectTransform> node;
        Placement rightHanded;
    };
    std::vector<Entry> entries_;
};
