// The wallet through the real game scene: loading, the two messages, saving, bad stored text.
#include "game/core/Wallet.h"

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

namespace {

using GE = GameEvents;
using testing_support::GameHarness;

// Checks the wallet as the running game uses it: balances are loaded from settings at start,
// changed by messages and written back. Adding and subtracting both save and announce the new
// balance, while a currency assigned directly stays unsaved until a message makes the wallet save.
// A stored value that cannot be read gives way to the starting balance, and the unreadable value
// is kept under a separate key. Restart is what makes the wallet load again.
TEST(WalletTest, NewPlayerStartsWithTheStartingBalance) {
    GameHarness game;
    game.Start();
    const Wallet& wallet = game.gameManager()->wallet;
    EXPECT_EQ(wallet.standardCurrency.Value(), 100);
    EXPECT_EQ(wallet.premiumCurrency.Value(), 0);
}

TEST(WalletTest, MessagesChangeSaveAndAnnounce) {
    GameHarness game;
    game.Start();
    Wallet& wallet = game.gameManager()->wallet;
    std::vector<int64_t> announced;
    GE::Subscribe<GE::UpdatedWallet>([&](const GE::UpdatedWallet& m) {
        announced.push_back(m.standard);
        EXPECT_EQ(m.premium, 0);
    });
    std::string homeText = "untouched";
    wallet.homeCurrencyText = [&](const std::string& t) { homeText = t; };

    // The starting 100 counts too: 100 + 1,234,467 = 1,234,567.
    GE::Publish(GE::AddToWallet{1234467, 5});
    EXPECT_EQ(wallet.standardCurrency.Value(), 1234567);
    // The standard balance is stored as plain digits in a string and the premium one as an int, so
    // each needs its own getter.
    EXPECT_EQ(game.GetString(SettingsKeys::StandardCurrency), "1234567");
    EXPECT_EQ(game.GetInt(SettingsKeys::PremiumCurrency), 5);
    EXPECT_EQ(homeText, "untouched")
        << "adding leaves the home screen's text to the screens that count it up";

    GE::Publish(GE::AddToWallet{0, -3});  // ignored amounts, but still saved and announced
    // Taking more than the balance holds goes through: 1,234,567 - 2,000,000 = -765,433. Unlike
    // adding, it also refreshes the home screen's text.
    GE::Publish(GE::SubstractFromWallet{2000000, 0});
    EXPECT_EQ(wallet.standardCurrency.Value(), -765433) << "the wallet does not guard the balance";
    EXPECT_EQ(homeText, "-765,433");
    // The repeated 1234567 comes from the ignored add, which announces an unchanged balance.
    EXPECT_EQ(announced, (std::vector<int64_t>{1234567, 1234567, -765433}));
    EXPECT_EQ(FormatCash(1234567), "1,234,567");
}

TEST(WalletTest, CheckInterstitialSavesAtOnceAndARestartResumesTheBalance) {
    GameHarness game;
    game.Start();
    game.gameManager()->wallet.standardCurrency = 777;  // changed without a message: not saved yet
    // The fallback text distinguishes a key that was never written from a stored value, and shows
    // that loading alone does not save the starting balance.
    EXPECT_EQ(game.GetString(SettingsKeys::StandardCurrency, "absent"), "absent");
    GE::Publish(GE::CheckInterstitial{});
    EXPECT_EQ(game.GetString(SettingsKeys::StandardCurrency), "777");
    game.Restart();
    EXPECT_EQ(game.gameManager()->wallet.standardCurrency.Value(), 777);
}

TEST(WalletTest, StoredBalanceThatIsNotANumberFallsBackAndIsKept) {
    GameHarness game;
    game.Start();
    engine::Settings::SetString(SettingsKeys::StandardCurrency, "12abc");
    // Capturing starts after the first start, so only the lines of the restart are counted.
    testing_support::LogCapture capture;
    game.Restart();
    EXPECT_EQ(capture.CountContaining("StandardCurrency"), 1) << capture.Dump();
    // The whole text has to be a number; accepting the leading digits would have given 12 instead
    // of 100.
    EXPECT_EQ(game.gameManager()->wallet.standardCurrency.Value(), 100);
    EXPECT_EQ(game.GetString("StandardCurrency.corrupt"), "12abc");
}

// A balance stored with another type is as unreadable as bad text: kept, not silently replaced.
TEST(WalletTest, StoredBalanceOfAnotherTypeFallsBackAndIsKeptAsStored) {
    struct Case {
        const char* key;
        void (*store)(std::string_view key);
        const char* type;
    };
    const Case cases[] = {
        {"StandardCurrency", [](std::string_view k) { engine::Settings::SetInt(k, 5000); }, "int"},
        {"StandardCurrency", [](std::string_view k) { engine::Settings::SetFloat(k, 5000.5f); }, "float"},
        {"PremiumCurrency", [](std::string_view k) { engine::Settings::SetString(k, "7"); }, "string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " stored as " + c.type);
        GameHarness game;
        game.Start();
        c.store(c.key);
        testing_support::LogCapture capture;
        game.Restart();
        EXPECT_EQ(capture.CountContaining(c.key), 1) << capture.Dump();
        EXPECT_EQ(game.gameManager()->wallet.standardCurrency.Value(), 100);
        EXPECT_EQ(game.gameManager()->wallet.premiumCurrency.Value(), 0);
        const std::string corrupt = SettingsKeys::Corrupt(c.key);
        // The type is checked as well as the key, because turning the value into text would lose
        // how it was stored.
        EXPECT_EQ(engine::Settings::TypeOf(corrupt), c.type);
        if (std::string_view(c.type) == "int") EXPECT_EQ(engine::Settings::GetInt(corrupt), 5000);
    }
}

TEST(WalletTest, CashFormatGroupsThousands) {
    struct Case {
        int64_t amount;
        const char* text;
    };
    // 999 and 1000 lie on either side of the first separator, and 100000 must not start with one.
    // INT64_MIN has no positive counterpart in 64 bits, so simply negating it before formatting
    // would overflow.
    for (const Case& c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12345, "12,345"}, Case{100000, "100,000"},
          Case{-1234, "-1,234"}, Case{INT64_MIN, "-9,223,372,036,854,775,808"}}) {
        EXPECT_EQ(FormatCash(c.amount), c.text) << c.amount;
    }
}

}  // namespace
