/*
 * Reads saved tattoos in two stages: List walks the customer folders and builds light entries from
 * each picture's text chunks, then Load and LoadStrokes open the files of one entry through its
 * stored path. No state is kept between calls, so a file may change or vanish after List; Load
 * reads it afresh and returns a failure if that no longer works. File contents are read with a
 * size limit.
 */
#include "game/customers/TattooGallery.h"

#include <algorithm>
#include <span>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"
#include "engine/resources/Png.h"
#include "game/customers/ReturningCustomers.h"

namespace fs = std::filesystem;

namespace TattooGallery {
namespace {

constexpr uintmax_t kMaxSetupBytes = 4096;

// The span borrows the string's memory, so the string must outlive it and stay unchanged.
std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::vector<GalleryEntry> List(const fs::path& customersFolder) {
    std::vector<GalleryEntry> entries;
    std::error_code error;
    // symlink_status looks at the path itself: a link to a real folder is not a directory here and
    // ends in the error below.
    const fs::file_status top = fs::symlink_status(customersFolder, error);
    if (!fs::exists(top)) return entries;  // nothing finished yet
    if (!fs::is_directory(top)) {
        engine::Log::Error("Gallery: " + customersFolder.string() +
                           " is not a folder (a link or a file); no tattoos are shown from it");
        return entries;
    }
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(customersFolder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        // The status has its own error code, so an entry that cannot be examined is skipped
        // without ending the loop through `error`.
        if (fs::is_directory(it->symlink_status(kind))) folders.push_back(it->path());
    }
    if (error)
        engine::Log::Error("Gallery: cannot list " + customersFolder.string() + ": " + error.message());

    for (const fs::path& folder : folders) {
        // Read once per folder and shared by its pictures; a failure is not logged here.
        const auto setup = engine::ReadRegularFile(folder / ReturningCustomers::kSetupFile, kMaxSetupBytes,
                                                   engine::Links::Refuse);
        std::error_code listError;
        for (fs::directory_iterator it(folder, listError), end; !listError && it != end;
             it.increment(listError)) {
            std::error_code kind;
            const std::string name = it->path().filename().string();
            // The dot test drops temporary writes as well as the stroke log folders, which are
            // named after their picture plus a suffix.
            if (name == ReturningCustomers::kSetupFile || name.find('.') != std::string::npos) continue;
            if (!fs::is_regular_file(it->symlink_status(kind))) continue;
            const auto bytes = engine::ReadRegularFile(it->path(), kMaxPictureBytes, engine::Links::Refuse);
            if (!bytes) {
                engine::Log::Error("Gallery: leaving out " + it->path().string() + ": " + bytes.error);
                continue;
            }
            const auto text = engine::ReadPngText(Bytes(*bytes.value));
            // Only the text chunks are parsed here, so a listed picture can still fail to decode
            // in Load.
            if (!text) {
                engine::Log::Error("Gallery: leaving out " + it->path().string() + ": " + text.error);
                continue;
            }
            GalleryEntry entry;
            entry.picture = it->path();
            if (setup) entry.customerId = *setup.value;
            entry.notes = TattooNotes::FromPngText(*text.value);
            // On an error this yields the earliest possible time, so the entry stays in the list
            // and sorts to the end.
            entry.written = fs::last_write_time(it->path(), kind);
            entries.push_back(std::move(entry));
        }
        if (listError)
            engine::Log::Error("Gallery: cannot list the customer folder " + folder.string() + ": " +
                               listError.message());
    }
    std::sort(entries.begin(), entries.end(), [](const GalleryEntry& a, const GalleryEntry& b) {
        if (a.written != b.written) return a.written > b.written;
        return a.picture < b.picture;
    });
    return entries;
}

engine::Result<Picture> Load(const GalleryEntry& entry) {
    using R = engine::Result<Picture>;
    auto bytes = engine::ReadRegularFile(entry.picture, kMaxPictureBytes, engine::Links::Refuse);
    if (!bytes) return R::Fail(std::move(bytes.error));
    auto texture = engine::DecodePng(Bytes(*bytes.value));
    if (!texture) return R::Fail(std::move(texture.error));
    const auto text = engine::ReadPngText(Bytes(*bytes.value));
    // Unreadable notes do not fail the load: once the pixels have decoded, the picture is returned
    // with empty notes.
    return R::Ok(
        Picture{std::move(*texture.value), text ? TattooNotes::FromPngText(*text.value) : TattooNotes{}});
}

fs::path StrokeLogPath(const GalleryEntry& entry) {
    fs::path folder = entry.picture;
    // += extends the last name without a separator, while / adds a level: "ZRT/a/b" becomes
    // "ZRT/a/b.strokes/strokes.log".
    folder += StrokeLog::kFolderSuffix;
    return folder / StrokeLog::kFileName;
}

engine::Result<std::optional<StrokeLog>> LoadStrokes(const GalleryEntry& entry) {
    using R = engine::Result<std::optional<StrokeLog>>;
    const fs::path file = StrokeLogPath(entry);
    std::error_code error;
    // Tells a missing log from an unreadable one. A dangling link counts as existing here, so it
    // goes on to the read, which refuses links, and is reported as a failure.
    if (!fs::exists(fs::symlink_status(file, error))) return R::Ok(std::nullopt);
    auto bytes = engine::ReadRegularFile(file, kMaxStrokeLogBytes, engine::Links::Refuse);
    if (!bytes) return R::Fail(std::move(bytes.error));
    auto log = ParseStrokeLog(*bytes.value);
    if (!log) return R::Fail(std::move(log.error));
    return R::Ok(std::move(*log.value));
}

}  // namespace TattooGallery
