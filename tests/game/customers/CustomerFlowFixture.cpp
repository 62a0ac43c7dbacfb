/*
 * Runs a headless game session for the customer tests and records the messages that pass through
 * it. Start gives the harness a callback in which Wire supplies the customer flow if the scene has
 * none, picks the shop world and subscribes the recorder, after which the test's own preparation
 * runs. Tests then publish messages, step frames and read the counts and lists that the recorder
 * filled. The accessors go through GameManager::Instance, so they need a started game.
 */
#include "tests/game/customers/CustomerFlowFixture.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/customers/Character.h"
#include "game/customers/CharacterManager.h"
#include "game/customers/CharactersConfig.h"
#include "game/customers/TattooChair.h"
#include "game/scenes/ShopWorld.h"
#include "game/shop/UpgradesManager.h"

namespace customerflow_test {

using GE = ::GameEvents;

void CustomerFlowTest::SetUp() {}

// Members are destroyed in reverse order of declaration, which would drop customers_ before the
// harness. The explicit reset turns that around: the loaded content outlives the game that was
// wired with it.
void CustomerFlowTest::TearDown() {
    harness.reset();
    customers_ = {};
}

void CustomerFlowTest::Start(std::function<void()> before) {
    testing_support::HarnessOptions options;
    options.seed = 3;
    // Wiring comes first, so `before` can already use manager() and what it publishes is recorded.
    // An empty std::function tests false and is skipped, since calling one would throw.
    options.beforeFirstFrame = [this, before] {
        Wire();
        if (before) before();
    };
    harness = std::make_unique<testing_support::GameHarness>(options);
    harness->Start();
}

void CustomerFlowTest::Wire() {
    GameManager* gm = GameManager::Instance.get();
    // A fatal assertion returns from Wire alone; the callback in Start would still go on to
    // `before`.
    ASSERT_NE(gm, nullptr);
    engine::Scene& scene = *gm->gameObject().scene();
    engine::Runtime& rt = engine::Runtime::Get();
    // A scene with its own character manager keeps it. customers_ then stays empty and just the
    // drawing is fetched, for tests that compare against it.
    if (!gm->characterManager) {
        customers_ = content::LoadCustomers();
        gm->charactersConfig = customers_.charactersConfig;
        gm->charactersConfig->Init();
        // What the drawing screen's canvas would show: a little ink on a clear picture.
        drawing = std::make_shared<engine::Texture2D>(64, 64, "Drawing");
        // Inks the 24 by 24 square in the middle, rows and columns 20 to 43. Pixels are stored row
        // by row, so (20, 20) is index 20 * 64 + 20 = 1300.
        for (int32_t y = 20; y < 44; ++y)
            for (int32_t x = 20; x < 44; ++x)
                drawing->Pixels()[static_cast<size_t>(y * 64 + x)] = {20, 20, 30, 255};
        drawing->Apply();
        engine::Object& canvas = rt.CreateObject("DrawingStandIn", nullptr, &scene);
        auto& renderer = canvas.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::Sprite::Create(drawing, "Drawing");
        // The renderer is there to hold the sprite for the flow; disabled, it adds nothing to the
        // view.
        renderer.SetEnabled(false);
        const content::CustomerFlow flow = content::BuildCustomerFlow(scene, customers_, &renderer);
        gm->characterManager = flow.characterManager;
        gm->heartVfx = flow.heartVfx;
        gm->otherVfx = flow.otherVfx;
    } else if (auto* canvas = gm->characterManager->drawRef.get(); canvas && canvas->sprite) {
        drawing = canvas->sprite->texture();
    }

    if (realShop) {
        // An upgrades manager already in the scene means the shop world came with it, and a second
        // one is not built.
        if (!UpgradesManager::Instance) {
            const ShopWorldRig world = BuildShopWorld(scene);
            world.upgradesManager->Init();
        }
        // This path leaves `shop` and `chair` unset and installs no shopWorldSource; shopReady has
        // no effect on it.
        return Record();
    }
    // The stand-in shop world: a chair as the shop scenes build it.
    engine::Object& shopObject = rt.CreateObject("StandInShop", nullptr, &scene);
    engine::Object& chairObject = rt.CreateObject("TattooChair", &shopObject);
    chairObject.transform().localPosition = {0, 0, 4.8f};
    auto& animator = chairObject.AddComponent<engine::Animator>();
    animator.keepStateOnDisable = true;
    animator.SetController(TattooChairController());
    rt.CreateObject("BackRest", &chairObject).transform().localPosition = {0, 1.5f, 0};
    rt.CreateObject("Seat", &chairObject);
    engine::Object& point = rt.CreateObject("CustomerPoint", &chairObject);
    point.transform().localPosition = {0, 0, -0.3f};
    auto& tattooChair = chairObject.AddComponent<TattooChair>();
    tattooChair.anim = &animator;
    tattooChair.customerPoint = &point;
    shop = &shopObject;
    chair = &chairObject;
    // The lambda reads shopReady at the time of each call, so a test can hold the shop back and
    // release it after Start.
    manager().shopWorldSource = [this] { return shopReady ? shop.get() : nullptr; };
    Record();
}

// Names are appended as the messages arrive, so `messages` keeps their order across types. The
// handlers copy `record`, a local that is gone when Record returns.
void CustomerFlowTest::Record() {
    auto record = [this](const char* name) { messages.emplace_back(name); };
    GE::Subscribe<GE::CharacterReset>([record](const GE::CharacterReset&) { record("CharacterReset"); });
    GE::Subscribe<GE::CharacterSelected>([this, record](const GE::CharacterSelected& m) {
        record("CharacterSelected");
        // A null character is stored as an empty name, which keeps one entry per
        // CharacterSelected.
        selectedNames.push_back(m.character ? m.character->CharName() : "");
    });
    GE::Subscribe<GE::TattooSelected>([this, record](const GE::TattooSelected& m) {
        record("TattooSelected");
        // Level and design are pushed together, so equal positions in the two lists belong to the
        // same message.
        selectedLevels.push_back(m.index);
        selectedDesigns.push_back(m.tattooData.tattoo.Name());
    });
    GE::Subscribe<GE::HideTattooRef>([record](const GE::HideTattooRef&) { record("HideTattooRef"); });
    GE::Subscribe<GE::TattooCompleted>([record](const GE::TattooCompleted&) { record("TattooCompleted"); });
    GE::Subscribe<GE::TattooScore>([record](const GE::TattooScore&) { record("TattooScore"); });
    GE::Subscribe<GE::BackToHome>([record](const GE::BackToHome&) { record("BackToHome"); });
    GE::Subscribe<GE::BackFromDrwaing>([record](const GE::BackFromDrwaing&) { record("BackFromDrwaing"); });
    GE::Subscribe<GE::CharacterLeave>([record](const GE::CharacterLeave&) { record("CharacterLeave"); });
    GE::Subscribe<GE::ShowVIP>([record](const GE::ShowVIP&) { record("ShowVIP"); });
    GE::Subscribe<GE::VIPStart>([record](const GE::VIPStart&) { record("VIPStart"); });
    GE::Subscribe<GE::CharacterNextGame>(
        [record](const GE::CharacterNextGame&) { record("CharacterNextGame"); });
}

bool CustomerFlowTest::StepUntil(const std::function<bool()>& done, float seconds) {
    // The cast cuts off the fraction and the added frame makes up for it: at a step of 0.25 s, 1.5
    // s gives 7 frames, and 0 s still gives one.
    const int frames = static_cast<int>(seconds / harness->backend().fixedDeltaTime()) + 1;
    return harness->backend().StepUntil(done, frames);
}

void CustomerFlowTest::StepSeconds(float seconds) {
    harness->StepSeconds(seconds);
}

bool CustomerFlowTest::CallInAndSeat() {
    // A regular customer ends in TattooSelected, a VIP in ShowVIP, so their sum covers both. It is
    // taken before publishing, so messages of earlier customers don't end the wait.
    const int before = Count("TattooSelected") + Count("ShowVIP");
    GE::Publish(GE::CharacterReset{});
    return StepUntil([&] { return Count("TattooSelected") + Count("ShowVIP") > before; });
}

void CustomerFlowTest::FinishLevel(float stars) {
    GE::Publish(GE::TattooCompleted{});  // the player accepts the drawing
    // If the scene's checker answers within 1.5 s, its score stands and `stars` has no say in it.
    // Otherwise 0.95 stars become a score of 95.
    AwaitOrPublish("TattooScore", GE::TattooScore{stars * 100}, 1.5f);
    GE::Publish(GE::BackToHome{});  // continue on the result screen
    // Counted just before BackFromDrwaing and compared with no frame between, so the answer has to
    // come during that Publish to be noticed. Without the check the customer could be told to
    // leave twice.
    const int leaves = Count("CharacterLeave");
    GE::Publish(GE::BackFromDrwaing{stars});
    // The home overlay answers BackFromDrwaing with CharacterLeave; stand in for it when absent.
    if (Count("CharacterLeave") == leaves) GE::Publish(GE::CharacterLeave{stars});
}

CharacterManager& CustomerFlowTest::manager() const {
    return *GameManager::Instance->characterManager;
}
Character* CustomerFlowTest::customer() const {
    return manager().spawnedChar.get();
}
engine::ParticleSystem* CustomerFlowTest::heartVfx() const {
    return GameManager::Instance->heartVfx.get();
}
engine::ParticleSystem* CustomerFlowTest::otherVfx() const {
    return GameManager::Instance->otherVfx.get();
}

bool CustomerFlowTest::Seen(const std::string& message) const {
    return Count(message) > 0;
}
int CustomerFlowTest::Count(const std::string& message) const {
    return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

// Null counts as not shown, and so does an active object below an inactive parent.
bool CustomerFlowTest::Shown(const engine::Object* object) {
    return object && object->ActiveInHierarchy();
}

}  // namespace customerflow_test
