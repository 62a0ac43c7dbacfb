#include "game/sdk/Haptics.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {
// The list of presets keeps only the newest ones (a long run plays millions of pulses); the
// counts cover every pulse since the last Clear.
constexpr size_t kKeptPresets = 256;

struct State {
    bool enabled = true;
    std::vector<Haptics::Preset> played;
    std::array<int32_t, 7> counts{};
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Haptics::Play(Preset preset) {
    State& s = S();
    if (!s.enabled) return;
    if (s.played.size() >= 2 * kKeptPresets)
        s.played.erase(s.played.begin(), s.played.begin() + static_cast<std::ptrdiff_t>(kKeptPresets));
    s.played.push_back(preset);
    int32_t& count = s.counts[static_cast<size_t>(preset)];
    if (count < INT32_MAX) ++count;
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
    return S().counts[static_cast<size_t>(preset)];
}
void Haptics::Clear() {
    S().played.clear();
    S().counts = {};
}
void Haptics::Reset() {
    S() = State{};
}
