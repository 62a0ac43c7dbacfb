// Counters at their largest: on every screen of the game, with 9,999,999 cash and 9,999,999 stars
// and every number on it at 9,999,999, each label fits its box and no two buttons overlap.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Display.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/catalogue/TattooBookView.h"
#include "game/catalogue/TattooGunSkinView.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/PauseView.h"
#include "game/core/SettingsKeys.h"
#include "game/core/SettingsView.h"
#include "game/core/Wallet.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "game/library/ScreenFit.h"
#include "game/rewards/CompleteToastView.h"
#include "game/rewards/DayCompletedView.h"
#include "game/rewards/GiftBoxView.h"
#include "game/rewards/SpecialOfferView.h"
#include "game/rewards/VIPView.h"
#include "game/services/PrivacyPolicyView.h"
#include "tests/game/drawing/DrawScreenFixture.h"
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

// A label that runs out of its box, if `text` does: too wide when it is a single line (after
// shrinking to fit), too tall when it wraps. Empty when it fits.
std::string OutOfItsBox(engine::Renderer& measure, const engine::ui::Text& text) {
    const UiRect box = RectTransform::Of(text.gameObject()).worldRect();
    const float size = text.FittedFontSize(measure, box.width, 1);
    const engine::Vector2 drawn = text.wrap
                                      ? measure.MeasureWrappedText(text.text, size, text.bold, box.width)
                                      : measure.MeasureText(text.text, size, text.bold);
    const float slack = 0.5f;
    // A line's height includes the font's spacing above and below the letters: a box may be a
    // little lower than that and still hold the letters.
    const float lineSlack = size * 0.3f;
    if (drawn.x <= box.width + slack && drawn.y <= box.height + lineSlack) return {};
    return PathOf(text.gameObject()) + " '" + text.text + "' " + std::to_string(drawn.x) + " x " +
           std::to_string(drawn.y) + " px in " + std::to_string(box.width) + " x " +
           std::to_string(box.height);
}

// The views that are screens or pop-ups of their own, in every scene; a view inside another (a
// book cell, a skin entry, a tool panel) is part of its screen. The drawing screen is checked in
// play, where its controller shows one tool panel at a time.
std::vector<engine::View*> Screens() {
    std::vector<engine::View*> screens;
    for (engine::Scene* scene : engine::Runtime::Get().scenes())
        for (auto& root : scene->rootObjects())
            for (engine::View* view : root->GetComponentsInChildren<engine::View>(true)) {
                bool inner = dynamic_cast<DrawView*>(view) != nullptr;
                for (const engine::Transform* p = view->gameObject().transform().parent(); p && !inner;
                     p = p->parent())
                    inner = p->gameObject().GetComponent<engine::View>() != nullptr;
                if (!inner) screens.push_back(view);
            }
    return screens;
}

// Shows a screen as its controller opens it, where the view knows how; the others are up once
// their object is.
template <class... Views>
void ShowAsTheGameDoes(engine::View* view) {
    (
        [view] {
            if (auto* v = dynamic_cast<Views*>(view)) v->Show();
        }(),
        ...);
    if (auto* v = dynamic_cast<PauseView*>(view)) v->bg->SetActive(true);
    if (auto* v = dynamic_cast<QuitView*>(view)) v->bg->SetActive(true);
}

// Every number a label shows ("1,600", "+250", "x2", "$100") set to its largest.
void NumbersAtTheirLargest(engine::Object& screen) {
    static const std::regex number(R"(^([+x\-]?)[0-9][0-9,.]*([KMB%]?)$)");
    for (auto* text : screen.GetComponentsInChildren<engine::ui::Text>(true))
        text->text = std::regex_replace(text->text, number, "$019,999,999$2");
}

std::vector<std::string> OverlappingButtonsUnder(engine::Object& screen) {
    std::vector<engine::ui::Button*> buttons;
    for (auto* b : screen.GetComponentsInChildren<engine::ui::Button>(false)) {
        const UiRect r = RectTransform::Of(b->gameObject()).worldRect();
        // A backdrop that closes its pop-up lies under the whole card by design.
        const bool backdrop = r.width >= engine::ui::Canvas::kReferenceWidth &&
                              r.height >= engine::ui::Canvas::kReferenceHeight;
        if (b->gameObject().ActiveInHierarchy() && b->interactable && !backdrop) buttons.push_back(b);
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            engine::Object& a = buttons[i]->gameObject();
            engine::Object& b = buttons[j]->gameObject();
            if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
            const UiRect ra = RectTransform::Of(a).worldRect(), rb = RectTransform::Of(b).worldRect();
            // A lock laid exactly over its tool (the erase tool's ad) is one control to the player.
            const bool lock = ra.x == rb.x && ra.y == rb.y && ra.width == rb.width && ra.height == rb.height;
            if (!lock && Overlap(ra, rb)) out.push_back(PathOf(a) + " and " + PathOf(b));
        }
    return out;
}

// Shows each screen on its own (it and its parents made active) as its builder laid it out, runs
// `check` on it with the screen's view type name, and puts everything back as it was.
void ForEachScreenShown(const std::vector<engine::View*>& screens,
                        const std::function<void(engine::Object&, const std::string&)>& check) {
    for (engine::View* view : screens) {
        engine::Object& screen = view->gameObject();
        // Put back afterwards: the screen, its parents and everything under it as they were.
        std::vector<std::pair<engine::Object*, bool>> shown;
        for (engine::Object* o = &screen; o;
             o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
            shown.emplace_back(o, o->activeSelf());
        std::vector<std::pair<engine::Object*, bool>> inside;
        const std::function<void(engine::Object&)> remember = [&](engine::Object& o) {
            for (const auto& child : o.children()) {
                inside.emplace_back(child.get(), child->activeSelf());
                remember(*child);
            }
        };
        remember(screen);
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) it->first->SetActive(true);
        ShowAsTheGameDoes<MainOverlayView, CompleteToastView, VIPView, DayCompletedView, GiftBoxView,
                          SpecialOfferView, TattooGunSkinView, TattooBookView, SettingsView,
                          PrivacyPolicyView>(view);
        check(screen, engine::DemangledTypeName(typeid(*view).name()));
        for (const auto& [object, active] : inside) object->SetActive(active);
        for (const auto& [object, active] : shown) object->SetActive(active);
    }
}

// The game started again on a wallet and a star count of 9,999,999, so every counter shows it.
void StartAtNineMillion(testing_support::GameHarness& game) {
    game.Start();
    engine::Settings::SetString(SettingsKeys::StandardCurrency, "9999999");
    engine::Settings::SetInt(SettingsKeys::TotalStars, 9'999'999);
    game.Restart();
    game.Step(30);
}

// Each screen with every number on it at 9,999,999.
TEST(LabelsFit, EveryScreenAtNineMillionFitsEveryLabelAndKeepsButtonsApart) {
    testing_support::GameHarness game(testing_support::HarnessOptions::WithoutCustomers());
    StartAtNineMillion(game);
    auto measure = engine::Renderer::CreateOffscreen();
    const std::vector<engine::View*> screens = Screens();
    EXPECT_GE(screens.size(), 15u) << "the home, result, book, skins, store, settings, pop-ups...";
    ForEachScreenShown(screens, [&](engine::Object& screen, const std::string& name) {
        NumbersAtTheirLargest(screen);
        // Every label, shown or not yet: each has its box from the layout either way.
        for (auto* text : screen.GetComponentsInChildren<engine::ui::Text>(true))
            if (!text->text.empty())
                if (const std::string out = OutOfItsBox(*measure, *text); !out.empty())
                    ADD_FAILURE() << name << ": " << out;
        for (const std::string& pair : OverlappingButtonsUnder(screen)) ADD_FAILURE() << name << ": " << pair;
    });
}

// The drawing screen in the outline lesson, as a player meets it: the lesson's caption stays up
// for the whole level, so neither tool panel may cover it, and with either panel open no two
// buttons overlap and every label fits.
class DrawingScreenFits : public drawscreen_test::DrawScreenTest {
  protected:
    int32_t LevelsCompleted() const override { return 0; }
};

TEST_F(DrawingScreenFits, EachToolPanelKeepsClearOfTheLessonCaptionAndOfTheOtherButtons) {
    StartLevel();
    Tap(view->obMediumSize.get());
    game.backend().PointerDown({270, 600});
    game.Step();
    game.backend().PointerUp({270, 600});
    game.Step();
    engine::Object* caption = nullptr;
    for (auto& root : engine::SceneManager::GetSceneByName("Game")->rootObjects())
        if (root->name() == "Tutorials") caption = root->Find("Hint");
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(caption->ActiveInHierarchy()) << "the lesson's caption is up";
    auto measure = engine::Renderer::CreateOffscreen();
    engine::Object& screen = view->gameObject();
    for (const char* tool : {"ToolBar/Colour", "ToolBar/Width"}) {
        engine::Object* button = screen.Find(tool);
        ASSERT_NE(button, nullptr) << tool;
        Tap(button->GetComponent<engine::ui::Button>());
        const char* panelPath = tool == std::string("ToolBar/Colour") ? "ColourPanel" : "WidthPanel";
        engine::Object* panel = screen.Find(panelPath);
        ASSERT_TRUE(panel && panel->ActiveInHierarchy()) << panelPath << " opens";
        EXPECT_FALSE(Overlap(RectTransform::Of(*panel).worldRect(), RectTransform::Of(*caption).worldRect()))
            << panelPath << " covers the lesson's caption";
        EXPECT_TRUE(caption->ActiveInHierarchy());
        for (const std::string& pair : OverlappingButtonsUnder(screen))
            ADD_FAILURE() << panelPath << ": " << pair;
        for (auto* text : screen.GetComponentsInChildren<engine::ui::Text>(false))
            if (!text->text.empty())
                if (const std::string out = OutOfItsBox(*measure, *text); !out.empty())
                    ADD_FAILURE() << panelPath << ": " << out;
    }
}

// The window shapes a phone comes in: 9:16, 9:19.5 with a notch and a home bar, 3:4.
struct Shape {
    const char* name;
    int w, h;
    engine::ScreenRect safe;
};
constexpr Shape kShapes[] = {{"9:16", 540, 960, {0, 0, 540, 960}},
                             {"9:19.5 with a notch", 540, 1170, {0, 140, 540, 990}},
                             {"3:4", 720, 960, {0, 0, 720, 960}}};

bool Inside(const UiRect& r, const UiRect& area) {
    const float slack = 0.5f;
    return r.x >= area.x - slack && r.y >= area.y - slack && r.x + r.width <= area.x + area.width + slack &&
           r.y + r.height <= area.y + area.height + slack;
}

bool UnderAScrollList(const engine::Object& o) {
    for (const engine::Transform* p = o.transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<engine::ui::ScrollRect>()) return true;
    return false;
}

// At every shape each screen's backdrop covers the whole screen, past the layout and under the
// notch, while its buttons keep to the layout's safe part and apart; the drawing screen's bars
// reach the screen's edges and its controls keep their size and place in the layout.
TEST(LabelsFit, AtEveryShapeBackdropsReachTheScreenAndTheControlsKeepInside) {
    std::map<std::string, UiRect> drawingAtNineBySixteen;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        testing_support::HarnessOptions options = testing_support::HarnessOptions::WithoutCustomers();
        options.beforeFirstFrame = [&shape] {
            engine::Display::Describe(engine::DeviceKind::Android, shape.w, shape.h, 2000);
            engine::Display::SetSafeArea(shape.safe);
        };
        testing_support::GameHarness game(options);
        game.Start();
        game.Step(30);
        const UiRect screenRect = VeskLibrary::ScreenInLayout(shape.w, shape.h, 540, 960);
        const VeskLibrary::AnchorPair safe =
            VeskLibrary::LayoutSafeAnchors(shape.safe, shape.w, shape.h, 540, 960);
        const UiRect usable{safe.min.x * 540, safe.min.y * 960, (safe.max.x - safe.min.x) * 540,
                            (safe.max.y - safe.min.y) * 960};
        // A screen fitted to the safe area keeps its controls clear of the notch; the others keep
        // them to the layout.
        auto controlsInside = [&](engine::Object& screen, const std::string& name) {
            bool fitted = false;
            for (const engine::Object* o = &screen; o && !fitted;
                 o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
                fitted = o->GetComponent<VeskLibrary::SafeArea>() != nullptr;
            const UiRect area = fitted ? usable : UiRect{0, 0, 540, 960};
            for (auto* b : screen.GetComponentsInChildren<engine::ui::Button>(false)) {
                if (!b->gameObject().ActiveInHierarchy() || !b->interactable ||
                    UnderAScrollList(b->gameObject()))
                    continue;
                const UiRect r = RectTransform::Of(b->gameObject()).worldRect();
                if (r.width >= 540 && r.height >= 960) continue;  // a backdrop that closes its pop-up
                EXPECT_TRUE(Inside(r, area)) << name << ": " << PathOf(b->gameObject()) << " lies outside";
            }
        };

        ForEachScreenShown(Screens(), [&](engine::Object& screen, const std::string& name) {
            for (auto* image : screen.GetComponentsInChildren<engine::ui::Image>(false)) {
                if (!image->gameObject().ActiveInHierarchy() || !image->raycastTarget) continue;
                const UiRect r = RectTransform::Of(image->gameObject()).worldRect();
                if (r.width < 540 || r.height < usable.height - 0.5f) continue;  // not a backdrop
                EXPECT_TRUE(Inside(screenRect, r))
                    << name << ": " << PathOf(image->gameObject()) << " leaves part of the screen uncovered";
            }
            controlsInside(screen, name);
            for (const std::string& pair : OverlappingButtonsUnder(screen))
                ADD_FAILURE() << name << ": " << pair;
        });

        DrawView* draw = GameManager::Instance->drawViewController->drawView.get();
        ASSERT_NE(draw, nullptr);
        draw->Show();
        game.Step();
        engine::Object& drawScreen = draw->gameObject();
        for (const char* bar : {"TopBar/Back", "ToolBar/Back"}) {
            engine::Object* back = drawScreen.Find(bar);
            ASSERT_NE(back, nullptr) << bar;
            const UiRect r = RectTransform::Of(*back).worldRect();
            EXPECT_NEAR(r.x, screenRect.x, 0.5f) << bar;
            EXPECT_NEAR(r.width, screenRect.width, 0.5f) << bar;
        }
        const UiRect top = RectTransform::Of(*drawScreen.Find("TopBar/Back")).worldRect();
        EXPECT_NEAR(top.y + top.height, screenRect.y + screenRect.height, 0.5f)
            << "the top bar reaches the top";
        EXPECT_NEAR(RectTransform::Of(*drawScreen.Find("ToolBar/Back")).worldRect().y, screenRect.y, 0.5f)
            << "the tool bar reaches the bottom";
        controlsInside(drawScreen, "the drawing screen");
        // Below the notch everything sits where it does at 9:16 (where the panels are checked in
        // play, one at a time); only a notch moves the top bar down.
        const float notch = 960 - (usable.y + usable.height);
        for (auto* b : drawScreen.GetComponentsInChildren<engine::ui::Button>(false)) {
            const RectTransform& rect = RectTransform::Of(b->gameObject());
            if (rect.anchorMin != rect.anchorMax) continue;  // an area stretched over the screen's band
            const std::string path = PathOf(b->gameObject());
            UiRect r = RectTransform::Of(b->gameObject()).worldRect();
            if (path.find("/TopBar/") != std::string::npos) r.y += notch;
            if (shape.w == 540 && shape.h == 960) {
                drawingAtNineBySixteen[path] = r;
            } else if (auto it = drawingAtNineBySixteen.find(path); it != drawingAtNineBySixteen.end()) {
                EXPECT_NEAR(r.x, it->second.x, 0.5f) << path;
                EXPECT_NEAR(r.y, it->second.y, 0.5f) << path;
                EXPECT_NEAR(r.width, it->second.width, 0.5f) << path;
                EXPECT_NEAR(r.height, it->second.height, 0.5f) << path;
            } else {
                ADD_FAILURE() << path << " shows only at " << shape.name;
            }
        }
    }
    EXPECT_GE(drawingAtNineBySixteen.size(), 8u) << "the tools, done, pause, reset, undo...";
}

TEST(LabelsFit, TheHomeScreenAtNineMillionFitsEveryLabelAndKeepsButtonsApart) {
    testing_support::GameHarness game(testing_support::HarnessOptions::WithoutCustomers());
    StartAtNineMillion(game);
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
