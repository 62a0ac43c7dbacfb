#pragma once
// A reference to an asset in the resource store, by the project path an author gave it:
// "Assets/Resources/Tattoos/Anchor.png". The part below the last "Resources" folder, without the
// extension ("Tattoos/Anchor"), is the path the store loads. ResourcesItem<T> adds the typed
// loading and the cache; this base holds the authored text and the path rules.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace VeskLibrary {

class DynamicResourcesItem {
  public:
    // The asset's project path: folders, a folder named Resources, the sub path below it, and the
    // file name with its extension.
    std::string path;
    // The qualified name of the asset type, set by ResourcesItem; nobody reads it at run time.
    std::string type;
    // The authoring tool's id of the asset; not read at run time.
    std::string guid;

    DynamicResourcesItem() = default;
    explicit DynamicResourcesItem(std::string path_, std::string type_ = {}, std::string guid_ = {})
        : path(std::move(path_)), type(std::move(type_)), guid(std::move(guid_)) {}

    // The file name of `path` without its folders and extension ("Anchor"). Both '/' and '\\'
    // separate folders.
    [[nodiscard]] std::string Name() const;

    // The store path for a project path: everything from 10 characters after the start of the last
    // "Resources" (the folder name and one separator), cut at the last "." of that rest.
    // "Assets/Resources/Tattoos/a.png" gives "Tattoos/a". The text match is literal, so
    // "Assets/MyResources/a.png" gives "a" as well.
    // A path with no "Resources", or with no "." after it, has no store path: one error line naming
    // the path, and nothing. (Deriving one anyway would only produce a path that cannot load.)
    [[nodiscard]] static std::optional<std::string> ResourcePath(std::string_view projectPath);
};

}  // namespace VeskLibrary
