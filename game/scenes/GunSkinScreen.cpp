/*
 * Builds the gun skin picker under the game's UI root and leaves its card hidden. One root object
 * carries both the view and the controller; a table of rows describes the widgets, and the view
 * binds to them once they exist. Only after that binding are the opening animation, the turning
 * stand and the click sounds attached, because they reach their targets through the view's
 * references. The icons in the strip are not built here: the controller receives a function that
 * makes one entry for a given index, and the strip's content is sized in advance from the skin
 * count.
 */
#include "game/scenes/GunSkinScreen.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/catalogue/SkinEntryView.h"
#include "game/catalogue/TattooGunSkinController.h"
#include "game/catalogue/TattooGunSkinView.h"
#include "game/library/OnePurposeBehaviours.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using layout::Insets;
using layout::Look;
using Clip = engine::AnimationClip::Builder;

// The strip's cells: 110 px icons, 120 px apart, inside a 460 px window.
constexpr float kCell = 110;
// Cell plus gap, so neighbouring icons stand 10 px apart. Both the content width and each entry's
// position are computed from it, which keeps the two in step.
constexpr float kCellStep = 120;
// Cells start at 10, 130, 250 and 370, so three fit whole and the fourth, ending at 480, runs 20
// px past the window's edge.
constexpr float kStripWidth = 460;
// Used at both ends of the row and also above and below it, which makes the strip 110 + 2 * 10 =
// 130 px high.
constexpr float kStripInset = 10;

constexpr Color kPlinth{0.10f, 0.085f, 0.12f, 1};
constexpr Color kPlinthTop{0.25f, 0.21f, 0.29f, 1};
// Black at 22 % alpha, so it darkens whatever lies behind it. The balance pill and the strip share
// it.
constexpr Color kWell{0, 0, 0, 0.22f};

// Pads to two digits: 7 gives "Skin07", 123 gives "Skin123". The buffer holds even the longest
// int, as 4 letters, 11 characters and the terminator make 16. The entry's table and the lookup
// after it both call this, so the names agree.
std::string EntryName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "Skin%02d", index);
    return name;
}

// Each parent's row comes before those of its children, and later siblings are meant to draw over
// earlier ones. The skin count affects nothing but the width of the strip's content.
layout::Table GunSkinLayout(int skinCount) {
    layout::Table t;
    // Starts inactive, which is what hides the screen. The canvas group gives the opening clip an
    // alpha to fade for the backdrop and card together.
    t.push_back(
        {.path = "Screen", .fill = Insets{}, .look = Look::Backdrop, .canvasGroup = true, .active = false});
    t.push_back(
        {.path = "Screen/Card", .size = {500, 900}, .look = Look::Panel, .color = uikit::kPanelSolid});

    // Top: the balance, the title, close.
    t.push_back({.path = "Screen/Card/Cash",
                 .anchor = {1, 1},
                 .at = {-96, -22},
                 .size = {170, 56},
                 .look = Look::Flat,
                 .color = kWell,
                 .corner = 28});
    // The pivot is the icon's centre, so 30 is measured to its middle: at 44 px wide it spans 8 to
    // 52 from the pill's left edge.
    t.push_back({.path = "Screen/Card/Cash/Icon",
                 .anchor = {0, 0.5f},
                 .at = {30, 0},
                 .size = {44, 44},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::Picture,
                 .sprite = "UI/cash"});
    t.push_back({.path = "Screen/Card/Cash/Value",
                 .at = {18, 0},
                 .size = {110, 48},
                 .look = Look::Label,
                 .color = uikit::kGold,
                 .text = "0",
                 .fontSize = 28,
                 .bold = true,
                 .align = engine::TextAlign::Right,
                 .wrap = false});
    t.push_back({.path = "Screen/Card/Title",
                 .anchor = {0, 1},
                 .at = {30, -34},
                 .size = {200, 34},
                 .look = Look::Label,
                 .color = uikit::Faded(uikit::kCream, 0.7f),
                 .text = "Gun skins",
                 .textKey = "GUN_SKINS",
                 .fontSize = 26,
                 .bold = true,
                 .align = engine::TextAlign::Left});
    t.push_back({.path = "Screen/Card/Close",
                 .anchor = {1, 1},
                 .at = {-18, -18},
                 .size = {64, 64},
                 .look = Look::CloseButton});
    t.push_back({.path = "Screen/Card/SkinName",
                 .anchor = {0.5f, 1},
                 .at = {0, -100},
                 .size = {460, 64},
                 .look = Look::Label,
                 .text = "",
                 .fontSize = 50,
                 .bold = true,
                 .wrap = false});

    // The stage: a soft teal glow behind the gun, the stand with its neon rim, the turning gun.
    t.push_back({.path = "Screen/Card/Stage", .at = {0, 60}, .size = {440, 400}});
    t.push_back({.path = "Screen/Card/Stage/Halo", .at = {0, 40}, .size = {340, 340}});
    // Insets of 0, 40 and 80 leave squares of 340, 260 and 180 px. The corner radius, 170 less the
    // inset, is half of each side, so all three are circles. Their 6 % alphas add up where they
    // overlap, to about 17 % in the middle, which gives the soft falloff.
    for (int i = 0; i < 3; ++i) {
        const float inset = 40.0f * static_cast<float>(i);
        t.push_back({.path = "Screen/Card/Stage/Halo/Glow" + std::to_string(i),
                     .fill = Insets::All(inset),
                     .look = Look::Flat,
                     .color = Color{uikit::kTeal.r, uikit::kTeal.g, uikit::kTeal.b, 0.06f},
                     .corner = 170 - inset});
    }
    t.push_back({.path = "Screen/Card/Stage/Plinth",
                 .anchor = {0.5f, 0},
                 .at = {0, 0},
                 .size = {340, 76},
                 .look = Look::Flat,
                 .color = kPlinth,
                 .corner = 38});
    // Has to sit between the plinth and the top: the top is 12 px narrower and 8 px less high, so
    // what remains visible of this teal shape is a thin edge, 6 px at each end.
    t.push_back({.path = "Screen/Card/Stage/Rim",
                 .anchor = {0.5f, 0},
                 .at = {0, 22},
                 .size = {330, 62},
                 .look = Look::Flat,
                 .color = uikit::kTeal,
                 .corner = 31});
    t.push_back({.path = "Screen/Card/Stage/Top",
                 .anchor = {0.5f, 0},
                 .at = {0, 27},
                 .size = {318, 54},
                 .look = Look::Flat,
                 .color = kPlinthTop,
                 .corner = 27});
    // Has no look of its own; it is the holder for the gun preview. It follows the stand's rows so
    // that the gun stands in front of them.
    t.push_back(
        {.path = "Screen/Card/Stage/SpawnPoint", .anchor = {0.5f, 0}, .at = {0, 50}, .size = {220, 330}});

    // The strip of icons, scrolled sideways; its content is as long as the list.
    t.push_back({.path = "Screen/Card/Strip",
                 .anchor = {0.5f, 0},
                 .at = {0, 196},
                 .size = {kStripWidth, kCell + 2 * kStripInset},
                 .look = Look::Flat,
                 .color = kWell,
                 .corner = 22,
                 .raycast = true});
    // The last cell has no gap after it, hence one gap is taken off. Ten skins give 1200 - 10 + 20
    // = 1210: the last cell starts at 1090, ends at 1200 and keeps its 10 px margin. With no skins
    // the width is still 10, not negative.
    const float contentWidth =
        kCellStep * static_cast<float>(skinCount) - (kCellStep - kCell) + 2 * kStripInset;
    // Anchored to the strip's left edge, from which the entries are measured too. The scroll rect
    // finds this object by the name "Content".
    t.push_back({.path = "Screen/Card/Strip/Content",
                 .anchor = {0, 0.5f},
                 .size = {contentWidth, kCell + 2 * kStripInset}});

    // The actions, one at a time, in one place.
    t.push_back({.path = "Screen/Card/Use",
                 .anchor = {0.5f, 0},
                 .at = {0, 64},
                 .size = {340, 96},
                 .look = Look::TextButton,
                 .text = "Use",
                 .textKey = "USE",
                 .fontSize = 38,
                 .active = false});
    // Shares its place with Use, Watch and Locked, and all four start inactive, so two switched on
    // together would overlap. The label's left inset of 84 clears the cash picture, which ends at
    // 22 + 56 = 78.
    t.push_back({.path = "Screen/Card/Buy",
                 .anchor = {0.5f, 0},
                 .at = {0, 64},
                 .size = {340, 96},
                 .look = Look::TextButton,
                 .color = uikit::kGold,
                 .text = "$ 0",
                 .fontSize = 38,
                 .textColor = uikit::kPanelSolid,
                 .labelInsets = Insets{84, 6, 18, 6},
                 .active = false});
    t.push_back({.path = "Screen/Card/Buy/Cash",
                 .anchor = {0, 0.5f},
                 .at = {22, 0},
                 .size = {56, 56},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Picture,
                 .sprite = "UI/cash"});
    // The wider video badge ends at 22 + 64 = 86, so the label starts further in here, at 92.
    t.push_back({.path = "Screen/Card/Watch",
                 .anchor = {0.5f, 0},
                 .at = {0, 64},
                 .size = {340, 96},
                 .look = Look::TextButton,
                 .color = uikit::kTeal,
                 .text = "Unlock",
                 .fontSize = 34,
                 .textColor = uikit::kPanelSolid,
                 .labelInsets = Insets{92, 6, 18, 6},
                 .active = false});
    t.push_back({.path = "Screen/Card/Watch/Video",
                 .anchor = {0, 0.5f},
                 .at = {22, 0},
                 .size = {64, 46},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Picture,
                 .sprite = "UI/video_badge"});
    // A flat panel and not a button, so it gives the reason in the place where the other states
    // offer an action.
    t.push_back({.path = "Screen/Card/Locked",
                 .anchor = {0.5f, 0},
                 .at = {0, 64},
                 .size = {380, 96},
                 .look = Look::Flat,
                 .color = Color{uikit::kGrey.r, uikit::kGrey.g, uikit::kGrey.b, 0.35f},
                 .corner = 48,
                 .active = false});
    t.push_back({.path = "Screen/Card/Locked/Lock",
                 .anchor = {0, 0.5f},
                 .at = {20, 0},
                 .size = {60, 60},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Picture,
                 .sprite = "UI/lock"});
    t.push_back({.path = "Screen/Card/Locked/Label",
                 .fill = Insets{88, 6, 16, 6},
                 .look = Look::Label,
                 .color = uikit::kCream,
                 .text = "Gift or special offer only",
                 .textKey = "SKIN_LOCKED",
                 .fontSize = 24,
                 .bold = true});
    return t;
}

// One strip entry: a rounded tile (tinted by the controller) with the skin's icon and, in its
// lower right corner, the badge of a skin not owned yet.
layout::Table EntryLayout(int index) {
    const std::string path = EntryName(index);
    // The pivot on the left edge makes the position that of the cell's left side: index 2 lands at
    // 10 + 240 = 250. The badge row names no picture, since which badge applies depends on the
    // skin.
    return {
        {.path = path,
         .anchor = {0, 0.5f},
         .at = {kStripInset + kCellStep * static_cast<float>(index), 0},
         .size = {kCell, kCell},
         .pivot = Vector2{0, 0.5f},
         .look = Look::IconButton},
        {.path = path + "/Badge", .anchor = {1, 0}, .at = {-4, 4}, .size = {38, 38}, .look = Look::Picture}};
}

// Opening: the backdrop fades in and the card springs up from 90 %, in 0.22 s.
std::shared_ptr<const engine::AnimatorController> OpenController() {
    // Paths are relative to the animated object: the empty one is the object itself and "Card" its
    // child, so the clip must play on the backdrop. The fade is over at 0.15 s, just before the
    // card peaks at 103 % and settles back to full size.
    auto intro = Clip("Intro")
                     .GroupAlpha("", {{0, 0.0f}, {0.15f, 1.0f}})
                     .Scale("Card", {{0, {0.9f, 0.9f, 1}}, {0.16f, {1.03f, 1.03f, 1}}, {0.22f, {1, 1, 1}}},
                            engine::Interpolation::Smooth)
                     .Build();
    return engine::AnimatorController::Builder("GunSkinOpen").State("Intro", intro).Build();
}

}  // namespace

// The skin count may be 0 and should match the number of entries made later, or the content's
// width will not fit them. The returned controller belongs to the root object created here.
TattooGunSkinController& BuildGunSkinScreen(Object& uiRoot, int skinCount) {
    Object& root = uikit::Fill(uiRoot, "GunSkinScreen");
    auto& view = root.AddComponent<TattooGunSkinView>();
    auto& controller = root.AddComponent<TattooGunSkinController>();
    controller.gunSkinView = &view;
    controller.selectedColor = uikit::kPink;
    // White at 8 % alpha, so an unselected tile is a faint shade beside the solid pink of the
    // selected one.
    controller.nonSelectedColor = Color{1, 1, 1, 0.08f};
    controller.cashBadge = uikit::Sprite("UI/coin");
    controller.adBadge = uikit::Sprite("UI/video_badge");
    controller.lockBadge = uikit::Sprite("UI/lock");

    // Must come before the view binds, since the widgets do not exist until this has run.
    layout::Build(root, "gun skins", GunSkinLayout(skinCount));
    if (Object* strip = layout::Wired(root, "gun skins", "Screen/Card/Strip")) {
        auto& scroll = strip->AddComponent<engine::ui::ScrollRect>();
        // Leaves sideways dragging only, as the content is exactly as high as the strip.
        scroll.vertical = false;
        if (Object* content = layout::Wired(*strip, "gun skins", "Content"))
            scroll.content = &engine::ui::RectTransform::Of(*content);
    }
    // Everything below reads the view's references, so this cannot move down. Those references are
    // checked for null before use, so a widget that was not found goes without its effect.
    view.Bind();
    if (Object* bg = view.bg.get()) uikit::Animate(*bg, OpenController());
    // The preview turns on its stand, a whole turn every four seconds; its back shows mirrored.
    if (auto* stand = view.spawnPoint.get())
        stand->gameObject().AddComponent<VeskLibrary::Rotator>().rotationSpeed = {0, 90, 0};

    auto click = engine::AudioSynth::ButtonClick();
    for (engine::ui::Button* button :
         {view.purchaseBtn.get(), view.watchAdBtn.get(), view.selectedBtn.get(), view.closeBtn.get()})
        if (button) uikit::AddClickSound(*button, click);
    // Runs after this function has returned, so it captures the click sound by value and no local
    // by reference. Each call needs its own index, because both the entry's name and its position
    // come from it; a repeated one would put two entries of the same name in one spot.
    controller.skinEntryTemplate = [click](Object& content, int32_t index) -> SkinEntryView& {
        layout::Build(content, "gun skin entry", EntryLayout(index));
        // The entry's table was built just above under this name, so it is there.
        Object& entry = *content.Find(EntryName(index));
        auto& entryView = entry.AddComponent<SkinEntryView>();
        // Has to precede the use of the entry's button, which is one of the references it fills
        // in.
        entryView.Bind();
        if (auto* button = entryView.btn.get()) uikit::AddClickSound(*button, click);
        return entryView;
    };
    return controller;
}
