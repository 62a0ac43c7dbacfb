#pragma once
// Fitting views to the screen's shape: the aspect-ratio class of a screen, per-class scales
// for an object, a rectangle fitted to the safe area, and backgrounds carried on to the screen's
// edges.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/Display.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {
class RectTransform;
}

namespace VeskLibrary {

enum class AspectRatio { _19_5x9 = 0, _16x9 = 1, _5x3 = 2, _16x10 = 3, _3x2 = 4, _4x3 = 5 };

class ResolutionManager {
  public:
    ResolutionManager() = delete;
    // The class of a width x height screen, portrait or landscape. Only three classes are ever
    // answered: tall phones, 16:9-like and squarer screens. A zero height counts as landscape.
    [[nodiscard]] static AspectRatio AspectRatioOf(int width, int height);
    // The class of the display the game runs on.
    [[nodiscard]] static AspectRatio CurrentAspectRatio();
};

struct ScaleByAspectRatio {
    AspectRatio ratio = AspectRatio::_16x9;
    engine::Vector3 scale{1, 1, 1};          // landscape
    engine::Vector3 portraitScale{1, 1, 1};  // portrait
};

// Scales a rectangle by the screen's class. Runs at start; Scale() runs it again.
class ResolutionScaler : public engine::Behaviour {
  public:
    std::vector<ScaleByAspectRatio> scalesByRatio;
    bool forceRatio = false;
    AspectRatio forcedRatio = AspectRatio::_16x9;
    bool isPortrait = true;

    void Start() override { Scale(); }
    void Scale();
};

// The anchors that make a rectangle cover `area` of a screen of the given size (y down on the
// screen, y up in anchors). A screen of zero size gives the full rectangle.
struct AnchorPair {
    engine::Vector2 min{0, 0};
    engine::Vector2 max{1, 1};
};
[[nodiscard]] AnchorPair SafeAnchors(engine::ScreenRect area, int screenWidth, int screenHeight);
// The same for a layout of layoutWidth x layoutHeight that is scaled to fit the screen and centred
// (the game's interface canvas, with bars on the two sides it does not fill): the safe area is
// measured against the whole screen, so an inset that lies in a bar does not move the layout's
// widgets, and one that reaches into the layout moves them by the part that does. Clamped to the
// layout.
[[nodiscard]] AnchorPair LayoutSafeAnchors(engine::ScreenRect area, int screenWidth, int screenHeight,
                                           float layoutWidth, float layoutHeight);

// Fits `rect` (its own rectangle when unset) to the display's safe area at start, as it falls on
// the letterboxed interface canvas (LayoutSafeAnchors).
class SafeArea : public engine::Behaviour {
  public:
    engine::ui::RectTransform* rect = nullptr;
    void Start() override { Fit(); }
    void Fit();
};

// The whole screen in the layout's coordinates (y up): the layout, 0, 0 to layoutWidth x
// layoutHeight, with the bars around it that a taller or wider screen leaves when the layout is
// scaled to fit and centred. A screen of zero size gives the layout.
[[nodiscard]] engine::UiRect ScreenInLayout(int screenWidth, int screenHeight, float layoutWidth,
                                            float layoutHeight);

// How far each side of `rect` (in the layout's coordinates) is carried out so that the sides that
// reach the edges of `usable` (the layout within the safe area) meet the edges of `screen`
// instead. A side short of its usable edge stays (0); so does one already past the screen's.
struct SideReach {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SideReach&) const = default;
};
[[nodiscard]] SideReach ReachToScreen(engine::UiRect rect, engine::UiRect usable, engine::UiRect screen);

// A background or a bar that fills the screen: its sides that lie on the edges of the layout (or
// of the safe area within it) reach on past the bars and the safe area to the display's edges,
// while everything else keeps to the layout. Refitted every frame and whenever it is shown, so it
// follows a parent that the safe area moved; what it added is taken off again first, so it keeps
// no drift and leaves the rest of the rectangle to whoever else sets it. Turned or mirrored
// rectangles are measured by their bounds.
class ScreenEdges : public engine::Behaviour {
  public:
    void Fit();
    [[nodiscard]] const SideReach& reach() const { return reach_; }

  protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

  private:
    SideReach reach_;  // in the rectangle's own units, as last added to its offsets
};

}  // namespace VeskLibrary
