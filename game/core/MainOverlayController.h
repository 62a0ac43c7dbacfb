#pragma once
// Drives the home screen between levels and starts each level: on TattooSelected it waits a
// second, fades the drawing screen in and tells the customer flow to hide its bubble; it replays
// a level on RestartLevel, reports level start and completion to analytics, runs the special
// offer's countdown and the hidden debug taps, and places the gun for the press-and-hold lesson.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Event.h"
#include "game/catalogue/TattooData.h"
#include "game/tutorials/LessonId.h"

namespace engine {
class Animator;
class Camera;
namespace ui {
class RectTransform;
}
}  // namespace engine

class DrawView;
class MainOverlayView;

class MainOverlayController : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::RectTransform> _gunStartPoint;  // where the gun starts in the lesson
    engine::Ref<engine::Camera> _camera;
    engine::Ref<MainOverlayView> mainOverlayView;
    engine::Ref<DrawView> drawView;
    engine::Ref<engine::Animator> cameraAnimator;  // "ZoomIn" at a faded level start; may be null

    int32_t tattooIndex = 0;
    TattooData selectedTattoo;
    bool ignore = false;
    int32_t debugClicks = 0;
    float clickTime = 0;
    float timeRemaining = 0;
    bool specialOfferActive = false;
    int64_t CurrencyAtStart = 0;
    int32_t StartAtStart = 0;

    // The gun's start point in screen pixels, raised when the press-and-hold lesson places it.
    static inline engine::ui::Event<engine::Vector2> GunPLacedForTutorial;

    static constexpr float kSpecialOfferSeconds = 300;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine StartLevel(float wait, bool fade);
    engine::Routine FadeDraw();
    void OnDebugTap();
    void PlaceGunForPressAndHold(LessonId id);
    void UpdateBookButton();
    void UpdateOnboarding();
    void SetBottomButtons(bool shown);
    void SetOfferOverLevel(bool levelRunning);
};
