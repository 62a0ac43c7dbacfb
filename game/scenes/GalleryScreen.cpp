/*
 * Lays out the gallery of finished tattoos from tables of rows and wires it to its view and
 * controller. One table, built once, holds the card, the scrolling wall and the enlarged detail; a
 * second kind is built for a single polaroid whenever the polaroidTemplate hook is called. The
 * controller reaches the wall's measurements, the customers' names and the designs' textures
 * through hooks set here, and the name and texture hooks look up the GameManager at each call. The
 * order is fixed: layout first, then the view's Bind, then whatever uses the bound widgets, and
 * Init once the hooks are in place. The home screen's gallery button opens the result.
 */
#include "game/scenes/GalleryScreen.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/catalogue/TattooConfig.h"
#include "game/catalogue/TattooDataConfig.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayView.h"
#include "game/customers/CharactersConfig.h"
#include "game/customers/GalleryController.h"
#include "game/customers/GalleryView.h"
#include "game/customers/PolaroidView.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using layout::Insets;
using layout::Look;
using Clip = engine::AnimationClip::Builder;

constexpr const char* kScreen = "gallery";

// The wall: two columns of 200 x 270 polaroids, 224 and 292 px apart, inside a 460 px window.
constexpr float kWallWidth = 460;
constexpr float kWallHeight = 700;
constexpr Vector2 kPolaroid{200, 270};
constexpr float kColumnStep = 224;
constexpr float kRowStep = 292;
// Space above the first row and below the last. The side margins come out the same, 230 - 112 -
// 100 = 18, but from the window, step and polaroid widths, so changing this value does not move
// the columns.
constexpr float kWallPadding = 18;
// PolaroidLayout centres exactly two columns with its 0.5 offset. With 3 here, the third column
// would sit at x = 336, beyond the window's half width of 230.
constexpr int kColumns = 2;

constexpr Color kWell{0, 0, 0, 0.22f};
// Text colours for the cream paper: the dark one for the main caption, the soft one for the
// smaller lines of a polaroid on the wall.
constexpr Color kInkDark{0.16f, 0.12f, 0.18f, 1};
constexpr Color kInkSoft{0.38f, 0.33f, 0.40f, 1};
// The photo's ground: the saved drawing is the ink alone, shown on skin.
constexpr Color kSkin{0.91f, 0.75f, 0.62f, 1};

// The one source of a polaroid's object name: the layout builds under it and the template finds
// the object by it, so both must call this. Three digits are a minimum width, so 7 gives
// Polaroid007 and 1000 gives Polaroid1000, and names stay distinct. The longest int needs 20 bytes
// with the terminator, which fits the buffer.
std::string PolaroidName(int index) {
    char name[24];
    std::snprintf(name, sizeof name, "Polaroid%03d", index);
    return name;
}

// Appends three star rows, Star0 to Star2, under `parent`. `at` is the left middle of the first
// star, measured from the parent's left edge and vertical middle; `step` runs from left edge to
// left edge, so it must exceed `size` to leave a gap. They start with the empty picture.
void Stars(layout::Table& t, const std::string& parent, Vector2 at, float size, float step) {
    for (int i = 0; i < 3; ++i) {
        t.push_back({.path = parent + "/Star" + std::to_string(i),
                     .anchor = {0, 0.5f},
                     .at = {at.x + step * static_cast<float>(i), at.y},
                     .size = {size, size},
                     .pivot = Vector2{0, 0.5f},
                     .look = Look::Picture,
                     .sprite = "UI/star_empty"});
    }
}

layout::Table GalleryLayout() {
    layout::Table t;
    // Starts inactive, so building the gallery shows nothing. The canvas group is what the opening
    // clip's alpha track fades.
    t.push_back(
        {.path = "Screen", .fill = Insets{}, .look = Look::Backdrop, .canvasGroup = true, .active = false});
    t.push_back(
        {.path = "Screen/Card", .size = {500, 900}, .look = Look::Panel, .color = uikit::kPanelSolid});
    t.push_back({.path = "Screen/Card/Title",
                 .anchor = {0, 1},
                 .at = {30, -44},
                 .size = {260, 44},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Label,
                 .text = "Gallery",
                 .textKey = "GALLERY",
                 .fontSize = 36,
                 .bold = true,
                 .align = engine::TextAlign::Left});
    t.push_back({.path = "Screen/Card/Count",
                 .anchor = {0, 1},
                 .at = {30, -84},
                 .size = {260, 28},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Label,
                 .color = uikit::Faded(uikit::kCream, 0.7f),
                 .text = "0 tattoos",
                 .fontSize = 20,
                 .align = engine::TextAlign::Left});
    t.push_back({.path = "Screen/Card/Close",
                 .anchor = {1, 1},
                 .at = {-50, -50},
                 .size = {64, 64},
                 .look = Look::CloseButton});
    // The wall, scrolled up and down; its content is as tall as its rows.
    t.push_back({.path = "Screen/Card/Wall",
                 .anchor = {0.5f, 0},
                 .at = {0, 24},
                 .size = {kWallWidth, kWallHeight},
                 .pivot = Vector2{0.5f, 0},
                 .look = Look::Flat,
                 .color = kWell,
                 .corner = 22,
                 .raycast = true});
    // Anchor and pivot are both at the top middle, so a taller content grows downwards and the
    // first row keeps its place. The height here is just the window's; the wallHeight hook gives
    // the height for a number of polaroids.
    t.push_back({.path = "Screen/Card/Wall/Content",
                 .anchor = {0.5f, 1},
                 .size = {kWallWidth, kWallHeight},
                 .pivot = Vector2{0.5f, 1}});
    // Centred on the wall: 24 for the wall's bottom margin plus half of its 700 height puts the
    // middle at 374 from the card's bottom.
    t.push_back({.path = "Screen/Card/Empty",
                 .anchor = {0.5f, 0},
                 .at = {0, 24 + kWallHeight / 2},
                 .size = {380, 120},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::Label,
                 .color = uikit::Faded(uikit::kCream, 0.75f),
                 .text = "Every tattoo you finish hangs here.",
                 .textKey = "GALLERY_EMPTY",
                 .fontSize = 26,
                 .active = false});

    // One polaroid opened large, over the wall.
    t.push_back({.path = "Screen/Detail",
                 .size = {500, 900},
                 .fill = Insets{},
                 .look = Look::PopupCard,
                 .active = false});
    // This row and those after it hang under a Card that no row of this table lists, so they
    // depend on what the builder makes for the PopupCard look above.
    t.push_back({.path = "Screen/Detail/Card/Design",
                 .anchor = {0, 1},
                 .at = {30, -50},
                 .size = {360, 48},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Label,
                 .text = "Tattoo",
                 .fontSize = 34,
                 .bold = true,
                 .align = engine::TextAlign::Left,
                 .wrap = false});
    t.push_back({.path = "Screen/Detail/Card/Close",
                 .anchor = {1, 1},
                 .at = {-50, -50},
                 .size = {64, 64},
                 .look = Look::CloseButton});
    t.push_back({.path = "Screen/Detail/Card/Frame",
                 .anchor = {0.5f, 1},
                 .at = {0, -110},
                 .size = {440, 470},
                 .pivot = Vector2{0.5f, 1},
                 .look = Look::Flat,
                 .color = uikit::kCream,
                 .corner = 6});
    // Picture and Working below repeat this rectangle exactly. The drawing is ink alone, so a
    // change to one of the three would shift the ink against the skin or the two pictures against
    // each other. In the 440 x 470 frame it leaves 20 at the top and sides and 50 at the bottom
    // for the customer's name.
    t.push_back({.path = "Screen/Detail/Card/Frame/Skin",
                 .anchor = {0.5f, 1},
                 .at = {0, -20},
                 .size = {400, 400},
                 .pivot = Vector2{0.5f, 1},
                 .look = Look::Flat,
                 .color = kSkin});
    t.push_back({.path = "Screen/Detail/Card/Frame/Picture",
                 .anchor = {0.5f, 1},
                 .at = {0, -20},
                 .size = {400, 400},
                 .pivot = Vector2{0.5f, 1},
                 .look = Look::Picture});
    t.push_back({.path = "Screen/Detail/Card/Frame/Working",
                 .anchor = {0.5f, 1},
                 .at = {0, -20},
                 .size = {400, 400},
                 .pivot = Vector2{0.5f, 1},
                 .look = Look::Picture,
                 .active = false});
    t.push_back({.path = "Screen/Detail/Card/Frame/Customer",
                 .anchor = {0.5f, 0},
                 .at = {0, 26},
                 .size = {400, 36},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::Label,
                 .color = kInkDark,
                 .text = "",
                 .fontSize = 26,
                 .bold = true,
                 .wrap = false});
    // A bare holder for the stars, without a look. Three stars of 40 at steps of 46 end at 132,
    // inside its 150 width.
    t.push_back({.path = "Screen/Detail/Card/Stars",
                 .anchor = {0, 1},
                 .at = {30, -616},
                 .size = {150, 44},
                 .pivot = Vector2{0, 0.5f}});
    Stars(t, "Screen/Detail/Card/Stars", {0, 0}, 40, 46);
    t.push_back({.path = "Screen/Detail/Card/Date",
                 .anchor = {1, 1},
                 .at = {-30, -616},
                 .size = {260, 34},
                 .pivot = Vector2{1, 0.5f},
                 .look = Look::Label,
                 .text = "",
                 .fontSize = 22,
                 .align = engine::TextAlign::Right});
    // The last row measured from the card's top; the rows below are measured from its bottom. On a
    // 900 px card this text ends 694 from the top and the buttons begin at 704, so a card more
    // than 10 px shorter would make them overlap.
    t.push_back({.path = "Screen/Detail/Card/ReplayStatus",
                 .anchor = {0.5f, 1},
                 .at = {0, -670},
                 .size = {440, 48},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::Label,
                 .color = uikit::Faded(uikit::kCream, 0.75f),
                 .text = "",
                 .fontSize = 17});
    t.push_back({.path = "Screen/Detail/Card/Replay",
                 .anchor = {0.5f, 0},
                 .at = {-112, 160},
                 .size = {204, 72},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::TextButton,
                 .color = uikit::kTeal,
                 .text = "Replay",
                 .textKey = "REPLAY",
                 .fontSize = 28,
                 .textColor = uikit::kPanelSolid});
    t.push_back({.path = "Screen/Detail/Card/Export",
                 .anchor = {0.5f, 0},
                 .at = {112, 160},
                 .size = {204, 72},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::TextButton,
                 .text = "Export PNG",
                 .textKey = "EXPORT_PNG",
                 .fontSize = 28});
    t.push_back({.path = "Screen/Detail/Card/FolderCaption",
                 .anchor = {0, 0},
                 .at = {30, 100},
                 .size = {300, 26},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Label,
                 .color = uikit::Faded(uikit::kCream, 0.7f),
                 .text = "Export folder (tap to edit)",
                 .textKey = "EXPORT_FOLDER",
                 .fontSize = 18,
                 .align = engine::TextAlign::Left});
    t.push_back({.path = "Screen/Detail/Card/Folder",
                 .anchor = {0.5f, 0},
                 .at = {0, 60},
                 .size = {440, 44},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::PictureButton,
                 .color = Color{0, 0, 0, 0.35f}});
    t.push_back({.path = "Screen/Detail/Card/Folder/Label",
                 .fill = Insets{12, 2, 12, 2},
                 .look = Look::Label,
                 .text = "",
                 .fontSize = 18,
                 .align = engine::TextAlign::Left,
                 .wrap = false});
    t.push_back({.path = "Screen/Detail/Card/ExportStatus",
                 .anchor = {0.5f, 0},
                 .at = {0, 18},
                 .size = {460, 30},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::Label,
                 .color = uikit::kTeal,
                 .text = "",
                 .fontSize = 16});
    return t;
}

// Polaroid `index` in its cell of the grid, newest at the top left; every other one leans the
// other way, as pinned by hand.
layout::Table PolaroidLayout(int index) {
    // The children below are placed relative to this parent, so they move and lean with the paper.
    const std::string path = PolaroidName(index);
    const int column = index % kColumns, row = index / kColumns;
    // Columns 0 and 1 give -112 and 112 from the wall's middle. Index 3 is column 1, row 1, so it
    // lands at x = 112, y = -18 - 292 = -310.
    const float x = (static_cast<float>(column) - 0.5f) * kColumnStep;
    // Placed by its top edge (the pivot is the anchor), so each row hangs from its line.
    const float y = -kWallPadding - kRowStep * static_cast<float>(row);
    // A cycle of three angles against two columns, so the pattern repeats after three rows, not
    // each row: the left column (indices 0, 2, 4) gets -2, -1 and 1.5 degrees.
    const float lean = (index % 3 == 0) ? -2.0f : (index % 3 == 1 ? 1.5f : -1.0f);
    layout::Table t{
        {.path = path,
         .anchor = {0.5f, 1},
         .at = {x, y},
         .size = kPolaroid,
         .rotation = lean,
         .look = Look::IconButton,
         .color = uikit::kCream},
        {.path = path + "/Skin",
         .anchor = {0.5f, 1},
         .at = {0, -12},
         .size = {176, 176},
         .pivot = Vector2{0.5f, 1},
         .look = Look::Flat,
         .color = kSkin},
        {.path = path + "/Photo",
         .anchor = {0.5f, 1},
         .at = {0, -12},
         .size = {176, 176},
         .pivot = Vector2{0.5f, 1},
         .look = Look::Picture},
        {.path = path + "/Design",
         .anchor = {0.5f, 0},
         .at = {0, 66},
         .size = {184, 26},
         .pivot = Vector2{0.5f, 0.5f},
         .look = Look::Label,
         .color = kInkDark,
         .text = "",
         .fontSize = 19,
         .bold = true,
         .wrap = false},
        {.path = path + "/Customer",
         .anchor = {0.5f, 0},
         .at = {0, 42},
         .size = {184, 22},
         .pivot = Vector2{0.5f, 0.5f},
         .look = Look::Label,
         .color = kInkSoft,
         .text = "",
         .fontSize = 16,
         .wrap = false},
        {.path = path + "/Date",
         .anchor = {1, 0},
         .at = {-10, 16},
         .size = {104, 20},
         .pivot = Vector2{1, 0.5f},
         .look = Look::Label,
         .color = kInkSoft,
         .text = "",
         .fontSize = 13,
         .align = engine::TextAlign::Right,
         .wrap = false},
    };
    // Stars are anchored at the vertical middle, while the date is anchored at the bottom.
    // Subtracting half the height turns 16 above the bottom edge into 16 - 135 = -119, which puts
    // both on one line. The stars end at x = 80 and the date's box starts at 86, so larger stars
    // would run into it.
    Stars(t, path, {10, 16 - kPolaroid.y / 2 + 0}, 22, 24);
    return t;
}

// Looks a design up by name in the manager's current catalogue. Empty when there is no manager, no
// catalogue or no such design, so callers must test the result before reading it. It holds its own
// value rather than a pointer into the catalogue.
std::optional<TattooData> DesignNamed(const std::string& design) {
    const GameManager* manager = GameManager::Instance.get();
    const auto catalogue = manager ? manager->tattooConfig() : nullptr;
    const auto found = catalogue ? catalogue->GetTattooWithName(design) : nullptr;
    if (!found) return std::nullopt;
    return found->Data();
}

// The opening effect: the group fades in over 0.15 s while the card grows from 0.9 to 1.03 and
// settles at 1 by 0.22 s. Ending at exactly 1 leaves the card at its layout size. The paths are
// relative to the animated object, which therefore needs a canvas group and a child named Card.
std::shared_ptr<const engine::AnimatorController> OpenController() {
    auto intro = Clip("Intro")
                     .GroupAlpha("", {{0, 0.0f}, {0.15f, 1.0f}})
                     .Scale("Card", {{0, {0.9f, 0.9f, 1}}, {0.16f, {1.03f, 1.03f, 1}}, {0.22f, {1, 1, 1}}},
                            engine::Interpolation::Smooth)
                     .Build();
    return engine::AnimatorController::Builder("GalleryOpen").State("Intro", intro).Build();
}

}  // namespace

// Builds the hidden gallery under `uiRoot` and returns its controller, already initialised. `home`
// may be null; then no button is wired here and the caller has to call Open itself.
GalleryController& BuildGalleryScreen(Object& uiRoot, MainOverlayView* home) {
    Object& root = uikit::Fill(uiRoot, "GalleryScreen");
    // View and controller sit on the root, not on the Screen row that starts inactive, so hiding
    // the screen does not deactivate them.
    auto& view = root.AddComponent<GalleryView>();
    auto& controller = root.AddComponent<GalleryController>();
    controller.view = &view;
    controller.starFull = uikit::Sprite("UI/star_full");
    controller.starEmpty = uikit::Sprite("UI/star_empty");
    // Content height for `count` polaroids, which must agree with the positions in PolaroidLayout.
    // The row count is rounded up, and the last row's gap of 292 - 270 = 22 is taken off again.
    // Five polaroids make 3 rows: 36 + 876 - 22 = 890, which is the last row's bottom edge at 872
    // plus 18 of padding. Two rows need 598 and an empty wall 14, so both get the window's 700.
    controller.wallHeight = [](int32_t count) {
        const int rows = (count + kColumns - 1) / kColumns;
        return std::max(kWallHeight,
                        2 * kWallPadding + kRowStep * static_cast<float>(rows) - (kRowStep - kPolaroid.y));
    };
    // An id that no customer has, or a call while there is no manager or catalogue, gives an empty
    // name rather than an error.
    controller.customerName = [](const std::string& id) -> std::string {
        const GameManager* manager = GameManager::Instance.get();
        const CharactersConfig* catalogue = manager ? manager->charactersConfig.get() : nullptr;
        const CharacterTemplate* customer = catalogue ? catalogue->GetCharacter(id) : nullptr;
        return customer ? customer->CharName() : std::string();
    };

    // The texture of the design's mask, or null if the design is unknown or its mask does not
    // load. The returned pointer shares ownership of the texture, so it stays valid after the
    // local sprite pointer is gone.
    controller.designMask = [](const std::string& design) -> std::shared_ptr<const engine::Texture2D> {
        auto data = DesignNamed(design);
        std::shared_ptr<engine::Sprite> mask = data ? data->mask.Load() : nullptr;
        return mask ? mask->texture() : nullptr;
    };
    // Works as designMask does, but takes the design's outline, and gives null in the same cases.
    controller.lessonInk = [](const std::string& design) -> std::shared_ptr<const engine::Texture2D> {
        auto data = DesignNamed(design);
        std::shared_ptr<engine::Sprite> outline = data ? data->outline.Load() : nullptr;
        return outline ? outline->texture() : nullptr;
    };
    layout::Build(root, kScreen, GalleryLayout());
    if (Object* wall = layout::Wired(root, kScreen, "Screen/Card/Wall")) {
        // Put on the wall itself, which is the row that takes touches, so a drag begun between
        // polaroids lands on it too. Sideways movement is off because both columns fit the
        // window's width.
        auto& scroll = wall->AddComponent<engine::ui::ScrollRect>();
        scroll.horizontal = false;
        if (Object* content = layout::Wired(*wall, kScreen, "Content"))
            scroll.content = &engine::ui::RectTransform::Of(*content);
    }
    // Must follow the layout's build, since the widgets it looks for are made there, and precede
    // the lines below, which read bg and the buttons from the view.
    view.Bind();
    if (Object* bg = view.bg.get()) uikit::Animate(*bg, OpenController());

    auto click = engine::AudioSynth::ButtonClick();
    // A button the view did not bind is skipped, so it costs its click sound and nothing else.
    for (engine::ui::Button* button : {view.closeBtn.get(), view.detailCloseBtn.get(), view.replayBtn.get(),
                                       view.exportBtn.get(), view.folderField.get()})
        if (button) uikit::AddClickSound(*button, click);
    // Makes one polaroid under `content` and returns its bound view; filling in the picture and
    // texts is left to the caller. Each index should be used once per content, because the object
    // is found again by its name. The clip is captured by value, since this hook outlives the
    // function that sets it.
    controller.polaroidTemplate = [click](Object& content, int32_t index) -> PolaroidView& {
        layout::Build(content, "gallery polaroid", PolaroidLayout(index));
        // The polaroid's table was built just above under this name, so it is there.
        Object& polaroid = *content.Find(PolaroidName(index));
        auto& polaroidView = polaroid.AddComponent<PolaroidView>();
        polaroidView.Bind();
        if (auto* button = polaroidView.btn.get()) uikit::AddClickSound(*button, click);
        return polaroidView;
    };
    // Comes after the last hook is assigned and the view is bound, so Init may use any of them. A
    // new hook belongs above this line.
    controller.Init();
    if (home && home->gallery) {
        // The listener lives on the home screen's button and can outlast the gallery, so it holds
        // a Ref and checks it: once the controller is gone, a tap does nothing. Each build with
        // the same `home` adds another listener, so building twice would open both galleries on
        // one tap.
        const engine::Ref<GalleryController> self(&controller);
        home->gallery->onClick.AddListener([self] {
            if (auto* c = self.get()) c->Open();
        });
    }
    return controller;
}
