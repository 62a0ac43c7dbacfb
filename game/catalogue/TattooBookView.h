#pragma once
// The tattoo book's widgets: the page grid and its cells' template, the lock over a closed page
// with its star requirement and its ad button, paging (previous, next, "n / m"), the regular and
// seasonal tabs with their on and off pictures, and close. It only holds and shows them;
// TattooBookController decides. Paths are those of the book's layout
// (game/scenes/TattooBookScreen.cpp).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/library/ViewTransitionEvents.h"

class TattooGridButton;
namespace engine {
class Sprite;
}

class TattooBookView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, "Screen"};
    engine::Bound<engine::Object> blocked{this, "Screen/Card/Blocked"};
    engine::Bound<engine::Object> bottomBtn{this, "Screen/Card/Bottom"};
    engine::Bound<engine::ui::Text> groupLimitationText{this, "Screen/Card/Blocked/Limit"};
    engine::Bound<VeskLibrary::ViewTransitionEvents> viewTransitionEvents{this, "Screen"};
    // Makes cell `index` under the grid (the scene's cell template).
    std::function<TattooGridButton&(engine::Object& grid, int32_t index)> tattooBtnTemplate;
    engine::Bound<engine::ui::GridLayoutGroup> tattooGrid{this, "Screen/Card/Grid"};
    engine::Bound<engine::ui::Button> closeBtn{this, "Screen/Card/Close"};
    engine::Bound<engine::ui::Button> previousBtn{this, "Screen/Card/Bottom/Previous"};
    engine::Bound<engine::ui::Button> nextBtn{this, "Screen/Card/Bottom/Next"};
    engine::Bound<engine::ui::Text> currentPage{this, "Screen/Card/Bottom/Pager/Current"};
    engine::Bound<engine::ui::Text> maximumPage{this, "Screen/Card/Bottom/Pager/Maximum"};
    engine::Bound<engine::ui::Text> pageTitle{this, "Screen/Card/PageTitle"};
    engine::Bound<engine::ui::Button> tattooBtn{this, "Screen/Card/Tabs/Tattoos"};
    engine::Bound<engine::ui::Image> tattooImage{this, "Screen/Card/Tabs/Tattoos"};
    std::shared_ptr<engine::Sprite> tattooOn, tattooOff;
    engine::Bound<engine::ui::Button> seasonBtn{this, "Screen/Card/Tabs/Season"};
    engine::Bound<engine::ui::Image> seasonImage{this, "Screen/Card/Tabs/Season"};
    std::shared_ptr<engine::Sprite> seasonOn, seasonOff;
    // Never shown and never wired.
    engine::Bound<engine::ui::Button> rewardVideo{this, "Screen/Card/RewardVideo"};
    engine::Bound<engine::ui::Button> unlockPageAdBtn{this, "Screen/Card/Blocked/UnlockAd"};

    // Play the intro and outro events.
    void Show();
    void Hide();
    // True while bg is active in the scene.
    [[nodiscard]] bool IsShown() const;

  protected:
    // The back key plays the outro.
    void Update() override;
};
