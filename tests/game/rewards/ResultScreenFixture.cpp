/*
 * Drives the game's result screen from start to payout for the tests built on this fixture.
 * Start-up writes two design pictures to a temporary folder, and a hook before the first frame
 * finds the screen, its checker and the canvas texture and adds a customer. Playing a level paints
 * that shared texture directly and publishes the same bus messages in order. Later helpers step
 * the headless game and tap buttons, so scene lookup has to succeed before any of them runs.
 */
#include "tests/game/rewards/ResultScreenFixture.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Png.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/customers/Character.h"
#include "game/drawing/CompletitionChecker.h"
#include "game/rewards/CompleteToastController.h"
#include "game/rewards/CompleteToastView.h"
#include "game/sdk/AdMediationSdk.h"
#include "game/services/AdHelper.h"

namespace result_test {

namespace {

constexpr int32_t kSize = 512;
constexpr int32_t kColumns = 10;
constexpr int32_t kLeft = 200;
constexpr int32_t kTop = 299;  // the block's top row; it runs 100 rows down to row 200

// Pixel i of the design's ink block, row by row from the top.
void InkPixel(engine::Texture2D& texture, int32_t i) {
    // Pixel 0 lands at (200, 299), pixel 10 starts the next row down at (200, 298), and pixel 999
    // ends the block at (209, 200). Design and drawing both go through here, which keeps their ink
    // aligned pixel for pixel.
    texture.SetPixel32(kLeft + i % kColumns, kTop - i / kColumns, {0, 0, 0, 255});
}

}  // namespace

void ResultScreenTest::SetUp() {
    // The pictures must be on disk before the game starts, since levels load them by path.
    WriteDesigns();
    game.Start();
    AfterStart();
}

void ResultScreenTest::Restart() {
    game.Restart();
    AfterStart();
}

void ResultScreenTest::AfterStart() {
    AdMediationSdk::SetAdSeconds(0.2f);
    // The rate dialog would cover the result; the test that wants it brings it back.
    game.gameManager()->SetRateUsShown(100000);
}

void ResultScreenTest::WriteDesigns() {
    engine::Texture2D design(kSize, kSize, DesignName());
    // Only the block is painted; the rest of the picture keeps the texture's initial pixels, as
    // does the whole of the empty design below.
    for (int32_t i = 0; i < kDesignPixels; ++i) InkPixel(design, i);
    ASSERT_TRUE(engine::SavePng(design, resources.path() / "ResultTest" / "ResultDesign.png").ok());
    engine::Texture2D empty(kSize, kSize, "ResultEmpty");
    ASSERT_TRUE(engine::SavePng(empty, resources.path() / "ResultTest" / "ResultEmpty.png").ok());
}

TattooData ResultScreenTest::Design(bool empty) const {
    TattooData data;
    // The part after Assets/Resources/ matches the folder WriteDesigns fills under the temporary
    // root that BuildScene registers.
    data.tattoo = DynamicSprite(std::string("Assets/Resources/ResultTest/") +
                                (empty ? "ResultEmpty" : "ResultDesign") + ".png");
    return data;
}

void ResultScreenTest::BuildScene() {
    engine::Runtime& rt = engine::Runtime::Get();
    engine::Scene& scene = *rt.activeScene();
    auto roots = engine::Resources::DefaultRoots();
    // Added to the default roots instead of replacing them, so the game's own resources still
    // resolve beside the test pictures.
    roots.push_back(resources.path());
    engine::Resources::SetRoots(roots);

    CompleteToastController* found = nullptr;
    // The assignment overwrites found for each root, so it is null after the loop only when no
    // root holds a controller.
    for (const auto& root : scene.rootObjects())
        if ((found = root->GetComponentInChildren<CompleteToastController>(true))) break;
    ASSERT_TRUE(found) << "the Game scene has no result screen";
    controller = found;
    checker = found->completitionChecker;
    ASSERT_TRUE(checker) << "the result screen needs the scene's completion checker";
    const engine::SpriteRenderer* canvasRenderer = checker->drawingCanvas.get();
    ASSERT_TRUE(canvasRenderer && canvasRenderer->sprite);
    // This is the canvas's own texture, not a copy, so pixels StartLevel writes here are the ones
    // on the canvas sprite.
    drawing = canvasRenderer->sprite->texture();
    if (!View().drawImg->sprite) View().drawImg->sprite = canvasRenderer->sprite;

    engine::Object& person = rt.CreateObject("TestCustomer", nullptr, &scene);
    customer = &person.AddComponent<Character>();
    customer->charName = "Test";
    customer->id = "test_customer";
}

void ResultScreenTest::SetLevelsCompleted(int32_t levels) {
    AdHelper::SetLevelCompleted(levels);
    AdHelper::SetLastSelectedLevel(levels);
}

void ResultScreenTest::StartLevel(int32_t inked, bool vip, int32_t index) {
    // Set before the announcement, because subscribers receive this same customer object.
    customer->isVip = vip;
    GameEvents::Publish(GameEvents::CharacterSelected{customer});
    // A negative count picks the empty design, and the ink loop below then runs zero times. A
    // count of 0 differs: the design has ink but the drawing stays blank.
    GameEvents::Publish(GameEvents::TattooSelected{index, Design(inked < 0)});
    auto pixels = drawing->Pixels();
    // Clears ink left by an earlier level, so the drawing holds exactly the first `inked` pixels
    // when it is accepted.
    std::fill(pixels.begin(), pixels.end(), engine::Color32{0, 0, 0, 0});
    for (int32_t i = 0; i < inked; ++i) InkPixel(*drawing, i);
    drawing->Apply();
    GameEvents::Publish(GameEvents::TattooCompleted{});
}

void ResultScreenTest::PlayUntilStarOffer(int32_t inked, bool vip, int32_t index) {
    StartLevel(inked, vip, index);
    ASSERT_TRUE(StepUntil([this] { return Shown(View().continueBtn.get()); }))
        << "the star offer never completed";
}

void ResultScreenTest::ContinueToRewards() {
    Tap(View().continueBtn.get());
    // The cash window shows with both buttons; its counts end after half a second.
    ASSERT_TRUE(StepUntil([this] { return Shown(View().playBtn.get()); }));
    game.StepSeconds(0.6f);
}

void ResultScreenTest::Tap(engine::ui::Button* button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(Shown(button)) << button->gameObject().name() << " is not shown";
    const auto at = engine::ui::RectTransform::Of(button->gameObject()).worldRect().center();
    const engine::Object* hit = engine::ui::EventSystem::RaycastAt(at);
    // The hit may be a child of the button, such as its label; anything else would take the tap in
    // its place.
    ASSERT_TRUE(hit && (hit == &button->gameObject() || hit->IsChildOf(button->gameObject())))
        << "something covers " << button->gameObject().name() << ": " << (hit ? hit->name() : "nothing");
    game.backend().Tap(at);
    game.Step(2);
}

bool ResultScreenTest::StepUntil(const std::function<bool()>& done, float seconds) {
    // The division is cut to whole frames and one is added, so even a zero limit allows a frame.
    // With frames of 0.25 seconds, 20 seconds gives 81.
    const int frames = static_cast<int>(seconds / game.backend().fixedDeltaTime()) + 1;
    return game.backend().StepUntil(done, frames);
}

void ResultScreenTest::RecordMessages() {
    seen.clear();
    // The handlers keep a pointer to the fixture's own vector, so it must outlive their
    // subscriptions. Clearing it empties the list without moving it.
    auto* s = &seen;
    GameEvents::Subscribe<GameEvents::AddToWallet>([s](const GameEvents::AddToWallet& m) {
        s->push_back({"AddToWallet", static_cast<double>(m.standard)});
    });
    GameEvents::Subscribe<GameEvents::UpdatedWallet>([s](const GameEvents::UpdatedWallet& m) {
        s->push_back({"UpdatedWallet", static_cast<double>(m.standard)});
    });
    GameEvents::Subscribe<GameEvents::BackToHome>([s](const GameEvents::BackToHome&) {
        // Messages without a number of their own are stored with 0, so tests can compare whole
        // entries.
        s->push_back({"BackToHome", 0});
    });
    GameEvents::Subscribe<GameEvents::BackFromDrwaing>([s](const GameEvents::BackFromDrwaing& m) {
        s->push_back({"BackFromDrwaing", m.stars});
    });
    GameEvents::Subscribe<GameEvents::CheckInterstitial>([s](const GameEvents::CheckInterstitial&) {
        s->push_back({"CheckInterstitial", 0});
    });
    GameEvents::Subscribe<GameEvents::RestartLevel>([s](const GameEvents::RestartLevel&) {
        s->push_back({"RestartLevel", 0});
    });
    GameEvents::Subscribe<GameEvents::RewardedVideoWatched>([s](const GameEvents::RewardedVideoWatched&) {
        s->push_back({"RewardedVideoWatched", 0});
    });
}

CompleteToastController& ResultScreenTest::Controller() const {
    return *controller;
}
CompleteToastView& ResultScreenTest::View() const {
    return *controller->completeToastView;
}

bool ResultScreenTest::Shown(const engine::Object* object) {
    return object && object->ActiveInHierarchy();
}
bool ResultScreenTest::Shown(const engine::Component* part) {
    // The null check comes first because the owning object is reached through the component.
    return part && Shown(&part->gameObject());
}

int64_t ResultScreenTest::Balance() const {
    return game.gameManager()->wallet.standardCurrency.Value();
}

}  // namespace result_test
