/*
 * Explains a finished score by turning the checker's last breakdown into a tinted overlay, two
 * sentences and a row of inks. Open does all the filling and shows the view last; Figures and
 * Explanation only build text from the breakdown they are given. The view, checker and drawing
 * must be set beforehand, though a missing drawing only costs the picture beneath the overlay.
 * Instance lets other code find the live controller between Awake and OnDestroy.
 */
#include "game/rewards/ScoreBreakdownController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "game/core/Accessibility.h"
#include "game/drawing/BreakdownPicture.h"
#include "game/drawing/CompletitionChecker.h"
#include "game/drawing/DrawViewController.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/rewards/ScoreBreakdownView.h"

namespace {

// A share as a whole percentage, rounded to the nearest.
std::string Whole(float percent) {
    // Rounding a NaN or an infinity to an integer has no defined result, so such a share reads as
    // 0. Halves go away from zero: 92.5 gives "93".
    if (!std::isfinite(percent)) return "0";
    return std::to_string(static_cast<int64_t>(std::lround(static_cast<double>(percent))));
}

// Replaces the first occurrence only; a translation that leaves the token out keeps its text
// unchanged.
std::string Replace(std::string text, const std::string& token, const std::string& value) {
    const size_t at = text.find(token);
    if (at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

}  // namespace

void ScoreBreakdownController::Awake() {
    Instance = engine::Ref<ScoreBreakdownController>(this);
}

void ScoreBreakdownController::OnDestroy() {
    // Cleared only while it still points here, so destroying an old controller does not drop a
    // newer one that has taken its place.
    if (Instance.get() == this) Instance.Reset();
}

void ScoreBreakdownController::Start() {
    ScoreBreakdownView* v = view.get();
    if (!v) return;
    for (engine::ui::Button* b : {v->closeBtn.get(), v->backBtn.get()})
        if (b) b->onClick.AddListener([this] { Close(); });
}

// Covered is counted from the design's side, as what was not missed: 1000 design pixels with 80
// missed give 920, shown as 92 %.
std::string ScoreBreakdownController::Figures(const CompletitionRun::Breakdown& b) {
    std::string text =
        TarvoLocalization::GetOr("BREAKDOWN_FIGURES", "{covered} % of the design covered, {spill} % spill");
    text = Replace(text, "{covered}", Whole(b.Percent(b.designPixels - b.missedPixels)));
    return Replace(text, "{spill}", Whole(b.Percent(b.SpilledPixels())));
}

// The score counts ink, not design: every pixel of ink within reach of its colour in the design
// scores, so broad strokes along an outline can outweigh small parts left out. Said plainly.
std::string ScoreBreakdownController::Explanation(const CompletitionRun::Breakdown& b) {
    std::string text = TarvoLocalization::GetOr("BREAKDOWN_EXPLANATION",
                                                "Score {score} % = matching ink {matched} % less half the "
                                                "spill. Ink up to 3 px from its colour counts.");
    text = Replace(text, "{matched}", Whole(b.Percent(b.matchedPixels)));
    // As the result screen shows it.
    return Replace(text, "{score}", CompletitionRun::PercentageText(b.score));
}

void ScoreBreakdownController::Open() {
    ScoreBreakdownView* v = view.get();
    const CompletitionChecker* c = checker.get();
    // The shared pointer keeps the breakdown alive until the view is filled, even if the checker
    // replaces its own.
    std::shared_ptr<const CompletitionRun::Breakdown> breakdown = c ? c->LastBreakdown() : nullptr;
    if (!v || !breakdown) {
        engine::Log::Error("ScoreBreakdown: no final score to explain yet");
        return;
    }
    // The overlay is asked for at the canvas's size so that it fits the drawing under it; without
    // a canvas the breakdown's own size serves.
    const engine::Texture2D* canvas = drawing ? drawing->texture().get() : nullptr;
    const int32_t w = canvas ? canvas->width() : breakdown->width;
    const int32_t h = canvas ? canvas->height() : breakdown->height;
    overlay_ = engine::Sprite::Create(BreakdownPicture::Make(*breakdown, w, h), "ScoreBreakdown");
    if (auto* image = v->overlay.get()) image->sprite = overlay_;
    if (auto* image = v->drawing.get()) image->sprite = drawing;
    if (auto* text = v->figures.get()) text->text = Figures(*breakdown);
    if (auto* text = v->explanation.get()) text->text = Explanation(*breakdown);

    // The design's inks, most used first, each with the share of its pixels matched.
    std::vector<size_t> inks;
    // Inks the design does not use are left out, which also keeps the division for the share below
    // from having a zero divisor.
    for (size_t i = 0; i < breakdown->inkDesignPixels.size(); ++i)
        if (breakdown->inkDesignPixels[i] > 0) inks.push_back(i);
    // The stable sort leaves inks with equal pixel counts in index order, so ties always come out
    // the same way.
    std::stable_sort(inks.begin(), inks.end(), [&](size_t a, size_t b) {
        return breakdown->inkDesignPixels[a] > breakdown->inkDesignPixels[b];
    });
    // Goes through every slot and not just the used ones, so slots left over from an earlier
    // drawing are hidden. When the design has more inks than slots, the least used are not shown.
    for (size_t s = 0; s < v->inks.size(); ++s) {
        auto& slot = v->inks[s];
        const bool used = s < inks.size();
        engine::Object* node = slot.slot.get();
        if (node) node->SetActive(used);
        if (!used) continue;
        const int shown = static_cast<int>(std::min(inks.size(), v->inks.size()));
        // Centres the row on the number shown: three inks sit at -72, 0 and 72.
        if (node)
            engine::ui::RectTransform::Of(*node).anchoredPosition.x =
                ScoreBreakdownView::SlotX(static_cast<int>(s), shown);
        // The same index picks the colour, the symbol and both pixel counts, so these must all
        // keep one ink order.
        const size_t ink = inks[s];
        if (auto* swatch = slot.swatch.get())
            swatch->color = engine::ToColor(DrawViewController::kColours[ink]);
        if (auto* symbol = slot.symbol.get())
            symbol->sprite = engine::Resources::Load<engine::Sprite>(Accessibility::InkSymbolPath(ink));
        const float share = static_cast<float>(100.0 * static_cast<double>(breakdown->inkMatchedPixels[ink]) /
                                               static_cast<double>(breakdown->inkDesignPixels[ink]));
        // 45 matched of 60 design pixels read "75 %". Ink beside the design can count too, so a
        // share may pass 100; the cap holds it to three digits.
        if (auto* text = slot.share.get()) text->text = Whole(std::min(share, 999.0f)) + " %";
    }
    v->Show();
}

// The back key hides the view without passing through here, so work added to this method would not
// run for it.
void ScoreBreakdownController::Close() {
    if (ScoreBreakdownView* v = view.get()) v->Hide();
}
