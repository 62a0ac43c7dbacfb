// The built shop worlds: chair, entrance, sections as data says, and the home view's framing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/shop/ShopWorldFixture.h"

namespace shopworld_test {
namespace {

using engine::Vector3;

// Holds the built shop world against its own content files, then looks at it through the real home
// camera. The first tests walk through the shops comparing objects with the JSON, run the chair's
// animation and send a tap ray into a section; the later ones project points to the screen, or
// cast rays out of it, to check the framing and that the room leaves no gaps. Tests call Start
// first, since shop() is null until a shop has landed. Vec3 and Near carry the position
// comparisons; Vec3 throws if the array has fewer than three numbers.
Vector3 Vec3(const json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}
// Compares the straight distance, not each axis by itself, with a tolerance of 0.001 units.
bool Near(const Vector3& a, const Vector3& b) {
    return glm::length(a - b) <= 1e-3f;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ShopWorldBuildTest : public ShopWorldTest {};

TEST_F(ShopWorldBuildTest, EveryShopHasItsChairEntranceAndSectionsAsAuthored) {
    Start();
    for (size_t i = 0; i < sceneNames.size(); ++i) {
        SCOPED_TRACE(sceneNames[i]);
        // Start has already landed the first shop. Each further one is reached by a ChangeStore
        // event, so the loop relies on the event moving through the shops in the order of the
        // list.
        if (i > 0) {
            GameEvents::Publish(GameEvents::ChangeStore{true});
            // Fatal, because the checks below would otherwise compare the previous shop with this
            // one's data.
            ASSERT_TRUE(
                WaitForLocation(shopList.at("availableShops").at(i).at("location").get<std::string>()));
        }
        const json scene = ShopJson(sceneNames[i]);
        // Fetched anew on each pass, because changing the store replaces the instantiated shop.
        engine::Object& root = shop()->gameObject();
        EXPECT_EQ(root.parent(), nullptr);

        TattooChair* chair = root.GetComponentInChildren<TattooChair>(true);
        ASSERT_NE(chair, nullptr);
        ASSERT_NE(chair->Anim(), nullptr);
        // The animator must sit on the chair's own object, not on a child.
        EXPECT_EQ(&chair->Anim()->gameObject(), &chair->gameObject());
        EXPECT_TRUE(chair->Anim()->IsInState("Idle"));
        EXPECT_TRUE(
            Near(chair->gameObject().transform().position(), Vec3(scene.at("tattooChair").at("position"))));
        ASSERT_TRUE(chair->customerPoint);
        EXPECT_TRUE(Near(chair->customerPoint->transform().position(),
                         Vec3(scene.at("tattooChair").at("customerPoint"))));
        ASSERT_NE(shop()->Entrance(), nullptr);
        EXPECT_TRUE(Near(shop()->Entrance()->transform().position(), Vec3(scene.at("entrance"))));
        EXPECT_TRUE(Near(shop()->CamPosition()->transform().position(),
                         Vec3(scene.at("camPosition").at("position"))));

        // Every section with its variants, camera point and tap box on the "Upgrade" layer.
        const int32_t upgradeLayer = engine::LayerMask::NameToLayer("Upgrade");
        ASSERT_GE(upgradeLayer, 0);
        for (const json& s : scene.at("sections")) {
            UpgradableSection* section = Section(s.at("idName"));
            ASSERT_NE(section, nullptr) << s.at("idName");
            EXPECT_EQ(section->Upgrades().size(), s.at("upgrades").size());
            EXPECT_EQ(section->gameObject().layer, upgradeLayer);
            EXPECT_NE(section->gameObject().GetComponent<engine::BoxCollider>(), nullptr);
            EXPECT_TRUE(Near(section->CamPosition()->transform().position(),
                             Vec3(s.at("camPosition").at("position"))));
            // Holds both ways: a section described with a station must have the component, and one
            // without must not.
            EXPECT_EQ(section->gameObject().GetComponent<UpgradableStation>() != nullptr,
                      s.contains("station"));
            // Variants are matched by index, so the order in the data is part of what is checked.
            for (size_t v = 0; v < section->Upgrades().size(); ++v) {
                const UpgradableItem& item = *section->Upgrades()[v];
                const json& u = s.at("upgrades").at(v);
                EXPECT_EQ(item.gameObject().name(), u.at("name").get<std::string>());
                EXPECT_EQ(item.Price(), u.at("price").get<int32_t>());
                EXPECT_EQ(item.Reward(), u.at("reward").get<int32_t>());
                EXPECT_NE(item.Icon(), nullptr);
                EXPECT_TRUE(Near(item.gameObject().transform().position(), Vec3(u.at("position"))));
            }
        }
    }
}

TEST_F(ShopWorldBuildTest, TheChairReclinesForACustomerAndSitsUpAfter) {
    Start();
    engine::Animator& chair = *shop()->gameObject().GetComponentInChildren<TattooChair>()->Anim();
    engine::Object& back = *chair.gameObject().Find("BackRest");
    const auto controller = TattooChairController();
    // A parameter that exists has an index of 0 or more. The triggers below are set by these
    // names.
    EXPECT_GE(controller->FindParameter("WalkIn"), 0);
    EXPECT_GE(controller->FindParameter("WalkOut"), 0);

    chair.SetTrigger("WalkIn");
    backend.Step();
    EXPECT_TRUE(chair.IsInState("WalkIn"));
    // One trigger is enough: four seconds let the walk-in finish and pass on to Seated by itself.
    // The way out works alike and ends in Idle.
    backend.StepSeconds(4);
    EXPECT_TRUE(chair.IsInState("Seated"));
    EXPECT_GT(back.transform().eulerAngles().x, 5.0f);  // reclined away from the camera

    chair.SetTrigger("WalkOut");
    backend.Step();
    EXPECT_TRUE(chair.IsInState("WalkOut"));
    backend.StepSeconds(4);
    EXPECT_TRUE(chair.IsInState("Idle"));
    // A unit quaternion with w = 1 is no rotation at all. The tolerance of 0.0001 allows a turn of
    // about 1.6 degrees, so the backrest must be practically upright again.
    EXPECT_NEAR(back.transform().localRotation.w, 1.0f, 1e-4f);
}

TEST_F(ShopWorldBuildTest, ATapRayThroughASectionFindsIt) {
    Start();
    engine::Camera& camera = *world.mainCamera;
    UpgradableSection& carpet = *Section("Carpet");
    const auto* box = carpet.gameObject().GetComponent<engine::BoxCollider>();
    // Takes the box centre from local to world to screen, then sends a ray back through that
    // pixel, so both camera conversions have to agree.
    const Vector3 screen =
        camera.WorldToScreenPoint(carpet.gameObject().transform().TransformPoint(box->center));
    // The mask keeps colliders on other layers out of the hits.
    const auto hits =
        engine::physics::Raycast(camera.ScreenPointToRay(screen), std::numeric_limits<float>::infinity(),
                                 engine::LayerMask::GetMask({"Upgrade"}));
    ASSERT_FALSE(hits.empty());
    // The first hit must lead to the carpet; a box of another section reported ahead of it fails
    // the test.
    EXPECT_EQ(hits.front().collider->gameObject().GetComponentInParent<UpgradableSection>(), &carpet);
}

// The home view frames the parlour: the chair centre stage in the world band of the screen
// (between 37 % and 85 % of its height), the door customers use on screen.
TEST_F(ShopWorldBuildTest, TheHomeViewShowsTheChairCentreStageAndTheDoor) {
    Start();
    engine::Camera& camera = *world.mainCamera;
    const json scene = ShopJson(sceneNames[0]);
    engine::Object& chair = shop()->gameObject().GetComponentInChildren<TattooChair>()->gameObject();
    // The chair's pictures, and a seated customer's head above it (6.6 units standing, about 5.8 seated).
    float top = 0, bottom = 1;
    for (engine::SpriteRenderer* r : chair.GetComponentsInChildren<engine::SpriteRenderer>()) {
        // Viewport coordinates run from 0 to 1. Corners are used, not centres, so top and bottom
        // enclose the whole of each picture, and each corner must lie in the middle half of the
        // width.
        for (const Vector3& corner : r->LocalCorners()) {
            const Vector3 v = camera.WorldToViewportPoint(r->transform().TransformPoint(corner));
            top = std::max(top, v.y);
            bottom = std::min(bottom, v.y);
            EXPECT_GT(v.x, 0.25f);
            EXPECT_LT(v.x, 0.75f);
        }
    }
    const Vector3 head =
        camera.WorldToViewportPoint(Vec3(scene.at("tattooChair").at("customerPoint")) + Vector3(0, 5.8f, 0));
    EXPECT_GE(bottom, 0.37f);
    // The limit applies to whichever reaches higher, the chair's pictures or the seated head.
    EXPECT_LE(std::max(top, head.y), 0.85f);
    // Uses the middle of the pictures alone: a bottom of 0.40 and a top of 0.68 give 0.54, which
    // passes.
    EXPECT_NEAR((top + bottom) / 2, 0.55f, 0.08f);
    const Vector3 chairCentre = camera.WorldToViewportPoint(chair.transform().position());
    EXPECT_NEAR(chairCentre.x, 0.5f, 0.02f);

    // The door: the entrance and a doorway's height above it, inside the picture.
    const Vector3 entrance = Vec3(scene.at("entrance"));
    // Four points outline the doorway: the threshold, 4.5 units above it, and 0.8 units to either
    // side.
    for (const Vector3& p : {entrance, entrance + Vector3(0, 4.5f, 0), entrance + Vector3(0.8f, 0, 0),
                             entrance - Vector3(0.8f, 0, 0)}) {
        const Vector3 v = camera.WorldToViewportPoint(p);
        EXPECT_GT(v.x, 0.0f);
        EXPECT_LT(v.x, 1.0f);
        EXPECT_GT(v.y, 0.0f);
        // The upper limit is the top of the world band, not the edge of the screen.
        EXPECT_LT(v.y, 0.85f);
    }
}

// Whether the ray meets the picture's quad.
bool Meets(const engine::Ray& ray, const engine::SpriteRenderer& r) {
    const auto local = r.LocalCorners();
    Vector3 c[4];
    for (int k = 0; k < 4; ++k) c[k] = r.transform().TransformPoint(local[k]);
    // The two edges that meet at corner 0. This needs the corners to run round the quad, so that 1
    // and 3 are its neighbours and 2 lies opposite.
    const Vector3 e1 = c[1] - c[0], e2 = c[3] - c[0];
    const Vector3 n = glm::cross(e1, e2);
    const float facing = glm::dot(ray.direction, n);
    // The ray runs almost along the plane, and dividing by so small a number would give a
    // meaningless distance.
    if (std::abs(facing) < 1e-6f) return false;
    // Distance along the ray to the quad's plane. The normal needs no scaling to length 1, since
    // its length cancels out: with the plane 10 units straight ahead, t is 10n / n = 10.
    const float t = glm::dot(c[0] - ray.origin, n) / facing;
    // The plane lies behind the ray's origin or passes through it.
    if (t <= 0) return false;
    const Vector3 d = ray.GetPoint(t) - c[0];
    // The hit point as fractions of the two edges, which is right because a picture's edges are
    // perpendicular. On an edge of length 4, a point 3 along gives 12 / 16 = 0.75 and is inside;
    // one 5 along gives 1.25 and is outside.
    const float u = glm::dot(d, e1) / glm::dot(e1, e1), v = glm::dot(d, e2) / glm::dot(e2, e2);
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

// The room covers the home view to the window's edges at every portrait shape: every ray through
// the screen, past the layout's area where the window is taller or wider, meets a room picture.
TEST_F(ShopWorldBuildTest, TheRoomCoversTheHomeViewAtEveryPortraitShape) {
    Start();
    engine::Camera& camera = *world.mainCamera;
    EXPECT_TRUE(camera.fillsScreen);
    std::vector<const engine::SpriteRenderer*> room;
    const engine::Object* pieces = shop()->gameObject().Find("Room");
    ASSERT_NE(pieces, nullptr);
    // Only direct children that are switched on and carry a sprite count as room; anything nested
    // deeper is left out.
    for (const auto& piece : pieces->children())
        if (const auto* r = piece->GetComponent<engine::SpriteRenderer>(); r && piece->activeSelf())
            room.push_back(r);
    ASSERT_FALSE(room.empty());
    struct Shape {
        const char* name;
        float width, height;  // in layout pixels: a 540 x 960 layout fitted into the window
    };
    for (const Shape& shape : {Shape{"9:16", 540, 960}, Shape{"9:19.5", 540, 1170}, Shape{"3:4", 720, 960}}) {
        SCOPED_TRACE(shape.name);
        int misses = 0;
        // The layout sits centred in the window, so a larger window begins at negative
        // coordinates. For 9:19.5, bottom is (960 - 1170) / 2 = -105 and y runs to 1065; for 3:4,
        // left is -90 and x runs to 630.
        const float left = (540 - shape.width) / 2, bottom = (960 - shape.height) / 2;
        // Both ends are included, so the window's very edges are tested: 17 by 25, or 425 rays for
        // each shape.
        for (int i = 0; i <= 16; ++i)
            for (int j = 0; j <= 24; ++j) {
                const float x = left + shape.width * static_cast<float>(i) / 16;
                const float y = bottom + shape.height * static_cast<float>(j) / 24;
                const engine::Ray ray = camera.ScreenPointToRay({x, y, 0});
                bool met = false;
                for (const engine::SpriteRenderer* r : room) met = met || Meets(ray, *r);
                // Each miss is counted, but only the first three are reported with their position,
                // so a large gap doesn't flood the output.
                if (!met && ++misses <= 3) ADD_FAILURE() << "nothing of the room at " << x << ", " << y;
            }
        EXPECT_EQ(misses, 0);
    }
}

}  // namespace
}  // namespace shopworld_test
