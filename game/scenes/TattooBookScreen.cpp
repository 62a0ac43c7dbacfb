/*
 * Builds the tattoo book: a card with two tabs, a grid of designs, a lock over closed pages and a
 * pager, all hidden at first. BookLayout describes the fixed widgets, and CellLayout describes one
 * cell, made on demand through the callback given to the view. BookController supplies the opening
 * and closing clips, which address the widgets by path and are started by the screen's transition
 * events. The widgets must be built before the animator, the grid and the view attach to them, and
 * the view must be bound before its buttons get their sound.
 */
#include "game/scenes/TattooBookScreen.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/catalogue/TattooBookController.h"
#include "game/catalogue/TattooBookView.h"
#include "game/catalogue/TattooGridButton.h"
#include "game/library/ViewTransitionEvents.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using layout::Insets;
using layout::Look;
using Clip = engine::AnimationClip::Builder;

// Build and the Wired lookups for the screen both take this name, so they have to agree; the cells
// are built under a name of their own.
constexpr const char* kScreen = "tattoo book";
constexpr const char* kCellScreen = "tattoo book cell";

// The page grid: 3 columns of 150 x 124 cells, 15 px apart sideways and 10 px down.
constexpr Vector2 kCell{150, 124};
// Also handed to the GridLayoutGroup as its spacing, so the gaps on screen and those counted in
// kGrid stay the same only if both are edited.
constexpr Vector2 kCellSpacing{15, 10};
// 450 + 30 = 480 by 620 + 40 = 660: room for 15 cells in five rows, with no space to spare. The
// cell and gap sizes are repeated here as plain numbers, so a change to kCell or kCellSpacing must
// be made here too.
constexpr Vector2 kGrid{3 * 150 + 2 * 15, 5 * 124 + 4 * 10};

// At 86 % opacity the designs of a closed page still show faintly through the veil.
constexpr Color kLockVeil{0.09f, 0.075f, 0.11f, 0.86f};

// Shared by CellLayout and the lookup in the cell template, which finds the new cell by this name.
// Index 4 gives "Cell04", and any index from zero up fits the buffer.
std::string CellName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "Cell%02d", index);
    return name;
}

// One page tab: its face is a picture (chosen or not), its label on top.
void Tab(layout::Table& t, const std::string& path, Vector2 anchor, const char* text, const char* key) {
    // Two tabs of 236 px in the 480 px row leave 8 px between them. Both start with the "off"
    // picture, so until the view marks one as chosen they look alike.
    t.push_back({.path = path,
                 .anchor = anchor,
                 .size = {236, 56},
                 .look = Look::PictureButton,
                 .sprite = "UI/Book/tab_off"});
    t.push_back({.path = path + "/Label",
                 .fill = Insets{8, 4, 8, 6},
                 .look = Look::Label,
                 .text = text,
                 .textKey = key,
                 .fontSize = 26,
                 .bold = true});
}

layout::Table BookLayout() {
    layout::Table t;
    // The canvas group is what lets the clips fade the whole screen with one alpha value; without
    // it they would have nothing to drive. The transition events and the animator are attached to
    // this object as well.
    t.push_back(
        {.path = "Screen", .fill = Insets{}, .look = Look::Backdrop, .canvasGroup = true, .active = false});
    // The clips scale this node by its path relative to Screen, "Card", so renaming or moving it
    // means changing BookController too.
    t.push_back(
        {.path = "Screen/Card", .size = {520, 920}, .look = Look::Panel, .color = uikit::kPanelSolid});

    // Top: the title, close and the two tabs.
    t.push_back({.path = "Screen/Card/Title",
                 .anchor = {0, 1},
                 .at = {28, -24},
                 .size = {300, 44},
                 .look = Look::Label,
                 .color = uikit::Faded(uikit::kCream, 0.7f),
                 .text = "Tattoo book",
                 .textKey = "TATTOO_BOOK",
                 .fontSize = 28,
                 .bold = true,
                 .align = engine::TextAlign::Left});
    t.push_back({.path = "Screen/Card/Close",
                 .anchor = {1, 1},
                 .at = {-16, -12},
                 .size = {64, 64},
                 .look = Look::CloseButton});
    // A bare container with no look of its own; the tabs anchor to its left and right ends.
    t.push_back({.path = "Screen/Card/Tabs", .anchor = {0.5f, 1}, .at = {0, -80}, .size = {480, 56}});
    Tab(t, "Screen/Card/Tabs/Tattoos", {0, 0.5f}, "Tattoos", "BOOK_TATTOOS");
    Tab(t, "Screen/Card/Tabs/Season", {1, 0.5f}, "Season", "BOOK_SEASON");

    // The page's title between the tabs and the grid.
    t.push_back({.path = "Screen/Card/PageTitle",
                 .anchor = {0.5f, 1},
                 .at = {0, -131},
                 .size = {480, 32},
                 .pivot = Vector2{0.5f, 1},
                 .look = Look::Label,
                 .color = uikit::kGold,
                 .fontSize = 26,
                 .bold = true});

    // The page: its cells (made by the cell template), then the lock over a closed page.
    t.push_back({.path = "Screen/Card/Grid",
                 .anchor = {0.5f, 0},
                 .at = {0, 100},
                 .size = kGrid,
                 .pivot = Vector2{0.5f, 0}});
    // Has the same anchor, offset and size as the grid, so it covers the page exactly. Raycast is
    // on so that taps stop at the veil and do not reach the cells beneath; the tabs, the close
    // button and the pager stay usable.
    t.push_back({.path = "Screen/Card/Blocked",
                 .anchor = {0.5f, 0},
                 .at = {0, 100},
                 .size = kGrid,
                 .pivot = Vector2{0.5f, 0},
                 .look = Look::Flat,
                 .color = kLockVeil,
                 .corner = 22,
                 .raycast = true,
                 .active = false});
    // The veil's contents are stacked around its centre without touching: lock 75 to 225, star -2
    // to 62, limit -59 to -9 and unlock button -198 to -102. Check these spans before resizing any
    // of them.
    t.push_back({.path = "Screen/Card/Blocked/Lock",
                 .at = {0, 150},
                 .size = {150, 150},
                 .look = Look::Picture,
                 .sprite = "UI/lock"});
    t.push_back({.path = "Screen/Card/Blocked/Star",
                 .at = {0, 30},
                 .size = {64, 64},
                 .look = Look::Picture,
                 .sprite = "UI/star_full"});
    t.push_back({.path = "Screen/Card/Blocked/Limit",
                 .at = {0, -34},
                 .size = {440, 50},
                 .look = Look::Label,
                 .color = uikit::kGold,
                 .text = "Unlocks at 0 stars",
                 .fontSize = 32,
                 .bold = true});
    // The label starts 92 px in, clear of the video badge, which ends at 22 + 64 = 86.
    t.push_back({.path = "Screen/Card/Blocked/UnlockAd",
                 .at = {0, -150},
                 .size = {340, 96},
                 .look = Look::TextButton,
                 .color = uikit::kTeal,
                 .text = "Unlock",
                 .textKey = "UNLOCK",
                 .fontSize = 36,
                 .textColor = uikit::kPanelSolid,
                 .labelInsets = Insets{92, 6, 18, 6}});
    t.push_back({.path = "Screen/Card/Blocked/UnlockAd/Video",
                 .anchor = {0, 0.5f},
                 .at = {22, 0},
                 .size = {64, 46},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Picture,
                 .sprite = "UI/video_badge"});
    t.push_back({.path = "Screen/Card/RewardVideo",
                 .anchor = {0.5f, 0},
                 .at = {0, 100},
                 .size = {200, 64},
                 .look = Look::TextButton,
                 .color = uikit::kTeal,
                 .active = false});

    // The foot: previous, "n / m", next.
    t.push_back({.path = "Screen/Card/Bottom", .anchor = {0.5f, 0}, .at = {0, 12}, .size = {480, 80}});
    t.push_back({.path = "Screen/Card/Bottom/Previous",
                 .anchor = {0, 0.5f},
                 .size = {80, 80},
                 .look = Look::IconButton,
                 .sprite = "UI/previous"});
    t.push_back({.path = "Screen/Card/Bottom/Next",
                 .anchor = {1, 0.5f},
                 .size = {80, 80},
                 .look = Look::IconButton,
                 .sprite = "UI/next"});
    t.push_back({.path = "Screen/Card/Bottom/Pager", .size = {240, 64}});
    // The two numbers hug the slash however many digits they have: this box ends at -62 + 50 = -12
    // and is right-aligned, the slash takes -12 to 12, and the maximum starts at 12 and is
    // left-aligned. So "9 / 12" and "10 / 12" keep the slash in one place.
    t.push_back({.path = "Screen/Card/Bottom/Pager/Current",
                 .at = {-62, 0},
                 .size = {100, 60},
                 .look = Look::Label,
                 .text = "1",
                 .fontSize = 44,
                 .bold = true,
                 .align = engine::TextAlign::Right,
                 .wrap = false});
    t.push_back({.path = "Screen/Card/Bottom/Pager/Slash",
                 .size = {24, 60},
                 .look = Look::Label,
                 .color = uikit::Faded(uikit::kCream, 0.5f),
                 .text = "/",
                 .fontSize = 40,
                 .bold = true});
    t.push_back({.path = "Screen/Card/Bottom/Pager/Maximum",
                 .at = {62, 0},
                 .size = {100, 60},
                 .look = Look::Label,
                 .color = uikit::Faded(uikit::kCream, 0.5f),
                 .text = "1",
                 .fontSize = 44,
                 .bold = true,
                 .align = engine::TextAlign::Left,
                 .wrap = false});
    return t;
}

// One cell: its background picture is the button's face; the design with its stars while it can
// be picked, a small lock while it cannot.
layout::Table CellLayout(int index) {
    // The index goes into the name only. No position is given, because the grid's layout group
    // places the cells.
    const std::string path = CellName(index);
    // Active and Disable are two faces of one cell, and neither is marked inactive here, so it
    // takes the cell's component to show the right one. The stars are 28 px wide and 30 px apart,
    // which leaves 2 px between them. The button's own picture starts as the locked one.
    return {
        {.path = path, .size = kCell, .look = Look::PictureButton, .sprite = "UI/Book/cell_locked"},
        {.path = path + "/Active", .fill = Insets{}},
        {.path = path + "/Active/Tattoo", .fill = Insets{14, 28, 14, 10}, .look = Look::Picture},
        {.path = path + "/Active/Stars",
         .anchor = {0.5f, 0},
         .at = {0, 6},
         .size = {96, 28},
         .pivot = Vector2{0.5f, 0}},
        {.path = path + "/Active/Stars/Star1",
         .at = {-30, 0},
         .size = {28, 28},
         .look = Look::Picture,
         .sprite = "UI/star_full"},
        {.path = path + "/Active/Stars/Star2",
         .at = {0, 0},
         .size = {28, 28},
         .look = Look::Picture,
         .sprite = "UI/star_full"},
        {.path = path + "/Active/Stars/Star3",
         .at = {30, 0},
         .size = {28, 28},
         .look = Look::Picture,
         .sprite = "UI/star_full"},
        {.path = path + "/Disable",
         .size = {52, 52},
         .look = Look::Picture,
         .color = Color{1, 1, 1, 0.35f},
         .sprite = "UI/lock"},
    };
}

// Opening: the backdrop fades in and the card springs up from 90 %; closing fades it out.
std::shared_ptr<const engine::AnimatorController> BookController() {
    // The empty path means the object that carries the animator, here Screen. The card overshoots
    // to 103 % at 0.16 s and settles at 100 % by 0.22 s, while the fade is done at 0.15 s, so the
    // bounce is seen at full opacity.
    auto intro = Clip("BookIntro")
                     .GroupAlpha("", {{0, 0.0f}, {0.15f, 1.0f}})
                     .Scale("Card", {{0, {0.9f, 0.9f, 1}}, {0.16f, {1.03f, 1.03f, 1}}, {0.22f, {1, 1, 1}}},
                            engine::Interpolation::Smooth)
                     .Build();
    // Ends at alpha 0 and 95 % scale and does not put them back. The next opening does, since the
    // intro has keys for both at time 0.
    auto outro = Clip("BookOutro")
                     .GroupAlpha("", {{0, 1.0f}, {0.18f, 0.0f}})
                     .Scale("Card", {{0, {1, 1, 1}}, {0.18f, {0.95f, 0.95f, 1}}})
                     .Build();
    // Idle has no clip and so leaves the widgets alone. No transitions are declared between the
    // states; Intro and Outro are entered by name through Play, so these names must match the
    // strings in the listeners.
    return engine::AnimatorController::Builder("TattooBook")
        .State("Idle", nullptr)
        .State("Intro", intro)
        .State("Outro", outro)
        .Build();
}

}  // namespace

// Leaves the book hidden and returns the controller, a component of the new TattooBook object. Its
// view is set before anything else, on the same object.
TattooBookController& BuildTattooBookScreen(Object& uiRoot) {
    Object& root = uikit::Fill(uiRoot, "TattooBook");
    auto& view = root.AddComponent<TattooBookView>();
    auto& controller = root.AddComponent<TattooBookController>();
    controller.tattooBookView = &view;

    layout::Build(root, kScreen, BookLayout());
    if (Object* screen = layout::Wired(root, kScreen, "Screen")) {
        auto& animator = uikit::Animate(*screen, BookController());
        auto& transitions = screen->AddComponent<VeskLibrary::ViewTransitionEvents>();
        // Slightly longer than the 0.18 s outro, so the fade has finished when the delay runs out.
        // Lengthen the clip and this value has to grow with it, or the end of the fade is cut off.
        transitions.disableOutroDelay = 0.2f;
        // The listeners hold a copy of this reference instead of a plain pointer and test it at
        // each call, so an event that comes after the animator is gone does nothing.
        const engine::Ref<engine::Animator> anim(&animator);
        transitions.intro.AddListener([anim] {
            if (auto* a = anim.get()) a->Play("Intro");
        });
        transitions.outro.AddListener([anim] {
            if (auto* a = anim.get()) a->Play("Outro");
        });
    }
    // The layout group needs the column count fixed at 3, the number kGrid is computed for;
    // another count would push cells outside the page and its veil.
    if (Object* gridNode = layout::Wired(root, kScreen, "Screen/Card/Grid")) {
        auto& grid = gridNode->AddComponent<engine::ui::GridLayoutGroup>();
        grid.cellSize = kCell;
        grid.spacing = kCellSpacing;
        grid.constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 3;
    }
    // Needs the finished widgets, so it comes after Build; the button handles used below are read
    // only after it.
    view.Bind();
    // Both tabs share one pair of pictures. The "off" one is the same that Tab gives them at the
    // start, so a tab that stays unchosen keeps its look.
    view.tattooOn = view.seasonOn = uikit::Sprite("UI/Book/tab_on");
    view.tattooOff = view.seasonOff = uikit::Sprite("UI/Book/tab_off");

    // One sound serves the fixed buttons here and the cells made later. A button that was not
    // found is null and is skipped.
    auto click = engine::AudioSynth::ButtonClick();
    for (engine::ui::Button* button :
         {view.closeBtn.get(), view.previousBtn.get(), view.nextBtn.get(), view.tattooBtn.get(),
          view.seasonBtn.get(), view.unlockPageAdBtn.get()})
        if (button) uikit::AddClickSound(*button, click);
    // Fetched once and reused by each cell, which saves a lookup per cell and picture.
    auto passed = uikit::Sprite("UI/Book/cell_passed");
    auto selected = uikit::Sprite("UI/Book/cell_selected");
    auto locked = uikit::Sprite("UI/Book/cell_locked");
    // Makes one cell on demand: builds its rows, finds it, then adds and binds its component. The
    // captures are copies because the view keeps the callback after this function's locals are
    // gone. An index must be new to the grid, as two cells with one name could not be told apart
    // by the lookup.
    view.tattooBtnTemplate = [click, passed, selected, locked](Object& grid,
                                                               int32_t index) -> TattooGridButton& {
        layout::Build(grid, kCellScreen, CellLayout(index));
        // The cell's table was built just above under this name, so it is there.
        Object& cell = *grid.Find(CellName(index));
        auto& cellView = cell.AddComponent<TattooGridButton>();
        // Comes before `button` is read below, since the handle is looked up among the widgets
        // just built.
        cellView.Bind();
        cellView.passed = passed;
        cellView.selected = selected;
        cellView.locked = locked;
        if (auto* button = cellView.button.get()) uikit::AddClickSound(*button, click);
        return cellView;
    };
    return controller;
}
