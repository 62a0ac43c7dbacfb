#pragma once
// The customers as the scene sets them up: the customer catalogue built from
// content/customers/customers.json (one template per customer that builds its model), and the
// customer flow's objects in the Game scene.
//
// A customer model, as a template builds it (names are the objects' names):
//
//   <id>                  Character; the flow turns it a quarter about y on every spawn
//     Rig                 Animator (the customer's clips), AnimStateListener; turned half about y,
//                         so with the flow's two quarter turns the figure faces the camera
//       Walker            the body's root, on the floor between the feet: walks and bobs
//         <part>...       one sprite renderer per rig part, in the rig's hierarchy
//           Bubble        under the rig's bubble parent (the head): the speech bubble, hidden
//             Design      the design in the bubble, fitted into the bubble's content area
//       Skin              the skin layers before they are bound to their parts
//         <part>          a skin layer (SkinBonesAssignment onto the part of the same name)
//           Tattoo        the renderer that carries a finished tattoo, sized to the layer's
//                         tattoo rectangle: Character::tattoos, in the customer's order
//
// Clips (all in the Rig's frame, so the walk is in world-aligned axes from the seat):
//   "Outside"  standing at the door;
//   "WalkIn"   walks from the door to the seat with a bob, legs and arms swinging, then sits down
//              (the seated pose: torso lowered, lap instead of thighs); event 1 when seated;
//   "Seated"   breathing and a slow head tilt, looping;
//   "WalkOut"  stands up and walks back out through the door; event 4 at the door.
// Triggers "WalkIn" and "WalkOut". Each customer walks at its own pace (from its id), so each has
// its own override of the customer clips, and of the chair's "ChairWalkIn" (TattooChairController,
// ShopWorld.h) timed to its walk: the chair faces front again as the customer arrives and
// reclines as they sit down.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Scene;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class CharacterManager;
class CharactersConfig;

namespace content {

// Where customers walk, in world units: the door they come in and go out by, and the point in
// front of the chair where they sit. The flow moves the model to the loaded shop's chair, so
// `seat` matters only for where the walk starts relative to it.
struct CustomerStage {
    engine::Vector3 entrance{-9.5f, 0, 7.7f};
    engine::Vector3 seat{0, 0, 4.5f};
};

// What customers.json holds for the scene.
struct CustomerContent {
    std::shared_ptr<CharactersConfig> charactersConfig;  // regular and VIP customers
    std::vector<std::shared_ptr<engine::Sprite>> loveEmoji, likeEmoji, annoyedEmoji, madEmoji;
    // The reaction particles: hearts for three stars, the others for fewer.
    std::shared_ptr<engine::Sprite> loveParticle, likeParticle, annoyedParticle, madParticle;
};

// Reads the customer catalogue. A missing or malformed file gives one error line and empty
// lists; a bad entry (a skin layer the rig lacks, a tattoo index outside the layers, an emoji
// picture that does not exist) one line each, and the rest is kept. The pictures of a customer
// are loaded when its model is first built.
CustomerContent LoadCustomers(const std::string& path = "customers/customers",
                              const CustomerStage& stage = {});

// The customer flow's objects, for the game manager's references.
struct CustomerFlow {
    engine::Ref<CharacterManager> characterManager;
    engine::Ref<engine::ParticleSystem> heartVfx;  // three stars
    engine::Ref<engine::ParticleSystem> otherVfx;  // fewer; dressed by the flow for the mood
};

// Creates the customer flow in `scene`: an object "Customers" at the seat with the
// CharacterManager, its model parent "Model", the door bell, the emoji lists and reaction
// pictures, and the two reaction particle systems (inactive until a customer leaves).
// `drawRef` is the renderer that shows the player's drawing.
CustomerFlow BuildCustomerFlow(engine::Scene& scene, const CustomerContent& customers,
                               engine::Ref<engine::SpriteRenderer> drawRef, const CustomerStage& stage = {});

}  // namespace content
