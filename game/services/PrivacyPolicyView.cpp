/*
 * Runs the terms panel as a stop in play: Show freezes game time, and OnContinueEnabled releases
 * it and tells the waiting listeners. Callers use the static ShowPolicy or PolicyNotNeeded;
 * accepting the terms and not needing them both end in TOSFinished, so a listener can wait on that
 * one event.
 */
#include "game/services/PrivacyPolicyView.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

engine::Ref<PrivacyPolicyView> PrivacyPolicyView::inst;
bool PrivacyPolicyView::policyFinished = false;
engine::ui::Event<> PrivacyPolicyView::TOSFinished;

void PrivacyPolicyView::ResetStatics() {
    inst.Reset();
    policyFinished = false;
    TOSFinished.RemoveAllListeners();
}

void PrivacyPolicyView::Awake() {
    if (inst) return;
    inst = this;
    // Only a root can outlive its scene, so the whole tree the view sits in goes with it.
    engine::Object* root = &gameObject();
    while (root->parent()) root = root->parent();
    engine::Runtime::Get().DontDestroyOnLoad(*root);
}

void PrivacyPolicyView::ShowPolicy() {
    if (auto* view = inst.get()) {
        view->Show();
        return;
    }
    engine::Log::Warning("PrivacyPolicyView: no terms-of-service view exists; the terms were not shown");
}

void PrivacyPolicyView::PolicyNotNeeded() {
    // Leaves policyFinished as it was; only an acceptance sets it.
    TOSFinished.Invoke();
}

void PrivacyPolicyView::Show() {
    if (auto* panel = SettingsCanvas.get()) panel->SetActive(true);
    engine::Time::timeScale = 0;
}

void PrivacyPolicyView::OnContinueEnabled() {
    engine::Log::Info("TOS ACCEPTED");
    if (auto* panel = SettingsCanvas.get()) panel->SetActive(false);
    engine::Time::timeScale = 1;
    // Set before the event, so a listener that reads the flag already sees true.
    policyFinished = true;
    TOSFinished.Invoke();
}
