/*
 * Runs queued drawing jobs on a pool of threads and lays the finished pictures out on labelled
 * contact sheets. The order of calls matters: jobs are added first, from one thread, then Run
 * works through them, and the sheets are written once Run has returned. While jobs run they may
 * hand pictures to the contact book from several threads, which its mutex allows. Run and Write
 * share out work the same way, through an atomic counter that gives each index to one thread.
 */
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "tools/art/Art.h"

namespace art {

// Refuses an empty path, a leading slash and two dots in a row anywhere, so "a..b" fails too.
fs::path PngPath(const fs::path& out, const std::string& resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.find("..") != std::string::npos)
        throw std::runtime_error("bad picture path '" + resourcePath + "'");
    // The ending is appended as text, so a dot in the name survives: "a.b" becomes "a.b.png".
    return out / (resourcePath + ".png");
}

void ContactBook::Add(const std::string& sheet, int order, std::string label,
                      std::shared_ptr<Canvas> picture) {
    // Jobs call this in no fixed order, so the tiles are sorted later by their order number.
    std::lock_guard lock(mutex_);
    sheets_[sheet].push_back({order, std::move(label), std::move(picture)});
}

namespace {

void WriteSheet(const std::string& name, std::vector<ContactBook::Tile> tiles, const fs::path& file) {
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    int maxW = 1, maxH = 1;
    for (const auto& t : tiles) {
        maxW = std::max(maxW, t.picture->width());
        maxH = std::max(maxH, t.picture->height());
    }
    const int n = static_cast<int>(tiles.size());
    // Twelve tiles of 760 x 560 give sqrt(12 * 1.6 * 560 / 760) = 3.76, so 4 columns and 3 rows;
    // the scale is then 2400 / 3040, about 0.79.
    int cols = std::clamp(static_cast<int>(std::lround(std::sqrt(n * 1.6 * maxH / maxW))), 1, 8);
    // A sheet exists only once a tile was added, so n is at least 1 and the division for the rows
    // has no zero divisor.
    cols = std::min(cols, n);
    const double scale = std::min(1.0, 2400.0 / (cols * maxW));
    const int cellW = static_cast<int>(maxW * scale), cellH = static_cast<int>(maxH * scale);
    constexpr int pad = 14, label = 26, header = 54;
    const int rows = (n + cols - 1) / cols;
    Canvas sheet(pad + cols * (cellW + pad), header + rows * (cellH + label + pad) + pad);
    cairo_t* cr = sheet.cr();
    SetColor(cr, Hex("#2c2433"));
    cairo_paint(cr);
    SetColor(cr, kCream);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 28);
    cairo_move_to(cr, pad, 38);
    const std::string title = "art: " + name + " (" + std::to_string(n) + ")";
    cairo_show_text(cr, title.c_str());
    cairo_set_font_size(cr, 16);
    for (int i = 0; i < n; ++i) {
        const int x = pad + (i % cols) * (cellW + pad), y = header + (i / cols) * (cellH + label + pad);
        // a checker behind each picture so its transparent parts show
        for (int cy = 0; cy < cellH; cy += 16)
            for (int cx = 0; cx < cellW; cx += 16) {
                SetColor(cr, ((cx + cy) / 16) % 2 ? Hex("#3a3141") : Hex("#453b4e"));
                cairo_rectangle(cr, x + cx, y + cy, std::min(16, cellW - cx), std::min(16, cellH - cy));
                cairo_fill(cr);
            }
        const auto& t = tiles[static_cast<size_t>(i)];
        // One factor for both axes keeps the proportions; a picture smaller than the cell is
        // enlarged to fit it.
        const double k = std::min(static_cast<double>(cellW) / t.picture->width(),
                                  static_cast<double>(cellH) / t.picture->height());
        cairo_save(cr);
        cairo_translate(cr, x + (cellW - t.picture->width() * k) / 2,
                        y + (cellH - t.picture->height() * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, t.picture->surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        SetColor(cr, kCream);
        cairo_move_to(cr, x + 2, y + cellH + 19);
        cairo_show_text(cr, t.label.c_str());
    }
    sheet.Save(file);
}

}  // namespace

// Reads the sheets without taking the lock, so no job may still be adding pictures.
void ContactBook::Write(const fs::path& out, int threads) const {
    std::vector<std::pair<std::string, std::vector<Tile>>> work(sheets_.begin(), sheets_.end());
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int i = 0; i < std::max(1, threads); ++i)
        pool.emplace_back([&] {
            for (size_t k; (k = next++) < work.size();) {
                // Review pictures only: a failure here (another generator emptying contact/ at the
                // same moment) is reported but does not fail the build.
                try {
                    WriteSheet(work[k].first, work[k].second,
                               out / "contact" / ("art_" + work[k].first + ".png"));
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "parlour_art: warning: contact sheet %s: %s\n",
                                 work[k].first.c_str(), e.what());
                }
            }
        });
    for (auto& t : pool) t.join();
}

// Takes no lock: adding during Run could move the vector while workers read it.
void Jobs::Add(std::string name, std::function<void()> job) {
    jobs_.emplace_back(std::move(name), std::move(job));
}

std::vector<std::string> Jobs::Run(int threads) {
    std::vector<std::string> errors;
    std::mutex mutex;
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int i = 0; i < std::max(1, threads); ++i)
        pool.emplace_back([&] {
            for (size_t k; (k = next++) < jobs_.size();) {
                try {
                    jobs_[k].second();
                } catch (const std::exception& e) {
                    std::lock_guard lock(mutex);
                    errors.push_back(jobs_[k].first + ": " + e.what());
                }
            }
        });
    for (auto& t : pool) t.join();
    // Errors arrive in thread order; sorting makes the report the same from run to run.
    std::sort(errors.begin(), errors.end());
    return errors;
}

}  // namespace art
