#pragma once
// The result screen's widgets, as the scene wires them: the headline texts, the three stars, the
// design and the drawing side by side, the growing result window, the page-progress sliders, the
// star and cash ad buttons, the cash window, the continue and redo buttons, the sounds and the
// effects. It only holds and switches them; CompleteToastController decides.
//
// `bg` is the screen's root: the screen is showing exactly while it is active. The view's
// transitions sit on it, so its outro deactivates it once the outro has played.
//
// Paths are those of the result screen's layout (game/scenes/ResultScreen.cpp), relative to the
// view's own object. A view assembled by hand may leave any reference null; the operations skip it.
#include <memory>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/library/ViewTransitionEvents.h"

namespace engine {
class Sprite;
}  // namespace engine

class CompleteToastView : public engine::View {
  public:
    // One star of the result.
    struct StarDara {
        StarDara(engine::View* view, std::string_view frame, std::string_view fill, std::string_view earned)
            : holder(view, frame), starFill(view, fill), starParticle(view, earned) {}

        engine::Bound<engine::ui::Image> holder;    // the empty frame
        engine::Bound<engine::ui::Image> starFill;  // a partly earned star, by its fill amount
        // The reveal effect of an earned star (the gold star with its burst of sparks): the
        // effect's object, shown to play it and hidden to stop it. It is made of interface
        // pictures, since the engine's particle systems draw in the world, under the interface.
        engine::Bound<engine::Object> starParticle;
    };

    engine::Bound<engine::ui::Text> rewardText{
        this, "Background/Layer/CompleteToast/Content/RewardsWindow/RewardText"};
    engine::Bound<engine::ui::Text> text0Star{this, "Background/Layer/CompleteToast/Content/Text0Star"};
    engine::Bound<engine::ui::Text> text1Star{this, "Background/Layer/CompleteToast/Content/Text1Star"};
    engine::Bound<engine::ui::Text> text2Star{this, "Background/Layer/CompleteToast/Content/Text2Star"};
    engine::Bound<engine::ui::Text> text3Star{this, "Background/Layer/CompleteToast/Content/Text3Star"};
    engine::Bound<engine::ui::Text> textPerfect{this, "Background/Layer/CompleteToast/Content/TextPerfect"};
    engine::Bound<engine::ui::Text> completedText{this,
                                                  "Background/Layer/CompleteToast/Content/CompletedText"};
    StarDara star1{this, "Background/Layer/CompleteToast/Content/Stars/Star1Frame",
                   "Background/Layer/CompleteToast/Content/Stars/Star1Frame/Fill",
                   "Background/Layer/CompleteToast/Content/Stars/Star1Earned"};
    StarDara star2{this, "Background/Layer/CompleteToast/Content/Stars/Star2Frame",
                   "Background/Layer/CompleteToast/Content/Stars/Star2Frame/Fill",
                   "Background/Layer/CompleteToast/Content/Stars/Star2Earned"};
    StarDara star3{this, "Background/Layer/CompleteToast/Content/Stars/Star3Frame",
                   "Background/Layer/CompleteToast/Content/Stars/Star3Frame/Fill",
                   "Background/Layer/CompleteToast/Content/Stars/Star3Earned"};
    engine::Bound<engine::Object> bg{this, "Background"};
    engine::Bound<VeskLibrary::ViewTransitionEvents> viewTransitionEvents{this, "Background"};
    engine::Bound<engine::Object> bg1{this, "Background/Dim"};
    engine::Bound<engine::ui::Image> refImg{this, "Background/Layer/CompleteToast/Content/RefImgCard/RefImg"};
    engine::Bound<engine::ui::Image> drawImg{this,
                                             "Background/Layer/CompleteToast/Content/DrawImgCard/DrawImg"};
    engine::Bound<engine::ui::Button> playBtn{this, "Background/Layer/CompleteToast/Content/PlayBtn"};
    engine::Bound<engine::ui::Button> restartBtn{this, "Background/Layer/CompleteToast/Content/RestartBtn"};
    engine::Bound<engine::ui::Button> adBonusBtn{this, "Background/Layer/CompleteToast/Content/AdBonusBtn"};
    engine::Bound<engine::ui::RectTransform> windowBg{this, "Background/Layer/ToastBGHolder/WindowBg"};
    engine::Bound<engine::Object> sunShine{this, "Background/Layer/SettingsBGHolder/Effects/SunShine"};
    engine::Bound<engine::Object> celebrationSection{
        this, "Background/Layer/SettingsBGHolder/Effects/CelebrationSection"};
    engine::Bound<engine::Object> stars{this, "Background/Layer/CompleteToast/Content/Stars"};
    engine::Bound<engine::Object> rewardsWindow{this, "Background/Layer/CompleteToast/Content/RewardsWindow"};
    engine::Bound<engine::ui::Text> evaluatingText{this,
                                                   "Background/Layer/CompleteToast/Content/EvaluatingText"};
    engine::Bound<engine::ui::Image> blueBg{this, "Background/BlueBgHolder/BlueBg"};
    engine::Bound<engine::Object> blueBgHolder{this, "Background/BlueBgHolder"};
    engine::Bound<engine::AudioSource> moneyCount{this, "Sounds/MoneyCount"};
    engine::Bound<engine::AudioSource> sfxStarReveal{this, "Sounds/StarReveal"};
    engine::Bound<engine::AudioSource> sfxPerfectReveal{this, "Sounds/PerfectReveal"};
    engine::Bound<engine::Object> cashFlowVFX{this, "CashFlowVFX"};
    engine::Bound<engine::Object> cashRingVFX{this, "CashRingVFX"};
    engine::Bound<engine::Object> claimAdVFX{this, "Background/Layer/CompleteToast/Content/ClaimAdVFX"};
    engine::Bound<engine::Object> notification{
        this, "Background/Layer/CompleteToast/Content/StarAdBonusBtn/Notification"};
    engine::Bound<engine::Object> nextUnlockHolder{this,
                                                   "Background/Layer/CompleteToast/Content/NextUnlockHolder"};
    engine::Bound<engine::ui::Text> myStars{
        this, "Background/Layer/CompleteToast/Content/NextUnlockHolder/MyStars"};
    engine::Bound<engine::ui::Text> unlockStars{
        this, "Background/Layer/CompleteToast/Content/NextUnlockHolder/UnlockStars"};
    engine::Bound<engine::ui::Slider> starsLeft{
        this, "Background/Layer/CompleteToast/Content/NextUnlockHolder/StarsLeft"};
    engine::Bound<engine::ui::Slider> bonusStarsSlider{
        this, "Background/Layer/CompleteToast/Content/NextUnlockHolder/BonusStarsSlider"};
    engine::Bound<engine::Object> getMoreStars{this, "Background/Layer/CompleteToast/Content/GetMoreStars"};
    engine::Bound<engine::ui::Button> starAdBonusBtn{this,
                                                     "Background/Layer/CompleteToast/Content/StarAdBonusBtn"};
    engine::Bound<engine::Object> starClaimAdVFX{this,
                                                 "Background/Layer/CompleteToast/Content/StarClaimAdVFX"};
    engine::Bound<engine::ui::Button> continueBtn{this, "Background/Layer/CompleteToast/Content/ContinueBtn"};
    engine::Bound<engine::Object> bonusHolder{
        this, "Background/Layer/CompleteToast/Content/NextUnlockHolder/BonusHolder"};
    // The label inside adBonusBtn that counts up to the doubled cash.
    engine::Bound<engine::ui::Text> adBonusText{this,
                                                "Background/Layer/CompleteToast/Content/AdBonusBtn/Label"};
    // The score label: the drawing's score in whole percent ("87%"), shown with the headline once
    // the drawing is scored and hidden again while the next one is evaluated.
    engine::Bound<engine::ui::Text> scoreText{this, "Background/Layer/CompleteToast/Content/ScoreText"};
    // The cash window's caption: what the amount under it is made of.
    engine::Bound<engine::ui::Text> rewardCaption{
        this, "Background/Layer/CompleteToast/Content/RewardsWindow/Caption"};
    // The question before Redo throws away a perfect result.
    engine::Bound<engine::Object> redoConfirm{this, "Background/RedoConfirm"};
    engine::Bound<engine::ui::Button> redoYes{this, "Background/RedoConfirm/Card/Yes"};
    engine::Bound<engine::ui::Button> redoNo{this, "Background/RedoConfirm/Card/No"};
    // Beside the score: opens the score's breakdown (game/scenes/BreakdownScreen.cpp).
    engine::Bound<engine::ui::Button> breakdownBtn{
        this, "Background/Layer/CompleteToast/Content/ScoreText/Breakdown"};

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
