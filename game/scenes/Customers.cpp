/*
 * Reads the customer file into a body rig, customer definitions and reaction pictures, and builds
 * the objects that bring customers into the shop. LoadCustomers parses the rig first, because
 * clips, skin layers and customers refer to its parts by name. For each customer it makes clips at
 * that customer's own pace and a template whose build function creates the figure later, on
 * demand. Clips and figure must agree on object names, since the animation paths are made from
 * them. BuildCustomerFlow then sets up the manager, the door bell and the reaction bursts in the
 * scene.
 */
#include "game/scenes/Customers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "game/customers/AnimStateListener.h"
#include "game/customers/Character.h"
#include "game/customers/CharacterManager.h"
#include "game/customers/CharactersConfig.h"
#include "game/customers/SkinBonesAssignment.h"
#include "game/customers/TattooCloseUp.h"
#include "game/library/OnePurposeBehaviours.h"
#include "game/scenes/ShopWorld.h"

namespace content {
namespace {

using engine::Keyframe;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

// ---------------------------------------------------------------- authored data

struct PartDef {
    std::string name;
    std::string parent;  // empty: the body's root (Walker)
    std::string pose;    // empty: every pose; "standing" or "seated": only then
    Vector2 size{0, 0};
    Vector2 pivot{0, 0};   // pixels of the picture, y up
    Vector2 offset{0, 0};  // where the pivot sits in character space (pixels, y up, floor origin)
    // Drawing rank within the figure, turned into a sorting order by kOrderBase and kOrderStep:
    // rank 4 is drawn at 2 + 4 * 3 = 14.
    int32_t order = 0;
};

// A piece of skin drawn over one part, with the rectangle on it where the finished tattoo goes.
// Its picture is placed with the pivot of the part, so the two must be drawn to the same layout.
struct LayerDef {
    std::string name;
    std::string part;
    float rect[4] = {0, 0, 0, 0};  // x, y, w, h: pixels of the layer's picture, y up
};

// Measures of the bubble picture in pixels. The defaults stay in force for whatever the interface
// list does not give.
struct BubbleArt {
    Vector2 size{256, 232};
    float content[4] = {24, 60, 208, 148};  // x, y, w, h of the design's area
    Vector2 tail{40, 6};                    // the tail's tip: the bubble's anchor
};

// The body that all customers of one file share. Once ReadRig has returned, a part's parent is
// either empty or a part of the rig, and no chain of parents loops; PathOf and BuildModel recurse
// on the strength of that.
struct RigDef {
    float ppu = 100;
    std::vector<PartDef> parts;
    std::vector<LayerDef> layers;
    std::string bubbleParent = "head";
    Vector2 bubbleOffset{150, 690};
    std::map<std::string, Vector2> seated;  // seated offsets by part
    BubbleArt bubble;

    // Null for an unknown name and for an empty one, as ReadPart accepts no part without a name.
    // The pointer goes into the vector, so it must not be held while parts are still being added.
    [[nodiscard]] const PartDef* Part(const std::string& name) const {
        for (const PartDef& p : parts)
            if (p.name == name) return &p;
        return nullptr;
    }
    // When two layers share a name, the first one in the file is found.
    [[nodiscard]] const LayerDef* Layer(const std::string& name) const {
        for (const LayerDef& l : layers)
            if (l.name == name) return &l;
        return nullptr;
    }
    // "Walker/torso/head": the animator's path to a part.
    [[nodiscard]] std::string PathOf(const std::string& name) const {
        const PartDef* p = Part(name);
        if (!p) return {};
        // Climbs to the root and adds the names on the way back: a head under a torso without a
        // parent gives "Walker/torso/head". BuildModel has to name and nest its objects the same
        // way or the clips will not find them.
        return (p->parent.empty() ? std::string("Walker") : PathOf(p->parent)) + "/" + name;
    }
    // Rest position of a part under its parent, in world units.
    [[nodiscard]] Vector3 LocalRest(const PartDef& p) const {
        const PartDef* parent = p.parent.empty() ? nullptr : Part(p.parent);
        // Offsets are measured from the character's origin, so the parent's is taken off to get a
        // local position. With 100 pixels per unit, a head at (0, 600) on a torso at (0, 350) sits
        // at (0, 2.5).
        const Vector2 local = (p.offset - (parent ? parent->offset : Vector2(0, 0))) / ppu;
        return {local.x, local.y, 0};
    }
    // Position under the parent when seated; a part without a seated offset keeps its rest
    // position and simply moves along with its parent.
    [[nodiscard]] Vector3 LocalSeated(const PartDef& p) const {
        auto it = seated.find(p.name);
        if (it == seated.end()) return LocalRest(p);
        const PartDef* parent = p.parent.empty() ? nullptr : Part(p.parent);
        // The parent's rest offset is subtracted even if the parent has a seated offset of its
        // own. A child's seated offset is therefore authored as if the parent had stayed at rest;
        // the parent's own shift is added by the hierarchy.
        const Vector2 local = (it->second - (parent ? parent->offset : Vector2(0, 0))) / ppu;
        return {local.x, local.y, 0};
    }
};

// One customer as authored, after checking: the names in tattoos exist as layers of the rig, and
// tattooIndex points into that list, or is 0 when the list is empty.
struct CustomerDef {
    std::string id;
    std::string charName;
    bool isVip = false;
    std::vector<std::string> tattoos;  // skin layers, in Character::tattoos order
    int32_t tattooIndex = 0;
    std::string charIcon;
    engine::Color skinTone{0.85f, 0.63f, 0.45f, 1};
};

// "#rrggbb" as an opaque colour; anything else is no colour.
std::optional<engine::Color> ParseRgb(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        // Shifts one hex digit in at a time. "#ff8000" ends as 0xff8000, which splits into 255,
        // 128 and 0 and gives about (1, 0.5, 0).
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return engine::Color(static_cast<float>((value >> 16) & 255) / 255.0f,
                         static_cast<float>((value >> 8) & 255) / 255.0f,
                         static_cast<float>(value & 255) / 255.0f, 1);
}

// Per-customer sorting orders: three per rig order (part, its skin layer, the tattoo on it), so
// the layers of one figure never tie, starting in front of the chair (the room draws up to 1);
// the bubble is over everything in the room.
constexpr int32_t kOrderBase = 2;
// Rank 0 takes the orders 2, 3 and 4, rank 1 takes 5, 6 and 7, and so on.
constexpr int32_t kOrderStep = 3;
// Rig ranks up to 18 stay below this, with 2 + 18 * 3 + 2 = 58 for the tattoo; rank 19 would
// already reach 61 and draw into the bubble.
constexpr int32_t kBubbleOrder = 60;

// Walking and sitting, seconds and world units.
constexpr float kStepSeconds = 0.32f;  // one foot's step
constexpr float kBob = 0.07f;          // how far the body rises in a step
constexpr float kFootLift = 0.07f;
constexpr float kArmSway = 4.0f;    // degrees
constexpr float kTorsoSway = 1.5f;  // degrees
constexpr float kSitSeconds = 0.5f;
constexpr float kStandSeconds = 0.4f;
constexpr float kEventPad = 0.1f;  // the clip runs on a moment after its event
constexpr float kBreathSeconds = 3.0f;
constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------- reading

json ReadJson(const std::string& path) {
    const auto text = engine::Resources::LoadText(path);
    if (!text) return json(json::value_t::discarded);  // the store logged why
    json parsed = json::parse(*text, nullptr, false);
    // Both failures, no text and bad JSON, are logged by now, so a caller that gets a discarded
    // value should add no line of its own.
    if (parsed.is_discarded()) engine::Log::Error("Content: " + path + ".json is not valid JSON");
    return parsed;
}

std::string Text(const json& object, const char* key, const std::string& fallback = {}) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Nothing unless the value is an array of exactly two numbers, so callers can tell a missing pair
// from (0, 0).
std::optional<Vector2> Pair(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return std::nullopt;
    return Vector2((*it)[0].get<float>(), (*it)[1].get<float>());
}

// True only for exactly four numbers. When it returns false, `out` may already hold the first few
// values.
bool Quad(const json& object, const char* key, float out[4]) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_array() || it->size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        if (!(*it)[i].is_number()) return false;
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

// One entry of the rig's "parts"; none (logged) when it lacks a field or repeats a name in `rig`.
std::optional<PartDef> ReadPart(const json& p, const RigDef& rig, const std::string& file) {
    PartDef part;
    part.name = p.is_object() ? Text(p, "name") : "";
    const auto size = p.is_object() ? Pair(p, "size") : std::nullopt;
    const auto pivot = p.is_object() ? Pair(p, "pivot") : std::nullopt;
    const auto offset = p.is_object() ? Pair(p, "offset") : std::nullopt;
    // Looks among the parts read so far, so of two parts with the same name the first in the file
    // wins.
    if (part.name.empty() || !size || !pivot || !offset || rig.Part(part.name)) {
        engine::Log::Error("Content: " + file + ": rig part '" + part.name +
                           "' lacks a name, size, pivot or offset, or is named twice; left out");
        return std::nullopt;
    }
    part.parent = Text(p, "parent");
    part.pose = Text(p, "pose");
    part.size = *size;
    part.pivot = *pivot;
    part.offset = *offset;
    // Anything but a whole number leaves the rank at 0.
    if (auto o = p.find("order"); o != p.end() && o->is_number_integer()) part.order = o->get<int32_t>();
    return part;
}

void ReadParts(const json& r, const std::string& file, RigDef& rig) {
    if (auto it = r.find("parts"); it != r.end() && it->is_array()) {
        for (const json& p : *it) {
            // Parts are added one by one so that ReadPart sees the earlier ones. Parents are not
            // checked yet, since a part may come before its parent in the file.
            if (auto part = ReadPart(p, rig, file)) rig.parts.push_back(std::move(*part));
        }
    }
}

// A parent that is not a part (or a loop of parents) would leave a part out of the body: such a
// part hangs from the body's root instead.
void HangOrphansFromRoot(RigDef& rig, const std::string& file) {
    // Climbs from each part and remembers the names it meets. With A under B and B under A, the
    // climb from A comes back to A, so A is moved to the root; the later climb from B then ends at
    // A, and B stays under it.
    for (PartDef& part : rig.parts) {
        std::set<std::string> seen{part.name};
        for (const PartDef* p = rig.Part(part.parent); p; p = rig.Part(p->parent)) {
            if (!seen.insert(p->name).second) {
                engine::Log::Error("Content: " + file + ": rig part '" + part.name +
                                   "' is in a loop of parents");
                part.parent.clear();
                break;
            }
        }
        // Here the climb ended at once, because the named parent could not be found.
        if (!part.parent.empty() && !rig.Part(part.parent)) {
            engine::Log::Error("Content: " + file + ": rig part '" + part.name + "' names the parent '" +
                               part.parent + "', which is not a part; it hangs from the body's root");
            part.parent.clear();
        }
    }
}

void ReadSkinLayers(const json& r, const std::string& file, RigDef& rig) {
    if (auto it = r.find("skinLayers"); it != r.end() && it->is_array()) {
        for (const json& l : *it) {
            LayerDef layer;
            layer.name = l.is_object() ? Text(l, "name") : "";
            layer.part = l.is_object() ? Text(l, "part") : "";
            // The part must already be in the rig, hence the order in ReadRig. A rectangle without
            // width or height is refused because its sides become the size of the drawn tattoo.
            if (layer.name.empty() || !rig.Part(layer.part) || !Quad(l, "rect", layer.rect) ||
                layer.rect[2] <= 0 || layer.rect[3] <= 0) {
                engine::Log::Error("Content: " + file + ": skin layer '" + layer.name +
                                   "' lacks a name, a rig part or a tattoo rectangle; left out");
                continue;
            }
            rig.layers.push_back(std::move(layer));
        }
    }
}

// The bubble's parent part and offset; a parent that is not a part gives the body's root.
void ReadBubblePlace(const json& r, const std::string& file, RigDef& rig) {
    // Without a "bubble" object the defaults of RigDef stay: the head as parent and the offset
    // (150, 690). An empty parent in the file is valid and means the body's root, so it is not
    // logged.
    if (auto it = r.find("bubble"); it != r.end() && it->is_object()) {
        rig.bubbleParent = Text(*it, "parent", rig.bubbleParent);
        if (auto offset = Pair(*it, "offset")) rig.bubbleOffset = *offset;
    }
    if (!rig.bubbleParent.empty() && !rig.Part(rig.bubbleParent)) {
        engine::Log::Error("Content: " + file + ": the bubble's parent '" + rig.bubbleParent +
                           "' is not a part; it hangs from the body's root");
        rig.bubbleParent.clear();
    }
}

void ReadSeatedOffsets(const json& r, const std::string& file, RigDef& rig) {
    if (auto poses = r.find("poses"); poses != r.end() && poses->is_object()) {
        if (auto seated = poses->find("seated"); seated != poses->end() && seated->is_object()) {
            if (auto offsets = seated->find("offsets"); offsets != seated->end() && offsets->is_object()) {
                for (const auto& [name, value] : offsets->items()) {
                    // Pair looks a value up by key, so the bare value is wrapped in a small object
                    // to reuse its checks.
                    json holder = json::object({{"v", value}});
                    auto offset = Pair(holder, "v");
                    // Names that are not parts must not get into the map: PutPose and OutsideClip
                    // dereference the result of rig.Part for its keys without a test.
                    if (!offset || !rig.Part(name)) {
                        engine::Log::Error("Content: " + file + ": seated offset of '" + name +
                                           "' is not usable");
                        continue;
                    }
                    rig.seated[name] = *offset;
                }
            }
        }
    }
}

RigDef ReadRig(const json& root, const std::string& file) {
    RigDef rig;
    // Without a usable "rig" an empty object takes its place; the readers below then find no
    // lists, and the result is a rig without parts rather than a failure.
    const json& r = root.contains("rig") && root["rig"].is_object() ? root["rig"] : json::object();
    if (r.empty()) engine::Log::Error("Content: " + file + " has no \"rig\"; customers have no body");
    // Zero and negative values are refused because positions and sizes are divided by this number.
    if (auto it = r.find("pixelsPerUnit"); it != r.end() && it->is_number() && it->get<float>() > 0)
        rig.ppu = it->get<float>();
    // The order is needed: parents can be resolved only once the parts are complete, and layers,
    // bubble and seated offsets are checked against the parts.
    ReadParts(r, file, rig);
    HangOrphansFromRoot(rig, file);
    ReadSkinLayers(r, file, rig);
    ReadBubblePlace(r, file, rig);
    ReadSeatedOffsets(r, file, rig);
    return rig;
}

// The bubble's picture data from the generated interface list; the defaults when it is absent.
BubbleArt ReadBubble() {
    BubbleArt art;
    static constexpr std::string_view kJson[] = {".json"};
    // Looked up before it is read, because an absent list is acceptable here and ReadJson would
    // have the store log it as an error.
    if (!engine::Resources::Locate("UI/ui", kJson)) return art;
    const json ui = ReadJson("UI/ui");
    if (ui.is_discarded() || !ui.contains("pictures") || !ui["pictures"].is_array()) return art;
    for (const json& p : ui["pictures"]) {
        if (!p.is_object() || Text(p, "name") != "bubble") continue;
        // Each measure replaces its default on its own, so an entry without a tail still supplies
        // its size.
        if (auto size = Pair(p, "size")) art.size = *size;
        if (auto tail = Pair(p, "tail")) art.tail = *tail;
        Quad(p, "content", art.content);
    }
    return art;
}

// Only a missing id rejects a customer. Other faults in the entry are logged or given a default,
// so that the customer can still appear. The list it stands in, not its isVip field, decides
// whether it is a VIP.
std::optional<CustomerDef> ReadCustomer(const json& c, const RigDef& rig, const std::string& file,
                                        bool vipList) {
    CustomerDef def;
    def.id = c.is_object() ? Text(c, "id") : "";
    if (def.id.empty()) {
        engine::Log::Error("Content: " + file + ": a customer without an id; left out");
        return std::nullopt;
    }
    def.charName = Text(c, "charName", def.id);
    def.isVip = vipList;
    if (auto v = c.find("isVip"); v != c.end() && v->is_boolean() && v->get<bool>() != vipList)
        engine::Log::Error("Content: " + file + ": customer '" + def.id + "' says isVip " +
                           (v->get<bool>() ? "true" : "false") + " in the " + (vipList ? "VIP" : "regular") +
                           " list; the list decides");
    def.charIcon = Text(c, "charIcon");
    if (auto t = c.find("tattoos"); t != c.end() && t->is_array()) {
        for (const json& layer : *t) {
            const std::string name = layer.is_string() ? layer.get<std::string>() : "";
            // Unknown layers are dropped here because CustomerModel::Pictures and BuildModel
            // dereference the layer without checking it again.
            if (!rig.Layer(name)) {
                engine::Log::Error("Content: " + file + ": customer '" + def.id + "' lists the skin layer '" +
                                   name + "', which the rig does not have; left out");
                continue;
            }
            def.tattoos.push_back(name);
        }
    }
    if (auto i = c.find("tattooIndex"); i != c.end() && i->is_number_integer())
        def.tattooIndex = i->get<int32_t>();
    if (auto look = c.find("look"); look != c.end() && look->is_object() && look->contains("skin")) {
        // A "skin" value that is not a string reads as empty text, which is no colour either, so
        // it ends in the same error and the default tone.
        const std::optional<engine::Color> tone = ParseRgb(Text(*look, "skin"));
        if (tone) {
            def.skinTone = *tone;
        } else {
            engine::Log::Error("Content: " + file + ": customer '" + def.id +
                               "' has a skin colour that is not #rrggbb; a medium tone is used");
        }
    }
    // Checked after the unknown layers have gone: with three layers kept, 0 to 2 pass, while -1
    // and 3 are logged and become 0.
    if (def.tattoos.empty()) {
        engine::Log::Error("Content: " + file + ": customer '" + def.id +
                           "' has no skin layer for a tattoo; the finished drawing will not show on it");
        def.tattooIndex = 0;
    } else if (def.tattooIndex < 0 || def.tattooIndex >= static_cast<int32_t>(def.tattoos.size())) {
        engine::Log::Error("Content: " + file + ": customer '" + def.id + "' has tattooIndex " +
                           std::to_string(def.tattooIndex) + " outside its " +
                           std::to_string(def.tattoos.size()) + " skin layers; 0 is used");
        def.tattooIndex = 0;
    }
    return def;
}

// Loads the pictures in file order and leaves out the ones that fail, so the result holds no null
// sprites. It may be empty, which is logged but not fatal; a null `list`, as passed for a missing
// key, ends there too.
std::vector<std::shared_ptr<engine::Sprite>> ReadPictures(const json& list, const std::string& what,
                                                          const std::string& file) {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    if (!list.is_array()) {
        engine::Log::Error("Content: " + file + ": no " + what + " list");
        return out;
    }
    for (const json& p : list) {
        auto sprite = p.is_string() ? engine::Resources::Load<engine::Sprite>(p.get<std::string>()) : nullptr;
        if (sprite) out.push_back(std::move(sprite));  // a missing picture: the store logged it
    }
    if (out.empty()) engine::Log::Error("Content: " + file + ": the " + what + " list has no usable picture");
    return out;
}

// ---------------------------------------------------------------- clips

using Vec3Keys = std::vector<Keyframe<Vector3>>;

// A stable number in [0, 1) from an id: each customer's own pace, the same on every run.
float Hash01(const std::string& id) {
    // The 32-bit FNV-1a hash; the multiplication is meant to wrap, which unsigned arithmetic
    // allows. The remainder is at most 10006, so the result stays below 1.
    uint32_t h = 2166136261u;
    for (unsigned char ch : id) h = (h ^ ch) * 16777619u;
    return static_cast<float>(h % 10007u) / 10007.0f;
}

// The timing of one customer. The defaults go into the shared controller, whose timed clips are
// then overridden for each customer.
struct Pace {
    float walkSeconds = 2.8f;  // door to seat
    float breathSeconds = kBreathSeconds;
};

Pace PaceOf(const std::string& id, const CustomerStage& stage) {
    const float h = Hash01(id);
    const float speed = 3.3f + 0.8f * h;  // world units a second
    Pace pace;
    // Speeds run from 3.3 to just under 4.1 units a second. A way of 9.9 units takes 3 seconds
    // with a hash of 0 and about 2.7 with 0.5; the lower bound keeps a door close to the seat from
    // giving a walk too short to show.
    pace.walkSeconds = std::max(0.8f, glm::length(stage.entrance - stage.seat) / speed);
    // A breath lasts between 2.55 and 3.45 seconds. Hashing the id with a suffix gives a second
    // number, so that the breath does not simply follow the walking speed.
    pace.breathSeconds = kBreathSeconds * (0.85f + 0.3f * Hash01(id + "#"));
    return pace;
}

// The keys of one walk and the limbs' swing along it, appended to the tracks it moves.
struct WalkTracks {
    // Position keys for the walker and the calves, rotation keys for the torso and the arms. The
    // calf tracks stay empty when the rig has no such part.
    Vec3Keys walker, torsoRotation, leftArm, rightArm, leftCalf, rightCalf;
};

// Samples a straight walk from `from` to `to`, starting at t0, and adds the bob and swing to it.
// Keys are appended, so a track that already has some must end before t0.
void AddWalk(WalkTracks& tracks, const RigDef& rig, float t0, float seconds, Vector3 from, Vector3 to) {
    // The walk is cut into whole steps so that it ends with both feet down. 2.8 seconds at 0.32 a
    // step is 8.75, rounded to 9 steps of about 0.311 seconds; at least one step is made however
    // short the walk is.
    const int32_t steps = std::max(1, static_cast<int32_t>(std::lround(seconds / kStepSeconds)));
    const float step = seconds / static_cast<float>(steps);
    constexpr int32_t kKeysPerStep = 6;
    const int32_t keys = steps * kKeysPerStep;
    const PartDef* calfLeft = rig.Part("calfLeft");
    const PartDef* calfRight = rig.Part("calfRight");
    // Runs up to and including the last key, so both end points are hit: 9 steps give 54 intervals
    // and 55 keys.
    for (int32_t k = 0; k <= keys; ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(keys);
        const float t = t0 + seconds * u;
        const float phase = kPi * (t - t0) / step;  // half a turn per step
        // Zero at the start, at the end and between steps. The figure is therefore practically at
        // rest where the walk meets the keys before and after it.
        const float s = std::sin(phase);
        Vector3 p = glm::mix(from, to, u);
        // The sine changes sign from step to step; its absolute value makes the body rise in each
        // of them.
        p.y += kBob * std::abs(s);
        tracks.walker.push_back({t, p});
        tracks.torsoRotation.push_back({t, {0, 0, -kTorsoSway * s}});
        tracks.leftArm.push_back({t, {0, 0, kArmSway * s}});
        tracks.rightArm.push_back({t, {0, 0, kArmSway * s}});
        // Each foot lifts in every other step.
        const float lift = kFootLift * std::max(0.0f, s);
        // In the first step the sine is positive and the left calf lifts; in the second it is
        // negative and the right one does. The other calf stays at 0 meanwhile.
        const float otherLift = kFootLift * std::max(0.0f, -s);
        // A position key replaces the part's local position, so the lift has to be added to the
        // rest position.
        if (calfLeft) tracks.leftCalf.push_back({t, rig.LocalRest(*calfLeft) + Vector3(0, lift, 0)});
        if (calfRight) tracks.rightCalf.push_back({t, rig.LocalRest(*calfRight) + Vector3(0, otherLift, 0)});
    }
}

// Repeats the last value at `time`, so the track stays put until then. An empty track, of a calf
// the rig does not have, is left empty.
void Hold(Vec3Keys& keys, float time) {
    if (!keys.empty()) keys.push_back({time, keys.back().value});
}

// Writes the walk's tracks into a clip under construction.
void PutWalk(engine::AnimationClip::Builder& clip, const RigDef& rig, const WalkTracks& w) {
    clip.Position("Walker", w.walker);
    // Torso and arm tracks are filled whether or not the rig has those parts, so the part is
    // checked here; for the calves an empty track already says it is missing.
    if (rig.Part("torso")) clip.Rotation(rig.PathOf("torso"), w.torsoRotation);
    if (rig.Part("upperArmLeft")) clip.Rotation(rig.PathOf("upperArmLeft"), w.leftArm);
    if (rig.Part("upperArmRight")) clip.Rotation(rig.PathOf("upperArmRight"), w.rightArm);
    if (!w.leftCalf.empty()) clip.Position(rig.PathOf("calfLeft"), w.leftCalf);
    if (!w.rightCalf.empty()) clip.Position(rig.PathOf("calfRight"), w.rightCalf);
}

// Parts that move between standing and sitting, and the parts shown in only one of the poses.
void PutPose(engine::AnimationClip::Builder& clip, const RigDef& rig, float t0, float seconds, bool sitting) {
    // Used in both directions: `sitting` moves from rest to seated, otherwise from seated to rest.
    // The movement runs from t0 to t0 + seconds.
    for (const auto& [name, offset] : rig.seated) {
        const PartDef& part = *rig.Part(name);
        const Vector3 a = sitting ? rig.LocalRest(part) : rig.LocalSeated(part);
        const Vector3 b = sitting ? rig.LocalSeated(part) : rig.LocalRest(part);
        Vec3Keys keys{{0, a}};
        // A second key holds the start position until the movement begins. When t0 is 0, as in the
        // walk out, it would fall on the first key, so it is left out.
        if (t0 > 0) keys.push_back({t0, a});
        keys.push_back({t0 + seconds, b});
        clip.Position(rig.PathOf(name), keys, engine::Interpolation::Smooth);
    }
    // Parts of the two poses are exchanged halfway through the movement: after a walk of 2.8
    // seconds and with 0.5 for sitting, at 3.05.
    const float swap = t0 + seconds * 0.5f;
    for (const PartDef& part : rig.parts) {
        if (part.pose.empty()) continue;
        // Any pose name other than "seated" is treated as standing. Sitting down, a seated part is
        // off at 0 and on from the swap; a standing part does the reverse.
        const bool seatedPart = part.pose == "seated";
        clip.Active(rig.PathOf(part.name),
                    {{0, sitting ? !seatedPart : seatedPart}, {swap, sitting ? seatedPart : !seatedPart}});
    }
}

// Values the idle loop animates, back at rest (a walk starts from a still figure).
void PutIdleRest(engine::AnimationClip::Builder& clip, const RigDef& rig) {
    if (rig.Part("torso")) clip.Scale(rig.PathOf("torso"), {{0, {1, 1, 1}}});
    if (rig.Part("head")) clip.Rotation(rig.PathOf("head"), {{0, {0, 0, 0}}});
}

std::shared_ptr<const engine::AnimationClip> OutsideClip(const RigDef& rig, const Vector3& door) {
    engine::AnimationClip::Builder clip("Outside");
    // The waiting state puts the figure at the door and resets the parts that sitting moves or
    // exchanges, so a customer starts out standing.
    clip.Position("Walker", {{0, door}});
    for (const auto& [name, offset] : rig.seated)
        clip.Position(rig.PathOf(name), {{0, rig.LocalRest(*rig.Part(name))}});
    for (const PartDef& part : rig.parts)
        if (!part.pose.empty()) clip.Active(rig.PathOf(part.name), {{0, part.pose != "seated"}});
    PutIdleRest(clip, rig);
    return clip.Build();
}

std::shared_ptr<const engine::AnimationClip> WalkInClip(const RigDef& rig, const Vector3& door,
                                                        const Pace& pace) {
    engine::AnimationClip::Builder clip("WalkIn");
    WalkTracks walk;
    // The seat is the origin of the figure's space, which is why the walk ends at zero and the
    // door is given relative to the seat.
    AddWalk(walk, rig, 0, pace.walkSeconds, door, {0, 0, 0});
    const float seated = pace.walkSeconds + kSitSeconds;
    // The walk's keys stop when the customer reaches the seat, while the clip goes on through
    // sitting down; the extra keys keep limbs and walker in place until then.
    for (Vec3Keys* keys :
         {&walk.walker, &walk.torsoRotation, &walk.leftArm, &walk.rightArm, &walk.leftCalf, &walk.rightCalf})
        Hold(*keys, seated);
    PutWalk(clip, rig, walk);
    PutPose(clip, rig, pace.walkSeconds, kSitSeconds, true);
    PutIdleRest(clip, rig);
    // With a walk of 2.8 seconds the event comes at 3.3 and the clip ends at 3.4. The controller
    // leaves the state at the clip's end, so the event lies inside it.
    clip.Event(seated, 1, "Seated");
    clip.Length(seated + kEventPad);
    return clip.Build();
}

std::shared_ptr<const engine::AnimationClip> SeatedClip(const RigDef& rig, const Pace& pace) {
    engine::AnimationClip::Builder clip("Seated");
    // One loop is one breath. The first and last keys are equal, so the loop closes without a
    // jump; with 3 seconds the torso is tallest at 1.5 and the head leans furthest at 0.75 and
    // 2.25.
    const float t = pace.breathSeconds;
    if (rig.Part("torso"))
        clip.Scale(rig.PathOf("torso"), {{0, {1, 1, 1}}, {t * 0.5f, {1, 1.012f, 1}}, {t, {1, 1, 1}}},
                   engine::Interpolation::Smooth);
    if (rig.Part("head"))
        clip.Rotation(rig.PathOf("head"),
                      {{0, {0, 0, 0}},
                       {t * 0.25f, {0, 0, 2}},
                       {t * 0.5f, {0, 0, 0}},
                       {t * 0.75f, {0, 0, -2}},
                       {t, {0, 0, 0}}},
                      engine::Interpolation::Smooth);
    clip.Loop();
    clip.Length(t);
    return clip.Build();
}

std::shared_ptr<const engine::AnimationClip> WalkOutClip(const RigDef& rig, const Vector3& door,
                                                         const Pace& pace) {
    engine::AnimationClip::Builder clip("WalkOut");
    WalkTracks walk;
    // Still while standing up, then the walk back to the door.
    walk.walker.push_back({0, {0, 0, 0}});
    walk.torsoRotation.push_back({0, {0, 0, 0}});
    walk.leftArm.push_back({0, {0, 0, 0}});
    walk.rightArm.push_back({0, {0, 0, 0}});
    // Calves get a first key only if the rig has them, since PutWalk takes a track with keys as
    // proof that the part exists.
    if (const PartDef* calf = rig.Part("calfLeft")) walk.leftCalf.push_back({0, rig.LocalRest(*calf)});
    if (const PartDef* calf = rig.Part("calfRight")) walk.rightCalf.push_back({0, rig.LocalRest(*calf)});
    // The walk begins when standing up is over, at 0.4 seconds, and uses the same duration as the
    // walk in.
    AddWalk(walk, rig, kStandSeconds, pace.walkSeconds, {0, 0, 0}, door);
    PutWalk(clip, rig, walk);
    PutPose(clip, rig, 0, kStandSeconds, false);
    PutIdleRest(clip, rig);
    // 0.4 seconds of standing up and a walk of 2.8 put the event at 3.2 and the end of the clip at
    // 3.3.
    const float out = kStandSeconds + pace.walkSeconds;
    clip.Event(out, 4, "WalkedOut");
    clip.Length(out + kEventPad);
    return clip.Build();
}

// The state graph shared by the customers. A figure waits in Outside for the WalkIn trigger,
// passes to Seated when that clip is over, waits again for the WalkOut trigger and ends in Gone,
// which has no clip. WalkIn, Seated and WalkOut are replaced per customer by name, so renaming a
// clip here means renaming its override in LoadCustomers.
std::shared_ptr<const engine::AnimatorController> CustomerController(const RigDef& rig, const Vector3& door) {
    const Pace pace;
    return engine::AnimatorController::Builder("Customer")
        .State("Outside", OutsideClip(rig, door))
        .State("WalkIn", WalkInClip(rig, door, pace))
        .State("Seated", SeatedClip(rig, pace))
        .State("WalkOut", WalkOutClip(rig, door, pace))
        .State("Gone", nullptr)
        .Transition("Outside", "WalkIn")
        .OnTrigger("WalkIn")
        .Transition("WalkIn", "Seated")
        .ExitTime(1)
        .Transition("Seated", "WalkOut")
        .OnTrigger("WalkOut")
        .Transition("WalkOut", "Gone")
        .ExitTime(1)
        .Build();
}

// The chair's walk-in, timed to one customer's walk: it turns towards the door as the customer
// comes in, faces front again as they arrive and reclines as they sit. The angles are those of
// the chair's own clips (TattooChairController), which the other clips keep playing.
constexpr Vector3 kUpright{0, 0, 0};
constexpr Vector3 kReclined{16, 0, 0};
constexpr Vector3 kTowardsDoor{0, 28, 0};

std::shared_ptr<const engine::AnimationClip> ChairWalkInClip(float walkSeconds) {
    // For a walk of 2.8 seconds the chair faces the door from 0.5 to 1.8, is in front again at 2.6
    // and reclines from 2.8 to 3.4. The lower bounds keep the key times rising on short walks: at
    // 0.8 seconds the turn back starts at 0.6 and ends at 0.9.
    const float turnBack = std::max(0.6f, walkSeconds - 1.0f);
    const float front = std::max(turnBack + 0.3f, walkSeconds - 0.2f);
    const float seated = walkSeconds + kSitSeconds;
    return engine::AnimationClip::Builder("ChairWalkIn")
        .Rotation("", {{0, kUpright}, {0.5f, kTowardsDoor}, {turnBack, kTowardsDoor}, {front, kUpright}},
                  engine::Interpolation::Smooth)
        .Rotation("BackRest", {{0, kUpright}, {walkSeconds, kUpright}, {seated + 0.1f, kReclined}},
                  engine::Interpolation::Smooth)
        .Build();
}

// ---------------------------------------------------------------- models

// One customer's model data: what its template builds, and its pictures once first needed.
struct CustomerModel {
    // One rig object serves all models of a file and is const here, so a figure cannot alter the
    // body of another.
    std::shared_ptr<const RigDef> rig;
    CustomerDef def;
    std::shared_ptr<engine::AnimatorOverrideController> charAnimation;
    std::shared_ptr<engine::AnimatorOverrideController> chairAnimation;
    Vector3 door{0, 0, 0};  // the entrance, from the seat

    // The maps have an entry for each part and for each layer the customer lists, null where the
    // picture failed to load. BuildModel can therefore use at() without a check.
    struct Art {
        std::map<std::string, std::shared_ptr<engine::Sprite>> parts;   // by part name
        std::map<std::string, std::shared_ptr<engine::Sprite>> layers;  // by layer name
        std::shared_ptr<engine::Sprite> bubble;
        std::shared_ptr<engine::Sprite> portrait;
    };

    // A picture with the rig's pivot; null (the store logged why) when it cannot load.
    static std::shared_ptr<engine::Sprite> Picture(const std::string& path, Vector2 pivotPixels, float ppu) {
        auto texture = engine::Resources::Load<engine::Texture2D>(path);
        if (!texture) return nullptr;
        const Vector2 size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        // The pivot is passed as a fraction of the picture: (64, 32) in a picture of 256 by 128 is
        // (0.25, 0.25). The sprite is named after the last piece of the path; without a slash npos
        // + 1 wraps to 0 and the whole path is used.
        return engine::Sprite::Create(texture, {0, 0, texture->width(), texture->height()},
                                      pivotPixels / size, ppu, path.substr(path.find_last_of('/') + 1));
    }

    // Loaded for each build and held only by the built customer, so a customer's pictures can go
    // once they have left (the store hands back the same ones while they are still loaded).
    Art Pictures() const {
        Art a;
        const std::string folder = "Customers/" + def.id + "/";
        for (const PartDef& p : rig->parts) a.parts[p.name] = Picture(folder + p.name, p.pivot, rig->ppu);
        for (const std::string& name : def.tattoos) {
            const LayerDef& layer = *rig->Layer(name);
            // The skin picture gets the pivot of its part, so that both line up when placed at the
            // same point.
            a.layers[name] = Picture(folder + name + "_skin", rig->Part(layer.part)->pivot, rig->ppu);
        }
        // With the tail's tip as pivot, placing the bubble object places the tip.
        a.bubble = Picture("UI/bubble", rig->bubble.tail, rig->ppu);
        if (!def.charIcon.empty()) a.portrait = engine::Resources::Load<engine::Sprite>(def.charIcon);
        return a;
    }
};

engine::SpriteRenderer& AddRenderer(engine::Object& object, std::shared_ptr<engine::Sprite> sprite,
                                    int32_t order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingOrder = order;
    return renderer;
}

// Creates the figure under `root`: Rig holds Walker and Skin side by side. Walker carries the
// nested parts and usually the bubble with its design; Skin carries the skin layers, each with an
// empty tattoo renderer. Character receives references to the pieces that change during play.
// Pictures are loaded at each call, so building the same customer twice gives two independent
// figures.
void BuildModel(CustomerModel& model, engine::Object& root) {
    engine::Runtime& rt = engine::Runtime::Get();
    const RigDef& rig = *model.rig;
    const CustomerModel::Art art = model.Pictures();
    root.transform().SetLocalEulerAngles({0, 90, 0});
    auto& character = root.AddComponent<Character>();
    character.charName = model.def.charName;
    character.id = model.def.id;
    character.isVip = model.def.isVip;
    character.tattooIndex = model.def.tattooIndex;
    character.skinTone = model.def.skinTone;
    character.charIcon = art.portrait;
    character.chairAnimation = model.chairAnimation;
    character.charAnimation = model.charAnimation;

    engine::Object& rigObject = rt.CreateObject("Rig", &root);
    // Together with the root's 90 degrees this makes 270; under a parent turned by another 90,
    // like the Model object in BuildCustomerFlow, the figure comes full circle and faces as it was
    // drawn.
    rigObject.transform().SetLocalEulerAngles({0, 180, 0});
    engine::Object& walker = rt.CreateObject("Walker", &rigObject);
    // The figure starts at the door, where the Outside clip also puts it, so it does not flash up
    // on the seat.
    walker.transform().localPosition = model.door;

    // Parts, parents before children (the authored order need not be).
    std::map<std::string, engine::Object*> built;
    std::function<engine::Object*(const PartDef&)> part = [&](const PartDef& p) -> engine::Object* {
        // A part may have been built already as the parent of an earlier one; the map makes sure
        // it is created once. The recursion ends because HangOrphansFromRoot has removed loops and
        // unknown parents.
        if (auto it = built.find(p.name); it != built.end()) return it->second;
        engine::Object* parent = p.parent.empty() ? &walker : part(*rig.Part(p.parent));
        engine::Object& object = rt.CreateObject(p.name, parent);
        object.transform().localPosition = rig.LocalRest(p);
        AddRenderer(object, art.parts.at(p.name), kOrderBase + p.order * kOrderStep);
        // The figure starts standing, so parts of the seated pose are hidden until PutPose's keys
        // switch them on.
        if (p.pose == "seated") object.SetActive(false);
        built[p.name] = &object;
        return &object;
    };
    for (const PartDef& p : rig.parts) part(p);

    // The speech bubble, anchored by its tail. It carries no FaceCamera: it only shows while the
    // parlour camera rests at its home pose, square to the room but for a 10 degree tilt, and a
    // look-at turn points a quad's back (+z) at the camera here, so it would mirror the design in
    // the bubble and swing the bubble off its tail for a foreshortening of under 2 %.
    engine::Object* bubbleParent = rig.bubbleParent.empty() ? &walker : built.at(rig.bubbleParent);
    // Null when the bubble hangs from the walker; its offset then counts from the character's
    // origin.
    const PartDef* bubblePart = rig.Part(rig.bubbleParent);
    engine::Object& bubble = rt.CreateObject("Bubble", bubbleParent);
    // The offset is given in character space like those of the parts. With the default (150, 690),
    // a head at (0, 600) and 100 pixels per unit the bubble sits at (1.5, 0.9) from the head.
    const Vector2 bubbleLocal =
        (rig.bubbleOffset - (bubblePart ? bubblePart->offset : Vector2(0, 0))) / rig.ppu;
    bubble.transform().localPosition = {bubbleLocal.x, bubbleLocal.y, 0};
    character.bubbleImg = &AddRenderer(bubble, art.bubble, kBubbleOrder);
    engine::Object& design = rt.CreateObject("Design", &bubble);
    const BubbleArt& b = rig.bubble;
    const Vector2 contentCentre(b.content[0] + b.content[2] * 0.5f, b.content[1] + b.content[3] * 0.5f);
    // Measured from the tail, which is the bubble's pivot. With the defaults the centre is (128,
    // 134), less the tail (40, 6) gives (88, 128), or (0.88, 1.28) at 100 pixels per unit. The
    // square design is then 1.48 wide, the shorter side of its area.
    const Vector2 designLocal = (contentCentre - b.tail) / rig.ppu;
    design.transform().localPosition = {designLocal.x, designLocal.y, 0};
    auto& designRenderer = AddRenderer(design, nullptr, kBubbleOrder + 1);
    const float side = std::min(b.content[2], b.content[3]) / rig.ppu;  // designs are square
    designRenderer.size = {side, side};
    character.refTattoo = &designRenderer;
    bubble.SetActive(false);

    // Skin layers, each placed on its part's rest place and bound to the part when it starts.
    engine::Object& skin = rt.CreateObject("Skin", &rigObject);
    // Skin lies beside Walker and gets the same start position, so that layers and parts coincide
    // when the figure is built.
    skin.transform().localPosition = model.door;
    for (const std::string& name : model.def.tattoos) {
        const LayerDef& layer = *rig.Layer(name);
        const PartDef& p = *rig.Part(layer.part);
        // The object is named after its part, not after the layer, so two layers on one part have
        // objects of the same name.
        engine::Object& layerObject = rt.CreateObject(p.name, &skin);
        // Layers are not nested like the parts, so the full offset from the character's origin is
        // used instead of LocalRest.
        layerObject.transform().localPosition = Vector3(p.offset.x, p.offset.y, 0) / rig.ppu;
        AddRenderer(layerObject, art.layers.at(name), kOrderBase + p.order * kOrderStep + 1);
        layerObject.AddComponent<SkinBonesAssignment>().baseSkinRenderer = &walker;
        engine::Object& tattoo = rt.CreateObject("Tattoo", &layerObject);
        const Vector2 rectCentre(layer.rect[0] + layer.rect[2] * 0.5f, layer.rect[1] + layer.rect[3] * 0.5f);
        // The rectangle is measured from the picture's corner, the object from its pivot. A
        // rectangle (20, 30, 40, 60) with the pivot (30, 10) has its centre at (40, 60), which
        // gives (0.1, 0.5) and a size of 0.4 by 0.6 at 100 pixels per unit.
        const Vector2 tattooLocal = (rectCentre - p.pivot) / rig.ppu;
        tattoo.transform().localPosition = {tattooLocal.x, tattooLocal.y, 0};
        auto& tattooRenderer = AddRenderer(tattoo, nullptr, kOrderBase + p.order * kOrderStep + 2);
        tattooRenderer.size = {layer.rect[2] / rig.ppu, layer.rect[3] / rig.ppu};
        // Filled in the order of the customer's layer list, which is what makes tattooIndex pick
        // the intended one.
        character.tattoos.emplace_back(&tattooRenderer);
    }

    // The animator sits on Rig because the clips' paths start with "Walker", a child of this
    // object.
    auto& animator = rigObject.AddComponent<engine::Animator>();
    rigObject.AddComponent<AnimStateListener>();
    animator.SetController(model.charAnimation);  // playing from birth, so the spawn's trigger holds
    character.anim = &animator;
}

// ---------------------------------------------------------------- reactions

engine::ParticleSystem& MakeBurst(engine::Object& parent, const std::string& name, Vector3 position,
                                  std::shared_ptr<engine::Sprite> picture, bool hearts) {
    // Makes one reaction effect, switched off. Hearts rise out of a cone and sink only slightly;
    // the other kind flies out in all directions, spins and falls faster.
    engine::Object& object = engine::Runtime::Get().CreateObject(name, &parent);
    object.transform().localPosition = position;
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.looping = false;
    system.playOnAwake = true;  // every activation replays it
    // No steady stream: the particles come from the bursts alone.
    system.rateOverTime = 0;
    system.simulationSpace = engine::ParticleSimulationSpace::World;
    // In front of the bubble at 60 and its design at 61.
    system.sortingOrder = kBubbleOrder + 5;
    system.maxParticles = 48;
    system.endColor = {1, 1, 1, 0};
    if (hearts) {
        system.duration = 1.6f;
        system.bursts = {{0, 12, 1, 0.1f}, {0.35f, 8, 1, 0.1f}};
        system.startLifetime = {1.3f, 1.9f};
        system.startSpeed = {2.0f, 3.2f};
        system.startSize = {0.6f, 0.95f};
        system.startRotation = {-20, 20};
        system.gravity = {0, -0.6f, 0};
        system.shape.type = engine::ParticleShapeType::Cone;
        system.shape.radius = 1.0f;
        system.shape.angle = 45;
        system.sizeAtEnd = 0.75f;
    } else {
        system.duration = 1.2f;
        system.bursts = {{0, 16, 1, 0.1f}, {0.25f, 6, 1, 0.1f}};
        system.startLifetime = {0.8f, 1.3f};
        system.startSpeed = {2.4f, 3.8f};
        system.startSize = {0.45f, 0.75f};
        system.angularVelocity = {-200, 200};
        system.gravity = {0, -3.0f, 0};
        system.shape.type = engine::ParticleShapeType::Sphere;
        system.shape.radius = 0.5f;
        system.sizeAtEnd = 0.6f;
    }
    // If the picture did not load, the system's own sprite list is left untouched instead of
    // getting a null entry.
    if (picture) system.sprites = {std::move(picture)};
    // Once its last particle has gone the burst switches itself off; the next reaction switches it
    // on again, which replays it.
    object.AddComponent<VeskLibrary::DisableTimed>().disableAfterSeconds =
        system.duration + system.startLifetime.max;
    // Off until a reaction switches it on. After that it runs for the emission time plus the
    // longest particle life, 1.6 + 1.9 = 3.5 seconds for hearts and 1.2 + 1.3 = 2.5 for the
    // others.
    object.SetActive(false);
    return system;
}

}  // namespace

// ---------------------------------------------------------------- public

CustomerContent LoadCustomers(const std::string& path, const CustomerStage& stage) {
    CustomerContent out;
    // Created before anything can fail, so that callers get a configuration, though perhaps an
    // empty one, and never null.
    out.charactersConfig = std::make_shared<CharactersConfig>();
    const std::string file = path + ".json";
    const json root = ReadJson(path);
    if (root.is_discarded() || !root.is_object()) {
        if (!root.is_discarded()) engine::Log::Error("Content: " + file + " is not a JSON object");
        return out;
    }
    auto rig = std::make_shared<RigDef>(ReadRig(root, file));
    rig->bubble = ReadBubble();
    // Positions in the clips count from the seat, so the door is its distance from there.
    const Vector3 door = stage.entrance - stage.seat;
    const auto customerController = CustomerController(*rig, door);
    const auto chairController = TattooChairController();

    // One set for both lists: an id used by a regular customer cannot be used again by a VIP. The
    // regular list is read first and so has precedence.
    std::set<std::string> ids;
    auto readList = [&](const char* key, bool vipList, std::vector<CharactersConfig::Template>& into) {
        auto list = root.find(key);
        if (list == root.end() || !list->is_array() || list->empty()) {
            engine::Log::Error("Content: " + file + " has no \"" + key + "\" customers");
            return;
        }
        for (const json& c : *list) {
            auto def = ReadCustomer(c, *rig, file, vipList);
            if (!def) continue;
            if (!ids.insert(def->id).second) {
                engine::Log::Error("Content: " + file + ": the customer id '" + def->id +
                                   "' is used twice; left out");
                continue;
            }
            auto model = std::make_shared<CustomerModel>();
            model->rig = rig;
            model->def = *def;
            model->door = door;
            const Pace pace = PaceOf(def->id, stage);
            // Overrides the shared controller with clips of this customer's pace; Outside and Gone
            // remain common to all.
            model->charAnimation =
                std::make_shared<engine::AnimatorOverrideController>(def->id, customerController);
            model->charAnimation->Override("WalkIn", WalkInClip(*rig, door, pace))
                .Override("Seated", SeatedClip(*rig, pace))
                .Override("WalkOut", WalkOutClip(*rig, door, pace));
            model->chairAnimation =
                std::make_shared<engine::AnimatorOverrideController>(def->id + "Chair", chairController);
            // The chair clip is made from the same walking time, so that chair and customer stay
            // in step.
            model->chairAnimation->Override("ChairWalkIn", ChairWalkInClip(pace.walkSeconds));

            // What can be known about a customer without building it, such as the number of tattoo
            // places, is copied into the template.
            auto entry = std::make_shared<CharacterTemplate>();
            entry->charName = def->charName;
            entry->id = def->id;
            entry->isVip = def->isVip;
            entry->tattoosCount = static_cast<int32_t>(def->tattoos.size());
            entry->prefab.name = def->id;
            // The function shares ownership of the model, which therefore lives as long as the
            // template does. No body pictures are loaded until it is called.
            entry->prefab.build = [model](engine::Object& object) { BuildModel(*model, object); };
            into.push_back(std::move(entry));
        }
    };
    readList("characters", false, out.charactersConfig->characters);
    readList("vip", true, out.charactersConfig->vip);

    const json emoji = root.contains("emoji") ? root["emoji"] : json::object();
    // A missing key is passed on as a null value, so ReadPictures logs it. The key is tested first
    // because the brackets need it to exist on a const object.
    out.loveEmoji = ReadPictures(emoji.contains("love") ? emoji["love"] : json(), "love emoji", file);
    out.likeEmoji = ReadPictures(emoji.contains("like") ? emoji["like"] : json(), "like emoji", file);
    out.annoyedEmoji =
        ReadPictures(emoji.contains("annoyed") ? emoji["annoyed"] : json(), "annoyed emoji", file);
    out.madEmoji = ReadPictures(emoji.contains("mad") ? emoji["mad"] : json(), "mad emoji", file);

    const json particles = root.contains("reactionParticles") ? root["reactionParticles"] : json::object();
    auto particle = [&](const char* key) -> std::shared_ptr<engine::Sprite> {
        // An entry that is not an object is treated like a missing picture: one error line per
        // reaction and a null sprite, which MakeBurst accepts.
        const std::string picture = particles.is_object() ? Text(particles, key) : "";
        if (picture.empty()) {
            engine::Log::Error("Content: " + file + ": no reaction particle for '" + key + "'");
            return nullptr;
        }
        return engine::Resources::Load<engine::Sprite>(picture);
    };
    out.loveParticle = particle("love");
    out.likeParticle = particle("like");
    out.annoyedParticle = particle("annoyed");
    out.madParticle = particle("mad");
    return out;
}

// Builds the Customers object at the seat, with a Model child for the figures, and attaches the
// manager, the bell and the close-up to it. The content is copied from, so it may be used again;
// the returned flow holds the manager and both bursts for the caller to wire up.
CustomerFlow BuildCustomerFlow(engine::Scene& scene, const CustomerContent& customers,
                               engine::Ref<engine::SpriteRenderer> drawRef, const CustomerStage& stage) {
    engine::Runtime& rt = engine::Runtime::Get();
    engine::Object& root = rt.CreateObject("Customers", nullptr, &scene);
    // Puts the origin at the seat, matching the clips, in which a customer walks from the door to
    // zero.
    root.transform().localPosition = stage.seat;
    engine::Object& model = rt.CreateObject("Model", &root);
    model.transform().SetLocalEulerAngles({0, 90, 0});

    auto& manager = root.AddComponent<CharacterManager>();
    manager.model = &model;
    manager.drawRef = std::move(drawRef);
    manager.loveEmoji = customers.loveEmoji;
    manager.likeEmoji = customers.likeEmoji;
    manager.annoyedEmoji = customers.annoyedEmoji;
    manager.madEmoji = customers.madEmoji;
    // The manager gets the three pictures other than love. That one goes straight to the heart
    // burst below, while the other burst starts with the like picture.
    manager.likeMat = customers.likeParticle;
    manager.annoyedMat = customers.annoyedParticle;
    manager.madMat = customers.madParticle;

    auto& bell = root.AddComponent<engine::AudioSource>();
    bell.clip = engine::AudioSynth::DoorBell();
    bell.outputAudioMixerGroup = engine::AudioMixer::Default().FindGroup("SFX");
    manager.characterEnter = &bell;
    root.AddComponent<TattooCloseUp>().characters = &manager;

    // The reactions burst from above the customer's head as they stand up. Under the model, so they go
    // to whichever chair the customer sits in; turned back against the model's quarter turn.
    engine::Object& reactions = rt.CreateObject("Reactions", &model);
    reactions.transform().SetLocalEulerAngles({0, -90, 0});
    CustomerFlow flow;
    flow.characterManager = &manager;
    flow.heartVfx = &MakeBurst(reactions, "HeartVfx", {0, 5.4f, -0.4f}, customers.loveParticle, true);
    flow.otherVfx = &MakeBurst(reactions, "OtherVfx", {0, 5.2f, -0.4f}, customers.likeParticle, false);
    return flow;
}

}  // namespace content
