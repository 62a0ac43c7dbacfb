/*
 * Serves designs from one page and decides which one a customer gets. Both GetTattoo overloads end
 * in Serve, which puts the onboarding designs ahead of the list while drawing. The choosing
 * overload walks the page by the current level and turns to random draws once the level runs past
 * the end; the stored RND flag then keeps it random, and prevUsed steers those draws away from
 * recent picks.
 */
#include "game/catalogue/TattooGroupConfig.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Settings.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/services/AdHelper.h"

std::shared_ptr<TattooDataConfig> TattooGroupConfig::FtueDrawTattoo() const {
    return firstOnBoardingTattoo ? firstOnBoardingTattoo->dataConfig : nullptr;
}

std::shared_ptr<TattooDataConfig> TattooGroupConfig::FtueFillTattoo() const {
    return fillOnBoardingTattoo ? fillOnBoardingTattoo->dataConfig : nullptr;
}

TattooData TattooGroupConfig::GetTattoo(int32_t index, bool drawing) const {
    return Serve(index, drawing);
}

TattooData TattooGroupConfig::Serve(int32_t index, bool drawing) const {
    // With drawing off, -1 matches neither onboarding case, so the listed design is returned
    // whatever the player's progress.
    const int32_t completed = drawing ? AdHelper::LevelCompleted() : -1;
    std::shared_ptr<TattooDataConfig> config;
    if (completed == 0) {
        config = FtueDrawTattoo();
    } else if (completed == 1) {
        config = FtueFillTattoo();
    } else if (index >= 0 && index < Count() && tattoos[index]) {
        config = tattoos[index]->dataConfig;
    }
    if (!config) {
        engine::Log::Error("TattooGroupConfig '" + name + "': no design at index " + std::to_string(index) +
                           (completed == 0 || completed == 1 ? " (onboarding entry missing)" : ""));
        return {};
    }
    return config->Data();
}

int32_t TattooGroupConfig::DrawAvoidingHistory() {
    const int32_t count = Count();
    // The counter i numbers the entries, so indices are compared, not designs. With 5 designs and
    // prevUsed {3, 1, 0}, index 2 is free; one free index is enough for the retry loop below to
    // end.
    const bool anyFree = std::any_of(tattoos.begin(), tattoos.end(), [&, i = 0](const auto&) mutable {
        return std::find(prevUsed.begin(), prevUsed.end(), i++) == prevUsed.end();
    });
    if (anyFree) {
        int32_t index = engine::Random::Range(0, count);
        while (std::find(prevUsed.begin(), prevUsed.end(), index) != prevUsed.end())
            index = engine::Random::Range(0, count);
        return index;
    }
    // A page no larger than the history: every index is "recent". Avoid only the last pick,
    // so the draw ends and the same design is not served twice in a row where avoidable.
    if (count <= 1) return 0;
    int32_t index = engine::Random::Range(0, count);
    while (!prevUsed.empty() && index == prevUsed.front()) index = engine::Random::Range(0, count);
    return index;
}

TattooData TattooGroupConfig::GetTattoo(int32_t& index, bool isVip) {
    const int32_t count = Count();
    if (count == 0) {
        engine::Log::Error("TattooGroupConfig '" + name + "' has no designs to serve");
        index = 0;
        return Serve(0, true);
    }
    if (isVip) {
        // A VIP pick leaves prevUsed and RND alone and avoids only the stored PrevVip; the default
        // -1 equals no index, so it excludes nothing.
        const int32_t previous = engine::Settings::GetInt(SettingsKeys::PrevVip, -1);
        index = engine::Random::Range(0, count);
        while (count > 1 && index == previous) index = engine::Random::Range(0, count);
    } else {
        if (GameManager::CurrentLevel() >= count || engine::Settings::GetInt(SettingsKeys::RND, 0) == 1) {
            index = DrawAvoidingHistory();
            // The oldest pick leaves from the back before the new one enters at the front, where
            // DrawAvoidingHistory looks for the latest.
            if (prevUsed.size() >= 3) prevUsed.pop_back();
            prevUsed.insert(prevUsed.begin(), index);
        } else {
            index = GameManager::CurrentLevel() + 1;
        }
        // Reached on the step past the last design: with 10 designs, level 8 gives index 9, but
        // level 9 gives 10, so RND is set and a random index replaces it.
        if (index >= count) {
            engine::Settings::SetInt(SettingsKeys::RND, 1);
            index = engine::Random::Range(0, count);
            prevUsed.insert(prevUsed.begin(), index);
        }
    }
    return Serve(index, true);
}

void TattooGroupConfig::SetFtueTattoos(std::shared_ptr<TattooDataConfig> ftueDraw,
                                       std::shared_ptr<TattooDataConfig> ftueFill) {
    // In place: the entry objects may be shared with other groups.
    if (firstOnBoardingTattoo) firstOnBoardingTattoo->dataConfig = std::move(ftueDraw);
    if (fillOnBoardingTattoo) fillOnBoardingTattoo->dataConfig = std::move(ftueFill);
}

void TattooGroupConfig::InitializeWith(const std::vector<int32_t>& pageOrders,
                                       const TattooGroupConfig& original) {
    name = original.name;
    theme = original.theme;
    title = original.title;
    starsRequired = original.starsRequired;
    firstOnBoardingTattoo = original.firstOnBoardingTattoo;
    fillOnBoardingTattoo = original.fillOnBoardingTattoo;
    tattoos.clear();
    for (int32_t p : pageOrders) {
        auto entry = std::make_shared<ArrayElement>();
        // The new entry shares the design object but not the original's entry, so replacing
        // dataConfig in one list leaves the other as it was. The onboarding entries above are
        // shared outright. at() throws on a position outside the original list.
        entry->dataConfig = original.tattoos.at(static_cast<size_t>(p))->dataConfig;
        tattoos.push_back(std::move(entry));
    }
}
