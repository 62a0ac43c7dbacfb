// The motif library drawn directly, each motif alone at the single layout with every colour slot
// in use and both pens. Every registered motif must make a design the game can reproduce; the
// flash families, drawn to the style rules, must also leave no colour area too narrow for the fill
// pen (dropped to skin), put no highlight on bare skin, and give every fill room for the wide pen to hold
// still without biting into the outline.
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/designs/Analysis.h"
#include "tools/designs/MotifLibrary.h"

namespace {

using namespace designs;

// The wide pen's radius, one more for the disc its release stamps, and slack for a hand that is
// not dead still.
constexpr double kFillRoom = 26.0;

TEST(Motifs, IdsAndLabelsAreUniqueAndFound) {
    std::set<std::string> ids, labels;
    for (const MotifInfo& m : AllMotifs()) {
        EXPECT_TRUE(ids.insert(m.id).second) << "motif id twice: " << m.id;
        EXPECT_TRUE(labels.insert(m.label).second) << "motif label twice: " << m.label;
        EXPECT_EQ(FindMotif(m.id), &m) << m.id;
    }
    EXPECT_EQ(FindMotif("no_such_motif"), nullptr);
}

struct Drawn {
    DesignResult result;
    std::string error;  // why Analyse refused the design
};

Drawn DrawSingle(const MotifInfo& m, int pen) {
    constexpr int kPenRadius[2] = {5, 10};
    Recipe r;
    r.name = m.label;
    r.motif = m.id;
    r.pen = pen;
    r.colors = {Red, Green, Yellow, Blue};
    r.highlight = true;
    Sketch sketch(512, kPenRadius[pen], Black);
    Compose(sketch, r);
    Drawn d;
    try {
        d.result = Analyse(sketch);
    } catch (const std::runtime_error& e) {
        d.error = e.what();
    }
    return d;
}

TEST(Motifs, EveryMotifDrawsADesignTheGameCanReproduce) {
    for (const MotifInfo& m : AllMotifs())
        for (int pen : {0, 1}) {
            const Drawn d = DrawSingle(m, pen);
            EXPECT_EQ(d.error, "") << m.id << " with pen " << pen;
            EXPECT_GT(d.result.opaquePixels, 0) << m.id << " with pen " << pen;
        }
}

TEST(Motifs, FlashMotifsKeepEveryAreaWideEnoughToFill) {
    std::vector<MotifInfo> flash;
    RegisterFlashSailor(flash);
    RegisterFlashLove(flash);
    RegisterFlashAnimals(flash);
    RegisterFlashLuck(flash);
    RegisterFlashMystic(flash);
    RegisterLettering(flash);
    RegisterFlashCharms(flash);
    RegisterZodiac(flash);
    RegisterFlashOcean(flash);
    RegisterFlashJapan(flash);
    RegisterFlashWild(flash);
    ASSERT_FALSE(flash.empty());
    for (const MotifInfo& m : flash) {
        const MotifInfo* registered = FindMotif(m.id);
        ASSERT_NE(registered, nullptr) << m.id << " is not registered";
        EXPECT_EQ(registered->draw, m.draw) << m.id << " is registered as another motif";
        for (int pen : {0, 1}) {
            SCOPED_TRACE(m.id + " with pen " + std::to_string(pen));
            const Drawn d = DrawSingle(m, pen);
            ASSERT_EQ(d.error, "");
            for (const std::string& w : d.result.warnings) ADD_FAILURE() << w;
            for (const std::string& v : d.result.violations) ADD_FAILURE() << v;
            EXPECT_FALSE(d.result.fills.empty());
            for (const FillArea& f : d.result.fills)
                EXPECT_GE(f.clearance, kFillRoom)
                    << "fill at (" << f.seed.first << ", " << f.seed.second << ") in colour " << f.color;
        }
    }
}

}  // namespace
