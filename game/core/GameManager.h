#pragma once
// The one central component of the Game scene. Its Awake creates the message bus, publishes
// itself as Instance and initialises the controllers in a fixed order; it keeps the current
// level and group in stored settings, holds the wallet, saves it whenever a level ends, and
// mirrors every log line in its on-screen log panel.
//
// Controllers the game manager initialises, in this order (those present in the scene):
// DrawViewController, CompleteToastController, Wallet, TattooGunSkinController,
// ReturningCustomers, CharactersConfig, DayCompletedViewController, GiftBoxViewController,
// SpecialOfferViewController, VIPViewController, StoreUpgradeController, UpgradesManager.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/Wallet.h"

class GameManager : public engine::Behaviour {
public:
    // ---- process-wide values ----
    static engine::Ref<GameManager> Instance;
    static int32_t SelectedLevel;  // design picked in the tattoo book, served next; -1 none
    static int32_t SelectedGroup;
    static bool doChange;          // set by a book pick, cleared when the customer flow serves it
    static bool showLogs;          // the on-screen log panel is shown

    // Stored progress, read afresh on every access. Level and group live under season keys
    // while the seasonal event is on.
    static int32_t SeasonEvent();
    static void SetSeasonEvent(int32_t value);
    static int32_t CurrentLevel();
    static void SetCurrentLevel(int32_t value);
    static int32_t CurrentGroup();
    static void SetCurrentGroup(int32_t value);

    // ---- scene references ----
    Wallet wallet;
    engine::Ref<engine::Object> logHolder;  // the log panel; shown exactly while showLogs
    // The panel's text widget, wired by the scene; receives the whole text when it changes.
    std::function<void(const std::string&)> gameLogs;

    // The log panel's text: every message since start, with colour tags.
    [[nodiscard]] const std::string& LogsText() const { return logsText_; }
    // The copy button's handler: the panel's whole text onto the clipboard.
    void CopyLogs() const;

    // Appends one message as the log panel shows it.
    static void AppendLogLine(std::string& text, const std::string& message, const std::string& stackTrace,
                              engine::LogType type);

    // Back to the state of a fresh process; for tests.
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitControllers();

    std::string logsText_;
    bool logsDirty_ = false;
    engine::Log::SubscriberId logSubscription_ = 0;
};
