#include "game/scenes/GameScenes.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Marketing.h"
#include "game/core/SplashScreen.h"
#include "game/publisher/TarvoAnalytics.h"
#include "game/scenes/ContentLoader.h"
#include "game/scenes/ServiceScreens.h"
#include "game/services/LinkHandlerForTextWithURLClickability.h"
#include "game/services/MediationAnchor.h"
#include "game/services/PrivacyPolicyView.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/sdk/AdMediationSdk.h"
#include "game/sdk/AnalyticsSdk.h"
#include "game/sdk/AttributionSdk.h"
#include "game/sdk/Haptics.h"
#include "game/sdk/RatePrompt.h"
#include "game/services/AdHelper.h"
#include "game/services/SDKInitializer.h"
#include "game/services/SatoriSDK.h"

void RegisterGameScenes() {
    engine::SceneManager::Register("Splash", BuildSplashScene);
    engine::SceneManager::Register("Game", BuildGameScene);
}

void BuildGameScene(engine::Scene& scene) {
    engine::Runtime& rt = engine::Runtime::Get();
    engine::Object& managerObject = rt.CreateObject("GameManager", nullptr, &scene);
    auto& manager = managerObject.AddComponent<GameManager>();
    manager.tattooConfigA = content::LoadCatalogue();
    manager.tattooGunSkinConfig = content::LoadGunSkins();
    managerObject.AddComponent<Marketing>();

    engine::Object& audioObject = rt.CreateObject("AudioManager", nullptr, &scene);
    auto& audio = audioObject.AddComponent<AudioManager>();
    audio.masterMixer = &engine::AudioMixer::Default();
    manager.audioManager = &audio;

    // The outside services start with the game; their component survives scene changes.
    if (!SDKInitializer::Instance) {
        engine::Object& services = rt.CreateObject("SDKInitializer", nullptr, &scene);
        content::ConfigureServices(services.AddComponent<SDKInitializer>());
    }
    BuildServiceScreens(scene);
}

void ResetGameStatics() {
    GameEvents::Dispose();
    GameManager::ResetStatics();
    Marketing::Reset();
    AdHelper::ResetForTests();
    SatoriSDK::ResetForTests();
    SDKInitializer::ResetStatics();
    TarvoAnalytics::Reset();
    TarvoLocalization::Reset();
    AdMediationSdk::Reset();
    AnalyticsSdk::Reset();
    AttributionSdk::Reset();
    RatePrompt::Reset();
    Haptics::Reset();
    engine::AudioMixer::ResetDefault();
    LocalizationInitializer::loaded = false;
    PrivacyPolicyView::ResetStatics();
    LinkHandlerForTextWithURLClickability::ResetStatics();
    MediationAnchor::ResetStatics();
}
