// The star-effect showcase: the reveal rhythm of starFxController and the replays of
// vfxController (what is destroyed, what is created, and the level handed to the new effect).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/headless/EngineSystems.h"
#include "engine/headless/HeadlessBackend.h"
#include "game/rewards/starFxController.h"
#include "game/rewards/vfxController.h"

namespace {

// Gives each test a reset engine with one empty scene, stepped in frames of 0.1 seconds. The
// prefabs are built in code, so what a test finds in the scene comes from its own templates.
class StarShowcaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetEngine(3);
        engine::Runtime::Get().CreateScene("Showcase");
        // The static reference outlives a test, so it is emptied before a new controller can
        // register.
        starFxController::myStarFxController.Reset();
    }
    void TearDown() override { engine::ResetEngine(); }

    // A star effect: three stars under one controller revealing every `delay` seconds.
    static engine::Prefab StarEffect(const std::string& name, float delay) {
        // The delay is captured by value because the builder runs later, when the prefab is
        // instantiated and this call has already returned.
        return {name, [delay](engine::Object& root) {
                    root.tag = vfxController::kEffectsTag;
                    auto& stars = root.AddComponent<starFxController>();
                    stars.delay = delay;
                    for (int i = 0; i < 3; ++i)
                        stars.starFX.emplace_back(&engine::CreateObject("Star" + std::to_string(i), &root));
                }};
    }
    static engine::Prefab Background(const std::string& name) {
        return {name, [](engine::Object& root) { root.tag = vfxController::kEffectsTag; }};
    }
    // Looks at root objects only, in scene order. The stars are children of their effect, so an
    // effect counts once, and the expected lists depend on that order.
    static std::vector<std::string> TaggedEffects() {
        std::vector<std::string> names;
        for (const auto& root : engine::Runtime::Get().activeScene()->rootObjects())
            if (root->CompareTag(vfxController::kEffectsTag)) names.push_back(root->name());
        return names;
    }
    static int Revealed(const starFxController& stars) {
        int n = 0;
        // Each active star adds 1, judged by its own flag whatever the state of its parent.
        for (const auto& star : stars.starFX) n += star->activeSelf();
        return n;
    }

    engine::HeadlessBackend backend{0.1f};
};

TEST_F(StarShowcaseTest, RevealsItsLevelOfStarsOneDelayApartAndStartsOverOnTheDownKey) {
    // A delay of 0.45 falls between two frames of 0.1 seconds, so float rounding cannot move a
    // reveal to a neighbouring frame.
    engine::Object& effect = engine::Instantiate(StarEffect("Stars", 0.45f));
    auto& stars = *effect.GetComponent<starFxController>();
    EXPECT_EQ(starFxController::myStarFxController.get(), &stars);
    // Set before the first step, since Start runs within it.
    stars.ea = 2;
    backend.Step();  // Start: everything hidden, the first delay running
    EXPECT_EQ(Revealed(stars), 0);
    std::vector<int> shown;
    // Twenty frames are 2 seconds, well past the 1.35 a third star would need, so a final count of
    // 2 shows that the reveal stopped.
    for (int frame = 0; frame < 20; ++frame) {
        backend.Step();
        shown.push_back(Revealed(stars));
    }
    EXPECT_EQ(shown[3], 1) << "the first star after one delay";
    EXPECT_EQ(shown[8], 2);
    EXPECT_EQ(shown.back(), 2) << "stops at its level";
    EXPECT_TRUE(stars.isEnd);

    backend.KeyPress(engine::KeyCode::Down);
    backend.Step();
    EXPECT_EQ(Revealed(stars), 0);
    EXPECT_FALSE(stars.isEnd);
}

TEST_F(StarShowcaseTest, EachChangeReplacesTheEffectsAndHandsTheLevelToTheNewStars) {
    engine::Object& host = engine::CreateObject("Showcase");
    auto& showcase = host.AddComponent<vfxController>();
    // The picture number selects the list: picture 0 has two effects and picture 2 has one. The
    // names carry both numbers, so a wrong choice shows up in the results.
    showcase.starFx01Templates = {StarEffect("Image0Fx0", 0.1f), StarEffect("Image0Fx1", 0.1f)};
    showcase.starFx03Templates = {StarEffect("Image2Fx0", 0.1f)};
    showcase.bgFxTemplates = {Background("Bg0"), Background("Bg1"), Background("Bg2")};
    backend.Step();  // Start: star picture 0, effect 0, level 3, background 1
    EXPECT_EQ(showcase.currentLevel, 3);
    EXPECT_EQ(showcase.currentBgFx, 1);

    showcase.ChangedStarFX(1);
    // Read without a step in between, so the new effect has to be in the scene as soon as the call
    // returns.
    EXPECT_EQ(TaggedEffects(), (std::vector<std::string>{"Bg1", "Image0Fx1"}));
    EXPECT_EQ(starFxController::myStarFxController->ea, 3);

    showcase.ChangedLevel(1);
    backend.Step();  // the previous copies go at the end of the frame
    EXPECT_EQ(TaggedEffects(), (std::vector<std::string>{"Bg1", "Image0Fx1"}));
    // The names match those before the level change, so this count confirms that the replaced
    // copies are no longer tracked.
    EXPECT_EQ(showcase.DesStarFxObjs.size(), 2u);
    EXPECT_EQ(starFxController::myStarFxController->ea, 1);

    // Picture 2 has a single effect, so index 1, left from the earlier change, would lie outside
    // its list.
    showcase.currentStarFx = 0;
    showcase.ChangedStarImage(2);
    showcase.ChangedBgFx(0);  // no background
    backend.Step();
    EXPECT_EQ(TaggedEffects(), (std::vector<std::string>{"Image2Fx0"}));

    showcase.ChangedStarImage(7);  // no such picture: no star effect
    // The background is still 0 from the previous change, so with no star effect either, nothing
    // tagged remains.
    backend.Step();
    EXPECT_TRUE(TaggedEffects().empty());
}

}  // namespace
