/*
 * Stores one drawing in the settings as a header key, a chunk count and numbered chunk keys, and
 * joins them back into a single StrokeLog. The header key marks that a journal exists: Append
 * refuses to write without it, and Clear does nothing without it. Read parses the chunks in index
 * order and drops the whole journal at the first one that fails. One shared state holds the
 * recorder and the log found at the first PendingResume, so a journal started later in the same
 * run is not taken for one to resume.
 */
#include "game/drawing/StrokeJournal.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/SettingsKeys.h"

using engine::Settings;

namespace StrokeJournal {
namespace {

struct State {
    // Set even when the read finds nothing, so the settings are searched only once.
    bool pendingRead = false;
    std::optional<StrokeLog> pending;
    StrokeRecorder recorder;
};

State& Shared() {
    static State state;
    return state;
}

// The count is the only record of which chunk keys exist, so it is read before its own key goes.
// Opens no batch itself: both callers hold one.
void DeleteStored() {
    const int32_t chunks = Settings::GetInt(SettingsKeys::StrokeJournalChunks, 0);
    for (int32_t i = 0; i < chunks; ++i) Settings::DeleteKey(SettingsKeys::StrokeJournalChunk(i));
    Settings::DeleteKey(SettingsKeys::StrokeJournalChunks);
    Settings::DeleteKey(SettingsKeys::StrokeJournalHead);
}

}  // namespace

void Start(const StrokeLog& header) {
    const StrokeLog head{.width = header.width,
                         .height = header.height,
                         .vip = header.vip,
                         .group = header.group,
                         .index = header.index,
                         .design = header.design,
                         .customer = header.customer,
                         .events = {}};
    Settings::Batch batch;
    // Must come before the writes below, since it deletes the header key as well.
    DeleteStored();
    Settings::SetString(SettingsKeys::StrokeJournalHead, SerializeStrokeLog(head));
    Settings::SetInt(SettingsKeys::StrokeJournalChunks, 0);
    batch.Commit();
}

bool Append(std::span<const StrokeEvent> events, std::span<const StrokeEvent> all) {
    if (events.empty()) return true;
    if (!Stored()) return false;
    const int32_t n = Settings::GetInt(SettingsKeys::StrokeJournalChunks, 0);
    Settings::Batch batch;
    // With 64 chunks stored, the next append deletes chunks 1 to 63, overwrites chunk 0 with the
    // whole log and sets the count to 1. The size test sends a caller that left `all` empty to the
    // plain append.
    if (n >= kMaxChunks && all.size() >= events.size()) {
        for (int32_t i = 1; i < n; ++i) Settings::DeleteKey(SettingsKeys::StrokeJournalChunk(i));
        Settings::SetString(SettingsKeys::StrokeJournalChunk(0), SerializeStrokeChunk(all));
        Settings::SetInt(SettingsKeys::StrokeJournalChunks, 1);
    } else {
        // The count n is also the first free index, as chunks are numbered from 0.
        Settings::SetString(SettingsKeys::StrokeJournalChunk(n), SerializeStrokeChunk(events));
        Settings::SetInt(SettingsKeys::StrokeJournalChunks, n + 1);
    }
    return batch.Commit();
}

void Clear() {
    if (!Stored()) return;
    Settings::Batch batch;
    DeleteStored();
    batch.Commit();
}

bool Stored() {
    return Settings::HasKey(SettingsKeys::StrokeJournalHead);
}

std::optional<StrokeLog> Read() {
    if (!Stored()) return std::nullopt;
    const auto discard = [](const std::string& why) {
        engine::Log::Error("StrokeJournal: the drawing under way cannot be resumed (" + why +
                           "); it is discarded and the level starts over");
        Clear();
        return std::nullopt;
    };
    if (Settings::TypeOf(SettingsKeys::StrokeJournalHead) != "string")
        return discard("its header is not a stored text");
    engine::Result<StrokeLog> head = ParseStrokeLog(Settings::GetString(SettingsKeys::StrokeJournalHead));
    if (!head) return discard("its header: " + head.error);
    StrokeLog log = std::move(*head.value);
    if (!log.events.empty()) return discard("its header holds events");
    if (Settings::TypeOf(SettingsKeys::StrokeJournalChunks) != "int")
        return discard("its chunk count is missing");
    const int32_t chunks = Settings::GetInt(SettingsKeys::StrokeJournalChunks, 0);
    if (chunks < 0) return discard("its chunk count is negative");
    for (int32_t i = 0; i < chunks; ++i) {
        const std::string key = SettingsKeys::StrokeJournalChunk(i);
        if (Settings::TypeOf(key) != "string") return discard("chunk " + std::to_string(i) + " is missing");
        // Frames may not go backwards across chunks either: after a chunk ending at frame 120, one
        // starting at 119 is refused.
        const uint32_t last = log.events.empty() ? 0 : log.events.back().frame;
        if (auto r = ParseStrokeChunk(Settings::GetString(key), last, log.events); !r)
            return discard("chunk " + std::to_string(i) + ": " + r.error);
    }
    return log;
}

const StrokeLog* PendingResume() {
    State& s = Shared();
    if (!s.pendingRead) {
        s.pendingRead = true;
        s.pending = Read();
    }
    // Points into the shared state, so a caller that needs the log after TakeResume must copy it
    // first.
    return s.pending ? &*s.pending : nullptr;
}

void TakeResume() {
    State& s = Shared();
    // Also stops a first PendingResume that comes after this call from reading the journal.
    s.pendingRead = true;
    s.pending.reset();
}

StrokeRecorder& Recorder() {
    return Shared().recorder;
}

void ResetStatics() {
    Shared() = State{};
}

}  // namespace StrokeJournal
