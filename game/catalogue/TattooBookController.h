#pragma once
// The tattoo book: the catalogue page by page, in the regular or the seasonal pages, with each
// design's state (done with its stars, the current one, not yet done) and a way to pick any
// design of an open page as the next customer's. A page opens when the star total reaches its
// price, while the unlockLevels capture switch is on, or for good after one rewarded ad.
//
// Choosing the seasonal pages here is what turns the seasonal event on ("SeasonEvent" = 1): the
// next customers' designs then come from the season pages too. The game manager turns it off
// again at every start.
//
// Pictures: the shown page's design pictures are loaded on display and released when the page
// is left, the mode changes or a design is picked; the pictures of the design in play (the last
// TattooSelected) are never released here.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/catalogue/TattooData.h"

class TattooBookView;
class TattooConfig;
class TattooGroupConfig;
class TattooGridButton;

class TattooBookController : public engine::Behaviour {
  public:
    static constexpr int32_t kCells = 15;
    // Stored for every design that has no value yet: offered, not completed.
    static constexpr int32_t kNotCompleted = -3;

    engine::Ref<TattooBookView> tattooBookView;
    std::vector<engine::Ref<TattooGridButton>> buttons;  // the grid's cells, made on first display
    int32_t groupIndex = 0;                              // the page shown, from 0
    TattooData selectedTattoo;                           // the design in play
    bool season = true;                                  // the mode chosen last: seasonal pages

    // Releases the shown page's pictures and plays the outro.
    void Hide();
    // Shows the regular pages (false) or the seasonal ones (true), from page 1.
    void SetMode(bool seasonal);
    void NextPage();
    void PreviousPage();
    // Redisplays the shown page.
    void UpdateData();
    // Whether page `index` (from 0) of the mode in use is open.
    [[nodiscard]] bool IsPageOpen(int32_t index) const;
    // The stored ad flag of page `page` (from 1): true for 1. A value of another type, or an
    // int other than 0 and 1, is kept under "<key>.corrupt", logged once and read as 0.
    [[nodiscard]] static bool PageOpenedByAd(int32_t page);

  protected:
    void Start() override;

  private:
    [[nodiscard]] TattooConfig* Catalogue() const;
    void UnloadGroup(int32_t index);
    void UnloadGroup(const TattooGroupConfig& group);
    void TurnPage(int32_t by);
    void UnlockPageWithAd();
    static void MarkUnplayedDesigns(const TattooConfig& catalogue);
};
