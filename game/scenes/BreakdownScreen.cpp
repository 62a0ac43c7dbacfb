/*
 * Builds the score breakdown screen from a table of widget rows and connects it to its controller.
 * BreakdownLayout lists the rows, with LegendEntry adding three for each legend word, and
 * BuildBreakdownScreen turns them into objects, adds the view and binds it. The order matters: the
 * view can find its widgets only after the layout is built, and the sounds and accessibility
 * tracking need the bound references. The result toast's details button, when there is one, is
 * wired to open the screen.
 */
#include "game/scenes/BreakdownScreen.h"

#include <string>

#include "engine/audio/AudioSynth.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/core/Accessibility.h"
#include "game/drawing/BreakdownPicture.h"
#include "game/rewards/CompleteToastView.h"
#include "game/rewards/ScoreBreakdownController.h"
#include "game/rewards/ScoreBreakdownView.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using layout::Insets;
using layout::Look;

constexpr const char* kScreen = "breakdown";
constexpr Color kSkin{0.96f, 0.88f, 0.80f, 1};  // as the result's cards: ink reads as on a customer
// The canvas is square with this side. Rows below it have fixed offsets, so a larger value needs
// those moved as well: its top is at 88, which puts its bottom at 88 + 440 = 528, just above the
// figures' offset of 548.
constexpr float kCanvas = 440;

// One legend entry: its patterned tile, tinted as the overlay is, and its word.
void LegendEntry(layout::Table& t, const char* name, float x, engine::Color32 colour, const char* text,
                 const char* key) {
    const std::string path = "Screen/Card/Legend/" + std::string(name);
    // Entries are 140 wide and sit at -150, 0 and 150, which leaves 10 between neighbours and
    // spans -220 to 220 inside the 450 wide legend row.
    t.push_back({.path = path, .anchor = {0.5f, 0.5f}, .at = {x, 0}, .size = {140, 40}});
    // The entry's name serves as both its path and its sprite name, so renaming an entry also
    // changes the picture it asks for.
    t.push_back({.path = path + "/Tile",
                 .anchor = {0, 0.5f},
                 .size = {36, 36},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Picture,
                 .color = engine::ToColor(colour),
                 .sprite = std::string("UI/Breakdown/") + name});
    // Starts 8 after the 36 wide tile and ends at 44 + 96 = 140, the entry's full width. A
    // translation has to fit in those 96 units, as wrapping is off.
    t.push_back({.path = path + "/Label",
                 .anchor = {0, 0.5f},
                 .at = {44, 0},
                 .size = {96, 36},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Label,
                 .text = text,
                 .textKey = key,
                 .fontSize = 20,
                 .bold = true,
                 .align = engine::TextAlign::Left,
                 .wrap = false});
}

layout::Table BreakdownLayout() {
    layout::Table t;
    // The screen starts inactive, so building it shows nothing. The controller sits on the parent
    // object, outside the part that is hidden.
    t.push_back(
        {.path = "Screen", .size = {500, 880}, .fill = Insets{}, .look = Look::PopupCard, .active = false});
    t.push_back({.path = "Screen/Card/Title",
                 .anchor = {0, 1},
                 .at = {30, -44},
                 .size = {360, 44},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Label,
                 .text = "Your score, explained",
                 .textKey = "BREAKDOWN_TITLE",
                 .fontSize = 30,
                 .bold = true,
                 .align = engine::TextAlign::Left,
                 .wrap = false});
    t.push_back({.path = "Screen/Card/Close",
                 .anchor = {1, 1},
                 .at = {-18, -18},
                 .size = {64, 64},
                 .look = Look::CloseButton});
    t.push_back({.path = "Screen/Card/Canvas",
                 .anchor = {0.5f, 1},
                 .at = {0, -88},
                 .size = {kCanvas, kCanvas},
                 .pivot = Vector2{0.5f, 1},
                 .look = Look::Flat,
                 .color = kSkin,
                 .corner = 18});
    // The drawing and the overlay share the same inset, which makes both 440 - 2 * 8 = 424 square.
    // They must stay equal, or the overlay's marks would no longer line up with the drawing
    // beneath.
    t.push_back({.path = "Screen/Card/Canvas/Drawing", .fill = Insets::All(8), .look = Look::Picture});
    t.push_back({.path = "Screen/Card/Canvas/Overlay", .fill = Insets::All(8), .look = Look::Picture});
    // The figures are starting text with zeros and, unlike the fixed captions, have no textKey.
    t.push_back({.path = "Screen/Card/Figures",
                 .anchor = {0.5f, 1},
                 .at = {0, -548},
                 .size = {450, 40},
                 .look = Look::Label,
                 .text = "0 % of the design covered, 0 % spill",
                 .fontSize = 24,
                 .bold = true,
                 .wrap = false});
    // Has no starting text and, unlike the rows around it, does not turn wrapping off; at font
    // size 18 the height of 56 has room for more than one line.
    t.push_back({.path = "Screen/Card/Explanation",
                 .anchor = {0.5f, 1},
                 .at = {0, -594},
                 .size = {450, 56},
                 .look = Look::Label,
                 .color = uikit::Faded(uikit::kCream, 0.8f),
                 .fontSize = 18});
    t.push_back({.path = "Screen/Card/Legend", .anchor = {0.5f, 1}, .at = {0, -660}, .size = {450, 40}});
    // The colours are BreakdownPicture's own constants, so the legend follows when the overlay's
    // colours change.
    LegendEntry(t, "matched", -150, BreakdownPicture::kMatched, "Matched", "BREAKDOWN_MATCHED");
    LegendEntry(t, "spilled", 0, BreakdownPicture::kSpilled, "Spilled", "BREAKDOWN_SPILLED");
    LegendEntry(t, "missed", 150, BreakdownPicture::kMissed, "Missed", "BREAKDOWN_MISSED");
    // The design's inks, each a swatch with its symbol and the share of it matched.
    t.push_back({.path = "Screen/Card/Inks", .anchor = {0.5f, 1}, .at = {0, -708}, .size = {450, 76}});
    // Creates the full number of slots up front, whatever the design uses. The positions come from
    // the view's SlotX and kInkSpacing, so the spacing is kept in one place.
    for (int i = 0; i < ScoreBreakdownView::kInkSlots; ++i) {
        const std::string slot = "Screen/Card/Inks/Ink" + std::to_string(i);
        const float x = ScoreBreakdownView::SlotX(i, ScoreBreakdownView::kInkSlots);
        t.push_back({.path = slot, .at = {x, 0}, .size = {ScoreBreakdownView::kInkSpacing - 6, 76}});
        // A light rim, so black reads on the dark card, then the ink.
        t.push_back({.path = slot + "/Rim",
                     .anchor = {0.5f, 1},
                     .at = {0, -24},
                     .size = {46, 46},
                     .pivot = Vector2{0.5f, 0.5f},
                     .look = Look::Flat,
                     .color = uikit::kGrey,
                     .corner = 23});
        // The inset of 3 leaves 46 - 2 * 3 = 40, and the corner of 20 is half of that, so the
        // swatch is a circle inside the round rim (23 is half of 46). White is only the starting
        // colour.
        t.push_back({.path = slot + "/Rim/Swatch",
                     .fill = Insets::All(3),
                     .look = Look::Flat,
                     .color = Color{1, 1, 1, 1},
                     .corner = 20});
        // Another inset of 8 makes the symbol 24 square; ink 0's symbol is the starting picture
        // for each slot.
        t.push_back({.path = slot + "/Rim/Swatch/Symbol",
                     .fill = Insets::All(8),
                     .look = Look::Picture,
                     .sprite = Accessibility::InkSymbolPath(0)});
        t.push_back({.path = slot + "/Share",
                     .anchor = {0.5f, 0},
                     .at = {0, 14},
                     .size = {ScoreBreakdownView::kInkSpacing - 6, 26},
                     .look = Look::Label,
                     .text = "0 %",
                     .fontSize = 18,
                     .bold = true,
                     .wrap = false});
    }
    t.push_back({.path = "Screen/Card/Back",
                 .anchor = {0.5f, 0},
                 .at = {0, 22},
                 .size = {240, 68},
                 .look = Look::TextButton,
                 .text = "Back",
                 .textKey = "BREAKDOWN_BACK",
                 .fontSize = 30});
    return t;
}

}  // namespace

ScoreBreakdownController& BuildBreakdownScreen(Object& uiRoot, const BreakdownScreenWorld& world) {
    Object& root = uikit::Fill(uiRoot, "BreakdownScreen");
    auto& controller = root.AddComponent<ScoreBreakdownController>();
    controller.checker = world.checker;
    controller.drawing = world.drawing;
    layout::Build(root, kScreen, BreakdownLayout());
    Object* screen = layout::Wired(root, kScreen, "Screen");
    // Without the screen object the caller still gets a controller, one with its checker and
    // drawing set but no view.
    if (!screen) return controller;
    auto& view = screen->AddComponent<ScoreBreakdownView>();
    // Fills the references that the code below reads, so it has to come after the layout is built
    // and before the loops.
    view.Bind();
    controller.view = &view;
    // Registers each slot's symbol under the InkSymbols feature; a slot without a symbol is
    // skipped.
    for (auto& slot : view.inks)
        if (auto* symbol = slot.symbol.get())
            Accessibility::Track(symbol->gameObject(), Accessibility::Feature::InkSymbols);

    auto click = engine::AudioSynth::ButtonClick();
    // Adds only the click sound to these two buttons; a missing one is passed over.
    for (engine::ui::Button* button : {view.closeBtn.get(), view.backBtn.get()})
        if (button) uikit::AddClickSound(*button, click);
    if (CompleteToastView* result = world.result.get())
        if (engine::ui::Button* details = result->breakdownBtn.get()) {
            uikit::AddClickSound(*details, click);
            // The toast's button may outlive this controller, so the listener holds a Ref and a
            // tap after the controller is gone does nothing.
            const engine::Ref<ScoreBreakdownController> open(&controller);
            details->onClick.AddListener([open] {
                if (auto* c = open.get()) c->Open();
            });
        }
    return controller;
}
