#pragma once
// The score breakdown in the house look: a card over the result screen with the drawing large,
// the checker's classes tinted over it, the figures in words, a legend and the design's inks
// with their symbols; close and back return to the result. The result screen's "Details" button
// opens it.
#include <memory>

#include "engine/core/Ref.h"

namespace engine {
class Object;
class Sprite;
}  // namespace engine

class CompletitionChecker;
class CompleteToastView;
class ScoreBreakdownController;

struct BreakdownScreenWorld {
    engine::Ref<CompletitionChecker> checker;
    std::shared_ptr<engine::Sprite> drawing;  // the canvas's picture
    engine::Ref<CompleteToastView> result;    // whose Details button opens the breakdown
};

// Builds the screen under `uiRoot`, hidden; call after the result screen, so it is drawn above it.
ScoreBreakdownController& BuildBreakdownScreen(engine::Object& uiRoot, const BreakdownScreenWorld& world);
