/*
 * Paints one cell of the book's page grid and turns a tap on it into the choice of the next
 * design. Initialize sets the look and records the design's place; OnClick later copies that place
 * into the game manager's statics, hides the book and publishes CharacterReset. The place is
 * written before the event goes out, so its subscribers already find the new choice.
 */
#include "game/catalogue/TattooGridButton.h"

#include <utility>

#include "game/catalogue/TattooBookController.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"

namespace {
void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}
// Names the cell's own click link, so re-initialising never stacks a second one.
constexpr char kClickLink = 0;
}  // namespace

void TattooGridButton::Initialize(bool enabled, bool current, int32_t stars,
                                  std::shared_ptr<engine::Sprite> picture, int32_t tattooIndex_,
                                  int32_t groupIndex_) {
    engine::ui::Image* background = bg.get();
    engine::ui::Button* b = button.get();
    if (background) background->sprite = locked;
    if (!enabled) {
        SetShown(active, false);
        SetShown(disable, true);
        if (b) b->interactable = false;
        return;
    }
    SetShown(star1, false);
    SetShown(star2, false);
    SetShown(star3, false);
    if (b) b->interactable = true;
    SetShown(active, true);
    SetShown(disable, false);
    if (auto* image = tattoo.get()) image->sprite = std::move(picture);
    if (current && background) background->sprite = selected;
    // The last assignment wins: locked is the starting background, selected replaces it for the
    // current design, and passed replaces either once stars is 0 or more. A negative count leaves
    // the stars hidden; 2 shows the first two.
    if (stars >= 0) {
        if (background) background->sprite = passed;
        SetShown(star1, stars >= 1);
        SetShown(star2, stars >= 2);
        SetShown(star3, stars >= 3);
    }
    tattooIndex = tattooIndex_;
    groupIndex = groupIndex_;
    if (b) {
        b->onClick.RemoveListener(&kClickLink);
        b->onClick.AddListener(&kClickLink, [self = engine::Ref<TattooGridButton>(this)] {
            if (auto* cell = self.get()) cell->OnClick();
        });
    }
}

void TattooGridButton::OnClick() {
    GameManager::SelectedLevel = tattooIndex;
    GameManager::SelectedGroup = groupIndex;
    GameManager::doChange = true;
    if (GameManager* manager = GameManager::Instance.get())
        if (auto* book = manager->tattooBookController.get()) book->Hide();
    GameEvents::Publish(GameEvents::CharacterReset{});
}
