#include "game/sdk/Haptics.h"

#include <algorithm>

namespace {
struct State {
    bool enabled = true;
    std::vector<Haptics::Preset> played;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Haptics::Play(Preset preset) {
    if (S().enabled) S().played.push_back(preset);
}
void Haptics::SetControllerEnabled(bool enabled) {
    S().enabled = enabled;
}
bool Haptics::ControllerEnabled() {
    return S().enabled;
}
void Haptics::InitIphoneController() {}
const std::vector<Haptics::Preset>& Haptics::Played() {
    return S().played;
}
int32_t Haptics::Count(Preset preset) {
    return static_cast<int32_t>(std::count(S().played.begin(), S().played.end(), preset));
}
void Haptics::Clear() {
    S().played.clear();
}
void Haptics::Reset() {
    S() = State{};
}
