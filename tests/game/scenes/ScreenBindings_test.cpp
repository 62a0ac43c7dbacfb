// Every screen of the real Game scene binds every widget its view declares: a renamed or moved
// node in a layout table shows up here, by view, path and type.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Bound.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/support/GameHarness.h"

namespace {

// The views of the screens built from layout tables.
const std::vector<std::string> kScreenViews = {
    "MainOverlayView",
    "VIPView",
    "PrivacyPolicyView",
    "RatePromptView",
    "SponsoredAdView",
};

TEST(ScreenBindingsTest, EveryViewOfEveryScreenIsFullyBound) {
    testing_support::GameHarness game(testing_support::HarnessOptions::WithoutCustomers());
    game.Start();
    std::map<std::string, int> found;
    for (engine::Scene* scene : engine::Runtime::Get().scenes()) {
        for (const auto& root : scene->rootObjects()) {
            for (engine::Component* component : root->GetComponentsInChildren<engine::Component>(true)) {
                auto* view = dynamic_cast<engine::BoundSet*>(component);
                if (!view) continue;
                const std::string type = engine::DemangledTypeName(typeid(*component).name());
                ++found[type];
                for (const engine::BoundSlot* slot : view->UnboundSlots())
                    ADD_FAILURE() << type << " on \"" << component->gameObject().name() << "\": \""
                                  << slot->path() << "\" is not bound (a " << slot->TypeName() << ")";
            }
        }
    }
    for (const std::string& type : kScreenViews) EXPECT_EQ(found[type], 1) << type << " built once";
}

}  // namespace
