#pragma once
// The customer's live reaction while the player draws: once drawing has started, and whenever
// the canvas takes input, it waits 6 seconds, scores the drawing so far for precision (what has
// been drawn, not what is missing) and publishes the matching emoji (ShowEmoji). One scoring run
// at a time. It also takes square snapshots of the drawing through its own camera (SetTarget);
// nothing in the game reads them yet.
//
// No run starts while the canvas is switched off (a prompt is up): when that happens during the
// 6-second wait, the wait starts again once drawing is possible.
//
// The loop runs while the component is enabled and active. The scoring runs are routines of this
// component, so switching it off ends the run in flight; waitingForScore is cleared both when it
// goes off and when it comes back, so the loop can never wait on an answer that will not come.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class RenderTexture;
class Sprite;
class SpriteRenderer;
class Texture2D;
namespace ui {
class Image;
}
}  // namespace engine

class CompletitionChecker;

class ScreenCapture : public engine::Behaviour {
  public:
    static constexpr float kFeedbackDelay = 6;  // seconds of possible drawing before each score
    // Precision scores above these give Love, Like and Annoyed; anything lower gives Mad.
    static constexpr float kLoveAbove = 75;
    static constexpr float kLikeAbove = 25;
    static constexpr float kAnnoyedAbove = 10;

    // ---- scene-set ----
    engine::Ref<engine::ui::Image> refImage;          // the design's picture: the reference for scoring
    int32_t ImageSize = 512;                          // side of a snapshot, pixels
    std::shared_ptr<engine::Sprite> originalResult;   // the first snapshot
    std::shared_ptr<engine::Sprite> drawResult;       // the latest later snapshot
    engine::Ref<engine::SpriteRenderer> drawImg;      // the canvas sprite
    engine::Ref<engine::SpriteRenderer> originalImg;  // not read here
    engine::Ref<engine::Camera> cam;                  // renders snapshots; keep it disabled
    engine::Ref<CompletitionChecker> completitionChecker;

    // ---- state ----
    std::shared_ptr<engine::RenderTexture> mRenderTexture;  // a pending snapshot's target
    bool waitingForScore = false;

    // The checker's callback: clears waitingForScore and publishes the emoji for the score
    // (nothing for 0 or not-a-number). Ignored while the component's object is inactive.
    void OnScore(float score);
    // Takes a snapshot of the drawing now.
    void SetTarget();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<engine::Texture2D> liveDrawing_;  // reused from run to run
    engine::Routine FeedbackLoop();
    void StartScoring();
    // What the player sees: the committed drawing with the stroke or fill in progress over it.
    std::shared_ptr<engine::Texture2D> LiveDrawing(const std::shared_ptr<engine::Texture2D>& committed);
    // The camera's after-render step: the rendered picture becomes a sprite.
    void OnPostRender();
};
