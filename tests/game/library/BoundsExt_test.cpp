// Random points stay in their box; the box around renderers grows from the origin and leaves out
// what the mask, the component list and inactive or empty renderers say to leave out.
#include "game/library/BoundsExt.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"

namespace {

using engine::Bounds;
using engine::Object;
using engine::Runtime;
using engine::Vector3;
using VeskLibrary::BoundsExt;
using VeskLibrary::ComponentType;

struct Marker : engine::Component {};
struct DerivedMarker : Marker {};

class BoundsExtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Runtime::Get().Reset();
        engine::Random::InitState(7);
    }
    void TearDown() override { Runtime::Get().Reset(); }

    // A 2 x 2 quad centred on its object (the sprite's pivot is its centre).
    engine::SpriteRenderer& Quad(Object& object) {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), "quad");
        renderer.size = {2, 2};
        return renderer;
    }
    Object& At(const char* name, Vector3 position, Object* parent = nullptr) {
        Object& object = Runtime::Get().CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
};

TEST_F(BoundsExtTest, RandomPointsCoverTheBoxAndStayInIt) {
    const Bounds box({10, -5, 2}, {4, 2, 0});
    Vector3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 2000; ++i) {
        const Vector3 p = BoundsExt::GetRandomPointInside(box);
        ASSERT_TRUE(box.Contains(p)) << p.x << ", " << p.y << ", " << p.z;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    EXPECT_NEAR(lo.x, 8, 0.05f);
    EXPECT_NEAR(hi.x, 12, 0.05f);
    EXPECT_NEAR(lo.y, -6, 0.05f);
    EXPECT_NEAR(hi.y, -4, 0.05f);
    EXPECT_EQ(lo.z, 2);  // a flat axis gives its centre exactly
    EXPECT_EQ(hi.z, 2);
}

TEST_F(BoundsExtTest, AnObjectWithoutRenderersHasTheEmptyBoxAtTheOrigin) {
    Object& root = At("root", {5, 5, 5});
    At("child", {7, 7, 7}, &root);
    EXPECT_EQ(BoundsExt::GetBounds(root), Bounds());
    EXPECT_EQ(BoundsExt::GetBounds(root.transform()), Bounds());
}

TEST_F(BoundsExtTest, TheBoxHoldsEveryCountedRendererAndTheOrigin) {
    Object& root = At("root", {0, 0, 0});
    Quad(At("far", {10, 4, 3}, &root));
    Object& turned = At("turned", {-6, 0, 0}, &root);
    turned.transform().SetEulerAngles({0, 90, 0});  // the quad now spans z, not x
    Quad(turned);

    const Bounds box = BoundsExt::GetBounds(root);
    const Vector3 lo = box.min(), hi = box.max();
    EXPECT_NEAR(lo.x, -6, 1e-5f);  // the turned quad is flat in x
    EXPECT_NEAR(lo.y, -1, 1e-5f);
    EXPECT_NEAR(lo.z, -1, 1e-5f);
    EXPECT_NEAR(hi.x, 11, 1e-5f);
    EXPECT_NEAR(hi.y, 5, 1e-5f);
    EXPECT_NEAR(hi.z, 3, 1e-5f);

    // A single renderer away from the origin still yields a box reaching back to it.
    Object& lone = At("lone", {20, 20, 0});
    Quad(lone);
    EXPECT_TRUE(BoundsExt::GetBounds(lone).Contains({0, 0, 0}));
    EXPECT_NEAR(BoundsExt::GetBounds(lone).max().x, 21, 1e-5f);
}

TEST_F(BoundsExtTest, LeftOutRenderersDoNotGrowTheBox) {
    Object& root = At("root", {0, 0, 0});
    Quad(At("kept", {2, 0, 0}, &root));

    Object& inactive = At("inactive", {50, 0, 0}, &root);
    Quad(inactive);
    inactive.SetActive(false);
    Quad(At("disabled", {60, 0, 0}, &root)).SetEnabled(false);
    Quad(At("empty", {70, 0, 0}, &root)).sprite = nullptr;
    Object& onLayer9 = At("layer9", {80, 0, 0}, &root);
    onLayer9.layer = 9;
    Quad(onLayer9);
    Object& marked = At("marked", {90, 0, 0}, &root);
    marked.AddComponent<DerivedMarker>();
    Quad(marked);

    const ComponentType ignore[] = {ComponentType::Of<Marker>()};
    // The mask lists layers to leave out, so -1 keeps everything and a mask of layer 9 drops it.
    struct Case {
        int32_t mask;
        bool withIgnoreList;
        float expectedMaxX;
    };
    const Case cases[] = {
        {-1, false, 91},     {-1, true, 81},     {1 << 9, true, 3},
        {1 << 9, false, 91}, {1 << 0, true, 81},  // a mask of the default layer drops "kept" too
    };
    for (const Case& c : cases) {
        const Bounds box = c.withIgnoreList ? BoundsExt::GetBounds(root, c.mask, ignore)
                                            : BoundsExt::GetBounds(root, c.mask);
        EXPECT_NEAR(box.max().x, c.expectedMaxX, 1e-5f)
            << "mask " << c.mask << (c.withIgnoreList ? " ignoring Marker" : "");
    }
}

}  // namespace
