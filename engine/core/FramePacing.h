#pragma once
// The player's battery saver: while it is on, the window draws at most 30 frames a second and
// particle systems emit nothing. Headless runs ignore the frame cap (they are not paced).
namespace engine {

class FramePacing {
  public:
    static constexpr int kSaverFramesPerSecond = 30;
    static void SetBatterySaver(bool on) { saver_ = on; }
    [[nodiscard]] static bool batterySaver() { return saver_; }

  private:
    static inline bool saver_ = false;
};

}  // namespace engine
