// The text size at its largest: every label of every screen grows only as far as its box allows,
// and the accessibility choices are kept across restarts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Accessibility.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/SettingsKeys.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::UiRect;
using engine::ui::RectTransform;

// Walks from the object up to its root and puts each parent's name in front, so a node C under B
// under A gives "A/B/C". The root's name is included, unlike in the relative paths passed to Find.
// It serves only to name a label in failure messages.
std::string PathOf(const engine::Object& o) {
    std::string path = o.name();
    for (const engine::Transform* p = o.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

// Collects the labels of the "Game" scene, including those on inactive objects, since most screens
// are hidden at any moment. Labels with empty text are skipped because they have nothing to
// measure. The pointers are not owned, so collect them after a restart, not before.
std::vector<engine::ui::Text*> AllLabels() {
    std::vector<engine::ui::Text*> labels;
    for (auto& root : engine::SceneManager::GetSceneByName("Game")->rootObjects())
        for (auto* text : root->GetComponentsInChildren<engine::ui::Text>(true))
            if (!text->text.empty()) labels.push_back(text);
    return labels;
}

// The size `text` is drawn at in its box, and whether it stays inside the box at that size.
struct Fit {
    float size = 0;
    bool inside = false;
};
// Asks the label for the size it would use in its box, then measures the text at that size to see
// whether it really fits. The result depends on the static Text::textScale at the time of the
// call, so callers set that first.
Fit FitOf(const engine::ui::Text& text, engine::Renderer& measure) {
    // The cast is there only to reach the rectangle through a const label; nothing is modified.
    const UiRect box = RectTransform::Of(const_cast<engine::Object&>(text.gameObject())).worldRect();
    Fit fit;
    fit.size = text.FittedFontSize(measure, box.width, 1, box.height);
    const engine::Vector2 m = text.wrap
                                  ? measure.MeasureWrappedText(text.text, fit.size, text.bold, box.width)
                                  : measure.MeasureText(text.text, fit.size, text.bold);
    // Wrapped text is measured at the box's width, so only its height can overflow, while a single
    // line is checked both ways. The half unit absorbs rounding: in a box 100 wide, 100.5 passes
    // and 101 does not.
    fit.inside = (text.wrap || m.x <= box.width + 0.5f) && m.y <= box.height + 0.5f;
    return fit;
}

// Fits each label twice, at scale 1 and at scale 1.5, and compares the two sizes. The restart
// makes the game start up with the stored choice of 150, and the assertion on 1.5 confirms that it
// was read back.
TEST(TextScaleFit, AtOneHundredFiftyPercentEveryLabelOfEveryScreenGrowsOnlyWithinItsBox) {
    testing_support::GameHarness game(testing_support::HarnessOptions::WithoutCustomers());
    game.Start();
    Accessibility::SetTextScale(150);
    game.Restart();
    game.Step(5);
    ASSERT_FLOAT_EQ(engine::ui::Text::textScale, 1.5f);
    auto measure = engine::Renderer::CreateOffscreen();

    int grown = 0;
    for (engine::ui::Text* text : AllLabels()) {
        // The scale is one static shared by all labels, so it is switched for each measurement.
        // Every pass ends at 1.5, which the start button's check after the loop relies on.
        engine::ui::Text::textScale = 1;
        const Fit normal = FitOf(*text, *measure);
        engine::ui::Text::textScale = 1.5f;
        const Fit large = FitOf(*text, *measure);
        // Larger text stays inside its box; a label that overflows at 100 % does not grow.
        if (!large.inside) {
            // Only labels that overflow at the large scale get here. One that stays at size 20 in
            // both fits passes, as it overflowed already; one that went from 20 to 24 and
            // overflows fails.
            EXPECT_EQ(large.size, normal.size)
                << PathOf(text->gameObject()) << " '" << text->text << "' grew out of its box";
        }
        EXPECT_GE(large.size, normal.size) << PathOf(text->gameObject());
        // The comparison adds 1 for each label that grew and 0 otherwise.
        grown += large.size > normal.size;
    }
    // Without this the loop would also pass if scaling had no effect on any label.
    EXPECT_GT(grown, 50) << "labels that got larger";

    const MainOverlayView* home = GameManager::Instance->mainOverlayController->mainOverlayView.get();
    ASSERT_NE(home, nullptr);
    const engine::Object* start = home->startTatoo->gameObject().Find("Label");
    ASSERT_NE(start, nullptr);
    const auto* label = start->GetComponent<engine::ui::Text>();
    // fontSize is the unscaled size, so this shows that the label really grows at 1.5 and is not
    // held back by its box.
    EXPECT_GT(FitOf(*label, *measure).size, label->fontSize) << "the start button's label";
}

TEST(TextScaleFit, TheChoicesAreKeptAcrossRestartsAndABadStoredSizeReadsAsNormal) {
    testing_support::GameHarness game(testing_support::HarnessOptions::WithoutCustomers());
    game.Start();
    const DrawView* draw = GameManager::Instance->drawViewController->drawView.get();
    engine::Object* symbol = draw->gameObject().Find("ColourPanel/Colour3/Symbol");
    ASSERT_NE(symbol, nullptr);
    EXPECT_FALSE(symbol->activeSelf()) << "off until chosen";

    Accessibility::SetOn(Accessibility::Feature::InkSymbols, true);
    Accessibility::SetOn(Accessibility::Feature::Captions, true);
    // 137 is stored as 140, which gives the scale 1.4 checked after the restart.
    Accessibility::SetTextScale(137);  // rounded to the step
    EXPECT_TRUE(symbol->activeSelf()) << "shown at once";
    game.Restart();
    EXPECT_EQ(game.GetInt(SettingsKeys::TextScale), 140);
    EXPECT_FLOAT_EQ(engine::ui::Text::textScale, 1.4f);
    // The view and the symbol are both looked up again, because pointers taken before the restart
    // must not be used after it.
    draw = GameManager::Instance->drawViewController->drawView.get();
    EXPECT_TRUE(draw->gameObject().Find("ColourPanel/Colour3/Symbol")->activeSelf());
    EXPECT_TRUE(draw->gameObject().Find("EmojiAnimator/Emoji/Caption")->activeSelf());
    // The caption says what each reaction means, once the drawing screen is up.
    GameManager::Instance->drawViewController->drawView->Show();
    game.Step(2);
    const auto* words =
        draw->gameObject().Find("EmojiAnimator/Emoji/Caption/Text")->GetComponent<engine::ui::Text>();
    // The text is checked right after each publish with no step between, so the caption has to
    // change within the Publish call itself.
    GameEvents::Publish(GameEvents::ShowEmoji{GameEvents::EmojiType::Annoyed});
    EXPECT_EQ(words->text, "Not happy");
    GameEvents::Publish(GameEvents::ShowEmoji{GameEvents::EmojiType::Love});
    EXPECT_EQ(words->text, "Loves it!");

    // Values no build writes: one error line each, the default, and the stored value left alone.
    engine::Settings::SetInt(SettingsKeys::TextScale, 175);
    // These writes go straight to the settings and so bypass the rounding in SetTextScale. The
    // restart then has to cope with a size of 175 and a switch value of 7.
    engine::Settings::SetInt(SettingsKeys::InkSymbols, 7);
    game.Restart();
    // A stored 175 falls back to the normal size; it is not cut down to the largest one.
    EXPECT_FLOAT_EQ(engine::ui::Text::textScale, 1.0f);
    EXPECT_FALSE(Accessibility::IsOn(Accessibility::Feature::InkSymbols));
    EXPECT_EQ(game.GetInt(SettingsKeys::TextScale), 175);
    EXPECT_EQ(game.GetInt(SettingsKeys::InkSymbols), 7);
}

}  // namespace
