// What one publish on the game's bus costs: the record copy, the channel lookup and the calls.
#include <benchmark/benchmark.h>

#include "game/core/GameEvents.h"

namespace {

using GE = GameEvents;

void PublishEmptyRecord(benchmark::State& state) {
    GE::Init();
    const int subscribers = static_cast<int>(state.range(0));
    int64_t calls = 0;
    // The handlers hold a reference to the local counter, so none of them may be called after this
    // function returns.
    for (int i = 0; i < subscribers; ++i)
        GE::Subscribe<GE::CheckInterstitial>([&calls](const GE::CheckInterstitial&) { ++calls; });
    for (auto _ : state) GE::Publish(GE::CheckInterstitial{});
    benchmark::DoNotOptimize(calls);
    // Items are publishes, not handler calls: with 16 subscribers one iteration counts as one item
    // though it makes 16 calls.
    state.SetItemsProcessed(state.iterations());
    GE::Dispose();
}
// The run with no subscribers gives the base cost of a publish that reaches no handler.
BENCHMARK(PublishEmptyRecord)->Arg(0)->Arg(1)->Arg(4)->Arg(16);

void PublishRecordWithString(benchmark::State& state) {
    GE::Init();
    size_t length = 0;
    GE::Subscribe<GE::UpgradedStore>([&length](const GE::UpgradedStore& m) { length += m.name.size(); });
    // Built once before the loop, so constructing the message is not part of the timing.
    const GE::UpgradedStore message{"Carpet", "CarpetVariant_03"};
    for (auto _ : state) GE::Publish(message);
    benchmark::DoNotOptimize(length);
    state.SetItemsProcessed(state.iterations());
    GE::Dispose();
}
BENCHMARK(PublishRecordWithString);

void PublishNested(benchmark::State& state) {
    GE::Init();
    int64_t calls = 0;
    // This handler publishes while the outer publish is still running, so the bus is re-entered:
    // BackFromDrwaing{3} leads to CharacterLeave{3}.
    GE::Subscribe<GE::BackFromDrwaing>(
        [](const GE::BackFromDrwaing& m) { GE::Publish(GE::CharacterLeave{m.stars}); });
    GE::Subscribe<GE::CharacterLeave>([&calls](const GE::CharacterLeave&) { ++calls; });
    for (auto _ : state) GE::Publish(GE::BackFromDrwaing{3});
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations());
    GE::Dispose();
}
BENCHMARK(PublishNested);

}  // namespace
