// Fuzzes the settings reader: the input bytes become settings.db in a scratch folder, the
// settings are opened, read, written and opened again. Whatever the bytes, nothing may crash,
// and the second open must find a sound database holding the write (a bad file was moved
// aside, a readable one was kept).
//
// Build (clang):   cmake --preset fuzz && cmake --build --preset fuzz --target settings_fuzz
// Seeds: fuzz/corpus/settings_fuzz (databases of our layout, of odd types, of another layout,
//   and a file that only starts like one): real databases help the fuzzer past the file header.
// Run:    build/fuzz/fuzz/settings_fuzz -max_len=65536 <a copy of the seeds>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace {

namespace fs = std::filesystem;

const std::string& ScratchFolder() {
    // Never destroyed: the exit handler below still needs it after static destructors ran.
    static const std::string& folder = *new std::string([] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/parlour-settings-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) __builtin_trap();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(ScratchFolder(), ec);
        });
        engine::Log::SetEchoAll(false);  // every input logs; the fuzzer's own output matters
        return pattern;
    }());
    return folder;
}

void Empty(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::Settings;
    const std::string& folder = ScratchFolder();
    Empty(folder);
    {
        std::ofstream out(folder + "/settings.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    Settings::Open(folder);
    for (const char* key : {"coins", "volume", "name", "a", "", "key"}) {
        Settings::HasKey(key);
        Settings::GetInt(key, 1);
        Settings::GetFloat(key, 1.0f);
        Settings::GetString(key, "d");
    }
    Settings::SetInt("fuzz", 7);
    Settings::SetString("name", "after");
    Settings::DeleteKey("a");
    const bool persistent = Settings::IsPersistent();
    Settings::Close();

    // Whatever the first open met, the file it left behind is ours and sound.
    int errors = 0;
    const auto id =
        engine::Log::Subscribe([&errors](const std::string&, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) ++errors;
        });
    const bool reopened = Settings::Open(folder);
    engine::Log::Unsubscribe(id);
    if (persistent) {
        Check(reopened && errors == 0);
        Check(Settings::GetInt("fuzz") == 7);
        Check(Settings::GetString("name") == "after");
        Check(!Settings::HasKey("a"));
    }
    Settings::Reset();
    return 0;
}
