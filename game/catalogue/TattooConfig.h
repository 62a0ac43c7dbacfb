#pragma once
// The tattoo catalogue: the regular groups (book pages, page 1 first), the groups used while the
// seasonal event is on, and the VIP group.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/TattooGroupConfig.h"

class TattooConfig {
  public:
    std::vector<std::shared_ptr<TattooGroupConfig>> tattoos;
    std::vector<std::shared_ptr<TattooGroupConfig>> seasonTattoos;
    std::shared_ptr<TattooGroupConfig> vipTattoos;

    [[nodiscard]] const std::vector<std::shared_ptr<TattooGroupConfig>>& Tattoos() const { return tattoos; }
    // Season groups while the event is on (and not ignored), else regular groups.
    [[nodiscard]] int32_t Count(bool ignoreEvent) const;
    // The group at the game manager's CurrentGroup.
    [[nodiscard]] std::shared_ptr<TattooGroupConfig> GetTattooGroup() const;
    [[nodiscard]] std::shared_ptr<TattooGroupConfig> GetTattooGroup(int32_t index, bool ignoreEvent) const;
    [[nodiscard]] std::shared_ptr<TattooGroupConfig> GetVIPTattoo() const { return vipTattoos; }

    // Fills this new, empty catalogue as a reordering of `originalConfig`: page i shows the
    // authored group levelOrders[i] with the designs pageOrders[i]. Orders must be validated first.
    void InitializeWith(const std::vector<int32_t>& levelOrders,
                        const std::vector<std::vector<int32_t>>& pageOrders,
                        const TattooConfig& originalConfig);

    // The first design whose asset name equals `tattooName`: regular groups (onboarding entries,
    // then the list), then season groups, then the VIP list. Null when none.
    [[nodiscard]] std::shared_ptr<TattooDataConfig> GetTattooWithName(const std::string& tattooName) const;
};
