#pragma once
// The terms-of-service view: a card with the terms and an accept button. The first live view is
// `inst` and is kept, with the tree it sits in, across scene changes; later views leave `inst`
// alone. While the terms show, game time stands still (time scale 0); accepting hides them,
// restores the time scale to 1, marks the policy finished and raises TOSFinished. Paths are those
// of the terms screen's layout (game/scenes/ServiceScreens.cpp).
#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/Text.h"

class PrivacyPolicyView : public engine::View {
  public:
    static engine::Ref<PrivacyPolicyView> inst;
    static bool policyFinished;
    static engine::ui::Event<> TOSFinished;

    // The view's panel (backdrop and terms card); inactive until shown.
    engine::Bound<engine::Object> SettingsCanvas{this, "Panel"};
    engine::Bound<engine::ui::Text> termsText{this, "Panel/Card/Terms/Text"};  // with its links
    engine::Bound<engine::ui::Button> acceptBtn{this, "Panel/Card/Accept"};

    // Shows the terms on `inst`; with no live view it logs one warning and shows nothing.
    static void ShowPolicy();
    // For players who need no terms screen: raises TOSFinished without showing anything.
    static void PolicyNotNeeded();
    void Show();
    // Bound to the accept button.
    void OnContinueEnabled();

    // inst, policyFinished and TOSFinished's listeners back to a fresh process; for tests.
    static void ResetStatics();

  protected:
    void Awake() override;
};
