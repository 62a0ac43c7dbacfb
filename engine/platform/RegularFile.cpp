/*
 * Opens, reads and creates files while making sure that a regular file is behind the descriptor.
 * The read and append openers share Open, which checks the descriptor it obtained and not just the
 * path, so a swap between check and use cannot slip in. ReadRegularFile builds on that and
 * enforces a size cap, while WriteNewRegularFile has its own exclusive open and removes its file
 * on failure. System errors come back as text in a Result.
 */
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a named pipe, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISLNK(mode)) return "a symbolic link, which is refused here";
    return "not a regular file";
}

Result<FileHandle> Open(const std::filesystem::path& path, int flags, Links links) {
    using R = Result<FileHandle>;
    // O_NONBLOCK lets the open of a pipe without a writer return at once, O_CLOEXEC keeps the
    // descriptor out of started programs, and O_NOCTTY stops a terminal from becoming the
    // controlling one.
    flags |= O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == Links::Refuse) flags |= O_NOFOLLOW;
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Saved before the stat call below can overwrite errno.
        const int error = errno;
        // Say what stands there: O_NOFOLLOW fails with ELOOP on a link, a pipe without a reader
        // fails a write with ENXIO, a folder with EISDIR.
        struct stat seen {};
        const int seenRc =
            links == Links::Refuse ? ::lstat(path.c_str(), &seen) : ::stat(path.c_str(), &seen);
        if (error != ENOENT && seenRc == 0 && !S_ISREG(seen.st_mode)) return R::Fail(KindOf(seen.st_mode));
        if (error == ENOENT) return R::Fail("file not found");
        return R::Fail(std::string("cannot open the file: ") + std::strerror(error));
    }
    // Takes ownership at once, so each failing return below closes the descriptor.
    FileHandle file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return R::Fail(std::string("cannot examine the file: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return R::Fail(KindOf(info.st_mode));
    // A regular file never blocks, but later reads and writes should not see EAGAIN surprises.
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
        return R::Fail(std::string("cannot set up the file: ") + std::strerror(errno));
    return R::Ok(std::move(file));
}

}  // namespace

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        // The old descriptor is closed before the other is taken over. Without the self check, a
        // move onto itself would close the descriptor it is meant to keep.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

Result<FileHandle> OpenRegularFile(const std::filesystem::path& path, Links links) {
    return Open(path, O_RDONLY, links);
}

Result<FileHandle> OpenRegularFileForAppend(const std::filesystem::path& path, Links links) {
    return Open(path, O_WRONLY | O_APPEND | O_CREAT, links);
}

Result<std::string> ReadRegularFile(const std::filesystem::path& path, uintmax_t maxBytes, Links links) {
    using R = Result<std::string>;
    Result<FileHandle> file = OpenRegularFile(path, links);
    if (!file) return R::Fail(std::move(file.error));
    struct stat info {};
    if (::fstat(file.value->fd(), &info) != 0)
        return R::Fail(std::string("cannot examine the file: ") + std::strerror(errno));
    const auto size = static_cast<uintmax_t>(info.st_size);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > maxBytes) {
        return R::Fail("the file holds " + std::to_string(size) + " bytes, more than the " +
                       std::to_string(maxBytes) + " such a file may have");
    }
    // One byte more than fstat said, so the end of the file is seen; a file that grows meanwhile
    // is still held to the cap.
    std::string bytes(static_cast<size_t>(size) + 1, '\0');
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // The buffer may grow to one byte past the cap, which tells a full file from one that
            // is too long. With a cap of 10 and a size of 4 it grows 5, 10, 11; only an eleventh
            // byte read makes done exceed 10.
            if (done > maxBytes) break;
            bytes.resize(static_cast<size_t>(std::min<uintmax_t>(maxBytes + 1, uintmax_t{done} * 2)));
        }
        const ssize_t n = ::read(file.value->fd(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return R::Fail(std::string("cannot read the file: ") + std::strerror(errno));
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    if (done > maxBytes)
        return R::Fail("the file grew past the " + std::to_string(maxBytes) + " bytes such a file may have");
    // Cuts off the spare byte, and the unused tail if the file shrank after fstat.
    bytes.resize(done);
    return R::Ok(std::move(bytes));
}

bool IsSymbolicLink(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

Result<void> WriteNewRegularFile(const std::filesystem::path& path, std::string_view bytes, bool* taken) {
    if (taken) *taken = false;
    // O_EXCL makes the open fail when the name exists, even as a dangling link, so success means
    // this call created the file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (taken) *taken = errno == EEXIST;
        return Result<void>::Fail(std::strerror(errno));
    }
    std::string why;
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so each round continues from done.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure; retrying it could loop for ever.
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing written";
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (why.empty() && ::fsync(fd) != 0) why = std::strerror(errno);
    // close runs even after an earlier error, but its own error is kept only when it is the first.
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    if (!why.empty()) {
        ::unlink(path.c_str());  // made by this call
        return Result<void>::Fail(why);
    }
    return Result<void>::Ok();
}

}  // namespace engine
