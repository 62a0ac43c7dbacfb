#pragma once
// Exporting one finished tattoo as a PNG into a folder the player picks.
//
// The folder is what the player typed: a full path, or one starting with "~/" (the home folder).
// A missing folder is made; one that is not a folder, or that this user cannot write into, is
// refused. An existing file is never replaced: the name takes "-2", "-3", ... until it is new
// (the file is created exclusively, so a file that appears meanwhile is not overwritten either).
#include <filesystem>
#include <string>

#include "engine/resources/Png.h"
#include "engine/resources/Result.h"
#include "engine/resources/Texture2D.h"

namespace PictureExport {

// The desktop's pictures folder: $XDG_PICTURES_DIR, else what `xdg-user-dir PICTURES` answers
// (when it names more than the home folder), else ~/Pictures. Empty without a home folder.
[[nodiscard]] std::string DefaultFolder();

// The folder as the player typed it, with a leading "~" made the home folder; nothing when it is
// empty or not a full path (`why` says which).
[[nodiscard]] engine::Result<std::filesystem::path> ResolveFolder(const std::string& typed);

// A file name made of `stem` ("rose-2026-12-25"): letters, digits, '-' and '_' kept, anything
// else a '-', at most 64 characters; "tattoo" when nothing is left.
[[nodiscard]] std::string FileStem(const std::string& stem);

// Writes `picture` (with `notes` inside) as "<FileStem(stem)>.png" in the folder `typed`, or under
// the first free numbered name. The path written, or one sentence saying why nothing was.
[[nodiscard]] engine::Result<std::filesystem::path> Export(const engine::Texture2D& picture,
                                                           const engine::PngText& notes,
                                                           const std::string& typed, const std::string& stem);

}  // namespace PictureExport
