/*
 * Switches the result screen's widgets between their hidden, evaluating and open looks, with the
 * widgets themselves as the only state. Opening and closing go through the transitions when they
 * are wired, and closing falls back to plain deactivation. ResetData and UpdateData prepare the
 * widgets for the next drawing and neither open nor close the screen.
 */
#include "game/rewards/CompleteToastView.h"

#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/library/ViewTransitionEvents.h"

// Compares the part's own flag, not its parents', so a part under a hidden parent is still
// switched.
void CompleteToastView::SetShown(engine::Object* part, bool shown) {
    if (part && part->activeSelf() != shown) part->SetActive(shown);
}

void CompleteToastView::SetShown(const engine::Component* part, bool shown) {
    if (part) SetShown(&part->gameObject(), shown);
}

void CompleteToastView::Show() {
    if (auto* transitions = viewTransitionEvents.get()) transitions->PlayIntro();
    SetShown(bg.get(), true);
    SetShown(bg1.get(), true);
}

void CompleteToastView::Hide() {
    // Deactivating bg at once would cut the outro short, so that happens only without transitions;
    // bg1 sits below bg and disappears with it.
    if (auto* transitions = viewTransitionEvents.get()) {
        transitions->PlayOutro();
    } else {
        SetShown(bg.get(), false);
    }
}

void CompleteToastView::ResetData() {
    for (const auto* text : {text0Star.get(), text1Star.get(), text2Star.get(), text3Star.get(),
                             textPerfect.get(), completedText.get()})
        SetShown(text, false);
    // The frames are hidden singly as well as through their parent, so showing the parent for the
    // next result doesn't bring back old stars.
    for (StarDara* star : {&star1, &star2, &star3}) {
        SetShown(star->starParticle.get(), false);
        SetShown(star->holder.get(), false);
        if (auto* fill = star->starFill.get()) fill->SetFillAmount(0);
    }
    if (auto* text = rewardText.get()) text->text.clear();
    SetShown(scoreText.get(), false);
    if (auto* text = scoreText.get()) text->text.clear();
    for (engine::Object* part : {sunShine.get(), celebrationSection.get(), stars.get(), rewardsWindow.get()})
        SetShown(part, false);
    SetShown(playBtn.get(), false);
    SetShown(restartBtn.get(), false);
    SetShown(starAdBonusBtn.get(), false);
    SetShown(starClaimAdVFX.get(), false);
    SetShown(adBonusBtn.get(), false);
    SetShown(claimAdVFX.get(), false);
    SetShown(blueBg.get(), false);
    SetShown(evaluatingText.get(), true);
    SetShown(nextUnlockHolder.get(), false);
    SetShown(getMoreStars.get(), false);
    SetShown(continueBtn.get(), false);
    SetShown(bonusHolder.get(), false);
    SetShown(redoConfirm.get(), false);
    // Undoes the growth after scoring: from y 25 and 2000 high back to y 158 and 974 high.
    if (auto* window = windowBg.get()) {
        window->anchoredPosition = {0, kEvaluatingY};
        window->sizeDelta = {kWindowWidth, kEvaluatingHeight};
    }
}

void CompleteToastView::UpdateData(std::shared_ptr<engine::Sprite> tattoo) {
    if (auto* image = refImg.get()) image->sprite = std::move(tattoo);
}
