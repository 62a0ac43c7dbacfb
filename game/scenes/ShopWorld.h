#pragma once
// The shop worlds, built in code from content/shops (what an editor would store): one scene per
// shop, each a diorama of flat pictures in 3D seen from the front and slightly above. And the Game
// scene's side of them: the camera rig with the main camera at the home view, and the upgrades
// manager with the shop list and the hire list.
//
// A shop scene (named after its scene file, e.g. "shops/street"):
//   <root>             UpgradesShop
//     Room/...         back wall, floor, front edge, store lights, ink trolley (by name)
//     CamPosition      the rig's place for the shop overview
//     Entrance         the door customers walk in and out of
//     TattooChair      TattooChair + Animator (TattooChairController); BackRest, Seat, CustomerPoint
//     Sections/<idName>  UpgradableSection (+ UpgradableStation), BoxCollider on the "Upgrade"
//                      layer for the store's tap ray; CamPosition, Variants (holder with the
//                      "BounceIn" animator; one child per variant: UpgradableItem + its own
//                      "BounceIn" animator), Button (btnObj; a station's holds HireButton and
//                      PlusButton), Sparkle (vfxSystem), a station's ClientSpawnPoint
//
// World units: 100 picture pixels each; x right, y up, z away from the camera (the back wall at
// z = 8, the floor's front edge at z = -1). Drawing order (sortingOrder, lower first): what the
// scene file gives, else bands that follow the room's depth: the floor and wall (-110, -100),
// carpets (-95), the front edge (-90), pictures on the wall (-85), the store lights (-80),
// furniture standing on the floor -10 x its z (so nearer pieces draw over farther ones: a plant at
// the wall is -73, the station desk -30), a hired character -40 + its part order, just behind the
// station desk it stands at; the chair (back 0, seat 1) and the trolley (0) as the scene files give;
// floating buttons 200; sparkles 150.
// Customers belong in front of the chair: sortingOrder 2 and up.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimatorController;
class Camera;
class Object;
class Scene;
}  // namespace engine

class HireCharactersConfig;
class ShopsConfig;
class UpgradesManager;

// The home placement of the camera rig and of the camera under it.
struct ShopHomeView {
    engine::Vector3 rigPosition{0, 5.2f, -9.0f};
    engine::Vector3 rigRotation{0, 0, 0};  // Euler degrees
    engine::Vector3 cameraLocalPosition{0, 0, 0};
    engine::Vector3 cameraLocalRotation{10, 0, 0};
};

struct ShopWorldContent {
    std::shared_ptr<ShopsConfig> shops;                    // empty when the list could not be read
    std::shared_ptr<HireCharactersConfig> hireCharacters;  // empty clients when none could be read
    ShopHomeView home;                                     // from the first shop's scene file
    std::optional<engine::Vector3> entrance;               // its door; none without a shop
};

// Reads the shop list (`listPath`, a resource path of content/), each shop's scene file and the
// hireable characters of content/customers, and registers one scene builder per shop with the
// scene manager. Bad or missing files give one error line each and leave out what they spoil.
// Registering again replaces the builders (after a scene-manager reset, say).
ShopWorldContent RegisterShopScenes(const std::string& listPath = "shops/shops");

struct ShopWorldRig {
    engine::Ref<engine::Object> rig;         // the main camera's parent
    engine::Ref<engine::Camera> mainCamera;  // tagged "MainCamera"
    engine::Ref<UpgradesManager> upgradesManager;
};

// Part of the Game scene's build: registers the shop scenes, creates the camera rig with the main
// camera at the home view and the UpgradesManager with the shop and hire lists. Its Init is the
// game manager's to call (last of the controllers); that loads the current shop.
ShopWorldRig BuildShopWorld(engine::Scene& scene);

// The chair's state machine: "Idle" -> "WalkIn" (trigger "WalkIn": the chair turns towards the
// door, back again, and reclines) -> "Seated" (reclined) -> "WalkOut" (trigger "WalkOut": it sits
// up, turns to see the customer off and back) -> "Idle". Its clips are named "ChairIdle",
// "ChairWalkIn", "ChairSeated" and "ChairWalkOut" and animate the chair's object ("") and
// "BackRest": a customer's chair animation is an override of this controller by those names.
[[nodiscard]] std::shared_ptr<const engine::AnimatorController> TattooChairController();
