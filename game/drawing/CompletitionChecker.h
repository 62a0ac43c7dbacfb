#pragma once
// Scores a drawing against its design over 33 frames (see CompletitionRun). One component
// serves the final score (TattooCompleted -> TattooScore), the drawing screen's progress probe
// and the live feedback. Each call to CheckCompletition is its own run with its own counters, so
// overlapping runs each get their own correct result.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/resources/Texture2D.h"
#include "game/catalogue/TattooData.h"
#include "game/drawing/CompletitionRun.h"

namespace engine {
class SpriteRenderer;
namespace ui {
class Text;
}
}  // namespace engine

class CompletitionChecker : public engine::Behaviour {
  public:
    static constexpr int32_t detectionRange = 3;

    engine::Ref<engine::SpriteRenderer> drawingCanvas;  // its sprite's texture is the drawing
    engine::Ref<engine::ui::Text> percentage;           // the last result, rounded up; may be null
    TattooData data;                                    // the design last selected

    // One run: `onScore` receives the score in percent, unrounded (may be negative, above 100 or
    // not a number). With keepBreakdown, the run's breakdown becomes LastBreakdown() just before
    // onScore, unless another design was selected meanwhile. Start the routine on this component.
    engine::Routine CheckCompletition(std::shared_ptr<engine::Texture2D> tattoo,
                                      std::shared_ptr<engine::Texture2D> drawImg,
                                      std::function<void(float)> onScore, bool checkAll,
                                      bool keepBreakdown = false);
    // Starts a run as a routine of this component; the handle may be ignored.
    engine::RoutineHandle StartCheck(std::shared_ptr<engine::Texture2D> tattoo,
                                     std::shared_ptr<engine::Texture2D> drawImg,
                                     std::function<void(float)> onScore, bool checkAll,
                                     bool keepBreakdown = false);

    // Pixels examined so far by the run started last (the result screen's progress bars).
    [[nodiscard]] int32_t PixelCount() const { return pixelCount_; }
    [[nodiscard]] int32_t RunsInProgress() const { return runsInProgress_; }
    // What the last final score (TattooCompleted) was made of, pixel by pixel, from that run's
    // own comparison. Null until one ends, and again once another design is selected.
    [[nodiscard]] std::shared_ptr<const CompletitionRun::Breakdown> LastBreakdown() const {
        return lastBreakdown_;
    }

  protected:
    void Start() override;

  private:
    void OnTattooCompleted();

    int32_t pixelCount_ = 0;
    uint64_t runSerial_ = 0;  // which run PixelCount follows
    int32_t runsInProgress_ = 0;
    std::shared_ptr<const CompletitionRun::Breakdown> lastBreakdown_;
    uint64_t selections_ = 0;  // designs selected so far: a breakdown of an older one is dropped
};
