// Any bytes in, as the JSON the game keeps in its settings (a shop section's upgrades) and as the
// remote configuration's arrays: each is read or refused, never a crash. A section that was read
// must survive its own round trip: writing it and reading it back gives the same section.
// Seeds: fuzz/corpus/stored_json_fuzz.
// Run:    build/fuzz/fuzz/stored_json_fuzz <a copy of the seeds>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/services/SatoriSDK.h"
#include "game/shop/UpgradeSection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEchoAll(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto section = UpgradeSection::FromJson(text)) {
        const auto again = UpgradeSection::FromJson(section->ToJson());
        if (!again || again->ToJson() != section->ToJson()) std::abort();
    }
    (void)SatoriSDK::ParseIntArray(text, "fuzz");
    (void)SatoriSDK::ParseStringArray(text, "fuzz");
    return 0;
}
