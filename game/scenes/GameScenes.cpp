#include "game/scenes/GameScenes.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/core/AudioManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameLayers.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/Marketing.h"
#include "game/customers/CharacterManager.h"
#include "game/customers/CharactersConfig.h"
#include "game/drawing/CompletitionChecker.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "game/drawing/Drawable.h"
#include "game/library/SceneObjectExt.h"
#include "game/rewards/CompleteToastController.h"
#include "game/rewards/VIPViewController.h"
#include "game/scenes/ContentLoader.h"
#include "game/scenes/Customers.h"
#include "game/scenes/DrawScreen.h"
#include "game/scenes/DrawingWorld.h"
#include "game/scenes/HomeScreen.h"
#include "game/scenes/ResultScreen.h"
#include "game/scenes/ServiceScreens.h"
#include "game/scenes/ShopWorld.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/VipScreen.h"
#include "game/services/SDKInitializer.h"
#include "game/shop/UpgradesManager.h"

void RegisterGameScenes() {
    engine::SceneManager::Register("Splash", BuildSplashScene);
    engine::SceneManager::Register("Game", BuildGameScene);
}

void BuildGameScene(engine::Scene& scene) {
    GameLayers::Register();
    engine::Runtime& rt = engine::Runtime::Get();
    engine::Object& managerObject = rt.CreateObject("GameManager", nullptr, &scene);
    auto& manager = managerObject.AddComponent<GameManager>();
    manager.tattooConfigA = content::LoadCatalogue();
    manager.tattooGunSkinConfig = content::LoadGunSkins();
    managerObject.AddComponent<Marketing>();

    // The parlour: the camera rig with the main camera and the shop world it loads.
    const ShopWorldRig shopWorld = BuildShopWorld(scene);
    manager.upgradesManager = shopWorld.upgradesManager;

    engine::Object& audioObject = rt.CreateObject("AudioManager", nullptr, &scene);
    auto& audio = audioObject.AddComponent<AudioManager>();
    audio.masterMixer = &engine::AudioMixer::Default();
    manager.audioManager = &audio;

    // The outside services start with the game; their component survives scene changes.
    if (!SDKInitializer::Instance) {
        engine::Object& services = rt.CreateObject("SDKInitializer", nullptr, &scene);
        content::ConfigureServices(services.AddComponent<SDKInitializer>());
    }

    engine::Object& checkerObject = rt.CreateObject("CompletitionChecker", nullptr, &scene);
    auto& checker = checkerObject.AddComponent<CompletitionChecker>();
    manager.completitionChecker = &checker;

    // The game's screens share one UI canvas; later screens draw over earlier ones.
    engine::Object& uiCanvas = rt.CreateObject("UI", nullptr, &scene);
    uiCanvas.AddComponent<engine::ui::Canvas>();
    engine::Object& uiRoot = uikit::Fill(uiCanvas, "Screens");

    MainOverlayController& home = BuildHomeScreen(uiRoot);
    manager.mainOverlayController = &home;

    engine::Object& hud = uikit::Fill(uiRoot, "DrawingHud");
    const DrawingWorld drawing = BuildDrawingWorld(scene, hud);
    checker.drawingCanvas = drawing.drawable->gameObject().GetComponent<engine::SpriteRenderer>();

    const DrawScreen drawScreen =
        BuildDrawScreen(uiRoot, {drawing.drawable, drawing.brush, &checker, drawing.camera});
    manager.drawViewController = drawScreen.controller;
    home.drawView = drawScreen.view;
    home._camera = drawing.camera;
    // The parlour camera leaves the skin to the drawing camera.
    if (auto* main = shopWorld.mainCamera.get()) main->cullingMask &= ~(1 << GameLayers::Skin);
    // The screen hung its outline on the canvas: everything there is drawn by the drawing camera.
    VeskLibrary::SceneObjectExt::SetLayerRecursively(drawing.drawable->gameObject(), GameLayers::Skin);
    // The HUD (hold ring, pain meter) draws over the drawing screen's own widgets.
    hud.SetParent(&uiRoot, false);

    ResultScreenWorld result;
    result.checker = &checker;
    result.homeView = home.mainOverlayView;
    result.drawing = engine::Sprite::Create(drawing.layer1, "Drawing");
    result.returningCustomers = &manager.returningCustomers;
    CompleteToastController& toast = BuildResultScreen(uiRoot, result);
    if (auto* main = shopWorld.mainCamera.get()) toast.mainCameraHome = main->transform().position();
    manager.completeToastController = &toast;

    // Above the home, drawing and result screens.
    manager.vipViewController = &BuildVipScreen(uiRoot);

    BuildTutorials(scene, -1);
    BuildServiceScreens(scene);

    // The customers: the catalogue, and the flow that walks them in and out of the chair. Built
    // last, so the flow subscribes after every other start-time subscriber.
    const content::CustomerContent customers = content::LoadCustomers();
    manager.charactersConfig = customers.charactersConfig;
    manager.returningCustomers.tattooSlotsOf =
        [c = customers.charactersConfig](const std::string& id) -> std::optional<int32_t> {
        const auto* t = c ? c->GetCharacter(id) : nullptr;
        return t ? std::optional<int32_t>(t->TattoosCount()) : std::nullopt;
    };
    const content::CustomerFlow flow = content::BuildCustomerFlow(
        scene, customers, drawing.drawable->gameObject().GetComponent<engine::SpriteRenderer>());
    manager.characterManager = flow.characterManager;
    manager.heartVfx = flow.heartVfx;
    manager.otherVfx = flow.otherVfx;
    if (auto* draw = drawScreen.controller.get()) {
        draw->emojiPicture =
            [cm = flow.characterManager](GameEvents::EmojiType type) -> std::shared_ptr<engine::Sprite> {
            CharacterManager* m = cm.get();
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
}
