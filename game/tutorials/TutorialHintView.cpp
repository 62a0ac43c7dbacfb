/*
 * Writes the hint's place and text straight into the bound widgets, skipping a widget that is not
 * there.
 */
#include "game/tutorials/TutorialHintView.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void TutorialHintView::SetPosition(engine::Vector3 position) {
    // The z component is dropped.
    if (auto* wrapper = _wrapper.get()) wrapper->anchoredPosition = {position.x, position.y};
}

void TutorialHintView::SetTextLabel(const std::string& text) {
    if (auto* label = _lbl.get()) label->text = text;
}

void TutorialHintView::SetActive(bool) {}
