// Fuzzes the reading of stored settings row by row: where settings_fuzz feeds whole files (and
// mostly meets SQLite's own header checks), this one writes a sound database in the settings
// table's layout whose rows come from the input: keys of any bytes, declared types that are ours
// or not, and values of every storage class (integers of any size, doubles up to 1e308 and
// infinities, text, blobs). Then the settings are opened and every key is read as every type.
// A row of the declared type that fits reads back exactly; anything else reads as the default;
// a write afterwards is stored and found again by the next open.
//
// Seeds: fuzz/corpus/settings_rows_fuzz (see fuzz/README.md).
// Run:    build/fuzz/fuzz/settings_rows_fuzz <a copy of the seeds>
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace {

namespace fs = std::filesystem;

const std::string& ScratchFolder() {
    // Never destroyed: the exit handler below still needs it after static destructors ran.
    static const std::string& folder = *new std::string([] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/parlour-rows-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) __builtin_trap();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(ScratchFolder(), ec);
        });
        engine::Log::SetEchoAll(false);  // wrong-typed rows log by design
        return pattern;
    }());
    return folder;
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

struct Blob {
    std::string bytes;
};
using Stored = std::variant<int64_t, double, std::string, Blob>;
struct Row {
    std::string type;
    Stored value;
};

Stored ConsumeValue(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            return in.ConsumeIntegral<int64_t>();
        case 1:
            return static_cast<int64_t>(in.ConsumeIntegral<int32_t>());
        case 2: {
            static constexpr double kEdges[] = {
                1e48, -1e48, DBL_MAX, FLT_MAX, -FLT_MAX, 3.5e38, std::numeric_limits<double>::infinity(),
                0.5,  -0.0};
            return in.ConsumeBool() ? in.ConsumeFloatingPoint<double>() : in.PickValueInArray(kEdges);
        }
        case 3:
        case 4:
            return in.ConsumeRandomLengthString(32);
        default:
            return Blob{in.ConsumeRandomLengthString(32)};
    }
}

// Writes the rows through SQLite itself; false when it refused the lot (the fuzzer moves on).
bool WriteDatabase(const std::string& path, const std::map<std::string, Row>& rows) {
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES(?, ?, ?)", -1, &insert,
                                  nullptr) == SQLITE_OK;
    for (auto it = rows.begin(); ok && it != rows.end(); ++it) {
        const auto& [key, row] = *it;
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, row.type.data(), static_cast<int>(row.type.size()), SQLITE_TRANSIENT);
        if (const auto* i = std::get_if<int64_t>(&row.value)) sqlite3_bind_int64(insert, 3, *i);
        if (const auto* d = std::get_if<double>(&row.value)) sqlite3_bind_double(insert, 3, *d);
        if (const auto* s = std::get_if<std::string>(&row.value))
            sqlite3_bind_text(insert, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        if (const auto* b = std::get_if<Blob>(&row.value))
            sqlite3_bind_blob(insert, 3, b->bytes.data(), static_cast<int>(b->bytes.size()),
                              SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::Settings;
    const std::string& folder = ScratchFolder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);

    FuzzedDataProvider in(data, size);
    std::map<std::string, Row> rows;
    static constexpr const char* kTypes[] = {"int", "float", "string", "INT", "bool", ""};
    const int count = in.ConsumeIntegralInRange<int>(0, 12);
    for (int i = 0; i < count; ++i) {
        // "k" first: no fuzzed key is the key written below.
        std::string key = "k" + in.ConsumeRandomLengthString(16);
        std::string type =
            in.ConsumeBool() ? std::string(in.PickValueInArray(kTypes)) : in.ConsumeRandomLengthString(8);
        rows[std::move(key)] = Row{std::move(type), ConsumeValue(in)};
    }
    if (!WriteDatabase(folder + "/settings.db", rows)) return 0;

    Settings::Open(folder);
    Check(Settings::IsPersistent());
    for (const auto& [key, row] : rows) {
        Check(Settings::HasKey(key));
        const auto* i = std::get_if<int64_t>(&row.value);
        const auto* d = std::get_if<double>(&row.value);
        const auto* s = std::get_if<std::string>(&row.value);
        const bool isInt = row.type == "int" && i && *i >= INT32_MIN && *i <= INT32_MAX;
        // A whole number stored for a float reads as that number.
        const bool isFloat =
            row.type == "float" && ((d && !(std::isfinite(*d) && std::fabs(*d) > FLT_MAX)) || i);
        const bool isString = row.type == "string" && s;
        const int32_t asInt = Settings::GetInt(key, 12345);
        Check(isInt ? asInt == static_cast<int32_t>(*i) : asInt == 12345);
        const float asFloat = Settings::GetFloat(key, 0.25f);
        if (isFloat) {
            const float want = static_cast<float>(d ? *d : static_cast<double>(*i));
            Check(asFloat == want || (std::isnan(asFloat) && std::isnan(want)));
        } else {
            Check(asFloat == 0.25f);
        }
        const std::string asString = Settings::GetString(key, "default");
        Check(isString ? asString == *s : asString == "default");
    }
    Settings::SetInt("written", 7);
    Settings::Close();
    Check(Settings::Open(folder));
    Check(Settings::GetInt("written") == 7);
    Settings::Reset();
    return 0;
}
