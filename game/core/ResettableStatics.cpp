/*
 * Holds a constant table that pairs a name with a plain function, and walks it from top to bottom
 * to put the game's statics back. Classes with a reset function of their own are listed by its
 * address; for the others a small lambda clears the one instance, event or setting concerned.
 * These lambdas capture nothing, which is what lets them convert to the table's function pointers.
 * The array takes its size from the list, so a new entry needs no count changed, but its place in
 * the list decides when it runs.
 */
#include "game/core/ResettableStatics.h"

#include <array>

#include "engine/audio/AudioMixer.h"
#include "engine/core/FramePacing.h"
#include "engine/physics/LayerMask.h"
#include "game/core/Accessibility.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/Marketing.h"
#include "game/core/PauseController.h"
#include "game/core/SplashScreen.h"
#include "game/drawing/DrawViewController.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/StrokeJournal.h"
#include "game/library/ConfigLibrary.h"
#include "game/library/DeviceManager.h"
#include "game/publisher/TarvoAnalytics.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/rewards/CompleteToastController.h"
#include "game/rewards/ScoreBreakdownController.h"
#include "game/rewards/starFxController.h"
#include "game/scenes/ContentCheck.h"
#include "game/scenes/ContentLoader.h"
#include "game/sdk/AdMediationSdk.h"
#include "game/sdk/AnalyticsSdk.h"
#include "game/sdk/AttributionSdk.h"
#include "game/sdk/Haptics.h"
#include "game/sdk/RatePrompt.h"
#include "game/services/AdHelper.h"
#include "game/services/LinkHandlerForTextWithURLClickability.h"
#include "game/services/MediationAnchor.h"
#include "game/services/PrivacyPolicyView.h"
#include "game/services/SDKInitializer.h"
#include "game/services/SatoriSDK.h"
#include "game/shop/UpgradesManager.h"

namespace {

// The bus goes first: a reset below that publishes reaches no subscriber of the last run.
constexpr std::array kStatics = {
    ResettableStatic{"GameEvents", &GameEvents::Dispose},
    ResettableStatic{"GameManager", &GameManager::ResetStatics},
    ResettableStatic{"Marketing", &Marketing::Reset},
    ResettableStatic{"AdHelper", &AdHelper::ResetForTests},
    ResettableStatic{"SatoriSDK", &SatoriSDK::ResetForTests},
    ResettableStatic{"SDKInitializer", &SDKInitializer::ResetStatics},
    ResettableStatic{"TarvoAnalytics", &TarvoAnalytics::Reset},
    ResettableStatic{"TarvoLocalization", &TarvoLocalization::Reset},
    ResettableStatic{"AdMediationSdk", &AdMediationSdk::Reset},
    ResettableStatic{"AnalyticsSdk", &AnalyticsSdk::Reset},
    ResettableStatic{"AttributionSdk", &AttributionSdk::Reset},
    ResettableStatic{"RatePrompt", &RatePrompt::Reset},
    ResettableStatic{"Haptics", &Haptics::Reset},
    ResettableStatic{"AudioMixer", &engine::AudioMixer::ResetDefault},
    ResettableStatic{"LocalizationInitializer", [] { LocalizationInitializer::loaded = false; }},
    ResettableStatic{"PrivacyPolicyView", &PrivacyPolicyView::ResetStatics},
    ResettableStatic{"LinkHandlerForTextWithURLClickability",
                     &LinkHandlerForTextWithURLClickability::ResetStatics},
    ResettableStatic{"MediationAnchor", &MediationAnchor::ResetStatics},
    ResettableStatic{"UpgradesManager", &UpgradesManager::ResetStatics},
    ResettableStatic{"DrawViewController", &DrawViewController::ResetStatics},
    ResettableStatic{"Drawable", &Drawable::ResetStatics},
    ResettableStatic{"ConfigLibrary", &VeskLibrary::ConfigLibrary::ResetStatics},
    ResettableStatic{"CompleteToastController", [] { CompleteToastController::Instance.Reset(); }},
    ResettableStatic{"starFxController", [] { starFxController::myStarFxController.Reset(); }},
    ResettableStatic{"MainOverlayController",
                     [] { MainOverlayController::GunPLacedForTutorial.RemoveAllListeners(); }},
    ResettableStatic{"content language", [] { content::SetLanguage("en"); }},
    // Game layers are named again when the Game scene is built.
    ResettableStatic{"LayerMask", &engine::LayerMask::Reset},
    ResettableStatic{"DeviceManager", &VeskLibrary::DeviceManager::ResetStatics},
    ResettableStatic{"checked content", &content::ResetCheckedContent},
    ResettableStatic{"PauseController", [] { PauseController::Instance.Reset(); }},
    ResettableStatic{"FramePacing", [] { engine::FramePacing::SetBatterySaver(false); }},
    ResettableStatic{"StrokeJournal", &StrokeJournal::ResetStatics},
    ResettableStatic{"Accessibility", &Accessibility::Reset},
    ResettableStatic{"ScoreBreakdownController", [] { ScoreBreakdownController::Instance.Reset(); }},
};

}  // namespace

// The span points straight into the constant table, which lives as long as the program, so a
// caller may keep it. A test can use it to run one entry at a time and report its name; doing so
// skips the order that ResetGameStatics keeps, in which the event bus is emptied before the rest.
std::span<const ResettableStatic> ResettableStatics() {
    return kStatics;
}

// Call it between runs, not during one: it clears instances such as PauseController::Instance
// without waiting for their components to go, and that one is set again in Awake, so a controller
// still alive would no longer be found through it. Its later OnDestroy does no harm, since it
// clears the instance only when it still points to itself.
void ResetGameStatics() {
    // Nothing is caught here: a reset that throws ends the loop and leaves the entries after it
    // with the values of the last run.
    for (const ResettableStatic& entry : kStatics) entry.reset();
}
