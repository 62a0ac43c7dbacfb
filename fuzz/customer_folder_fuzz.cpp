// Fuzzes the loader of saved customers: the input bytes describe a ZRT folder (customer folders,
// or links or files in their place; a "Setup" of any bytes, a pipe, a link or a folder; pictures of
// any bytes, pipes, links, half-written temporaries, sub-folders), and a returning customer is
// looked for in it. Nothing may crash or block; a customer that comes back is one whose "Setup"
// names a known id, in a real folder under ZRT, with fewer pictures than its slots; and the save
// that follows never writes outside the data folder.
//
// Seeds: fuzz/corpus/customer_folder_fuzz (see fuzz/README.md).
// Run:    build/fuzz/fuzz/customer_folder_fuzz -timeout=5 <a copy of the seeds>
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Png.h"
#include "engine/resources/Texture2D.h"
#include "game/customers/ReturningCustomers.h"

namespace {

namespace fs = std::filesystem;

const fs::path& ScratchFolder() {
    // Never destroyed: the exit handler below still needs it after static destructors ran.
    static const fs::path& folder = *new fs::path([] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/parlour-zrt-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) __builtin_trap();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(ScratchFolder(), ec);
        });
        engine::Log::SetEchoAll(false);  // every broken folder logs a line
        return fs::path(pattern);
    }());
    return folder;
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void Write(const fs::path& at, const std::string& bytes) {
    std::ofstream(at, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

size_t CountEntries(const fs::path& folder) {
    std::error_code ec;
    size_t n = 0;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) ++n;
    return n;
}

// What the outside holds: a customer folder, a "Setup" and a picture that links may point at.
void MakeOutside(const fs::path& outside) {
    fs::create_directories(outside / "folder");
    Write(outside / "folder" / "Setup", "alex");
    Write(outside / "setup", "alex");
    const auto png = engine::EncodePng(engine::Texture2D(2, 2));
    Check(png.ok());
    Write(outside / "picture", std::string(png.value->begin(), png.value->end()));
}

void MakeEntry(FuzzedDataProvider& in, const fs::path& at, const fs::path& outside, const fs::path& linkTo) {
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
        case 0:
            Write(at, in.ConsumeRandomLengthString(4096));
            break;
        case 1:
            ::mkfifo(at.c_str(), 0644);
            break;
        case 2:
            fs::create_symlink(outside / linkTo, at);
            break;
        case 3:
            fs::create_directory(at);
            break;
        default:
            break;  // nothing there
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& scratch = ScratchFolder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scratch, ec)) fs::remove_all(entry.path(), ec);
    const fs::path zrt = scratch / "data" / "ZRT";
    const fs::path outside = scratch / "outside";
    fs::create_directories(zrt);
    MakeOutside(outside);
    const size_t outsideEntries = CountEntries(outside);

    FuzzedDataProvider in(data, size);
    const int folders = in.ConsumeIntegralInRange<int>(0, 4);
    for (int f = 0; f < folders; ++f) {
        const fs::path folder = zrt / ("f" + std::to_string(f));
        const int kind = in.ConsumeIntegralInRange<int>(0, 3);
        if (kind == 1) {
            fs::create_directory_symlink(outside / "folder", folder);
            continue;
        }
        if (kind == 2) {
            Write(folder, in.ConsumeRandomLengthString(64));
            continue;
        }
        fs::create_directory(folder);
        MakeEntry(in, folder / ReturningCustomers::kSetupFile, outside, "setup");
        const int files = in.ConsumeIntegralInRange<int>(0, 3);
        for (int p = 0; p < files; ++p) {
            const bool temporary = in.ConsumeBool();
            const std::string name = "p" + std::to_string(p) + (temporary ? ".tmp-1-1" : "");
            MakeEntry(in, folder / name, outside, "picture");
        }
    }

    ReturningCustomers customers;
    customers.directoryPath = zrt.string() + "/";
    customers.tattooSlotsOf = [](const std::string& id) -> std::optional<int32_t> {
        if (id == "alex") return 3;
        if (id == "bea") return 1;
        return std::nullopt;
    };
    std::vector<std::shared_ptr<engine::Texture2D>> tattoos;
    const auto id = customers.CustomerReturned(tattoos);
    if (id) {
        Check(*id == "alex" || *id == "bea");
        Check(static_cast<int32_t>(tattoos.size()) < (*id == "alex" ? 3 : 1));
        for (const auto& t : tattoos) Check(t && !t->Empty());
        const fs::path chosen = fs::path(customers.selectedCharacter).parent_path();
        Check(chosen.parent_path() == zrt);
        Check(fs::is_directory(fs::symlink_status(chosen, ec)));
    } else {
        Check(tattoos.empty());
    }
    customers.currentId = "alex";
    customers.TattooCompleted(std::make_shared<engine::Texture2D>(2, 2));
    Check(CountEntries(outside) == outsideEntries);
    return 0;
}
