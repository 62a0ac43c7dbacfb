// The first scene: the splash art, the game's name, a progress bar, and the intro that lets the
// splash switch once the title has faded in.
#include "engine/core/Bound.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/catalogue/TattooConfig.h"
#include "game/core/SettingsKeys.h"
#include "game/core/SplashScreen.h"
#include "game/library/DeviceManager.h"
#include "game/library/DynamicResourcesItem.h"
#include "game/scenes/ContentCheck.h"
#include "game/scenes/ContentLoader.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

using layout::Insets;
using layout::Look;

// Fades the title in over 0.8 s, then tells the splash it may switch.
class SplashIntro : public engine::View {
  public:
    engine::Bound<engine::ui::CanvasGroup> title{this, "Title"};
    engine::Bound<SplashScreen> splash{this, ""};

  protected:
    void Start() override { StartRoutine(Play()); }

  private:
    engine::Routine Play() {
        const float length = 0.8f;
        for (float t = 0; t < length; t += engine::Time::deltaTime) {
            if (auto* group = title.get()) group->alpha = t / length;
            co_await engine::NextFrame();
        }
        if (auto* group = title.get()) group->alpha = 1;
        if (auto* s = splash.get()) s->activateScene = true;
    }
};

layout::Table SplashLayout() {
    return {
        {.path = "Background",
         .fill = Insets{},
         .look = Look::Picture,
         .sprite = "UI/splash",
         .preserveAspect = false},
        // The splash picture keeps its sky (the top 30 %) free for the title.
        {.path = "Title", .anchor = {0.5f, 0.83f}, .size = {480, 200}, .canvasGroup = true},
        {.path = "Title/Name",
         .anchor = {0.5f, 0.6f},
         .size = {480, 110},
         .look = Look::Label,
         .color = uikit::kPink,
         .text = "Parlour",
         .fontSize = 96,
         .bold = true},
        {.path = "Title/Tagline",
         .anchor = {0.5f, 0.1f},
         .size = {480, 40},
         .look = Look::Label,
         .text = "ink what they ask for",
         .fontSize = 26},
        {.path = "Progress",
         .anchor = {0.5f, 0.05f},
         .size = {360, 22},
         .look = Look::Panel,
         .color = uikit::kPanelSolid,
         .corner = 11},
        {.path = "Progress/FillArea", .fill = Insets::All(4)},
        {.path = "Progress/FillArea/Fill",
         .fill = Insets{},
         .look = Look::Flat,
         .color = uikit::kTeal,
         .corner = 7,
         .raycast = true},
    };
}

}  // namespace

namespace {
// The game opens its book on the current page: that page's designs decode while the splash shows
// instead of on the frame that builds the game.
void PrefetchCurrentPage() {
    const TattooConfig* catalogue = content::PeekCheckedCatalogue();
    if (!catalogue || catalogue->tattoos.empty()) return;
    const auto page =
        static_cast<size_t>(std::clamp<int32_t>(engine::Settings::GetInt(SettingsKeys::CurGroup, 0), 0,
                                                static_cast<int32_t>(catalogue->tattoos.size()) - 1));
    const auto& group = catalogue->tattoos[page];
    if (!group) return;
    std::vector<std::string> pictures;
    for (const auto& design : group->tattoos) {
        if (!design || !design->dataConfig) continue;
        if (auto path =
                VeskLibrary::DynamicResourcesItem::ResourcePath(design->dataConfig->tattooData.tattoo.path))
            pictures.push_back(*path);
    }
    engine::SceneManager::AddPrefetch("Game", std::move(pictures));
}
}  // namespace

void BuildSplashScene(engine::Scene& scene) {
    engine::Runtime& rt = engine::Runtime::Get();
    PrefetchCurrentPage();
    engine::Object& root = rt.CreateObject("Splash", nullptr, &scene);
    root.AddComponent<engine::ui::Canvas>();
    layout::Build(root, "splash", SplashLayout());

    // The bar only shows the load's progress: it takes no input.
    if (engine::Object* progress = layout::Wired(root, "splash", "Progress")) {
        auto& slider = progress->AddComponent<engine::ui::Slider>();
        if (engine::Object* fill = layout::Wired(*progress, "splash", "FillArea/Fill"))
            slider.fillRect = &engine::ui::RectTransform::Of(*fill);
        slider.interactable = false;
    }

    auto& splash = root.AddComponent<SplashScreen>();
    auto& intro = root.AddComponent<SplashIntro>();
    splash.Bind();
    intro.Bind();
    // The intro fades the title in from nothing.
    intro.title->alpha = 0;

    auto& strings = root.AddComponent<LocalizationInitializer>();
    strings._textAsset = content::StringsFileText();

    // Frame rate, quality and render resolution for the device, chosen once as the game starts.
    rt.CreateObject("DeviceManager", nullptr, &scene).AddComponent<VeskLibrary::DeviceManager>();
}
