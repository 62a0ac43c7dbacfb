#pragma once
// Picks the frame rate, the quality level and the render resolution for the device, once a run.
// Android devices get a level from their screen size and memory (the first matching row of
// ChooseAndroid's table); an iPhone gets the fixed `defaultIos` settings; the desktop keeps its
// full resolution and top quality and runs at 60 frames a second.
#include "engine/core/Component.h"

namespace VeskLibrary {

struct IOSSettings {
    enum class Generation { Unknown };
    Generation generation = Generation::Unknown;
    int quality = 5;
    bool halfRes = false;
};

struct QualityChoice {
    int level = 5;
    bool halfResolution = false;
    bool operator==(const QualityChoice&) const = default;
};

class DeviceManager : public engine::Behaviour {
  public:
    static bool hasRun;

    int targetFPS = 30;
    bool screenNeverSleep = true;
    IOSSettings defaultIos;

    // The Android table: screen width and height in pixels, memory in megabytes.
    [[nodiscard]] static QualityChoice ChooseAndroid(int width, int height, int memoryMb);

    void Awake() override;

    static void ResetStatics() { hasRun = false; }

  private:
    static void ApplyQuality(int level);
    static void ApplyResolution(bool half);
};

}  // namespace VeskLibrary
