/*
 * Derives names from an authored project path by text search alone, without checking that the
 * asset exists. Name works on the item's own path, while ResourcePath is static and works on
 * whatever path it is given.
 */
#include "game/library/DynamicResourcesItem.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace VeskLibrary {

namespace {
constexpr std::string_view kResourcesFolder = "Resources";
// The folder name and the separator after it.
constexpr size_t kResourcesPrefix = kResourcesFolder.size() + 1;
}  // namespace

std::string DynamicResourcesItem::Name() const {
    const size_t slash = path.find_last_of("/\\");
    std::string_view file = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    // Only the last dot counts: "a.b.png" gives "a.b", and a name without a dot stays whole.
    const size_t dot = file.rfind('.');
    if (dot != std::string_view::npos) file = file.substr(0, dot);
    return std::string(file);
}

std::optional<std::string> DynamicResourcesItem::ResourcePath(std::string_view projectPath) {
    const size_t folder = projectPath.rfind(kResourcesFolder);
    if (folder == std::string_view::npos) {
        engine::Log::Error("ResourcesItem: path '" + std::string(projectPath) +
                           "' is not inside a Resources folder; nothing to load");
        return std::nullopt;
    }
    // "Assets/Resources" would start at 7 + 10 = 17, past its 16 characters, where substr throws;
    // clamped to 16, it leaves an empty rest that fails the dot search below.
    const size_t start = std::min(folder + kResourcesPrefix, projectPath.size());
    const std::string_view rest = projectPath.substr(start);
    const size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos) {
        engine::Log::Error("ResourcesItem: path '" + std::string(projectPath) +
                           "' has no file extension after its Resources folder; nothing to load");
        return std::nullopt;
    }
    return std::string(rest.substr(0, dot));
}

}  // namespace VeskLibrary
