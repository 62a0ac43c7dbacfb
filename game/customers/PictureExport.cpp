/*
 * Turns a typed folder and a name stem into a new PNG on disk. Export resolves the folder, makes
 * it if missing, checks it, encodes the picture and then tries numbered names until one is new.
 * Each step that fails ends the export with a sentence for the player, carried in the Result.
 * DefaultFolder stands apart from that path and only suggests a folder.
 */
#include "game/customers/PictureExport.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/platform/RegularFile.h"

namespace fs = std::filesystem;

namespace PictureExport {
namespace {

constexpr int kMaxNumber = 9999;

// An empty HOME counts as unset, and the user database is asked instead; callers must handle an
// empty result.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return {};
}

// The first line `xdg-user-dir PICTURES` prints; empty when the tool is not there.
std::string AskXdgUserDir() {
    // A fixed command line: nothing of the player's goes into it.
    FILE* pipe = ::popen("xdg-user-dir PICTURES 2>/dev/null", "r");
    if (!pipe) return {};
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
    // fgets keeps the newline, which would otherwise become part of the path.
    if (const size_t newline = out.find('\n'); newline != std::string::npos) out.resize(newline);
    return out;
}

}  // namespace

std::string DefaultFolder() {
    // A relative value is passed over, since ResolveFolder would refuse it later.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && xdg[0] == '/') return xdg;
    const std::string home = HomeFolder();
    const std::string asked = AskXdgUserDir();
    // Without a pictures folder set, the tool answers the home folder itself.
    if (!asked.empty() && asked[0] == '/' &&
        fs::path(asked).lexically_normal() != fs::path(home).lexically_normal())
        return asked;
    if (home.empty()) return {};
    return (fs::path(home) / "Pictures").string();
}

engine::Result<fs::path> ResolveFolder(const std::string& typed) {
    using R = engine::Result<fs::path>;
    if (typed.empty()) return R::Fail("no folder given");
    std::string path = typed;
    // With the home folder /home/a, "~/art" loses its "~" and becomes /home/a/art. "~bob" is not
    // expanded and fails the full path check below.
    if (path == "~" || path.starts_with("~/")) {
        const std::string home = HomeFolder();
        if (home.empty()) return R::Fail("there is no home folder for \"~\"");
        path = home + path.substr(1);
    }
    if (path[0] != '/') return R::Fail("\"" + typed + "\" is not a full path (start it with / or ~/)");
    // Works on the text alone, so the folder need not exist yet: /a/b/../c becomes /a/c.
    return R::Ok(fs::path(path).lexically_normal());
}

std::string FileStem(const std::string& stem) {
    std::string out;
    for (const char c : stem) {
        if (out.size() >= 64) break;
        // Tested byte by byte, so an accented letter of two bytes in UTF-8 becomes two dashes.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        out += plain ? c : '-';
    }
    // A name of dashes says nothing.
    if (out.find_first_not_of('-') == std::string::npos) return "tattoo";
    return out;
}

engine::Result<fs::path> Export(const engine::Texture2D& picture, const engine::PngText& notes,
                                const std::string& typed, const std::string& stem) {
    using R = engine::Result<fs::path>;
    auto folder = ResolveFolder(typed);
    if (!folder) return R::Fail("cannot export: " + folder.error);
    const fs::path& where = *folder.value;
    std::error_code error;
    if (!fs::exists(where, error)) {
        fs::create_directories(where, error);
        if (error) return R::Fail("cannot make the folder " + where.string() + ": " + error.message());
    }
    if (!fs::is_directory(where, error))
        return R::Fail("cannot export into " + where.string() + ": it is not a folder");
    // Making a file in a folder takes both write and search permission on it.
    if (::access(where.c_str(), W_OK | X_OK) != 0)
        return R::Fail("cannot export into " + where.string() + ": " + std::strerror(errno));

    // Encoded once, ahead of the loop, so every name tried gets the same bytes.
    auto bytes = engine::EncodePng(picture, notes);
    if (!bytes) return R::Fail("cannot export the picture: " + bytes.error);
    const std::string name = FileStem(stem);
    // For the stem "rose" this tries rose.png, rose-2.png and so on up to rose-9999.png.
    for (int number = 1; number <= kMaxNumber; ++number) {
        const fs::path file =
            where / (number == 1 ? name + ".png" : name + "-" + std::to_string(number) + ".png");
        bool taken = false;
        const auto written = engine::WriteNewRegularFile(
            file, std::string_view(reinterpret_cast<const char*>(bytes.value->data()), bytes.value->size()),
            &taken);
        if (written) return R::Ok(file);
        // Only a taken name is worth another number; other failures end the export at once.
        if (!taken) return R::Fail("cannot write " + file.string() + ": " + written.error);
    }
    return R::Fail("cannot export into " + where.string() + ": every name up to " + name + "-" +
                   std::to_string(kMaxNumber) + ".png is taken");
}

}  // namespace PictureExport
