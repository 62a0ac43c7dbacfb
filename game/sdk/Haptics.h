#pragma once
// Stand-in for the haptics library: it "plays" a preset by recording it (this machine has no
// motor), so tests and the bot can observe every pulse, and logs nothing per pulse.
#include <cstdint>
#include <vector>

class Haptics {
  public:
    enum class Preset { LightImpact, MediumImpact, HeavyImpact, Selection, Success, Failure, Warning };

    static void Play(Preset preset);
    static void SetControllerEnabled(bool enabled);
    [[nodiscard]] static bool ControllerEnabled();
    static void InitIphoneController();

    // What was played since the last Clear: the newest presets in order (at least the newest 256;
    // older ones drop out of the list), and per-preset counts of every one.
    [[nodiscard]] static const std::vector<Preset>& Played();
    [[nodiscard]] static int32_t Count(Preset preset);
    static void Clear();
    static void Reset();
};
