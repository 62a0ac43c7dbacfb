#pragma once
// Every key the game stores in engine::Settings, in one place, so a misspelt key is a compile
// error instead of a new stored value. The texts are the names on disk: players' settings files
// hold them, so a text here never changes.
//
// Fixed keys are string_views (engine::Settings takes string_view: no allocation per call).
// Keys made at run time from a name (a design, a shop, a page) come from the functions below.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace SettingsKeys {

// ---- progress
inline constexpr std::string_view LvlDone = "LvlDone";  // levels finished
inline constexpr std::string_view LvlAttempt = "LvlAttempt";
inline constexpr std::string_view LastSelectedLevel = "LastSelectedLevel";
inline constexpr std::string_view NormalLevel = "NormalLevel";  // finished levels that were not VIP levels
inline constexpr std::string_view TotalStars = "TotalStars";
inline constexpr std::string_view GamesPlayed = "GamesPlayed";
inline constexpr std::string_view SeasonEvent = "SeasonEvent";
inline constexpr std::string_view CurLvl = "CurLvl";
inline constexpr std::string_view CurGroup = "CurGroup";
inline constexpr std::string_view CurSeasonLvl = "CurSeasonLvl";
inline constexpr std::string_view CurSeasonGroup = "CurSeasonGroup";
inline constexpr std::string_view ActualGroup = "ActualGroup";
inline constexpr std::string_view RND = "RND";  // 1 while the current group serves designs at random
inline constexpr std::string_view PrevVip = "PrevVip";
inline constexpr std::string_view completedTutorials = "completedTutorials";
inline constexpr std::string_view OBDone = "OBDone";  // the shop onboarding is done

// ---- due screens
inline constexpr std::string_view VIP = "VIP";  // 1 while a VIP customer is due
inline constexpr std::string_view NewDay = "NewDay";
inline constexpr std::string_view GiftBox = "GiftBox";
inline constexpr std::string_view CurrentDay = "CurrentDay";      // the day now running, from 1
inline constexpr std::string_view JobPay = "JobPay";              // the day's base pay; nothing writes it
inline constexpr std::string_view SpecialOffer = "SpecialOffer";  // 1 once the first start has passed

// ---- schedules of the game manager
inline constexpr std::string_view RateUsLevelIndex = "RateUsLevelIndex";
inline constexpr std::string_view LastRateUsShownLevel = "LastRateUsShownLevel";
inline constexpr std::string_view VipLevelIndex = "VipLevelIndex";
inline constexpr std::string_view LastVipLevel = "LastVipLevel";
inline constexpr std::string_view RewardedAdsWatched = "RewardedAdsWatched";
inline constexpr std::string_view RVWatched = "RVWatched";

// ---- wallet
inline constexpr std::string_view StandardCurrency = "StandardCurrency";  // decimal text: 64-bit
inline constexpr std::string_view PremiumCurrency = "PremiumCurrency";

// ---- the player's preferences
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view EffectsVolume = "EffectsVolume";
inline constexpr std::string_view Vibration = "Vibration";
inline constexpr std::string_view LeftHandControl = "LeftHandControl";
inline constexpr std::string_view BatterySaver = "BatterySaver";
inline constexpr std::string_view SelectedTattooSkin = "SelectedTattooSkin";
inline constexpr std::string_view DirectToDataControl = "DirectToDataControl";  // the consent flow was opened
inline constexpr std::string_view InkSymbols = "InkSymbols";              // 1: a shape on every colour swatch
inline constexpr std::string_view ReactionCaptions = "ReactionCaptions";  // 1: words under the reactions
inline constexpr std::string_view TextScale = "TextScale";                // percent, 100 .. 150

// ---- gun skins
inline constexpr std::string_view TattooSkinsData = "TattooSkinsData";  // JSON: the owned skins
inline constexpr std::string_view TattooSkin = "TattooSkin";  // an older form of the selection; migrated

// ---- drawing
inline constexpr std::string_view NumOfGames = "NumOfGames";  // games since the pain lesson came round
inline constexpr std::string_view PainOB = "PainOB";          // the pain lesson was shown

// ---- shops
inline constexpr std::string_view CurrentStore = "CurrentStore";

// ---- the configuration values, written at every start
inline constexpr std::string_view AdsCancelDelay = "ads.cancel.delay";
inline constexpr std::string_view FtueDrawTutorial = "ftue.draw_tutorial";
inline constexpr std::string_view FtueFillTutorial = "ftue.fill_tutorial";
inline constexpr std::string_view TattooPagePrices = "tattoo_page.prices";
inline constexpr std::string_view LevelOrder = "levelOrder";
inline constexpr std::string_view GiftBoxDailyLimit = "gift_box.daily_limit";
inline constexpr std::string_view RateUsLevel = "rateus.level";
inline constexpr std::string_view TattoosDailyLimit = "tattoos.daily_limit";
inline constexpr std::string_view TipJarReward = "tip_jar.reward";
inline constexpr std::string_view VipCustomerLevels = "vip_customer.levels";
inline constexpr std::string_view VipCustomerReward = "vip_customer.reward";
inline constexpr std::string_view EventPriorityLevel = "event_priority_level";
inline constexpr std::string_view AdditionalCounties = "additional_counties";  // sic: the stored name

// ---- the rate prompt's statistics; the two times are unix seconds as decimal text
inline constexpr std::string_view RateBoxRated = "RateBox.Rated";
inline constexpr std::string_view RateBoxLaunches = "RateBox.Launches";
inline constexpr std::string_view RateBoxCustomEvents = "RateBox.CustomEvents";
inline constexpr std::string_view RateBoxInstalledAt = "RateBox.InstalledAt";
inline constexpr std::string_view RateBoxPostponedAt = "RateBox.PostponedAt";

// ---- the level hand-over: the record of the last level's saved tattoo, committed with the
// level's counters (game/customers/CustomerFolderWriter.h)
inline constexpr std::string_view LastTattooSave = "LastTattooSave";

// ---- the gallery: the folder a picture is exported into, as the player typed it (absent or
// empty: the desktop's pictures folder)
inline constexpr std::string_view GalleryExportFolder = "GalleryExportFolder";

// Every fixed key above; a key added above belongs here too (the keys test checks this list).
inline constexpr std::array kFixed = {LvlDone,
                                      LvlAttempt,
                                      LastSelectedLevel,
                                      NormalLevel,
                                      TotalStars,
                                      GamesPlayed,
                                      SeasonEvent,
                                      CurLvl,
                                      CurGroup,
                                      CurSeasonLvl,
                                      CurSeasonGroup,
                                      ActualGroup,
                                      RND,
                                      PrevVip,
                                      completedTutorials,
                                      OBDone,
                                      VIP,
                                      NewDay,
                                      GiftBox,
                                      RateUsLevelIndex,
                                      LastRateUsShownLevel,
                                      VipLevelIndex,
                                      LastVipLevel,
                                      RewardedAdsWatched,
                                      RVWatched,
                                      StandardCurrency,
                                      PremiumCurrency,
                                      MusicVolume,
                                      EffectsVolume,
                                      Vibration,
                                      LeftHandControl,
                                      BatterySaver,
                                      SelectedTattooSkin,
                                      TattooSkinsData,
                                      TattooSkin,
                                      NumOfGames,
                                      PainOB,
                                      CurrentStore,
                                      AdsCancelDelay,
                                      FtueDrawTutorial,
                                      FtueFillTutorial,
                                      TattooPagePrices,
                                      LevelOrder,
                                      GiftBoxDailyLimit,
                                      RateUsLevel,
                                      TattoosDailyLimit,
                                      TipJarReward,
                                      VipCustomerLevels,
                                      VipCustomerReward,
                                      EventPriorityLevel,
                                      AdditionalCounties,
                                      RateBoxRated,
                                      RateBoxLaunches,
                                      RateBoxCustomEvents,
                                      RateBoxInstalledAt,
                                      RateBoxPostponedAt,
                                      CurrentDay,
                                      JobPay,
                                      SpecialOffer,
                                      LastTattooSave,
                                      DirectToDataControl,
                                      GalleryExportFolder,
                                      InkSymbols,
                                      ReactionCaptions,
                                      TextScale};

// ---- keys made from a name

// A design's state: its best stars, or a negative marker of the customer flow or the book. The
// key is the name of the design's `tattoo` picture itself.
[[nodiscard]] inline std::string_view Design(std::string_view designName) {
    return designName;
}

// 1 once the shop at `location` is bought; the key is the location itself.
[[nodiscard]] inline std::string_view ShopUnlocked(std::string_view location) {
    return location;
}

// A shop section's JSON state: "<location>_<idName>".
[[nodiscard]] inline std::string ShopSection(std::string_view location, std::string_view idName) {
    std::string key;
    key.reserve(location.size() + 1 + idName.size());
    key.append(location).append("_").append(idName);
    return key;
}

// The designs of book page `index`, as the configuration orders them: "levelOrderInPage<index>".
inline constexpr std::string_view kPageOrderPrefix = "levelOrderInPage";
[[nodiscard]] inline std::string PageOrder(int32_t index) {
    return std::string(kPageOrderPrefix) + std::to_string(index);
}

// Rewarded ads watched so far for a gun skin: "<nonLocalizedName>_AdsWatched".
[[nodiscard]] inline std::string AdsWatched(std::string_view skinName) {
    return std::string(skinName) + "_AdsWatched";
}

// 1 once book page `page` (counted from 1) was opened by a rewarded ad: "Page<page>".
[[nodiscard]] inline std::string Page(int32_t page) {
    return "Page" + std::to_string(page);
}

// Where a stored value that could not be read is kept aside: "<key>.corrupt".
inline constexpr std::string_view kCorruptSuffix = ".corrupt";
[[nodiscard]] inline std::string Corrupt(std::string_view key) {
    return std::string(key) + std::string(kCorruptSuffix);
}

// ---- the drawing under way, kept while it is drawn so a killed game resumes it (StrokeJournal)
inline constexpr std::string_view StrokeJournalHead = "StrokeJournal.Head";      // the log's header
inline constexpr std::string_view StrokeJournalChunks = "StrokeJournal.Chunks";  // chunks stored
// Chunk `n` (from 0) of the journal's events: "StrokeJournal.<n>".
[[nodiscard]] inline std::string StrokeJournalChunk(int32_t n) {
    return "StrokeJournal." + std::to_string(n);
}

}  // namespace SettingsKeys
