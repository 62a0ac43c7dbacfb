#pragma once
// The game's stored key-value settings: a static facade over one SQLite database,
// `settings.db` in the data folder.
//
// Promises:
// - Every Set, DeleteKey and DeleteAll (outside a batch, below) is its own committed
//   transaction before it returns (WAL, synchronous=NORMAL: a killed process never loses an acknowledged
//   write; a power cut may lose the last few, never the database).
// - Reads come from an in-memory mirror loaded once at Open; they never touch the disk. A Set
//   of the value already stored writes nothing.
// - Bad stored data never stops the game and is never destroyed: a value of the wrong type
//   reads as the caller's default (one error line per key per run, however often it is read)
//   and stays stored as it was; a database
//   that cannot be used (not a database, unreadable, failing the integrity check, a table of
//   another layout) is moved aside as `settings.db.corrupt-<unix time>` with its -wal/-shm
//   (as `...corrupt-<unix time>-wal`) and a fresh one is made; an unwritable folder, a
//   read-only file or a database locked by another process falls back to an in-memory
//   database for the run, starting from the values that could be read (one error line).
// - A full disk: the write-ahead log is kept small (folded back every few commits, cut back
//   after) and folded back and truncated before a failing write is retried. When even that
//   fails, the file keeps its last committed state, the run goes on from the mirror with one
//   error line, and the first write that succeeds later stores every change kept back.
// - Ints are 32-bit; floats are stored as REAL (exact round trip); strings are bytes (may hold
//   NULs).
// Single-threaded, like the rest of the engine.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Settings {
  public:
    // Opens (or creates) `<dataDir>/settings.db`, creating the folder with its parents.
    // Returns true when the settings are backed by that file, false when the run fell back to
    // an in-memory database (the reason was logged as one error line). Any open store is
    // closed first.
    static bool Open(const std::string& dataDir);
    // A fresh, empty in-memory database (tests, benchmarks, runs that must not touch disk).
    static void OpenInMemory();
    // Closes the database. The mirror stays, so late reads still answer; a Set after Close
    // logs an error and only changes the mirror.
    static void Close();
    // Close() and forget every value: the state of a process that never opened settings.
    static void Reset();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // NaN cannot be stored (SQLite keeps it as NULL): it is refused with an error line.
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    // True for every stored key, including one whose stored value cannot be read.
    static bool HasKey(std::string_view key);
    // "int", "float" or "string" for a value a Get of that type reads, "unreadable" for a
    // stored value no Get can read, "" for a missing key. Logs nothing.
    static std::string_view TypeOf(std::string_view key);
    // Stores `from` under `to` exactly as it is stored, also a value no Get can read (to keep
    // a bad value where a person can find it before it is overwritten). A missing `from` does
    // nothing.
    static void CopyKey(std::string_view from, std::string_view to);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Groups changes that only make sense together: every Set, DeleteKey and DeleteAll from
    // BeginBatch to its CommitBatch is stored in one transaction at the commit, so a killed
    // process keeps either all of them or none. Reads see each change at once. Batches nest;
    // only the outermost commit writes. A CopyKey of a value no Get can read is stored at once.
    // A commit that fails keeps the changes in memory as a failed Set does (one error line), and
    // the next write that succeeds stores them all together. Returns true when they are stored.
    static void BeginBatch();
    static bool CommitBatch();
    // BeginBatch for a scope; commits when it ends unless Commit was called.
    class Batch {
      public:
        Batch() { BeginBatch(); }
        ~Batch() {
            if (!committed_) CommitBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool Commit() {
            committed_ = true;
            return CommitBatch();
        }

      private:
        bool committed_ = false;
    };

    // True while a database (file or memory) is open.
    static bool IsOpen();
    // True while the open database is the file in the data folder.
    static bool IsPersistent();
    // The database file in use; empty when in memory or closed.
    static std::string DatabasePath();
};

}  // namespace engine
