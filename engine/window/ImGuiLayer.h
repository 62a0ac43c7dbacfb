#pragma once
// Dear ImGui over the window: the SDL platform backend of Debian's imgui package and its
// SDL_Renderer backend (compiled from the package's own source file). Debug tools draw through
// it; the game's screens never do. It runs frames only while asked to draw, so a game without
// an open debug window pays nothing for it.
#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class ImGuiLayer {
  public:
    // Starts ImGui on the window and its renderer, with `fontFile` at `fontSize` pixels (empty
    // or unreadable: ImGui's own font). Null, with one error line, when a backend will not start.
    [[nodiscard]] static std::unique_ptr<ImGuiLayer> Create(SDL_Window* window, SDL_Renderer* renderer,
                                                            const std::string& fontFile, float fontSize);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Feeds an event to ImGui while it is drawing. True when the event is ImGui's alone: a press,
    // motion or wheel over one of its windows, a key while it edits text. Releases always reach
    // the game too, so a drag that ends over a debug window does not stick.
    bool HandleEvent(const SDL_Event& event);
    // One ImGui frame, built by `build`, drawn over the renderer's back buffer.
    void Frame(const std::function<void()>& build);
    // Whether the last frame drew (events are fed only then).
    [[nodiscard]] bool drawing() const { return drawing_; }
    // No frame this time: ImGui stops taking events.
    void Idle() { drawing_ = false; }

  private:
    ImGuiLayer() = default;
    bool drawing_ = false;
};

}  // namespace engine
