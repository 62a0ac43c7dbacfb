// parlour_designs: draws every tattoo design of the authored catalogue and writes the pictures,
// the bot plans, the catalogue the game loads and one contact sheet per group.
//
//   parlour_designs --content DIR --out DIR [--stamp FILE] [--jobs N] [--only NAME] [--verbose]
//                   [--keep-going]
//
// A design that breaks a style rule (README.md) stops the build with its name and the reason;
// --keep-going still writes everything (for looking at the sheets) and still fails. --verbose
// lists every narrow colour area that a recipe asked to ink or leave open.
//
// DIR/catalogue.json is the authored catalogue (see README.md). Everything written goes below
// --out; Tattoos/ and contact/ are emptied first so renamed designs leave nothing behind.
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include "tools/designs/Analysis.h"
#include "tools/designs/Lettering.h"
#include "tools/designs/Motifs.h"
#include "tools/designs/Sketch.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace designs;

namespace {

// Side of the square canvas in pixels. It has to stay even, because thumbnails average blocks of 2
// x 2 pixels and are kSize / 2 wide.
constexpr int kSize = 512;
// Indexed by Recipe::pen without a check; ReadCatalogue rejects values other than 0 and 1.
constexpr int kPenRadius[2] = {5, 10};  // gun widths Small and Medium

// Two motifs of a pair that do not overlap on purpose keep at least this much skin between them,
// so no pocket of outline ink forms where they nearly touch.
constexpr double kClearGap = 12.0;
// Outlines that share more than this are the same drawing (intersection over union).
constexpr double kSameOutline = 0.9;

// Turns a colour name into its position in kColorNames, which is the palette index used in the
// planes and the bot plans. JSON null and "none" both give kNone. kClear cannot be reached from
// the catalogue, and an unknown name stops the reading.
int ColorIndex(const json& v) {
    if (v.is_null()) return kNone;
    const std::string s = v.get<std::string>();
    if (s == "none") return kNone;
    for (int i = 0; i < 12; ++i)
        if (s == kColorNames[i]) return i;
    throw std::runtime_error("unknown colour '" + s + "'");
}

// Reads up to N colours into a fixed array. A missing key or a short list leaves the rest at
// kNone, so two names with N = 4 give two indices and two kNone; entries past N are ignored
// without being looked up.
template <size_t N>
std::array<int, N> Colors(const json& d, const char* key) {
    std::array<int, N> out;
    out.fill(kNone);
    if (!d.contains(key)) return out;
    const json& a = d.at(key);
    for (size_t i = 0; i < std::min(N, a.size()); ++i) out[i] = ColorIndex(a[i]);
    return out;
}

// One page of designs as authored. Its name is also the directory below Tattoos/ and the file name
// of its contact sheet.
struct Group {
    std::string name, kind;  // kind: regular, season, vip
    std::string theme, title;
    std::vector<int> palette;  // the theme's colours; empty allows any
    double starsRequired = 0;
    std::vector<Recipe> designs;
};

// The two names are defaults for a catalogue that leaves the keys out. Main requires designs with
// these names to exist, whether they were given or defaulted.
struct Catalogue {
    std::string firstOnBoarding = "PalmTree", fillOnBoarding = "BowlingBall";
    std::vector<Group> groups;
};

// Parses the whole authored catalogue before anything is drawn. Keys read with at() are required
// and throw when missing; those read with value() fall back to the default beside them. Ranges and
// keywords are checked here because later code relies on them, so a new recipe field should get
// its check here too.
Catalogue ReadCatalogue(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    const json j = json::parse(in);
    Catalogue cat;
    cat.firstOnBoarding = j.value("firstOnBoardingTattoo", cat.firstOnBoarding);
    cat.fillOnBoarding = j.value("fillOnBoardingTattoo", cat.fillOnBoarding);
    for (const json& g : j.at("groups")) {
        Group group;
        group.name = g.at("name").get<std::string>();
        // The kind is taken as it stands; main rejects an unknown one when it sorts the groups
        // into the game's catalogue.
        group.kind = g.value("kind", "regular");
        group.starsRequired = g.value("starsRequired", 0.0);
        group.theme = g.value("theme", "");
        group.title = g.value("title", "");
        if (g.contains("palette"))
            for (const json& c : g.at("palette")) group.palette.push_back(ColorIndex(c));
        for (const json& d : g.at("designs")) {
            Recipe r;
            r.name = d.at("name").get<std::string>();
            r.motif = d.at("motif").get<std::string>();
            r.motif2 = d.value("motif2", "");
            r.layout = d.value("layout", "single");
            r.pen = d.value("pen", 0);
            // A missing key means Black, but an explicit null or "none" yields kNone, which the
            // check further down refuses: an outline must have ink.
            r.outline = d.contains("outline") ? ColorIndex(d.at("outline")) : Black;
            r.colors = Colors<4>(d, "colors");
            r.colors2 = Colors<4>(d, "colors2");
            r.frame = Colors<2>(d, "frame");
            r.highlight = d.value("highlight", false);
            r.variant = d.value("variant", 0);
            r.tilt = d.value("tilt", 0.0);
            r.scale = d.value("scale", 1.0);
            r.overlap = d.value("overlap", "");
            r.recolourOf = d.value("recolourOf", "");
            r.narrowAreas = d.value("narrowAreas", "");
            // Empty is allowed and makes MakeDesign choose NarrowAreas::Refuse, so a misspelt
            // keyword has to be caught here or it would silently mean the same.
            if (!r.narrowAreas.empty() && r.narrowAreas != "ink" && r.narrowAreas != "open")
                throw std::runtime_error(r.name + ": narrowAreas must be \"ink\" or \"open\"");
            if (r.scale < 0.5 || r.scale > 1.5)
                throw std::runtime_error(r.name + ": scale must be 0.5 to 1.5");
            if (!r.overlap.empty() && r.overlap != "front" && r.overlap != "back")
                throw std::runtime_error(r.name + ": overlap must be \"front\" or \"back\"");
            if (r.pen < 0 || r.pen > 1) throw std::runtime_error(r.name + ": pen must be 0 or 1");
            if (r.outline == kNone) throw std::runtime_error(r.name + ": the outline needs a colour");
            r.word = d.value("word", "");
            // The word is tested whenever the key is present, so an empty word in the catalogue is
            // passed to WordProblem as well, while a design without the key skips the test.
            if (d.contains("word"))
                if (const std::string why = lettering::WordProblem(r.word); !why.empty())
                    throw std::runtime_error(r.name + ": " + why);
            group.designs.push_back(std::move(r));
        }
        cat.groups.push_back(std::move(group));
    }
    return cat;
}

// Writes one kSize x kSize picture of premultiplied ARGB pixels, the layout of Cairo's ARGB32
// format. The vector must hold kSize * kSize values, as its length is not checked.
void WritePng(const std::vector<uint32_t>& argb, const fs::path& file) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    // Rows are copied one by one because Cairo chooses the row length in bytes itself; the source
    // rows are packed without padding.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kSize; ++y)
        std::copy_n(argb.data() + static_cast<size_t>(y) * kSize, kSize,
                    reinterpret_cast<uint32_t*>(data + y * stride));
    cairo_surface_mark_dirty(s);
    // The status is kept in a variable so that the surface can be released before a failure
    // throws.
    const cairo_status_t st = cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(st));
}

// Gives a list of [x, y] pairs. Starting from an array rather than a null value makes an empty
// line come out as [].
json Points(const std::vector<IPt>& pts) {
    json a = json::array();
    for (auto [x, y] : pts) a.push_back({x, y});
    return a;
}

// What is kept of a design once its full-size pictures are written. The contact sheets, the checks
// across designs and the game's catalogue are all built from this, so they can run after the
// drawing without reading files back.
struct Made {
    std::string name, group, motif, layout, recolourOf;
    std::vector<std::string> violations;
    std::vector<uint64_t> outlineBits;  // the outline pixels, 64 to a word
    uint64_t pictureHash = 0;           // of the finished tattoo, to find identical copies
    double difficulty = 0;
    std::vector<uint32_t> thumb;  // half size, for the contact sheet
    int pen = 0, outline = 0, fills = 0, opaque = 0;
    int skinned = 0;  // narrow colour areas inked or left open, as the recipe asked
    std::vector<std::string> motifs;
};

// Set while the arguments are parsed, before any worker starts, and only read after that, so the
// workers need no lock for it.
bool verbose = false;

// Length of the open line through the points. The end is not joined to the start, and a line of
// one point, such as a dot, has length 0.
double PolylineLength(const std::vector<IPt>& pts) {
    double len = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        len += std::hypot(pts[i].first - pts[i - 1].first, pts[i].second - pts[i - 1].second);
    return len;
}

// The effort of playing the bot plan: how far the pen travels, how often it is lifted, how many
// holds and decorations, how often the colour changes. Lines with the small pen ask for a steadier
// hand, so their length weighs more.
double Difficulty(const DesignResult& res, int pen, int outline) {
    const double steady = pen == 0 ? 1.3 : 1.0;
    double trace = 0, detail = 0;
    for (const auto& s : res.strokes) trace += PolylineLength(s.pts);
    for (const auto& d : res.details) detail += PolylineLength(d.pts);
    // Counts changes in the order fills, then details, starting with the outline colour in hand.
    // With outline A and fills B, B, C there are 2 changes; a first fill in A would cost none.
    int changes = 0, current = outline;
    for (const auto& f : res.fills)
        if (f.color != current) {
            ++changes;
            current = f.color;
        }
    for (const auto& d : res.details)
        if (d.color != current) {
            ++changes;
            current = d.color;
        }
    // Worked example: small pen, 1000 px of lines in all, 4 strokes, 3 fills, 2 details and 2
    // changes give 10 * 1.3 + 3.2 + 4.5 + 0.8 + 2 = 23.5. The pen factor applies to the length
    // alone, not to the counts.
    const double score = (trace + detail) / 100.0 * steady + 0.8 * static_cast<double>(res.strokes.size()) +
                         1.5 * static_cast<double>(res.fills.size()) +
                         0.4 * static_cast<double>(res.details.size()) + 1.0 * changes;
    return std::round(score * 10) / 10;
}

// Everything of a drawing that is not the open skin around it.
std::vector<uint8_t> Footprint(const Sketch& k) {
    const int n = k.Size();
    const size_t count = static_cast<size_t>(n) * n;
    // A pixel counts as inked when any of the three planes has something there. A knocked-out area
    // is kNone again, so it is bare skin here unless strokes or details cross it.
    std::vector<uint8_t> inked(count), outside(count, 0);
    for (size_t i = 0; i < count; ++i)
        inked[i] = k.StrokeMask()[i] || k.Base()[i] != kNone || k.DetailPlane()[i] != kNone;
    std::vector<int> queue;
    // Seeds the flood with the bare pixels of all four canvas edges. Corners turn up twice, which
    // the outside test absorbs.
    for (int i = 0; i < n; ++i)
        for (int p : {i, (n - 1) * n + i, i * n, i * n + n - 1})
            if (!inked[p] && !outside[p]) {
                outside[p] = 1;
                queue.push_back(p);
            }
    // Spreads through bare skin from the edges. The vector is used as a stack; the order of visits
    // does not change the result.
    while (!queue.empty()) {
        const int p = queue.back();
        queue.pop_back();
        const int x = p % n, y = p / n;
        // Steps go to the four direct neighbours only, so a diagonal line of ink holds the flood
        // back. The -1 stands for a neighbour beyond the canvas; without it, p + 1 at a row's end
        // would wrap to the start of the next row.
        for (int q : {x > 0 ? p - 1 : -1, x < n - 1 ? p + 1 : -1, y > 0 ? p - n : -1, y < n - 1 ? p + n : -1})
            if (q >= 0 && !inked[q] && !outside[q]) {
                // Marked when pushed, not when popped, so a pixel enters the queue at most once.
                outside[q] = 1;
                queue.push_back(q);
            }
    }
    // The inverse also takes in skin enclosed by ink: a ring counts as a full disc, and a motif
    // placed in its hole shares pixels with it.
    for (size_t i = 0; i < count; ++i) outside[i] = !outside[i];
    return outside;
}

// The style rules a pair breaks: its motifs either overlap on purpose or keep a clear gap.
void CheckPair(const Recipe& r, std::vector<std::string>& violations) {
    // Each motif is drawn alone on its own canvas, since in the finished picture it could not be
    // told which motif a pixel belongs to. The pen and outline match the real drawing, so the line
    // width counts towards the gap.
    Sketch a(kSize, kPenRadius[r.pen], r.outline), b(kSize, kPenRadius[r.pen], r.outline);
    ComposePairPart(a, r, 0);
    ComposePairPart(b, r, 1);
    const std::vector<uint8_t> fa = Footprint(a), fb = Footprint(b);
    int shared = 0;
    for (size_t i = 0; i < fa.size(); ++i) shared += fa[i] && fb[i];
    // For a pair marked to overlap, one shared pixel is enough and the gap rule does not apply.
    if (!r.overlap.empty()) {
        if (shared == 0) violations.push_back("the pair is marked to overlap but its motifs do not touch");
        return;
    }
    if (shared > 0) {
        violations.push_back("the pair's motifs collide (" + std::to_string(shared) +
                             " px shared): overlap them on purpose (\"overlap\": \"front\" or "
                             "\"back\") or keep them apart");
        return;
    }
    const std::vector<float> d2 = DistanceSquared(fa, kSize, kSize);
    // The start value is larger than any distance on the canvas. If the second motif drew nothing
    // it stays, and no gap is reported.
    float nearest = 1e20f;
    for (size_t i = 0; i < fb.size(); ++i)
        if (fb[i]) nearest = std::min(nearest, d2[i]);
    // The distance runs between pixel centres, so one less is the number of skin pixels between
    // them. Nearest pixels at x = 100 and x = 113 give sqrt(169) - 1 = 12, which just passes.
    const double gap = std::sqrt(nearest) - 1;
    if (gap < kClearGap)
        violations.push_back("the pair's motifs nearly touch (a gap of " +
                             std::to_string(static_cast<int>(gap)) + " px, needs " +
                             std::to_string(static_cast<int>(kClearGap)) +
                             "): overlap them on purpose or move them apart");
}

// Colours the recipe asks for, each of which must show in the finished design.
std::vector<int> AuthoredColors(const Recipe& r) {
    // Lists each colour once, in order of first use. Leaving out kNone matters because MakeDesign
    // uses the values as indices. The outline colour is not part of the list.
    std::vector<int> out;
    auto add = [&](int c) {
        if (c != kNone && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    for (int c : r.colors) add(c);
    for (int c : r.colors2) add(c);
    for (int c : r.frame) add(c);
    return out;
}

// Takes one recipe through drawing, analysis, style checks and output. Style violations are
// collected and not thrown, so the pictures and the bot plan of an offending design are still
// written for inspection; exceptions are left for real failures. Several calls run at once, so it
// must write only to files named after its own design and leave shared state alone.
Made MakeDesign(const Recipe& r, const Group& g, const fs::path& out) {
    Sketch sketch(kSize, kPenRadius[r.pen], r.outline);
    Compose(sketch, r);
    DesignResult res = Analyse(sketch, r.narrowAreas == "ink"    ? NarrowAreas::Ink
                                       : r.narrowAreas == "open" ? NarrowAreas::Open
                                                                 : NarrowAreas::Refuse);
    std::vector<std::string> violations = res.violations;
    for (int c : AuthoredColors(r)) {
        // Counts pixels in the finished design, so a colour that was drawn but then completely
        // covered by later shapes is reported too.
        if (res.colorPixels[static_cast<size_t>(c)] == 0)
            violations.push_back("the colour " + std::string(kColorNames[c]) +
                                 " is asked for but never shows (its areas are covered or missing)");
        // Black is allowed on each page, whatever the theme's palette says.
        if (!g.palette.empty() && c != Black &&
            std::find(g.palette.begin(), g.palette.end(), c) == g.palette.end())
            violations.push_back("the colour " + std::string(kColorNames[c]) + " is outside the palette of " +
                                 g.name + " (" + g.theme + ")");
    }
    // Composes both motifs again on separate canvases, so the cost falls on pairs alone.
    if (r.layout == "pair") CheckPair(r, violations);
    const fs::path dir = out / "Tattoos" / g.name;
    fs::create_directories(dir);
    WritePng(res.tattoo, dir / (r.name + ".png"));
    WritePng(res.outline, dir / (r.name + "_outline.png"));
    WritePng(res.mask, dir / (r.name + "_mask.png"));

    // The bot plan keeps the order strokes, fills, details, the same order in which Difficulty
    // counts colour changes. Coordinates are canvas pixels, and the two selections are the
    // recipe's own indices.
    json bot;
    bot["name"] = r.name;
    bot["canvas"] = {kSize, kSize};
    bot["gunWidthSelection"] = r.pen;
    bot["penRadius"] = kPenRadius[r.pen];
    bot["baseColorSelection"] = r.outline;
    bot["opaquePixels"] = res.opaquePixels;
    bot["strokes"] = json::array();
    for (const auto& s : res.strokes)
        bot["strokes"].push_back({{"color", s.color}, {"points", Points(s.pts)}});
    bot["fills"] = json::array();
    // The seed is written as [x, y]; the clearance is rounded to one decimal, so 7.26 becomes 7.3.
    for (const auto& f : res.fills)
        bot["fills"].push_back({{"seed", {f.seed.first, f.seed.second}},
                                {"color", f.color},
                                {"radius", f.radius},
                                {"pixels", f.pixels},
                                {"clearance", std::round(f.clearance * 10) / 10}});
    bot["details"] = json::array();
    for (const auto& d : res.details)
        bot["details"].push_back({{"color", d.color}, {"points", Points(d.pts)}});
    std::ofstream(dir / (r.name + "_bot.json")) << bot.dump() << "\n";

    if (verbose) {
        for (const auto& w : res.warnings)
            std::fprintf(stderr, "parlour_designs: %s: %s\n", r.name.c_str(), w.c_str());
        // A flag left over from an older drawing does no harm; say so, so it can be dropped.
        if (!r.narrowAreas.empty() && res.warnings.empty())
            std::fprintf(
                stderr,
                "parlour_designs: %s: note: \"narrowAreas\": \"%s\" is not needed (no narrow areas)\n",
                r.name.c_str(), r.narrowAreas.c_str());
    }
    Made m;
    m.violations = std::move(violations);
    m.recolourOf = r.recolourOf;
    m.difficulty = Difficulty(res, r.pen, r.outline);
    // Packs the outline picture into bits so that CheckCatalogue can compare two designs with AND
    // and popcount. 512 x 512 pixels fit in 4096 words; pixel 130 is bit 2 of word 2. Any non-zero
    // ARGB value counts as outline, whatever its colour.
    m.outlineBits.assign((res.outline.size() + 63) / 64, 0);
    for (size_t i = 0; i < res.outline.size(); ++i)
        if (res.outline[i]) m.outlineBits[i / 64] |= uint64_t{1} << (i % 64);
    // Folds the pixels in one after another; unsigned overflow simply wraps. CheckCatalogue treats
    // equal hashes as equal pictures and does not compare the pixels again.
    m.pictureHash = 1469598103934665603ull;
    for (uint32_t p : res.tattoo) m.pictureHash = (m.pictureHash ^ p) * 1099511628211ull;
    m.skinned = static_cast<int>(res.warnings.size());
    m.name = r.name;
    m.group = g.name;
    m.motif = r.motif;
    m.layout = r.layout;
    // The second motif is added only when there is one, so the list never holds an empty name.
    m.motifs = {r.motif};
    if (!r.motif2.empty()) m.motifs.push_back(r.motif2);
    // 2 x 2 box filter on premultiplied ARGB (the tattoo's pixels are opaque or zero).
    constexpr int h = kSize / 2;
    m.thumb.resize(static_cast<size_t>(h) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < h; ++x) {
            // One sum per 8-bit channel, since adding packed pixels would carry from one channel
            // into the next.
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const uint32_t p = res.tattoo[static_cast<size_t>(2 * y + dy) * kSize + 2 * x + dx];
                    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
                }
            uint32_t v = 0;
            // Adding 2 rounds the mean to the nearest value: three pixels at 255 and one at 0 give
            // (765 + 2) / 4 = 191.
            for (int c = 0; c < 4; ++c) v |= ((sum[c] + 2) / 4) << (8 * c);
            m.thumb[static_cast<size_t>(y) * h + x] = v;
        }
    m.pen = r.pen;
    m.outline = r.outline;
    m.fills = static_cast<int>(res.fills.size());
    m.opaque = res.opaquePixels;
    return m;
}

// Lays out one page as a title, a summary line and a grid of thumbnails, each with its name, pen
// and effort. It reads only its arguments and writes one file, so sheets can be drawn in parallel.
void ContactSheet(const Group& g, const std::vector<Made>& made, const fs::path& file) {
    constexpr int cols = 5, tile = 200, pad = 12, label = 24, header = 76;
    // Rounds up to whole rows: 12 designs take 3 rows, which makes the sheet 12 + 5 * 212 = 1072
    // wide and 76 + 3 * 236 + 12 = 796 high.
    const int rows = (static_cast<int>(made.size()) + cols - 1) / cols;
    const int w = pad + cols * (tile + pad), h = header + rows * (tile + label + pad) + pad;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0x22 / 255.0, 0x1d / 255.0, 0x27 / 255.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 30);
    cairo_set_source_rgb(cr, 0xf2 / 255.0, 0xc1 / 255.0, 0x4e / 255.0);
    cairo_move_to(cr, pad, 36);
    const std::string title = g.title.empty() ? g.name : g.title;
    cairo_show_text(cr, title.c_str());
    std::vector<double> effort;
    for (const Made& m : made) effort.push_back(m.difficulty);
    std::sort(effort.begin(), effort.end());
    char median[32];
    // Takes the upper of the two middle values for an even count: 10, 20, 30, 40 gives 30. The
    // guard keeps an empty page from indexing an empty list.
    std::snprintf(median, sizeof median, "%.0f", effort.empty() ? 0.0 : effort[effort.size() / 2]);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, 0xf6 / 255.0, 0xef / 255.0, 0xe3 / 255.0);
    cairo_move_to(cr, pad, 62);
    const std::string sub = g.name + ", " + (g.theme.empty() ? g.kind : g.theme) + ": " +
                            std::to_string(made.size()) + " designs, stars " +
                            std::to_string(static_cast<int>(g.starsRequired)) + ", median effort " + median;
    cairo_show_text(cr, sub.c_str());
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    for (size_t i = 0; i < made.size(); ++i) {
        // Tiles run left to right, then down: design 7 is in column 2 of row 1, at x = 12 + 2 *
        // 212 = 436 and y = 76 + 236 = 312.
        const int x = pad + static_cast<int>(i % cols) * (tile + pad);
        const int y = header + static_cast<int>(i / cols) * (tile + label + pad);
        cairo_set_source_rgb(cr, 0.91, 0.74, 0.60);  // skin
        cairo_rectangle(cr, x, y, tile, tile);
        cairo_fill(cr);
        // The surface borrows the thumbnail's memory instead of copying it, so the vector must
        // stay alive and unchanged until the surface is destroyed. The const_cast only satisfies
        // Cairo's signature; the surface is used as a source and not drawn on.
        cairo_surface_t* t = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(made[i].thumb.data())),
            CAIRO_FORMAT_ARGB32, kSize / 2, kSize / 2, kSize / 2 * 4);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Shrinks the 256 px thumbnail to the tile: 2 * 200 / 512 = 0.78125, and 256 * 0.78125 =
        // 200.
        cairo_scale(cr, 2.0 * tile / kSize, 2.0 * tile / kSize);
        cairo_set_source_surface(cr, t, 0, 0);
        // The filter belongs to the current source pattern, so it has to be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        // Brings back the unscaled coordinates that the label needs, and the earlier source in
        // place of the thumbnail.
        cairo_restore(cr);
        cairo_surface_destroy(t);
        cairo_set_source_rgb(cr, 0xf6 / 255.0, 0xef / 255.0, 0xe3 / 255.0);
        cairo_move_to(cr, x + 2, y + tile + 17);
        char effort[16];
        std::snprintf(effort, sizeof effort, "%.0f", made[i].difficulty);
        const std::string text = made[i].name + (made[i].pen == 0 ? " s " : " m ") + effort;
        cairo_show_text(cr, text.c_str());
    }
    cairo_destroy(cr);
    fs::create_directories(file.parent_path());
    const cairo_status_t st = cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

// Rules across designs: every drawing appears once, unless a design is flagged as a recolour of
// another, and a page holds at most one recolour.
void CheckCatalogue(const Catalogue& cat, const std::vector<std::vector<Made>>& made,
                    std::vector<std::string>& errors) {
    // These lists point into `made`, which therefore must not change during the checks. Main has
    // already made sure that names are unique, so no entry of the map replaces another.
    std::vector<const Made*> all;
    std::map<std::string, const Made*> byName;
    for (const auto& g : made)
        for (const Made& m : g) {
            all.push_back(&m);
            byName[m.name] = &m;
        }
    // `made` and cat.groups share the group index, which is how a page's name is found.
    for (size_t gi = 0; gi < made.size(); ++gi) {
        int recolours = 0;
        for (const Made& m : made[gi]) {
            if (m.recolourOf.empty()) continue;
            ++recolours;
            if (!byName.count(m.recolourOf))
                errors.push_back(m.name + ": a recolour of " + m.recolourOf + ", which is no design");
        }
        if (recolours > 1)
            errors.push_back(cat.groups[gi].name + ": " + std::to_string(recolours) +
                             " recolours on one page (at most one)");
    }
    // Outline sizes are counted once up front, because the pair loop needs them for each
    // comparison.
    std::vector<int> counts(all.size());
    for (size_t i = 0; i < all.size(); ++i)
        for (uint64_t w : all[i]->outlineBits) counts[i] += std::popcount(w);
    // Compares each pair once, across pages as well as within one. The work grows with the square
    // of the number of designs, hence the cheap tests first.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Made& a = *all[i];
            const Made& b = *all[j];
            // Comes before the recolour flag is looked at: a recolour whose picture is the same in
            // every colour is still a copy.
            if (a.pictureHash == b.pictureHash) {
                errors.push_back(b.name + ": an identical copy of " + a.name);
                continue;
            }
            const int lo = std::min(counts[i], counts[j]), hi = std::max(counts[i], counts[j]);
            // The shared part is at most the smaller outline and the union at least the larger:
            // with 800 and 1000 pixels the ratio cannot pass 0.8, so the words need no comparing.
            // Testing hi for 0 keeps two empty outlines away from a division by zero.
            if (hi == 0 || lo < kSameOutline * hi) continue;  // the union alone rules it out
            int both = 0;
            for (size_t w = 0; w < a.outlineBits.size(); ++w)
                both += std::popcount(a.outlineBits[w] & b.outlineBits[w]);
            // Outlines of 1000 and 980 pixels that share 950 have a union of 1030 and a ratio of
            // 0.92, which is over the limit.
            const double iou = static_cast<double>(both) / (counts[i] + counts[j] - both);
            if (iou <= kSameOutline) continue;
            // The flag may sit on either design but must name the other directly. Two recolours of
            // the same third design are still reported against each other.
            if (a.recolourOf == b.name || b.recolourOf == a.name) continue;
            errors.push_back(b.name + ": the same drawing as " + a.name + " (outline overlap " +
                             std::to_string(static_cast<int>(iou * 100)) +
                             " %); change the drawing or flag it as a recolour (\"recolourOf\")");
        }
    // The opposite check: a flag must be earned by outlines that really match. A flag with an
    // unknown target was reported above and is skipped here.
    for (const Made* m : all)
        if (!m->recolourOf.empty() && byName.count(m->recolourOf)) {
            const Made& o = *byName[m->recolourOf];
            int both = 0, ca = 0, cb = 0;
            for (size_t w = 0; w < m->outlineBits.size(); ++w) {
                both += std::popcount(m->outlineBits[w] & o.outlineBits[w]);
                ca += std::popcount(m->outlineBits[w]);
                cb += std::popcount(o.outlineBits[w]);
            }
            // Multiplying instead of dividing avoids 0 / 0 when both outlines are empty; such a
            // pair counts as different.
            if (both <= kSameOutline * (ca + cb - both))
                errors.push_back(m->name + ": flagged as a recolour of " + o.name +
                                 " but the drawings differ; drop the flag");
        }
}

// One page as the game's catalogue lists it, with designs in authored order. The onboarding names
// belong to the whole catalogue but are repeated in each page.
json GroupJson(const Group& g, const Catalogue& cat) {
    json j;
    j["name"] = g.name;
    j["theme"] = g.theme;
    j["title"] = g.title;
    j["starsRequired"] = g.starsRequired;
    j["firstOnBoardingTattoo"] = cat.firstOnBoarding;
    j["fillOnBoardingTattoo"] = cat.fillOnBoarding;
    j["tattoos"] = json::array();
    for (const auto& d : g.designs) j["tattoos"].push_back(d.name);
    return j;
}

}  // namespace

// Reads the catalogue, draws the designs in parallel, checks them, draws the sheets and last
// writes the game's catalogue and the stamp. The exit code is 2 for wrong usage and 1 for an error
// or a broken style rule.
int main(int argc, char** argv) {
    fs::path content, out, stamp;
    std::string only;
    bool keepGoing = false;  // write everything even when style rules are broken (still fails)
    // hardware_concurrency may return 0 when the number is unknown, and with no workers nothing
    // would be drawn.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Captures i by reference and moves it on, so the loop does not take the value for an
        // option of its own.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--content")
            content = next();
        else if (a == "--out")
            out = next();
        else if (a == "--stamp")
            stamp = next();
        else if (a == "--jobs")
            jobs = static_cast<unsigned>(std::max(1, std::stoi(next())));
        else if (a == "--only")
            only = next();
        else if (a == "--verbose")
            verbose = true;
        else if (a == "--keep-going")
            keepGoing = true;
        else {
            std::fprintf(stderr,
                         "usage: parlour_designs --content DIR --out DIR [--stamp FILE] [--jobs N] [--only "
                         "NAME] [--verbose] [--keep-going]\n");
            return 2;
        }
    }
    if (content.empty() || out.empty()) {
        std::fprintf(stderr, "parlour_designs: --content and --out are required\n");
        return 2;
    }
    // A steady clock keeps the reported time right even if the system time is changed during the
    // run.
    const auto t0 = std::chrono::steady_clock::now();
    try {
        const Catalogue cat = ReadCatalogue(content / "catalogue.json");
        // Names are the designs' identities in the game: they must be unique, and the onboarding
        // designs must exist.
        std::map<std::string, std::string> where;
        for (const auto& g : cat.groups)
            for (const auto& d : g.designs)
                if (!where.emplace(d.name, g.name).second)
                    throw std::runtime_error("design name used twice: " + d.name);
        for (const auto& n : {cat.firstOnBoarding, cat.fillOnBoarding})
            if (!where.count(n)) throw std::runtime_error("onboarding design missing: " + n);

        // Emptying waits until the catalogue has been read and its names checked, so a mistake
        // there leaves the previous output in place. With --only nothing is emptied, as the other
        // designs are not drawn again.
        if (only.empty()) {
            fs::remove_all(out / "Tattoos");
            // Only the page sheets are ours: the art generator writes its own sheets beside them.
            std::error_code ec;
            // A missing contact directory, as on a first run, just skips the loop. The rfind at
            // position 0 tests whether the name starts with the prefix.
            if (fs::is_directory(out / "contact", ec))
                for (const auto& sheet : fs::directory_iterator(out / "contact", ec))
                    if (sheet.path().filename().string().rfind("art_", 0) != 0) fs::remove(sheet.path(), ec);
        }
        // Designs are independent: one job each; the sheets follow once every design is drawn.
        struct Job {
            size_t group, design;
        };
        std::vector<Job> work;
        // All slots exist before the workers start, so each worker fills its own without a lock
        // and nothing is moved by a resize. The flags are bytes because vector<bool> packs
        // neighbours into one word, which threads could not write independently.
        std::vector<std::vector<Made>> made(cat.groups.size());
        std::vector<std::vector<uint8_t>> done(cat.groups.size());
        for (size_t gi = 0; gi < cat.groups.size(); ++gi) {
            made[gi].resize(cat.groups[gi].designs.size());
            done[gi].assign(cat.groups[gi].designs.size(), 0);
            for (size_t di = 0; di < cat.groups[gi].designs.size(); ++di)
                if (only.empty() || cat.groups[gi].designs[di].name == only) work.push_back({gi, di});
        }
        // Shared position in the current list of work; it is set back to 0 before the sheets.
        std::atomic<size_t> next{0};
        std::mutex errMutex;
        std::vector<std::string> errors;
        // Runs the same task on every worker and joins them all before returning, so the tasks can
        // safely capture locals by reference. An exception that left a thread would end the
        // program, so it is caught and recorded here; that worker then stops, while the others go
        // on.
        auto run = [&](auto&& task) {
            std::vector<std::thread> pool;
            for (unsigned i = 0; i < jobs; ++i)
                pool.emplace_back([&]() {
                    try {
                        task();
                    } catch (const std::exception& e) {
                        std::lock_guard lock(errMutex);
                        errors.push_back(e.what());
                    }
                });
            for (auto& t : pool) t.join();
        };
        run([&]() {
            // The atomic increment hands each index to exactly one worker, and a worker that
            // finishes early simply takes the next one, so slow designs do not hold up a fixed
            // share.
            for (size_t i; (i = next++) < work.size();) {
                const Job& w = work[i];
                const Recipe& d = cat.groups[w.group].designs[w.design];
                // Caught per design, so one failure costs only that design and the worker carries
                // on. The message also gets the design's name here.
                try {
                    made[w.group][w.design] = MakeDesign(d, cat.groups[w.group], out);
                    // Set only after the result is stored, so a design that threw stays marked as
                    // not done.
                    done[w.group][w.design] = 1;
                } catch (const std::exception& e) {
                    std::lock_guard lock(errMutex);
                    errors.push_back(d.name + ": " + e.what());
                }
            }
        });
        // Drops the slots of designs that failed or were not asked for. From here on the second
        // index of `made` no longer matches the recipes; the group index still does.
        for (size_t gi = 0; gi < made.size(); ++gi) {
            std::vector<Made> kept;
            for (size_t di = 0; di < made[gi].size(); ++di)
                if (done[gi][di]) kept.push_back(std::move(made[gi][di]));
            made[gi] = std::move(kept);
        }
        // Style rules: every one the catalogue breaks is listed, then the build stops.
        std::vector<std::string> broken;
        for (const auto& g : made)
            for (const Made& m : g)
                for (const auto& v : m.violations) broken.push_back(m.name + ": " + v);
        // These rules compare designs with each other, so with --only, where just one is drawn,
        // they would report false breaks such as a missing recolour target.
        if (only.empty()) CheckCatalogue(cat, made, broken);
        next = 0;
        // Sheets are drawn even when style rules are broken, so the designs can be looked at. With
        // --only the sheet holds just the chosen design. A failure here ends that worker's loop
        // and is recorded by run.
        run([&]() {
            for (size_t gi; (gi = next++) < cat.groups.size();)
                if (!made[gi].empty())
                    ContactSheet(cat.groups[gi], made[gi], out / "contact" / (cat.groups[gi].name + ".png"));
        });
        for (const auto& e : errors) std::fprintf(stderr, "parlour_designs: error: %s\n", e.c_str());
        for (const auto& e : broken) std::fprintf(stderr, "parlour_designs: style: %s\n", e.c_str());
        // Errors stop the run even with --keep-going, because the catalogue would then lack
        // designs. Both lists are printed first, so one run shows all the problems found.
        if (!errors.empty()) return 1;
        if (!broken.empty() && !keepGoing) return 1;
        // A single design ends here: going on would overwrite the full catalogue with one that
        // describes only this design.
        if (!only.empty()) return broken.empty() ? 0 : 1;

        json j;
        j["format"] = 1;
        j["canvasSize"] = kSize;
        j["tattoos"] = json::array();
        j["seasonTattoos"] = json::array();
        // Null also means that no vip group has been seen yet; the loop relies on it to refuse a
        // second one.
        j["vipTattoos"] = nullptr;
        j["designs"] = json::array();
        for (size_t gi = 0; gi < cat.groups.size(); ++gi) {
            const Group& g = cat.groups[gi];
            if (g.kind == "regular")
                j["tattoos"].push_back(GroupJson(g, cat));
            else if (g.kind == "season")
                j["seasonTattoos"].push_back(GroupJson(g, cat));
            else if (g.kind == "vip") {
                if (!j["vipTattoos"].is_null()) throw std::runtime_error("more than one vip group");
                j["vipTattoos"] = GroupJson(g, cat);
            } else {
                throw std::runtime_error("group " + g.name + ": unknown kind " + g.kind);
            }
            for (const Made& m : made[gi]) {
                // Paths carry no extension and are relative to the output directory. They repeat
                // the names MakeDesign gives its files, with the same suffixes, so both places
                // must change together.
                const std::string base = "Tattoos/" + g.name + "/" + m.name;
                j["designs"].push_back({{"name", m.name},
                                        {"group", g.name},
                                        {"motifs", m.motifs},
                                        {"motif", m.motif},
                                        {"theme", g.theme},
                                        {"difficulty", m.difficulty},
                                        {"layout", m.layout},
                                        {"tattoo", base},
                                        {"outline", base + "_outline"},
                                        {"mask", base + "_mask"},
                                        {"bot", base + "_bot"},
                                        {"gunWidthSelection", m.pen},
                                        {"baseColorSelection", m.outline},
                                        {"fillAreas", m.fills},
                                        {"opaquePixels", m.opaque}});
            }
        }
        // Checked before the file is opened, so a catalogue without a vip group leaves an existing
        // tattoos.json untouched.
        if (j["vipTattoos"].is_null()) throw std::runtime_error("the catalogue has no vip group");
        fs::create_directories(out / "catalogue");
        std::ofstream(out / "catalogue" / "tattoos.json") << j.dump(1) << "\n";
        size_t total = 0, skinned = 0;
        for (auto& g : made) {
            total += g.size();
            for (auto& m : g) skinned += static_cast<size_t>(m.skinned);
        }
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf(
            "parlour_designs: %zu designs in %zu groups, %zu narrow areas inked or left open as asked, "
            "%.1f s on %u threads\n",
            total, cat.groups.size(), skinned, secs, jobs);
        // Reached with broken rules only under --keep-going: everything is written by now, but the
        // run still fails and leaves the stamp alone.
        if (!broken.empty()) {
            std::fprintf(stderr, "parlour_designs: %zu style rules broken\n", broken.size());
            return 1;
        }
        // Written last and only on success, so a build that watches the stamp does not take a
        // failed run for a finished one.
        if (!stamp.empty()) std::ofstream(stamp) << total << " designs\n";
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parlour_designs: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
