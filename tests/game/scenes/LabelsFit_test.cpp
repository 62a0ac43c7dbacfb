// Counters at their largest: every single-line label fits its box, and no two buttons of a
// screen overlap, with 9,999,999 cash and 9,999,999 stars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Wallet.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::UiRect;
using engine::ui::RectTransform;

std::string PathOf(const engine::Object& o) {
    std::string path = o.name();
    for (const engine::Transform* p = o.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

bool Overlap(const UiRect& a, const UiRect& b) {
    const float eps = 0.5f;  // touching edges are not an overlap
    return a.x + eps < b.x + b.width && b.x + eps < a.x + a.width && a.y + eps < b.y + b.height &&
           b.y + eps < a.y + a.height;
}

bool IsAncestor(const engine::Object& a, const engine::Object& b) {
    for (const engine::Transform* p = b.transform().parent(); p; p = p->parent())
        if (&p->gameObject() == &a) return true;
    return false;
}

// Every active single-line label in the scene whose text runs out of its box.
std::vector<std::string> LabelsOutOfTheirBox(engine::Renderer& measure) {
    std::vector<std::string> out;
    for (auto& root : engine::SceneManager::GetSceneByName("Game")->rootObjects())
        for (auto* text : root->GetComponentsInChildren<engine::ui::Text>(false)) {
            if (text->wrap || text->text.empty() || !text->gameObject().ActiveInHierarchy()) continue;
            const UiRect box = RectTransform::Of(text->gameObject()).worldRect();
            const float size = text->FittedFontSize(measure, box.width, 1);
            const float width = measure.MeasureText(text->text, size, text->bold).x;
            if (width > box.width + 0.5f)
                out.push_back(PathOf(text->gameObject()) + " '" + text->text + "' " + std::to_string(width) +
                              " px in " + std::to_string(box.width));
        }
    return out;
}

std::vector<std::string> OverlappingButtons() {
    std::vector<engine::ui::Button*> buttons;
    for (auto& root : engine::SceneManager::GetSceneByName("Game")->rootObjects())
        for (auto* b : root->GetComponentsInChildren<engine::ui::Button>(false))
            if (b->gameObject().ActiveInHierarchy() && b->interactable) buttons.push_back(b);
    std::vector<std::string> out;
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const engine::Object& a = buttons[i]->gameObject();
            const engine::Object& b = buttons[j]->gameObject();
            if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
            if (Overlap(RectTransform::Of(const_cast<engine::Object&>(a)).worldRect(),
                        RectTransform::Of(const_cast<engine::Object&>(b)).worldRect()))
                out.push_back(PathOf(a) + " and " + PathOf(b));
        }
    return out;
}

TEST(LabelsFit, TheHomeScreenAtNineMillionFitsEveryLabelAndKeepsButtonsApart) {
    testing_support::GameHarness game(testing_support::HarnessOptions::WithoutCustomers());
    game.Start();
    engine::Settings::SetString(SettingsKeys::StandardCurrency, "9999999");
    engine::Settings::SetInt(SettingsKeys::TotalStars, 9'999'999);
    game.Restart();
    game.Step(30);
    auto measure = engine::Renderer::CreateOffscreen();
    const MainOverlayView* home = GameManager::Instance->mainOverlayController->mainOverlayView.get();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->currencyText->text, "9,999,999");
    EXPECT_EQ(home->starText->text, "9,999,999");
    for (const std::string& label : LabelsOutOfTheirBox(*measure)) ADD_FAILURE() << label;
    for (const std::string& pair : OverlappingButtons()) ADD_FAILURE() << pair;
}

// The drawing screen's top bar holds the reference, pause, reset, undo, the customer's reaction and
// the portrait side by side: none may cover another (the reaction once hid the undo button).
TEST(LabelsFit, TheDrawingTopBarKeepsItsPiecesApart) {
    testing_support::GameHarness game(testing_support::HarnessOptions::WithoutCustomers());
    game.Start();
    const DrawViewController* drawing = GameManager::Instance->drawViewController.get();
    engine::Object* screen = drawing && drawing->drawView ? &drawing->drawView->gameObject() : nullptr;
    ASSERT_NE(screen, nullptr);
    const char* pieces[] = {"TopBar/ReferenceCard", "TopBar/Pause",  "TopBar/Reset",
                            "TopBar/Undo",          "EmojiAnimator", "TopBar/Portrait"};
    std::vector<std::pair<std::string, UiRect>> rects;
    for (const char* path : pieces) {
        engine::Object* piece = screen->Find(path);
        ASSERT_NE(piece, nullptr) << path;
        rects.emplace_back(path, RectTransform::Of(*piece).worldRect());
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i].second, rects[j].second))
                << rects[i].first << " and " << rects[j].first;
}

TEST(LabelsFit, CountersAbbreviateBeyondSevenDigits) {
    struct Case {
        int64_t amount;
        const char* text;
    } cases[] = {{0, "0"},
                 {9'999'999, "9,999,999"},
                 {10'000'000, "10.0M"},
                 {12'345'678, "12.3M"},
                 {99'999'999, "99.9M"},
                 {123'456'789, "123M"},
                 {1'250'000'000, "1.2B"},
                 {-12'345'678, "-12.3M"},
                 {INT64_MAX, "9.2E"},
                 {INT64_MIN, "-9.2E"}};
    for (const Case& c : cases) EXPECT_EQ(FormatCounter(c.amount), c.text) << c.amount;
}

}  // namespace
