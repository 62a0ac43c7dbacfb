/*
 * Connects the settings widgets to the stored preferences. Awake subscribes to the SDK's
 * initialization event, and OnDestroy removes that subscription. Start wires the widgets and ends
 * with RefreshMarks, which the vibration, music and sound clicks call again after changing their
 * preference. ShowConsentButton runs both from Start and from the SDK event, so the button is
 * updated whichever comes first.
 */
#include "game/core/SettingsViewController.h"

#include <string>

#include "engine/core/FramePacing.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/AudioManager.h"
#include "game/core/GameEvents.h"
#include "game/core/SettingsKeys.h"
#include "game/core/SettingsView.h"
#include "game/core/Vibrations.h"
#include "game/sdk/AdMediationSdk.h"

using engine::Settings;

namespace {

// An absent key counts as on; a stored value other than 1 counts as off.
bool StoredOn(std::string_view key) {
    return Settings::GetInt(key, 1) == 1;
}

void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

const char* GeographyName(AdMediationSdk::ConsentFlowUserGeography geography) {
    switch (geography) {
        case AdMediationSdk::ConsentFlowUserGeography::Standard:
            return "Standard";
        case AdMediationSdk::ConsentFlowUserGeography::Detailed:
            return "Detailed";
        case AdMediationSdk::ConsentFlowUserGeography::Unknown:
            // Leaves the switch for the shared return, which also covers a value outside the
            // enumerators.
            break;
    }
    return "Unknown";
}

}  // namespace

void SettingsViewController::Awake() {
    initializedSubscription_ = AdMediationSdk::OnSdkInitializedEvent.Add([this] { ShowConsentButton(); });
}

void SettingsViewController::OnDestroy() {
    // The handler captures this, so it has to be removed before the controller goes away.
    AdMediationSdk::OnSdkInitializedEvent.Remove(initializedSubscription_);
}

void SettingsViewController::ShowConsentButton() {
    const auto geography = AdMediationSdk::ConsentFlowGeography();
    // Logged before the view is checked, so the geography is recorded even when there is no button
    // to update.
    engine::Log::Info(std::string("Consent flow type: ") + GeographyName(geography));
    if (SettingsView* view = settingsView.get(); view && view->gdprBtn)
        view->gdprBtn->gameObject().SetActive(geography ==
                                              AdMediationSdk::ConsentFlowUserGeography::Detailed);
}

void SettingsViewController::ConsentButton() {
    // Written before the flow is requested; the callback does not clear it when it receives an
    // error.
    Settings::SetInt(SettingsKeys::DirectToDataControl, 1);
    AdMediationSdk::ShowConsentFlow([](const AdMediationSdk::ErrorInfo* error) {
        // A null error is the success case, so error may be dereferenced only past this return.
        if (!error) {
            engine::Log::Info("Consent flow is showing");
            return;
        }
        engine::Log::Info(error->message + " ERROR CODE: " + std::to_string(error->code));
    });
}

void SettingsViewController::Start() {
    SettingsView* view = settingsView.get();
    // Every widget is reached through the view, so without one no listener is attached and the
    // debug event is not subscribed.
    if (!view) {
        engine::Log::Assert("SettingsViewController: no settingsView was set");
        return;
    }
    ShowConsentButton();
    if (view->gdprBtn) view->gdprBtn->onClick.AddListener([this] { ConsentButton(); });
    if (view->closeBtn)
        view->closeBtn->onClick.AddListener([this] {
            // The view is fetched again at click time instead of capturing Start's raw pointer, so
            // a reference that is empty by then is skipped.
            if (SettingsView* v = settingsView.get()) v->Hide();
        });
    if (view->vibrationBtn)
        view->vibrationBtn->onClick.AddListener([this] {
            Vibrations::SetCanVibrate(!Vibrations::CanVibrate());
            RefreshMarks();
        });
    if (view->musicBtn)
        view->musicBtn->onClick.AddListener([this] {
            if (AudioManager* audio = AudioManager::Current()) {
                // The stored value picks the direction: 1 mutes, anything else unmutes.
                // RefreshMarks then reads the same key, so the mark shows what is stored after the
                // call, and stays as it was when there is no audio manager.
                if (StoredOn(SettingsKeys::MusicVolume))
                    audio->MuteMusic();
                else
                    audio->UnmuteMusic();
            }
            RefreshMarks();
        });
    if (view->soundBtn)
        view->soundBtn->onClick.AddListener([this] {
            if (AudioManager* audio = AudioManager::Current()) {
                if (StoredOn(SettingsKeys::EffectsVolume))
                    audio->MuteEffects();
                else
                    audio->UnmuteEffects();
            }
            RefreshMarks();
        });
    if (auto* toggle = view->leftHandControl.get()) {
        toggle->onValueChanged.AddListener(
            [](bool on) { Settings::SetInt(SettingsKeys::LeftHandControl, on ? 1 : 0); });
        // The default is 0 here, so this switch starts off, unlike the preferences read through
        // StoredOn. The listener is already attached, so a change event raised by this call just
        // stores the restored state.
        toggle->SetIsOn(Settings::GetInt(SettingsKeys::LeftHandControl, 0) == 1);
    }
    if (auto* toggle = view->batterySaver.get()) {
        toggle->onValueChanged.AddListener([](bool on) {
            Settings::SetInt(SettingsKeys::BatterySaver, on ? 1 : 0);
            engine::FramePacing::SetBatterySaver(on);
        });
        toggle->SetIsOn(Settings::GetInt(SettingsKeys::BatterySaver, 0) == 1);
        // Applied explicitly so that frame pacing matches the switch even if SetIsOn raised no
        // change event.
        engine::FramePacing::SetBatterySaver(toggle->isOn());
    }
    if (view->debugBtn)
        view->debugBtn->onClick.AddListener([this] {
            // Calling an empty std::function throws, so the button does nothing when the scene has
            // set no handler.
            if (openDebugPanel) openDebugPanel();
        });
    GameEvents::Subscribe<GameEvents::DebugMode>([this](const GameEvents::DebugMode&) {
        if (SettingsView* v = settingsView.get()) SetShown(v->debugPanel.get(), true);
    });
    RefreshMarks();
}

void SettingsViewController::RefreshMarks() {
    SettingsView* view = settingsView.get();
    if (!view) return;
    SetShown(view->vibrationOff.get(), !Vibrations::CanVibrate());
    // A mark is the negation of its preference: with 0 stored for the music, StoredOn gives false
    // and the mark is shown.
    SetShown(view->musicOff.get(), !StoredOn(SettingsKeys::MusicVolume));
    SetShown(view->soundOff.get(), !StoredOn(SettingsKeys::EffectsVolume));
}
