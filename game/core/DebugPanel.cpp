/*
 * Draws the switch window and the log window, and turns the tagged log text into coloured lines.
 * The DebugMode message sets both revealed_ and open_; after that the close box and Close clear
 * only open_, and Reopen can set it again. SetLogText parses the text once when it arrives, so
 * drawing a frame only reads the stored lines. The check boxes edit the variables of Marketing and
 * GameManager in place, with no apply step.
 */
#include "game/core/DebugPanel.h"

#include <imgui.h>

#include <string_view>

#include "game/core/CaptureSwitches.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"

engine::Ref<DebugPanel> DebugPanel::Instance;

namespace {

constexpr std::string_view kCloseTag = "</color>";

ImVec4 ToImGui(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// "#RRGGBB" as a colour; white when it does not read.
engine::Color HexColor(std::string_view hex) {
    unsigned value = 0;
    if (hex.size() != 7 || hex[0] != '#') return engine::Color::White();
    for (char ch : hex.substr(1)) {
        // Each digit moves the earlier ones up by four bits, so "#FF8000" ends as 0xFF8000 and is
        // split below into 255, 128 and 0, or about 1, 0.5 and 0.
        value <<= 4;
        if (ch >= '0' && ch <= '9')
            value |= static_cast<unsigned>(ch - '0');
        else if (ch >= 'A' && ch <= 'F')
            value |= static_cast<unsigned>(ch - 'A' + 10);
        else if (ch >= 'a' && ch <= 'f')
            value |= static_cast<unsigned>(ch - 'a' + 10);
        else
            return engine::Color::White();
    }
    return {static_cast<float>((value >> 16) & 0xff) / 255.0f,
            static_cast<float>((value >> 8) & 0xff) / 255.0f, static_cast<float>(value & 0xff) / 255.0f, 1};
}

}  // namespace

// Works on views into `text` and copies only the finished message. For
// "<color=#FF0000>Boom</color>" the bracket is at 14, so the seven characters from 7 are the
// colour, and cutting 15 in front and 8 behind leaves "Boom".
std::vector<DebugPanel::LogLine> DebugPanel::ParseLog(const std::string& text) {
    std::vector<LogLine> lines;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line may lack a newline; an empty rest then ends the loop.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.empty()) continue;
        engine::Color color = engine::Color::White();
        constexpr std::string_view kOpen = "<color=";
        if (line.starts_with(kOpen)) {
            const size_t close = line.find('>');
            if (close != std::string_view::npos) {
                color = HexColor(line.substr(kOpen.size(), close - kOpen.size()));
                line.remove_prefix(close + 1);
            }
            if (line.ends_with(kCloseTag)) line.remove_suffix(kCloseTag.size());
        }
        // The stack trace follows a dashed line; the panel shows the message.
        if (const size_t dashes = line.find("---------"); dashes != std::string_view::npos)
            line = line.substr(0, dashes);
        lines.push_back({std::string(line), color});
    }
    return lines;
}

void DebugPanel::Awake() {
    Instance = this;
}

void DebugPanel::OnDestroy() {
    // Clears the pointer only if it still names this panel, so a newer panel that has set it in
    // Awake keeps it.
    if (Instance == this) Instance.Reset();
}

void DebugPanel::Start() {
    GameEvents::Subscribe<GameEvents::DebugMode>([this](const GameEvents::DebugMode&) {
        revealed_ = true;
        open_ = true;
    });
}

void DebugPanel::Reopen() {
    // revealed_ is never set back to false, so one DebugMode message is enough for the panel's
    // lifetime.
    if (revealed_) open_ = true;
}

void DebugPanel::SetLogText(const std::string& text) {
    logLines_ = ParseLog(text);
}

void DebugPanel::DrawImGui() {
    // This also hides the log window, whatever showLogs says.
    if (!open_) return;
    ImGui::SetNextWindowPos(ImVec2(12, 130), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(330, 0), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug panel", &open_, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextDisabled("Capture switches");
        for (const CaptureSwitches::Switch& s : CaptureSwitches::All()) {
            // ImGui needs a null-terminated label, which a string_view does not promise; the
            // tooltip below passes the length for the same reason.
            const std::string label(s.name);
            if (s.flag) {
                ImGui::Checkbox(label.c_str(), s.flag);
            } else if (s.value) {
                ImGui::SetNextItemWidth(120);
                ImGui::InputInt(label.c_str(), s.value);
            }
            // Refers to the widget drawn last, so it has to follow the check box or number field
            // directly.
            if (ImGui::IsItemHovered())
                ImGui::SetTooltip("%.*s", static_cast<int>(s.meaning.size()), s.meaning.data());
        }
        ImGui::Separator();
        ImGui::Checkbox("Log panel", &GameManager::showLogs);
    }
    // ImGui wants End after every Begin, even one that returned false, so it stands outside the
    // if. The same holds for the log window.
    ImGui::End();

    // The close box of the log window clears the same variable as the "Log panel" check box, so
    // the two stay in step.
    if (!GameManager::showLogs) return;
    ImGui::SetNextWindowPos(ImVec2(12, 520), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(516, 400), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Log", &GameManager::showLogs)) {
        if (ImGui::Button("Copy"))
            if (const GameManager* manager = GameManager::Instance.get()) manager->CopyLogs();
        ImGui::SameLine();
        ImGui::Checkbox("Follow", &followLog_);
        ImGui::SameLine();
        ImGui::TextDisabled("%zu lines", logLines_.size());
        ImGui::BeginChild("Lines", ImVec2(0, 0), true, ImGuiWindowFlags_HorizontalScrollbar);
        // Only the rows in view are submitted, which keeps a long log cheap to draw. The clipper
        // counts on rows of equal height, and each entry is a single line.
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(logLines_.size()));
        while (clipper.Step()) {
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
                const LogLine& line = logLines_[static_cast<size_t>(i)];
                // The text goes in as an argument, so a percent sign in a log line is not read as
                // a format.
                ImGui::TextColored(ToImGui(line.color), "%s", line.text.c_str());
            }
        }
        // Runs after the last row, so it lines up the end of the list with the bottom of the view.
        // While "Follow" is ticked this repeats each frame.
        if (followLog_) ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
    }
    ImGui::End();
}
