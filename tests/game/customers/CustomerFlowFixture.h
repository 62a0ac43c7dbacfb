#pragma once
// The real Game scene, headless, with the customer flow in it: the scene's own when the Game
// scene builder adds it, else built here before the first frame the way the builder does (the
// real customers.json, a drawing renderer with a known picture). The shop world is a stand-in:
// a tattoo chair with the shop's chair controller, offered to the flow when `shopReady` is set
// (or, with `realShop`, the shop world itself).
// What other screens would publish (the start button, the drawing screen, the result screen,
// the VIP offer) the tests publish themselves.
//
// Every frame runs the real animations: the events 1 and 4 come from the customers' clips.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/GameEvents.h"
#include "game/scenes/Customers.h"
#include "tests/support/GameHarness.h"

class Character;
class CharacterManager;
namespace engine {
class ParticleSystem;
class Texture2D;
}  // namespace engine

namespace customerflow_test {

class CustomerFlowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game: `before` runs before the first frame (stored settings of a returning
    // player, say). The start-up routine then waits its 3 s.
    void Start(std::function<void()> before = {});

    // Steps until `done` (at most `seconds` of game time); true when it came.
    bool StepUntil(const std::function<bool()>& done, float seconds = 12);
    void StepSeconds(float seconds);

    // The start button: CharacterReset, then steps until the customer has sat down (the level
    // starts or the VIP offer shows). True when it did.
    bool CallInAndSeat();
    // The end of a level as the drawing screen, the checker, the result screen and the home
    // overlay publish it (those the scene has publish for themselves).
    void FinishLevel(float stars);
    // Waits up to `seconds` for a screen of the scene to publish `name`; publishes `message`
    // itself when none does.
    template <class Message>
    void AwaitOrPublish(const std::string& name, const Message& message, float seconds) {
        const int before = Count(name);
        if (!StepUntil([&] { return Count(name) > before; }, seconds)) GameEvents::Publish(message);
    }

    [[nodiscard]] CharacterManager& manager() const;
    [[nodiscard]] Character* customer() const;
    [[nodiscard]] engine::ParticleSystem* heartVfx() const;
    [[nodiscard]] engine::ParticleSystem* otherVfx() const;
    [[nodiscard]] bool Seen(const std::string& message) const;
    [[nodiscard]] int Count(const std::string& message) const;
    [[nodiscard]] static bool Shown(const engine::Object* object);

    std::unique_ptr<testing_support::GameHarness> harness;
    std::vector<std::string> messages;         // names of the flow's messages, in order
    std::vector<std::string> selectedNames;    // charName of each CharacterSelected
    std::vector<int32_t> selectedLevels;       // index of each TattooSelected
    std::vector<std::string> selectedDesigns;  // design name of each TattooSelected
    bool shopReady = true;
    // Before Start: the real shop world (the street shop with its camera rig and chair) instead of
    // the stand-in, loaded by the upgrades manager as in the game.
    bool realShop = false;
    engine::Ref<engine::Object> shop;
    engine::Ref<engine::Object> chair;
    std::shared_ptr<engine::Texture2D> drawing;  // the picture the drawing renderer shows

  private:
    void Wire();
    void Record();  // subscribes the message recorder
    content::CustomerContent customers_;
};

}  // namespace customerflow_test
