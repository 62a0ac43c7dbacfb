#pragma once
// The player's two balances: the standard cash and a premium currency. Changed only through
// the AddToWallet and SubstractFromWallet messages; every change is saved at once and
// announced with UpdatedWallet. Held by the game manager.
#include <cstdint>
#include <functional>
#include <string>

#include "game/core/ReactiveProperty.h"

class Wallet {
  public:
    // The balance a new player starts with, as decimal text; the scene may set another.
    std::string currency = "100";
    ReactiveProperty<int64_t> standardCurrency;
    ReactiveProperty<int32_t> premiumCurrency;

    // The home screen's cash text; wired by the scene to the main overlay's currencyText.
    std::function<void(const std::string&)> homeCurrencyText;

    // Loads the balances, then subscribes to the wallet messages. Called once, after the bus exists.
    void Init();
    void SaveCurrency();

  private:
    void InitializeCurrency();
    void OnAddToWallet(int64_t standard, int32_t premium);
    void OnSubstractFromWallet(int64_t standard, int32_t premium);
};

// Cash as the screens show it: digits grouped by thousands with a comma ("1,234,567").
// Negative balances show a leading minus ("-1,234").
std::string FormatCash(int64_t amount);

// A counter's text: grouped digits up to 9,999,999, then three figures and a unit ("12.3M",
// "456M", "7.8B"), so the largest counts still fit a counter pill. Rounds down: a counter never
// shows more than there is.
std::string FormatCounter(int64_t amount);

// Parses a whole decimal number as stored for the balance; false when the text is not one.
bool ParseCash(const std::string& text, int64_t& out);
