/*
 * Collects frame durations and turns them into a one-line JSON report. Add fills the sample
 * vectors up to a fixed size and then overwrites random slots; Percentile sorts a copy on each
 * call, so the kept samples stay in place and reporting can happen mid-run.
 */
#include "engine/render/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameTimes::Add(double wholeMilliseconds, double cpuMilliseconds) {
    // Counted before the sampling below, so `frames_` is this frame's own number n and never 0 as
    // a divisor.
    ++frames_;
    if (samples_.size() < kKeptFrames) {
        samples_.push_back(wholeMilliseconds);
        cpuSamples_.push_back(cpuMilliseconds);
        return;
    }
    // Reservoir sampling: frame n replaces a kept one with probability kKeptFrames / n.
    pick_ ^= pick_ << 13;
    // The three shifts are one xorshift step; it never turns a non-zero state into 0, where it
    // would stick.
    pick_ ^= pick_ >> 7;
    pick_ ^= pick_ << 17;
    const uint64_t slot = pick_ % frames_;
    // At frame 262144 half of all slots fall below kKeptFrames (131072), so the frame is kept with
    // probability 1/2. One slot serves both vectors, which keeps a frame's two figures paired.
    if (slot < kKeptFrames) {
        samples_[slot] = wholeMilliseconds;
        cpuSamples_[slot] = cpuMilliseconds;
    }
}

double FrameTimes::Percentile(const std::vector<double>& samples, double p) {
    if (samples.empty()) return 0;
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    p = std::clamp(p, 0.0, 100.0);
    // Nearest rank: the smallest sample with at least p % of the samples at or below it.
    const size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    // Ranks count from 1. Ten samples at p = 99 give ceil(9.9) = 10, index 9; p = 50 gives index
    // 4. Only p = 0 yields rank 0, which reads the smallest.
    return sorted[rank == 0 ? 0 : rank - 1];
}

std::string FrameTimes::ReportJson() const {
    char buffer[320];
    int n = std::snprintf(
        buffer, sizeof buffer,
        "{\"frames\":%zu,\"median_ms\":%.3f,\"p99_ms\":%.3f,\"cpu_median_ms\":%.3f,\"cpu_p99_ms\":%.3f",
        frames_, Median(), Percentile(99), CpuMedian(), CpuPercentile(99));
    if (!fillSamples_.empty()) {
        // Each piece starts at offset n, over the terminating zero of the one before; the closing
        // brace comes last because both middle parts are optional.
        n += std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n),
                           ",\"screens_filled\":%.2f,\"screens_filled_max\":%.2f,\"draw_calls\":%.0f,"
                           "\"draw_calls_max\":%.0f,\"frames_over_33ms\":%zu,\"max_ms\":%.3f",
                           FillPercentile(50), FillPercentile(100), DrawCallPercentile(50),
                           DrawCallPercentile(100),
                           static_cast<size_t>(std::count_if(samples_.begin(), samples_.end(),
                                                             [](double ms) { return ms > 33.0; })),
                           Percentile(100));
    }
    if (firstFrameMs_ >= 0)
        n += std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), ",\"first_frame_ms\":%.1f",
                           firstFrameMs_);
    std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), "}");
    return buffer;
}

}  // namespace engine
