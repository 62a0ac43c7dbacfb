/*
 * Finds groups and designs in the regular, seasonal and VIP parts of the catalogue. Count and
 * GetTattooGroup pick the regular or seasonal list by the season event at the moment of the call,
 * so an index belongs to one list only while that event stays the same. InitializeWith builds a
 * reordered catalogue out of another one.
 */
#include "game/catalogue/TattooConfig.h"

#include "engine/core/Log.h"
#include "game/core/GameManager.h"

namespace {

bool SeasonOn() {
    return GameManager::SeasonEvent() == 1;
}

std::shared_ptr<TattooGroupConfig> At(const std::vector<std::shared_ptr<TattooGroupConfig>>& groups,
                                      int32_t index, const char* kind) {
    // A bad index is logged and gives null, so callers have to check the result.
    if (index < 0 || index >= static_cast<int32_t>(groups.size())) {
        engine::Log::Error(std::string("TattooConfig: no ") + kind + " group at index " +
                           std::to_string(index) + " of " + std::to_string(groups.size()));
        return nullptr;
    }
    return groups[index];
}

std::shared_ptr<TattooDataConfig> FindIn(const TattooGroupConfig& group, const std::string& name,
                                         bool onboarding) {
    // These two designs have accessors of their own, so they are checked apart from the group's
    // list.
    if (onboarding) {
        if (auto d = group.FtueDrawTattoo(); d && d->name == name) return d;
        if (auto f = group.FtueFillTattoo(); f && f->name == name) return f;
    }
    for (const auto& entry : group.tattoos)
        if (entry && entry->dataConfig && entry->dataConfig->name == name) return entry->dataConfig;
    return nullptr;
}

}  // namespace

int32_t TattooConfig::Count(bool ignoreEvent) const {
    return static_cast<int32_t>(!ignoreEvent && SeasonOn() ? seasonTattoos.size() : tattoos.size());
}

std::shared_ptr<TattooGroupConfig> TattooConfig::GetTattooGroup() const {
    return GetTattooGroup(GameManager::CurrentGroup(), false);
}

std::shared_ptr<TattooGroupConfig> TattooConfig::GetTattooGroup(int32_t index, bool ignoreEvent) const {
    return !ignoreEvent && SeasonOn() ? At(seasonTattoos, index, "season") : At(tattoos, index, "regular");
}

void TattooConfig::InitializeWith(const std::vector<int32_t>& levelOrders,
                                  const std::vector<std::vector<int32_t>>& pageOrders,
                                  const TattooConfig& originalConfig) {
    vipTattoos = originalConfig.vipTattoos;
    seasonTattoos = originalConfig.seasonTattoos;
    // originalConfig must be another object: clearing its own list here would leave nothing to
    // read below.
    tattoos.clear();
    tattoos.reserve(levelOrders.size());
    for (size_t i = 0; i < levelOrders.size(); ++i) {
        auto group = std::make_shared<TattooGroupConfig>();
        // With levelOrders {2, 0}, page 0 is built from original group 2 and pageOrders[0], page 1
        // from group 0 and pageOrders[1]. at() throws when an order is missing or an index lies
        // outside the list.
        group->InitializeWith(pageOrders.at(i),
                              *originalConfig.tattoos.at(static_cast<size_t>(levelOrders[i])));
        tattoos.push_back(std::move(group));
    }
}

// Searches regular, then seasonal, then VIP designs whatever the season event is; the first match
// wins, and an unknown name gives null without a log line.
std::shared_ptr<TattooDataConfig> TattooConfig::GetTattooWithName(const std::string& tattooName) const {
    for (const auto& g : tattoos)
        if (g)
            if (auto d = FindIn(*g, tattooName, true)) return d;
    for (const auto& g : seasonTattoos)
        if (g)
            if (auto d = FindIn(*g, tattooName, true)) return d;
    if (vipTattoos)
        if (auto d = FindIn(*vipTattoos, tattooName, false)) return d;
    return nullptr;
}
