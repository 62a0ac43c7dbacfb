#pragma once
// The drawing under way, journalled to the settings database while it is drawn, so that the next
// start after a killed game returns to the same customer, the same design and the same canvas.
//
// Stored (keys in SettingsKeys): the log's header (StrokeLog without events) under
// StrokeJournalHead, and its events in chunks (see StrokeLog.h) under StrokeJournalChunk(0..n-1)
// with their number under StrokeJournalChunks. Each Append is one transaction that writes only
// the new chunk and the count, so a write costs what the chunk holds, never the whole log; a
// killed process keeps a whole number of chunks. Every kMaxChunks chunks they are folded into
// one (a rewrite of the whole log, once in a while), so the number of stored keys stays small:
// a settings commit looks over every stored key.
//
// A journal that cannot be read back (a missing or damaged chunk, a bad header) is discarded with
// one error line: the level then starts over as a fresh one.
// Single-threaded, like the settings.
#include <cstdint>
#include <optional>
#include <span>

#include "game/drawing/StrokeLog.h"
#include "game/drawing/StrokeRecorder.h"

namespace StrokeJournal {

// A new level: any journal is replaced by this header (one transaction).
void Start(const StrokeLog& header);
inline constexpr int32_t kMaxChunks = 64;

// The next chunk; false (the events stay unsaved in memory) when the settings could not store it.
// `all` is every event of the log, ending with `events`: when kMaxChunks chunks are stored they
// are replaced by one chunk of `all` in the same transaction (never without `all`).
bool Append(std::span<const StrokeEvent> events, std::span<const StrokeEvent> all = {});
// Forgets the journal. Inside a caller's Settings::Batch it goes with that batch.
void Clear();
// True while a journal is stored.
[[nodiscard]] bool Stored();
// Reads the stored journal: nothing when there is none; a damaged one is discarded (one line).
[[nodiscard]] std::optional<StrokeLog> Read();

// The level the game was killed in, read once per run (the first call reads the journal). Null
// when there is none or once it was taken.
[[nodiscard]] const StrokeLog* PendingResume();
// The resume has begun (its design is on the drawing screen) or was given up: PendingResume is
// null from now on.
void TakeResume();

// The recorder of the level under way (the drawing screen's canvas feeds it).
[[nodiscard]] StrokeRecorder& Recorder();

// Back to a fresh process (nothing read, an idle recorder). For tests.
void ResetStatics();

}  // namespace StrokeJournal
