#pragma once
// The configuration facade: the game's tuning values, each stored in settings under a fixed
// key. The built-in values are written at every start by UpdateRemoteConfigValues, which reports
// each value that changed; readers then read the stored value through these properties.
// No outside service is contacted.
#include <cstdint>
#include <string>
#include <vector>

#include "game/publisher/TarvoAnalytics.h"

class SatoriSDK {
  public:
    // Seconds before the day-completed screen shows its cancel button.
    static float no_thanks_appear_delay();
    // Names of the designs of the outline and the fill tutorial.
    static std::string ftue_draw_tutorial_tattoo();
    static std::string ftue_fill_tutorial_tattoo();
    // JSON array of the stars each book page needs, page 1 first.
    static std::string tattoo_page_pricesJson();
    // JSON array: entry i names the authored group that becomes book page i + 1.
    static std::string levelOrderJson();
    // JSON array: the designs of page `pageOrderIndex`, in order.
    static std::string pageOrderJson();
    static int32_t pageOrderIndex;
    // A gift box is due every this many games played.
    static int32_t giftBoxDay();
    static void Set_giftBoxDay(int32_t value);
    // JSON array of the gaps, in games played, between rate prompts.
    static std::string rate_us_levelsJson();
    // Games played per day.
    static int32_t tattoosPerDay();
    // The day's pay is this times the stored "JobPay".
    static float RvTipJarCash();
    static void Set_RvTipJarCash(float value);
    // JSON array of the gaps, in games played, between VIP customers.
    static std::string vipLevelsJson();
    static int32_t VIPReward();
    static PriorityLevel eventPriorityLevel();
    // JSON array of country codes that receive every analytics event.
    static std::string additionalCountriesJson();

    // Writes every built-in value, reporting the changed ones, and hands back the parsed level
    // order, one page order per level-order entry, and the additional countries. Synchronous:
    // the values are built in, so the work is done when it returns.
    static void UpdateRemoteConfigValues(std::vector<int32_t>& levelOrderValues,
                                         std::vector<std::vector<int32_t>>& pageOrder,
                                         std::vector<std::string>& additionalCountries);

    // The key of the page order for a page index ("levelOrderInPage" + index).
    static std::string PageOrderKey(int32_t index);
    // JSON parsing used for the stored arrays; a text that is not an array of that kind gives an
    // empty array and one error line naming `what`.
    static std::vector<int32_t> ParseIntArray(const std::string& json, const std::string& what);
    static std::vector<std::string> ParseStringArray(const std::string& json, const std::string& what);

    static void ResetForTests() { pageOrderIndex = 0; }

  private:
    static void Set_no_thanks_appear_delay(float value);
    static void Set_ftue_draw_tutorial_tattoo(const std::string& value);
    static void Set_ftue_fill_tutorial_tattoo(const std::string& value);
    static void Set_tattoo_page_pricesJson(const std::string& value);
    static void Set_levelOrderJson(const std::string& value);
    static void Set_pageOrderJson(const std::string& value);
    static void Set_rate_us_levelsJson(const std::string& value);
    static void Set_tattoosPerDay(int32_t value);
    static void Set_vipLevelsJson(const std::string& value);
    static void Set_VIPReward(int32_t value);
    static void Set_eventPriorityLevel(PriorityLevel value);
    static void Set_additionalCountriesJson(const std::string& value);
};
