/*
 * Brings the Game scene up in two stages, runs its log panel and reads and writes the stored level
 * and group. Awake hooks the log, switches the season off, publishes Instance, creates the message
 * bus and only then initialises the controllers; Start applies the configuration. Log lines
 * collect in one text buffer, and Update hands that buffer to the panel when it has changed and
 * the panel is shown. OnDestroy drops the log hook and the published Instance.
 */
#include "game/core/GameManager.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "game/catalogue/TattooGunSkinController.h"
#include "game/core/GameEvents.h"
#include "game/core/SettingsKeys.h"
#include "game/customers/CharactersConfig.h"
#include "game/drawing/DrawViewController.h"
#include "game/rewards/CompleteToastController.h"
#include "game/rewards/DayCompletedViewController.h"
#include "game/rewards/GiftBoxViewController.h"
#include "game/rewards/SpecialOfferViewController.h"
#include "game/rewards/VIPViewController.h"
#include "game/shop/StoreUpgradeController.h"
#include "game/shop/UpgradesManager.h"

using engine::Settings;

engine::Ref<GameManager> GameManager::Instance;
int32_t GameManager::SelectedLevel = -1;
int32_t GameManager::SelectedGroup = -1;
bool GameManager::doChange = false;
bool GameManager::showLogs = false;

int32_t GameManager::SeasonEvent() {
    return Settings::GetInt(SettingsKeys::SeasonEvent, 0);
}
void GameManager::SetSeasonEvent(int32_t value) {
    Settings::SetInt(SettingsKeys::SeasonEvent, value);
}

// The season flag picks the key on each call, so changing it switches to the other stored level at
// once without copying anything. With nothing stored the level is -1, while the group below starts
// at 0.
int32_t GameManager::CurrentLevel() {
    return Settings::GetInt(SeasonEvent() == 1 ? SettingsKeys::CurSeasonLvl : SettingsKeys::CurLvl, -1);
}
void GameManager::SetCurrentLevel(int32_t value) {
    Settings::SetInt(SeasonEvent() == 1 ? SettingsKeys::CurSeasonLvl : SettingsKeys::CurLvl, value);
}

int32_t GameManager::CurrentGroup() {
    return Settings::GetInt(SeasonEvent() == 1 ? SettingsKeys::CurSeasonGroup : SettingsKeys::CurGroup, 0);
}
void GameManager::SetCurrentGroup(int32_t value) {
    Settings::SetInt(SeasonEvent() == 1 ? SettingsKeys::CurSeasonGroup : SettingsKeys::CurGroup, value);
}

// Clears the process-wide values only; stored settings keep theirs.
void GameManager::ResetStatics() {
    Instance.Reset();
    SelectedLevel = -1;
    SelectedGroup = -1;
    doChange = false;
    showLogs = false;
}

void GameManager::AppendLogLine(std::string& text, const std::string& message, const std::string& stackTrace,
                                engine::LogType type) {
    // Stays null for the other log types, which then get neither an opening nor a closing tag.
    const char* colour = nullptr;
    if (type == engine::LogType::Warning) colour = "<color=#FFFF00>";
    if (type == engine::LogType::Error || type == engine::LogType::Assert) colour = "<color=#FF0000>";
    text += '\n';
    if (colour) text += colour;
    text += engine::LogTypeName(type);
    text += ": ";
    text += message;
    text += "---------";
    text += stackTrace;
    if (colour) text += "</color>";
}

void GameManager::Awake() {
    // The log panel mirrors every log line from here on.
    logSubscription_ = engine::Log::Subscribe(
        [this](const std::string& message, const std::string& stackTrace, engine::LogType type) {
            AppendLogLine(logsText_, message, stackTrace, type);
            // A ring of the newest lines: a long run must not keep every line for ever.
            if (logsText_.size() > kLogsTextLimit) {
                // Trims to at most three quarters of the limit, so the cut is not repeated for
                // every new line. With 66,000 bytes the search for a line break starts at 16,848
                // and everything before the break goes. If the last 49,152 bytes hold no break,
                // the whole text is dropped.
                const size_t cut = logsText_.find('\n', logsText_.size() - kLogsTextLimit * 3 / 4);
                logsText_.erase(0, cut == std::string::npos ? logsText_.size() : cut);
            }
            logsDirty_ = true;
        });
    // The seasonal event is off at every start.
    SetSeasonEvent(0);
    // Set before InitControllers, so a controller's Init can already reach the manager through
    // Instance.
    Instance = this;
    GameEvents::Init();
    InitControllers();
    // The wallet is saved whenever a level ends.
    GameEvents::Subscribe<GameEvents::CheckInterstitial>(
        [this](const GameEvents::CheckInterstitial&) { wallet.SaveCurrency(); });
    AddPayoutCounter();
}

void GameManager::Start() {
    ImplementRemoteConfigValues();
}

// In the fixed order; controllers that later parts of the game add slot into their places.
void GameManager::InitControllers() {
    if (auto* draw = drawViewController.get()) draw->Init();
    if (auto* toast = completeToastController.get()) toast->Init();
    wallet.Init();
    if (auto* skins = tattooGunSkinController.get()) skins->Init();
    returningCustomers.Init();
    if (charactersConfig) charactersConfig->Init();
    if (auto* day = dayCompleteController.get()) day->Init();
    if (auto* gift = giftBoxViewController.get()) gift->Init();
    if (auto* offer = specialOfferViewController.get()) offer->Init();
    if (auto* vip = vipViewController.get()) vip->Init();
    if (auto* store = storeUpgradeController.get()) store->Init();
    if (auto* upgrades = upgradesManager.get()) upgrades->Init();
}

void GameManager::Update() {
    // Compares first, so SetActive is called only when the panel has to change.
    if (logHolder && logHolder->activeSelf() != showLogs) logHolder->SetActive(showLogs);
    // The flag stays set while the panel is hidden, so lines logged meanwhile appear as soon as it
    // opens.
    if (logsDirty_ && gameLogs && showLogs) {
        gameLogs(logsText_);
        logsDirty_ = false;
    }
}

void GameManager::OnDestroy() {
    // The log callback captures this, so it must not outlive the component.
    engine::Log::Unsubscribe(logSubscription_);
    // Another manager that has since published itself stays in place.
    if (Instance == this) Instance.Reset();
}

void GameManager::CopyLogs() const {
    engine::Platform::SetClipboard(logsText_);
}
