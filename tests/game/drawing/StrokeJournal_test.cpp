// The journal's chunks: a long drawing keeps few keys (the chunks are folded into one now and
// then) and reads back whole, in order.
#include "game/drawing/StrokeJournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "game/core/SettingsKeys.h"

namespace {

// Appends three times as many chunks as the journal may keep, using settings held in memory, and
// checks the stored chunk count after each one. The list all grows alongside and is handed to
// Append as the whole drawing so far; at the end Read must return exactly that list.
TEST(StrokeJournal, ALongDrawingKeepsFewChunksAndReadsBackWhole) {
    engine::Settings::OpenInMemory();
    StrokeJournal::ResetStatics();
    StrokeJournal::Start(StrokeLog{.width = 64, .height = 64, .design = "Rose"});
    std::vector<StrokeEvent> all;
    int32_t mostChunks = 0;
    for (uint32_t chunk = 0; chunk < 3 * StrokeJournal::kMaxChunks; ++chunk) {
        std::vector<StrokeEvent> events;
        // Frames keep rising across chunks: chunk 2 holds frames 10 to 14.
        for (int i = 0; i < 5; ++i)
            events.push_back(
                {.op = StrokeOp::Pen, .frame = chunk * 5 + i, .x = i, .y = static_cast<int32_t>(chunk)});
        // Done before Append, whose second argument must already include the new events.
        all.insert(all.end(), events.begin(), events.end());
        ASSERT_TRUE(StrokeJournal::Append(events, all));
        mostChunks = std::max(mostChunks, engine::Settings::GetInt(SettingsKeys::StrokeJournalChunks));
    }
    EXPECT_LE(mostChunks, StrokeJournal::kMaxChunks);
    // Chunk keys count from 0, so this is the first index past the limit.
    EXPECT_FALSE(engine::Settings::HasKey(SettingsKeys::StrokeJournalChunk(StrokeJournal::kMaxChunks)))
        << "folded chunks are deleted";
    const std::optional<StrokeLog> read = StrokeJournal::Read();
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->events == all);
    StrokeJournal::Clear();
    EXPECT_FALSE(StrokeJournal::Stored());
    EXPECT_FALSE(engine::Settings::HasKey(SettingsKeys::StrokeJournalChunk(0)));
    engine::Settings::Reset();
}

}  // namespace
