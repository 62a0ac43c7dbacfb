// The first scene: the splash art, the game's name, a progress bar, and the intro that lets the
// splash switch once the title has faded in.
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SplashScreen.h"
#include "game/scenes/ContentLoader.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/UiKit.h"

namespace {

// Fades the title in over 0.8 s, then tells the splash it may switch.
class SplashIntro : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::CanvasGroup> title;
    engine::Ref<SplashScreen> splash;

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

}  // namespace

void BuildSplashScene(engine::Scene& scene) {
    engine::Runtime& rt = engine::Runtime::Get();
    engine::Object& root = rt.CreateObject("Splash", nullptr, &scene);
    root.AddComponent<engine::ui::Canvas>();

    engine::Object& background = uikit::Fill(root, "Background");
    auto& art = uikit::Picture(background, uikit::Sprite("UI/splash"), engine::Color::White(), false);
    if (!art.sprite) art.color = uikit::kPanelSolid;

    // The splash picture keeps its sky (the top 30 %) free for the title.
    engine::Object& titleNode = uikit::Node(root, "Title", {0.5f, 0.83f}, {0, 0}, {480, 200});
    auto& titleGroup = titleNode.AddComponent<engine::ui::CanvasGroup>();
    titleGroup.alpha = 0;
    engine::Object& name = uikit::Node(titleNode, "Name", {0.5f, 0.6f}, {0, 0}, {480, 110});
    uikit::Label(name, "Parlour", 96, uikit::kPink, true);
    engine::Object& line = uikit::Node(titleNode, "Tagline", {0.5f, 0.1f}, {0, 0}, {480, 40});
    uikit::Label(line, "ink what they ask for", 26, uikit::kCream);

    engine::Object& barNode = uikit::Node(root, "Progress", {0.5f, 0.05f}, {0, 0}, {360, 22});
    uikit::Panel(barNode, uikit::kPanelSolid, 11);
    engine::Object& fillArea = uikit::Fill(barNode, "FillArea", 4);
    engine::Object& fill = uikit::Fill(fillArea, "Fill");
    auto& fillImage = fill.AddComponent<engine::ui::Image>();
    fillImage.color = uikit::kTeal;
    fillImage.cornerRadius = 7;
    auto& slider = barNode.AddComponent<engine::ui::Slider>();
    slider.fillRect = &engine::ui::RectTransform::Of(fill);
    slider.interactable = false;

    auto& splash = root.AddComponent<SplashScreen>();
    splash.progressSlider = &slider;
    auto& intro = root.AddComponent<SplashIntro>();
    intro.title = &titleGroup;
    intro.splash = &splash;

    auto& strings = root.AddComponent<LocalizationInitializer>();
    strings._textAsset = content::StringsFileText();
}
