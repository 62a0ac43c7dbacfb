/*
 * Runs the tattoo book: Start subscribes to the game events and wires the buttons, and a change of
 * page or mode ends in UpdateData, which fills the view from the catalogue and the stored
 * settings. Which pages are in use follows from the game-wide season event, consulted by the
 * catalogue's Count and GetTattooGroup, so the event must be set before a page is looked up.
 * UpdateData loads pictures and UnloadGroup releases them, sparing the design in play. Callbacks
 * hold a Ref and check it, because the controller may be gone when they run.
 */
#include "game/catalogue/TattooBookController.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalogue/TattooBookView.h"
#include "game/catalogue/TattooConfig.h"
#include "game/catalogue/TattooGridButton.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Marketing.h"
#include "game/core/SettingsKeys.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/services/AdHelper.h"

using engine::Settings;

namespace {

void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetShown(engine::ui::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// Drops the store's copy of a design picture, whoever loaded it (copies of a design each cache
// on their own, so the book's copy alone would miss the others').
void Release(const DynamicSprite& picture) {
    if (picture.path.empty()) return;
    if (const auto path = DynamicSprite::ResourcePath(picture.path)) engine::Resources::UnloadAsset(*path);
}

// "Unlocks at {0} stars" with the number in its place, or after the text when it has none.
std::string UnlocksAt(float stars) {
    // The cast drops the fraction, so 12.0 reads "12" and not "12.000000".
    const std::string number = std::to_string(static_cast<int64_t>(stars));
    std::string text = TarvoLocalization::Get("UNLOCKS_AT");
    if (const size_t at = text.find("{0}"); at != std::string::npos) return text.replace(at, 3, number);
    return text + " " + number;
}

// The design at `index` for listing: through a const group, because with an int lvalue a
// non-const group picks the customer flow's chooser, GetTattoo(int&, bool), which moves on.
TattooData DesignAt(const TattooGroupConfig& group, int32_t index) {
    return group.GetTattoo(index, false);
}

// The link the page-unlock button carries, so redisplays never stack a second one.
constexpr char kUnlockLink = 0;

}  // namespace

// Null without a game manager or without its catalogue, so callers check the result before using
// it.
TattooConfig* TattooBookController::Catalogue() const {
    const GameManager* manager = GameManager::Instance.get();
    return manager ? manager->tattooConfig().get() : nullptr;
}

// ---------------------------------------------------------------- start

void TattooBookController::Start() {
    const engine::Ref<TattooBookController> self(this);
    // UnloadGroup compares against this copy to spare the pictures of the design in play.
    GameEvents::Subscribe<GameEvents::TattooSelected>([self](const GameEvents::TattooSelected& m) {
        if (auto* c = self.get()) c->selectedTattoo = m.tattooData;
    });
    // Stars and results are read from the settings only in UpdateData, so each opening redisplays
    // the page to pick up what changed while the book was closed.
    GameEvents::Subscribe<GameEvents::TattooGalleryOpen>([self](const GameEvents::TattooGalleryOpen&) {
        auto* c = self.get();
        if (!c || !c->tattooBookView) return;
        c->tattooBookView->Show();
        c->UpdateData();
    });
    TattooBookView* v = tattooBookView.get();
    if (!v) {
        engine::Log::Assert("TattooBookController::Start: no view is wired; the tattoo book cannot show");
        return;
    }
    // The actions are plain function pointers and capture nothing; the controller is looked up
    // through self at the click and passed in.
    auto wire = [self](engine::ui::Button* button, void (*action)(TattooBookController&)) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (auto* c = self.get()) action(*c);
        });
    };
    if (auto* close = v->closeBtn.get())
        close->onClick.AddListener([view = tattooBookView] {
            if (auto* b = view.get()) b->Hide();
        });
    wire(v->nextBtn.get(), [](TattooBookController& c) { c.NextPage(); });
    wire(v->previousBtn.get(), [](TattooBookController& c) { c.PreviousPage(); });
    wire(v->seasonBtn.get(), [](TattooBookController& c) { c.SetMode(true); });
    wire(v->tattooBtn.get(), [](TattooBookController& c) { c.SetMode(false); });

    // Both calls leave the season event at 0, so the book starts on the regular pages whatever the
    // event was before.
    SetMode(false);
    if (const TattooConfig* catalogue = Catalogue()) MarkUnplayedDesigns(*catalogue);
}

void TattooBookController::MarkUnplayedDesigns(const TattooConfig& catalogue) {
    // A first start marks every design of the book: one transaction for them all, not one each
    // (hundreds of commits on the frame that opens the game). Lost with a killed process, they are
    // marked again on the next start.
    Settings::Batch marks;
    auto mark = [](const std::shared_ptr<TattooGroupConfig>& group) {
        if (!group) return;
        for (int32_t i = 0; i < group->Count(); ++i) {
            const std::string name = DesignAt(*group, i).tattoo.Name();
            // An existing key is left alone, so results already stored survive each start.
            if (!name.empty() && !Settings::HasKey(SettingsKeys::Design(name)))
                Settings::SetInt(SettingsKeys::Design(name), kNotCompleted);
        }
    };
    // The event is switched to match the list being marked. It is state of the whole game, so it
    // has to be back at 0 at the end, or later lookups would go to the seasonal pages.
    GameManager::SetSeasonEvent(0);
    for (const auto& group : catalogue.tattoos) mark(group);
    GameManager::SetSeasonEvent(1);
    if (!catalogue.seasonTattoos.empty()) mark(catalogue.seasonTattoos.front());
    GameManager::SetSeasonEvent(0);
}

// ---------------------------------------------------------------- modes and pages

void TattooBookController::SetMode(bool seasonal) {
    TattooConfig* catalogue = Catalogue();
    // The page shown so far belongs to the mode in use before the switch.
    const std::shared_ptr<TattooGroupConfig> before =
        catalogue && groupIndex >= 0 && groupIndex < catalogue->Count(false)
            ? catalogue->GetTattooGroup(groupIndex, false)
            : nullptr;
    // Page lookups go by the season event set below, not by this field.
    season = seasonal;
    if (TattooBookView* v = tattooBookView.get()) {
        if (auto* image = v->seasonImage.get()) image->sprite = seasonal ? v->seasonOn : v->seasonOff;
        if (auto* image = v->tattooImage.get()) image->sprite = seasonal ? v->tattooOff : v->tattooOn;
    }
    // From here on Count and GetTattooGroup answer for the new mode, and the old index would name
    // a page of the other list. That is why the old group was fetched first and is kept alive by
    // its shared_ptr until it is unloaded.
    GameManager::SetSeasonEvent(seasonal ? 1 : 0);
    if (before) UnloadGroup(*before);
    groupIndex = 0;
    // Releases the pictures of the page about to be shown as well, before UpdateData loads them.
    UnloadGroup(0);
    UpdateData();
}

void TattooBookController::NextPage() {
    TurnPage(1);
}

void TattooBookController::PreviousPage() {
    TurnPage(-1);
}

void TattooBookController::TurnPage(int32_t by) {
    const TattooConfig* catalogue = Catalogue();
    // Without a catalogue the count is 0, so the range check below refuses every turn.
    const int32_t count = catalogue ? catalogue->Count(false) : 0;
    const int32_t to = groupIndex + by;
    if (to < 0 || to >= count) return;  // the buttons are hidden at the ends
    // Must run before groupIndex changes, since the index is all that identifies the page being
    // left.
    UnloadGroup(groupIndex);
    groupIndex = to;
    UnloadGroup(groupIndex);
    UpdateData();
}

void TattooBookController::UnloadGroup(int32_t index) {
    TattooConfig* catalogue = Catalogue();
    // Checked here because GetTattooGroup logs an error for an index outside the list.
    if (!catalogue || index < 0 || index >= catalogue->Count(false)) return;
    if (const std::shared_ptr<TattooGroupConfig> group = catalogue->GetTattooGroup(index, false))
        UnloadGroup(*group);
}

void TattooBookController::UnloadGroup(const TattooGroupConfig& group) {
    for (int32_t i = 0; i < group.Count(); ++i) {
        const TattooData data = DesignAt(group, i);
        // Skips all three pictures of the design in play, recognised by the path of its main
        // picture.
        if (data.tattoo.path == selectedTattoo.tattoo.path) continue;
        Release(data.tattoo);
        Release(data.outline);
        Release(data.mask);
    }
}

// Keeps groupIndex, so the next opening returns to the same page and UpdateData loads its pictures
// again.
void TattooBookController::Hide() {
    UnloadGroup(groupIndex);
    if (TattooBookView* v = tattooBookView.get()) v->Hide();
}

// ---------------------------------------------------------------- the page

bool TattooBookController::PageOpenedByAd(int32_t page) {
    const std::string key = SettingsKeys::Page(page);
    // The type is asked first so that a value of another type is noticed instead of being read as
    // a number. An empty type means nothing is stored, the normal state of a page no ad has
    // opened.
    const std::string_view type = Settings::TypeOf(key);
    if (type.empty()) return false;
    if (type == "int") {
        const int32_t flag = Settings::GetInt(key, 0);
        // Another int, such as 7, falls through and is set aside like a value of the wrong type.
        if (flag == 0 || flag == 1) return flag == 1;
    }
    // Kept where a person can find it, then read as closed from now on (one line, not one a redisplay).
    engine::Log::Error("TattooBookController: stored \"" + key + "\" is not 0 or 1 (" + std::string(type) +
                       "); the page counts as not opened by an ad and the value is kept under \"" +
                       SettingsKeys::Corrupt(key) + "\"");
    // Copy first, delete second: a stop between the two leaves the value under both keys instead
    // of losing it. Once deleted, the key has no type and the next call returns early.
    Settings::CopyKey(key, SettingsKeys::Corrupt(key));
    Settings::DeleteKey(key);
    return false;
}

bool TattooBookController::IsPageOpen(int32_t index) const {
    const TattooConfig* catalogue = Catalogue();
    if (!catalogue || index < 0 || index >= catalogue->Count(false)) return false;
    const std::shared_ptr<TattooGroupConfig> group = catalogue->GetTattooGroup(index, false);
    if (!group) return false;
    const auto stars = static_cast<float>(Settings::GetInt(SettingsKeys::TotalStars, 0));
    // The ad flag comes last because asking for it can rewrite the settings; a page open by stars
    // or by the switch never gets that far. Stored page numbers start at 1, so index 0 asks for
    // page 1.
    return group->StarsRequired() <= stars || Marketing::unlockLevels || PageOpenedByAd(index + 1);
}

void TattooBookController::UpdateData() {
    TattooBookView* v = tattooBookView.get();
    TattooConfig* catalogue = Catalogue();
    if (!v || !catalogue) return;
    const int32_t count = catalogue->Count(false);
    // An index outside the list gives no group, and the page is then shown as closed with an empty
    // title.
    const std::shared_ptr<TattooGroupConfig> group =
        groupIndex >= 0 && groupIndex < count ? catalogue->GetTattooGroup(groupIndex, false) : nullptr;
    if (auto* text = v->maximumPage.get()) text->text = std::to_string(count);
    if (auto* text = v->currentPage.get()) text->text = std::to_string(groupIndex + 1);
    if (auto* text = v->pageTitle.get()) text->text = group ? group->title : "";

    // Open implies that a group exists, which the loop below relies on when it dereferences group.
    const bool open = group && IsPageOpen(groupIndex);
    SetShown(v->blocked.get(), !open);
    SetShown(v->unlockPageAdBtn.get(), !open);
    if (auto* text = v->groupLimitationText.get())
        text->text = group ? UnlocksAt(group->StarsRequired()) : "";
    if (!open) {
        if (auto* unlock = v->unlockPageAdBtn.get()) {
            unlock->onClick.RemoveListener(&kUnlockLink);
            unlock->onClick.AddListener(&kUnlockLink, [self = engine::Ref<TattooBookController>(this)] {
                if (auto* c = self.get()) c->UnlockPageWithAd();
            });
        }
    }

    engine::ui::GridLayoutGroup* grid = v->tattooGrid.get();
    // Cells are made once and reused for every page. If the grid or the template is missing, the
    // list stays empty and the next redisplay tries again.
    if (buttons.empty() && grid && v->tattooBtnTemplate) {
        for (int32_t i = 0; i < kCells; ++i)
            buttons.emplace_back(&v->tattooBtnTemplate(grid->gameObject(), i));
    }
    const int32_t designs = group ? group->Count() : 0;
    // The value of the cell before; starting at 0 lets the first design be the current one.
    int32_t prev = 0;
    bool currentFound = false;
    for (int32_t i = 0; i < static_cast<int32_t>(buttons.size()); ++i) {
        TattooGridButton* cell = buttons[static_cast<size_t>(i)].get();
        if (!cell) continue;
        engine::Object& object = cell->gameObject();
        if (!open) {
            // A closed page still shows one cell per design, but loads no picture for it.
            object.SetActive(i < designs);
            cell->Initialize(false, false, 0, nullptr, i, groupIndex);
            continue;
        }
        if (i >= designs) {
            object.SetActive(false);
            continue;
        }
        object.SetActive(true);
        TattooData data = DesignAt(*group, i);
        std::shared_ptr<engine::Sprite> picture = data.tattoo.Load();
        // -1 stands for no stored value, unlike kNotCompleted (-3), which marks a design as
        // offered.
        const int32_t value = Settings::GetInt(SettingsKeys::Design(data.tattoo.Name()), -1);
        bool current = false;
        // The current design is the first one not completed after a completed one. With stored
        // values 3, 2, -3, -3 the third cell is current: its value is negative and prev is 2. The
        // fourth is not, as currentFound is set and prev is -3.
        if (value < 0 && !currentFound && prev >= 0) {
            current = true;
            currentFound = true;
        }
        if (value != -1 || Marketing::unlockLevels) {
            // A design without a value gets here only through the unlockLevels switch and is
            // passed on as 0, while prev keeps the -1.
            cell->Initialize(true, current, value == -1 ? 0 : value, std::move(picture), i, groupIndex);
            prev = value;
        } else {
            cell->Initialize(false, current, 0, nullptr, i, groupIndex);
            prev = -1;
        }
    }

    SetShown(v->rewardVideo.get(), false);
    if (grid) {
        engine::ui::RectTransform::Of(grid->gameObject()).anchoredPosition = {0, 100};
        // Runs after the loop, once the cells of this page have been switched on or off.
        grid->ApplyLayout();
    }
    SetShown(v->previousBtn.get(), groupIndex != 0);
    // With 3 pages, index 2 hides the next button, since 2 + 1 is not below 3. With no pages both
    // buttons are hidden.
    SetShown(v->nextBtn.get(), groupIndex + 1 < count);
}

void TattooBookController::UnlockPageWithAd() {
    TattooBookView* v = tattooBookView.get();
    if (!v) return;
    const std::map<std::string, std::string> parameters{
        {"PageIndex", v->currentPage ? v->currentPage->text : std::to_string(groupIndex + 1)}};
    // Captured by value, so the reward opens the page it was asked for even if another page is
    // shown by the time the ad ends.
    const int32_t page = groupIndex + 1;
    AdHelper::RewardRequest(
        v->unlockPageAdBtn, "Tattoo_Book", "Unlocking page:" + std::to_string(page),
        [self = engine::Ref<TattooBookController>(this), page](const std::string&, const AdHelper::Reward&) {
            // Stored before the controller is checked, so the page stays unlocked even if the book
            // is gone. UpdateData then finds the flag through IsPageOpen.
            Settings::SetInt(SettingsKeys::Page(page), 1);
            if (auto* c = self.get()) c->UpdateData();
        },
        &parameters, GameManager::CurrentLevel());
}
