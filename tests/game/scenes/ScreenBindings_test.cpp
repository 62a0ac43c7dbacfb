// Every screen of the real Game and Splash scenes binds every widget its view declares: a renamed
// or moved node in a layout table shows up here, by view, path and type.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Bound.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/headless/EngineSystems.h"
#include "engine/resources/Resources.h"
#include "game/core/ResettableStatics.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/GameHarness.h"

namespace {

// The views of the screens built from layout tables.
// A type listed n times is built n times.
const std::vector<std::string> kScreenViews = {
    "MainOverlayView",
    "CompleteToastView",
    "VIPView",
    "PrivacyPolicyView",
    "RatePromptView",
    "SponsoredAdView",
    "DrawView",
    "FinishView",
    "BrushSettingView",  // the width panel
    "BrushSettingView",  // the colour panel
    "BrushSettingView",  // the rhythm panel
    "TutorialHintView",
    "TattooGunSkinView",
    // one entry per skin of the authored catalogue
    "SkinEntryView",
    "SkinEntryView",
    "SkinEntryView",
    "SkinEntryView",
    "SkinEntryView",
    "SkinEntryView",
    "SkinEntryView",
    "SkinEntryView",
    "SkinEntryView",
    "SkinEntryView",
    "SkinEntryView",
    "SkinEntryView",
    "StoreUpgradeView",  // its list entries are made as sections open
    "TattooBookView",
    // the book's 15 page cells
    "TattooGridButton",
    "TattooGridButton",
    "TattooGridButton",
    "TattooGridButton",
    "TattooGridButton",
    "TattooGridButton",
    "TattooGridButton",
    "TattooGridButton",
    "TattooGridButton",
    "TattooGridButton",
    "TattooGridButton",
    "TattooGridButton",
    "TattooGridButton",
    "TattooGridButton",
    "TattooGridButton",
    "DayCompletedView",
    "GiftBoxView",
    "SpecialOfferView",
    "SettingsView",
    "PauseView",
    "QuitView",
    "TipDialView",
    "ReferenceZoomView",
    "GalleryView",  // its polaroids are made as the wall opens
    "ScoreBreakdownView",
    "AccessibilityView",
};

// Counts the views of `scene` by type, failing on each slot left unbound.
void CheckViews(const engine::Scene& scene, std::map<std::string, int>& found) {
    for (const auto& root : scene.rootObjects()) {
        for (engine::View* view : root->GetComponentsInChildren<engine::View>(true)) {
            const std::string type = engine::DemangledTypeName(typeid(*view).name());
            ++found[type];
            for (const engine::BoundSlot* slot : view->UnboundSlots())
                ADD_FAILURE() << type << " on \"" << view->gameObject().name() << "\": \"" << slot->path()
                              << "\" is not bound (a " << slot->TypeName() << ")";
        }
    }
}

TEST(ScreenBindingsTest, EveryViewOfEveryScreenIsFullyBound) {
    testing_support::GameHarness game(testing_support::HarnessOptions::WithoutCustomers());
    game.Start();
    std::map<std::string, int> found;
    for (engine::Scene* scene : engine::Runtime::Get().scenes()) CheckViews(*scene, found);
    std::map<std::string, int> expected;
    for (const std::string& type : kScreenViews) ++expected[type];
    for (const auto& [type, count] : expected)
        EXPECT_EQ(found[type], count) << type << " built " << count << " times";
}

TEST(ScreenBindingsTest, TheSplashAndItsIntroAreFullyBound) {
    engine::ResetEngine(1);
    engine::Resources::SetRoots(engine::Resources::DefaultRoots());
    engine::Runtime::Get().BeginBuild();
    engine::Scene& scene = engine::Runtime::Get().CreateScene("Splash");
    BuildSplashScene(scene);
    std::map<std::string, int> found;
    CheckViews(scene, found);
    engine::Runtime::Get().EndBuild();
    EXPECT_EQ(found["SplashScreen"], 1);
    EXPECT_EQ(found.size(), 2u) << "the splash and its intro";
    engine::ResetEngine(1);
    ResetGameStatics();
}

}  // namespace
