// The drawing journal's write cost: one chunk as the journal stores it (the events of half a second
// of a stroke, with the chunk count, in one transaction) beside the literal way of keeping a drawing
// safe, rewriting the whole stroke log at each store. Both commit to a database on disk (WAL,
// synchronous=NORMAL) under $TMPDIR; a frame at 60 frames a second is 16.7 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/settings/BenchFolder.h"
#include "engine/platform/Settings.h"
#include "game/drawing/StrokeJournal.h"
#include "game/drawing/StrokeLog.h"

namespace {

using engine::Settings;

// `frames` frames of a stroke from frame `first`: a pen call each, a tool and an undo point first.
std::vector<StrokeEvent> Stroke(uint32_t first, int frames) {
    std::vector<StrokeEvent> events;
    events.push_back({.op = StrokeOp::Tool, .frame = first, .colour = {1, 0, 0, 1}, .width = 10});
    events.push_back({.op = StrokeOp::UndoPoint, .frame = first});
    for (int i = 0; i < frames; ++i)
        events.push_back({.op = StrokeOp::Pen,
                          .frame = first + static_cast<uint32_t>(i),
                          .time = static_cast<float>(first + i) / 60.0f,
                          .x = 100 + i,
                          .y = 200 + i / 2});
    return events;
}

StrokeLog Header() {
    return StrokeLog{
        .width = 512, .height = 512, .group = 0, .index = 1, .design = "BowlingBall", .customer = "Biker"};
}

// A played game's other settings: a batch's commit looks over every stored key.
void OtherKeys() {
    for (int i = 0; i < 300; ++i) Settings::SetInt("key" + std::to_string(i), i);
}

// The journal: each store writes one chunk of 30 frames (StrokeJournalKeeper::kFlushFrames), and
// every 64th folds the chunks into one; a level is two minutes of drawing here (240 chunks), then
// the next one starts its journal.
void BM_JournalChunk(benchmark::State& state) {
    BenchFolder folder("parlour-journal-bench");
    if (!Settings::Open(folder.Path())) state.SkipWithError("settings did not open on disk");
    OtherKeys();
    StrokeJournal::Start(Header());
    uint32_t frame = 0;
    std::vector<StrokeEvent> all;
    all.reserve(240 * 32);
    for (auto _ : state) {
        if (frame == 240 * 30) {
            state.PauseTiming();
            StrokeJournal::Start(Header());
            frame = 0;
            all.clear();
            state.ResumeTiming();
        }
        const std::vector<StrokeEvent> chunk = Stroke(frame, 30);
        frame += 30;
        all.insert(all.end(), chunk.begin(), chunk.end());
        benchmark::DoNotOptimize(StrokeJournal::Append(chunk, all));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JournalChunk)->Unit(benchmark::kMicrosecond);

// The literal reference: the whole log so far rewritten at each store, for a drawing of
// state.range(0) frames of strokes (10 s, a minute, two minutes): its cost grows with the drawing.
void BM_JournalWholeLogRewrite(benchmark::State& state) {
    BenchFolder folder("parlour-journal-bench");
    if (!Settings::Open(folder.Path())) state.SkipWithError("settings did not open on disk");
    OtherKeys();
    StrokeLog log = Header();
    log.events = Stroke(0, static_cast<int>(state.range(0)));
    uint32_t frame = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        // Every store changes the log's last event, so every one writes.
        log.events.back().frame = ++frame;
        Settings::SetString("StrokeLogWhole", SerializeStrokeLog(log));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JournalWholeLogRewrite)->Arg(600)->Arg(3600)->Arg(7200)->Unit(benchmark::kMicrosecond);

// Reading a journal back at start: a minute of drawing, 3600 frames in 120 chunks.
void BM_JournalRead(benchmark::State& state) {
    BenchFolder folder("parlour-journal-bench");
    if (!Settings::Open(folder.Path())) state.SkipWithError("settings did not open on disk");
    StrokeJournal::Start(Header());
    for (uint32_t f = 0; f < 3600; f += 30) (void)StrokeJournal::Append(Stroke(f, 30));
    for (auto _ : state) benchmark::DoNotOptimize(StrokeJournal::Read());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JournalRead)->Unit(benchmark::kMicrosecond);

}  // namespace
