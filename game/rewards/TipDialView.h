#pragma once
// The tip jar's lucky dial: a card over the tip jar with a needle that swings across a dial of
// bands, the stop button, and the line that tells what the stop paid. It only holds its widgets;
// TipDialController decides. Paths are those of game/scenes/TipDialScreen.cpp.
#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class TipDialView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, "Dial"};
    engine::Bound<engine::ui::RectTransform> needle{this, "Dial/Card/Gauge/Needle"};
    engine::Bound<engine::ui::Button> stopBtn{this, "Dial/Card/Stop"};
    engine::Bound<engine::ui::Text> resultText{this, "Dial/Card/Result"};

    [[nodiscard]] bool IsShown() const {
        const engine::Object* root = bg.get();
        return root && root->ActiveInHierarchy();
    }
};
