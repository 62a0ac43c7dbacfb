/*
 * Builds a catalogue in memory from the bottom up: Design makes one entry with a picture path
 * derived from its name, Group collects numbered designs and the two onboarding entries, and
 * MakeTestCatalogue assembles the groups.
 */
#include "tests/support/TestCatalogue.h"

#include <string>

#include "game/catalogue/TattooConfig.h"

namespace testing_support {
namespace {

std::shared_ptr<TattooDataConfig> Design(const std::string& name) {
    auto d = std::make_shared<TattooDataConfig>();
    d->name = name;
    d->tattooData.tattoo = DynamicSprite("Assets/Resources/Tattoos/" + name + ".png");
    return d;
}

std::shared_ptr<TattooGroupConfig> Group(const std::string& name, int designs,
                                         const std::shared_ptr<TattooDataConfig>& draw,
                                         const std::shared_ptr<TattooDataConfig>& fill) {
    auto g = std::make_shared<TattooGroupConfig>();
    g->name = name;
    // The wrapping element is new for each group, but the design inside it is the caller's shared
    // object.
    g->firstOnBoardingTattoo =
        std::make_shared<TattooGroupConfig::ArrayElement>(TattooGroupConfig::ArrayElement{draw});
    g->fillOnBoardingTattoo =
        std::make_shared<TattooGroupConfig::ArrayElement>(TattooGroupConfig::ArrayElement{fill});
    for (int d = 0; d < designs; ++d) {
        auto entry = std::make_shared<TattooGroupConfig::ArrayElement>();
        entry->dataConfig = Design(name + "_D" + std::to_string(d));
        g->tattoos.push_back(entry);
    }
    return g;
}

}  // namespace

// For example, 2 groups of 3 designs give G0_D0 to G0_D2 and G1_D0 to G1_D2, plus Season0_D0 to
// Season0_D2; the VIP group has 8 designs whatever the arguments.
std::shared_ptr<TattooConfig> MakeTestCatalogue(int groups, int designs) {
    auto config = std::make_shared<TattooConfig>();
    // One object each for the whole catalogue: a test that changes it changes it in every group.
    auto palm = Design("PalmTree");
    auto ball = Design("BowlingBall");
    for (int g = 0; g < groups; ++g)
        config->tattoos.push_back(Group("G" + std::to_string(g), designs, palm, ball));
    config->seasonTattoos.push_back(Group("Season0", designs, palm, ball));
    config->vipTattoos = Group("VIP", 8, palm, ball);
    return config;
}

}  // namespace testing_support
