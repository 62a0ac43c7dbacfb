#pragma once
// Per-frame durations of a run, for the frame-time report
// {"frames":N,"median_ms":...,"p99_ms":...}. The window loop records the CPU time of each frame
// (events, step and drawing, without the wait for the display); a headless loop can record its own.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FrameTimes {
  public:
    FrameTimes() { samples_.reserve(1 << 14); }

    void Add(double milliseconds) { samples_.push_back(milliseconds); }
    void Clear() { samples_.clear(); }
    [[nodiscard]] size_t count() const { return samples_.size(); }
    [[nodiscard]] const std::vector<double>& samples() const { return samples_; }

    // Nearest-rank percentile, p in [0, 100]; 0 without samples.
    [[nodiscard]] double Percentile(double p) const;
    [[nodiscard]] double Median() const { return Percentile(50); }
    // {"frames":N,"median_ms":M,"p99_ms":P} with three decimals, no spaces.
    [[nodiscard]] std::string ReportJson() const;

  private:
    std::vector<double> samples_;
};

}  // namespace engine
