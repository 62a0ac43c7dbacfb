// Any bytes in: a bot plan is read or refused with one error line, never a crash or a value the
// bot could not play (a colour outside the selector, a pen that is not one of the three).
// Seeds: fuzz/corpus/bot_plan_fuzz (the generated plans, build/<preset>/generated/Tattoos/*/*_bot.json, are
// more). Run:    build/fuzz/fuzz/bot_plan_fuzz <a copy of the seeds>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/bot/BotPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEchoAll(false);  // refusals are expected by the thousand
        return true;
    }();
    (void)quiet;
    const auto plan = BotPlan::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!plan) return 0;
    if (plan->gunWidthSelection < 0 || plan->gunWidthSelection > 2) std::abort();
    for (const auto* lines : {&plan->strokes, &plan->details})
        for (const auto& line : *lines)
            if (line.color < 0 || line.color > 11 || line.points.empty()) std::abort();
    for (const auto& fill : plan->fills)
        if (fill.color < 0 || fill.color > 11) std::abort();
    return 0;
}
