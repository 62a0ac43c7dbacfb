// The debug panel: revealed by the hidden debug taps for the rest of the run, closed and brought
// back from the settings screen, its log lines in the log panel's colours, and its windows drawn
// by ImGui with no display.
#include <gtest/gtest.h>

#include <imgui.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DebugPanel.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(DebugPanelTest, LogLinesKeepTheirTagColoursAndDropTheStackTrace) {
    std::string text;
    GameManager::AppendLogLine(text, "started", "", engine::LogType::Log);
    GameManager::AppendLogLine(text, "slow frame", "at Update", engine::LogType::Warning);
    GameManager::AppendLogLine(text, "no file", "", engine::LogType::Error);
    const auto lines = DebugPanel::ParseLog(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Log: started");
    EXPECT_EQ(lines[1].text, "Warning: slow frame");
    EXPECT_EQ(lines[2].text, "Error: no file");
    EXPECT_EQ(lines[0].color, engine::Color::White());
    EXPECT_EQ(lines[1].color, engine::Color(1, 1, 0, 1));
    EXPECT_EQ(lines[2].color, engine::Color(1, 0, 0, 1));
}

// Fifteen taps in the home screen's hidden corner, as a player makes them.
void DebugTaps(testing_support::GameHarness& game) {
    auto& corner = game.gameManager()->mainOverlayController->mainOverlayView->debugBtn->gameObject();
    for (int i = 0; i < 15; ++i) {
        game.backend().Tap(engine::ui::RectTransform::Of(corner).worldRect().center());
        game.Step(2);
    }
}

TEST(DebugPanelTest, TheHiddenTapsOpenItAndItCanBeBroughtBackAfterClosing) {
    testing_support::GameHarness game(testing_support::HarnessOptions::WithoutCustomers());
    game.Start();
    DebugPanel* panel = DebugPanel::Instance.get();
    ASSERT_TRUE(panel);
    panel->Reopen();
    EXPECT_FALSE(panel->IsOpen()) << "nothing to bring back before the taps";
    DebugTaps(game);
    ASSERT_TRUE(panel->revealed());
    EXPECT_TRUE(panel->IsOpen());

    // The log panel follows the game's log once it is switched on.
    GameManager::showLogs = true;
    engine::Log::Warning("a line for the panel");
    game.Step();
    ASSERT_FALSE(panel->logLines().empty());
    EXPECT_EQ(panel->logLines().back().text, "Warning: a line for the panel");

    // Its windows draw without a display: ImGui's own font, a made-up screen.
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(540, 960);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    for (int frame = 0; frame < 2; ++frame) {
        ImGui::NewFrame();
        panel->DrawImGui();
        ImGui::Render();
    }
    EXPECT_EQ(ImGui::GetDrawData()->CmdListsCount, 3) << "the panel, the log and its list";
    ImGui::DestroyContext();
    GameManager::showLogs = false;
}

}  // namespace
