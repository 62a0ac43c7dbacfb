/*
 * Turns a JSON shop list, and one JSON file for each shop, into registered scenes, and builds the
 * camera rig and the upgrades manager they are used with. Registration first reads a shop into
 * plain structs and then registers a callback holding a shared, constant copy, so loading the
 * scene builds objects without reading the shop's JSON again. Bad data is logged and dropped at
 * the smallest level that still works: a section alone, or a whole shop when its room, chair or
 * cameras are unusable. The first usable shop supplies the home camera placement and the doorway
 * that decides the field of view. Positions in the data are relative to the shop's root, and the
 * builders subtract a parent's position wherever an object hangs below another one.
 */
#include "game/scenes/ShopWorld.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameLayers.h"
#include "game/customers/TattooChair.h"
#include "game/library/SceneField.h"
#include "game/scenes/ContentCheck.h"
#include "game/shop/HireCharactersConfig.h"
#include "game/shop/ShopsConfig.h"
#include "game/shop/UpgradableItem.h"
#include "game/shop/UpgradableSection.h"
#include "game/shop/UpgradableStation.h"
#include "game/shop/UpgradesManager.h"
#include "game/shop/UpgradesShop.h"

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;
using json = nlohmann::json;

namespace {

// ---------------------------------------------------------------- drawing order

constexpr int32_t kCarpetOrder = -95;
constexpr int32_t kWallArtOrder = -85;
// The base for a figure's parts, each adding its own order. A desk at z 3 gets -30 from DepthOrder
// and covers a part at -40; a desk beyond z 4 would fall behind the figure unless it is given its
// own order.
constexpr int32_t kHiredCharacterOrder = -40;
// Sparkles and buttons lie far above the depth orders of furniture, which would reach 150 only at
// z -15; buttons in turn stay above sparkles.
constexpr int32_t kSparkleOrder = 150;
constexpr int32_t kButtonOrder = 200;

// Furniture standing on the floor: nearer pieces draw over farther ones.
int32_t DepthOrder(float z) {
    // A smaller z is nearer and gives a higher order: z 2.5 becomes -25 and z -1.2 becomes 12.
    // Pieces in the same tenth of a unit share an order, as 1.21 and 1.23 both give -12. Beyond z
    // 9.5 a piece would sort below the rugs.
    return -static_cast<int32_t>(std::lround(z * 10.0f));
}

// ---------------------------------------------------------------- scene data

struct Placement {
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0};  // Euler degrees
};

struct Picture {
    std::string name;
    std::string picture;
    Placement at;
    Vector2 pivot{0.5f, 0.5f};
    // Empty means that the order is worked out when the shop is built, from the depth or, for a
    // variant, first from its kind.
    std::optional<int32_t> sortingOrder;
    std::optional<float> pixelsPerUnit;  // a picture drawn at its own scale; else the shop's
};

struct Variant {
    Picture look;
    std::string icon;
    int32_t price = 0;
    int32_t reward = 0;
    // Whether the variant is visible when the shop is first built.
    bool active = false;
    // Only "rug" and "wallart" change anything here, by fixing the drawing order; a rug also
    // lowers the sparkle. Other kinds, and an empty one, are ordered by depth.
    std::string kind;  // rug, station, wallart, lamp, plant, sofa
};

struct Section {
    std::string idName, sectionName, sectionType = "Object", eventKey = "StoreUpgrade";
    Placement cam;
    Vector3 button{0, 0, 0};
    std::optional<std::pair<Vector3, Vector3>> collider;  // centre, size
    std::string vfx;
    bool station = false;
    // Read and used only when `station` is set. They are measured from the same origin as
    // `button`, not from the button itself.
    Vector3 spawnPoint{0, 0, 0}, hireButton{0, 0, 0}, plusButton{0, 0, 0};
    std::vector<Variant> upgrades;
};

// A chair part's offset is in world units from the chair, unlike the offsets of a character's rig,
// which are in pixels.
struct ChairPart {
    std::string name, picture;
    Vector2 pivot{0.5f, 0};
    Vector2 offset{0, 0};
    int32_t sortingOrder = 0;
};

// Everything one shop needs, fully read and checked before any object is made. The registered
// callback shares one constant copy, so building must not depend on changing it.
struct ShopScene {
    std::string sceneName;  // the scene file's resource path
    std::string label;      // its file name, for object names
    std::string location;
    int32_t price = 0;
    bool unlocked = false;
    std::string banner;
    Color bannerColor = Color::White();
    float pixelsPerUnit = 100;
    ShopHomeView home;
    Placement overview;
    Vector3 entrance{0, 0, 0};
    std::vector<Picture> room;
    std::vector<std::string> hideObjects, showObjects;
    std::string chairName = "TattooChair";
    Vector3 chairPosition{0, 0, 0}, customerPoint{0, 0, 0};
    std::vector<ChairPart> chairParts;
    std::vector<Section> sections;
};

// ---------------------------------------------------------------- reading

// Reads fail by throwing json errors inside one entry; the caller turns that into one error line.
Vector3 Vec3(const json& j) {
    // A list that is too short, or a value of another type, throws here and is caught by whoever
    // reads the shop or section; elements after the third are ignored.
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}
Vector2 Vec2(const json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>()};
}

// The digits are read in pairs after the '#', so "#ff8000" becomes 1, 0.502 and 0 with full
// opacity. A wrong length throws and costs the shop its place in the list, just as a json error
// does.
Color HexColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#')
        throw std::invalid_argument("colour '" + text + "' is not #rrggbb");
    auto channel = [&](size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), 1};
}

// The position is required and throws when absent; a missing rotation means none.
Placement PlacementOf(const json& j) {
    Placement p;
    p.position = Vec3(j.at("position"));
    if (j.contains("rotation")) p.rotation = Vec3(j.at("rotation"));
    return p;
}

Picture PictureOf(const json& j) {
    Picture p;
    p.name = j.at("name").get<std::string>();
    p.picture = j.at("picture").get<std::string>();
    p.at = PlacementOf(j);
    if (j.contains("pivot")) p.pivot = Vec2(j.at("pivot"));
    if (j.contains("sortingOrder")) p.sortingOrder = j.at("sortingOrder").get<int32_t>();
    // A bad scale is softer than other errors: the field stays empty, the picture is kept and the
    // build falls back to the shop's scale. Zero has to be refused because sizes are divided by
    // this number.
    if (j.contains("pixelsPerUnit")) {
        const json& v = j.at("pixelsPerUnit");
        if (v.is_number() && v.get<float>() > 0)
            p.pixelsPerUnit = v.get<float>();
        else
            engine::Log::Error("ShopWorld: the picture '" + p.name +
                               "' gives a pixelsPerUnit that is not a number above 0; the shop's is used");
    }
    return p;
}

ShopHomeView HomeOf(const json& j) {
    ShopHomeView home;
    home.rigPosition = Vec3(j.at("rigPosition"));
    home.rigRotation = Vec3(j.at("rigRotation"));
    home.cameraLocalPosition = Vec3(j.at("cameraLocalPosition"));
    home.cameraLocalRotation = Vec3(j.at("cameraLocalRotation"));
    return home;
}

Section SectionOf(const json& j) {
    Section s;
    // The id, camera placement, button position and list of upgrades are required, and the
    // exception from a missing one drops the whole section. The fields read with a default may be
    // absent, but a value of the wrong type still throws.
    s.idName = j.at("idName").get<std::string>();
    s.sectionName = j.value("sectionName", std::string());
    s.sectionType = j.value("sectionType", std::string("Object"));
    s.eventKey = j.value("eventKey", std::string("StoreUpgrade"));
    s.cam = PlacementOf(j.at("camPosition"));
    s.button = Vec3(j.at("buttonPosition"));
    // The collider is optional as a whole; once it is there, both its centre and its size must be
    // given.
    if (j.contains("collider"))
        s.collider = std::make_pair(Vec3(j.at("collider").at("center")), Vec3(j.at("collider").at("size")));
    s.vfx = j.value("vfx", std::string());
    if (j.contains("station")) {
        const json& st = j.at("station");
        s.station = true;
        s.spawnPoint = Vec3(st.at("clientSpawnPoint"));
        s.hireButton = Vec3(st.at("hireButton"));
        s.plusButton = Vec3(st.at("plusButton"));
    }
    // An empty list is accepted and gives a section without variants. One bad variant, however,
    // throws out of the loop and takes the section with it.
    for (const json& u : j.at("upgrades")) {
        Variant v;
        v.look = PictureOf(u);
        v.icon = u.value("icon", std::string());
        v.price = u.value("price", 0);
        v.reward = u.value("reward", 0);
        v.active = u.value("active", false);
        if (u.contains("art")) v.kind = u.at("art").value("kind", std::string());
        s.upgrades.push_back(std::move(v));
    }
    return s;
}

// Both a missing file and a malformed one come back as empty, so callers need one test and no
// exception handling for this step.
std::optional<json> ReadJson(const std::string& path) {
    const auto text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;  // the store logged it
    // With exceptions off, a syntax error yields a discarded value, which the next test catches
    // together with valid JSON whose top level is a list or a plain value.
    json j = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("ShopWorld: '" + path + "' is not a JSON object");
        return std::nullopt;
    }
    return j;
}

// Null (and one error line) when the scene file cannot be used.
std::optional<ShopScene> ReadShopScene(const json& entry) {
    // Reading goes in three steps with different costs: the entry in the shop list and the main
    // blocks of the scene file each decide over the whole shop, while a section decides only over
    // itself.
    ShopScene shop;
    try {
        shop.sceneName = entry.at("scene").get<std::string>();
        shop.location = entry.at("location").get<std::string>();
        shop.price = entry.value("price", 0);
        shop.unlocked = entry.value("unlocked", false);
        shop.banner = entry.value("shopBanner", std::string());
        if (entry.contains("bannerColor"))
            shop.bannerColor = HexColor(entry.at("bannerColor").get<std::string>());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ShopWorld: a shop of the shop list is unusable (") + e.what() +
                           "); it is left out");
        return std::nullopt;
    }
    // A name without a slash also works: rfind gives npos, adding 1 wraps it to 0 and the whole
    // name is kept. "shops/old_town" gives "old_town".
    shop.label = shop.sceneName.substr(shop.sceneName.rfind('/') + 1);
    const auto file = ReadJson(shop.sceneName);
    if (!file) return std::nullopt;
    const json& j = *file;
    // Names the block being read, so that the single catch below can say which one failed. Set it
    // before reading any new block, or the error will blame the previous one.
    std::string part = "homeCamera";
    try {
        shop.pixelsPerUnit = j.value("pixelsPerUnit", 100.0f);
        shop.home = HomeOf(j.at("homeCamera"));
        part = "camPosition";
        shop.overview = PlacementOf(j.at("camPosition"));
        part = "entrance";
        shop.entrance = Vec3(j.at("entrance"));
        part = "room";
        for (const json& r : j.at("room")) shop.room.push_back(PictureOf(r));
        // These lists may be absent. The names are only collected here; whether they match room
        // pieces is checked in BuildShop.
        for (const json& n : j.value("hideObjects", json::array()))
            shop.hideObjects.push_back(n.get<std::string>());
        for (const json& n : j.value("showObjects", json::array()))
            shop.showObjects.push_back(n.get<std::string>());
        part = "tattooChair";
        const json& chair = j.at("tattooChair");
        shop.chairName = chair.value("name", std::string("TattooChair"));
        shop.chairPosition = Vec3(chair.at("position"));
        // Without a point of its own the customer is placed at the chair's origin, which
        // BuildChair turns into an offset of zero.
        shop.customerPoint =
            chair.contains("customerPoint") ? Vec3(chair.at("customerPoint")) : shop.chairPosition;
        for (const json& p : chair.at("parts")) {
            ChairPart cp;
            cp.name = p.at("name").get<std::string>();
            cp.picture = p.at("picture").get<std::string>();
            if (p.contains("pivot")) cp.pivot = Vec2(p.at("pivot"));
            if (p.contains("offset")) cp.offset = Vec2(p.at("offset"));
            cp.sortingOrder = p.value("sortingOrder", 0);
            shop.chairParts.push_back(std::move(cp));
        }
    } catch (const std::exception& e) {
        engine::Log::Error("ShopWorld: '" + shop.sceneName + "': " + part + " is unusable (" + e.what() +
                           "); the shop is left out");
        return std::nullopt;
    }
    // A shop without a list of sections is still usable; it simply has nothing to upgrade.
    if (j.contains("sections") && j.at("sections").is_array()) {
        for (const json& s : j.at("sections")) {
            // The try stands inside the loop so that one bad section is skipped and the following
            // ones are still read.
            try {
                shop.sections.push_back(SectionOf(s));
            } catch (const std::exception& e) {
                engine::Log::Error("ShopWorld: '" + shop.sceneName + "': section '" +
                                   s.value("idName", std::string("?")) + "' is unusable (" + e.what() +
                                   "); it is left out");
            }
        }
    }
    return shop;
}

// ---------------------------------------------------------------- pictures

// A picture with its own pivot (the store's cached sprite keeps the centre): shares the texture.
std::shared_ptr<engine::Sprite> PivotSprite(const std::string& path, Vector2 pivot, float pixelsPerUnit) {
    // An empty path or a texture that fails to load gives a null sprite. AddPicture still adds its
    // renderer then, so the object exists and can be found, placed and animated.
    if (path.empty()) return nullptr;
    auto texture = engine::Resources::Load<engine::Texture2D>(path);
    if (!texture) return nullptr;
    const std::string name = path.substr(path.rfind('/') + 1);
    return engine::Sprite::Create(texture, engine::PixelRect{0, 0, texture->width(), texture->height()},
                                  pivot, pixelsPerUnit, name);
}

engine::SpriteRenderer& AddPicture(Object& object, const std::string& path, Vector2 pivot, float ppu,
                                   int32_t order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = PivotSprite(path, pivot, ppu);
    renderer.sortingOrder = order;
    return renderer;
}

// Sets the local placement, so the values count from the object's parent; attach it to the right
// parent first.
void Place(Object& object, const Placement& at) {
    object.transform().localPosition = at.position;
    object.transform().localRotation = engine::EulerDegrees(at.rotation);
}

// ---------------------------------------------------------------- animations

std::shared_ptr<const engine::AnimationClip> BounceClip() {
    // Built on the first call and shared by every animator afterwards. The scale swings from 0.85
    // to 1.1 to 0.97 and ends at exactly 1, so returning to the empty "Idle" state leaves the
    // object at its normal size.
    static const auto clip = engine::AnimationClip::Builder("BounceIn")
                                 .Scale("",
                                        {{0, {0.85f, 0.85f, 0.85f}},
                                         {0.12f, {1.1f, 1.1f, 1.1f}},
                                         {0.24f, {0.97f, 0.97f, 0.97f}},
                                         {0.34f, {1, 1, 1}}},
                                        engine::Interpolation::Smooth)
                                 .Build();
    return clip;
}

// "Idle" (nothing animated) and "BounceIn" (a short pop of the object's scale), by trigger.
std::shared_ptr<const engine::AnimatorController> BounceController() {
    // The trigger starts the pop from whichever state is current, and the exit time of 1 lets the
    // clip play to its end before going back to "Idle".
    static const auto controller = engine::AnimatorController::Builder("BounceIn")
                                       .State("Idle", nullptr)
                                       .State("BounceIn", BounceClip())
                                       .AnyState("BounceIn")
                                       .OnTrigger("BounceIn")
                                       .Transition("BounceIn", "Idle")
                                       .ExitTime(1)
                                       .Build();
    return controller;
}

// Used for the holder as well as for each variant, so a section can pop as a whole or one variant
// can pop alone.
void AddBounce(Object& object) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.restoreOnDisable = true;  // a variant hidden mid-pop comes back at its normal size
    animator.SetController(BounceController());
}

// A hired character's idle: breathing, a nod, the working arm busy over the station.
std::shared_ptr<const engine::AnimatorController> HiredIdleController() {
    // Every track ends at 3 s on the value it started with, so the loop has no jump: the torso
    // sways once, the head nods once to each side and the arm swings three times. The paths rely
    // on rig parts named "torso", "head" and "upperArmRight", nested that way.
    static const auto controller = [] {
        auto idle = engine::AnimationClip::Builder("HiredIdle")
                        .Rotation("torso", {{0, {0, 0, 0}}, {1.5f, {0, 0, 1.5f}}, {3, {0, 0, 0}}},
                                  engine::Interpolation::Smooth)
                        .Rotation("torso/head",
                                  {{0, {0, 0, 0}},
                                   {0.75f, {0, 0, -4}},
                                   {1.5f, {0, 0, 0}},
                                   {2.25f, {0, 0, 3}},
                                   {3, {0, 0, 0}}},
                                  engine::Interpolation::Smooth)
                        .Rotation("torso/upperArmRight",
                                  {{0, {0, 0, 6}},
                                   {0.5f, {0, 0, 14}},
                                   {1, {0, 0, 6}},
                                   {1.5f, {0, 0, 14}},
                                   {2, {0, 0, 6}},
                                   {2.5f, {0, 0, 14}},
                                   {3, {0, 0, 6}}},
                                  engine::Interpolation::Smooth)
                        .Loop()
                        .Build();
        return engine::AnimatorController::Builder("HiredCharacter").State("Idle", idle).Build();
    }();
    return controller;
}

// ---------------------------------------------------------------- hired characters

struct RigPart {
    // Size, pivot and offset are in picture pixels. The offset is measured from the figure's root
    // even for a part that has a parent.
    std::string name, parent;
    Vector2 size{0, 0}, pivot{0, 0}, offset{0, 0};
    int32_t order = 0;
    std::string pose;  // empty: every pose
};

struct CharacterRig {
    float pixelsPerUnit = 100;
    std::vector<RigPart> parts;
};

// The standing figure of customer-rig character `id`: every part of the standing pose as a
// picture in its place, parts below their rig parents, drawn behind a station's desk.
void BuildHiredFigure(Object& root, const CharacterRig& rig, const std::string& id) {
    std::map<std::string, Object*> made;
    std::map<std::string, Vector2> offsets;
    // Offsets are gathered for all parts before any object is made, since a child may come before
    // its parent in the list.
    for (const RigPart& p : rig.parts) offsets[p.name] = p.offset;
    // Parents first, whatever the list order.
    std::function<Object*(const RigPart&)> make = [&](const RigPart& p) -> Object* {
        // The map keeps a part from being made twice, once as somebody's parent and once on its
        // own turn in the loop below.
        if (auto it = made.find(p.name); it != made.end()) return it->second;
        Object* parent = &root;
        Vector2 parentOffset{0, 0};
        if (!p.parent.empty()) {
            // Makes the parent on demand. If no part has that name, the parent stays the root and
            // the looked-up offset is zero, so the part still lands at its own offset.
            for (const RigPart& q : rig.parts)
                if (q.name == p.parent) parent = make(q);
            parentOffset = offsets[p.parent];
        }
        Object& object = engine::CreateObject(p.name, parent);
        // Turns two root-based pixel offsets into one local step in world units: a part at (10,
        // 200) under a parent at (0, 120), at 100 pixels per unit, is placed at (0.1, 0.8).
        const Vector2 local = (p.offset - parentOffset) / rig.pixelsPerUnit;
        object.transform().localPosition = Vector3(local.x, local.y, 0);
        const std::string path = "Customers/" + id + "/" + p.name;
        const std::string_view png[] = {".png"};
        // The picture is looked for before it is loaded because a character need not have every
        // part. Without one the object stays as a bare joint, so its children and the idle's paths
        // still hold.
        if (engine::Resources::Locate(path, png)) {
            // The sprite wants the pivot as a fraction of its size: 30 of 60 pixels becomes 0.5. A
            // size of zero falls back to the centre instead of dividing by zero.
            const Vector2 pivot{p.size.x > 0 ? p.pivot.x / p.size.x : 0.5f,
                                p.size.y > 0 ? p.pivot.y / p.size.y : 0.5f};
            AddPicture(object, path, pivot, rig.pixelsPerUnit, kHiredCharacterOrder + p.order);
        }
        made[p.name] = &object;
        return &object;
    };
    // Parts of other poses are passed over here, yet one is still made if a standing part names it
    // as its parent.
    for (const RigPart& p : rig.parts)
        if (p.pose.empty() || p.pose == "standing") make(p);
    // It goes on the figure's root because the idle clip's paths start at "torso", directly below
    // it.
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(HiredIdleController());
}

// The result is never null: when the file or the rig is unusable it comes back with an empty list.
// Otherwise the characters keep the order of `ids`, which need not be the order in the customer
// file.
std::shared_ptr<HireCharactersConfig> ReadHireCharacters(const std::vector<std::string>& ids) {
    auto config = std::make_shared<HireCharactersConfig>();
    const auto file = ReadJson("customers/customers");
    if (!file) return config;
    // Shared, because the build callbacks stored in the prefabs all use this rig after the
    // function has returned.
    auto rig = std::make_shared<CharacterRig>();
    std::map<std::string, bool> hireable;
    // One bad part spoils the rig for every character, so any error here gives up on all of them
    // rather than building incomplete figures.
    try {
        const json& r = file->at("rig");
        rig->pixelsPerUnit = r.value("pixelsPerUnit", 100.0f);
        for (const json& p : r.at("parts")) {
            RigPart part;
            part.name = p.at("name").get<std::string>();
            part.parent = p.value("parent", std::string());
            part.size = Vec2(p.at("size"));
            part.pivot = Vec2(p.at("pivot"));
            part.offset = Vec2(p.at("offset"));
            part.order = p.value("order", 0);
            part.pose = p.value("pose", std::string());
            rig->parts.push_back(std::move(part));
        }
        for (const json& c : file->value("hireCharacters", json::array()))
            hireable[c.at("id").get<std::string>()] = true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ShopWorld: the customer rig in 'customers/customers' is unusable (") +
                           e.what() + "); no character can be hired");
        return config;
    }
    for (const std::string& id : ids) {
        if (!hireable.count(id)) {
            engine::Log::Error("ShopWorld: hire character '" + id +
                               "' is not among the hireCharacters of 'customers/customers'; it is left out");
            continue;
        }
        engine::Prefab prefab;
        prefab.name = id;
        // Captures the shared rig and a copy of the id by value; a reference to the loop's `id`
        // would dangle by the time the figure is built.
        prefab.build = [rig, id](Object& root) { BuildHiredFigure(root, *rig, id); };
        config->clients.push_back(std::move(prefab));
    }
    return config;
}

// ---------------------------------------------------------------- building a shop

int32_t VariantOrder(const Variant& v) {
    // The first rule that applies wins: an order given in the data, then the fixed layers for rugs
    // and wall art, then depth. A lamp at z 3.2 without an order of its own gets -32. The z is the
    // one from the data, not the offset from the holder.
    if (v.look.sortingOrder) return *v.look.sortingOrder;
    if (v.kind == "rug") return kCarpetOrder;
    if (v.kind == "wallart") return kWallArtOrder;
    return DepthOrder(v.look.at.position.z);
}

void BuildSparkle(Object& parent, const std::string& picture, Vector3 at, UpgradableSection& section) {
    Object& object = engine::CreateObject("Sparkle", &parent);
    object.transform().localPosition = at;
    auto& fx = object.AddComponent<engine::ParticleSystem>();
    // Nothing shows until the section's `vfxSystem` is played, and since looping is off, each play
    // ends by itself.
    fx.playOnAwake = false;
    fx.looping = false;
    fx.duration = 1.2f;
    // No steady stream, only two bursts of 26 and 14 particles, 0.18 s apart. Together they make
    // 40, which stays below the limit of 60 set further down.
    fx.rateOverTime = 0;
    fx.bursts = {{0, 26, 1, 0.1f}, {0.18f, 14, 1, 0.1f}};
    fx.startLifetime = {0.6f, 1.1f};
    fx.startSpeed = {1.5f, 3.5f};
    fx.startSize = {0.35f, 0.7f};
    fx.angularVelocity = {-180, 180};
    fx.gravity = {0, -2.5f, 0};
    fx.shape.type = engine::ParticleShapeType::Sphere;
    fx.shape.radius = 0.9f;
    fx.startColor = Color(1, 0.95f, 0.8f, 1);
    // The end colour has an opacity of 0, so particles fade away instead of popping out when their
    // lifetime ends.
    fx.endColor = Color(1, 0.78f, 0.24f, 0);
    fx.sizeAtEnd = 0.4f;
    fx.maxParticles = 60;
    fx.sortingOrder = kSparkleOrder;
    // In world space, particles already in the air keep their path even if the section's object
    // moves.
    fx.simulationSpace = engine::ParticleSimulationSpace::World;
    // If the picture cannot be loaded, the system keeps its default look and is still handed to
    // the section.
    if (auto sprite = engine::Resources::Load<engine::Sprite>(picture)) fx.sprites = {sprite};
    section.vfxSystem = &fx;
}

void BuildSection(Object& sections, const Section& data, float ppu, int32_t upgradeLayer) {
    // The section's object stays at the origin of its parent, so the camera, button and spawn
    // positions from the data can be used as they are.
    Object& object = engine::CreateObject(data.idName, &sections);
    object.layer = upgradeLayer;
    auto& section = object.AddComponent<UpgradableSection>();
    section.eventKey = data.eventKey;
    section.sectionType = data.sectionType;
    section.sectionName = data.sectionName;
    section.idName = data.idName;

    Object& cam = engine::CreateObject("CamPosition", &object);
    Place(cam, data.cam);
    section.camPosition = &cam;

    if (data.collider) {
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.center = data.collider->first;
        box.size = data.collider->second;
    }

    // The variants share a holder at the first one's place, so "BounceIn" pops them about their pivot.
    const Vector3 holderAt =
        data.upgrades.empty() ? Vector3(0, 0, 0) : data.upgrades.front().look.at.position;
    // Holding all variants under one object lets a single animator pop whichever is showing. With
    // no variants the holder sits at the origin.
    Object& holder = engine::CreateObject("Variants", &object);
    holder.transform().localPosition = holderAt;
    AddBounce(holder);
    section.holderAnim = holder.GetComponent<engine::Animator>();
    bool flat = false;
    for (const Variant& v : data.upgrades) {
        Object& variant = engine::CreateObject(v.look.name, &holder);
        // The first variant ends up at zero. With the holder at (2, 0, 3), a variant given at
        // (2.5, 0, 3) is placed at (0.5, 0, 0), so on screen it stands where the data says.
        variant.transform().localPosition = v.look.at.position - holderAt;
        variant.transform().localRotation = engine::EulerDegrees(v.look.at.rotation);
        AddPicture(variant, v.look.picture, v.look.pivot, ppu, VariantOrder(v));
        auto& item = variant.AddComponent<UpgradableItem>();
        item.price = v.price;
        item.reward = v.reward;
        if (!v.icon.empty()) item.icon = engine::Resources::Load<engine::Sprite>(v.icon);
        AddBounce(variant);
        variant.SetActive(v.active);
        // A single rug among the variants marks the section as flat, and its sparkle then starts
        // 0.4 above the holder instead of 1.6, close to the floor.
        flat = flat || v.kind == "rug";
    }

    // The floating button (btnObj); a station's shows its hire or plus button.
    Object& button = engine::CreateObject("Button", &object);
    button.transform().localPosition = data.button;
    section.btnObj = &button;
    // The hire and plus buttons hang below the floating button, so its position is subtracted:
    // with the button at (1, 2, 0), a hire button given at (1.5, 2, 0) sits at (0.5, 0, 0). The
    // spawn point hangs below the section and needs no such step.
    if (data.station) {
        auto& station = object.AddComponent<UpgradableStation>();
        Object& spawn = engine::CreateObject("ClientSpawnPoint", &object);
        spawn.transform().localPosition = data.spawnPoint;
        station.clientSpawnPoint = &spawn;
        Object& hire = engine::CreateObject("HireButton", &button);
        hire.transform().localPosition = data.hireButton - data.button;
        // Buttons use a fixed 100 pixels per unit rather than the shop's scale, so they are
        // equally large in every shop.
        AddPicture(hire, "UI/hire_button", {0.5f, 0.5f}, 100, kButtonOrder);
        Object& plus = engine::CreateObject("PlusButton", &button);
        plus.transform().localPosition = data.plusButton - data.button;
        AddPicture(plus, "UI/plus_button", {0.5f, 0.5f}, 100, kButtonOrder);
        // A new station starts with the hire button showing and the plus button hidden; both
        // references are kept so that the two can be swapped.
        plus.SetActive(false);
        station.hireBtn = &hire;
        station.plusBtn = &plus;
    } else {
        // Here the picture sits on the button object itself, while a station leaves that object
        // bare and puts the pictures on its two children.
        AddPicture(button, "UI/section_button", {0.5f, 0.5f}, 100, kButtonOrder);
    }

    if (!data.vfx.empty())
        BuildSparkle(object, data.vfx, holderAt + Vector3(0, flat ? 0.4f : 1.6f, 0), section);
}

void BuildChair(Object& root, const ShopScene& shop) {
    Object& chairObject = engine::CreateObject(shop.chairName, &root);
    chairObject.transform().localPosition = shop.chairPosition;
    auto& animator = chairObject.AddComponent<engine::Animator>();
    // The chair stays reclined while the shop is hidden for the drawing.
    animator.keepStateOnDisable = true;
    // The controller's clips turn the chair itself and a child called "BackRest", so the chair
    // only reclines if the shop's data has a part with that name.
    animator.SetController(TattooChairController());
    for (const ChairPart& part : shop.chairParts) {
        Object& object = engine::CreateObject(part.name, &chairObject);
        object.transform().localPosition = Vector3(part.offset.x, part.offset.y, 0);
        AddPicture(object, part.picture, part.pivot, shop.pixelsPerUnit, part.sortingOrder);
    }
    Object& seatAt = engine::CreateObject("CustomerPoint", &chairObject);
    // A child of the chair, so it follows when the chair turns. The position is made relative by
    // subtracting the chair's.
    seatAt.transform().localPosition = shop.customerPoint - shop.chairPosition;
    auto& chair = chairObject.AddComponent<TattooChair>();
    chair.anim = &animator;
    chair.customerPoint = &seatAt;
}

// Every picture BuildShop loads, so a load of the shop can decode them ahead of its build.
std::vector<std::string> PicturesOf(const ShopScene& shop) {
    std::vector<std::string> pictures;
    auto add = [&](const std::string& path) {
        // The banner and the icons may be left out of the data, so empty paths are skipped here. A
        // picture used twice is listed twice.
        if (!path.empty()) pictures.push_back(path);
    };
    add(shop.banner);
    for (const Picture& p : shop.room) add(p.picture);
    for (const ChairPart& part : shop.chairParts) add(part.picture);
    for (const Section& section : shop.sections) {
        for (const Variant& v : section.upgrades) {
            add(v.look.picture);
            add(v.icon);
        }
    }
    return pictures;
}

void BuildShop(engine::Scene& scene, const ShopScene& shop) {
    const int32_t upgradeLayer = GameLayers::Upgrade;
    // A root object placed directly in the scene being loaded; everything else in the shop hangs
    // below it.
    Object& root = engine::Runtime::Get().CreateObject(shop.label + "Shop", nullptr, &scene);
    auto& upgradesShop = root.AddComponent<UpgradesShop>();
    upgradesShop.unlocked = shop.unlocked;
    upgradesShop.location = shop.location;
    upgradesShop.price = shop.price;
    upgradesShop.bannerColor = shop.bannerColor;
    if (!shop.banner.empty()) upgradesShop.shopBanner = engine::Resources::Load<engine::Sprite>(shop.banner);

    Object& room = engine::CreateObject("Room", &root);
    // Lets the hide and show lists refer to room pieces by name. If two pieces share a name, the
    // later one is found, so a piece to be hidden or shown needs a name of its own.
    std::map<std::string, Object*> byName;
    for (const Picture& piece : shop.room) {
        Object& object = engine::CreateObject(piece.name, &room);
        Place(object, piece.at);
        // The piece's own scale and order win where the data gives them. Otherwise the shop's
        // scale is used and the order comes from the depth, so a piece at z 4 gets -40.
        AddPicture(object, piece.picture, piece.pivot, piece.pixelsPerUnit.value_or(shop.pixelsPerUnit),
                   piece.sortingOrder.value_or(DepthOrder(piece.at.position.z)));
        byName[piece.name] = &object;
    }
    // Turns names into references to the objects just made, so it can run only after the loop over
    // the room. An unknown name is logged and skipped, and the shop is built all the same.
    auto listed = [&](const std::vector<std::string>& names, std::vector<engine::Ref<Object>>& into) {
        for (const std::string& name : names) {
            if (auto it = byName.find(name); it != byName.end()) {
                into.emplace_back(it->second);
            } else {
                engine::Log::Error("ShopWorld: '" + shop.sceneName + "' lists '" + name +
                                   "', which is not a room piece");
            }
        }
    };
    listed(shop.hideObjects, upgradesShop.hideObjects);
    listed(shop.showObjects, upgradesShop.showObjects);

    Object& overview = engine::CreateObject("CamPosition", &root);
    Place(overview, shop.overview);
    upgradesShop.camPosition = &overview;
    Object& entrance = engine::CreateObject("Entrance", &root);
    entrance.transform().localPosition = shop.entrance;
    upgradesShop.entrance = &entrance;

    BuildChair(root, shop);

    // This holder keeps the root's origin, so section positions and room positions share one
    // coordinate space.
    Object& sections = engine::CreateObject("Sections", &root);
    for (const Section& section : shop.sections)
        BuildSection(sections, section, shop.pixelsPerUnit, upgradeLayer);
}

// The portrait screen is narrow and the door stands near the side wall: the home view's vertical
// field of view is the narrowest (from 60 degrees up) that keeps the doorway on screen, from the
// floor to a door's height and a door's half-width either side of the entrance, seen from the
// home placement on the reference layout (540 x 960). Tattooing happens on its own screen, so
// the world's job at home is to show the whole parlour, the door and the chair.
float HomeFieldOfView(const ShopHomeView& home, const std::optional<Vector3>& entrance) {
    constexpr float kMinimum = 60, kMaximum = 110, kAspect = 540.0f / 960.0f;
    constexpr float kDoorHalfWidth = 1.1f, kDoorHeight = 4.6f, kMargin = 1.03f;
    // Without a usable shop there is no doorway to fit, so the narrowest view is used.
    if (!entrance) return kMinimum;
    // The rig's rotation comes first and the camera's own is applied inside it, just as the two
    // nested objects in BuildShopWorld combine; the eye on the next line follows the same nesting.
    const engine::Quaternion rotation =
        engine::EulerDegrees(home.rigRotation) * engine::EulerDegrees(home.cameraLocalRotation);
    const Vector3 eye = home.rigPosition + engine::EulerDegrees(home.rigRotation) * home.cameraLocalPosition;
    // The inverse turns world directions into the camera's own axes, where z is the distance ahead
    // and x and y are the offsets on screen.
    const engine::Quaternion toView = glm::inverse(rotation);
    // Kept as the tangent of half the angle so that it compares directly with offset over
    // distance. It starts at tan 30, about 0.577, which makes 60 degrees the lower limit.
    float needed = std::tan(glm::radians(kMinimum / 2));
    for (const Vector3& offset :
         {Vector3(-kDoorHalfWidth, 0, 0), Vector3(kDoorHalfWidth, 0, 0),
          Vector3(-kDoorHalfWidth, kDoorHeight, 0), Vector3(kDoorHalfWidth, kDoorHeight, 0)}) {
        const Vector3 view = toView * (*entrance + offset - eye);
        // A corner beside or behind the camera has no sensible projection: dividing by a distance
        // near zero would ask for a huge angle, and a negative one would give a false result.
        if (view.z <= 0.1f) continue;
        // The width is divided by the aspect as well, since the angle is vertical and the screen
        // narrower than high. A corner at x 3, y 1 and 6 ahead needs 1.03 * 3 / (6 * 0.5625),
        // about 0.916, sideways and only 0.172 upwards; the larger one gives about 85 degrees.
        needed = std::max(
            {needed, kMargin * std::abs(view.x) / (view.z * kAspect), kMargin * std::abs(view.y) / view.z});
    }
    // Turns the half-angle's tangent back into a full angle. The upper limit takes precedence over
    // keeping the doorway in view.
    return std::min(kMaximum, glm::degrees(2 * std::atan(needed)));
}

}  // namespace

// ---------------------------------------------------------------- public

std::shared_ptr<const engine::AnimatorController> TattooChairController() {
    static const auto controller = [] {
        using engine::Interpolation;
        const Vector3 upright{0, 0, 0}, reclined{22, 0, 0}, towardsDoor{0, 28, 0};
        auto idle = engine::AnimationClip::Builder("ChairIdle")
                        .Rotation("", {{0, upright}})
                        .Rotation("BackRest", {{0, upright}})
                        .Length(1)
                        .Build();
        // The chair turns to the door, waits until 1.6 s and is back at 2.3 s. The back rest
        // starts down at 2.0 s, before the turn is over, and ends at 2.6 s in the pose "Seated"
        // holds, so that change does not show.
        auto walkIn =
            engine::AnimationClip::Builder("ChairWalkIn")
                .Rotation("", {{0, upright}, {0.5f, towardsDoor}, {1.6f, towardsDoor}, {2.3f, upright}},
                          Interpolation::Smooth)
                .Rotation("BackRest", {{0, upright}, {2.0f, upright}, {2.6f, reclined}},
                          Interpolation::Smooth)
                .Build();
        // A held pose: each track has one key, so the length and the loop merely keep the state
        // running until the trigger comes.
        auto seated = engine::AnimationClip::Builder("ChairSeated")
                          .Rotation("", {{0, upright}})
                          .Rotation("BackRest", {{0, reclined}})
                          .Length(1)
                          .Loop()
                          .Build();
        // The order is reversed on the way out: the back rest is upright at 0.5 s, and only then
        // does the chair turn. It ends in the idle pose, ready for "Idle".
        auto walkOut = engine::AnimationClip::Builder("ChairWalkOut")
                           .Rotation("BackRest", {{0, reclined}, {0.5f, upright}}, Interpolation::Smooth)
                           .Rotation("",
                                     {{0, upright},
                                      {0.5f, upright},
                                      {0.9f, towardsDoor},
                                      {1.7f, towardsDoor},
                                      {2.2f, upright}},
                                     Interpolation::Smooth)
                           .Build();
        // Each trigger, exit time and duration belongs to the Transition named just before it, so
        // their order must be kept. Walking in can be cut short by "WalkOut" and the reverse;
        // those two blend over 0.2 s because the poses do not match midway.
        return engine::AnimatorController::Builder("TattooChair")
            .State("Idle", idle)
            .State("WalkIn", walkIn)
            .State("Seated", seated)
            .State("WalkOut", walkOut)
            .Transition("Idle", "WalkIn")
            .OnTrigger("WalkIn")
            .Transition("WalkIn", "WalkOut")
            .OnTrigger("WalkOut")
            .Duration(0.2f)
            .Transition("WalkIn", "Seated")
            .ExitTime(1)
            .Transition("Seated", "WalkOut")
            .OnTrigger("WalkOut")
            .Transition("WalkOut", "WalkIn")
            .OnTrigger("WalkIn")
            .Duration(0.2f)
            .Transition("WalkOut", "Idle")
            .ExitTime(1)
            .Build();
    }();
    return controller;
}

// Both configs in the result are set even when the list cannot be read; they are just empty then.
// A shop takes part only if it passed all the checks, and the order of the list is kept.
ShopWorldContent RegisterShopScenes(const std::string& listPath) {
    ShopWorldContent content;
    content.shops = std::make_shared<ShopsConfig>();
    std::vector<std::string> hireIds;
    if (const auto list = ReadJson(listPath)) {
        bool first = true;
        for (const json& entry : list->value("availableShops", json::array())) {
            auto shop = ReadShopScene(entry);
            if (!shop) continue;
            // The flag falls only after a usable shop, so if the first entry in the list is
            // dropped, the next good one supplies the home view.
            if (first) {
                content.home = shop->home;
                content.entrance = shop->entrance;
            }
            first = false;
            content.shops->availableShops.emplace_back(shop->sceneName);
            // Moves the shop's contents away, so everything needed from `shop` has to be read
            // above this line; below it, use `data`.
            auto data = std::make_shared<const ShopScene>(std::move(*shop));
            // The callback shares ownership of the data, so it outlives this function and the
            // scene can be built again each time it is loaded.
            engine::SceneManager::Register(data->sceneName,
                                           [data](engine::Scene& scene) { BuildShop(scene, *data); });
            engine::SceneManager::AddPrefetch(data->sceneName, PicturesOf(*data));
        }
        // Entries that are not strings are passed over; ids that no character matches are reported
        // later, in ReadHireCharacters.
        for (const json& id : list->value("hireCharacters", json::array()))
            if (id.is_string()) hireIds.push_back(id.get<std::string>());
    }
    if (content.shops->availableShops.empty())
        engine::Log::Error("ShopWorld: '" + listPath + "' names no usable shop");
    content.hireCharacters = ReadHireCharacters(hireIds);
    return content;
}

ShopWorldRig BuildShopWorld(engine::Scene& scene) {
    // The start-up check has read the shop list already when the game runs from the command line.
    std::optional<ShopWorldContent> checked = content::TakeCheckedShops();
    // Content from the check is moved out and used as it is, since its scenes are already
    // registered; reading the list again would repeat that work and its error lines.
    const ShopWorldContent content = checked ? std::move(*checked) : RegisterShopScenes();
    engine::Runtime& rt = engine::Runtime::Get();
    ShopWorldRig out;

    // The rig carries the position and rotation of the view, and the camera below it only its
    // local offset, so moving the rig takes the camera along.
    Object& rig = rt.CreateObject("CameraRig", nullptr, &scene);
    rig.transform().localPosition = content.home.rigPosition;
    rig.transform().localRotation = engine::EulerDegrees(content.home.rigRotation);
    Object& cameraObject = engine::CreateObject("Main Camera", &rig);
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = content.home.cameraLocalPosition;
    cameraObject.transform().localRotation = engine::EulerDegrees(content.home.cameraLocalRotation);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Worked out from the same home placement that was just given to the rig and the camera; if
    // one changes, the other has to follow or the doorway may leave the screen.
    camera.fieldOfView = HomeFieldOfView(content.home, content.entrance);
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 200;
    camera.fillsScreen = true;  // the room reaches every edge of a taller or wider screen
    // The night outside the lit room: a warm, dark plum.
    camera.backgroundColor = Color(0.085f, 0.06f, 0.08f, 1);
    out.rig = &rig;
    out.mainCamera = &camera;

    // A root object beside the rig rather than part of a shop. It shares both configs with the
    // content read above, so they live on after this function returns.
    Object& managerObject = rt.CreateObject("UpgradesManager", nullptr, &scene);
    auto& manager = managerObject.AddComponent<UpgradesManager>();
    manager.shopsConfig = content.shops;
    manager.hireCharactersConfig = content.hireCharacters;
    out.upgradesManager = &manager;
    return out;
}
