/*
 * Holds the two currency balances, restores them from settings and saves them after changes. Init
 * loads the balances before it subscribes, so an add or subtract event works on restored values
 * and is not overwritten by the load. Each event adjusts the balances, saves both and then
 * publishes UpdatedWallet. The standard balance is stored as text, which ParseCash reads back, and
 * the premium one as an int.
 */
#include "game/core/Wallet.h"

#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/GameEvents.h"
#include "game/core/SaturatingAdd.h"
#include "game/core/SettingsKeys.h"

using engine::Settings;

// Succeeds only when the whole text is one number that fits: "+250" gives 250, while an empty
// text, "12a" and an out-of-range number return false. The plus is skipped by hand because
// from_chars does not accept one. On failure out may already have been changed, as "12a" leaves 12
// in it.
bool ParseCash(const std::string& text, int64_t& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end;
}

std::string FormatCash(int64_t amount) {
    const bool negative = amount < 0;
    // Work in unsigned so the most negative value has a magnitude too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    const size_t lead = digits.size() % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        // lead is the size of a short first group. For 1234567 it is 1, so commas go before
        // indexes 1 and 4, giving 1,234,567. Adding 3 before subtracting lead keeps the unsigned
        // value from wrapping.
        if (i != 0 && (i + 3 - lead) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

std::string FormatCounter(int64_t amount) {
    constexpr int64_t kFullUpTo = 9'999'999;
    // Amounts up to seven digits are written in full, so 9,999,999 stays as it is and 10,000,000
    // becomes 10.0M.
    if (amount <= kFullUpTo && amount >= -kFullUpTo) return FormatCash(amount);
    const bool negative = amount < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    static constexpr struct {
        uint64_t size;
        char unit;
    } kUnits[] = {{1'000'000'000'000'000'000ULL, 'E'},
                  {1'000'000'000'000'000ULL, 'P'},
                  {1'000'000'000'000ULL, 'T'},
                  {1'000'000'000ULL, 'B'},
                  {1'000'000ULL, 'M'}};
    for (const auto& u : kUnits) {
        // Units run from largest to smallest, so the first one that fits is the right one.
        if (magnitude < u.size) continue;
        const uint64_t whole = magnitude / u.size;
        // One decimal while the whole part has a single digit or two; none from three digits on.
        std::string out = std::to_string(whole);
        // The decimal is cut, not rounded: 12,990,000 leaves a remainder of 990,000, which divided
        // by 100,000 gives 9, hence 12.9M. From 100 up it is dropped, so 123,900,000 shows as
        // 123M.
        if (whole < 100) out += "." + std::to_string(magnitude % u.size / (u.size / 10));
        return (negative ? "-" : "") + out + u.unit;
    }
    return FormatCash(amount);
}

void Wallet::Init() {
    InitializeCurrency();
    GameEvents::Subscribe<GameEvents::AddToWallet>(
        [this](const GameEvents::AddToWallet& m) { OnAddToWallet(m.standard, m.premium); });
    GameEvents::Subscribe<GameEvents::SubstractFromWallet>(
        [this](const GameEvents::SubstractFromWallet& m) { OnSubstractFromWallet(m.standard, m.premium); });
}

void Wallet::InitializeCurrency() {
    int64_t start = 0;
    if (!ParseCash(currency, start)) {
        engine::Log::Error("Wallet: the starting balance '" + currency +
                           "' is not a whole number; starting from 0");
        // A failed parse may have left a partial number in start, so it is cleared again.
        start = 0;
    }
    int64_t standard = start;
    // Every unreadable stored balance (bad text, another type) is kept under its ".corrupt"
    // key, exactly as stored, before the next save overwrites it.
    const std::string_view standardKey = SettingsKeys::StandardCurrency;
    if (Settings::HasKey(standardKey)) {
        const bool isText = Settings::TypeOf(standardKey) == "string";
        const std::string stored = isText ? Settings::GetString(standardKey) : std::string();
        if (!isText || !ParseCash(stored, standard)) {
            engine::Log::Error("Wallet: stored \"StandardCurrency\" " +
                               (isText ? "'" + stored + "' is not a whole number"
                                       : "is stored as " + std::string(Settings::TypeOf(standardKey))) +
                               "; starting from " + currency +
                               " and keeping it under \"StandardCurrency.corrupt\"");
            Settings::CopyKey(standardKey, SettingsKeys::Corrupt(standardKey));
            // This also undoes a partial parse, which could have left 12 from "12a" in standard.
            standard = start;
        }
    }
    standardCurrency = standard;
    const std::string_view premiumKey = SettingsKeys::PremiumCurrency;
    int32_t premium = 0;
    if (Settings::HasKey(premiumKey)) {
        if (Settings::TypeOf(premiumKey) == "int") {
            premium = Settings::GetInt(premiumKey, 0);
        } else {
            engine::Log::Error("Wallet: stored \"PremiumCurrency\" is stored as " +
                               std::string(Settings::TypeOf(premiumKey)) +
                               "; starting from 0 and keeping it under \"PremiumCurrency.corrupt\"");
            // premium is still 0 here, so the balance starts from 0 once the stored value has been
            // copied.
            Settings::CopyKey(premiumKey, SettingsKeys::Corrupt(premiumKey));
        }
    }
    premiumCurrency = premium;
}

void Wallet::SaveCurrency() {
    Settings::SetString(SettingsKeys::StandardCurrency, std::to_string(standardCurrency.Value()));
    Settings::SetInt(SettingsKeys::PremiumCurrency, premiumCurrency.Value());
}

void Wallet::OnAddToWallet(int64_t standard, int32_t premium) {
    // Zero and negative amounts are ignored, so an add event cannot lower a balance; the save and
    // the event below still happen.
    if (standard > 0) standardCurrency = SaturatingAdd(standardCurrency.Value(), standard);
    if (premium > 0) premiumCurrency = SaturatingAdd(premiumCurrency.Value(), premium);
    // Saved before publishing, so a listener that reads the settings finds the new balances.
    SaveCurrency();
    GameEvents::Publish(GameEvents::UpdatedWallet{standardCurrency.Value(), 0});
}

void Wallet::OnSubstractFromWallet(int64_t standard, int32_t premium) {
    // The guard also keeps the negation in range: the lowest int64 has no positive counterpart,
    // but it does not pass the test for a positive amount.
    if (standard > 0) standardCurrency = SaturatingAdd(standardCurrency.Value(), -standard);
    if (premium > 0) premiumCurrency = SaturatingAdd(premiumCurrency.Value(), -premium);
    if (homeCurrencyText) homeCurrencyText(FormatCounter(standardCurrency.Value()));
    SaveCurrency();
    GameEvents::Publish(GameEvents::UpdatedWallet{standardCurrency.Value(), 0});
}
