#pragma once
// The debug panel: the capture switches and the game manager's log panel, drawn with Dear ImGui
// over the game in the window (the window's ImGui layer calls DrawImGui each frame the panel
// wants drawing). The hidden debug taps of the home screen (DebugMode) open it; once revealed it
// stays available for the run: its close box hides it and the settings screen's debug row brings
// it back. Headless runs set the switches from the command line instead (CaptureSwitches).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class DebugPanel : public engine::Behaviour {
  public:
    // The panel of the running Game scene; null without one.
    static engine::Ref<DebugPanel> Instance;

    // One line of the log panel: its text and the colour of its tag (white when untagged).
    struct LogLine {
        std::string text;
        engine::Color color;
    };
    // The log panel's text (GameManager::AppendLogLine's form) as lines with their colours.
    [[nodiscard]] static std::vector<LogLine> ParseLog(const std::string& text);

    [[nodiscard]] bool revealed() const { return revealed_; }
    [[nodiscard]] bool IsOpen() const { return open_; }
    // Opens the panel again; nothing before the debug taps revealed it.
    void Reopen();
    // Hides the panel, as its close box does.
    void Close() { open_ = false; }
    // The game manager's log text, when it changes.
    void SetLogText(const std::string& text);
    [[nodiscard]] const std::vector<LogLine>& logLines() const { return logLines_; }

    // The panel's windows, between ImGui::NewFrame and ImGui::Render.
    void DrawImGui();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool revealed_ = false;
    bool open_ = false;
    bool followLog_ = true;
    std::vector<LogLine> logLines_;
};
