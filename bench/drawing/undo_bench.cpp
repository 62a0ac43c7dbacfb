// Undo of a whole-canvas fill on the game's 512 x 512 canvas: the ink's row-patch undo beside the
// plain way of keeping whole copies of both layers and the pen buffer per step and copying them
// back. Each iteration draws the fill (not timed) and times only the undo; a frame is 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/resources/Texture2D.h"
#include "game/drawing/DrawableInk.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using Clock = std::chrono::steady_clock;

constexpr int kSize = 512;

void WholeFill(DrawableInk& ink, uint8_t shade) {
    DrawableInk::Pen_Width = 20;
    ink.MarkUndoPoint();
    (void)ink.StartFillAt({256, 256}, engine::ToColor(Color32{shade, 90, 200, 255}));
    while (ink.Fill().Round()) {
    }
    ink.ReleaseFill();
    ink.EndStroke();
}

void UndoWholeFill_Literal(benchmark::State& state) {
    Texture2D layer1(kSize, kSize), layer2(kSize, kSize);
    DrawableInk ink(layer1, layer2, nullptr);
    uint8_t shade = 0;
    for (auto _ : state) {
        const std::vector<Color32> saved1(layer1.Pixels().begin(), layer1.Pixels().end());
        const std::vector<Color32> saved2(layer2.Pixels().begin(), layer2.Pixels().end());
        const std::vector<Color32> savedCur = ink.cur_colors();
        WholeFill(ink, ++shade);
        const auto start = Clock::now();
        std::copy(saved1.begin(), saved1.end(), layer1.Pixels().begin());
        std::copy(saved2.begin(), saved2.end(), layer2.Pixels().begin());
        std::vector<Color32> cur = savedCur;
        benchmark::DoNotOptimize(cur.data());
        layer1.Apply();
        layer2.Apply();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void UndoWholeFill_Fast(benchmark::State& state) {
    Texture2D layer1(kSize, kSize), layer2(kSize, kSize);
    DrawableInk ink(layer1, layer2, nullptr);
    uint8_t shade = 0;
    for (auto _ : state) {
        WholeFill(ink, ++shade);
        const auto start = Clock::now();
        const bool undone = ink.Undo();
        benchmark::DoNotOptimize(undone);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!undone) state.SkipWithError("nothing was undone");
    }
}

}  // namespace

BENCHMARK(UndoWholeFill_Literal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(UndoWholeFill_Fast)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
