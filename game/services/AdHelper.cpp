/*
 * Gives the play counters typed access to the stored settings, where a counter that was not yet
 * written reads as 0. The VIP flag and the reward listeners are plain statics that last as long as
 * the process.
 */
#include "game/services/AdHelper.h"

#include "engine/platform/Settings.h"
#include "game/core/SettingsKeys.h"

using engine::Settings;

bool AdHelper::VipLevelPlayed = false;
std::vector<AdHelper::StringReward> AdHelper::OnRewardDone;

int32_t AdHelper::LevelCompleted() {
    return Settings::GetInt(LevelCompletePfString, 0);
}
void AdHelper::SetLevelCompleted(int32_t value) {
    Settings::SetInt(LevelCompletePfString, value);
}
int32_t AdHelper::LevelAttempt() {
    return Settings::GetInt(SettingsKeys::LvlAttempt, 0);
}
void AdHelper::SetLevelAttempt(int32_t value) {
    Settings::SetInt(SettingsKeys::LvlAttempt, value);
}
int32_t AdHelper::LastSelectedLevel() {
    return Settings::GetInt(SettingsKeys::LastSelectedLevel, 0);
}
void AdHelper::SetLastSelectedLevel(int32_t value) {
    Settings::SetInt(SettingsKeys::LastSelectedLevel, value);
}
int32_t AdHelper::NormalLevelCount() {
    return Settings::GetInt(SettingsKeys::NormalLevel, 0);
}
void AdHelper::SetNormalLevelCount(int32_t value) {
    Settings::SetInt(SettingsKeys::NormalLevel, value);
}

// Clears just the two statics. The counters stay in the settings, so a test that needs them at 0
// has to clear those itself.
void AdHelper::ResetForTests() {
    VipLevelPlayed = false;
    OnRewardDone.clear();
}
