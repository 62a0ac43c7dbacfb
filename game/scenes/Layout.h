#pragma once
// Screens as data. A screen's geometry and look is a table of `layout::Node` entries, one per
// widget, written with designated initialisers so each entry names only what differs from the
// defaults:
//
//     {.path = "BottomButtons/Start", .anchor = {0.5f, 0.5f}, .at = {0, 40}, .size = {320, 110},
//      .look = Look::TextButton, .textKey = "START", .fontSize = 44},
//
// `layout::Build` turns the table into objects under a root, in table order (which is also the
// drawing order of siblings). A path is the parent's path, a slash, then the node's own name; the
// parent is an earlier entry of the same table or, failing that, any node already under the root
// (such as the "Card" a PopupCard makes). The builder of a screen keeps only what is behaviour:
// animators, sounds, listeners, and the view's Bind (engine/core/Bound.h).
//
// Coordinates are the 540 x 960 reference layout, origin bottom-left (see UiKit.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiPainter.h"
#include "game/scenes/UiKit.h"

namespace engine {
class Object;
}  // namespace engine

namespace layout {

// What a node looks like: the kit's widget shapes (UiKit.h), each with its own defaults for
// `color`, `corner` and `fontSize`, noted beside it.
enum class Look {
    None,           // a bare node: a group, an anchor point, a place for wiring
    Panel,          // charcoal panel with a drop shadow; color kPanel, corner kCorner
    Flat,           // flat rounded image, no shadow; color white, corner 0; taps pass unless raycast
    Picture,        // the `sprite` picture (or none); color = tint, white
    Label,          // `text`; color kCream, fontSize 24
    TextButton,     // rounded button with a bold label; color kPink, fontSize 30
    IconButton,     // button showing `sprite`; color kPanelSolid
    LinkButton,     // plain text refusal button; fontSize 24
    PictureButton,  // a button whose face is the `sprite` picture itself (tool buttons swap it)
    CloseButton,    // round button with a drawn cross; color kPanelSolid, textColor = cross, kCream
    Backdrop,       // full-screen dim that swallows taps
    PopupCard,      // backdrop plus a centred panel card "Card" of `size` (the node itself fills)
    InertPanel,     // a Panel whose face lets taps through (a box behind other widgets)
    Bar,            // a progress bar only code moves (a Slider): a `color` fill over a `trackColor` track
};

// Insets from the parent's edges, for a node stretched over its parent.
struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;
    static constexpr Insets All(float margin) { return {margin, margin, margin, margin}; }
};

struct Node {
    std::string path{};

    // Placement: the pivot (by default the anchor point itself) sits at `anchor` of the parent's
    // rectangle, moved by `at`; the node is `size` big. With `anchorMax`, the node's anchors span
    // `anchor`..`anchorMax` and `size` is the size delta. With `fill`, the node stretches over its
    // parent inset by those margins, and the other placement fields are ignored.
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 at{0, 0};
    engine::Vector2 size{0, 0};
    std::optional<engine::Vector2> anchorMax{};
    std::optional<Insets> fill{};
    std::optional<engine::Vector2> pivot{};
    float rotation = 0;  // degrees, about the screen's normal
    float scale = 1;     // the node's own scale, both axes (a layer laid out larger and drawn smaller)

    Look look = Look::None;
    std::optional<engine::Color> color{};
    std::optional<float> corner{};
    bool panelTakesTaps = true;  // Panel: false lets taps pass its face (a caption, not a control)
    // The node's image (Flat or Picture) is Filled along this method, showing `fillAmount` of
    // itself: empty by default, until code fills it (a progress bar, a star).
    std::optional<engine::FillMethod> fillMethod{};
    float fillAmount = 0;
    std::optional<engine::Color> trackColor{};  // Bar: the track under the fill; none without

    // The text shown. With `textKey`, the localized text of that key, `text` being its fallback.
    std::string text{};
    std::string textKey{};
    std::optional<float> fontSize{};
    std::optional<engine::Color> textColor{};  // a button's label or a close button's cross
    bool bold = false;
    engine::TextAlign align = engine::TextAlign::Center;
    engine::TextVAlign valign = engine::TextVAlign::Middle;  // Label
    bool wrap = true;
    std::optional<Insets> labelInsets{};  // a text button's label, when not the kit's 6 px

    std::string sprite{};        // resource path of a picture
    bool raycast = false;        // Flat and Picture: whether the image takes taps
    bool preserveAspect = true;  // Picture

    bool canvasGroup = false;  // adds a CanvasGroup (for fades)
    bool active = true;

    // A background or a bar: its sides that lie on the layout's edges (or the safe area's) reach on
    // to the screen's edges, past the bars a taller or wider screen leaves around the layout and
    // under the notch (VeskLibrary::ScreenEdges). Its children keep to their own places in it, so
    // only a node whose children are centred or placed from an edge that stays should reach.
    bool reachScreenEdges = false;
};

using Table = std::vector<Node>;

// Builds `table` under `root`. A bad entry (no such parent, an empty name, a path used twice)
// gets one error line naming the screen and the path; the rest of the table is still built.
// Returns the number of bad entries.
int Build(engine::Object& root, std::string_view screen, const Table& table);

// The node at `path` under `root` that the screen's table built. A missing one is a table out of
// step with its wiring: an assert naming the screen and the path, and null.
[[nodiscard]] engine::Object* Wired(engine::Object& root, std::string_view screen, const std::string& path);

// The text an entry shows (localized when it names a key).
[[nodiscard]] std::string TextOf(const Node& node);

// Appends a question card's answers under `card`: "<card>/Yes", a button at the bottom right,
// and "<card>/No", a plain link at the bottom left (the finish prompt, the quit and redo questions).
void AddAnswers(Table& table, const std::string& card, const char* yes, const char* yesKey, const char* no,
                const char* noKey);

}  // namespace layout
