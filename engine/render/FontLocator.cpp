/*
 * Asks fontconfig for the best match to a pattern, then checks family, weight and file before
 * accepting it, since the match may be a substitute. FindDefaultFonts runs this for the regular
 * and the bold face and keeps the outcome, success or failure, for the rest of the run.
 */
#include "engine/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <filesystem>

namespace engine {
namespace {

bool SameFamily(const char* a, const std::string& b) {
    const std::string_view x(a);
    // Equal lengths let one index serve both strings in the loop.
    if (x.size() != b.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(x[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

Result<std::string> FindFontFile(const std::string& pattern, const std::string& family, bool wantBold) {
    // This call returns a configuration of its own, which every path below must destroy.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return Result<std::string>::Fail("fontconfig could not load its configuration");
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!query) {
        FcConfigDestroy(config);
        return Result<std::string>::Fail("fontconfig could not parse the pattern '" + pattern + "'");
    }
    // Both substitutions must come before FcFontMatch: they apply the configuration's rules and
    // fill in what the pattern leaves open.
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, query, &result);
    FcPatternDestroy(query);

    Result<std::string> out =
        Result<std::string>::Fail("no font of the family '" + family + "' is installed");
    if (match) {
        bool familyOk = false;
        FcChar8* name = nullptr;
        // A font can carry several family names, so each is tried; the loop ends at the first
        // index without one.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            if (SameFamily(reinterpret_cast<const char*>(name), family)) familyOk = true;
        // Stays regular when the match states no weight, so such a font is refused for a bold
        // request.
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcChar8* file = nullptr;
        std::error_code ec;
        if (familyOk && (!wantBold || weight >= FC_WEIGHT_DEMIBOLD) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            std::filesystem::is_regular_file(reinterpret_cast<const char*>(file), ec)) {
            // `file` points into `match`, so the path has to be copied into the result before the
            // pattern is destroyed.
            out = Result<std::string>::Ok(reinterpret_cast<const char*>(file));
        } else if (familyOk && wantBold) {
            out = Result<std::string>::Fail("no bold face of '" + family + "' is installed");
        }
        FcPatternDestroy(match);
    }
    FcConfigDestroy(config);
    return out;
}

Result<FontFiles> FindDefaultFonts() {
    // The installed fonts do not change during a run, and asking fontconfig takes a while.
    static const Result<FontFiles> found = [] {
        auto regular = FindFontFile("DejaVu Sans", "DejaVu Sans");
        if (!regular) return Result<FontFiles>::Fail(regular.error);
        FontFiles files;
        files.regular = *regular.value;
        // A bold face that isn't found is no failure: `bold` stays empty and the regular face is
        // still returned.
        if (auto bold = FindFontFile("DejaVu Sans:bold", "DejaVu Sans", true)) files.bold = *bold.value;
        return Result<FontFiles>::Ok(std::move(files));
    }();
    return found;
}

}  // namespace engine
