#pragma once
// One page of the tattoo book: its designs in page order, the two onboarding designs served in
// the first-time tutorial instead of the list, and the stars that open the page.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/TattooDataConfig.h"

class TattooGroupConfig {
  public:
    // A list entry. Entries are shared objects: two groups may hold the same entry, and
    // changing its dataConfig changes it for every holder.
    struct ArrayElement {
        std::shared_ptr<TattooDataConfig> dataConfig;
    };
    using TattooArray = std::vector<std::shared_ptr<ArrayElement>>;

    std::string name;   // the asset's name, for log lines
    std::string theme;  // what the page's designs share (sailor, garden, ...)
    std::string title;  // shown at the top of the page in the book
    float starsRequired = 0;
    std::shared_ptr<ArrayElement> firstOnBoardingTattoo;  // served while no level is completed
    std::shared_ptr<ArrayElement> fillOnBoardingTattoo;   // served while exactly one level is completed
    TattooArray tattoos;
    // Random picks of this run, most recent first. Never saved.
    std::vector<int32_t> prevUsed;

    [[nodiscard]] float StarsRequired() const { return starsRequired; }
    [[nodiscard]] const TattooArray& Tattoos() const { return tattoos; }
    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(tattoos.size()); }
    [[nodiscard]] std::shared_ptr<TattooDataConfig> FtueDrawTattoo() const;
    [[nodiscard]] std::shared_ptr<TattooDataConfig> FtueFillTattoo() const;

    // The design at `index`; with `drawing`, the onboarding designs take over while the player
    // has completed no level (outline tutorial) or one level (fill tutorial).
    [[nodiscard]] TattooData GetTattoo(int32_t index, bool drawing) const;
    // Chooses the next design for a customer: sequential through the page, then at random
    // (avoiding the last picks) once the page is used up. `index` receives the chosen index.
    TattooData GetTattoo(int32_t& index, bool isVip);

    void SetFtueTattoos(std::shared_ptr<TattooDataConfig> ftueDraw,
                        std::shared_ptr<TattooDataConfig> ftueFill);
    void SetStarsRequired(int32_t stars) { starsRequired = static_cast<float>(stars); }
    // Fills this new, empty group as a reordering of `original`: its designs at `pageOrders`.
    void InitializeWith(const std::vector<int32_t>& pageOrders, const TattooGroupConfig& original);

  private:
    [[nodiscard]] TattooData Serve(int32_t index, bool drawing) const;
    int32_t DrawAvoidingHistory();
};
