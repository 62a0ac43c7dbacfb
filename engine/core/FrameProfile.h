#pragma once
// Where a frame's main-thread time goes, for tracing long frames. Work that can take a while
// (waiting for a decode, uploading a texture, building a scene, encoding a picture, writing a
// setting, preparing a sound) times itself with a Scope into the frame's tally; the frame loop
// starts a tally each frame and, when a frame ran long, says what it held.
//
// Scopes nest and each counts its own whole time, so a scene build's figure includes the decodes
// it ran. The tally is per thread: a Scope on a worker counts into that worker's tally, which
// nobody reads, so only the main thread's work shows. Off by default; a Scope then costs a
// branch.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

enum class ProfilePhase : uint8_t {
    Events,         // polling the window's events
    Step,           // the whole game step (everything below but the present runs inside it)
    Present,        // the renderer's drawing of the frame and the swap
    SceneBuild,     // a scene's builder
    Decode,         // a picture decoded, or waited for, on the main thread
    Upload,         // a texture sent to the renderer
    Encode,         // a picture encoded on the main thread
    SettingsWrite,  // a stored setting committed
    Audio,          // a sound made or converted for the device
    Count
};

class FrameProfile {
  public:
    static void SetEnabled(bool enabled);
    [[nodiscard]] static bool enabled();

    // Starts this thread's tally afresh.
    static void BeginFrame();
    static void Add(ProfilePhase phase, double milliseconds);
    [[nodiscard]] static double Milliseconds(ProfilePhase phase);
    [[nodiscard]] static int32_t Count(ProfilePhase phase);
    // The phases that ran this frame, as JSON members: "step_ms":12.3,"decode_ms":4.0,"decodes":2,...
    // (a count beside each inner phase); empty when none ran.
    [[nodiscard]] static std::string DescribeJson();

    class Scope {
      public:
        explicit Scope(ProfilePhase phase) : phase_(phase), on_(enabled()) {
            if (on_) start_ = std::chrono::steady_clock::now();
        }
        ~Scope() {
            if (on_)
                Add(phase_,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
                        .count());
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        ProfilePhase phase_;
        bool on_;
        std::chrono::steady_clock::time_point start_{};
    };
};

}  // namespace engine
