/*
 * Puts a finished tattoo on disk in two steps: Stage writes everything under the staging folder
 * and syncs it, and Place renames the result into the customers folder. The steps are linked by
 * the files and by the Save that Stage returns, which Encode and Decode turn into one string and
 * back. At start, Recover repeats the second step for the committed Save if it is still staged,
 * then clears leftovers. Stage and Place log their own failures, so callers only need the result.
 */
#include "game/customers/CustomerFolderWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"
#include "engine/resources/Png.h"
#include "engine/resources/Texture2D.h"
#include "game/drawing/StrokeLog.h"

namespace fs = std::filesystem;

namespace CustomerFolderWriter {
namespace {

constexpr const char* kSetupFile = "Setup";

// One path component that stays where it is put: no separators, no "." or "..", no NUL.
bool IsPlainName(std::string_view name) {
    // An empty name has to fail, because joined to a folder it would mean the folder itself. The
    // length counts bytes, not characters.
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// A new or renamed file is an entry in its folder, and that entry can be lost in a power cut until
// the folder itself is synced. This is best effort: a folder that cannot be opened or synced is
// passed over without telling the caller.
void SyncFolder(const fs::path& folder) {
    if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool WriteNewFile(const fs::path& file, const std::string& bytes, std::string& why) {
    const engine::Result<void> written = engine::WriteNewRegularFile(file, bytes);
    if (!written) why = written.error;
    return static_cast<bool>(written);
}

// Splits "a/b/c" into its components.
std::vector<std::string> Components(const std::string& path) {
    // Empty parts are kept: "a//b" gives "a", "" and "b". Decode relies on this, since IsPlainName
    // then refuses the empty part.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

// Looks at the path's own entry and not at what a link points to, so a dangling link counts as
// taken. An entry whose status cannot be read counts as not there.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// The folder that holds a picture's stroke log, beside the picture.
fs::path StrokesFolder(const fs::path& picture) {
    // += extends the last name where / would go one level down, so the folder becomes a sibling of
    // the picture.
    fs::path folder = picture;
    folder += StrokeLog::kFolderSuffix;
    return folder;
}

// `<folder>/strokes.log` in a new folder; `why` says what failed.
bool WriteStrokes(const fs::path& folder, const std::string& bytes, std::string& why) {
    std::error_code error;
    // create_directory gives false without an error when the folder exists already, so both
    // results are needed to tell the failures apart. A folder that was there is left alone; only
    // one made here is removed when the log cannot be written.
    if (!fs::create_directory(folder, error) || error) {
        why = "its stroke log folder: " + (error ? error.message() : std::string("it is there already"));
        return false;
    }
    if (!WriteNewFile(folder / StrokeLog::kFileName, bytes, why)) {
        why = "its stroke log: " + why;
        fs::remove_all(folder, error);
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace

// Each step runs only while ok holds and leaves its reason in why, so a failure after the staging
// folder is ready ends in the one clean-up block below.
std::optional<Save> Stage(const fs::path& dataFolder, const std::string& folderName,
                          const std::string& pictureName, const engine::Texture2D& picture,
                          const std::optional<std::string>& setupId,
                          const std::optional<std::string>& strokes, const engine::PngText& notes,
                          const std::vector<uint8_t>* encoded) {
    if (!IsPlainName(folderName) || !IsPlainName(pictureName)) {
        engine::Log::Error("ReturningCustomers: cannot save the tattoo: \"" + folderName + "/" + pictureName +
                           "\" is not a customer folder and picture name");
        return std::nullopt;
    }
    const fs::path staging = dataFolder / kStagingFolder;
    std::error_code error;
    fs::create_directories(staging, error);
    if (error || !fs::is_directory(fs::symlink_status(staging, error))) {
        engine::Log::Error(
            "ReturningCustomers: cannot make the folder " + staging.string() +
            " to save the tattoo in: " + (error ? error.message() : std::string("not a folder")));
        return std::nullopt;
    }
    // A new customer is staged as its whole folder, under its own name: the rename into ZRT/
    // brings "Setup" and the picture together.
    const std::string stagedName = setupId ? folderName : pictureName;
    const fs::path staged = staging / stagedName;
    // For folder "c" and picture "p.png", a new customer gets handover/c/p.png with target ZRT/c;
    // a returning one gets handover/p.png with target ZRT/c/p.png.
    const fs::path pictureFile = setupId ? staged / pictureName : staged;
    std::string why;
    bool ok = true;
    if (setupId) {
        ok = fs::create_directory(staged, error) && !error;
        if (!ok) why = error ? error.message() : "it is there already";
        if (ok && !WriteNewFile(staged / kSetupFile, *setupId, why)) {
            why = "\"Setup\": " + why;
            ok = false;
        }
    }
    bool pictureMade = false;
    if (ok) {
        if (auto saved = encoded ? engine::SaveEncodedPng(*encoded, pictureFile)
                                 : engine::SavePng(picture, pictureFile, notes);
            !saved) {
            why = saved.error;
            ok = false;
        } else {
            pictureMade = true;
        }
    }
    // The log goes into the new folder, or is staged beside the lone picture.
    if (ok && strokes) ok = WriteStrokes(StrokesFolder(pictureFile), *strokes, why);
    if (!ok) {
        engine::Log::Error("ReturningCustomers: cannot save the tattoo in " + staged.string() + ": " + why);
        // Only what this call made: a name taken already belongs to someone else.
        if (setupId && why != "it is there already") fs::remove_all(staged, error);
        if (!setupId && pictureMade) fs::remove(pictureFile, error);
        return std::nullopt;
    }
    if (setupId) SyncFolder(staged);
    SyncFolder(staging);
    return Save{std::string(kStagingFolder) + "/" + stagedName,
                std::string(kCustomersFolder) + "/" + folderName + (setupId ? "" : "/" + pictureName)};
}

bool Place(const fs::path& dataFolder, const Save& save) {
    const fs::path from = dataFolder / save.staged;
    const fs::path to = dataFolder / save.target;
    std::error_code error;
    // The error is not looked at, because the loop below finds out whether the folder is there. A
    // returning customer's own folder is not created here and must exist.
    fs::create_directories(dataFolder / kCustomersFolder, error);
    // A linked customers folder (or customer folder) would put the picture outside the data folder.
    for (fs::path folder = to.parent_path(); folder != dataFolder && folder.has_relative_path();
         folder = folder.parent_path()) {
        // For ZRT/c/p.png this checks ZRT/c and then ZRT; for ZRT/c it checks only ZRT.
        // symlink_status does not follow a link, so a link to a folder fails the test.
        if (fs::is_directory(fs::symlink_status(folder, error))) continue;
        engine::Log::Error("ReturningCustomers: cannot move the saved tattoo into " + folder.string() +
                           ": it is not a folder of the data folder (a link, or missing)");
        return false;
    }
    // A returning customer's stroke log first: the picture never stands without it.
    if (const fs::path strokesFrom = StrokesFolder(from);
        save.target.find('/', std::strlen(kCustomersFolder) + 1) != std::string::npos &&
        Exists(strokesFrom)) {
        // Only a target with three parts gets here: in "ZRT/c/p.png" the search from index 4 finds
        // a second slash, in "ZRT/c" none, as a new customer's log travels inside the folder. If
        // an earlier attempt stopped after this rename, the log is no longer staged and the block
        // is skipped.
        const fs::path strokesTo = StrokesFolder(to);
        if (Exists(strokesTo) || ::rename(strokesFrom.c_str(), strokesTo.c_str()) != 0)
            engine::Log::Error(
                "ReturningCustomers: cannot move the stroke log " + strokesFrom.string() + " to " +
                strokesTo.string() + ": " +
                (Exists(strokesTo) ? std::string("it is there already") : std::strerror(errno)));
    }
    // rename would silently replace an existing file, so the target is looked up first.
    if (Exists(to) || ::rename(from.c_str(), to.c_str()) != 0) {
        const std::string why = Exists(to) ? std::string("it is there already") : std::strerror(errno);
        engine::Log::Error("ReturningCustomers: cannot move the saved tattoo " + from.string() + " to " +
                           to.string() + ": " + why);
        return false;
    }
    // The rename changed two folders, the one that gained the entry and the one that lost it.
    SyncFolder(to.parent_path());
    SyncFolder(from.parent_path());
    return true;
}

std::string Encode(const Save& save) {
    return save.staged + "\n" + save.target;
}

// Splits at the first newline, then checks the shape: "handover/c" with "ZRT/c" passes, and so
// does "handover/p.png" with "ZRT/c/p.png", while "ZRT/../x" fails on its ".." part.
std::optional<Save> Decode(const std::string& record) {
    const size_t newline = record.find('\n');
    if (newline == std::string::npos) return std::nullopt;
    Save save{record.substr(0, newline), record.substr(newline + 1)};
    const std::vector<std::string> staged = Components(save.staged);
    const std::vector<std::string> target = Components(save.target);
    const auto plain = [](const std::vector<std::string>& parts) {
        for (size_t i = 1; i < parts.size(); ++i)
            if (!IsPlainName(parts[i])) return false;
        return true;
    };
    if (staged.size() != 2 || staged[0] != kStagingFolder || !plain(staged)) return std::nullopt;
    if (target.size() < 2 || target.size() > 3 || target[0] != kCustomersFolder || !plain(target))
        return std::nullopt;
    // The staged name is the folder's for a new customer, the picture's otherwise.
    if (staged[1] != target.back()) return std::nullopt;
    return save;
}

void Recover(const fs::path& dataFolder, const std::optional<Save>& committed) {
    std::error_code error;
    const fs::path staging = dataFolder / kStagingFolder;
    if (fs::is_directory(fs::symlink_status(staging, error))) {
        // A committed save that is no longer staged has been moved already, so nothing is done for
        // it.
        if (committed && Exists(dataFolder / committed->staged) && Place(dataFolder, *committed)) {
            engine::Log::Info("ReturningCustomers: finished saving the last level's tattoo in " +
                              (dataFolder / committed->target).string());
        }
        // The paths are gathered first, because it is unspecified whether a running
        // directory_iterator still shows entries deleted meanwhile.
        std::vector<fs::path> leftovers;
        for (fs::directory_iterator it(staging, error), end; !error && it != end; it.increment(error))
            leftovers.push_back(it->path());
        for (const fs::path& left : leftovers) {
            // remove_all takes a link itself, never what it points at.
            std::error_code removeError;
            fs::remove_all(left, removeError);
            if (removeError) {
                engine::Log::Error("ReturningCustomers: cannot remove the unfinished save " + left.string() +
                                   ": " + removeError.message());
            } else {
                engine::Log::Warning("ReturningCustomers: removed the unfinished save " + left.string() +
                                     " (its level was not counted and is played again)");
            }
        }
    }

    // Left by interrupted writes of earlier versions: temporary pictures, and folders with nothing
    // in them.
    const fs::path customers = dataFolder / kCustomersFolder;
    if (!fs::is_directory(fs::symlink_status(customers, error))) return;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(customers, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        // is_directory follows links, so the second test is what keeps linked folders out of the
        // cleaning.
        if (it->is_directory(kindError) && !it->is_symlink(kindError)) folders.push_back(it->path());
    }
    for (const fs::path& folder : folders) {
        std::vector<fs::path> temporaries;
        bool empty = true;
        std::error_code listError;
        for (fs::directory_iterator it(folder, listError), end; !listError && it != end;
             it.increment(listError)) {
            empty = false;
            std::error_code kindError;
            if (it->is_regular_file(kindError) && !it->is_symlink(kindError) &&
                it->path().filename().string().find(".tmp-") != std::string::npos)
                temporaries.push_back(it->path());
        }
        // A listing that failed may have seen no entry, and empty would then be true for a folder
        // with pictures in it.
        if (listError) continue;
        std::error_code removeError;
        for (const fs::path& temp : temporaries) {
            if (fs::remove(temp, removeError)) {
                engine::Log::Warning("ReturningCustomers: removed the interrupted picture write " +
                                     temp.string());
            }
        }
        // remove deletes a folder only when it has no entries, so a file that arrived since the
        // listing keeps it.
        if (empty && fs::remove(folder, removeError))
            engine::Log::Warning("ReturningCustomers: removed the empty customer folder " + folder.string());
    }
}

}  // namespace CustomerFolderWriter
