#include "engine/platform/Settings.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "tests/support/Unprivileged.h"

extern char** environ;

namespace {

using engine::Settings;
using parlour_test::ErrorCapture;
using parlour_test::ReadBytes;
using parlour_test::TempFolder;
using parlour_test::WriteBytes;
namespace fs = std::filesystem;

// ---- A direct look at the file, bypassing the mirror ---------------------------------------

class RawDb {
  public:
    explicit RawDb(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
        }
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        sqlite3_free(error);
    }
    // The first column of every row, as text ("" for NULL).
    std::vector<std::string> Column(const std::string& sql, const std::string& bind = {}) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        if (!bind.empty())
            sqlite3_bind_text(stmt, 1, bind.data(), static_cast<int>(bind.size()), SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out.emplace_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)))
                                  : "");
        }
        sqlite3_finalize(stmt);
        return out;
    }
    std::string One(const std::string& sql, const std::string& bind = {}) {
        const auto rows = Column(sql, bind);
        return rows.empty() ? std::string("<no row>") : rows.front();
    }
    // "type|typeof(value)|value" of one key, or "<no row>".
    std::string Row(const std::string& key) {
        return One("SELECT type || '|' || typeof(value) || '|' || value FROM settings WHERE key = ?1", key);
    }
    sqlite3* Handle() { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { Settings::Reset(); }
    void TearDown() override { Settings::Reset(); }

    std::string DbPath() const { return dir / "settings.db"; }
    void Reopen() {
        Settings::Close();
        ASSERT_TRUE(Settings::Open(dir.Path().string()));
    }
    // Files in the folder whose name matches `pattern`.
    std::vector<std::string> FilesMatching(const std::string& pattern) const {
        std::vector<std::string> out;
        const std::regex re(pattern);
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            const std::string name = entry.path().filename().string();
            if (std::regex_match(name, re)) out.push_back(name);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    TempFolder dir;
    ErrorCapture log;
};

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// ---- Round trips ---------------------------------------------------------------------------

TEST_F(SettingsTest, ValuesOfEveryTypeSurviveCloseAndReopen) {
    const std::vector<int32_t> ints = {0, 1, -1, INT32_MAX, INT32_MIN, 1234567};
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       -3.5f,
                                       FLT_MAX,
                                       -FLT_MAX,
                                       FLT_MIN,
                                       1e-45f,  // the smallest subnormal
                                       std::numeric_limits<float>::infinity(),
                                       16777217.0f};
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              std::string("nul\0inside", 10),
                                              "ünïcödé ✓",
                                              std::string(100000, 'x'),
                                              "quote ' and \" and ; DROP TABLE settings"};

    ASSERT_TRUE(Settings::Open(dir.Path().string()));
    EXPECT_TRUE(Settings::IsPersistent());
    EXPECT_EQ(Settings::DatabasePath(), DbPath());
    for (size_t i = 0; i < ints.size(); ++i) Settings::SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) Settings::SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) Settings::SetString("s" + std::to_string(i), strings[i]);
    Settings::SetString("", "the empty key");
    Settings::SetInt("retyped", 5);
    Settings::SetString("retyped", "now a string");  // a Set with a new type replaces the row
    Reopen();

    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(Settings::GetInt("i" + std::to_string(i), 99), ints[i]) << i;
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_TRUE(SameBits(Settings::GetFloat("f" + std::to_string(i), 99.0f), floats[i])) << i;
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(Settings::GetString("s" + std::to_string(i), "default"), strings[i]) << i;
    }
    EXPECT_EQ(Settings::GetString(""), "the empty key");
    EXPECT_EQ(Settings::GetString("retyped"), "now a string");
    EXPECT_EQ(Settings::GetInt("missing", 42), 42);
    EXPECT_FALSE(Settings::HasKey("missing"));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // The file's own shape: WAL, the agreed table, one storage class per type.
    Settings::Close();
    RawDb raw(DbPath());
    EXPECT_EQ(raw.One("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.One("SELECT sql FROM sqlite_schema WHERE name = 'settings'"),
              "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
              "('int','float','string')), value NOT NULL)");
    EXPECT_EQ(raw.Row("i3"), "int|integer|2147483647");
    EXPECT_EQ(raw.Row("f2").substr(0, 11), "float|real|");
    EXPECT_EQ(raw.Row("s1"), "string|text|plain");
    EXPECT_EQ(raw.One("SELECT count(*) FROM settings WHERE key = 'retyped'"), "1");
}

TEST_F(SettingsTest, DeletesAreStoredToo) {
    ASSERT_TRUE(Settings::Open(dir.Path().string()));
    Settings::SetInt("a", 1);
    Settings::SetInt("b", 2);
    Settings::DeleteKey("a");
    Settings::DeleteKey("never there");
    Reopen();
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_EQ(Settings::GetInt("b"), 2);
    // A value deleted and set again must really be written again.
    Settings::SetInt("b", 3);
    Settings::DeleteKey("b");
    Settings::SetInt("b", 3);
    Reopen();
    EXPECT_EQ(Settings::GetInt("b"), 3);
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("b"));
    Settings::SetFloat("c", 1.5f);
    Reopen();
    EXPECT_FALSE(Settings::HasKey("b"));
    EXPECT_EQ(Settings::GetFloat("c"), 1.5f);
    EXPECT_TRUE(log.Errors().empty());
}

// A batch reaches the file all at once: until its outermost commit the file holds none of it
// (a kill there loses the whole batch, never half of it), while reads already see it.
TEST_F(SettingsTest, ABatchIsStoredWholeAtItsOutermostCommit) {
    ASSERT_TRUE(Settings::Open(dir.Path().string()));
    Settings::SetInt("played", 4);
    Settings::SetInt("gone", 1);
    RawDb raw(DbPath());
    {
        Settings::Batch batch;
        Settings::SetInt("played", 5);
        Settings::SetString("wallet", "1029");
        Settings::DeleteKey("gone");
        Settings::BeginBatch();
        Settings::SetFloat("stars", 2.5f);
        EXPECT_TRUE(Settings::CommitBatch());  // the inner commit only joins the outer batch
        EXPECT_EQ(Settings::GetInt("played"), 5);
        EXPECT_FALSE(Settings::HasKey("gone"));
        EXPECT_EQ(raw.Row("played"), "int|integer|4");
        EXPECT_EQ(raw.Row("wallet"), "<no row>");
        EXPECT_EQ(raw.Row("gone"), "int|integer|1");
        EXPECT_EQ(raw.Row("stars"), "<no row>");
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(raw.Row("played"), "int|integer|5");
    EXPECT_EQ(raw.Row("wallet"), "string|text|1029");
    EXPECT_EQ(raw.Row("gone"), "<no row>");
    EXPECT_EQ(raw.Row("stars"), "float|real|2.5");

    // A batch that ends with its scope commits too; a delete of every key inside one waits.
    {
        Settings::Batch batch;
        Settings::DeleteAll();
        Settings::SetInt("played", 1);
        EXPECT_EQ(raw.Row("wallet"), "string|text|1029");
    }
    EXPECT_EQ(raw.Row("wallet"), "<no row>");
    EXPECT_EQ(raw.Row("played"), "int|integer|1");
    Reopen();
    EXPECT_EQ(Settings::GetInt("played"), 1);
    EXPECT_FALSE(Settings::HasKey("stars"));
    EXPECT_TRUE(log.Errors().empty());
}

// ---- Reads of the wrong type ---------------------------------------------------------------

TEST_F(SettingsTest, WrongTypeReadLogsOnceReturnsDefaultAndKeepsTheValue) {
    ASSERT_TRUE(Settings::Open(dir.Path().string()));
    for (const char* key : {"name", "name2"}) Settings::SetString(key, "bob");
    for (const char* key : {"coins", "coins2"}) Settings::SetInt(key, 12);
    for (const char* key : {"volume", "volume2"}) Settings::SetFloat(key, 0.25f);

    struct Case {
        const char* key;
        const char* read;
        const char* stored;
    };
    const Case cases[] = {{"name", "int", "string"},  {"name2", "float", "string"},
                          {"coins", "float", "int"},  {"coins2", "string", "int"},
                          {"volume", "int", "float"}, {"volume2", "string", "float"}};
    const auto read = [](const Case& c) {
        const std::string as = c.read;
        if (as == "int") {
            EXPECT_EQ(Settings::GetInt(c.key, -7), -7);
        } else if (as == "float") {
            EXPECT_EQ(Settings::GetFloat(c.key, -7.5f), -7.5f);
        } else {
            EXPECT_EQ(Settings::GetString(c.key, "dflt"), "dflt");
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " read as " + c.read);
        read(c);
        const auto errors = log.Take();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.read), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.stored), std::string::npos) << errors[0];
    }
    // A key read wrongly every frame is still one line for the run, under any wrong type.
    for (int frame = 0; frame < 1000; ++frame) {
        for (const Case& c : cases) read(c);
        EXPECT_EQ(Settings::GetFloat("name", -1.0f), -1.0f);
    }
    EXPECT_TRUE(log.Take().empty());

    // Nothing was overwritten: not in the mirror, not on disk.
    EXPECT_EQ(Settings::GetString("name"), "bob");
    EXPECT_EQ(Settings::GetInt("coins"), 12);
    RawDb raw(DbPath());
    EXPECT_EQ(raw.Row("name"), "string|text|bob");
    EXPECT_EQ(raw.Row("coins"), "int|integer|12");
    EXPECT_EQ(raw.Row("volume"), "float|real|0.25");
    EXPECT_TRUE(log.Errors().empty());
}

// Rows this game never writes (another version, a hand edit) read like a wrong type and stay.
TEST_F(SettingsTest, UnreadableStoredRowsReadAsDefaultAndStay) {
    {
        RawDb raw(DbPath());
        // The same columns without the CHECK, so rows of an unknown type can exist.
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
        raw.Exec(
            "INSERT INTO settings VALUES('big', 'int', 5000000000), ('small', 'int', -2147483649),"
            "('bool', 'bool', 1), ('texty', 'int', 'abc'), ('blobby', 'string', x'00ff'),"
            "('huge', 'float', 1e300), ('fine', 'int', 3), ('floaty', 'float', 2)");
    }
    ASSERT_TRUE(Settings::Open(dir.Path().string()));
    EXPECT_TRUE(log.Take().empty());

    EXPECT_EQ(Settings::GetInt("fine"), 3);
    EXPECT_EQ(Settings::GetFloat("floaty"), 2.0f);  // an integer in a float row is still that number
    struct Case {
        const char* key;
        const char* mention;
    };
    for (const Case c : {Case{"big", "32-bit"}, Case{"small", "32-bit"}, Case{"bool", "bool"},
                         Case{"texty", "text"}, Case{"huge", "32-bit"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(Settings::HasKey(c.key));
        EXPECT_EQ(Settings::GetInt(c.key, 11), 11);
        EXPECT_EQ(Settings::GetFloat(c.key, 1.5f), 1.5f);
        const auto errors = log.Take();
        ASSERT_EQ(errors.size(), 1u) << "one line per key per run";
        EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mention), std::string::npos) << errors[0];
    }
    EXPECT_EQ(Settings::GetString("blobby", "d"), "d");
    EXPECT_EQ(log.Take().size(), 1u);

    Settings::SetInt("other", 1);  // writes elsewhere leave the odd rows alone
    Reopen();
    RawDb raw(DbPath());
    EXPECT_EQ(raw.Row("big"), "int|integer|5000000000");
    EXPECT_EQ(raw.Row("bool"), "bool|integer|1");
    EXPECT_EQ(raw.Row("texty"), "int|text|abc");
    EXPECT_EQ(raw.One("SELECT hex(value) FROM settings WHERE key = 'blobby'"), "00FF");
    // Setting the key with a real type is a write, and replaces the row.
    Settings::SetInt("big", 4);
    EXPECT_EQ(raw.Row("big"), "int|integer|4");
}

// ---- Files that cannot be used -------------------------------------------------------------

struct BadFile {
    const char* name;
    void (*make)(const std::string& path);
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

void MakeGarbage(const std::string& path) {
    std::string bytes(8192, '\0');
    std::mt19937 rng(7);
    for (char& b : bytes) b = static_cast<char>(rng());
    WriteBytes(path, bytes);
    WriteBytes(path + "-wal", "not a journal either");
}

void MakeTextFile(const std::string& path) {
    WriteBytes(path, "SQLite format 3\n... not really\n");
}

void MakeTruncated(const std::string& path) {
    {
        RawDb raw(path);
        raw.Exec(
            "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
            "('int','float','string')), value NOT NULL)");
        raw.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO settings SELECT 'k' || i, 'string', printf('%0200d', i) FROM n");
    }
    fs::resize_file(path, fs::file_size(path) / 2);
}

void MakeOtherLayout(const std::string& path) {
    RawDb raw(path);
    raw.Exec("CREATE TABLE settings(name TEXT, data BLOB)");
    raw.Exec("INSERT INTO settings VALUES('x', x'01')");
}

// The right columns under rules that bend ours: a CHECK refusing our types, a key that
// ignores case (two keys of the mirror would be one row).
void MakeForeignRules(const std::string& path) {
    RawDb raw(path);
    raw.Exec(
        "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('bool')), value NOT "
        "NULL)");
}

void MakeNocaseKey(const std::string& path) {
    RawDb raw(path);
    raw.Exec(
        "CREATE TABLE settings(key TEXT PRIMARY KEY COLLATE NOCASE, type TEXT NOT NULL, value NOT NULL)");
}

// One key renamed in its row but not in the key index: only a full integrity check sees it,
// and an update through the index would land in the wrong row.
void MakeIndexMismatch(const std::string& path) {
    {
        RawDb raw(path);
        raw.Exec("PRAGMA page_size = 4096");
        raw.Exec(
            "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
            "('int','float','string')), value NOT NULL)");
        raw.Exec("INSERT INTO settings VALUES('coins', 'int', 5), ('nameX', 'string', 'bob')");
        ASSERT_EQ(raw.One("SELECT rootpage FROM sqlite_schema WHERE name = 'settings'"), "2");
    }
    std::string bytes = ReadBytes(path);
    const size_t at = bytes.find("nameX", 4096);  // page 2 holds the rows; the index is further on
    ASSERT_LT(at, 8192u);
    bytes[at + 4] = 'Y';
    WriteBytes(path, bytes);
}

void MakeFolder(const std::string& path) {
    fs::create_directory(path);
}

class SettingsBadFileTest : public SettingsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsBadFileTest, IsMovedAsideIntactAndAFreshDatabaseWorks) {
    GetParam().make(DbPath());
    const bool isFolder = fs::is_directory(DbPath());
    const std::string before = isFolder ? "" : ReadBytes(DbPath());
    const bool hadWal = fs::exists(DbPath() + "-wal");
    const std::string walBefore = hadWal ? ReadBytes(DbPath() + "-wal") : "";

    ASSERT_TRUE(Settings::Open(dir.Path().string()));
    const auto errors = log.Take();
    ASSERT_EQ(errors.size(), 1u);

    const auto moved = FilesMatching(R"(settings\.db\.corrupt-[0-9]{10,})");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(errors[0].find(moved[0]), std::string::npos) << errors[0];
    const long long stamp = std::stoll(moved[0].substr(moved[0].rfind('-') + 1));
    EXPECT_LE(std::llabs(stamp - static_cast<long long>(std::time(nullptr))), 5);
    if (isFolder) {
        EXPECT_TRUE(fs::is_directory(dir / moved[0]));
    } else {
        EXPECT_EQ(ReadBytes(dir / moved[0]), before);
    }
    if (hadWal) {
        EXPECT_EQ(ReadBytes(dir / (moved[0] + "-wal")), walBefore);
    }

    Settings::SetString("after", "fresh");
    Reopen();
    EXPECT_EQ(Settings::GetString("after"), "fresh");
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(RawDb(DbPath()).One("PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsBadFileTest,
    ::testing::Values(BadFile{"Garbage", MakeGarbage}, BadFile{"Text", MakeTextFile},
                      BadFile{"Truncated", MakeTruncated}, BadFile{"OtherLayout", MakeOtherLayout},
                      BadFile{"ForeignRules", MakeForeignRules}, BadFile{"NocaseKey", MakeNocaseKey},
                      BadFile{"IndexMismatch", MakeIndexMismatch}, BadFile{"Folder", MakeFolder}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, TwoBadFilesInOneSecondAreBothKept) {
    MakeGarbage(DbPath());
    ASSERT_TRUE(Settings::Open(dir.Path().string()));
    Settings::Close();
    fs::remove(DbPath() + "-wal");
    fs::remove(DbPath() + "-shm");
    WriteBytes(DbPath(), "second bad file, same second");
    ASSERT_TRUE(Settings::Open(dir.Path().string()));
    EXPECT_EQ(log.Take().size(), 2u);
    const auto moved = FilesMatching(R"(settings\.db\.corrupt-[0-9]+(-[0-9]+)?)");
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_NE(ReadBytes(dir / moved[0]), ReadBytes(dir / moved[1]));
}

TEST_F(SettingsTest, UncreatableFolderFallsBackToMemory) {
    WriteBytes(dir / "plainfile", "x");
    EXPECT_FALSE(Settings::Open(dir / "plainfile/sub"));
    EXPECT_EQ(log.Take().size(), 1u);
    EXPECT_TRUE(Settings::IsOpen());
    EXPECT_FALSE(Settings::IsPersistent());
    Settings::SetInt("k", 5);
    EXPECT_EQ(Settings::GetInt("k"), 5);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(ReadBytes(dir / "plainfile"), "x");
}

// A bad value is kept where a person can find it: the copy is the stored row itself.
TEST_F(SettingsTest, TypeOfAndCopyKeyKeepEvenAnUnreadableRowAsStored) {
    {
        RawDb raw(DbPath());
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
        raw.Exec("INSERT INTO settings VALUES('odd', 'bool', 1), ('n', 'int', 5)");
    }
    ASSERT_TRUE(Settings::Open(dir.Path().string()));
    EXPECT_EQ(Settings::TypeOf("odd"), "unreadable");
    EXPECT_EQ(Settings::TypeOf("n"), "int");
    EXPECT_EQ(Settings::TypeOf("missing"), "");
    Settings::CopyKey("odd", "odd.corrupt");
    Settings::CopyKey("n", "n.corrupt");
    Settings::CopyKey("missing", "missing.corrupt");
    EXPECT_FALSE(Settings::HasKey("missing.corrupt"));
    EXPECT_TRUE(log.Errors().empty());
    Reopen();
    EXPECT_EQ(Settings::TypeOf("odd.corrupt"), "unreadable");
    EXPECT_EQ(Settings::GetInt("n.corrupt"), 5);
    RawDb raw(DbPath());
    EXPECT_EQ(raw.Row("odd.corrupt"), "bool|integer|1");
}

// Permission bits do not stop root, so these run as an ordinary user.
TEST_F(SettingsTest, UnwritableFolderFallsBackToMemoryWithTheStoredValues) {
    std::string why;
    const bool ran = testing_support::RunUnprivileged(
        {dir.Path()},
        [this] {
            ASSERT_TRUE(Settings::Open(dir.Path().string()));
            Settings::SetInt("kept", 9);
            Settings::Close();
            const std::string before = ReadBytes(DbPath());
            fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);

            EXPECT_FALSE(Settings::Open(dir.Path().string()));
            EXPECT_EQ(log.Take().size(), 1u);
            EXPECT_EQ(Settings::GetInt("kept"), 9);
            Settings::SetInt("kept", 10);
            EXPECT_EQ(Settings::GetInt("kept"), 10);
            EXPECT_TRUE(log.Errors().empty());
            Settings::Close();
            fs::permissions(dir.Path(), fs::perms::owner_all);
            EXPECT_EQ(ReadBytes(DbPath()), before);
        },
        why);
    if (!ran) GTEST_SKIP() << why;
}

// A sound file the player made read-only is their data, not damage: the run goes on from its
// values in memory, says so once, and the file stays where and as it is.
TEST_F(SettingsTest, ReadOnlyFileRunsFromItsStoredValuesInMemory) {
    std::string why;
    const bool ran = testing_support::RunUnprivileged(
        {dir.Path()},
        [this] {
            ASSERT_TRUE(Settings::Open(dir.Path().string()));
            Settings::SetInt("LvlDone", 12);
            Settings::SetString("name", "bob");
            Settings::Close();
            const std::string before = ReadBytes(DbPath());
            fs::permissions(DbPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

            EXPECT_FALSE(Settings::Open(dir.Path().string()));
            const auto errors = log.Take();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("read-only"), std::string::npos) << errors[0];
            EXPECT_FALSE(Settings::IsPersistent());
            EXPECT_EQ(Settings::GetInt("LvlDone"), 12);
            EXPECT_EQ(Settings::GetString("name"), "bob");
            Settings::SetInt("LvlDone", 13);
            EXPECT_EQ(Settings::GetInt("LvlDone"), 13);
            EXPECT_TRUE(log.Errors().empty());
            Settings::Close();

            EXPECT_TRUE(FilesMatching(R"(.*corrupt.*)").empty());
            EXPECT_EQ(ReadBytes(DbPath()), before);
            EXPECT_EQ(FilesMatching(R"(settings\.db.*)"), std::vector<std::string>{"settings.db"});
            fs::permissions(DbPath(), fs::perms::owner_read | fs::perms::owner_write);
            Reopen();
            EXPECT_EQ(Settings::GetInt("LvlDone"), 12);
        },
        why);
    if (!ran) GTEST_SKIP() << why;
}

// Another copy of the game holding the write lock: this run must neither stall on every Set
// nor move a sound file aside. It runs in memory, starting from the stored values.
TEST_F(SettingsTest, LockedDatabaseFallsBackToMemoryWithTheStoredValues) {
    ASSERT_TRUE(Settings::Open(dir.Path().string()));
    Settings::SetInt("kept", 9);
    Settings::Close();
    {
        RawDb other(DbPath());
        other.Exec("BEGIN IMMEDIATE");
        EXPECT_FALSE(Settings::Open(dir.Path().string()));
        EXPECT_EQ(log.Take().size(), 1u);
        EXPECT_EQ(Settings::GetInt("kept"), 9);
        Settings::SetInt("kept", 10);
        EXPECT_TRUE(log.Errors().empty());
        other.Exec("ROLLBACK");
    }
    EXPECT_TRUE(FilesMatching(R"(.*corrupt.*)").empty());
    Reopen();
    EXPECT_EQ(Settings::GetInt("kept"), 9);
}

TEST_F(SettingsTest, WritesWithoutADatabaseLogAndStillServeTheRun) {
    Settings::SetInt("early", 1);  // before any Open
    EXPECT_EQ(log.Take().size(), 1u);
    EXPECT_EQ(Settings::GetInt("early"), 1);

    ASSERT_TRUE(Settings::Open(dir.Path().string()));
    EXPECT_FALSE(Settings::HasKey("early"));  // it never reached the disk
    Settings::SetInt("stored", 2);
    Settings::SetFloat("nan", std::nanf(""));  // SQLite would store NULL: refused
    EXPECT_EQ(log.Take().size(), 1u);
    EXPECT_FALSE(Settings::HasKey("nan"));
    Settings::Close();

    EXPECT_EQ(Settings::GetInt("stored"), 2);  // the mirror outlives Close
    Settings::SetInt("late", 3);
    Settings::DeleteKey("stored");
    EXPECT_EQ(log.Take().size(), 2u);
    EXPECT_EQ(Settings::GetInt("late"), 3);
    ASSERT_TRUE(Settings::Open(dir.Path().string()));
    EXPECT_EQ(Settings::GetInt("stored"), 2);
    EXPECT_FALSE(Settings::HasKey("late"));
}

// ---- Killed while writing ------------------------------------------------------------------
//
// The test binary runs itself again as the writer: with this variable set, the copy turns into
// the writer before main() and never returns. The writer opens the settings in <dir>, then
// stores write after write from sequence number <first> on, and after each Set has returned
// writes the sequence number (int64) to file descriptor 3.

constexpr const char* kWriterVariable = "PARLOUR_SETTINGS_KILL_WRITER";
constexpr int kAckFd = 3;

std::string IntKey(int64_t s) {
    return "i" + std::to_string(s);
}
std::string FloatKey(int64_t s) {
    return "f" + std::to_string(s);
}
float FloatValue(int64_t s) {
    return static_cast<float>(s) * 0.5f;
}

// Sequence numbers cycle through a new int row, a new float row and a rewrite of one string.
void WriteStep(int64_t s) {
    switch (s % 3) {
        case 0:
            Settings::SetInt(IntKey(s), static_cast<int32_t>(s));
            break;
        case 1:
            Settings::SetFloat(FloatKey(s), FloatValue(s));
            break;
        default:
            Settings::SetString("last", std::to_string(s));
            break;
    }
}

[[noreturn]] void RunWriter(const std::string& request) {
    const size_t colon = request.rfind(':');
    const std::string folder = request.substr(0, colon);
    int64_t s = std::stoll(request.substr(colon + 1));
    engine::Log::Subscribe([](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) _exit(3);  // the parent sees an early exit, not a kill
    });
    if (!Settings::Open(folder)) _exit(4);
    for (;; ++s) {
        WriteStep(s);
        if (write(kAckFd, &s, sizeof s) != static_cast<ssize_t>(sizeof s)) _exit(5);
    }
}

[[maybe_unused]] const bool kIsWriter = [] {
    if (const char* request = std::getenv(kWriterVariable)) RunWriter(request);
    return false;
}();

struct WriterRun {
    std::vector<int64_t> acked;
    int status = 0;
};

// Starts the writer, lets it run until `killAfter` has passed since its first acknowledged
// write, kills it, and collects every acknowledgement it managed to send.
WriterRun RunAndKill(const std::string& folder, int64_t first, std::chrono::milliseconds killAfter) {
    WriterRun run;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kAckFd);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kWriterVariable) + "=" + folder + ":" + std::to_string(first));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    char* argv[] = {self.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        ADD_FAILURE() << "posix_spawn: " << std::strerror(rc);
        return run;
    }

    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    Clock::time_point killAt = Clock::time_point::max();
    bool killed = false;
    int64_t buffer[512];
    size_t pending = 0;  // bytes of a partly read acknowledgement
    for (;;) {
        const auto now = Clock::now();
        if (!killed && (now >= killAt || now >= giveUp)) {
            kill(pid, SIGKILL);
            killed = true;
        }
        const auto until = killed ? giveUp : std::min(killAt, giveUp);
        const int timeout = static_cast<int>(
            std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()));
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, timeout) <= 0) {
            if (killed && Clock::now() >= giveUp) break;
            continue;
        }
        auto* bytes = reinterpret_cast<char*>(buffer);
        const ssize_t n = read(fds[0], bytes + pending, sizeof buffer - pending);
        if (n <= 0) break;  // the writer is gone and everything it sent has been read
        const size_t total = pending + static_cast<size_t>(n);
        const size_t whole = total / sizeof(int64_t);
        if (whole > 0 && run.acked.empty()) killAt = Clock::now() + killAfter;
        run.acked.insert(run.acked.end(), buffer, buffer + whole);
        pending = total % sizeof(int64_t);
        std::memmove(bytes, bytes + whole * sizeof(int64_t), pending);
    }
    close(fds[0]);
    if (!killed) kill(pid, SIGKILL);
    waitpid(pid, &run.status, 0);
    return run;
}

TEST_F(SettingsTest, EveryAcknowledgedWriteSurvivesSigkill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(5, 250);

    int64_t next = 0;
    int64_t lastString = -1;  // the newest acknowledged rewrite of "last"
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const WriterRun run = RunAndKill(dir.Path().string(), next, std::chrono::milliseconds(delayMs(rng)));
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
            << "the writer stopped on its own, status " << run.status;
        ASSERT_FALSE(run.acked.empty());

        RawDb raw(DbPath());
        ASSERT_EQ(raw.One("PRAGMA integrity_check"), "ok");
        sqlite3_stmt* get = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw.Handle(), "SELECT type, value FROM settings WHERE key = ?1", -1,
                                     &get, nullptr),
                  SQLITE_OK);
        size_t missing = 0;
        for (const int64_t s : run.acked) {
            if (s % 3 == 2) {
                lastString = s;
                continue;
            }
            const std::string key = s % 3 == 0 ? IntKey(s) : FloatKey(s);
            sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            const bool found =
                sqlite3_step(get) == SQLITE_ROW &&
                (s % 3 == 0 ? sqlite3_column_int64(get, 1) == s
                            : sqlite3_column_double(get, 1) == static_cast<double>(FloatValue(s)));
            sqlite3_reset(get);
            if (!found && missing++ < 5) ADD_FAILURE() << "acknowledged write " << s << " is missing";
        }
        sqlite3_finalize(get);
        EXPECT_EQ(missing, 0u);
        if (lastString >= 0) {
            EXPECT_GE(std::stoll(raw.One("SELECT value FROM settings WHERE key = 'last'")), lastString);
        }
        next = run.acked.back() + 1;
    }

    // The game's own open sees a sound file: nothing moved aside, no error, every value there.
    ASSERT_TRUE(Settings::Open(dir.Path().string()));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(FilesMatching(R"(.*corrupt.*)").empty());
    EXPECT_EQ(Settings::GetInt(IntKey(0), -1), 0);
    EXPECT_GE(std::stoll(Settings::GetString("last")), lastString);
}

// ---- A small or full disk ------------------------------------------------------------------

// A 256 KB file system of its own, so that filling it touches nothing else.
class SettingsSmallDiskTest : public SettingsTest {
  protected:
    void SetUp() override {
        SettingsTest::SetUp();
        mount_ = dir.Path() / "small";
        fs::create_directory(mount_);
        if (mount("parlour-test", mount_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") != 0) {
            skipWhy_ = std::string("cannot mount a small file system here: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    void TearDown() override {
        SettingsTest::TearDown();
        if (mounted_) umount2(mount_.c_str(), MNT_DETACH);
    }
    std::string Db() const { return (mount_ / "settings.db").string(); }
    // Appends to a filler file until the file system has no room left.
    void FillUp() {
        const int fd = open((mount_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        while (write(fd, block.data(), 1) > 0) {
        }
        close(fd);
    }

    fs::path mount_;
    bool mounted_ = false;
    std::string skipWhy_;
};

TEST_F(SettingsSmallDiskTest, ThousandsOfCommitsFitOnASmallDisk) {
    if (!mounted_) GTEST_SKIP() << skipWhy_;
    ASSERT_TRUE(Settings::Open(mount_.string()));
    for (int i = 0; i < 3000; ++i) {
        Settings::SetInt("level" + std::to_string(i % 40), i);
        Settings::SetString("note", std::string(200, static_cast<char>('a' + i % 26)));
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    Settings::Close();
    RawDb raw(Db());
    EXPECT_EQ(raw.Row("level39"), "int|integer|2999");
    EXPECT_EQ(raw.One("SELECT count(*) FROM settings"), "41");
}

TEST_F(SettingsSmallDiskTest, AFullDiskKeepsTheLastStateSaysSoOnceAndStoresAgainWithRoom) {
    if (!mounted_) GTEST_SKIP() << skipWhy_;
    ASSERT_TRUE(Settings::Open(mount_.string()));
    Settings::SetInt("a", 1);
    Settings::SetInt("c", 3);
    // The log and the file reuse room they already hold, so new rows that make the file grow are
    // what fills the disk; each round takes up whatever room folding the log back freed.
    const std::string row(3000, 'p');
    int failed = 0;
    for (; failed < 100 && log.Errors().empty(); ++failed) {
        FillUp();
        Settings::SetString("probe" + std::to_string(failed), row);
        if (!log.Errors().empty()) break;
    }
    ASSERT_EQ(log.Errors().size(), 1u) << "the disk never filled";
    EXPECT_NE(log.Errors()[0].find("full"), std::string::npos) << log.Errors()[0];
    const auto probes = [](RawDb& raw) {
        return raw.One("SELECT count(*) FROM settings WHERE key GLOB 'probe*'");
    };
    {
        RawDb raw(Db());
        EXPECT_EQ(raw.One("PRAGMA integrity_check"), "ok");
        // The file holds its last committed state: every probe before the failing one.
        EXPECT_EQ(probes(raw), std::to_string(failed));
    }

    // Later changes go on failing, or storing what fits; either way no more lines.
    FillUp();
    for (int i = 0; i < 100; ++i) Settings::SetInt("a", 2 + i);
    Settings::SetString("b", row);
    Settings::DeleteKey("c");
    EXPECT_EQ(log.Take().size(), 1u) << "said once";
    EXPECT_EQ(Settings::GetInt("a"), 101);
    fs::remove(mount_ / "filler");
    Settings::SetInt("after", 1);
    EXPECT_TRUE(log.Errors().empty());
    Settings::Close();
    RawDb raw(Db());
    EXPECT_EQ(raw.Row("a"), "int|integer|101");
    EXPECT_EQ(raw.Row("b"), "string|text|" + row);
    EXPECT_EQ(raw.Row("c"), "<no row>");
    EXPECT_EQ(probes(raw), std::to_string(failed + 1));
    EXPECT_EQ(raw.Row("after"), "int|integer|1");
}

// A batch the full disk refuses is kept whole: nothing of it in the file, one error line, and
// the first write that succeeds later stores all of it.
TEST_F(SettingsSmallDiskTest, ABatchAFullDiskRefusesIsStoredWholeLater) {
    if (!mounted_) GTEST_SKIP() << skipWhy_;
    ASSERT_TRUE(Settings::Open(mount_.string()));
    Settings::SetInt("played", 1);
    const std::string row(3000, 'p');
    bool refused = false;
    for (int round = 0; round < 100 && !refused; ++round) {
        FillUp();
        Settings::BeginBatch();
        Settings::SetInt("played", 2 + round);
        Settings::SetString("row" + std::to_string(round), row);
        refused = !Settings::CommitBatch();
    }
    ASSERT_TRUE(refused) << "the disk never filled";
    EXPECT_EQ(log.Take().size(), 1u);
    const int32_t played = Settings::GetInt("played");
    {
        RawDb raw(Db());
        EXPECT_EQ(raw.Row("played"), "int|integer|" + std::to_string(played - 1)) << "none of the batch";
    }
    fs::remove(mount_ / "filler");
    Settings::SetInt("after", 1);
    EXPECT_TRUE(log.Errors().empty());
    RawDb raw(Db());
    EXPECT_EQ(raw.Row("played"), "int|integer|" + std::to_string(played));
    EXPECT_EQ(raw.Row("row" + std::to_string(played - 2)), "string|text|" + row);
    EXPECT_EQ(raw.Row("after"), "int|integer|1");
}

}  // namespace
