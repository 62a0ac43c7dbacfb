/*
 * Turns tables of widget rows into the shop screen and wires the view and controller that run it.
 * ReadStoreContent goes first, because the width of the variant strip and the camera limits come
 * from the shop files. MainPanel and SectionPanel then supply the rows, which layout::Build
 * creates under one root. Only after that can the view bind to the widgets and the buttons get
 * their click sound. List entries are not built here: the controller receives a callback that
 * makes one tile for a given index, sharing its name and position rules with the strip.
 */
#include "game/scenes/StoreScreen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSynth.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"
#include "game/shop/StoreUpgradeController.h"
#include "game/shop/StoreUpgradeElement.h"
#include "game/shop/StoreUpgradeView.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using layout::Insets;
using layout::Look;

// The variant strip: 108 px icons, 116 px apart, four in view.
constexpr float kCell = 108;
// The step is the 108 px icon plus an 8 px gap. These constants depend on each other: four entries
// need 12 + 3 * 116 + 108 + 12 = 480 px, which is exactly kStripWidth, so a change to one calls
// for a check of the rest.
constexpr float kCellStep = 116;
constexpr float kStripInset = 12;
constexpr float kStripWidth = 480;
// Leaves 12 px above and below a 108 px icon, the same margin as kStripInset gives at the sides.
constexpr float kStripHeight = 132;

// Black at 22 % opacity, a darker hollow in the panel behind the earnings and behind the variant
// strip.
constexpr Color kWell{0, 0, 0, 0.22f};
// Out of reach during the onboarding: a light shade that takes the taps.
constexpr Color kShade{0, 0, 0, 0.35f};
// The hand's fingertip, as a fraction of its picture (UI/ui.json's hotspot).
constexpr Vector2 kFingertip{0.4f, 0.84f};

// The name ties EntryLayout to the lookup in the entry template, so both must get it from here.
// Index 7 gives "Entry07". The 16 bytes hold "Entry", ten digits and the terminator, enough for
// every index from zero up.
std::string EntryName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "Entry%02d", index);
    return name;
}

// Adds a pointing hand whose pivot is the fingertip, so `at` is the spot being pointed at and not
// the picture's centre. Within the 96 px picture the tip lies about 38 px from the left and 81 px
// from the bottom.
void Hand(layout::Table& t, const std::string& path, Vector2 anchor, Vector2 at) {
    t.push_back({.path = path,
                 .anchor = anchor,
                 .at = at,
                 .size = {96, 96},
                 .pivot = kFingertip,
                 .look = Look::Picture,
                 .sprite = "UI/hand"});
}

layout::Table MainPanel() {
    // Offsets count from the anchor with y pointing up, so -14 under a top anchor hangs 14 px
    // below the edge. Each row follows its parent's row, and a path names the parent by its
    // prefix.
    layout::Table t;
    t.push_back({.path = "Main", .fill = Insets{}, .active = false});

    // The shop's card: badge, name on the ribbon, earnings.
    t.push_back(
        {.path = "Main/Top", .anchor = {0.5f, 1}, .at = {0, -14}, .size = {512, 170}, .look = Look::Panel});
    // The badge takes x 14 to 138 of the 512 px card. The ribbon and the earnings, 350 px wide and
    // 14 px from the right edge, start at 148, which leaves a 10 px gap. No sprite is set because
    // the picture differs from shop to shop.
    t.push_back({.path = "Main/Top/Badge",
                 .anchor = {0, 0.5f},
                 .at = {14, 0},
                 .size = {124, 124},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Picture});
    // preserveAspect is off so that the ribbon stretches to its whole 350 x 84 box. It ends 98 px
    // below the card's top, just where the earnings row begins (170 - 16 - 56 = 98); a taller
    // ribbon would run into it.
    t.push_back({.path = "Main/Top/Banner",
                 .anchor = {1, 1},
                 .at = {-14, -14},
                 .size = {350, 84},
                 .pivot = Vector2{1, 1},
                 .look = Look::Picture,
                 .sprite = "UI/banner_ribbon",
                 .preserveAspect = false});
    t.push_back({.path = "Main/Top/Banner/Name",
                 .fill = Insets{36, 16, 36, 10},
                 .look = Look::Label,
                 .text = "",
                 .fontSize = 30,
                 .bold = true,
                 .wrap = false});
    // A corner of 28 is half the 56 px height, which makes the ends fully round. Change the two
    // together; the hint below follows the same rule with 32 and 64.
    t.push_back({.path = "Main/Top/Earnings",
                 .anchor = {1, 0},
                 .at = {-14, 16},
                 .size = {350, 56},
                 .pivot = Vector2{1, 0},
                 .look = Look::Flat,
                 .color = kWell,
                 .corner = 28});
    t.push_back({.path = "Main/Top/Earnings/Icon",
                 .anchor = {0, 0.5f},
                 .at = {14, 0},
                 .size = {52, 42},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Picture,
                 .sprite = "UI/cash"});
    t.push_back({.path = "Main/Top/Earnings/Caption",
                 .anchor = {0, 0.5f},
                 .at = {76, 0},
                 .size = {150, 40},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Label,
                 .color = uikit::Faded(uikit::kCream, 0.7f),
                 .text = "Earnings",
                 .textKey = "STORE_EARNINGS",
                 .fontSize = 22,
                 .align = engine::TextAlign::Left});
    t.push_back({.path = "Main/Top/Earnings/Value",
                 .anchor = {1, 0.5f},
                 .at = {-18, 0},
                 .size = {120, 48},
                 .pivot = Vector2{1, 0.5f},
                 .look = Look::Label,
                 .color = uikit::kGold,
                 .text = "0",
                 .fontSize = 30,
                 .bold = true,
                 .align = engine::TextAlign::Right,
                 .wrap = false});

    // The neighbouring shops and the way home.
    t.push_back({.path = "Main/Prev",
                 .anchor = {0, 0.5f},
                 .at = {14, 60},
                 .size = {76, 76},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::IconButton,
                 .sprite = "UI/previous"});
    // Mirrors Prev: anchor, pivot and the sign of x all flip, so both arrows keep 14 px to their
    // own edge. The side blockers are placed at the same height of 60 and have to move along with
    // the arrows.
    t.push_back({.path = "Main/Next",
                 .anchor = {1, 0.5f},
                 .at = {-14, 60},
                 .size = {76, 76},
                 .pivot = Vector2{1, 0.5f},
                 .look = Look::IconButton,
                 .sprite = "UI/next"});
    t.push_back({.path = "Main/Back",
                 .anchor = {0, 0},
                 .at = {18, 18},
                 .size = {96, 96},
                 .pivot = Vector2{0, 0},
                 .look = Look::IconButton,
                 .sprite = "UI/back"});
    // Shifted 62 px right of the middle to clear the Back button: on the 540 px reference width
    // the hint spans 142 to 522, while Back ends at 114.
    t.push_back({.path = "Main/Hint",
                 .anchor = {0.5f, 0},
                 .at = {62, 34},
                 .size = {380, 64},
                 .look = Look::InertPanel,
                 .corner = 32});
    t.push_back({.path = "Main/Hint/Label",
                 .fill = Insets{14, 4, 14, 4},
                 .look = Look::Label,
                 .text = "Tap a piece of furniture",
                 .textKey = "STORE_HINT",
                 .fontSize = 22});

    // A locked shop: its name and price, and the button that buys it.
    t.push_back({.path = "Main/Locked",
                 .anchor = {0.5f, 0},
                 .at = {0, 136},
                 .size = {440, 250},
                 .pivot = Vector2{0.5f, 0},
                 .look = Look::Panel,
                 .active = false});
    t.push_back({.path = "Main/Locked/Lock",
                 .anchor = {0.5f, 1},
                 .at = {0, -14},
                 .size = {76, 76},
                 .pivot = Vector2{0.5f, 1},
                 .look = Look::Picture,
                 .sprite = "UI/lock"});
    t.push_back({.path = "Main/Locked/Name",
                 .anchor = {0.5f, 1},
                 .at = {0, -96},
                 .size = {410, 44},
                 .pivot = Vector2{0.5f, 1},
                 .look = Look::Label,
                 .text = "",
                 .fontSize = 32,
                 .bold = true,
                 .wrap = false});
    // The left label inset of 84 keeps the price off the cash picture, which ends at 22 + 56 = 78.
    // A wider picture needs a larger inset.
    t.push_back({.path = "Main/Locked/Buy",
                 .anchor = {0.5f, 0},
                 .at = {0, 22},
                 .size = {320, 90},
                 .pivot = Vector2{0.5f, 0},
                 .look = Look::TextButton,
                 .color = uikit::kGold,
                 .text = "0",
                 .fontSize = 36,
                 .textColor = uikit::kPanelSolid,
                 .labelInsets = Insets{84, 6, 18, 6}});
    t.push_back({.path = "Main/Locked/Buy/Cash",
                 .anchor = {0, 0.5f},
                 .at = {22, 0},
                 .size = {56, 56},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Picture,
                 .sprite = "UI/cash"});

    // Onboarding: the card, the arrows and the bottom row are out of reach; the hand points at the
    // carpet in the middle of the room as the overview shows it.
    t.push_back({.path = "Main/Blocker", .fill = Insets{}});
    // Invisible, but it takes the taps. At 200 px it reaches past the card, whose lower edge is 14
    // + 170 = 184 px from the top.
    t.push_back({.path = "Main/Blocker/Top",
                 .anchor = {0.5f, 1},
                 .size = {540, 200},
                 .pivot = Vector2{0.5f, 1},
                 .look = Look::Flat,
                 .color = Color::Clear(),
                 .raycast = true});
    // Covers the Back button, whose top is at 18 + 96 = 114 px, and stops at 132 so that the room
    // above stays open to taps.
    t.push_back({.path = "Main/Blocker/Bottom",
                 .anchor = {0.5f, 0},
                 .size = {540, 132},
                 .pivot = Vector2{0.5f, 0},
                 .look = Look::Flat,
                 .color = Color::Clear(),
                 .raycast = true});
    // The first letter picks the edge: x is 0 for "Left" and 1 for "Right", in the anchor and the
    // pivot alike. Each strip is 104 x 120, so the 76 px arrow, which ends 90 px from the edge,
    // lies wholly beneath it.
    for (const char* side : {"Left", "Right"}) {
        const bool left = side[0] == 'L';
        t.push_back({.path = std::string("Main/Blocker/") + side,
                     .anchor = {left ? 0.0f : 1.0f, 0.5f},
                     .at = {0, 60},
                     .size = {104, 120},
                     .pivot = Vector2{left ? 0.0f : 1.0f, 0.5f},
                     .look = Look::Flat,
                     .color = Color::Clear(),
                     .raycast = true});
    }
    // 436 px above the bottom edge falls in the band that the blockers leave open, from 132 to 760
    // on the 960 px reference height. A target outside that band could not be tapped.
    Hand(t, "Main/Blocker/Hand", {0.5f, 0}, {0, 436});
    return t;
}

// The count affects nothing but the width of the scrolling content; the other rows are fixed.
// Closer and Section are separate top-level rows that both start inactive, so each has to be
// switched on and off in its own right.
layout::Table SectionPanel(int maxVariants) {
    layout::Table t;
    // Outside the section panel: a tap there goes back to the overview.
    t.push_back({.path = "Closer",
                 .anchor = {0.5f, 1},
                 .size = {540, 586},
                 .pivot = Vector2{0.5f, 1},
                 .look = Look::PictureButton,
                 .color = Color::Clear(),
                 .active = false});
    // The panel's top is at 14 + 360 = 374 px, and the Closer above it is 586 px tall: together
    // 960, the reference height. If the panel grows, the Closer has to shrink by as much, or the
    // two overlap.
    t.push_back({.path = "Section",
                 .anchor = {0.5f, 0},
                 .at = {0, 14},
                 .size = {512, 360},
                 .pivot = Vector2{0.5f, 0},
                 .look = Look::Panel,
                 .active = false});
    t.push_back({.path = "Section/Back",
                 .anchor = {0, 1},
                 .at = {16, -16},
                 .size = {68, 68},
                 .pivot = Vector2{0, 1},
                 .look = Look::IconButton,
                 .sprite = "UI/back"});
    // Set 20 px right of centre, so the title box runs from 106 to 446 and stays clear of the Back
    // button, which ends at 84.
    t.push_back({.path = "Section/Name",
                 .anchor = {0.5f, 1},
                 .at = {20, -22},
                 .size = {340, 56},
                 .pivot = Vector2{0.5f, 1},
                 .look = Look::Label,
                 .text = "",
                 .fontSize = 34,
                 .bold = true,
                 .wrap = false});
    t.push_back({.path = "Section/List",
                 .anchor = {0.5f, 1},
                 .at = {0, -98},
                 .size = {kStripWidth, kStripHeight},
                 .pivot = Vector2{0.5f, 1},
                 .look = Look::Flat,
                 .color = kWell,
                 .corner = 22,
                 .raycast = true});
    // The last entry has no gap after it, hence one gap is taken off before the two insets are
    // added. Four variants give 464 - 8 + 24 = 480, just the visible width, so nothing scrolls;
    // five give 596. The maximum keeps shorter lists from making the content narrower than the
    // strip.
    const float contentWidth = std::max(
        kStripWidth, kCellStep * static_cast<float>(maxVariants) - (kCellStep - kCell) + 2 * kStripInset);
    t.push_back({.path = "Section/List/Content", .anchor = {0, 0.5f}, .size = {contentWidth, kStripHeight}});

    // The actions, one at a time, in one place.
    const Vector2 actionAt{0, 26};
    // Buy, Watch and Use share this exact rectangle and all start inactive. Whoever shows one must
    // hide the other two, or they lie on top of each other.
    const Vector2 actionSize{340, 96};
    t.push_back({.path = "Section/Buy",
                 .anchor = {0.5f, 0},
                 .at = actionAt,
                 .size = actionSize,
                 .pivot = Vector2{0.5f, 0},
                 .look = Look::TextButton,
                 .color = uikit::kGold,
                 .text = "0",
                 .fontSize = 38,
                 .textColor = uikit::kPanelSolid,
                 .labelInsets = Insets{84, 6, 18, 6},
                 .active = false});
    t.push_back({.path = "Section/Buy/Cash",
                 .anchor = {0, 0.5f},
                 .at = {22, 0},
                 .size = {56, 56},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Picture,
                 .sprite = "UI/cash"});
    // The video badge is wider than the cash picture and ends at 22 + 64 = 86, so the label starts
    // at 92 here instead of 84.
    t.push_back({.path = "Section/Watch",
                 .anchor = {0.5f, 0},
                 .at = actionAt,
                 .size = actionSize,
                 .pivot = Vector2{0.5f, 0},
                 .look = Look::TextButton,
                 .color = uikit::kTeal,
                 .text = "Unlock",
                 .textKey = "UNLOCK",
                 .fontSize = 34,
                 .textColor = uikit::kPanelSolid,
                 .labelInsets = Insets{92, 6, 18, 6},
                 .active = false});
    t.push_back({.path = "Section/Watch/Video",
                 .anchor = {0, 0.5f},
                 .at = {22, 0},
                 .size = {64, 46},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Picture,
                 .sprite = "UI/video_badge"});
    t.push_back({.path = "Section/Use",
                 .anchor = {0.5f, 0},
                 .at = actionAt,
                 .size = actionSize,
                 .pivot = Vector2{0.5f, 0},
                 .look = Look::TextButton,
                 .text = "Use",
                 .textKey = "USE",
                 .fontSize = 38,
                 .active = false});

    // Onboarding: first only the first entry, then only the action can be tapped.
    t.push_back({.path = "Section/ListBlocker",
                 .anchor = {1, 1},
                 .at = {-16, -98},
                 .size = {kStripWidth - kStripInset - kCell - 4, kStripHeight},
                 .pivot = Vector2{1, 1},
                 .look = Look::Flat,
                 .color = kShade,
                 .corner = 22,
                 .raycast = true,
                 .active = false});
    // The blocker is 356 px wide and so begins 124 px into the strip, in the gap between the first
    // entry (12 to 120) and the second (128). The fingertip lies 62 px left of that edge, close to
    // the first entry's centre at 66. As a child of the blocker, the hand appears and vanishes
    // with it.
    Hand(t, "Section/ListBlocker/Hand", {0, 0.5f}, {-kCell / 2 - 8, -20});
    // Shades the upper 240 px of the 360 px panel, with the Back button and the strip, and leaves
    // the bottom 120 px for the action button.
    t.push_back({.path = "Section/BuyBlocker",
                 .anchor = {0.5f, 1},
                 .size = {512, 240},
                 .pivot = Vector2{0.5f, 1},
                 .look = Look::Flat,
                 .color = kShade,
                 .corner = uikit::kCorner,
                 .raycast = true,
                 .active = false});
    // Hangs 66 px below the blocker's lower edge, which is 54 px above the panel's bottom. That is
    // on the right half of the action button, beside the middle of its label.
    Hand(t, "Section/BuyBlocker/Hand", {0.5f, 0}, {110, -66});
    return t;
}

// One list entry: a rounded tile (tinted by the controller) with the variant's icon.
layout::Table EntryLayout(int index) {
    // Entry 0 starts at x = 12 and entry 3 at 12 + 3 * 116 = 360, ending at 468. The left-middle
    // pivot makes `at` the tile's left edge, as the content width formula assumes.
    return {{.path = EntryName(index),
             .anchor = {0, 0.5f},
             .at = {kStripInset + kCellStep * static_cast<float>(index), 0},
             .size = {kCell, kCell},
             .pivot = Vector2{0, 0.5f},
             .look = Look::IconButton}};
}

// The most variants a section of any shop has, so the strip's content is long enough to scroll
// to the last; the panning bounds of the first shop's scene file.
struct StoreContent {
    // Lower limit as well as default: four entries just fill the strip, and ReadStoreContent can
    // only raise the number.
    int maxVariants = 4;
    engine::Vector2 camMin{-6, -1.5f}, camMax{6, 1.5f};
};

// Goes through the shop list and each shop's scene file, and falls back to the defaults for
// whatever is missing or malformed. Bad data costs a shorter strip or default camera limits, not
// an exception that stops the screen from being built.
StoreContent ReadStoreContent() {
    using nlohmann::json;
    StoreContent out;
    const auto list = engine::Resources::LoadText("shops/shops");
    // With exceptions switched off, broken text parses to a discarded value. That is no object, so
    // the check below catches it together with a missing file. The check has to precede value(),
    // which throws on anything but an object.
    const json shops = list ? json::parse(*list, nullptr, false) : json();
    if (!shops.is_object()) return out;  // the shop world reports it
    bool first = true;
    for (const json& entry : shops.value("availableShops", json::array())) {
        // A malformed entry is passed over by itself; the shops after it still count.
        if (!entry.is_object() || !entry.contains("scene") || !entry["scene"].is_string()) continue;
        const auto text = engine::Resources::LoadText(entry["scene"].get<std::string>());
        const json scene = text ? json::parse(*text, nullptr, false) : json();
        if (!scene.is_object()) continue;
        // The largest list across all shops wins: sections with 3 and 6 upgrades give max(4, 3, 6)
        // = 6 and thus a content width of 712 px. One strip serves every shop, so it must fit the
        // longest.
        for (const json& section : scene.value("sections", json::array()))
            if (section.is_object() && section.contains("upgrades") && section["upgrades"].is_array())
                out.maxVariants = std::max(out.maxVariants, static_cast<int>(section["upgrades"].size()));
        // Writes only when the key holds exactly two numbers; otherwise `into` keeps its default.
        // The two corners are read independently, so one may come from the file and the other from
        // StoreContent.
        auto pair = [&](const char* key, engine::Vector2& into) {
            const json& v = scene.value(key, json());
            if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
                into = {v[0].get<float>(), v[1].get<float>()};
        };
        if (first) {
            pair("camMovementMin", out.camMin);
            pair("camMovementMax", out.camMax);
        }
        // Cleared only for a scene that could be read, so "first" means the first usable shop and
        // not necessarily the first in the list. If that scene lacks the limits, later shops do
        // not supply them.
        first = false;
    }
    return out;
}

}  // namespace

// Runs once per UI root and returns the controller so that the caller can start it. The order
// inside is fixed: content, table, widgets, scrolling, binding, sounds.
StoreUpgradeController& BuildStoreScreen(Object& uiRoot) {
    const StoreContent content = ReadStoreContent();
    Object& root = uikit::Fill(uiRoot, "StoreScreen");
    auto& view = root.AddComponent<StoreUpgradeView>();
    auto& controller = root.AddComponent<StoreUpgradeController>();
    controller.upgradeView = &view;
    controller.selectedColor = uikit::kPink;
    controller.nonSelectedColor = Color{1, 1, 1, 0.08f};
    // Taken from the first readable shop and set before the controller is handed back, so they are
    // in place when its Init runs.
    controller.camMovementMin = content.camMin;
    controller.camMovementMax = content.camMax;

    // Both panels go into one table under the same screen name, which lets a single Build call
    // create them and puts the main rows ahead of the section rows.
    layout::Table table = MainPanel();
    for (layout::Node& node : SectionPanel(content.maxVariants)) table.push_back(std::move(node));
    layout::Build(root, "store", table);
    // Wired may come back null, in which case the strip just stays unscrollable. The scroll
    // component sits on the fixed 480 px window and moves its Content child, sideways only.
    if (Object* list = layout::Wired(root, "store", "Section/List")) {
        auto& scroll = list->AddComponent<engine::ui::ScrollRect>();
        scroll.vertical = false;
        if (Object* strip = layout::Wired(*list, "store", "Content"))
            scroll.content = &engine::ui::RectTransform::Of(*strip);
    }
    // Must follow Build, since the widgets have to exist to be found. It gets uiRoot and not this
    // screen's own root because the home screen's store button lies outside the latter.
    view.Bind(uiRoot);

    // One sound shared by all buttons, those of the list entries included. The handles are read
    // after Bind, and a null one is skipped.
    auto click = engine::AudioSynth::ButtonClick();
    for (engine::ui::Button* button :
         {view.storeBtn.get(), view.purchaseBtn.get(), view.adBtn.get(), view.selectedBtn.get(),
          view.sectionBackBtn.get(), view.backBtn.get(), view.nextStoreBtn.get(), view.prevStoreBtn.get(),
          view.storePurchaseBtn.get()})
        if (button) uikit::AddClickSound(*button, click);
    // The controller keeps this callback and can run it long after this function has returned, so
    // `click` is captured by value; a reference to the local would dangle. Each index may be used
    // once per strip, because a second tile would get the same name and the same place.
    controller.elementTemplate = [click](Object& strip, int32_t index) -> StoreUpgradeElement& {
        layout::Build(strip, "store entry", EntryLayout(index));
        // The entry's table was built just above under this name, so it is there.
        Object& entry = *strip.Find(EntryName(index));
        // Bind comes before `btn` is read, for the same reason as with the view: the handle is
        // looked up in the tile just built.
        auto& element = entry.AddComponent<StoreUpgradeElement>();
        element.Bind();
        if (auto* button = element.btn.get()) uikit::AddClickSound(*button, click);
        return element;
    };
    return controller;
}
