#pragma once
// Opening files that someone else may have put in our way. A FIFO, socket or device in place of a
// file would block the game for ever on open or read; a huge file would be read whole; a link in a
// folder we write to could send our writes anywhere. Every reader of the data folder (and of
// content) goes through here: it opens without blocking (O_NONBLOCK, then fstat must show a
// regular file, then blocking mode is restored), caps what it reads, and can refuse a symbolic
// link as the last part of the path (O_NOFOLLOW).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "engine/resources/Result.h"

namespace engine {

enum class Links : uint8_t {
    Follow,  // content folders may be assembled from links
    Refuse,  // under the data folder: a link is never ours
};

// An open file descriptor, closed when the handle goes.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    [[nodiscard]] int fd() const { return fd_; }
    [[nodiscard]] bool valid() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// Opens an existing regular file for reading. The error names what was there instead ("a named
// pipe, not a file", "a symbolic link, which is refused here") or the system's reason.
[[nodiscard]] Result<FileHandle> OpenRegularFile(const std::filesystem::path& path, Links links);

// Opens a regular file for appending, creating it (mode 0644) when missing.
[[nodiscard]] Result<FileHandle> OpenRegularFileForAppend(const std::filesystem::path& path, Links links);

// The whole content of a regular file of at most maxBytes; a larger one is refused before
// anything is read.
[[nodiscard]] Result<std::string> ReadRegularFile(const std::filesystem::path& path, uintmax_t maxBytes,
                                                  Links links);

// Whether `path` itself (not what it points to) is a symbolic link; false when it does not exist.
[[nodiscard]] bool IsSymbolicLink(const std::filesystem::path& path);

// Creates `path` as a new file (never over one there, never through a link), writes `bytes` and
// flushes them to disk. On failure nothing of ours is left at `path`; `taken` says the name was
// already in use.
[[nodiscard]] Result<void> WriteNewRegularFile(const std::filesystem::path& path, std::string_view bytes,
                                               bool* taken = nullptr);

}  // namespace engine
