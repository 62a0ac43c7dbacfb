// The game manager's start-up and stored properties, and the log panel's text.
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "game/core/GameEvents.h"
#include "game/core/SettingsKeys.h"
#include "game/services/AdHelper.h"
#include "tests/support/AssertListener.h"
#include "tests/support/GameHarness.h"

namespace {

using testing_support::GameHarness;

// The counters are read through their accessors, so these are the values a caller sees when no key
// has been saved: -1 for the level, 0 for the group.
TEST(GameManagerTest, FirstStartWithNothingStored) {
    GameHarness game;
    game.Start();
    ASSERT_NE(game.gameManager(), nullptr);
    EXPECT_TRUE(GameEvents::IsInitialized());
    EXPECT_EQ(GameManager::CurrentLevel(), -1);
    EXPECT_EQ(GameManager::CurrentGroup(), 0);
    EXPECT_EQ(GameManager::SeasonEvent(), 0);
    // A read alone could not tell a stored 0 from a missing key that defaults to 0, so the key's
    // presence is checked too.
    EXPECT_TRUE(game.HasKey(SettingsKeys::SeasonEvent))
        << "the event is switched off explicitly at every start";
    for (int32_t counter :
         {AdHelper::LevelCompleted(), AdHelper::LastSelectedLevel(), AdHelper::NormalLevelCount()})
        EXPECT_EQ(counter, 0);
    EXPECT_EQ(AdHelper::LevelAttempt(), 1) << "the start counts the first attempt";
}

// The same setters write to different keys depending on the event. With it off, 4 and 2 go to the
// normal keys; with it on, 7 and 1 go to the season keys. After the restart the event is off, so
// the getters give 4 and 2 again while the season's 7 stays stored.
TEST(GameManagerTest, SeasonKeysAreSeparateAndTheEventIsOffAfterARestart) {
    GameHarness game;
    game.Start();
    GameManager::SetCurrentLevel(4);
    GameManager::SetCurrentGroup(2);
    GameManager::SetSeasonEvent(1);
    GameManager::SetCurrentLevel(7);
    GameManager::SetCurrentGroup(1);
    EXPECT_EQ(game.GetInt(SettingsKeys::CurLvl), 4);
    EXPECT_EQ(game.GetInt(SettingsKeys::CurSeasonLvl), 7);
    EXPECT_EQ(game.GetInt(SettingsKeys::CurGroup), 2);
    EXPECT_EQ(game.GetInt(SettingsKeys::CurSeasonGroup), 1);
    EXPECT_EQ(GameManager::CurrentLevel(), 7);
    game.Restart();
    EXPECT_EQ(GameManager::SeasonEvent(), 0);
    EXPECT_EQ(GameManager::CurrentLevel(), 4);
    EXPECT_EQ(GameManager::CurrentGroup(), 2);
    EXPECT_EQ(game.GetInt(SettingsKeys::CurSeasonLvl), 7);
}

TEST(GameManagerTest, LogPanelTagsWarningsYellowAndErrorsRed) {
    GameHarness game;
    game.Start();
    GameManager& gm = *game.gameManager();
    // Start-up may already have logged lines, so only the text past this length is compared.
    const size_t before = gm.LogsText().size();
    engine::Log::Info("hello");
    engine::Log::Warning("careful");
    engine::Log::Error("broken");
    // Has to exist before the assert is written, so that the assert is expected when it arrives.
    testing_support::ExpectAsserts expect("wrong");
    engine::Log::Write(engine::LogType::Assert, "wrong", "at Foo()");
    const std::string added = gm.LogsText().substr(before);
    // Each entry is a newline, the type, the message, a row of dashes and then the stack text,
    // which only the assert supplies here. The colour tag wraps the whole entry, stack included.
    EXPECT_EQ(added,
              "\nLog: hello---------"
              "\n<color=#FFFF00>Warning: careful---------</color>"
              "\n<color=#FF0000>Error: broken---------</color>"
              "\n<color=#FF0000>Assert: wrong---------at Foo()</color>");
    gm.CopyLogs();
    EXPECT_EQ(engine::Platform::GetClipboard(), gm.LogsText());
}

// A long run logs for hours: the panel keeps the newest lines within its bound, whole lines.
TEST(GameManagerTest, LogPanelIsARingOfTheNewestLines) {
    GameHarness game;
    game.Start();
    GameManager& gm = *game.gameManager();
    const std::string filler(100, '.');
    // Each line is over 120 characters, so the run adds up to more than 600,000; the total must
    // pass the limit for any trimming to happen.
    for (int i = 0; i < 5000; ++i) engine::Log::Info("line " + std::to_string(i) + " " + filler);
    const std::string& text = gm.LogsText();
    EXPECT_LE(text.size(), GameManager::kLogsTextLimit);
    // The lower bound catches trimming that throws away far more than needed.
    EXPECT_GE(text.size(), GameManager::kLogsTextLimit / 2);
    EXPECT_TRUE(text.starts_with("\nLog: line ")) << text.substr(0, 40);
    EXPECT_TRUE(text.ends_with("\nLog: line 4999 " + filler + "---------"));
}

TEST(GameManagerTest, LogPanelIsShownExactlyWhileShowLogs) {
    GameHarness game;
    game.Start();
    GameManager& gm = *game.gameManager();
    engine::Object& panel = engine::CreateObject("LogPanel");
    gm.logHolder = &panel;
    std::string shown;
    // Captures the text handed to the panel, so the test can tell that it was refreshed as well as
    // switched on.
    gm.gameLogs = [&](const std::string& text) { shown = text; };
    game.Step();
    EXPECT_FALSE(panel.activeSelf());
    GameManager::showLogs = true;
    engine::Log::Info("visible");
    game.Step();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_NE(shown.find("visible"), std::string::npos);
}

TEST(PlayCountersTest, VipLevelFlagIsRunTimeOnly) {
    GameHarness game;
    game.Start();
    AdHelper::SetLevelCompleted(3);
    AdHelper::VipLevelPlayed = true;
    game.Restart();
    EXPECT_EQ(AdHelper::LevelCompleted(), 3);
    EXPECT_EQ(game.GetInt(AdHelper::LevelCompletePfString), 3);
    EXPECT_FALSE(AdHelper::VipLevelPlayed);
}

}  // namespace
