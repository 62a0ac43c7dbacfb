#pragma once
// Saving a finished tattoo so that it appears all at once, and only for a level that was counted.
//
// A save is staged first under `<data folder>/handover/`: a new customer's whole folder ("Setup"
// and the picture) or, for a returning customer, the picture alone, flushed to disk. It is moved
// into `ZRT/` by one rename once the level's settings are committed, so a customer folder never
// holds half a save. The level's commit stores the save's record (Encode) in the same
// transaction as the level's counters; at start, Recover finishes the move of a save whose
// record was committed and deletes every other staged save (its level was never counted and is
// played again).
//
// A save may carry the drawing's stroke log (StrokeLog.h): `<picture>.strokes/strokes.log` beside
// the picture. A new customer's folder holds it from the start; for a returning customer it is
// staged as `handover/<picture>.strokes/` and moved in just before the picture, so a picture in a
// customer folder always has its log beside it once it was given one.
//
// Paths in a record are relative to the data folder and checked on the way back in: a record is
// stored data like any other and must not move or delete anything outside the data folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Png.h"

namespace engine {
class Texture2D;
}

namespace CustomerFolderWriter {

// Folder names under the data folder.
inline constexpr const char* kStagingFolder = "handover";
inline constexpr const char* kCustomersFolder = "ZRT";

// One staged save: `staged` is moved to `target` (both relative to the data folder).
struct Save {
    std::string staged;  // "handover/<name>"
    std::string target;  // "ZRT/<folder>" (a new customer) or "ZRT/<folder>/<picture>"
    friend bool operator==(const Save&, const Save&) = default;
};

// Stages the picture `pictureName` for the customer folder `folderName`: with a `setupId`, a new
// folder holding "Setup" (the id) and the picture; without, the picture alone for the existing
// folder; with `strokes`, the drawing's stroke log beside it. `notes` go inside the picture (the
// gallery's TattooNotes). Everything staged is on disk when it returns. Nothing (one error line,
// nothing left behind) when a name is not a plain file name or a write fails. `encoded`, when
// given, is the picture's PNG made already, notes included (it is written instead of encoding the
// picture again).
[[nodiscard]] std::optional<Save> Stage(const std::filesystem::path& dataFolder,
                                        const std::string& folderName, const std::string& pictureName,
                                        const engine::Texture2D& picture,
                                        const std::optional<std::string>& setupId,
                                        const std::optional<std::string>& strokes = std::nullopt,
                                        const engine::PngText& notes = {},
                                        const std::vector<uint8_t>* encoded = nullptr);

// Moves a staged save into place (one rename; a returning customer's stroke log goes first, by
// one rename of its own) and makes the move durable. False, with one error
// line, when it cannot; the staged copy is then left for Recover.
bool Place(const std::filesystem::path& dataFolder, const Save& save);

// The record stored with the level's commit, and back; a record that is not exactly what Encode
// writes (or names anything but a plain file under the two folders) reads as nothing.
[[nodiscard]] std::string Encode(const Save& save);
[[nodiscard]] std::optional<Save> Decode(const std::string& record);

// At start: places the save of the committed `record` when it is still staged, deletes everything
// else staged, and removes temporary files an interrupted picture write left in customer folders.
// Logs one line for each thing it places or cannot clean.
void Recover(const std::filesystem::path& dataFolder, const std::optional<Save>& committed);

}  // namespace CustomerFolderWriter
