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
// A type listed n times is built n times.
const std::vector<std::string> kScreenViews = {
    "MainOverlayView",  "DrawView", "FinishView",
    "BrushSettingView",  // the width panel
    "BrushSettingView",  // the colour panel
    "BrushSettingView",  // the rhythm panel
    "TutorialHintView",
};

TEST(ScreenBindingsTest, EveryViewOfEveryScreenIsFullyBound) {
    testing_support::GameHarness game(testing_support::HarnessOptions::WithoutCustomers());
    game.Start();
    std::map<std::string, int> found;
    for (engine::Scene* scene : engine::Runtime::Get().scenes()) {
        for (const auto& root : scene->rootObjects()) {
            for (engine::View* view : root->GetComponentsInChildren<engine::View>(true)) {
                const std::string type = engine::DemangledTypeName(typeid(*view).name());
                ++found[type];
                for (const engine::BoundSlot* slot : view->UnboundSlots())
                    ADD_FAILURE() << type << " on \"" << view->gameObject().name() << "\": \"" << slot->path()
                                  << "\" is not bound (a " << slot->TypeName() << ")";
            }
        }
    }
    std::map<std::string, int> expected;
    for (const std::string& type : kScreenViews) ++expected[type];
    for (const auto& [type, count] : expected)
        EXPECT_EQ(found[type], count) << type << " built " << count << " times";
}

}  // namespace
