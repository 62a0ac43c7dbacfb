#pragma once
// The finished tattoos of every saved customer, as the gallery shows them: read from the
// returning customers' folders (<data folder>/ZRT/<folder>/, see ReturningCustomers.h) without
// changing anything there.
//
// A picture is a regular file named without an extension beside the folder's "Setup" (the names
// the folder writer gives); anything else in a folder (temporary writes, files of other kinds) is
// not a tattoo and is left out. Nothing is read through a symbolic link. A folder without a
// readable "Setup" still shows its pictures, without a customer id.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <optional>

#include "engine/resources/Result.h"
#include "engine/resources/Texture2D.h"
#include "game/customers/TattooNotes.h"
#include "game/drawing/StrokeLog.h"

struct GalleryEntry {
    std::filesystem::path picture;  // the PNG file
    std::string customerId;         // the folder's "Setup"; empty when it has none
    TattooNotes notes;              // what the picture carries; empty for one saved before notes
    std::filesystem::file_time_type written{};
};

namespace TattooGallery {

// Every picture under `customersFolder` (the ZRT folder), newest first (by the time the file was
// written; ties by path, so the order is stable). Reads each file's notes, not its pixels.
// An unreadable folder or file is one error line and left out.
[[nodiscard]] std::vector<GalleryEntry> List(const std::filesystem::path& customersFolder);

// The picture of an entry, with its notes read again from the same bytes.
struct Picture {
    engine::Texture2D texture;
    TattooNotes notes;
};
[[nodiscard]] engine::Result<Picture> Load(const GalleryEntry& entry);

// Where the drawing's stroke log lies beside its picture: "<picture>.strokes/strokes.log".
[[nodiscard]] std::filesystem::path StrokeLogPath(const GalleryEntry& entry);
// The entry's stroke log: nothing (and no error) when the picture was saved without one; a
// failure sentence when the file is there but cannot be read or is damaged.
[[nodiscard]] engine::Result<std::optional<StrokeLog>> LoadStrokes(const GalleryEntry& entry);

// A saved drawing is 512 x 512: about 1 MiB even stored uncompressed.
inline constexpr uintmax_t kMaxPictureBytes = uintmax_t{8} << 20;
// A few minutes of drawing are well under a megabyte of events.
inline constexpr uintmax_t kMaxStrokeLogBytes = uintmax_t{32} << 20;

}  // namespace TattooGallery
