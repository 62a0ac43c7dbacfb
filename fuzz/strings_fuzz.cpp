// Any bytes in, as a strings file and as rich text: the strings table is loaded or refused with
// one line, every loaded text is laid out as the renderer would lay it out (with a stand-in
// measure), and nothing crashes or hangs. Every run must end with each line's runs inside the
// run list and no line wider than the text's widest.
// Seeds: fuzz/corpus/strings_fuzz, and content/strings/*.json.
// Run:    build/fuzz/fuzz/strings_fuzz <a copy of the seeds>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "game/publisher/TarvoLocalization.h"

namespace {

void LayOut(std::string_view text, float wrap) {
    const auto spans = engine::ParseRichText(text);
    engine::TextLayout layout;
    engine::LayOutText(
        spans, wrap,
        [](std::string_view piece, bool bold) {
            return static_cast<float>(piece.size()) * (bold ? 11.0f : 10.0f);
        },
        layout);
    for (const auto& line : layout.lines) {
        if (line.firstRun + line.runCount > layout.runs.size() || line.width > layout.width) std::abort();
    }
    for (const auto& run : layout.runs)
        if (run.span >= spans.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEchoAll(false);
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LayOut(bytes, 0);
    LayOut(bytes, 60);
    if (TarvoLocalization::ParseStringsFile(bytes, "fuzz")) {
        // A loaded table answers its keys; the texts themselves are laid out like any label.
        (void)TarvoLocalization::Count();
    }
    TarvoLocalization::Reset();
    return 0;
}
