/*
 * Adds up time and number of calls per phase, separately on each thread, from one BeginFrame to
 * the next. The on/off flag is shared by all threads, but Add does not check it; that is left to
 * callers.
 */
#include "engine/core/FrameProfile.h"

#include <atomic>
#include <cstdio>

namespace engine {
namespace {

// Relaxed access is enough because no other data is published through this flag.
std::atomic<bool> gEnabled{false};

struct Tally {
    std::array<double, static_cast<size_t>(ProfilePhase::Count)> ms{};
    std::array<int32_t, static_cast<size_t>(ProfilePhase::Count)> count{};
};
// Being per thread, it needs no lock, but work timed on another thread does not show up in the
// caller's figures.
thread_local Tally tTally;

// JSON names: the time, and for the inner phases the count beside it.
constexpr const char* kNames[] = {"events", "step",   "present",        "scene_build", "decode",
                                  "upload", "encode", "settings_write", "audio"};
constexpr const char* kCountNames[] = {nullptr,   nullptr,   nullptr,           "scene_builds", "decodes",
                                       "uploads", "encodes", "settings_writes", "audio_clips"};
// Both tables are indexed by phase, so they must keep the enum's order; these checks catch a
// missing name, not a swapped one.
static_assert(std::size(kNames) == static_cast<size_t>(ProfilePhase::Count));
static_assert(std::size(kCountNames) == static_cast<size_t>(ProfilePhase::Count));

}  // namespace

void FrameProfile::SetEnabled(bool enabled) {
    gEnabled.store(enabled, std::memory_order_relaxed);
}

bool FrameProfile::enabled() {
    return gEnabled.load(std::memory_order_relaxed);
}

void FrameProfile::BeginFrame() {
    tTally = {};
}

void FrameProfile::Add(ProfilePhase phase, double milliseconds) {
    const auto i = static_cast<size_t>(phase);
    // Also turns away Count itself, which is the number of phases and not a phase.
    if (i >= tTally.ms.size()) return;
    tTally.ms[i] += milliseconds;
    ++tTally.count[i];
}

double FrameProfile::Milliseconds(ProfilePhase phase) {
    const auto i = static_cast<size_t>(phase);
    return i < tTally.ms.size() ? tTally.ms[i] : 0.0;
}

int32_t FrameProfile::Count(ProfilePhase phase) {
    const auto i = static_cast<size_t>(phase);
    return i < tTally.count.size() ? tTally.count[i] : 0;
}

// Gives the members without the enclosing braces, and an empty string when nothing was recorded.
// Two decodes taking 2.5 ms together give "decode_ms":2.50,"decodes":2.
std::string FrameProfile::DescribeJson() {
    std::string out;
    char buffer[96];
    for (size_t i = 0; i < tTally.ms.size(); ++i) {
        if (tTally.count[i] == 0) continue;
        if (!out.empty()) out += ',';
        std::snprintf(buffer, sizeof buffer, "\"%s_ms\":%.2f", kNames[i], tTally.ms[i]);
        out += buffer;
        if (kCountNames[i]) {
            std::snprintf(buffer, sizeof buffer, ",\"%s\":%d", kCountNames[i], tTally.count[i]);
            out += buffer;
        }
    }
    return out;
}

}  // namespace engine
