#pragma once
// Runs the life of each customer, one at a time: chooses the design for the next customer,
// creates the customer model under `model`, walks it in (customer and chair animations), shows
// the design in the speech bubble when the customer has sat down and starts the level, and when
// the level ends puts the drawing on the customer's skin, plays the reaction and walks the
// customer out. It has no screen of its own: the home overlay, the drawing and result screens and
// the VIP offer drive it through the message bus.
//
// The customer's clips report two moments through animation events (AnimStateListener on the
// model passes them up to this component): 1 when the customer has sat down, 4 when it has
// walked out. Any other value is ignored.
//
// Authoring faults get one error line and a safe fallback, never a crash or a silent stall: an
// empty customer list calls nobody in, an empty emoji list gives no picture, a shop world that
// does not come is reported after 10 s of waiting (the wait goes on), a shop world without a
// tattoo chair spawns the customer without chair animation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/catalogue/TattooData.h"
#include "game/core/MessageBroker.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Character;
class CharactersConfig;

class CharacterManager : public engine::Behaviour, public engine::AnimationEventReceiver {
  public:
    // Seconds the spawn routine waits for the shop world before it says so (and goes on waiting).
    static constexpr float kShopWorldPatience = 10;

    // ---- set by the scene ----
    engine::Ref<engine::Object> model;            // the customer model's parent
    engine::Ref<engine::SpriteRenderer> drawRef;  // shows the player's drawing; its texture goes on the skin
    // The particle pictures of the reactions below three stars. Our particles have no materials:
    // a system is dressed by its sprites, so these stand where the reaction materials would.
    std::shared_ptr<engine::Sprite> likeMat;
    std::shared_ptr<engine::Sprite> annoyedMat;
    std::shared_ptr<engine::Sprite> madMat;
    std::vector<std::shared_ptr<engine::Sprite>> loveEmoji;
    std::vector<std::shared_ptr<engine::Sprite>> likeEmoji;
    std::vector<std::shared_ptr<engine::Sprite>> annoyedEmoji;
    std::vector<std::shared_ptr<engine::Sprite>> madEmoji;
    engine::Ref<engine::AudioSource> characterEnter;  // the door bell when a customer is called in

    // ---- run time ----
    engine::Ref<Character>
        spawnedChar;           // the customer in the parlour; null before the first and once destroyed
    bool goingHome = false;    // the player went back home; decides what follows the walk-out
    TattooData tattooData;     // the seated customer's design, the one being drawn
    TattooData newTattooData;  // the design chosen for the next customer
    int32_t tattooIndex = 0;   // index of newTattooData in its group: the level passed on
    engine::Ref<engine::Animator> chairAnim;  // the tattoo chair of the current shop world

    // Where the shop world comes from: the upgrades manager's loaded shop, unless this is set
    // (a test standing in for the shop). Null while there is none.
    std::function<engine::Object*()> shopWorldSource;

    // A random picture of the reaction, drawn anew on every read; null (one error line per list
    // and run) when the list is empty.
    [[nodiscard]] std::shared_ptr<engine::Sprite> LoveEmoji();
    [[nodiscard]] std::shared_ptr<engine::Sprite> LikeEmoji();
    [[nodiscard]] std::shared_ptr<engine::Sprite> AnnoyedEmoji();
    [[nodiscard]] std::shared_ptr<engine::Sprite> MadEmoji();

    // Shows the customer's speech bubble with `tattoo` in it.
    void ShowRef(std::shared_ptr<engine::Sprite> tattoo);
    void AnimStateReceive(const engine::AnimationEvent& evnt) override;
    // Publishes TattooSelected with tattooIndex and tattooData.
    void StartLevel();

    // Chooses newTattooData and tattooIndex: the VIP design while a VIP is pending, the design
    // picked in the book, else the next design of the current page after bringing the page
    // progress up to date. Marks the design as offered.
    void NextTattoo();
    // Calls the next customer in (on CharacterReset).
    void Restart();
    // The same, one frame slower (on CharacterNextGame and after a walk-out).
    void RestartClone();

    [[nodiscard]] engine::Object* ShopWorld() const;

  protected:
    void Start() override;

  private:
    engine::Routine StartUp();
    engine::Routine DelaySpawn(bool oneMoreFrame);
    engine::Routine Leave(float stars);
    void CallIn(bool clone);
    void Subscribe();
    void HideBubble();
    void PutDrawingOnSkin(Character& customer);
    [[nodiscard]] CharactersConfig* Config() const;

    std::vector<ScopedSubscription> subscriptions_;  // end with this component
    bool reportedNoCatalogue_ = false;
    bool reportedNoChair_ = false;
    bool calledIn_ = false;  // a customer has been called in this run
    int32_t spawnsStarted_ = 0;
    bool reportedEmoji_[4] = {false, false, false, false};
};
