#pragma once
// What the game asks of the machine it runs on: the data folder, the clipboard, opening web
// addresses, and what kind of device this is. Static; backends (the SDL window) plug in their
// clipboard, tests plug in their URL opener. Reset() puts everything back to the defaults.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Platform {
  public:
    using ClipboardSetter = std::function<void(const std::string& text)>;
    using ClipboardGetter = std::function<std::string()>;
    using UrlOpener = std::function<bool(const std::string& url)>;

    // The folder for everything the game stores (settings, saved tattoos, analytics), absolute.
    // The folder set by the app if any, else $XDG_DATA_HOME/parlour (an absolute
    // $XDG_DATA_HOME only, as that convention requires), else ~/.local/share/parlour.
    // The environment is read on every call until the app sets a folder; the default folder is
    // created when missing (a failure is one error line per folder; the path is still returned).
    static std::string PersistentDataPath();
    // Sets the data folder (made absolute), creating it with its parents. Returns false, with
    // one error line, when it cannot be created; the folder is set all the same so that nothing
    // silently goes elsewhere. An empty dir goes back to the environment's folder.
    static bool SetPersistentDataPath(const std::string& dir);

    static void SetClipboard(const std::string& text);
    static std::string GetClipboard();
    // Installs the system clipboard (the window backend). Passing empty functions goes back to
    // the built-in in-memory clipboard, which is what headless runs and tests use.
    static void SetClipboardBackend(ClipboardSetter setter, ClipboardGetter getter);

    // Opens an http:// or https:// address in the user's browser. Anything else (another
    // scheme, no host, spaces or control characters) is refused with one error line and
    // returns false. Returns what the opener returns; the default opener starts
    // `xdg-open <url>` without a shell and does not wait for it.
    static bool OpenURL(std::string_view url);
    // The filter OpenURL applies.
    [[nodiscard]] static bool IsOpenableUrl(std::string_view url);
    // Replaces the opener (tests, headless runs). An empty function restores the default.
    static void SetUrlOpener(UrlOpener opener);
    // The addresses handed to the opener, oldest first (the last 64 at most).
    static const std::vector<std::string>& OpenedUrls();

    // The game asks to end (the player confirmed quitting); the window and headless loops stop
    // after the current frame.
    static void Quit();
    [[nodiscard]] static bool QuitRequested();

    static bool IsIphone() { return false; }
    static bool IsMobile() { return false; }

    // Defaults again: data folder from the environment, in-memory clipboard emptied, default
    // URL opener, no opened URLs recorded.
    static void Reset();
};

}  // namespace engine
