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
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/Wallet.h"
#include "game/customers/ReturningCustomers.h"

class AudioManager;
class CharacterManager;
class CharactersConfig;
class CompleteToastController;
class CompletitionChecker;
class DayCompletedViewController;
class GiftBoxViewController;
class DrawViewController;
class MainOverlayController;
class StoreUpgradeController;
class SpecialOfferViewController;
class TattooConfig;
class TattooGunSkinConfig;
class TattooGunSkinController;
class TattooBookController;
class UpgradesManager;
class VIPViewController;
class GalleryController;
namespace engine {
class ParticleSystem;
}

class GameManager : public engine::Behaviour {
  public:
    // ---- process-wide values ----
    static engine::Ref<GameManager> Instance;
    static int32_t SelectedLevel;  // design picked in the tattoo book, served next; -1 none
    static int32_t SelectedGroup;
    static bool doChange;  // set by a book pick, cleared when the customer flow serves it
    static bool showLogs;  // the on-screen log panel is shown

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
    engine::Ref<AudioManager> audioManager;
    std::shared_ptr<TattooGunSkinConfig> tattooGunSkinConfig;
    engine::Ref<CompletitionChecker> completitionChecker;
    engine::Ref<MainOverlayController> mainOverlayController;
    engine::Ref<DrawViewController> drawViewController;
    engine::Ref<CompleteToastController> completeToastController;
    engine::Ref<TattooGunSkinController> tattooGunSkinController;
    std::shared_ptr<CharactersConfig> charactersConfig;
    engine::Ref<CharacterManager> characterManager;
    // Played when a customer leaves: hearts for three stars, coloured bursts for fewer.
    engine::Ref<engine::ParticleSystem> heartVfx;
    engine::Ref<engine::ParticleSystem> otherVfx;
    engine::Ref<DayCompletedViewController> dayCompleteController;
    engine::Ref<GiftBoxViewController> giftBoxViewController;
    engine::Ref<SpecialOfferViewController> specialOfferViewController;
    engine::Ref<VIPViewController> vipViewController;
    engine::Ref<UpgradesManager> upgradesManager;
    engine::Ref<StoreUpgradeController> storeUpgradeController;
    engine::Ref<TattooBookController> tattooBookController;
    engine::Ref<GalleryController> galleryController;
    // Not a scene component: the game manager makes it with itself.
    ReturningCustomers returningCustomers;
    engine::Ref<engine::Object> logHolder;  // the log panel; shown exactly while showLogs
    // The panel's text widget, wired by the scene; receives the whole text when it changes.
    std::function<void(const std::string&)> gameLogs;

    // The tattoo catalogue as authored (set by the scene). Start-up may replace it by a reordered copy.
    std::shared_ptr<TattooConfig> tattooConfigA;
    [[nodiscard]] const std::shared_ptr<TattooConfig>& tattooConfig() const { return tattooConfigA; }

    // ---- start-up configuration and schedules ----
    std::vector<int32_t> tattooPrices;
    std::vector<int32_t> vipLevels;
    int32_t vipLevelIndex = 0;
    int32_t lastVipLevel = 0;
    std::vector<int32_t> rateUsLevels;
    int32_t rateUsLevelIndex = 0;
    int32_t lastRateUsShownLevel = 0;

    // Applies the configuration values to the catalogue, loads the schedules, counts an attempt
    // and reports the game start. Runs once, from Start.
    void ImplementRemoteConfigValues();
    // Whether the orders fit the authored catalogue; the first misfit logs one error line.
    [[nodiscard]] bool CheckRemoteLevelOrderValidity(
        const std::vector<int32_t>& levelOrders, const std::vector<std::vector<int32_t>>& pageOrders) const;
    void SetLevelAndPageOrders(const std::vector<int32_t>& levelOrders,
                               const std::vector<std::vector<int32_t>>& pageOrders);
    // Games played at which the next VIP customer / rate prompt is due (INT32_MAX: never).
    [[nodiscard]] int32_t GetNextVipLevel();
    void SetVipLevel(int32_t level);
    [[nodiscard]] int32_t GetNextRateUsLevelIndex();
    void SetRateUsShown(int32_t onLevel);

    // The log panel's text: the newest messages, with colour tags. Past kLogsTextLimit bytes
    // the oldest lines are dropped.
    static constexpr size_t kLogsTextLimit = 64 * 1024;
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
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void InitControllers();
    void AddPayoutCounter();
    void TattooConfiguration();
    void VIP_RateUs_Values_Set();
    static void CheckForLastLevel();

    std::string logsText_;
    bool logsDirty_ = false;
    engine::Log::SubscriberId logSubscription_ = 0;
};
