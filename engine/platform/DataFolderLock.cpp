/*
 * Guards a data folder with an flock on a file inside it, remembered in one process-wide
 * descriptor and folder name. Acquire locks the new file before Release drops the previous one, so
 * a failed attempt leaves an earlier lock in place.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

struct Held {
    int fd = -1;
    std::string dir;
};

Held& H() {
    static Held held;
    return held;
}

}  // namespace

DataFolderLock::Outcome DataFolderLock::Acquire(const std::string& dataDir, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path dir = fs::absolute(fs::path(dataDir), error);
    Held& held = H();
    // An flock belongs to the open file, so locking this folder through a second descriptor would
    // clash with our own lock and report Taken.
    if (held.fd >= 0 && held.dir == dir.string()) return Outcome::Held;
    fs::create_directories(dir, error);
    const fs::path file = dir / kFileName;
    // O_NOFOLLOW: a link planted in the folder must not make us create a file elsewhere.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        why = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Outcome::NoLock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) {
            why = "another copy of the game is using the data folder " + dir.string();
            return Outcome::Taken;
        }
        why = "cannot lock " + file.string() + ": " + std::strerror(code);
        return Outcome::NoLock;
    }
    Release();
    held.fd = fd;
    held.dir = dir.string();
    return Outcome::Held;
}

void DataFolderLock::Release() {
    Held& held = H();
    if (held.fd >= 0) ::close(held.fd);
    // Back to fd -1, so a repeated Release closes nothing.
    held = Held{};
}

}  // namespace engine
