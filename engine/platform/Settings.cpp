#include "engine/platform/Settings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "settings.db";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, "
    "type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";
// A lock held by a second copy of the game is waited for this long before an open or a write
// gives up.
constexpr int kBusyTimeoutMs = 1000;
// The write-ahead log is folded back into the database every few commits and cut back to a
// small size after: left at the defaults (1000 pages, never shrunk) it grows to megabytes and
// fills a nearly full disk long before the settings themselves would.
constexpr int kWalAutocheckpointPages = 8;
constexpr int kJournalSizeLimitBytes = 64 * 1024;

// A stored row the mirror cannot hand out as any of the three types (unknown type name,
// integer outside 32 bits, a value of the wrong storage class). `stored` describes it for the
// error line ("unknown type \"bool\"", "int outside the 32-bit range").
struct Unreadable {
    std::string stored;
};
using Value = std::variant<int32_t, float, std::string, Unreadable>;

struct Entry {
    Value value;
    // The value is known to be in the database as it is here, so writing it again would
    // change nothing. False after a write that failed (or happened while closed).
    bool durable = false;
};

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Mirror = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    bool persistent = false;
    std::string path;
    Mirror mirror;
    // A write failed: some mirror entries (and deletes) are not on disk yet. The next write
    // that succeeds stores them all.
    bool unsaved = false;
    // The disk is full: said once, quiet until a write succeeds again.
    bool diskFull = false;
    // Keys (or every key) whose delete did not reach the disk.
    std::vector<std::string> unsavedDeletes;
    bool unsavedDeleteAll = false;
    // Keys already reported as unreadable this run: one line per key, however often it is read.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> reportedKeys;
    // Open BeginBatch calls: changes wait in the mirror (and unsavedDeletes) for CommitBatch.
    int batchDepth = 0;
};

Store& S() {
    static Store store;
    return store;
}

// Keys and paths come from outside: keep every error on one printable line.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

const char* TypeName(const Value& v) {
    switch (v.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        case 2:
            return "string";
        default:
            return "?";
    }
}

std::string StoredTypeName(const Value& v) {
    if (const auto* bad = std::get_if<Unreadable>(&v)) return bad->stored;
    return TypeName(v);
}

// sqlite3_bind_text with a null pointer binds NULL, which the NOT NULL column refuses; an
// empty string_view may carry a null pointer.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

const char* StorageClassName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "integer";
        case SQLITE_FLOAT:
            return "real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "blob";
        default:
            return "null";
    }
}

// Turns one stored row into a mirror value. Never fails: what cannot be read becomes
// Unreadable and stays in the database untouched.
Value ParseRow(sqlite3_stmt* row) {
    const std::string type = ColumnBytes(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int") {
        if (storage != SQLITE_INTEGER)
            return Unreadable{std::string("int holding ") + StorageClassName(storage)};
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v < INT32_MIN || v > INT32_MAX) return Unreadable{"int outside the 32-bit range"};
        return static_cast<int32_t>(v);
    }
    if (type == "float") {
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
            return Unreadable{std::string("float holding ") + StorageClassName(storage)};
        }
        const double v = sqlite3_column_double(row, 2);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return Unreadable{"float outside the 32-bit range"};
        return static_cast<float>(v);
    }
    if (type == "string") {
        if (storage != SQLITE_TEXT)
            return Unreadable{std::string("string holding ") + StorageClassName(storage)};
        return ColumnBytes(row, 2);
    }
    return Unreadable{"unknown type " + Quote(type)};
}

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    switch (a.index()) {
        case 0:
            return std::get<0>(a) == std::get<0>(b);
        case 1: {
            // Bitwise, so 0.0 and -0.0 are different values to store.
            const float x = std::get<1>(a), y = std::get<1>(b);
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        case 2:
            return std::get<2>(a) == std::get<2>(b);
        default:
            return false;
    }
}

// ---- Opening -------------------------------------------------------------------------------

enum class OpenOutcome {
    Ok,
    Unusable,     // the file is not a usable settings database: move it aside, start fresh
    Transient,    // the file may be fine but cannot be used now (locked, I/O): leave it alone
    NeedsWriter,  // only a read-write connection can read it (a hot rollback journal to undo)
};

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Ok;
    std::string why;
};

OpenOutcome Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_FORMAT:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_ERROR:  // a schema we cannot use (a view named settings, missing columns...)
        case SQLITE_MISMATCH:
        case SQLITE_RANGE:
        case SQLITE_TOOBIG:
        case SQLITE_CONSTRAINT:
            return OpenOutcome::Unusable;
        default:
            return OpenOutcome::Transient;  // BUSY, LOCKED, IOERR, FULL, NOMEM, ...
    }
}

OpenResult Failure(sqlite3* db, int rc, std::string_view step) {
    std::string why(step);
    why += ": ";
    why += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {Classify(rc), why};
}

void FinalizeStatements(Store& s) {
    sqlite3_finalize(s.upsert);
    sqlite3_finalize(s.remove);
    sqlite3_finalize(s.removeAll);
    s.upsert = s.remove = s.removeAll = nullptr;
}

void CloseDatabase(Store& s) {
    FinalizeStatements(s);
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.persistent = false;
    s.path.clear();
    s.unsaved = s.diskFull = s.unsavedDeleteAll = false;
    s.unsavedDeletes.clear();
}

// A stored database is outside data: triggers, views and schema functions in it must not run.
void Harden(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

// Runs a statement to its end. With `firstText`, returns the first column of the first row.
int Run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstText) *firstText = ColumnBytes(stmt, 0);
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

enum class Layout { Missing, Ours, Other };

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The table must be our (key, type, value) exactly: same declared types, NOT NULLs, key as
// the binary-collated primary key, no hidden or generated columns, no indexes of its own.
// Anything else is another program's table (or a damaged one) whose rules would quietly bend
// ours (a NOCASE key merges two keys, a REAL value turns ints into floats).
// The CHECK on type is not required: a table without it is still ours to use.
Layout TableLayout(sqlite3* db) {
    std::string kind;
    Run(db, "SELECT type FROM sqlite_schema WHERE name = 'settings'", &kind);
    if (kind.empty()) return Layout::Missing;
    if (kind != "table") return Layout::Other;

    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name, type, \"notnull\", pk, hidden FROM pragma_table_xinfo('settings')",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        return Layout::Other;
    }
    struct Column {
        const char* name;
        const char* type;
        bool notNull;
        bool primaryKey;
    };
    static const Column expected[] = {
        {"key", "TEXT", false, true}, {"type", "TEXT", true, false}, {"value", "", true, false}};
    int count = 0;
    bool ok = true;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (count >= 3) {
            ok = false;
            break;
        }
        const Column& want = expected[count++];
        ok = ok && ColumnBytes(stmt, 0) == want.name && IEquals(ColumnBytes(stmt, 1), want.type) &&
             (want.notNull ? sqlite3_column_int(stmt, 2) != 0 : true) &&
             (sqlite3_column_int(stmt, 3) != 0) == want.primaryKey && sqlite3_column_int(stmt, 4) == 0;
    }
    sqlite3_finalize(stmt);
    if (!ok || count != 3) return Layout::Other;

    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(db, "main", "settings", "key", nullptr, &collation, nullptr, nullptr,
                                      nullptr) != SQLITE_OK ||
        !collation || !IEquals(collation, "BINARY")) {
        return Layout::Other;
    }
    std::string indexes;
    Run(db,
        "SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'settings' AND sql IS NOT "
        "NULL",
        &indexes);
    return indexes == "0" ? Layout::Ours : Layout::Other;
}

// Whether the table takes a value of every type: a CHECK of another program's table could
// refuse ours, and then every Set of the run would fail. Rolled back, so nothing is written
// (the main file is untouched even when this fails and it is moved aside).
OpenResult ProbeWrites(sqlite3* db) {
    static const char* const probe =
        "SAVEPOINT probe;"
        "INSERT INTO settings(key, type, value) VALUES(' probe int', 'int', 1), (' probe float', 'float', "
        "0.5), "
        "(' probe string', 'string', 's') ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = "
        "excluded.value;";
    char* error = nullptr;
    const int rc = sqlite3_exec(db, probe, nullptr, nullptr, &error);
    OpenResult result;
    if (rc != SQLITE_OK) {
        const OpenOutcome outcome = Classify(rc);
        result = {outcome,
                  std::string(outcome == OpenOutcome::Unusable ? "the settings table refuses our values: "
                                                               : "cannot write: ") +
                      (error ? error : "?")};
    }
    sqlite3_free(error);
    sqlite3_exec(db, "ROLLBACK TO probe; RELEASE probe;", nullptr, nullptr, nullptr);
    return result;
}

int LoadMirror(sqlite3* db, Mirror& mirror) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // A NULL key (the old PRIMARY KEY quirk allows one) cannot be asked for: skip it.
        if (sqlite3_column_type(stmt, 0) == SQLITE_NULL) continue;
        mirror.insert_or_assign(ColumnBytes(stmt, 0), Entry{ParseRow(stmt), true});
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OpenResult CheckIntegrity(sqlite3* db) {
    std::string check;
    // integrity_check, not quick_check: only the full check compares the key index with the
    // rows, and an index that disagrees sends an update of one key into another's row.
    // A settings file is small; this costs milliseconds.
    const int rc = Run(db, "PRAGMA integrity_check", &check);
    if (rc != SQLITE_OK) {
        OpenResult result = Failure(db, rc, "integrity_check");
        if ((rc & 0xff) == SQLITE_READONLY) result.outcome = OpenOutcome::NeedsWriter;
        return result;
    }
    if (check != "ok") return {OpenOutcome::Unusable, "integrity_check: " + check};
    if (TableLayout(db) == Layout::Other)
        return {OpenOutcome::Unusable, "the settings table has another layout"};
    return {};
}

// Prepares the schema, statements and mirror on an open read-write connection. `check` when
// the file could not be checked read-only beforehand.
OpenResult Prepare(Store& s, sqlite3* db, bool file, bool check = false) {
    int rc;
    // A read-only file is the player's own choice (or a backup restored so): its values are
    // read into memory for the run and the file is left alone.
    if (file && sqlite3_db_readonly(db, "main") == 1)
        return {OpenOutcome::Transient, "the file is read-only"};
    if (check) {
        OpenResult checked = CheckIntegrity(db);
        if (checked.outcome == OpenOutcome::NeedsWriter) checked.outcome = OpenOutcome::Transient;
        if (checked.outcome != OpenOutcome::Ok) return checked;
    }
    if ((rc = Run(db, kCreateTable)) != SQLITE_OK) return Failure(db, rc, "create table");
    if (TableLayout(db) != Layout::Ours)
        return {OpenOutcome::Unusable, "the settings table has another layout"};
    if (OpenResult probed = ProbeWrites(db); probed.outcome != OpenOutcome::Ok) return probed;
    // Only now that the file is known to be ours does its journal mode change (a header write).
    if (file) {
        std::string mode;
        if ((rc = Run(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK)
            return Failure(db, rc, "journal mode");
        if ((rc = Run(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return Failure(db, rc, "synchronous");
        sqlite3_wal_autocheckpoint(db, kWalAutocheckpointPages);
        const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimitBytes);
        if ((rc = Run(db, limit.c_str())) != SQLITE_OK) return Failure(db, rc, "journal size limit");
    }
    if ((rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &s.upsert, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &s.remove, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db, kDeleteAll, -1, SQLITE_PREPARE_PERSISTENT, &s.removeAll, nullptr)) !=
            SQLITE_OK) {
        return Failure(db, rc, "prepare");
    }
    Mirror loaded;
    if ((rc = LoadMirror(db, loaded)) != SQLITE_OK) return Failure(db, rc, "read");
    s.mirror = std::move(loaded);
    return {};
}

// Looks at an existing file through a read-only connection before anything may write to it:
// a read-write connection would already change a file that is not ours (the journal mode in
// its header, a checkpoint on close) and delete a -wal it cannot make sense of.
OpenResult Inspect(const std::string& path) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    OpenResult result;
    if (rc != SQLITE_OK) {
        result = Failure(db, rc, "open");
    } else {
        Harden(db);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        result = CheckIntegrity(db);
    }
    sqlite3_close_v2(db);
    return result;
}

OpenResult TryOpenFile(Store& s, const std::string& path) {
    std::error_code ec;
    bool checkAfterOpen = false;
    if (fs::exists(fs::symlink_status(path, ec))) {
        // A folder, pipe or device in its place: opening a pipe would even block.
        if (!fs::is_regular_file(path, ec)) return {OpenOutcome::Unusable, "not a regular file"};
        OpenResult inspected = Inspect(path);
        if (inspected.outcome == OpenOutcome::NeedsWriter) {
            checkAfterOpen = true;
        } else if (inspected.outcome != OpenOutcome::Ok) {
            return inspected;
        }
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        OpenResult result = Failure(db, rc, "open");
        sqlite3_close_v2(db);
        // Could not open a file that is there: unreadable, a folder, ... Could not create one: leave it.
        if (!fs::exists(path, ec)) result.outcome = OpenOutcome::Transient;
        return result;
    }
    Harden(db);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    OpenResult result = Prepare(s, db, true, checkAfterOpen);
    if (result.outcome != OpenOutcome::Ok) {
        FinalizeStatements(s);
        sqlite3_close_v2(db);
        return result;
    }
    s.db = db;
    s.persistent = true;
    s.path = path;
    return result;
}

bool OpenMemory(Store& s) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    Harden(db);
    if (Prepare(s, db, false).outcome != OpenOutcome::Ok) {
        FinalizeStatements(s);
        sqlite3_close_v2(db);
        return false;
    }
    s.db = db;
    return true;
}

std::string UriPath(const std::string& path) {
    std::string out = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// When the file cannot be the run's database (its folder is not writable, it is locked or
// failing), its values may still be readable without touching it: copy them into the memory
// database so the run sees the player's settings. `immutable` reads the main file alone, for a
// folder where not even the read-only side files can be made. Best effort and silent: the
// caller has already logged why the run is in memory.
void SalvageReadOnly(Store& s, const std::string& path, bool immutable) {
    std::error_code ec;
    if (!s.db || !fs::is_regular_file(path, ec)) return;
    sqlite3* src = nullptr;
    const std::string uri = UriPath(path) + (immutable ? "?immutable=1" : "?mode=ro");
    if (sqlite3_open_v2(uri.c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        Harden(src);
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(src, kSelectAll, -1, &rows, nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                for (int i = 0; i < 3; ++i)
                    sqlite3_bind_value(s.upsert, i + 1, sqlite3_column_value(rows, i));
                sqlite3_step(s.upsert);  // a row the fresh table refuses is simply not copied
                sqlite3_reset(s.upsert);
                sqlite3_clear_bindings(s.upsert);
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close_v2(src);
    Mirror loaded;
    if (LoadMirror(s.db, loaded) == SQLITE_OK) s.mirror = std::move(loaded);
}

// rename() that never replaces an existing file.
bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves `path` and its -wal/-shm/-journal aside as `<path>.corrupt-<unix time>` (+ the same
// ending: the names SQLite pairs, so the moved copy opens with its journal). Returns the new name, or empty
// when something could not be moved (then nothing may be created in its place: a stale WAL
// beside a fresh file would be replayed into it).
std::string MoveAside(const std::string& path, std::string& why) {
    const std::string stem = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = stem;
    std::error_code ec;
    const auto taken = [&ec](const std::string& name) {
        for (const char* side : {"", "-wal", "-shm", "-journal"}) {
            if (fs::exists(fs::symlink_status(name + side, ec))) return true;
        }
        return false;
    };
    for (int n = 1; taken(target); ++n) {
        target = stem + "-" + std::to_string(n);
    }
    // A hot rollback journal left beside a fresh file would be played back into it, too.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        if (!fs::exists(fs::symlink_status(path + side, ec))) continue;
        if (!RenameNoReplace(path + side, target + side)) {
            why = std::string("cannot move ") + side + " aside: " + std::strerror(errno);
            return {};
        }
    }
    if (fs::exists(fs::symlink_status(path, ec)) && !RenameNoReplace(path, target)) {
        why = std::string("cannot move it aside: ") + std::strerror(errno);
        return {};
    }
    return target;
}

enum class Salvage { None, ReadOnly, Immutable };

void FallBackToMemory(Store& s, const std::string& message, const std::string& path = {},
                      Salvage salvage = Salvage::None) {
    Log::Error(message + "; settings are kept in memory for this run");
    if (!OpenMemory(s)) return;
    if (salvage != Salvage::None) SalvageReadOnly(s, path, salvage == Salvage::Immutable);
}

// ---- Writing -------------------------------------------------------------------------------

bool BindValue(sqlite3_stmt* stmt, int index, const Value& value) {
    switch (value.index()) {
        case 0:
            return sqlite3_bind_int64(stmt, index, std::get<0>(value)) == SQLITE_OK;
        case 1:
            return sqlite3_bind_double(stmt, index, static_cast<double>(std::get<1>(value))) == SQLITE_OK;
        case 2:
            return BindText(stmt, index, std::get<2>(value)) == SQLITE_OK;
        default:
            return false;
    }
}

// `key` null means the change is to every key (DeleteAll).
std::string Describe(std::string_view what, const std::string_view* key) {
    if (key) return std::string(what) + " " + Quote(*key);
    return std::string(what) + (what == "storing" ? " a batch of changes" : " every key");
}

bool IsDiskFull(int rc) {
    return (rc & 0xff) == SQLITE_FULL;
}

// Steps a write statement once; autocommit makes it one committed transaction.
int Step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc;
}

// Writes every change the mirror holds and the file does not (kept back by a failed write or
// by a batch), as one transaction. Returns SQLITE_OK or the failing code, with its message in
// `why`.
int StoreUnsaved(Store& s, std::string* why = nullptr) {
    int rc = sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && s.unsavedDeleteAll && (rc = Step(s.removeAll)) == SQLITE_DONE) rc = SQLITE_OK;
    for (const std::string& key : s.unsavedDeletes) {
        if (rc != SQLITE_OK) break;
        BindText(s.remove, 1, key);
        if ((rc = Step(s.remove)) == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_clear_bindings(s.remove);
    }
    for (auto& [key, entry] : s.mirror) {
        if (rc != SQLITE_OK) break;
        // After a delete of every key, everything set since is stored again.
        if ((entry.durable && !s.unsavedDeleteAll) || std::holds_alternative<Unreadable>(entry.value))
            continue;
        BindText(s.upsert, 1, key);
        BindText(s.upsert, 2, TypeName(entry.value));
        BindValue(s.upsert, 3, entry.value);
        if ((rc = Step(s.upsert)) == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_clear_bindings(s.upsert);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (why) *why = sqlite3_errmsg(s.db);
        sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
    for (auto& [key, entry] : s.mirror) {
        if (!std::holds_alternative<Unreadable>(entry.value)) entry.durable = true;
    }
    s.unsavedDeletes.clear();
    s.unsavedDeleteAll = false;
    s.unsaved = false;
    return SQLITE_OK;
}

// The one error line of a write that failed with `rc`; the change stays in the mirror.
void ReportFailure(Store& s, int rc, const std::string& why, std::string_view what,
                   const std::string_view* key) {
    s.unsaved = true;
    if (IsDiskFull(rc)) {
        if (!s.diskFull) {
            Log::Error("Settings: the disk is full; " + Describe(what, key) +
                       " and later changes are kept for this run only and stored when there is room "
                       "again (the file keeps its last stored state)");
        }
        s.diskFull = true;
        return;
    }
    Log::Error("Settings: " + Describe(what, key) + " failed (" + why +
               "); the change is kept for this run only");
}

void ReportRoomAgain(Store& s) {
    if (s.diskFull)
        Log::Info("Settings: there is room on the disk again; every change of this run is stored");
    s.diskFull = false;
}

// Stores everything kept back in one transaction; a full disk first gets the write-ahead log
// folded back and truncated, then one retry.
bool Flush(Store& s, std::string_view what, const std::string_view* key) {
    std::string why;
    int rc = StoreUnsaved(s, &why);
    if (IsDiskFull(rc)) {
        sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        rc = StoreUnsaved(s, &why);
    }
    if (rc == SQLITE_OK) {
        ReportRoomAgain(s);
        return true;
    }
    ReportFailure(s, rc, why, what, key);
    return false;
}

// Steps a write statement; autocommit makes it one committed transaction. A full disk first
// gets the write-ahead log folded back and truncated, which may free enough for the write.
// While the disk stays full the run goes on from the mirror, said once; the first write that
// succeeds afterwards stores everything that was kept back.
bool Commit(Store& s, sqlite3_stmt* stmt, std::string_view what, const std::string_view* key) {
    FrameProfile::Scope write(ProfilePhase::SettingsWrite);
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (IsDiskFull(rc)) {
        sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) {
        if (s.unsaved && StoreUnsaved(s) == SQLITE_OK) ReportRoomAgain(s);
        if (!s.unsaved) s.diskFull = false;
        return true;
    }
    ReportFailure(s, rc, sqlite3_errmsg(s.db), what, key);
    return false;
}

bool ReportClosed(std::string_view what, const std::string_view* key) {
    Log::Error("Settings: " + Describe(what, key) +
               " while the settings database is closed; the change is kept for this run only");
    return false;
}

void Put(std::string_view key, Value value) {
    Store& s = S();
    auto it = s.mirror.find(key);
    if (it != s.mirror.end() && it->second.durable && SameValue(it->second.value, value)) return;
    // A delete kept back must not later remove this newer value.
    std::erase(s.unsavedDeletes, key);
    // Into the mirror first: a write that succeeds stores what earlier failures kept back,
    // and must find this key's new value there, not its old one.
    if (it != s.mirror.end()) {
        it->second = Entry{std::move(value), false};
    } else {
        it = s.mirror.emplace(std::string(key), Entry{std::move(value), false}).first;
    }
    Entry& entry = it->second;
    if (s.batchDepth > 0) return;
    if (!s.db) {
        ReportClosed("storing", &key);
        return;
    }
    // Changes kept back (a batch that could not be stored) go with this one in one
    // transaction: a later write of one of their keys must not store it without the others.
    if (s.unsaved) {
        Flush(s, "storing", &key);
        return;
    }
    BindText(s.upsert, 1, key);
    BindText(s.upsert, 2, TypeName(entry.value));
    BindValue(s.upsert, 3, entry.value);
    if (Commit(s, s.upsert, "storing", &key)) entry.durable = true;
}

// Looks a key up for a typed read; logs the one error line of a read with the wrong type.
template <class T>
const T* Lookup(std::string_view key, const char* wanted) {
    Store& s = S();
    const auto it = s.mirror.find(key);
    if (it == s.mirror.end()) return nullptr;
    if (const T* v = std::get_if<T>(&it->second.value)) return v;
    if (s.reportedKeys.contains(key)) return nullptr;
    s.reportedKeys.emplace(key);
    Log::Error("Settings: " + Quote(key) + " cannot be read as " + wanted + ": it is stored as " +
               StoredTypeName(it->second.value) + "; using the default (said once per run)");
    return nullptr;
}

}  // namespace

bool Settings::Open(const std::string& dataDir) {
    Store& s = S();
    CloseDatabase(s);
    s.batchDepth = 0;
    s.mirror.clear();
    s.reportedKeys.clear();

    std::error_code ec;
    const fs::path dir = dataDir.empty() ? fs::path() : fs::absolute(fs::path(dataDir), ec);
    if (dir.empty()) {
        FallBackToMemory(s, "Settings: no data folder was given");
        return false;
    }
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir)) {
        FallBackToMemory(s, "Settings: cannot create the data folder " + Quote(dir.string()) + " (" +
                                (ec ? ec.message() : std::string("not a folder")) + ")");
        return false;
    }
    const std::string path = (dir / kFileName).string();
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        FallBackToMemory(s, "Settings: the data folder " + Quote(dir.string()) + " is not writable", path,
                         Salvage::Immutable);
        return false;
    }

    // A read-only file is not opened at all: even a read-only connection would leave its -shm
    // beside it, made read-only like the file, and that would keep the file unwritable after
    // the player makes it writable again. Only a log left over needs the read-only connection.
    if (fs::is_regular_file(path, ec) && access(path.c_str(), W_OK) != 0) {
        const auto wal = fs::file_size(path + "-wal", ec);
        FallBackToMemory(s, "Settings: " + Quote(path) + " is read-only", path,
                         !ec && wal > 0 ? Salvage::ReadOnly : Salvage::Immutable);
        return false;
    }
    OpenResult first = TryOpenFile(s, path);
    if (first.outcome == OpenOutcome::Ok) return true;
    if (first.outcome == OpenOutcome::Transient) {
        FallBackToMemory(s, "Settings: cannot use " + Quote(path) + " (" + first.why + ")", path,
                         Salvage::ReadOnly);
        return false;
    }

    std::string moveWhy;
    const std::string aside = MoveAside(path, moveWhy);
    if (aside.empty()) {
        FallBackToMemory(s, "Settings: " + Quote(path) + " is not a usable settings database (" + first.why +
                                ") and " + moveWhy);
        return false;
    }
    const std::string moved = "Settings: " + Quote(path) + " was not a usable settings database (" +
                              first.why + "); moved it to " + Quote(aside);
    OpenResult fresh = TryOpenFile(s, path);
    if (fresh.outcome != OpenOutcome::Ok) {
        FallBackToMemory(s, moved + ", and a fresh one cannot be made (" + fresh.why + ")");
        return false;
    }
    Log::Error(moved + " and started a fresh one");
    return true;
}

void Settings::OpenInMemory() {
    Store& s = S();
    CloseDatabase(s);
    s.batchDepth = 0;
    s.mirror.clear();
    if (!OpenMemory(s))
        Log::Error("Settings: cannot open an in-memory database; changes are kept in the mirror only");
}

void Settings::Close() {
    CloseDatabase(S());
}

void Settings::Reset() {
    Store& s = S();
    CloseDatabase(s);
    s.batchDepth = 0;
    s.mirror.clear();
    s.reportedKeys.clear();
}

int32_t Settings::GetInt(std::string_view key, int32_t defaultValue) {
    const int32_t* v = Lookup<int32_t>(key, "int");
    return v ? *v : defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Lookup<float>(key, "float");
    return v ? *v : defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Lookup<std::string>(key, "string");
    return v ? *v : std::string(defaultValue);
}

void Settings::SetInt(std::string_view key, int32_t value) {
    Put(key, value);
}

void Settings::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("Settings: refused to store NaN under " + Quote(key));
        return;
    }
    Put(key, value);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool Settings::HasKey(std::string_view key) {
    return S().mirror.contains(key);
}

std::string_view Settings::TypeOf(std::string_view key) {
    const Store& s = S();
    const auto it = s.mirror.find(key);
    if (it == s.mirror.end()) return "";
    if (std::holds_alternative<Unreadable>(it->second.value)) return "unreadable";
    return TypeName(it->second.value);
}

void Settings::CopyKey(std::string_view from, std::string_view to) {
    Store& s = S();
    const auto it = s.mirror.find(from);
    if (it == s.mirror.end() || from == to) return;
    if (!std::holds_alternative<Unreadable>(it->second.value)) {
        const Value copy = it->second.value;
        Put(to, copy);
        return;
    }
    // Only the database holds an unreadable value: copy the row there.
    const Entry copy = it->second;
    s.mirror.insert_or_assign(std::string(to), copy);
    if (!s.db) {
        ReportClosed("storing", &to);
        return;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(s.db,
                           "INSERT OR REPLACE INTO settings(key, type, value) "
                           "SELECT ?2, type, value FROM settings WHERE key = ?1",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        Log::Error("Settings: storing " + Quote(to) + " failed (" + sqlite3_errmsg(s.db) + ")");
        return;
    }
    BindText(stmt, 1, from);
    BindText(stmt, 2, to);
    Commit(s, stmt, "storing", &to);
    sqlite3_finalize(stmt);
}

void Settings::DeleteKey(std::string_view key) {
    Store& s = S();
    const auto it = s.mirror.find(key);
    if (it != s.mirror.end()) s.mirror.erase(it);
    if (s.batchDepth > 0) {
        s.unsavedDeletes.emplace_back(key);
        return;
    }
    if (!s.db) {
        ReportClosed("deleting", &key);
        return;
    }
    BindText(s.remove, 1, key);
    if (!Commit(s, s.remove, "deleting", &key)) s.unsavedDeletes.emplace_back(key);
}

void Settings::DeleteAll() {
    Store& s = S();
    s.mirror.clear();
    if (s.batchDepth > 0) {
        s.unsavedDeletes.clear();
        s.unsavedDeleteAll = true;
        return;
    }
    if (!s.db) {
        ReportClosed("deleting", nullptr);
        return;
    }
    s.unsavedDeletes.clear();
    if (!Commit(s, s.removeAll, "deleting", nullptr)) s.unsavedDeleteAll = true;
}

void Settings::BeginBatch() {
    ++S().batchDepth;
}

bool Settings::CommitBatch() {
    Store& s = S();
    if (s.batchDepth == 0) {
        Log::Assert("Settings::CommitBatch without a BeginBatch: nothing to commit");
        return false;
    }
    if (--s.batchDepth > 0) return true;
    const bool pending =
        s.unsaved || s.unsavedDeleteAll || !s.unsavedDeletes.empty() ||
        std::any_of(s.mirror.begin(), s.mirror.end(), [](const auto& kv) {
            return !kv.second.durable && !std::holds_alternative<Unreadable>(kv.second.value);
        });
    if (!pending) return true;
    if (!s.db) return ReportClosed("storing", nullptr);
    return Flush(s, "storing", nullptr);
}

bool Settings::IsOpen() {
    return S().db != nullptr;
}

bool Settings::IsPersistent() {
    return S().persistent;
}

std::string Settings::DatabasePath() {
    return S().path;
}

}  // namespace engine
