// The game manager's start-up configuration: configuration values applied to the catalogue,
// the VIP and rate-prompt schedules, attempt counting and the rewarded-payout milestones.
#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/catalogue/TattooConfig.h"
#include "game/core/GameManager.h"
#include "game/core/SaturatingAdd.h"
#include "game/core/SettingsKeys.h"
#include "game/drawing/StrokeJournal.h"
#include "game/publisher/TarvoAnalytics.h"
#include "game/services/AdHelper.h"
#include "game/services/SDKInitializer.h"
#include "game/services/SatoriSDK.h"

using engine::Settings;

// The callback captures nothing and keeps its counts in Settings, so it does not depend on this
// manager staying alive.
void GameManager::AddPayoutCounter() {
    AdHelper::OnRewardDone.push_back([](const std::string&, const AdHelper::Reward&) {
        Settings::SetInt(SettingsKeys::RewardedAdsWatched,
                         SaturatingAdd(Settings::GetInt(SettingsKeys::RewardedAdsWatched, 0), 1));
        // This is the count before the current ad: 4 means the fifth ad has just been watched and
        // 9 the tenth. Each milestone is therefore sent on the one payout that reaches it.
        const int32_t watched = Settings::GetInt(SettingsKeys::RVWatched, 0);
        Settings::SetInt(SettingsKeys::RVWatched, SaturatingAdd(watched, 1));
        if (watched == 4) SDKInitializer::SendEventAttribution("watched_rewarded_5", {});
        if (watched == 9) SDKInitializer::SendEventAttribution("watched_rewarded_10", {});
    });
}

void GameManager::ImplementRemoteConfigValues() {
    // A first start stores a few hundred derived values (orders, prices, per-design flags): one
    // transaction instead of one each keeps the first frame of the game short. They are derived
    // again on the next start if the process dies before the commit.
    engine::Settings::Batch startup;
    std::vector<int32_t> levelOrder;
    std::vector<std::vector<int32_t>> pageOrders;
    std::vector<std::string> countries;
    // Fills all three lists by reference; the orders are checked further down before they are
    // used.
    SatoriSDK::UpdateRemoteConfigValues(levelOrder, pageOrders, countries);
    TarvoAnalytics::SetWhitelistPriorityLevel(SatoriSDK::eventPriorityLevel());
    TarvoAnalytics::AddWhitelistCountries(countries);
    if (tattooConfigA) {
        // Runs before the reorder, so tutorial designs and prices go onto the authored catalogue,
        // and a price's position refers to the authored page order, not the configured one.
        TattooConfiguration();
        // The orders are applied as a whole or not at all: one misfit leaves the authored
        // catalogue in use.
        if (CheckRemoteLevelOrderValidity(levelOrder, pageOrders))
            SetLevelAndPageOrders(levelOrder, pageOrders);
    } else {
        engine::Log::Error(
            "GameManager: no tattoo catalogue is loaded; the configured orders are not applied");
    }
    VIP_RateUs_Values_Set();
    CheckForLastLevel();
    TarvoAnalytics::GameStart();
}

void GameManager::TattooConfiguration() {
    TattooConfig& config = *tattooConfigA;
    const std::string drawName = SatoriSDK::ftue_draw_tutorial_tattoo();
    const std::string fillName = SatoriSDK::ftue_fill_tutorial_tattoo();
    auto draw = config.GetTattooWithName(drawName);
    auto fill = config.GetTattooWithName(fillName);
    // A tutorial name that names no design would empty an onboarding entry; keep the authored one.
    if (!draw)
        engine::Log::Error("GameManager: the outline tutorial design '" + drawName +
                           "' is not in the catalogue");
    if (!fill)
        engine::Log::Error("GameManager: the fill tutorial design '" + fillName +
                           "' is not in the catalogue");
    if (auto group = config.GetTattooGroup()) {
        // The setter takes both designs together, so a missing one is passed back as the entry the
        // group already has.
        group->SetFtueTattoos(draw ? draw : group->FtueDrawTattoo(), fill ? fill : group->FtueFillTattoo());
    }

    tattooPrices = SatoriSDK::ParseIntArray(SatoriSDK::tattoo_page_pricesJson(), "\"tattoo_page.prices\"");
    const size_t groups = config.tattoos.size();
    if (tattooPrices.size() > groups) {
        engine::Log::Error("GameManager: " + std::to_string(tattooPrices.size()) + " page prices for " +
                           std::to_string(groups) + " pages; the extra prices are ignored");
    }
    // Stops at the shorter of the two lists. With 3 prices for 5 pages, the last two pages keep
    // the star requirement they had.
    for (size_t i = 0; i < tattooPrices.size() && i < groups; ++i)
        config.tattoos[i]->SetStarsRequired(tattooPrices[i]);
}

// Entry i of levelOrders is a group index, and pageOrders[i] lists design indexes inside that
// group. For levels {2, 0} and pages {{1, 0}, {3}}, there must be at least three groups, group 2
// needs at least two designs and group 0 at least four. The catalogue must be loaded, as it is
// dereferenced here without a check; ImplementRemoteConfigValues sees to that.
bool GameManager::CheckRemoteLevelOrderValidity(const std::vector<int32_t>& levelOrders,
                                                const std::vector<std::vector<int32_t>>& pageOrders) const {
    auto fail = [](const std::string& text) {
        engine::Log::Error(text);
        return false;
    };
    // Surplus page orders are accepted and not looked at; too few would make pageOrders[i] below
    // read past the end.
    if (pageOrders.size() < levelOrders.size()) {
        return fail("Invalid remote level config: Config has " + std::to_string(levelOrders.size()) +
                    " levels, but only " + std::to_string(pageOrders.size()) + " levelOrderInPage flags.");
    }
    const auto& groups = tattooConfigA->tattoos;
    const int32_t groupCount = static_cast<int32_t>(groups.size());
    for (size_t i = 0; i < levelOrders.size(); ++i) {
        const std::string index = std::to_string(i);
        if (pageOrders[i].empty()) {
            return fail("Invalid remote level config: Page order " + index +
                        " either doesn't exist, or is empty. Check levelOrderInPage" + index +
                        " flag on satori");
        }
        const int32_t group = levelOrders[i];
        // A negative index fits no group either; it is refused with the same line.
        if (group >= groupCount || group < 0) {
            return fail("Invalid remote level config: Level config index " + index + " is " +
                        std::to_string(group) + ", which exceeds the limit of " + std::to_string(groupCount));
        }
        // The limit is taken from the group the level points at, not from the group at position i.
        const int32_t designs = groups[group]->Count();
        for (size_t j = 0; j < pageOrders[i].size(); ++j) {
            const int32_t value = pageOrders[i][j];
            if (value >= designs || value < 0) {
                return fail("Invalid remote level config: Page " + std::to_string(j) + " in level " + index +
                            " is " + std::to_string(value) + ", which exceeds the limit of " +
                            std::to_string(designs));
            }
        }
    }
    return true;
}

void GameManager::SetLevelAndPageOrders(const std::vector<int32_t>& levelOrders,
                                        const std::vector<std::vector<int32_t>>& pageOrders) {
    // The copy is built from the current catalogue, which must stay in place until InitializeWith
    // has read it. Only then is the pointer swapped, and tattooConfig() returns the new catalogue
    // from there on.
    auto reordered = std::make_shared<TattooConfig>();
    reordered->InitializeWith(levelOrders, pageOrders, *tattooConfigA);
    tattooConfigA = std::move(reordered);
    const int32_t count = tattooConfigA->Count(false);
    // The stored group may come from a longer catalogue. With 5 groups now and 7 stored, it is
    // pulled back to 4, the last valid index.
    if (CurrentGroup() >= count) {
        engine::Log::Error("Config change detected. New config has less tattoo groups than expected.");
        SetCurrentGroup(count - 1);
    }
}

// Each schedule is a configured list of gaps plus two stored values: the position in the list and
// the count at which it last fired. The stored position may lie past the end of a list that has
// become shorter; NextDue corrects that when it is asked.
void GameManager::VIP_RateUs_Values_Set() {
    rateUsLevels = SatoriSDK::ParseIntArray(SatoriSDK::rate_us_levelsJson(), "\"rateus.level\"");
    rateUsLevelIndex = Settings::GetInt(SettingsKeys::RateUsLevelIndex, 0);
    lastRateUsShownLevel = Settings::GetInt(SettingsKeys::LastRateUsShownLevel, 0);
    vipLevels = SatoriSDK::ParseIntArray(SatoriSDK::vipLevelsJson(), "\"vip_customer.levels\"");
    vipLevelIndex = Settings::GetInt(SettingsKeys::VipLevelIndex, 0);
    lastVipLevel = Settings::GetInt(SettingsKeys::LastVipLevel, 0);
}

namespace {

// Next due count of a schedule of gaps; the last gap repeats.
int32_t NextDue(const std::vector<int32_t>& gaps, int32_t& index, int32_t last) {
    // With no gaps there is nothing to index, and INT32_MAX is a count that in practice is not
    // reached.
    if (gaps.empty()) return INT32_MAX;
    const int32_t lastIndex = static_cast<int32_t>(gaps.size()) - 1;
    // The index is a reference to the manager's member, so the correction lasts for this run and
    // reaches Settings only with the next SetVipLevel or SetRateUsShown.
    if (index > lastIndex) index = lastIndex;  // in memory only
    if (index < 0) index = 0;
    // With gaps {3, 5}, index 0 and last 10, the next is due at 13. Once 13 is recorded the index
    // is 1 and the next is due at 18, then 23, as the gap of 5 repeats.
    return last + gaps[index];
}

}  // namespace

int32_t GameManager::GetNextVipLevel() {
    return NextDue(vipLevels, vipLevelIndex, lastVipLevel);
}

// Call it with the count at which the VIP customer came: the next gap is measured from there, not
// from the count at which it was due.
void GameManager::SetVipLevel(int32_t level) {
    lastVipLevel = level;
    // Moves to the next gap but stops at the last one. The size is cast to a signed type before 1
    // is taken off, so an empty list gives -1, raised to 0, and not a huge unsigned value.
    vipLevelIndex = std::min(vipLevelIndex + 1, std::max(0, static_cast<int32_t>(vipLevels.size()) - 1));
    Settings::SetInt(SettingsKeys::LastVipLevel, lastVipLevel);
    Settings::SetInt(SettingsKeys::VipLevelIndex, vipLevelIndex);
}

int32_t GameManager::GetNextRateUsLevelIndex() {
    return NextDue(rateUsLevels, rateUsLevelIndex, lastRateUsShownLevel);
}

// Works as SetVipLevel does, on the rate prompt's own list and keys, so the two schedules advance
// independently.
void GameManager::SetRateUsShown(int32_t onLevel) {
    lastRateUsShownLevel = onLevel;
    rateUsLevelIndex =
        std::min(rateUsLevelIndex + 1, std::max(0, static_cast<int32_t>(rateUsLevels.size()) - 1));
    Settings::SetInt(SettingsKeys::LastRateUsShownLevel, lastRateUsShownLevel);
    Settings::SetInt(SettingsKeys::RateUsLevelIndex, rateUsLevelIndex);
}

void GameManager::CheckForLastLevel() {
    // A drawing resumed after a kill goes on with the attempt it was.
    if (AdHelper::LastSelectedLevel() == AdHelper::LevelCompleted() && !StrokeJournal::PendingResume())
        AdHelper::SetLevelAttempt(SaturatingAdd(AdHelper::LevelAttempt(), 1));
    engine::Log::Info("LVL_" + std::to_string(AdHelper::LevelAttempt()) +
                      ":LastLvl:" + std::to_string(AdHelper::LastSelectedLevel()));
}
