#pragma once
// How to draw one design: the plan the content generator writes beside each design
// (Tattoos/<Group>/<Name>_bot.json). Coordinates are canvas pixels, y up, origin bottom-left.
//
// Played in order: every stroke with the design's preselected pen, then every fill with the wide
// pen held still on its seed until the fill has reached its radius, then every detail with the
// preselected pen. Colours are indices of the drawing screen's colour selector.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct BotPlan {
    struct Polyline {
        int32_t color = 0;
        std::vector<engine::Vector2> points;  // one point is a dot
    };
    struct Fill {
        int32_t color = 0;
        engine::Vector2 seed{0, 0};
        int32_t radius = 0;  // the fill has reached the whole area once it grew this far
    };

    std::string name;
    int32_t gunWidthSelection = 0;  // the preselected pen
    std::vector<Polyline> strokes;
    std::vector<Fill> fills;
    std::vector<Polyline> details;

    // The plan of the design whose tattoo picture is at `tattooResourcePath` (its plan sits
    // beside it with the suffix "_bot"). Nothing, with one error line, when the plan is missing
    // or malformed.
    [[nodiscard]] static std::optional<BotPlan> ForDesign(std::string_view tattooResourcePath);
    // Parses a plan's JSON text; nothing, with one error line naming `origin`, when malformed.
    [[nodiscard]] static std::optional<BotPlan> Parse(std::string_view json, std::string_view origin);
};
