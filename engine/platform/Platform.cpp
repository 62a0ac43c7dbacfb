/*
 * Gives the game its data folder, clipboard, web address opener and quit flag, all kept in one
 * static record. Installed callbacks take precedence over the built-in behaviour: an in-memory
 * string for the clipboard and a spawned xdg-open for addresses. OpenURL runs the address through
 * IsOpenableUrl, records it and only then hands it on. A data folder set by the app wins over the
 * environment, and both routes create it through EnsureFolder.
 */
#include "engine/platform/Platform.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr size_t kOpenedUrlsKept = 64;

struct PlatformState {
    std::string dataPath;  // set by the app; empty = from the environment
    std::string clipboard;
    Platform::ClipboardSetter clipboardSetter;
    Platform::ClipboardGetter clipboardGetter;
    Platform::UrlOpener urlOpener;
    std::vector<std::string> openedUrls;
    std::string reportedFolder;  // the folder whose failed creation was logged (once, not per call)
    bool quitRequested = false;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

// Outside text in a log line: keep it on one printable line.
std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Tries the sources in order and takes the first usable one. With HOME set to /home/player and no
// absolute XDG_DATA_HOME, the result is /home/player/.local/share/parlour.
std::string EnvironmentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "parlour").string();
    const char* home = std::getenv("HOME");
    std::string homeDir = home && home[0] ? home : "";
    if (homeDir.empty()) {
        // The user database is asked only when HOME is unset or empty.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
    }
    if (homeDir.empty()) homeDir = "/tmp";  // no home at all (a bare container): still somewhere
    return (fs::path(homeDir) / ".local" / "share" / "parlour").string();
}

// Success is judged by whether a folder stands there afterwards, since create_directories also
// returns false for one that already exists. Only the last reported folder is remembered, so a
// different failing folder gets its own error line.
bool EnsureFolder(PlatformState& state, const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (fs::is_directory(dir)) return true;
    if (state.reportedFolder == dir) return false;
    state.reportedFolder = dir;
    Log::Error("Platform: cannot create the data folder \"" + Printable(dir) + "\" (" +
               (ec ? ec.message() : std::string("not a folder")) + ")");
    return false;
}

// Compares ASCII letters without regard to case, but lowers only the first argument: the second
// must already be lower case.
bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Starts xdg-open on its own: no shell, stdin from /dev/null, no signals blocked. A detached
// thread reaps it so no zombie stays behind; the browser it starts outlives it anyway.
bool SpawnOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    // A child inherits the calling thread's signal mask; the empty set gives the opener a fresh
    // one.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);

    // argv takes pointers to mutable characters, so both strings are copied into locals that live
    // through the spawn.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Looks the program up in PATH and returns the error number itself, which is why the message
    // below uses rc and not errno.
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error("Platform: cannot start xdg-open for \"" + Printable(url) + "\" (" + std::strerror(rc) +
                   ")");
        return false;
    }
    // The pid is captured by value because the detached thread outlives this call. waitpid is
    // repeated when a signal interrupts it.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

std::string Platform::PersistentDataPath() {
    PlatformState& state = State();
    if (!state.dataPath.empty()) return state.dataPath;
    const std::string dir = EnvironmentDataPath();
    std::error_code ec;
    // An existing folder, the usual case, skips the creation attempt.
    if (!fs::is_directory(dir, ec)) EnsureFolder(state, dir);
    return dir;
}

bool Platform::SetPersistentDataPath(const std::string& dir) {
    PlatformState& state = State();
    if (dir.empty()) {
        state.dataPath.clear();
        return true;
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(dir), ec);
    // When no absolute path can be formed, the given one is kept rather than lost. Normalising
    // resolves dots by text alone: /a/./b/../c becomes /a/c.
    state.dataPath = (ec ? fs::path(dir) : absolute).lexically_normal().string();
    // "a/b/" normalises to "a/b/": drop the trailing separator so joined paths read cleanly.
    while (state.dataPath.size() > 1 && state.dataPath.back() == '/') state.dataPath.pop_back();
    state.reportedFolder.clear();  // the app asked for this folder now: say so if it fails
    return EnsureFolder(state, state.dataPath);
}

void Platform::SetClipboard(const std::string& text) {
    PlatformState& state = State();
    if (state.clipboardSetter) {
        state.clipboardSetter(text);
    } else {
        state.clipboard = text;
    }
}

std::string Platform::GetClipboard() {
    PlatformState& state = State();
    return state.clipboardGetter ? state.clipboardGetter() : state.clipboard;
}

void Platform::SetClipboardBackend(ClipboardSetter setter, ClipboardGetter getter) {
    PlatformState& state = State();
    // Half a backend would write to one clipboard and read from another.
    if (!setter || !getter) {
        state.clipboardSetter = nullptr;
        state.clipboardGetter = nullptr;
        return;
    }
    state.clipboardSetter = std::move(setter);
    state.clipboardGetter = std::move(getter);
}

// Works on the text alone, without any lookup: first the characters, then the scheme, then the
// host and port cut out of the authority. Bytes of 0x80 and above pass the character test.
bool Platform::IsOpenableUrl(std::string_view url) {
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters
    }
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, colon);
    if (!IEquals(scheme, "http") && !IEquals(scheme, "https")) return false;

    // authority = [userinfo@]host[:port], up to the path, query or fragment.
    std::string_view authority = url.substr(colon + 3);
    // A backslash ends the authority too, because browsers read it as a slash in web addresses;
    // otherwise the host checked here could differ from the one opened.
    authority = authority.substr(0, authority.find_first_of("/?#\\"));
    // The last @ counts, so a@b@host leaves host.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {  // IPv6 literal
        const size_t close = host.find(']');
        // A close at index 1 means empty brackets, thus no host.
        if (close == std::string_view::npos || close == 1) return false;
        const std::string_view rest = host.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return false;
        host = host.substr(1, close - 1);
        // From here authority holds only what follows the host, in both branches, so one port
        // check serves both.
        authority = rest;
    } else {
        // For host:8080 this leaves host as the name and :8080 for the port check.
        const size_t portColon = host.find(':');
        authority = portColon == std::string_view::npos ? std::string_view() : host.substr(portColon);
        host = host.substr(0, portColon);
    }
    if (host.empty()) return false;
    // What is left is ":port" or nothing; a port is digits only.
    if (!authority.empty()) {
        // Skips the colon itself. A colon with nothing after it passes, as there is no character
        // to reject.
        for (char c : authority.substr(1)) {
            if (c < '0' || c > '9') return false;
        }
    }
    return true;
}

bool Platform::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("Platform: refused to open \"" + Printable(url) +
                   "\": only http:// and https:// addresses with a host are opened");
        return false;
    }
    PlatformState& state = State();
    // The view need not end in a null character, while the opener needs an owned string.
    std::string address(url);
    // Dropping the oldest entry before adding keeps the list at 64 or fewer.
    if (state.openedUrls.size() >= kOpenedUrlsKept) state.openedUrls.erase(state.openedUrls.begin());
    // Recorded before the opener runs, so an address stays listed even when opening it fails.
    state.openedUrls.push_back(address);
    return state.urlOpener ? state.urlOpener(address) : SpawnOpener(address);
}

void Platform::SetUrlOpener(UrlOpener opener) {
    State().urlOpener = std::move(opener);
}

// Refers to the live list: a later OpenURL or Reset changes what the caller sees.
const std::vector<std::string>& Platform::OpenedUrls() {
    return State().openedUrls;
}

void Platform::Quit() {
    State().quitRequested = true;
}

bool Platform::QuitRequested() {
    return State().quitRequested;
}

void Platform::Reset() {
    // Also clears the quit request and the remembered failing folder.
    State() = PlatformState{};
}

}  // namespace engine
