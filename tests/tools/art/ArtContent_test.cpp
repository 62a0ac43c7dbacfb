// The generated art against the authored JSON that names it: every picture a customer, shop,
// gun skin or interface entry names exists, decodes, and has the size and opaque skin the game
// relies on; the catalogues have the counts the game needs and unique identities.
//
// Reads what the build generated: $PARLOUR_GENERATED_DIR if set, else the build's folder.
// Pictures are decoded with libspng directly, independent of the engine's reader (PngFile.h).
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/PngFile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path GeneratedDir() {
    // An empty variable counts as unset, so the build's folder is used then too.
    if (const char* env = std::getenv("PARLOUR_GENERATED_DIR"); env && *env) return env;
    return PARLOUR_GENERATED_DIR;
}

fs::path ContentDir() {
    return PARLOUR_CONTENT_DIR;
}

// Reports failure through the value and does not throw: a missing file gives null and malformed
// text gives a discarded value, because the last argument of parse turns exceptions off. Neither
// is an object, so the tests check is_object() before they call at(), which would throw.
json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return json();
    return json::parse(in, nullptr, false);
}

// RGBA8, rows top-down as stored in the file; `ok` once decoded with a plausible size.
struct Picture : testing_support::PngPixels {
    bool ok = false;
    std::string error;
    // y counts up from the bottom row, as the game's textures and the JSON rectangles do
    [[nodiscard]] const uint8_t* At(int x, int yUp) const {
        // Flips the row and returns the pixel's four RGBA bytes. In a picture 10 wide and 8 high,
        // x 3 and yUp 0 select stored row 7, so the offset is (7 * 10 + 3) * 4 = 292. There is no
        // bounds check; the caller must keep both coordinates inside the picture.
        return &rgba[(static_cast<size_t>(height - 1 - yUp) * width + x) * 4];
    }
};

// Leaves ok false and puts the file's path and the reason in error, so that Expect can show them
// next to the entry that named the picture.
Picture Decode(const fs::path& file) {
    Picture p;
    std::string error;
    if (!testing_support::ReadPngFile(file, p, error)) {
        p.error = file.string() + ": " + error;
        return p;
    }
    // Both limits are inclusive: sides from 8 to 4096 pixels pass.
    p.ok = p.width >= 8 && p.height >= 8 && p.width <= 4096 && p.height <= 4096;
    if (!p.ok)
        p.error = file.string() + ": size " + std::to_string(p.width) + " x " + std::to_string(p.height);
    return p;
}

// Holds the parsed JSON and the decoded pictures for all tests of the suite. The data is static
// because the test framework builds a new fixture object for each test, and decoding the same
// pictures again each time would be wasted work.
class ArtContent : public ::testing::Test {
  protected:
    // Runs once before the first test. A file that can't be read causes no failure here; it shows
    // up in the tests that use it. The first four files are authored content, while guns.json and
    // ui.json come from the generated folder.
    static void SetUpTestSuite() {
        customers = ReadJson(ContentDir() / "customers" / "customers.json");
        shops = ReadJson(ContentDir() / "shops" / "shops.json");
        gunSkins = ReadJson(ContentDir() / "catalogue" / "gun_skins.json");
        strings = ReadJson(ContentDir() / "strings" / "en.json");
        guns = ReadJson(GeneratedDir() / "Guns" / "guns.json");
        ui = ReadJson(GeneratedDir() / "UI" / "ui.json");
    }

    // A resource path of the generated root, decoded once for the whole suite.
    static const Picture& Pic(const std::string& resourcePath) {
        // Failed decodes are cached as well, so a missing picture is looked up once but reported
        // for every entry that names it. References into a std::map survive later insertions, so a
        // caller may hold one picture while it asks for another.
        auto it = cache.find(resourcePath);
        if (it == cache.end())
            it = cache.emplace(resourcePath, Decode(GeneratedDir() / (resourcePath + ".png"))).first;
        return it->second;
    }

    // Checks a picture named by the JSON and reports the entry that names it.
    static const Picture& Expect(const std::string& path, const std::string& who) {
        const Picture& p = Pic(path);
        // This check does not stop the test, and a failed picture is still returned. Callers that
        // go on to read pixels must look at ok first or go through AllOpaque, which does so
        // itself.
        EXPECT_TRUE(p.ok) << who << " names " << path << ": " << p.error;
        return p;
    }

    // Takes the rectangle's lower left corner and its size, with y counted upwards. An undecoded
    // picture or a rectangle that leaves the picture gives false before any pixel is read. Every
    // pixel must have alpha 255; one softer pixel is enough to fail.
    static bool AllOpaque(const Picture& p, int x, int y, int w, int h) {
        if (!p.ok || x < 0 || y < 0 || x + w > p.width || y + h > p.height) return false;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                if (p.At(xx, yy)[3] != 255) return false;
        return true;
    }

    static inline json customers, shops, gunSkins, strings, guns, ui;
    static inline std::map<std::string, Picture> cache;
};

// Checks the rig first, because the customers are then tested against the parts and skin layers
// collected from it.
TEST_F(ArtContent, CustomerCatalogueHasEnoughUniqueCustomersWithTheirPictures) {
    ASSERT_TRUE(customers.is_object()) << "content/customers/customers.json is missing or malformed";
    const json& rig = customers.at("rig");
    std::map<std::string, json> parts, layers;
    // emplace returns false in second for a name that is already there, so a duplicate part fails
    // here and the first entry is kept.
    for (const json& p : rig.at("parts"))
        EXPECT_TRUE(parts.emplace(p.at("name").get<std::string>(), p).second) << p;
    for (const json& l : rig.at("skinLayers"))
        EXPECT_TRUE(layers.emplace(l.at("name").get<std::string>(), l).second) << l;
    for (const auto& [name, p] : parts) {
        // parents exist and the hierarchy has no cycle
        std::set<std::string> seen{name};
        // Walks up the parent chain until a part has no parent. If A names B and B names A, seen
        // holds A, then A and B, and the second insertion of A fails. Both assertions must come
        // before the loop's step: the first keeps parts[up] from creating an entry for an unknown
        // name, the second keeps a cycle from looping for ever.
        for (std::string up = p.value("parent", ""); !up.empty(); up = parts[up].value("parent", "")) {
            ASSERT_TRUE(parts.count(up)) << name << " has the unknown parent " << up;
            ASSERT_TRUE(seen.insert(up).second) << name << " is its own ancestor";
        }
    }
    for (const auto& [name, l] : layers) {
        // Must stop the test on an unknown part, since the lookup by [] below would add an empty
        // entry instead of failing.
        ASSERT_TRUE(parts.count(l.at("part").get<std::string>())) << "skin layer " << name;
        const json& size = parts[l.at("part")].at("size");
        const json& r = l.at("rect");
        // The rectangle is x, y, width, height, and may touch the edge: on a part 100 wide, x 60
        // with width 40 passes and width 41 fails.
        EXPECT_TRUE(r.at(0) >= 0 && r.at(1) >= 0 &&
                    r.at(0).get<int>() + r.at(2).get<int>() <= size.at(0).get<int>() &&
                    r.at(1).get<int>() + r.at(3).get<int>() <= size.at(1).get<int>())
            << "skin layer " << name << " rectangle leaves its part's picture";
    }
    for (const auto& [pose, poseData] : rig.at("poses").items()) {
        // A pose without offsets moves nothing. The object is kept in a variable because items()
        // only refers to it, and a temporary would be gone before the loop ran.
        const json offsets = poseData.value("offsets", json::object());
        for (const auto& [part, _] : offsets.items())
            EXPECT_TRUE(parts.count(part)) << pose << " moves " << part;
    }

    EXPECT_GE(customers.at("characters").size(), 10u);
    EXPECT_GE(customers.at("vip").size(), 3u);
    // Ids must be unique over all three lists, because they name the picture folders. Names are
    // compared only among characters and vip; hire characters leave the loop before that check.
    std::set<std::string> ids, names;
    for (const char* list : {"characters", "vip", "hireCharacters"})
        for (const json& c : customers.at(list)) {
            const std::string id = c.at("id").get<std::string>();
            EXPECT_TRUE(ids.insert(id).second) << "customer id " << id << " is used twice";
            EXPECT_FALSE(c.at("charName").get<std::string>().empty()) << id;
            for (const auto& [name, part] : parts) {
                // Each customer needs a picture of its own for every rig part, in exactly the size
                // the rig gives.
                const Picture& p = Expect("Customers/" + id + "/" + name, id);
                if (p.ok) {
                    EXPECT_EQ(p.width, part.at("size").at(0).get<int>()) << id << "/" << name;
                    EXPECT_EQ(p.height, part.at("size").at(1).get<int>()) << id << "/" << name;
                }
            }
            // Hire characters have body parts and a portrait but are not tested for tattoos, icon
            // or close-up.
            if (std::string(list) == "hireCharacters") {
                Expect(c.at("portrait").get<std::string>(), id);
                continue;
            }
            EXPECT_TRUE(names.insert(c.at("charName").get<std::string>()).second)
                << "two customers are called " << c.at("charName");
            // The flag repeats what the list already says, so the two must agree: true in vip and
            // false in characters.
            EXPECT_EQ(c.at("isVip").get<bool>(), std::string(list) == "vip") << id;
            const auto tattoos = c.at("tattoos").get<std::vector<std::string>>();
            ASSERT_FALSE(tattoos.empty()) << id << " has no skin for the finished tattoo";
            // A missing index means the first tattoo. The index must be below the count: with two
            // tattoos, 1 passes and 2 fails.
            EXPECT_LT(c.value("tattooIndex", 0), static_cast<int>(tattoos.size())) << id;
            for (const std::string& t : tattoos) {
                ASSERT_TRUE(layers.count(t)) << id << " names the unknown skin layer " << t;
                // The layer's rectangle comes from the rig and is shared by all customers, while
                // the skin picture is the customer's own. A clear pixel inside it would leave part
                // of the tattoo without skin beneath.
                const json& r = layers[t].at("rect");
                const Picture& skin = Expect("Customers/" + id + "/" + t + "_skin", id);
                EXPECT_TRUE(AllOpaque(skin, r[0], r[1], r[2], r[3]))
                    << id << ": the tattoo rectangle of " << t << " is not all skin";
            }
            const Picture& icon = Expect(c.at("charIcon").get<std::string>(), id);
            EXPECT_EQ(icon.width, icon.height) << id << " portrait is not square";
            const json& draw = c.at("drawSkin");
            const Picture& closeUp = Expect(draw.at("picture").get<std::string>(), id);
            const json& r = draw.at("canvasRect");
            // The drawing canvas has a fixed size of 512 x 512, so only its position may differ
            // between close-ups.
            EXPECT_EQ(r[2], 512) << id;
            EXPECT_EQ(r[3], 512) << id;
            EXPECT_TRUE(AllOpaque(closeUp, r[0], r[1], r[2], r[3]))
                << id << ": the drawing canvas does not lie on skin";
        }
}

// The drawing screen's close-up shows the limb the tattoo goes on, in the customer's skin: a calf
// ends in a sock at the ankle, an arm runs on in skin; a short sleeve covers an upper arm's top.
TEST_F(ArtContent, EachCloseUpShowsTheLimbTheTattooGoesOn) {
    // Maps a skin layer to its body part, to get from a customer's tattoo to the limb that the
    // close-up must show.
    std::map<std::string, std::string> partOf;
    for (const json& l : customers.at("rig").at("skinLayers"))
        partOf[l.at("name").get<std::string>()] = l.at("part").get<std::string>();
    // Splits a "#rrggbb" text into channels after dropping the first character: "#f6efe3" gives
    // 246, 239 and 227.
    auto hex = [](const std::string& text) {
        const unsigned v = static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16));
        return std::array<int, 3>{static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 255),
                                  static_cast<int>(v & 255)};
    };
    // Allows a difference of 2 per channel and ignores alpha.
    auto near = [](const uint8_t* px, std::array<int, 3> rgb) {
        return std::abs(px[0] - rgb[0]) <= 2 && std::abs(px[1] - rgb[1]) <= 2 &&
               std::abs(px[2] - rgb[2]) <= 2;
    };
    std::set<std::string> limbsSeen;
    for (const char* list : {"characters", "vip"})
        for (const json& c : customers.at(list)) {
            const std::string id = c.at("id").get<std::string>();
            const auto tattoos = c.at("tattoos").get<std::vector<std::string>>();
            const std::string part = partOf[tattoos.at(static_cast<size_t>(c.value("tattooIndex", 0)))];
            // Cuts the name at its first capital L or R, so "calfL" and "calfR" both become
            // "calf". A name with neither letter is kept whole.
            const std::string limb = part.substr(0, part.find_first_of("LR"));
            limbsSeen.insert(limb);
            const Picture& closeUp = Pic(c.at("drawSkin").at("picture").get<std::string>());
            ASSERT_TRUE(closeUp.ok) << id;
            const json& look = c.at("look");
            const auto skin = hex(look.at("skin").get<std::string>());
            const auto cream = hex("#f6efe3");
            EXPECT_TRUE(near(closeUp.At(384, 384), skin)) << id << ": the canvas does not lie on its skin";
            // At counts rows from the bottom, so this samples near the lower edge, where a calf
            // shows its sock.
            const uint8_t* ankle = closeUp.At(384, 16);
            // Comparing two truth values tests both directions: a calf must show the sock colour
            // here, and another limb must not.
            EXPECT_EQ(near(ankle, cream), limb == "calf") << id << " (" << part << "): sock at the bottom";
            if (limb == "upperArm") {
                const std::string top = look.at("top").get<std::string>();
                // The tops listed here have sleeves. For any other top the sample near the
                // shoulder must differ from the top's colour, so a sleeve drawn by mistake fails
                // too.
                const bool sleeve = top == "tee" || top == "hoodie" || top == "overalls";
                EXPECT_EQ(near(closeUp.At(384, 740), hex(look.at("topColor").get<std::string>())), sleeve)
                    << id << ": the sleeve over the shoulder";
            }
        }
    // The sets must be equal, so a limb that no customer uses fails the test, and so does one that
    // is not listed here.
    EXPECT_EQ(limbsSeen, (std::set<std::string>{"calf", "forearm", "upperArm"}))
        << "the content puts tattoos on every kind of limb";
}

TEST_F(ArtContent, EveryReactionHasSeveralEmojiAndAParticle) {
    ASSERT_TRUE(customers.is_object());
    // Shared by the four reactions, so an emoji can't serve two of them either. Particle pictures
    // are not entered, so reactions may share one.
    std::set<std::string> paths;
    for (const char* kind : {"love", "like", "annoyed", "mad"}) {
        const json& list = customers.at("emoji").at(kind);
        EXPECT_GE(list.size(), 2u) << kind;
        for (const json& e : list) {
            EXPECT_TRUE(paths.insert(e.get<std::string>()).second) << e << " is used twice";
            const Picture& p = Expect(e.get<std::string>(), std::string("emoji.") + kind);
            EXPECT_EQ(p.width, p.height) << e;
        }
        Expect(customers.at("reactionParticles").at(kind).get<std::string>(),
               std::string("reactionParticles.") + kind);
    }
}

// Follows each shop to its own scene file and checks that the names used there refer to things the
// scene, the strings or the picture folders really contain.
TEST_F(ArtContent, ShopsHaveTheirSectionsVariantsRoomsAndChairs) {
    ASSERT_TRUE(shops.is_object()) << "content/shops/shops.json is missing or malformed";
    ASSERT_TRUE(strings.is_object());
    // The order counts as well as the content, because the locations are compared as a vector at
    // the end.
    const std::vector<std::string> expected = {"SHOP_STREET", "SHOP_HARBOUR", "SHOP_NEON"};
    std::vector<std::string> locations;
    // regex_match needs the whole text to fit, so a short form such as "#fff" or a value with an
    // alpha pair fails.
    const std::regex colour("#[0-9a-fA-F]{6}");
    for (const json& shop : shops.at("availableShops")) {
        const std::string loc = shop.at("location").get<std::string>();
        locations.push_back(loc);
        EXPECT_TRUE(strings.contains(loc)) << loc << " has no English name";
        EXPECT_GE(shop.at("price").get<int>(), 0) << loc;
        EXPECT_TRUE(std::regex_match(shop.at("bannerColor").get<std::string>(), colour)) << loc;
        Expect(shop.at("shopBanner").get<std::string>(), loc);
        // The shop names its scene without an extension, relative to the content folder.
        const json scene = ReadJson(ContentDir() / (shop.at("scene").get<std::string>() + ".json"));
        ASSERT_TRUE(scene.is_object())
            << loc << ": scene file " << shop.at("scene") << " is missing or malformed";

        // Filled completely before the hide and show lists are read, so these may name an object
        // from anywhere in the room.
        std::set<std::string> roomNames;
        for (const json& obj : scene.at("room")) {
            EXPECT_TRUE(roomNames.insert(obj.at("name").get<std::string>()).second)
                << loc << " room " << obj.at("name");
            Expect(obj.at("picture").get<std::string>(), loc + " room");
        }
        for (const char* key : {"hideObjects", "showObjects"})
            for (const json& n : scene.at(key))
                EXPECT_TRUE(roomNames.count(n.get<std::string>())) << loc << " " << key << " " << n;
        std::set<std::string> chairParts;
        for (const json& part : scene.at("tattooChair").at("parts")) {
            chairParts.insert(part.at("name").get<std::string>());
            Expect(part.at("picture").get<std::string>(), loc + " chair");
        }
        // The chair must have exactly these two parts, neither fewer nor others; the set ignores
        // their order.
        EXPECT_EQ(chairParts, (std::set<std::string>{"BackRest", "Seat"})) << loc;
        for (const char* cam : {"camPosition"}) EXPECT_EQ(scene.at(cam).at("position").size(), 3u) << loc;

        const json& sections = scene.at("sections");
        EXPECT_GE(sections.size(), 6u) << loc;
        // Counted over the whole shop and compared after the loop, where each must be exactly 1.
        int carpets = 0, stations = 0;
        // Section ids need to be unique only within one shop, so different shops can use the same
        // id.
        std::set<std::string> ids;
        for (const json& s : sections) {
            const std::string id = s.at("idName").get<std::string>();
            EXPECT_TRUE(ids.insert(id).second) << loc << " section " << id << " twice";
            EXPECT_TRUE(strings.contains(s.at("sectionName").get<std::string>()))
                << loc << " " << id << " has no English name";
            // A comparison adds 1 when true and 0 when false.
            carpets += id == "Carpet";
            if (id == "Carpet") EXPECT_EQ(s.at("sectionName"), "SECTION_CARPET") << loc;
            // Only a station needs a spawn point, whose three numbers are its coordinates; camera
            // positions are required of every section.
            if (s.at("sectionType") == "Station") {
                ++stations;
                EXPECT_EQ(s.at("station").at("clientSpawnPoint").size(), 3u) << loc;
            }
            EXPECT_EQ(s.at("camPosition").at("position").size(), 3u) << loc << " " << id;
            const json& ups = s.at("upgrades");
            EXPECT_GE(ups.size(), 3u) << loc << " " << id;
            EXPECT_LE(ups.size(), 5u) << loc << " " << id;
            // Made anew for each section, so two sections may use the same variant name but one
            // section may not use it twice.
            std::set<std::string> names;
            for (const json& v : ups) {
                const std::string who = loc + " " + id + "/" + v.at("name").get<std::string>();
                EXPECT_TRUE(names.insert(v.at("name").get<std::string>()).second) << who << " twice";
                EXPECT_GE(v.at("price").get<int>(), 0) << who;
                EXPECT_GE(v.at("reward").get<int>(), 0) << who;
                Expect(v.at("picture").get<std::string>(), who);
                const Picture& icon = Expect(v.at("icon").get<std::string>(), who);
                EXPECT_EQ(icon.width, icon.height) << who << " icon is not square";
            }
        }
        EXPECT_EQ(carpets, 1) << loc;
        EXPECT_EQ(stations, 1) << loc;
    }
    EXPECT_EQ(locations, expected);
    // Shops refer to hire characters by id alone; their details are in the customers file, so each
    // id must be found there.
    std::set<std::string> artists;
    for (const json& a : customers.at("hireCharacters")) artists.insert(a.at("id").get<std::string>());
    EXPECT_FALSE(shops.at("hireCharacters").empty());
    for (const json& h : shops.at("hireCharacters"))
        EXPECT_TRUE(artists.count(h.get<std::string>())) << "hire character " << h;
}

// Compares the authored skins with the generated models. All models share one size and one needle
// tip, given once in guns.json, so every picture has to fit the same numbers.
TEST_F(ArtContent, EveryGunSkinHasAnIconAndAModelWithTheNeedleWhereTheMetadataSays) {
    ASSERT_TRUE(gunSkins.is_object());
    ASSERT_TRUE(guns.is_object()) << "Guns/guns.json was not generated";
    const json& skins = gunSkins.at("tattooGunSkins");
    EXPECT_EQ(skins.size(), 12u);
    EXPECT_EQ(guns.at("guns").size(), skins.size());
    const int w = guns.at("model").at("size").at(0), h = guns.at("model").at("size").at(1);
    // The tip may have a fraction; the cast drops it to get a pixel, so 40.7 becomes 40. The y
    // coordinate counts from the bottom, as At expects.
    const int tx = static_cast<int>(guns.at("model").at("needleTip").at(0).get<double>());
    const int ty = static_cast<int>(guns.at("model").at("needleTip").at(1).get<double>());
    std::set<std::string> icons;
    for (const json& s : skins) {
        const std::string name = s.at("nonLocalizedName").get<std::string>();
        EXPECT_TRUE(icons.insert(s.at("icon").get<std::string>()).second) << name;
        Expect(s.at("icon").get<std::string>(), name);
        const Picture& model = Expect(s.at("model").get<std::string>(), name);
        // Skips the pixel checks for a picture that failed to decode, which Expect has already
        // reported, so the other skins are still tested.
        if (!model.ok) continue;
        EXPECT_EQ(model.width, w) << name;
        EXPECT_EQ(model.height, h) << name;
        // the needle is drawn just above its tip, and nothing of the gun lies below it
        EXPECT_GT(model.At(tx, ty + 4)[3], 128) << name << ": no needle at the tip point";
        bool below = false;
        // Leaves a margin of five rows for soft edges: with the tip at y 20, rows 0 to 14 must be
        // fully clear. Any alpha above 0 counts as part of the gun.
        for (int y = 0; y < ty - 5; ++y)
            for (int x = 0; x < model.width; ++x) below |= model.At(x, y)[3] > 0;
        EXPECT_FALSE(below) << name << ": the gun reaches below its needle tip";
    }
}

// Goes from the generated list to the files, then checks that the list holds the names the
// interface needs. Extra pictures in the list are allowed.
TEST_F(ArtContent, InterfacePicturesExistInTheirListedSizesWithStraightAlpha) {
    ASSERT_TRUE(ui.is_object()) << "UI/ui.json was not generated";
    std::set<std::string> names;
    for (const json& p : ui.at("pictures")) {
        const std::string name = p.at("name").get<std::string>();
        // Noted before the picture is decoded, so a listed picture that can't be read fails once,
        // in Expect, and is not also reported as missing from the list.
        names.insert(name);
        const Picture& pic = Expect(p.at("picture").get<std::string>(), "ui " + name);
        if (!pic.ok) continue;
        EXPECT_EQ(pic.width, p.at("size").at(0).get<int>()) << name;
        EXPECT_EQ(pic.height, p.at("size").at(1).get<int>()) << name;
    }
    for (const char* needed : {"star_full",
                               "star_empty",
                               "cash",
                               "coin",
                               "video_badge",
                               "close",
                               "back",
                               "next",
                               "previous",
                               "settings",
                               "book",
                               "gun",
                               "store",
                               "reset",
                               "check",
                               "pen_small",
                               "pen_medium",
                               "pen_large",
                               "erase",
                               "vibration_on",
                               "vibration_off",
                               "lock",
                               "bubble",
                               "hand",
                               "hold_ring",
                               "gift_box",
                               "tip_jar",
                               "vip_crown",
                               "Particles/sparkle",
                               "Particles/heart",
                               "Particles/coin",
                               "splash"})
        EXPECT_TRUE(names.count(needed)) << "no interface picture " << needed;
    // A premultiplied export would darken every soft edge: the ring's antialiased teal edge keeps
    // its full colour at low alpha only when alpha is straight.
    const Picture& ring = Pic("UI/hold_ring_fill");
    ASSERT_TRUE(ring.ok);
    bool straight = false;
    // One faint pixel is enough as proof. A teal with green 180 at alpha 80 passes straight, since
    // 180 is above 140; premultiplied, its green would be about 56. Premultiplied colour can't
    // exceed its alpha, so no such pixel could pass.
    for (size_t i = 0; i + 3 < ring.rgba.size(); i += 4)
        straight |=
            ring.rgba[i + 3] > 0 && ring.rgba[i + 3] < 100 && ring.rgba[i + 1] > ring.rgba[i + 3] + 60;
    EXPECT_TRUE(straight);
}

// The result screen tints these shapes and the engine filters them linearly: they must stay white
// where they are clear, or each soft edge would blend towards black.
TEST_F(ArtContent, ResultShapesAreWhiteEvenWhereClearWithSoftEdges) {
    for (const char* name : {"star", "star_frame", "rays", "glow", "ring", "play", "dot"}) {
        const Picture& pic = Expect(std::string("UI/Result/") + name, name);
        if (!pic.ok) continue;
        // The two flags work in opposite ways: white must hold for every pixel, so one coloured
        // pixel clears it, while soft needs just one pixel that is neither clear nor opaque.
        bool white = true, soft = false;
        for (size_t i = 0; i + 3 < pic.rgba.size(); i += 4) {
            // Alpha is left out of this test on purpose of the rule above: fully clear pixels have
            // to be white as well.
            white &= pic.rgba[i] == 255 && pic.rgba[i + 1] == 255 && pic.rgba[i + 2] == 255;
            soft |= pic.rgba[i + 3] > 0 && pic.rgba[i + 3] < 255;
        }
        EXPECT_TRUE(white) << name;
        EXPECT_TRUE(soft) << name << " has hard edges";
    }
}

}  // namespace
