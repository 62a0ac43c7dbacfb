#pragma once
// The result screen's widgets, as the scene wires them: the headline texts, the three stars, the
// design and the drawing side by side, the growing result window, the page-progress sliders, the
// star and cash ad buttons, the cash window, the continue and redo buttons, the sounds and the
// effects. It only holds and switches them; CompleteToastController decides.
//
// `bg` is the screen's root: the screen is showing exactly while it is active. The view's
// transitions sit on it, so its outro deactivates it once the outro has played.
//
// Any reference may be null (a screen built without that part); the operations skip it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Sprite;
namespace ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace VeskLibrary {
class ViewTransitionEvents;
}

class CompleteToastView : public engine::Component {
  public:
    // One star of the result.
    struct StarDara {
        engine::Ref<engine::ui::Image> holder;    // the empty frame
        engine::Ref<engine::ui::Image> starFill;  // a partly earned star, by its fill amount
        // The reveal effect of an earned star (the gold star with its burst of sparks): the
        // effect's object, shown to play it and hidden to stop it. It is made of interface
        // pictures, since the engine's particle systems draw in the world, under the interface.
        engine::Ref<engine::Object> starParticle;
    };

    engine::Ref<engine::ui::Text> rewardText;
    engine::Ref<engine::ui::Text> text0Star;
    engine::Ref<engine::ui::Text> text1Star;
    engine::Ref<engine::ui::Text> text2Star;
    engine::Ref<engine::ui::Text> text3Star;
    engine::Ref<engine::ui::Text> textPerfect;
    engine::Ref<engine::ui::Text> completedText;
    StarDara star1;
    StarDara star2;
    StarDara star3;
    engine::Ref<engine::Object> bg;
    engine::Ref<VeskLibrary::ViewTransitionEvents> viewTransitionEvents;
    engine::Ref<engine::Object> bg1;
    engine::Ref<engine::ui::Image> refImg;
    engine::Ref<engine::ui::Image> drawImg;
    engine::Ref<engine::ui::Button> playBtn;
    engine::Ref<engine::ui::Button> restartBtn;
    engine::Ref<engine::ui::Button> adBonusBtn;
    engine::Ref<engine::ui::RectTransform> windowBg;
    engine::Ref<engine::Object> sunShine;
    engine::Ref<engine::Object> celebrationSection;
    engine::Ref<engine::Object> stars;
    engine::Ref<engine::Object> rewardsWindow;
    engine::Ref<engine::ui::Text> evaluatingText;
    engine::Ref<engine::ui::Image> blueBg;
    engine::Ref<engine::Object> blueBgHolder;
    engine::Ref<engine::AudioSource> moneyCount;
    engine::Ref<engine::AudioSource> sfxStarReveal;
    engine::Ref<engine::AudioSource> sfxPerfectReveal;
    engine::Ref<engine::Object> cashFlowVFX;
    engine::Ref<engine::Object> cashRingVFX;
    engine::Ref<engine::Object> claimAdVFX;
    engine::Ref<engine::Object> notification;
    engine::Ref<engine::Object> nextUnlockHolder;
    engine::Ref<engine::ui::Text> myStars;
    engine::Ref<engine::ui::Text> unlockStars;
    engine::Ref<engine::ui::Slider> starsLeft;
    engine::Ref<engine::ui::Slider> bonusStarsSlider;
    engine::Ref<engine::Object> getMoreStars;
    engine::Ref<engine::ui::Button> starAdBonusBtn;
    engine::Ref<engine::Object> starClaimAdVFX;
    engine::Ref<engine::ui::Button> continueBtn;
    engine::Ref<engine::Object> bonusHolder;
    engine::Ref<engine::ui::Button> shareBtn;
    // The label inside adBonusBtn that counts up to the doubled cash.
    engine::Ref<engine::ui::Text> adBonusText;
    // The score label: the drawing's score in whole percent ("87%"), shown with the headline once
    // the drawing is scored and hidden again while the next one is evaluated.
    engine::Ref<engine::ui::Text> scoreText;

    // ---- read accessors
    [[nodiscard]] engine::Object* Background() const { return bg.get(); }
    [[nodiscard]] engine::Object* BlueBackgroundHolder() const { return blueBgHolder.get(); }
    [[nodiscard]] engine::ui::Button* Play() const { return playBtn.get(); }
    [[nodiscard]] engine::ui::Button* Restart() const { return restartBtn.get(); }
    [[nodiscard]] engine::ui::Button* StarsAdBonus() const { return starAdBonusBtn.get(); }
    [[nodiscard]] engine::ui::Button* AdBonus() const { return adBonusBtn.get(); }
    [[nodiscard]] engine::ui::Text* AdBonusText() const { return adBonusText.get(); }
    [[nodiscard]] engine::ui::Text* ScoreText() const { return scoreText.get(); }
    [[nodiscard]] engine::ui::Text* EvaluatingText() const { return evaluatingText.get(); }
    [[nodiscard]] engine::ui::RectTransform* WindowBG() const { return windowBg.get(); }
    [[nodiscard]] engine::Object* SunShine() const { return sunShine.get(); }
    [[nodiscard]] engine::Object* CelebrationSection() const { return celebrationSection.get(); }
    [[nodiscard]] engine::Object* Stars() const { return stars.get(); }
    [[nodiscard]] engine::Object* RewardsWindow() const { return rewardsWindow.get(); }
    [[nodiscard]] engine::ui::Image* BlueBG() const { return blueBg.get(); }
    [[nodiscard]] engine::ui::Image* RefImg() const { return refImg.get(); }
    [[nodiscard]] engine::ui::Image* DrawImg() const { return drawImg.get(); }
    [[nodiscard]] engine::AudioSource* MoneyCount() const { return moneyCount.get(); }
    [[nodiscard]] engine::AudioSource* SFXStarReveal() const { return sfxStarReveal.get(); }
    [[nodiscard]] engine::AudioSource* SFXPerfectReveal() const { return sfxPerfectReveal.get(); }
    [[nodiscard]] engine::Object* CashFlowVFX() const { return cashFlowVFX.get(); }
    [[nodiscard]] engine::Object* CashRingVFX() const { return cashRingVFX.get(); }
    [[nodiscard]] engine::Object* ClaimAdVFX() const { return claimAdVFX.get(); }
    [[nodiscard]] engine::Object* StarsClaimAdVFX() const { return starClaimAdVFX.get(); }
    [[nodiscard]] engine::Object* Notification() const { return notification.get(); }
    [[nodiscard]] engine::Object* NextUnlockHolder() const { return nextUnlockHolder.get(); }
    [[nodiscard]] engine::Object* GetMoreStars() const { return getMoreStars.get(); }
    [[nodiscard]] engine::ui::Button* StarAdBonusBtn() const { return starAdBonusBtn.get(); }
    [[nodiscard]] engine::ui::Text* MyStars() const { return myStars.get(); }
    [[nodiscard]] engine::ui::Text* UnlockStars() const { return unlockStars.get(); }
    [[nodiscard]] engine::Object* StarClaimAdVFX() const { return starClaimAdVFX.get(); }
    [[nodiscard]] engine::ui::Slider* StarSlider() const { return starsLeft.get(); }
    [[nodiscard]] engine::ui::Slider* BonusStarsSlider() const { return bonusStarsSlider.get(); }
    [[nodiscard]] engine::ui::Button* ContinueBtn() const { return continueBtn.get(); }
    [[nodiscard]] engine::Object* BonusHolder() const { return bonusHolder.get(); }
    [[nodiscard]] engine::ui::Button* ShareBtn() const { return shareBtn.get(); }

    // Plays the intro (which activates bg), then activates bg and bg1.
    void Show();
    // Plays the outro: bg is deactivated once it has played. The screen's own close, wired to
    // the continue and redo buttons by the scene.
    void Hide();
    // Every part of the result back to its "evaluating" look: headlines, score, stars, effects,
    // buttons and windows hidden, the evaluating text shown, the window at its small size.
    void ResetData();
    // The design picture beside the drawing.
    void UpdateData(std::shared_ptr<engine::Sprite> tattoo);

    // The window's small size while evaluating, and its size once scored (layout units).
    static constexpr float kWindowWidth = 1123.7f;
    static constexpr float kEvaluatingY = 158;
    static constexpr float kEvaluatingHeight = 974;
    static constexpr float kScoredY = 25;
    static constexpr float kScoredHeight = 2000;

    // Activates or deactivates one part of the view; null is skipped.
    static void SetShown(engine::Object* part, bool shown);
    static void SetShown(const engine::Component* part, bool shown);
};
