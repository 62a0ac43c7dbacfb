// The completion checker's whole run (both textures read, every block, the score) on a 512 x 512
// design: the fast run against the literal per-pixel reference, in one program run. Each Fast
// benchmark reports `vs_literal`, the literal's CPU time per run divided by its own, when the
// matching Literal benchmark ran before it.
//
//   CheckTypical: the design scored against a copy of itself (the final score of a good drawing).
//   CheckWorst:   a fully opaque drawing of random palette colours, pixel by pixel (almost nothing
//                 matches, so the reference scans every neighbour and every palette colour).
#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <string>

#include "engine/core/Random.h"
#include "engine/resources/Texture2D.h"
#include "game/drawing/CheckerPalette.h"
#include "game/drawing/CompletitionRun.h"
#include "tests/support/reference/LiteralChecker.h"

namespace {

using engine::Color32;
using engine::Texture2D;

constexpr int32_t kSide = 512;

Color32 Ink(int32_t k) {
    return CheckerPalette::availableColors[k];
}

template <class Inside>
void Paint(Texture2D& t, Color32 c, Inside inside) {
    for (int32_t y = 0; y < t.height(); ++y) {
        for (int32_t x = 0; x < t.width(); ++x) {
            if (inside(static_cast<float>(x), static_cast<float>(y))) t.SetPixel32(x, y, c);
        }
    }
}

// An ellipse with a black outline `line` pixels wide around it.
void OutlinedEllipse(Texture2D& t, float cx, float cy, float rx, float ry, Color32 fill, float line) {
    auto ellipse = [cx, cy](float ex, float ey) {
        return [=](float x, float y) {
            const float dx = (x - cx) / ex, dy = (y - cy) / ey;
            return dx * dx + dy * dy <= 1.0f;
        };
    };
    Paint(t, Ink(0), ellipse(rx + line, ry + line));
    Paint(t, fill, ellipse(rx, ry));
}

void OutlinedRect(Texture2D& t, float x0, float y0, float x1, float y1, Color32 fill, float line) {
    Paint(t, Ink(0), [=](float x, float y) {
        return x >= x0 - line && x <= x1 + line && y >= y0 - line && y <= y1 + line;
    });
    Paint(t, fill, [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; });
}

// A plausible design: a few palette shapes with outlines, about a third of the picture opaque.
const Texture2D& TypicalDesign() {
    static const Texture2D design = [] {
        Texture2D t(kSide, kSide, "typical");
        OutlinedEllipse(t, 256, 250, 150, 115, Ink(2), 4);  // body
        OutlinedEllipse(t, 200, 280, 40, 30, Ink(7), 3);    // eyes
        OutlinedEllipse(t, 310, 280, 40, 30, Ink(7), 3);
        OutlinedEllipse(t, 200, 280, 14, 14, Ink(0), 0);
        OutlinedEllipse(t, 310, 280, 14, 14, Ink(0), 0);
        OutlinedRect(t, 210, 170, 300, 190, Ink(4), 3);  // mouth
        OutlinedRect(t, 120, 60, 190, 130, Ink(9), 4);   // feet
        OutlinedRect(t, 320, 60, 390, 130, Ink(9), 4);
        OutlinedEllipse(t, 256, 420, 60, 40, Ink(1), 4);  // hat
        return t;
    }();
    return design;
}

const Texture2D& WorstDrawing() {
    static const Texture2D drawing = [] {
        Texture2D t(kSide, kSide, "noise");
        engine::RandomGenerator rng(99);
        for (Color32& c : t.Pixels()) c = Ink(rng.Range(0, CheckerPalette::kColorCount));
        return t;
    }();
    return drawing;
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

std::map<std::string, double>& LiteralCpuPerRun() {
    static std::map<std::string, double> perRun;
    return perRun;
}

template <class Run>
float WholeRun(const Texture2D& design, const Texture2D& drawing) {
    Run run(design, drawing, true);
    while (!run.Done()) run.StepFrame();
    return run.Score();
}

template <class Run>
void Measure(benchmark::State& state, const Texture2D& design, const Texture2D& drawing,
             const std::string& key, bool literal) {
    int64_t opaque = 0;
    for (const Color32& c : design.Pixels()) opaque += c.a > 0 ? 1 : 0;
    const double start = ThreadCpuSeconds();
    float score = 0;
    for (auto _ : state) {
        score = WholeRun<Run>(design, drawing);
        benchmark::DoNotOptimize(score);
    }
    const double perRun = (ThreadCpuSeconds() - start) / static_cast<double>(state.iterations());
    state.counters["score"] = score;
    state.counters["design_opaque_pct"] = 100.0 * static_cast<double>(opaque) / (kSide * kSide);
    if (literal) {
        LiteralCpuPerRun()[key] = perRun;
    } else if (auto it = LiteralCpuPerRun().find(key); it != LiteralCpuPerRun().end()) {
        state.counters["vs_literal"] = it->second / perRun;
    }
}

void CheckTypical_Literal(benchmark::State& state) {
    Measure<reference::LiteralCompletitionRun>(state, TypicalDesign(), TypicalDesign(), "typical", true);
}
void CheckTypical_Fast(benchmark::State& state) {
    Measure<CompletitionRun>(state, TypicalDesign(), TypicalDesign(), "typical", false);
}
void CheckWorst_Literal(benchmark::State& state) {
    Measure<reference::LiteralCompletitionRun>(state, TypicalDesign(), WorstDrawing(), "worst", true);
}
void CheckWorst_Fast(benchmark::State& state) {
    Measure<CompletitionRun>(state, TypicalDesign(), WorstDrawing(), "worst", false);
}

BENCHMARK(CheckTypical_Literal)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckTypical_Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckWorst_Literal)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckWorst_Fast)->Unit(benchmark::kMillisecond);

}  // namespace
