#pragma once
// The real Game scene, headless, with its result screen and completion checker. A level is
// driven through the bus (CharacterSelected, TattooSelected, TattooCompleted) and the checker
// scores a drawing made to order, so every score comes from a real scoring run; the buttons are
// tapped through the harness's pointer. The rate dialog is pushed far out of schedule so it never
// covers the buttons.
//
// The design: a 10 x 100 block of black ink (1000 pixels) on a transparent 512 x 512 picture.
// The drawing copies its first `inked` pixels, so the score is inked / 10 percent, exact in
// float for the thresholds (250 gives 25, 900 gives 90).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/catalogue/TattooData.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

class Character;
class CompleteToastController;
class CompleteToastView;
class CompletitionChecker;
namespace engine {
class Texture2D;
}

namespace result_test {

// What a subscriber saw on the bus, in order: the message name and its main number.
struct Seen {
    std::string name;
    double value = 0;
    friend bool operator==(const Seen&, const Seen&) = default;
};

class ResultScreenTest : public ::testing::Test {
  public:
    [[nodiscard]] static bool Shown(const engine::Object* object);
    [[nodiscard]] static bool Shown(const engine::Component* part);

  protected:
    static constexpr int32_t kDesignPixels = 1000;

    void SetUp() override;

    // A new run of the game on the same data folder.
    void Restart();

    // Stored counters as a player who has finished `levels` levels would have them (past the
    // tutorial levels by default, so the first-level minimum does not apply).
    void SetLevelsCompleted(int32_t levels);

    // Announces a customer (a VIP or not), selects the design as level `index`, inks `inked`
    // pixels of it (-1: a design with no ink at all, which scores "not a number") and accepts
    // the drawing.
    void StartLevel(int32_t inked, bool vip = false, int32_t index = 3);
    // StartLevel, then steps until the star offer is complete (the continue button shows).
    void PlayUntilStarOffer(int32_t inked, bool vip = false, int32_t index = 3);
    // Taps the continue button of the star offer and steps until the cash window is done.
    void ContinueToRewards();
    // Taps a button through the pointer: press one frame, release the next.
    void Tap(engine::ui::Button* button);
    // Steps until `done` (at most `seconds` of game time); true when it came.
    bool StepUntil(const std::function<bool()>& done, float seconds = 20);

    // Records the listed messages from now on.
    void RecordMessages();

    [[nodiscard]] CompleteToastController& Controller() const;
    [[nodiscard]] CompleteToastView& View() const;
    [[nodiscard]] std::string DesignName() const { return "ResultDesign"; }
    [[nodiscard]] int64_t Balance() const;

    testing_support::TempDir resources{"parlour-result-res"};
    testing_support::GameHarness game{{.beforeFirstFrame = [this] { BuildScene(); }}};
    engine::Ref<CompleteToastController> controller;
    engine::Ref<CompletitionChecker> checker;
    engine::Ref<Character> customer;
    std::shared_ptr<engine::Texture2D> drawing;
    std::vector<Seen> seen;

  private:
    void AfterStart();
    void BuildScene();
    void WriteDesigns();
    TattooData Design(bool empty) const;
};

}  // namespace result_test
