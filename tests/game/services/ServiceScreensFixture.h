#pragma once
// The real Game scene, headless, with the service screens built on it the way the Game scene
// builder adds them, plus helpers to tap widgets through the scripted pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/ServiceScreens.h"
#include "game/services/LinkHandlerForTextWithURLClickability.h"
#include "game/services/MediationAnchor.h"
#include "game/services/PrivacyPolicyView.h"
#include "tests/support/GameHarness.h"

namespace service_test {

inline void ResetServiceStatics() {
    PrivacyPolicyView::ResetStatics();
    LinkHandlerForTextWithURLClickability::ResetStatics();
    MediationAnchor::ResetStatics();
}

class ServiceScreensTest : public ::testing::Test {
  protected:
    void SetUp() override { StartGame(); }
    void TearDown() override { ResetServiceStatics(); }

    // Starts (or restarts) the game on the same data folder, screens built before the first frame.
    void StartGame() {
        ResetServiceStatics();
        game.Start();
        // After Start: the harness puts the platform back to its defaults, which would run xdg-open.
        engine::Platform::SetUrlOpener([](const std::string&) { return true; });
    }

    // Taps the middle of an object's rectangle: press one frame, release the next.
    void TapOn(engine::Object& object) { TapAt(engine::ui::RectTransform::Of(object).worldRect().center()); }
    void TapAt(engine::Vector2 point) {
        game.backend().Tap(point);
        game.Step(2);
    }

    [[nodiscard]] static const std::vector<std::string>& OpenedUrls() {
        return engine::Platform::OpenedUrls();
    }

    ServiceScreens screens;
    testing_support::GameHarness game{Options()};

  private:
    testing_support::HarnessOptions Options() {
        testing_support::HarnessOptions options;
        options.beforeFirstFrame = [this] {
            screens = BuildServiceScreens(*engine::Runtime::Get().activeScene());
        };
        return options;
    }
};

}  // namespace service_test
