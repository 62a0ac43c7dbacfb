#pragma once
// Per-frame durations of a run, for the frame-time report
// {"frames":N,"median_ms":...,"p99_ms":...,"cpu_median_ms":...,"cpu_p99_ms":...}.
// Each frame has two figures: the whole frame (the window loop: events, step, drawing and the
// present, where the renderer runs the queued drawing; not the pacing sleep) and the loop's CPU
// part before the present. A headless loop has no present: both are its step. A loop that draws
// also records what each frame drew (screens of pixels filled, draw calls), and the report then
// ends with their medians and worst frames: ...,"screens_filled":S,"screens_filled_max":T,
// "draw_calls":D,"draw_calls_max":E,"frames_over_33ms":N,"max_ms":M} (kept whole frames over two
// display periods at 60 Hz, and the longest), then "first_frame_ms":F when the loop knew how old
// the process was when its first frame was shown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameTimes {
  public:
    // Frames kept for the percentiles. A longer run keeps an even sample of this many frames
    // (each frame equally likely to be in it), so memory stays flat however long it runs.
    static constexpr size_t kKeptFrames = 1 << 17;

    FrameTimes() {
        samples_.reserve(1 << 14);
        cpuSamples_.reserve(1 << 14);
        fillSamples_.reserve(1 << 14);
        drawCallSamples_.reserve(1 << 14);
    }

    // A frame whose whole time is its loop's CPU time (no present).
    void Add(double milliseconds) { Add(milliseconds, milliseconds); }
    void Add(double wholeMilliseconds, double cpuMilliseconds);
    // What the frame drew: pixels filled over the screen's pixels (1 = each pixel once), draw calls.
    // Kept for the first kKeptFrames frames only (a window run that long has shown its figures).
    void AddFill(double screensFilled, int32_t drawCalls) {
        if (fillSamples_.size() >= kKeptFrames) return;
        fillSamples_.push_back(screensFilled);
        drawCallSamples_.push_back(drawCalls);
    }
    // Milliseconds from the start of the process to the end of the first frame's present.
    void SetFirstFrame(double milliseconds) { firstFrameMs_ = milliseconds; }
    [[nodiscard]] double firstFrameMs() const { return firstFrameMs_; }
    void Clear() {
        samples_.clear();
        cpuSamples_.clear();
        fillSamples_.clear();
        drawCallSamples_.clear();
        frames_ = 0;
    }
    // Every frame added, also those no longer kept.
    [[nodiscard]] size_t count() const { return frames_; }
    // The kept frames: all of them up to kKeptFrames, in order; a sample beyond.
    [[nodiscard]] const std::vector<double>& samples() const { return samples_; }
    [[nodiscard]] const std::vector<double>& cpuSamples() const { return cpuSamples_; }

    // Nearest-rank percentile of the whole frames, p in [0, 100]; 0 without samples.
    [[nodiscard]] double Percentile(double p) const { return Percentile(samples_, p); }
    [[nodiscard]] double Median() const { return Percentile(50); }
    // The same of the loop's CPU part.
    [[nodiscard]] double CpuPercentile(double p) const { return Percentile(cpuSamples_, p); }
    [[nodiscard]] double CpuMedian() const { return CpuPercentile(50); }
    [[nodiscard]] double FillPercentile(double p) const { return Percentile(fillSamples_, p); }
    [[nodiscard]] double DrawCallPercentile(double p) const { return Percentile(drawCallSamples_, p); }
    // {"frames":N,"median_ms":M,"p99_ms":P,"cpu_median_ms":C,"cpu_p99_ms":Q} with three
    // decimals, no spaces.
    [[nodiscard]] std::string ReportJson() const;

  private:
    static double Percentile(const std::vector<double>& samples, double p);

    std::vector<double> samples_;
    std::vector<double> cpuSamples_;
    size_t frames_ = 0;
    // Picks the frames a full sample replaces: its own fixed sequence, so a run's report does
    // not depend on the game's shared random generator, nor move it.
    uint64_t pick_ = 0x9e3779b97f4a7c15ull;
    std::vector<double> fillSamples_;
    std::vector<double> drawCallSamples_;
    double firstFrameMs_ = -1;  // unknown
};

}  // namespace engine
