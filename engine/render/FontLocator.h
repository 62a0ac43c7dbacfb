#pragma once
// Finds the game's font files through fontconfig. A fontconfig match always returns some font,
// so a match counts only when its family is the one asked for and its file exists.
#include <string>

#include "engine/resources/Result.h"

namespace engine {

struct FontFiles {
    std::string regular;
    std::string bold;  // empty: draw bold by emboldening the regular face
};

// The file of the best match for a fontconfig pattern such as "DejaVu Sans:bold", accepted
// only if the match belongs to `family` (case-insensitive) and, with `wantBold`, is bold.
[[nodiscard]] Result<std::string> FindFontFile(const std::string& pattern, const std::string& family,
                                               bool wantBold = false);
// "DejaVu Sans" and "DejaVu Sans:bold", looked up once per run. Fails only when no regular
// face is found.
[[nodiscard]] Result<FontFiles> FindDefaultFonts();

}  // namespace engine
