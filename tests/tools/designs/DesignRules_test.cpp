// The design generator's style rules: a small catalogue that keeps them all passes, and each rule
// broken on purpose stops the generator with the design's name and the reason.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// These tests run the design generator as a separate program, so they judge it as a build would,
// by its exit status and its stderr text. Each starts from a catalogue that passes, and most
// append one or more designs to its first page before handing it to the run helper. That helper
// writes the JSON to a temporary directory, runs the command and returns what it captured as
// strings. Broken rules are table rows fed to one parameterised test; cases whose message has
// another shape, or that compare drawn output, have tests of their own.
struct Outcome {
    int status = -1;
    std::string err;
    std::string drawn;  // the picture and bot plan of the design asked for, if any
};

// Writes `catalogue` and runs the generator on it; stderr is what it reports.
Outcome Generate(const json& catalogue, const std::string& extraArgs = "", const std::string& readBack = "") {
    testing_support::TempDir dir("parlour-design-rules");
    const auto content = dir.path() / "content";
    std::filesystem::create_directories(content);
    // The stream is a temporary, so it is flushed and closed at the end of this statement. A named
    // stream still open at the system call could leave the generator a truncated catalogue.
    std::ofstream(content / "catalogue.json") << catalogue.dump(1);
    const auto errFile = dir.path() / "stderr.txt";
    // Paths are single-quoted so that spaces survive the shell; a path holding a single quote
    // would end the quoting early. `extraArgs` goes in unquoted, so the shell splits it into
    // separate arguments.
    const std::string command = std::string("'") + PARLOUR_DESIGNS_BINARY + "' --jobs 2 --content '" +
                                content.string() + "' --out '" + (dir.path() / "out").string() + "' " +
                                extraArgs + " 2> '" + errFile.string() + "' > /dev/null";
    Outcome run;
    // This is the raw value from `std::system`, whose encoding of an exit code depends on the
    // platform, so the tests only compare it with 0.
    run.status = std::system(command.c_str());
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    if (!readBack.empty())
        for (const char* suffix : {".png", "_bot.json"}) {
            // The folder is fixed to Page01, so `readBack` can only name a design on the first
            // page. A file that was not written adds nothing and raises no error, which is why a
            // caller must check that `drawn` is not empty.
            std::ifstream f(dir.path() / "out" / "Tattoos" / "Page01" / (readBack + suffix),
                            std::ios::binary);
            run.drawn.append(std::istreambuf_iterator<char>(f), {});
        }
    return run;
}

// Two lesson designs on a page of the love theme and a one-design VIP pool, all within the rules.
json CleanCatalogue() {
    return json::parse(R"({
      "firstOnBoardingTattoo": "PalmTree", "fillOnBoardingTattoo": "BowlingBall",
      "groups": [
        {"name": "Page01", "kind": "regular", "theme": "love", "title": "Sweethearts",
         "palette": ["red", "pink", "purple", "white"],
         "designs": [
           {"name": "PalmTree", "motif": "palm_tree", "pen": 1},
           {"name": "BowlingBall", "motif": "bowling_ball", "pen": 1, "colors": ["purple"]},
           {"name": "Heart_01", "motif": "heart", "pen": 1, "colors": ["red"]}
         ]},
        {"name": "VIP", "kind": "vip", "designs": [
           {"name": "VipStar_01", "motif": "star", "pen": 1, "colors": ["yellow"]}
         ]}
      ]})");
}

// Returns a reference into the caller's catalogue, so a push_back here changes what is later
// generated. The parameter does not bind to a temporary: keep the catalogue in a local variable
// first.
json& Page(json& catalogue) {
    return catalogue["groups"][0]["designs"];
}

TEST(DesignRules, ACatalogueWithinTheRulesIsDrawn) {
    const Outcome run = Generate(CleanCatalogue());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("style:"), std::string::npos) << run.err;
}

// A leftover flag on a design without narrow areas changes nothing; --verbose says it can go.
TEST(DesignRules, ANarrowAreasFlagNoLongerNeededIsHarmlessAndNoted) {
    const json bolt =
        json::parse(R"({"name": "Bolt_01", "motif": "lightning_bolt", "pen": 1, "colors": ["red"]})");
    json plain = CleanCatalogue();
    Page(plain).push_back(bolt);
    const Outcome without = Generate(plain, "", "Bolt_01");
    for (const char* flag : {"open", "ink"}) {
        json flagged = CleanCatalogue();
        json d = bolt;
        d["narrowAreas"] = flag;
        Page(flagged).push_back(d);
        const Outcome with = Generate(flagged, "--verbose", "Bolt_01");
        EXPECT_EQ(with.status, 0) << with.err;
        // Two failed runs would both give empty strings and compare equal. This check, together
        // with the equality below, proves that both runs produced output.
        EXPECT_FALSE(with.drawn.empty());
        EXPECT_TRUE(with.drawn == without.drawn) << flag;
        EXPECT_NE(
            with.err.find("Bolt_01: note: \"narrowAreas\": \"" + std::string(flag) + "\" is not needed"),
            std::string::npos)
            << with.err;
    }
}

// `rule` becomes part of the test's name, so it must be unique in the table and use only
// characters GoogleTest accepts there. When several designs are planted, the last is the one the
// message must name.
struct Planted {
    const char* rule;
    std::vector<json> designs;  // added to page 1
    const char* reason;         // "" when the designs keep the rules
};

class DesignRulesBroken : public ::testing::TestWithParam<Planted> {};

TEST_P(DesignRulesBroken, StopTheGeneratorWithNameAndReason) {
    const Planted& p = GetParam();
    json catalogue = CleanCatalogue();
    for (const json& d : p.designs) Page(catalogue).push_back(d);
    const Outcome run = Generate(catalogue);
    // Tests the first character, not the pointer: an empty reason marks a row that must pass, and
    // it returns before a message is looked for.
    if (*p.reason == '\0') {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("style:"), std::string::npos) << run.err;
        return;
    }
    EXPECT_NE(run.status, 0) << run.err;
    const std::string name = p.designs.back().at("name").get<std::string>();
    // A substring search, so `reason` need only be the start of the generator's sentence. For the
    // SameDrawing row the text sought is "style: Heart_02: the same drawing as Heart_01".
    EXPECT_NE(run.err.find("style: " + name + ": " + p.reason), std::string::npos)
        << "expected \"" << name << ": " << p.reason << "\" in:\n"
        << run.err;
}

std::string RuleName(const ::testing::TestParamInfo<Planted>& info) {
    return info.param.rule;
}

// Drawn as small as a shield holds it, the mushroom's spots are narrower than the wide pen allows.
const json kNarrow = json::parse(
    R"({"name": "Mushroom_01", "motif": "mushroom", "layout": "shield", "colors": ["purple", "white", "pink"],
        "frame": ["red"]})");

// Takes the design by value, so the shared `kNarrow` stays as it is and calls can be nested. An
// existing key is replaced: setting "colors" on `kNarrow` turns its three colours into two.
json With(json d, const char* key, json value) {
    d[key] = std::move(value);
    return d;
}

// A heart and a star side by side: they overlap at full size and nearly touch a little smaller.
json Pair(double scale) {
    // The JSON library reads a list of pairs that start with a string as an object, while {"red"}
    // becomes a one-element array, the form the colour lists need.
    return json{{"name", "HeartStar_01"}, {"motif", "heart"},    {"motif2", "star"}, {"layout", "pair"},
                {"colors", {"red"}},      {"colors2", {"pink"}}, {"scale", scale}};
}

// The Heart_02 rows with pen 1 are measured against Heart_01 in the clean catalogue (heart, pen 1,
// red): pink is a recolour, red an identical copy, and a tilt of 20 another drawing. Changing
// Heart_01 there changes what these rows test. The pair rows depend on scale alone: 1.1 collides,
// 0.95 nearly touches and 0.8 stands apart, so the overlap mark is accepted at 1.1 and refused at
// 0.8.
INSTANTIATE_TEST_SUITE_P(
    Rules, DesignRulesBroken,
    ::testing::Values(
        Planted{"NarrowColourArea", {kNarrow}, "a pink area of"},
        // Inked, the narrow areas are solid outline colour; the spots' pink, asked for, is gone.
        Planted{"NarrowAreasInked", {With(kNarrow, "narrowAreas", "ink")}, "the colour pink is asked for"},
        Planted{"NarrowAreasInkedWithoutSpots",
                {With(With(kNarrow, "narrowAreas", "ink"), "colors", json{"purple", "white"})},
                ""},
        Planted{"UnusedColourSlot",
                {json::parse(R"({"name": "Heart_02", "motif": "heart", "colors": ["red", "pink"]})")},
                "the colour pink is asked for"},
        Planted{"OutsideThePalette",
                {json::parse(R"({"name": "Heart_02", "motif": "heart", "colors": ["blue"]})")},
                "the colour blue is outside the palette"},
        // A heart drawn too small to fill; left open, its highlight floats on skin.
        Planted{"HighlightOnSkin",
                {json::parse(R"({"name": "Heart_02", "motif": "heart", "colors": ["red"], "scale": 0.5,
                                 "layout": "badge",
                                 "highlight": true, "narrowAreas": "open"})")},
                "a highlight lies on bare skin"},
        Planted{"SameDrawing",
                {json::parse(R"({"name": "Heart_02", "motif": "heart", "pen": 1, "colors": ["pink"]})")},
                "the same drawing as Heart_01"},
        Planted{"FlaggedRecolour",
                {json::parse(R"({"name": "Heart_02", "motif": "heart", "pen": 1, "colors": ["pink"],
                                 "recolourOf": "Heart_01"})")},
                ""},
        Planted{"FlagOnAnotherDrawing",
                {json::parse(R"({"name": "Heart_02", "motif": "heart", "pen": 1, "colors": ["pink"],
                                 "tilt": 20, "recolourOf": "Heart_01"})")},
                "flagged as a recolour of Heart_01 but the drawings differ"},
        Planted{"IdenticalCopy",
                {json::parse(R"({"name": "Heart_02", "motif": "heart", "pen": 1, "colors": ["red"],
                                 "recolourOf": "Heart_01"})")},
                "an identical copy of Heart_01"},
        Planted{"PairCollides", {Pair(1.1)}, "the pair's motifs collide"},
        Planted{"PairOverlapsOnPurpose", {With(Pair(1.1), "overlap", "front")}, ""},
        Planted{"PairNearlyTouches", {Pair(0.95)}, "the pair's motifs nearly touch"},
        Planted{"PairApartButMarkedToOverlap",
                {With(Pair(0.8), "overlap", "front")},
                "the pair is marked to overlap but its motifs do not touch"}),
    RuleName);

// Kept out of the table because the message names the page, not the last design. One flagged
// recolour passes there as FlaggedRecolour, so it is the second that breaks the rule.
TEST(DesignRules, APageHoldsOneRecolourAtMost) {
    json catalogue = CleanCatalogue();
    Page(catalogue).push_back(json::parse(
        R"({"name": "Heart_02", "motif": "heart", "pen": 1, "colors": ["pink"], "recolourOf": "Heart_01"})"));
    Page(catalogue).push_back(json::parse(
        R"({"name": "Heart_03", "motif": "heart", "pen": 1, "colors": ["purple"], "recolourOf": "Heart_01"})"));
    const Outcome run = Generate(catalogue);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("style: Page01: 2 recolours on one page"), std::string::npos) << run.err;
}

TEST(DesignRules, ARecipeWordTheLetteringCannotDrawStopsTheGeneratorWithOneLine) {
    json catalogue = CleanCatalogue();
    Page(catalogue).push_back(json::parse(R"({"name": "HeartBanner_01", "motif": "heart", "layout": "banner",
        "colors": ["red"], "frame": ["white"], "word": "MOM&DAD"})"));
    const Outcome run = Generate(catalogue);
    EXPECT_NE(run.status, 0);
    // Compares the whole of stderr, final newline included, so any extra line of output fails the
    // test. The ampersand reaches the generator through the JSON file, never through the shell
    // command.
    EXPECT_EQ(
        run.err,
        "parlour_designs: error: HeartBanner_01: the word \"MOM&DAD\" has '&': only the letters A-Z can be "
        "lettered\n");
}

}  // namespace
