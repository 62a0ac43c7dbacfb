#pragma once
// The settings screen's accessibility rows: the ink-symbol and caption switches and the text
// size's minus, value and plus. It sits on the settings screen's "Screen" node beside
// SettingsView; AccessibilitySettingsController drives it. Paths are those of the screen's layout
// (game/scenes/SettingsScreen.cpp).
#include "engine/core/Bound.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class AccessibilityView : public engine::View {
  public:
    engine::Bound<engine::ui::Toggle> inkSymbols{this, "Card/InkSymbols/Switch"};
    engine::Bound<engine::ui::Toggle> captions{this, "Card/Captions/Switch"};
    engine::Bound<engine::ui::Button> textSmaller{this, "Card/TextSize/Minus"};
    engine::Bound<engine::ui::Button> textLarger{this, "Card/TextSize/Plus"};
    engine::Bound<engine::ui::Text> textScale{this, "Card/TextSize/Value"};
};
