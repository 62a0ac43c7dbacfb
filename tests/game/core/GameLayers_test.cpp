// The game's object layers: each has a number and a name of its own, none on an engine built-in,
// and in the running game the shop's tap boxes and the drawing's skin never share a layer (a
// shared layer lets the drawing camera and the pen see the shop).
#include "game/core/GameLayers.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "game/drawing/Drawable.h"
#include "game/shop/UpgradableSection.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::LayerMask;

// Runs in two halves around Register. Before it, every layer's number and name must be unknown to
// LayerMask; after it, each name must lead back to its own number. The sets catch two layers that
// share a number or a name, since insert reports false for a repeat.
TEST(GameLayersTest, EachLayerHasItsOwnNumberAndNameAndRegistersUnderIt) {
    // Starts from the built-in names alone; layers registered earlier in the same process would
    // otherwise make the not-built-in checks fail.
    LayerMask::Reset();
    std::set<int32_t> numbers;
    std::set<std::string_view> names;
    for (const GameLayers::Layer& layer : GameLayers::kAll) {
        EXPECT_GE(layer.number, 0) << layer.name;
        EXPECT_LT(layer.number, LayerMask::kLayerCount) << layer.name;
        EXPECT_TRUE(numbers.insert(layer.number).second) << layer.name << " shares layer " << layer.number;
        EXPECT_TRUE(names.insert(layer.name).second) << layer.name << " is named twice";
        EXPECT_EQ(LayerMask::LayerToName(layer.number), "") << layer.name << " sits on a built-in layer";
        EXPECT_EQ(LayerMask::NameToLayer(layer.name), -1) << layer.name << " is a built-in name";
    }

    GameLayers::Register();
    uint32_t mask = 0;
    for (const GameLayers::Layer& layer : GameLayers::kAll) {
        EXPECT_EQ(LayerMask::NameToLayer(layer.name), layer.number) << layer.name;
        // One bit per layer is gathered here. If a name resolved to nothing, or two names to the
        // same bit, the final count of set bits would fall below the number of layers.
        mask |= static_cast<uint32_t>(LayerMask::GetMask({layer.name}));
    }
    EXPECT_EQ(std::popcount(mask), static_cast<int>(GameLayers::kAll.size()));
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5) << "the built-in names stay";
    LayerMask::Reset();
}

TEST(GameLayersTest, InTheGameTheShopSectionsAndTheSkinAreOnTheirOwnLayers) {
    testing_support::GameHarness game;
    game.Start();
    std::vector<UpgradableSection*> sections;
    std::vector<Drawable*> canvases;
    // The lists are cleared on each call because the condition runs repeatedly; otherwise a canvas
    // seen twice would break the check for exactly one.
    ASSERT_TRUE(game.backend().StepUntil(
        [&] {
            sections.clear();
            canvases.clear();
            for (engine::Scene* scene : engine::Runtime::Get().scenes())
                for (const auto& root : scene->rootObjects()) {
                    for (UpgradableSection* s : root->GetComponentsInChildren<UpgradableSection>(true))
                        sections.push_back(s);
                    for (Drawable* d : root->GetComponentsInChildren<Drawable>(true)) canvases.push_back(d);
                }
            return !sections.empty();
        },
        120))
        << "no shop landed";
    EXPECT_EQ(LayerMask::NameToLayer("Skin"), GameLayers::Skin);
    EXPECT_EQ(LayerMask::NameToLayer("Upgrade"), GameLayers::Upgrade);
    for (const UpgradableSection* section : sections)
        EXPECT_EQ(section->gameObject().layer, GameLayers::Upgrade) << section->gameObject().name();

    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_EQ(canvases[0]->gameObject().layer, GameLayers::Skin);
    // The canvas's own layer and the mask of layers it draws on are separate settings, so both are
    // checked.
    EXPECT_FALSE(LayerMask::Contains(canvases[0]->Drawing_Layers, GameLayers::Upgrade))
        << "the pen would hit the shop";
}

}  // namespace
