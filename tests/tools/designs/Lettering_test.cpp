// Words on banners, scrolls and lettering pieces: the letters must leave every colour area
// playable (or be inked as the recipe asks), show in their colour, and a word the lettering cannot
// draw is refused with one line that says why.
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/designs/Analysis.h"
#include "tools/designs/Lettering.h"
#include "tools/designs/MotifLibrary.h"

namespace {

using namespace designs;

struct WordCase {
    const char* what;
    const char* layout;
    const char* motif;
    const char* word;
    int variant;
    NarrowAreas narrow;
    int slot;  // the colour slot of the letters (-1: the banner's frame[1], -2: no colour)
};

constexpr int kLetters = Blue;

void PrintTo(const WordCase& c, std::ostream* os) {
    *os << c.what << " (" << c.word << ")";
}

DesignResult Draw(const WordCase& c, int pen) {
    constexpr int kPenRadius[2] = {5, 10};
    Recipe r;
    r.name = c.what;
    r.layout = c.layout;
    r.motif = c.motif;
    r.word = c.word;
    r.pen = pen;
    r.variant = c.variant;
    r.colors = {Red, Yellow, Green, Aqua};
    r.frame = {White, Gray};
    if (c.slot >= 0) r.colors[static_cast<size_t>(c.slot)] = kLetters;
    if (c.slot == -1) r.frame[1] = kLetters;
    Sketch sketch(512, kPenRadius[pen], Black);
    Compose(sketch, r);
    return Analyse(sketch, c.narrow);
}

class WordsKeepAreasPlayable : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordsKeepAreasPlayable, WithEitherPen) {
    const WordCase& c = GetParam();
    for (int pen : {0, 1}) {
        SCOPED_TRACE(std::string(c.what) + " with pen " + std::to_string(pen));
        const DesignResult d = Draw(c, pen);
        for (const std::string& v : d.violations) ADD_FAILURE() << v;
        for (const FillArea& f : d.fills) {
            EXPECT_GE(f.clearance, kMinColourRadius) << "fill in colour " << f.color;
            // Ink letters lie on the ribbon and inked block letters are outline colour: neither
            // leaves an area of the letters' colour.
            EXPECT_NE(f.color, kLetters);
        }
        if (c.slot != -2 && c.narrow == NarrowAreas::Refuse) {
            EXPECT_GT(d.colorPixels[kLetters], 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lettering, WordsKeepAreasPlayable,
    ::testing::Values(
        // The longest word on the narrowest ribbon, with the letters' widest and most crowded shapes.
        WordCase{"BannerLayout", "banner", "heart", "MWMWMW", 0, NarrowAreas::Refuse, -1},
        WordCase{"BannerCounters", "banner", "heart", "BOQRAE", 0, NarrowAreas::Refuse, -1},
        WordCase{"WordBanner", "single", "word_banner", "GHJKLN", 0, NarrowAreas::Refuse, 2},
        WordCase{"NameScroll", "single", "name_scroll", "SUXYZV", 0, NarrowAreas::Refuse, 3},
        WordCase{"Scroll", "single", "scroll", "CDFIPT", 0, NarrowAreas::Refuse, 2},
        // Block letters too narrow to fill are inked or left open as asked.
        WordCase{"BlockInked", "single", "lettering", "MOM", 1, NarrowAreas::Ink, 3},
        WordCase{"BlockOpen", "single", "lettering", "LUCKY", 1, NarrowAreas::Open, 3},
        WordCase{"BlockOutline", "single", "lettering", "ABCDEF", 0, NarrowAreas::Refuse, -2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Lettering, FilledBlockLettersTooNarrowToFillAreRefusedUnlessTheRecipeSays) {
    const DesignResult d = Draw({"BlockFilled", "single", "lettering", "MOM", 1, NarrowAreas::Refuse, 3}, 1);
    ASSERT_FALSE(d.violations.empty());
    EXPECT_NE(d.violations.front().find("a blue area"), std::string::npos) << d.violations.front();
}

TEST(Lettering, AWordItCannotLetterIsRefusedWithOneLine) {
    struct Case {
        const char* word;
        const char* problem;  // "" when the word can be lettered
    };
    for (const Case& c : std::vector<Case>{
             {"MOM", ""},
             {"martha", ""},
             {"", "the word is empty"},
             {"LUCK!", "the word \"LUCK!\" has '!': only the letters A-Z can be lettered"},
             {"TRUE LOVE", "the word \"TRUE LOVE\" has ' ': only the letters A-Z can be lettered"},
             {"SAILORS", "the word \"SAILORS\" has 7 letters: at most 6 fit"},
         }) {
        EXPECT_EQ(lettering::WordProblem(c.word), c.problem) << c.word;
        if (*c.problem == '\0') continue;
        Recipe r;
        r.name = "Banner";
        r.layout = "banner";
        r.motif = "heart";
        r.word = c.word;
        Sketch sketch(512, 5, Black);
        // An empty word on a recipe means a blank banner; everything else is refused while drawing.
        if (r.word.empty()) continue;
        try {
            Compose(sketch, r);
            ADD_FAILURE() << c.word << " was lettered";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.problem);
        }
    }
}

}  // namespace
