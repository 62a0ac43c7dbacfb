#include "game/scenes/GameScenes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicSynth.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/catalogue/TattooBookController.h"
#include "game/catalogue/TattooGunSkinConfig.h"
#include "game/catalogue/TattooGunSkinController.h"
#include "game/core/AudioManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameLayers.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/Marketing.h"
#include "game/customers/CharacterManager.h"
#include "game/customers/CharactersConfig.h"
#include "game/drawing/CompletitionChecker.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/PortraitMood.h"
#include "game/drawing/StrokeJournalKeeper.h"
#include "game/library/SceneObjectExt.h"
#include "game/rewards/CompleteToastController.h"
#include "game/rewards/DayCompletedView.h"
#include "game/rewards/DayCompletedViewController.h"
#include "game/rewards/GiftBoxView.h"
#include "game/rewards/GiftBoxViewController.h"
#include "game/rewards/SpecialOfferView.h"
#include "game/rewards/SpecialOfferViewController.h"
#include "game/rewards/VIPViewController.h"
#include "game/scenes/ContentCheck.h"
#include "game/scenes/ContentLoader.h"
#include "game/scenes/Customers.h"
#include "game/scenes/DrawScreen.h"
#include "game/scenes/DrawingWorld.h"
#include "game/scenes/GunSkinScreen.h"
#include "game/scenes/HomeScreen.h"
#include "game/scenes/PauseScreen.h"
#include "game/scenes/ReferenceZoomScreen.h"
#include "game/scenes/ResultScreen.h"
#include "game/scenes/RewardScreens.h"
#include "game/scenes/ServiceScreens.h"
#include "game/scenes/SettingsScreen.h"
#include "game/scenes/ShopWorld.h"
#include "game/scenes/StoreScreen.h"
#include "game/scenes/TattooBookScreen.h"
#include "game/scenes/TipDialScreen.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/VipScreen.h"
#include "game/services/SDKInitializer.h"
#include "game/shop/StoreUpgradeController.h"
#include "game/shop/UpgradesManager.h"

void RegisterGameScenes() {
    engine::SceneManager::Register("Splash", BuildSplashScene);
    engine::SceneManager::Register("Game", BuildGameScene);
    // The splash loads the game in the background: the interface, gun and emoji pictures decode
    // on the resource workers meanwhile instead of on the frame that builds the screens.
    engine::SceneManager::AddPrefetch("Game", {"UI/", "Guns/", "Emoji/"});
    engine::SceneManager::AddPrefetch("Splash", {"UI/splash"});
}

namespace {

// The game manager first, so its Awake runs before anyone uses the bus.
GameManager& BuildManagers(engine::Scene& scene) {
    engine::Object& managerObject = engine::Runtime::Get().CreateObject("GameManager", nullptr, &scene);
    auto& manager = managerObject.AddComponent<GameManager>();
    // The start-up check has read the catalogue and the customers already when the game runs from
    // the command line.
    auto checked = content::TakeCheckedCatalogue();
    manager.tattooConfigA = checked ? *checked : content::LoadCatalogue();
    manager.tattooGunSkinConfig = content::LoadGunSkins();
    managerObject.AddComponent<Marketing>();
    return manager;
}

// The parlour: the camera rig with the main camera and the shop world it loads.
ShopWorldRig BuildParlour(engine::Scene& scene, GameManager& manager) {
    ShopWorldRig shopWorld = BuildShopWorld(scene);
    manager.upgradesManager = shopWorld.upgradesManager;
    return shopWorld;
}

// The audio manager, the outside services and the checker that scores a drawing.
CompletitionChecker& BuildServices(engine::Scene& scene, GameManager& manager) {
    engine::Runtime& rt = engine::Runtime::Get();
    engine::Object& audioObject = rt.CreateObject("AudioManager", nullptr, &scene);
    auto& audio = audioObject.AddComponent<AudioManager>();
    audio.masterMixer = &engine::AudioMixer::Default();
    manager.audioManager = &audio;
    // Under the effects: the music is a bed for the clicks, chimes and the gun's buzz.
    auto& music = audioObject.AddComponent<engine::AudioSource>();
    music.clip = engine::MusicSynth::BackgroundLoop();
    music.loop = true;
    music.volume = 0.45f;
    music.outputAudioMixerGroup = engine::AudioMixer::Default().FindGroup("Music");
    audio.music = &music;

    // The outside services start with the game; their component survives scene changes.
    if (!SDKInitializer::Instance) {
        engine::Object& services = rt.CreateObject("SDKInitializer", nullptr, &scene);
        content::ConfigureServices(services.AddComponent<SDKInitializer>());
    }

    engine::Object& checkerObject = rt.CreateObject("CompletitionChecker", nullptr, &scene);
    auto& checker = checkerObject.AddComponent<CompletitionChecker>();
    manager.completitionChecker = &checker;
    return checker;
}

// What the customers need of the screens.
struct GameScreens {
    engine::Ref<engine::SpriteRenderer> skin;  // the drawing canvas, which the seated customer wears
    engine::Ref<DrawViewController> draw;
};

// The skin, its camera and brush, and the drawing screen over them, wired to the game manager, the
// home screen and the parlour camera.
DrawingWorld BuildDrawing(engine::Scene& scene, engine::Object& uiRoot, GameManager& manager,
                          CompletitionChecker& checker, MainOverlayController& home,
                          const ShopWorldRig& parlour) {
    engine::Object& hud = uikit::Fill(uiRoot, "DrawingHud");
    const DrawingWorld drawing = BuildDrawingWorld(scene, hud);
    checker.drawingCanvas = drawing.drawable->gameObject().GetComponent<engine::SpriteRenderer>();
    manager.gameObject().AddComponent<StrokeJournalKeeper>().canvas = drawing.drawable;

    const DrawScreen drawScreen =
        BuildDrawScreen(uiRoot, {drawing.drawable, drawing.brush, &checker, drawing.camera});
    manager.drawViewController = drawScreen.controller;
    home.drawView = drawScreen.view;
    home._camera = drawing.camera;
    // The parlour camera leaves the skin to the drawing camera.
    if (auto* main = parlour.mainCamera.get()) main->cullingMask &= ~(1 << GameLayers::Skin);
    // The screen hung its outline on the canvas: everything there is drawn by the drawing camera.
    VeskLibrary::SceneObjectExt::SetLayerRecursively(drawing.drawable->gameObject(), GameLayers::Skin);
    // The HUD (hold ring, pain meter) draws over the drawing screen's own widgets.
    hud.SetParent(&uiRoot, false);
    return drawing;
}

// The tip jar, the gift box and the special offer, over the home and drawing screens and under
// the result screen: they open as the result fades out and show through it. While one is open
// the home screen underneath is hidden.
void BuildRewardPopups(engine::Object& uiRoot, GameManager& manager, MainOverlayController& home) {
    engine::Object& homeRoot = home.gameObject();
    auto* homeGroup = homeRoot.GetComponent<engine::ui::CanvasGroup>();
    if (!homeGroup) homeGroup = &homeRoot.AddComponent<engine::ui::CanvasGroup>();
    const PopupGroups groups{homeGroup};

    DayCompletedViewController& day = BuildDayCompletedScreen(uiRoot);
    day.mainOverlayView = home.mainOverlayView;
    day.view->groups = groups;
    manager.dayCompleteController = &day;

    GiftBoxViewController& gift = BuildGiftBoxScreen(uiRoot);
    gift.view->groups = groups;
    manager.giftBoxViewController = &gift;

    SpecialOfferViewController& offer = BuildSpecialOfferScreen(uiRoot);
    offer.view->groups = groups;
    manager.specialOfferViewController = &offer;

    BuildTipDialScreen(uiRoot, day);
}

// The game's screens share one UI canvas; later screens draw over earlier ones: home, drawing,
// the day's-end pop-ups and the special offer, result, the VIP pop-up, then the tutorials and the service
// screens on canvases of their own.
GameScreens BuildScreens(engine::Scene& scene, GameManager& manager, CompletitionChecker& checker,
                         const ShopWorldRig& parlour) {
    engine::Object& uiCanvas = engine::Runtime::Get().CreateObject("UI", nullptr, &scene);
    uiCanvas.AddComponent<engine::ui::Canvas>();
    engine::Object& uiRoot = uikit::Fill(uiCanvas, "Screens");

    MainOverlayController& home = BuildHomeScreen(uiRoot);
    manager.mainOverlayController = &home;
    // What the player spends shows at once on the home screen's cash counter.
    manager.wallet.homeCurrencyText = [view = home.mainOverlayView](const std::string& text) {
        if (auto* v = view.get(); v && v->currencyText) v->currencyText->text = text;
    };

    const DrawingWorld drawing = BuildDrawing(scene, uiRoot, manager, checker, home, parlour);
    if (auto* draw = manager.drawViewController.get(); draw && draw->drawView) {
        BuildReferenceZoom(draw->drawView->gameObject());
        // On an object of its own that is always active: it must hear the customer sit down
        // while the drawing screen is still hidden.
        auto& mood =
            engine::Runtime::Get().CreateObject("PortraitMood", &uiRoot).AddComponent<PortraitMood>();
        mood.portrait = draw->drawView->charIcon.get();
        mood.reaction = draw->drawView->emoji.get();
        BuildPauseScreens(uiRoot, draw->drawView->gameObject());
    }
    const GameScreens screens{drawing.drawable->gameObject().GetComponent<engine::SpriteRenderer>(),
                              manager.drawViewController};

    BuildRewardPopups(uiRoot, manager, home);

    ResultScreenWorld result;
    result.checker = &checker;
    result.homeView = home.mainOverlayView;
    result.drawing = engine::Sprite::Create(drawing.layer1, "Drawing");
    result.returningCustomers = &manager.returningCustomers;
    CompleteToastController& toast = BuildResultScreen(uiRoot, result);
    if (auto* main = parlour.mainCamera.get()) toast.mainCameraHome = main->transform().position();
    manager.completeToastController = &toast;
    if (auto* day = manager.dayCompleteController.get()) day->completeToastView = toast.completeToastView;

    manager.vipViewController = &BuildVipScreen(uiRoot);
    const int skinCount = manager.tattooGunSkinConfig ? manager.tattooGunSkinConfig->Count() : 0;
    manager.tattooGunSkinController = &BuildGunSkinScreen(uiRoot, skinCount);
    manager.storeUpgradeController = &BuildStoreScreen(uiRoot);
    manager.tattooBookController = &BuildTattooBookScreen(uiRoot);
    BuildSettingsScreen(uiRoot, home, manager);

    BuildTutorials(scene, -1);
    BuildServiceScreens(scene);
    return screens;
}

// The emoji the drawing screen shows for a customer's mood: the character manager's pictures.
std::function<std::shared_ptr<engine::Sprite>(GameEvents::EmojiType)> EmojiPictures(
    engine::Ref<CharacterManager> characters) {
    return [characters](GameEvents::EmojiType type) -> std::shared_ptr<engine::Sprite> {
        CharacterManager* m = characters.get();
        if (!m) return nullptr;
        switch (type) {
            case GameEvents::EmojiType::Love:
                return m->LoveEmoji();
            case GameEvents::EmojiType::Like:
                return m->LikeEmoji();
            case GameEvents::EmojiType::Annoyed:
                return m->AnnoyedEmoji();
            case GameEvents::EmojiType::Mad:
                return m->MadEmoji();
        }
        return nullptr;
    };
}

// The customers: the catalogue, and the flow that walks them in and out of the chair. Built
// last, so the flow subscribes after every other start-time subscriber.
void BuildCustomers(engine::Scene& scene, GameManager& manager, const GameScreens& screens) {
    std::optional<content::CustomerContent> checked = content::TakeCheckedCustomers();
    const content::CustomerContent customers = checked ? std::move(*checked) : content::LoadCustomers();
    manager.charactersConfig = customers.charactersConfig;
    manager.returningCustomers.tattooSlotsOf =
        [c = customers.charactersConfig](const std::string& id) -> std::optional<int32_t> {
        const auto* t = c ? c->GetCharacter(id) : nullptr;
        return t ? std::optional<int32_t>(t->TattoosCount()) : std::nullopt;
    };
    const content::CustomerFlow flow = content::BuildCustomerFlow(scene, customers, screens.skin);
    manager.characterManager = flow.characterManager;
    manager.heartVfx = flow.heartVfx;
    manager.otherVfx = flow.otherVfx;
    if (auto* draw = screens.draw.get()) draw->emojiPicture = EmojiPictures(flow.characterManager);
}

}  // namespace

// Creation order is the order of every Awake and of each frame's updates, so the steps keep it.
void BuildGameScene(engine::Scene& scene) {
    GameLayers::Register();
    GameManager& manager = BuildManagers(scene);
    const ShopWorldRig parlour = BuildParlour(scene, manager);
    CompletitionChecker& checker = BuildServices(scene, manager);
    const GameScreens screens = BuildScreens(scene, manager, checker, parlour);
    BuildCustomers(scene, manager, screens);
}
