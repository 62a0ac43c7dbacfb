#pragma once
// The art generator's pieces: each category queues its pictures as jobs, hands finished pictures
// to the contact book for the review sheets, and writes any metadata the game needs.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/art/Paint.h"

namespace art {

namespace fs = std::filesystem;

// A resource path ("Customers/maya/head") to the PNG it names under the output root.
fs::path PngPath(const fs::path& out, const std::string& resourcePath);

// Finished pictures gathered for the contact sheets, in a fixed order whatever thread made them.
class ContactBook {
  public:
    struct Tile {
        int order = 0;
        std::string label;
        std::shared_ptr<Canvas> picture;
    };
    void Add(const std::string& sheet, int order, std::string label, std::shared_ptr<Canvas> picture);
    // Writes contact/art_<sheet>.png for every sheet.
    void Write(const fs::path& out, int threads) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Tile>> sheets_;
};

// Work queued by the categories and run on a few threads. A job that throws stops the run with
// its message (the build fails with the name of the picture that could not be made).
class Jobs {
  public:
    void Add(std::string name, std::function<void()> job);
    // Returns the error messages (empty on success).
    std::vector<std::string> Run(int threads);
    [[nodiscard]] size_t Count() const { return jobs_.size(); }

  private:
    std::vector<std::pair<std::string, std::function<void()>>> jobs_;
};

struct Context {
    fs::path out;
    ContactBook* contact = nullptr;
    Jobs* jobs = nullptr;
    Jobs* post =
        nullptr;  // run after every job of `jobs` has finished (previews built from written pictures)
};

// Each reads its authored JSON, checks it and queues its pictures. Throws std::runtime_error
// with the file and entry on bad data.
void QueueCustomers(const nlohmann::json& customers, Context& ctx);
void QueueEmoji(const nlohmann::json& customers, Context& ctx);
void QueueGuns(const nlohmann::json& gunSkins, Context& ctx);
void QueueShops(const nlohmann::json& shops, const std::map<std::string, nlohmann::json>& scenes,
                Context& ctx);
void QueueUi(Context& ctx);
// The result screen's soft shapes (UI/Result/...); adds their entries to ui.json's `pictures`.
void QueueResultGlyphs(Context& ctx, nlohmann::json& pictures);
// The tattoo book's cell backgrounds and page tabs (UI/Book/...); adds them to `pictures`.
void QueueBookArt(Context& ctx, nlohmann::json& pictures);
// The settings screen's glyphs (UI/music, UI/sound, UI/off_mark); adds them to `pictures`.
void QueueSettingsIcons(Context& ctx, nlohmann::json& pictures);
// The drawing screen's signed-distance glyphs (UI/Draw/); some are stamped with QueueUi's art.
void QueueDrawGlyphs(Context& ctx);
// The pause button's face (UI/pause).
void QueuePauseIcons(Context& ctx);
// The undo button's face (UI/undo).
void QueueUndoIcon(Context& ctx);
// The tip jar's lucky dial (UI/tip_dial).
void QueueTipDial(Context& ctx);
// The drawing screen's veil over the skin beyond the canvas (UI/Draw/canvas_frame).
void QueueCanvasFrame(Context& ctx);
// The reference card's enlarge badge (UI/zoom).
void QueueZoomIcon(Context& ctx);
// A customer's portrait in the three moods of the drawing screen's badge, as
// `dir`/mood_{happy,neutral,angry}.png (MoodPortraits.cpp).
void SaveMoodPortraits(const Canvas& portrait, const fs::path& dir);
// The gallery button's face (UI/gallery).
void QueueGalleryIcon(Context& ctx);
// The ink colours' symbols (UI/Symbols/ink_<i>) and the score breakdown's legend tiles.
void QueueInkSymbols(Context& ctx);

}  // namespace art
