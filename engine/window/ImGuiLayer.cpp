/*
 * Runs Dear ImGui as an overlay on an SDL window and renderer. Create sets up the context, style,
 * font and both backends, and the destructor takes them down in reverse order. Frame marks the
 * layer as drawing, which lets HandleEvent pass events to ImGui until Idle clears the mark.
 */
#include "engine/window/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(SDL_Window* window, SDL_Renderer* renderer,
                                               const std::string& fontFile, float fontSize) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini in the player's working folder
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 8;
    style.FrameRounding = 4;
    style.WindowBorderSize = 0;
    style.Colors[ImGuiCol_WindowBg].w = 0.92f;
    std::error_code error;
    // The error_code overload makes a path that cannot be queried count as no file instead of
    // throwing.
    if (!fontFile.empty() && std::filesystem::is_regular_file(fontFile, error))
        io.Fonts->AddFontFromFileTTF(fontFile.c_str(), fontSize);
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window) || !ImGui_ImplSDLRenderer_Init(renderer)) {
        Log::Error("Debug overlay: Dear ImGui did not start on this window; the debug panel is off");
        ImGui::DestroyContext();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ImGuiLayer>(new ImGuiLayer());
}

ImGuiLayer::~ImGuiLayer() {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiLayer::HandleEvent(const SDL_Event& event) {
    if (!drawing_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    // ImGui updates the capture flags in NewFrame, so they reflect the windows as of the latest
    // frame, not this event.
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void ImGuiLayer::Frame(const std::function<void()>& build) {
    // Both backends go before ImGui::NewFrame, which consumes the display size, timing and input
    // they provide.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    build();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    drawing_ = true;
}

}  // namespace engine
