// The tattoo book's own pictures (UI/Book/...): the three cell backgrounds (locked, the current
// design, done) at the cell's size, and the two looks of a page tab (chosen, not chosen).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/art/Art.h"

namespace art {

namespace {

// The drawings below take their outer sizes from these numbers, but the insets, corner radii and
// the height of the wash are fixed pixels that suit this size.
constexpr int kCellW = 150, kCellH = 124;
constexpr int kTabW = 236, kTabH = 56;

struct BookPicture {
    const char* name;
    int w, h;
    std::function<void(cairo_t*)> draw;
};

// Paints back to front. The ink plate starts at y 8 and the face at y 4 with the same size, so 4
// pixels of shadow show below the face; the plate ends at 122, inside the 124-pixel picture.
void Tile(cairo_t* cr, Rgb face, Rgb rim, double rimWidth) {
    Fill(
        cr, kInk, [&] { RoundRect(cr, 4, 8, kCellW - 8, kCellH - 10, 20); }, 0.45);
    Fill(cr, face, [&] { RoundRect(cr, 4, 4, kCellW - 8, kCellH - 10, 20); });
    Stroke(
        cr, rimWidth, [&] { RoundRect(cr, 6, 6, kCellW - 12, kCellH - 14, 18); }, rim);
}

}  // namespace

// Lists the pictures in the JSON at once but leaves the drawing to jobs, so ctx must outlive the
// run of those jobs.
void QueueBookArt(Context& ctx, nlohmann::json& pictures) {
    const std::vector<BookPicture> list = {
        {"cell_locked", kCellW, kCellH, [](cairo_t* cr) { Tile(cr, Hex("#2e2736"), Hex("#433a4e"), 3); }},
        {"cell_selected", kCellW, kCellH,
         [](cairo_t* cr) {
             Tile(cr, Hex("#3b2443"), kPink, 5);
             Glow(
                 cr, [&] { RoundRect(cr, 6, 6, kCellW - 12, kCellH - 14, 18); }, kPink, 4, 6, 0.45);
         }},
        {"cell_passed", kCellW, kCellH,
         [](cairo_t* cr) {
             Tile(cr, Hex("#3a3240"), kGold, 4);
             // A soft warm wash at the foot, where the stars sit.
             Fill(
                 cr, kGold, [&] { RoundRect(cr, 10, kCellH - 44, kCellW - 20, 32, 14); }, 0.14);
         }},
        {"tab_on", kTabW, kTabH,
         [](cairo_t* cr) {
             Fill(
                 cr, kInk, [&] { RoundRect(cr, 3, 7, kTabW - 6, kTabH - 9, 24); }, 0.45);
             Shape(cr, kPink, [&] { RoundRect(cr, 3, 3, kTabW - 6, kTabH - 9, 24); },
                   {.line = 4,
                    .shade = 0.2,
                    .shadeDx = 0,
                    .shadeDy = 6,
                    .highlight = 0.45,
                    .highlightWidth = 4});
         }},
        {"tab_off", kTabW, kTabH,
         [](cairo_t* cr) {
             Fill(cr, Hex("#3a3244"), [&] { RoundRect(cr, 3, 3, kTabW - 6, kTabH - 9, 24); });
             Stroke(
                 cr, 3, [&] { RoundRect(cr, 5, 5, kTabW - 10, kTabH - 13, 22); }, Hex("#554b62"));
         }},
    };
    int order = 1000;  // after the other interface pictures on the icons sheet
    for (const BookPicture& picture : list) {
        const std::string name = std::string("Book/") + picture.name;
        const std::string path = "UI/" + name;
        // The listed name has no "UI/" while the path does: "Book/tab_on" is drawn to
        // "UI/Book/tab_on".
        pictures.push_back({{"name", name}, {"picture", path}, {"size", {picture.w, picture.h}}});
        // The number is taken while queueing, so the five pictures keep 1000 to 1004 on the sheet
        // whichever job ends first.
        const int myOrder = order++;
        // The picture is captured by value because the list is gone by the time the job runs.
        ctx.jobs->Add("ui " + name, [&ctx, picture, path, name, myOrder] {
            auto c = std::make_shared<Canvas>(picture.w, picture.h);
            picture.draw(c->cr());
            c->Save(PngPath(ctx.out, path));
            ctx.contact->Add("icons", myOrder, "book " + std::string(picture.name), c);
        });
    }
}

}  // namespace art
