/*
 * Joins the settings rows to the stored accessibility choices. Awake applies the choices to the
 * game, then Start fills the rows and adds the listeners that store each change. The rows keep no
 * state of their own: Refresh reads everything back through Accessibility.
 */
#include "game/core/AccessibilitySettingsController.h"

#include <string>

#include "game/core/Accessibility.h"
#include "game/core/AccessibilityView.h"

void AccessibilitySettingsController::Awake() {
    // Before any screen paints its first frame.
    Accessibility::Apply();
}

void AccessibilitySettingsController::Start() {
    AccessibilityView* v = view.get();
    if (!v) return;
    using Accessibility::Feature;
    // Shown before listening, so showing a stored value never writes it back.
    Refresh();
    if (auto* toggle = v->inkSymbols.get())
        toggle->onValueChanged.AddListener([](bool on) { Accessibility::SetOn(Feature::InkSymbols, on); });
    if (auto* toggle = v->captions.get())
        toggle->onValueChanged.AddListener([](bool on) { Accessibility::SetOn(Feature::Captions, on); });
    // Each button's listener holds its own copy of this lambda, because the local ends with Start.
    // The new size is counted from the stored one, and Refresh then updates the label and both
    // buttons.
    auto step = [this](int32_t by) {
        Accessibility::SetTextScale(Accessibility::TextScale() + by);
        Refresh();
    };
    if (auto* b = v->textSmaller.get())
        b->onClick.AddListener([step] { step(-Accessibility::kTextScaleStep); });
    if (auto* b = v->textLarger.get())
        b->onClick.AddListener([step] { step(Accessibility::kTextScaleStep); });
}

void AccessibilitySettingsController::Refresh() {
    AccessibilityView* v = view.get();
    if (!v) return;
    using Accessibility::Feature;
    if (auto* toggle = v->inkSymbols.get()) toggle->SetIsOn(Accessibility::IsOn(Feature::InkSymbols));
    if (auto* toggle = v->captions.get()) toggle->SetIsOn(Accessibility::IsOn(Feature::Captions));
    const int32_t scale = Accessibility::TextScale();
    if (auto* text = v->textScale.get()) text->text = std::to_string(scale) + " %";
    // At 100 % the minus button is off and at 150 % the plus button is; between them both work.
    if (auto* b = v->textSmaller.get()) b->interactable = scale > Accessibility::kMinTextScale;
    if (auto* b = v->textLarger.get()) b->interactable = scale < Accessibility::kMaxTextScale;
}
