// The canvas ink's hot paths beside the literal rules, on the game's 512 x 512 canvas with a
// design-like mask. Each pair X_Literal / X_Fast times the same operation on the same scene; the
// ratios are printed as a table when the program ends. Times are measured per operation (manual
// time), so the set-up an operation needs (refilling a layer, starting a fill) is not counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "engine/resources/Texture2D.h"
#include "game/drawing/DrawableInk.h"
#include "game/drawing/PixelRows.h"
#include "tests/support/reference/LiteralCanvas.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using engine::Vector2;
using Clock = std::chrono::steady_clock;

constexpr int kSize = 512;

// Mean time per operation of every benchmark, for the ratio table at exit.
struct Registry {
    std::map<std::string, double> nanoseconds;
    std::map<std::string, std::string> notes;
    ~Registry() {
        std::printf("\n%-16s %14s %14s %10s\n", "operation", "literal (us)", "fast (us)", "ratio");
        for (const auto& [name, literal] : nanoseconds) {
            const auto cut = name.rfind("_Literal");
            if (cut == std::string::npos) continue;
            const std::string base = name.substr(0, cut);
            const auto fast = nanoseconds.find(base + "_Fast");
            if (fast == nanoseconds.end()) continue;
            std::printf("%-16s %14.2f %14.3f %9.1fx\n", base.c_str(), literal / 1000.0, fast->second / 1000.0,
                        literal / fast->second);
        }
        for (const auto& [name, note] : notes) std::printf("%s: %s\n", name.c_str(), note.c_str());
    }
};
Registry& Results() {
    static Registry registry;
    return registry;
}

// The best run of each benchmark counts (run with --benchmark_repetitions=N on a busy machine).
void Record(benchmark::State& state, const char* name, double totalNs) {
    if (state.iterations() == 0) return;
    const double mean = totalNs / static_cast<double>(state.iterations());
    auto [it, fresh] = Results().nanoseconds.emplace(name, mean);
    if (!fresh && mean < it->second) it->second = mean;
}

void Fill(Texture2D& t, int cx, int cy, int r, Color32 c) {
    for (int y = std::max(0, cy - r); y <= std::min(t.height() - 1, cy + r); ++y) {
        for (int x = std::max(0, cx - r); x <= std::min(t.width() - 1, cx + r); ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) t.SetPixel32(x, y, c);
        }
    }
}

// Colour areas inside a band of the second mask colour, like the generated designs.
Texture2D DesignMask() {
    Texture2D mask(kSize, kSize, "design");
    Fill(mask, 256, 256, 200, {186, 255, 0, 255});
    Fill(mask, 256, 256, 194, {0, 0, 0, 0});
    Fill(mask, 256, 256, 190, {168, 0, 255, 255});
    Fill(mask, 180, 256, 50, {0, 0, 0, 0});
    Fill(mask, 330, 300, 40, {186, 255, 0, 255});
    return mask;
}

template <class Canvas>
struct Scene {
    Texture2D layer1{kSize, kSize}, layer2{kSize, kSize}, mask = DesignMask();
    Canvas canvas{layer1, layer2, &mask};
    Scene() { canvas.ResetCanvas(); }
};

// The pen moving 8 pixels per call along rows across the canvas (over the mask areas and off them).
struct PenPath {
    float x = 20.0f, y = 40.0f;
    template <class Canvas>
    void Step(Canvas& canvas) {
        x += 8.0f;
        if (x > 490.0f) {
            x = 20.0f;
            y = y > 470.0f ? 40.0f : y + 13.0f;
            canvas.previous_drag_position = Vector2(x - 8.0f, y);
        }
    }
};

template <class Canvas>
void PenCall(benchmark::State& state, const char* name, int width) {
    Scene<Canvas> scene;
    DrawableInk::Pen_Width = width;
    DrawableInk::Pen_Colour = Color::Black();
    PenPath path;
    scene.canvas.PenBrushAtPixel(Vector2(path.x, path.y));
    double total = 0;
    for (auto _ : state) {
        path.Step(scene.canvas);
        const auto t0 = Clock::now();
        scene.canvas.PenBrushAtPixel(Vector2(path.x, path.y));
        const auto t1 = Clock::now();
        const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
        total += ns;
        state.SetIterationTime(ns * 1e-9);
        (void)scene.layer2.TakeDirtyRect();
    }
    Record(state, name, total);
}

void Pen5_Literal(benchmark::State& state) {
    PenCall<reference::LiteralCanvas>(state, "Pen5_Literal", 5);
}
void Pen5_Fast(benchmark::State& state) {
    PenCall<DrawableInk>(state, "Pen5_Fast", 5);
}
void Pen20_Literal(benchmark::State& state) {
    PenCall<reference::LiteralCanvas>(state, "Pen20_Literal", 20);
}
void Pen20_Fast(benchmark::State& state) {
    PenCall<DrawableInk>(state, "Pen20_Fast", 20);
}

// Commit of a layer2 inked all over (strokes, a finished fill): the whole-canvas pass. The layer is
// written from outside before each commit, so the fast side cannot skip any of it either.
Texture2D InkedLayer() {
    Texture2D t(kSize, kSize);
    auto pixels = t.Pixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t a = static_cast<uint8_t>((i * 37) % 256);
        pixels[i] = {static_cast<uint8_t>(i % 251), 40, 90, a};
    }
    return t;
}

template <class Canvas>
void CommitWhole(benchmark::State& state, const char* name) {
    Scene<Canvas> scene;
    const Texture2D inked = InkedLayer();
    double total = 0;
    for (auto _ : state) {
        scene.layer2.SetPixels32(inked.Pixels());
        scene.layer2.Apply();
        const auto t0 = Clock::now();
        scene.canvas.ApplyLayer2();
        const auto t1 = Clock::now();
        const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
        total += ns;
        state.SetIterationTime(ns * 1e-9);
    }
    Record(state, name, total);
}

void Commit_Literal(benchmark::State& state) {
    CommitWhole<reference::LiteralCanvas>(state, "Commit_Literal");
}
void Commit_Fast(benchmark::State& state) {
    CommitWhole<DrawableInk>(state, "Commit_Fast");
}

// The commit's row kernel on each of its paths over the same inked layers (the whole canvas, row by
// row), so the wide path's gain over the four-pixel one shows in one run.
void CommitPath(benchmark::State& state, PixelRows::Path path, const char* name) {
    if (!PixelRows::Runs(path)) {
        state.SkipWithError("this processor does not run the path");
        return;
    }
    Texture2D layer1(kSize, kSize), layer2(kSize, kSize);
    const Texture2D inked = InkedLayer();
    double total = 0;
    for (auto _ : state) {
        std::copy(inked.Pixels().begin(), inked.Pixels().end(), layer2.Pixels().begin());
        const auto t0 = Clock::now();
        for (int y = 0; y < kSize; ++y) {
            PixelRows::CommitWith(path, layer1.Pixels().data() + y * kSize,
                                  layer2.Pixels().data() + y * kSize, kSize, 230, 52, Color32{0, 0, 0, 0});
        }
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(layer1.Pixels().data());
        const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
        total += ns;
        state.SetIterationTime(ns * 1e-9);
    }
    Record(state, name, total);
    auto& ns = Results().nanoseconds;
    const auto plain = ns.find("CommitPath_Plain"), sse2 = ns.find("CommitPath_Sse2"),
               avx2 = ns.find("CommitPath_Avx2");
    if (plain != ns.end() && sse2 != ns.end() && avx2 != ns.end()) {
        char line[160];
        std::snprintf(line, sizeof line, "plain %.1f us, SSE2 %.1f us, AVX2 %.1f us (AVX2 %.2fx SSE2)",
                      plain->second / 1000.0, sse2->second / 1000.0, avx2->second / 1000.0,
                      sse2->second / avx2->second);
        Results().notes["commit paths, whole canvas"] = line;
    }
}
void CommitPath_Plain(benchmark::State& state) {
    CommitPath(state, PixelRows::Path::Plain, "CommitPath_Plain");
}
void CommitPath_Sse2(benchmark::State& state) {
    CommitPath(state, PixelRows::Path::Sse2, "CommitPath_Sse2");
}
void CommitPath_Avx2(benchmark::State& state) {
    CommitPath(state, PixelRows::Path::Avx2, "CommitPath_Avx2");
}

// Commit at the end of a typical stroke (40 pen calls of width 10).
template <class Canvas>
void CommitStroke(benchmark::State& state, const char* name) {
    Scene<Canvas> scene;
    DrawableInk::Pen_Width = 10;
    double total = 0;
    float y = 60.0f;
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) scene.canvas.PenBrushAtPixel(Vector2(60.0f + 9.0f * i, y + 0.5f * i));
        y = y > 400.0f ? 60.0f : y + 23.0f;
        const auto t0 = Clock::now();
        scene.canvas.ApplyLayer2();
        const auto t1 = Clock::now();
        scene.canvas.EndStroke();
        const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
        total += ns;
        state.SetIterationTime(ns * 1e-9);
    }
    Record(state, name, total);
}

void CommitStroke_Literal(benchmark::State& state) {
    CommitStroke<reference::LiteralCanvas>(state, "CommitStroke_Literal");
}
void CommitStroke_Fast(benchmark::State& state) {
    CommitStroke<DrawableInk>(state, "CommitStroke_Fast");
}

// One fill round at radius 511 from the centre of an empty layer: the whole canvas at once.
template <class Canvas>
void FillRoundWhole(benchmark::State& state, const char* name) {
    Scene<Canvas> scene;
    scene.canvas.SetMask(nullptr);
    double total = 0;
    for (auto _ : state) {
        scene.canvas.ResetCanvas();
        scene.canvas.Fill().Start(256, 256, Color(1.0f, 0.0f, 0.0f, 1.0f));
        scene.canvas.Fill().SetRadius(511);
        const auto t0 = Clock::now();
        scene.canvas.Fill().Round();
        const auto t1 = Clock::now();
        const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
        total += ns;
        state.SetIterationTime(ns * 1e-9);
    }
    Record(state, name, total);
}

void FillRoundWhole_Literal(benchmark::State& state) {
    FillRoundWhole<reference::LiteralCanvas>(state, "FillRoundWhole_Literal");
}
void FillRoundWhole_Fast(benchmark::State& state) {
    FillRoundWhole<DrawableInk>(state, "FillRoundWhole_Fast");
}

// A whole fill: the start and every round to the finishing commit, from the centre of an empty
// layer, as a finger held still long enough produces.
template <class Canvas>
void FillAll(benchmark::State& state, const char* name) {
    Scene<Canvas> scene;
    scene.canvas.SetMask(nullptr);
    double total = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        scene.canvas.ResetCanvas();
        const auto t0 = Clock::now();
        scene.canvas.Fill().Start(256, 256, Color(1.0f, 0.0f, 0.0f, 1.0f));
        while (scene.canvas.Fill().Round()) ++rounds;
        const auto t1 = Clock::now();
        const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
        total += ns;
        state.SetIterationTime(ns * 1e-9);
    }
    state.counters["rounds"] = static_cast<double>(rounds) / static_cast<double>(state.iterations());
    Record(state, name, total);
}

void FillAll_Literal(benchmark::State& state) {
    FillAll<reference::LiteralCanvas>(state, "FillAll_Literal");
}
void FillAll_Fast(benchmark::State& state) {
    FillAll<DrawableInk>(state, "FillAll_Fast");
}

// A drawing frame as the input handling makes it with the widest pen: a pen call (with its mask
// check) every frame, a release (commit and release dot) after every 60 frames, and the renderer
// taking the marked upload rectangles of both layers. Reports the mean over all frames, and for
// the fast side the mean of pen frames and of release frames.
template <class Canvas>
void Frame(benchmark::State& state, const char* name) {
    Scene<Canvas> scene;
    DrawableInk::Pen_Width = 20;
    DrawableInk::Pen_Colour = Color(0.1f, 0.1f, 0.1f, 1.0f);
    PenPath path;
    double total = 0, penTotal = 0, releaseTotal = 0;
    int64_t frame = 0, releases = 0;
    int64_t uploadedPixels = 0;
    for (auto _ : state) {
        const bool release = frame % 61 == 60;
        const auto t0 = Clock::now();
        if (release) {
            scene.canvas.ApplyLayer2();
            scene.canvas.StampReleaseDot(Vector2(path.x, path.y));
            scene.canvas.EndStroke();
        } else {
            path.Step(scene.canvas);
            scene.canvas.PenBrushAtPixel(Vector2(path.x, path.y));
        }
        const engine::PixelRect up1 = scene.layer1.TakeDirtyRect();
        const engine::PixelRect up2 = scene.layer2.TakeDirtyRect();
        const auto t1 = Clock::now();
        uploadedPixels +=
            static_cast<int64_t>(up1.width) * up1.height + static_cast<int64_t>(up2.width) * up2.height;
        const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
        total += ns;
        (release ? releaseTotal : penTotal) += ns;
        releases += release;
        ++frame;
        state.SetIterationTime(ns * 1e-9);
    }
    state.counters["pen_frame_us"] =
        penTotal / 1000.0 / static_cast<double>(std::max<int64_t>(1, frame - releases));
    state.counters["release_frame_us"] =
        releaseTotal / 1000.0 / static_cast<double>(std::max<int64_t>(1, releases));
    state.counters["upload_px_per_frame"] =
        static_cast<double>(uploadedPixels) / static_cast<double>(std::max<int64_t>(1, frame));
    Record(state, name, total);
    char note[160];
    std::snprintf(note, sizeof note,
                  "pen frame %.2f us, release frame %.2f us, %.0f pixels marked for upload per frame",
                  penTotal / 1000.0 / static_cast<double>(std::max<int64_t>(1, frame - releases)),
                  releaseTotal / 1000.0 / static_cast<double>(std::max<int64_t>(1, releases)),
                  static_cast<double>(uploadedPixels) / static_cast<double>(std::max<int64_t>(1, frame)));
    Results().notes[name] = note;
}

void Frame_Literal(benchmark::State& state) {
    Frame<reference::LiteralCanvas>(state, "Frame_Literal");
}
void Frame_Fast(benchmark::State& state) {
    Frame<DrawableInk>(state, "Frame_Fast");
}

}  // namespace

BENCHMARK(Pen5_Literal)->UseManualTime();
BENCHMARK(Pen5_Fast)->UseManualTime();
BENCHMARK(Pen20_Literal)->UseManualTime();
BENCHMARK(Pen20_Fast)->UseManualTime();
BENCHMARK(Commit_Literal)->UseManualTime();
BENCHMARK(Commit_Fast)->UseManualTime();
BENCHMARK(CommitPath_Plain)->UseManualTime();
BENCHMARK(CommitPath_Sse2)->UseManualTime();
BENCHMARK(CommitPath_Avx2)->UseManualTime();
BENCHMARK(CommitStroke_Literal)->UseManualTime()->Iterations(40);
BENCHMARK(CommitStroke_Fast)->UseManualTime()->Iterations(2000);
BENCHMARK(FillRoundWhole_Literal)->UseManualTime();
BENCHMARK(FillRoundWhole_Fast)->UseManualTime();
BENCHMARK(FillAll_Literal)->UseManualTime()->Iterations(3);
BENCHMARK(FillAll_Fast)->UseManualTime();
BENCHMARK(Frame_Literal)->UseManualTime()->Iterations(610);
BENCHMARK(Frame_Fast)->UseManualTime()->Iterations(61000);
