/*
 * Turns the JSON text of a drawing plan into a BotPlan, or into nothing after a logged error.
 * ForDesign loads the text and hands it to Parse, which reads the document through small helpers
 * that check one kind of value each and throw on a bad one. The catch in Parse turns those
 * exceptions into a single log line, so a caller receives a complete plan or none.
 */
#include "game/bot/BotPlan.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

using nlohmann::json;

constexpr int32_t kColours = 12;  // the drawing screen's colour selector
constexpr int32_t kWidths = 3;    // and its pen widths

// json's own get<int32_t>() casts whatever number it holds: 1e48 would be undefined behaviour and
// 4294967296 would quietly read as 0. Only a whole number within int32_t is taken.
int32_t WholeNumber(const json& value, const char* what) {
    if (value.is_number_integer()) {
        // The parser stores a number without a minus sign as unsigned, so 4294967296 is compared
        // here as uint64_t, exceeds 2147483647 and falls through to the throw. Negative numbers
        // take the other branch.
        if (value.is_number_unsigned()) {
            const auto v = value.get<uint64_t>();
            if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                return static_cast<int32_t>(v);
        } else {
            const auto v = value.get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                return static_cast<int32_t>(v);
        }
        throw std::out_of_range(std::string(what) + " " + value.dump() + " is out of range");
    }
    // Also reached by 3.0, which the parser holds as a floating-point number.
    throw std::invalid_argument(std::string(what) + " " + value.dump() + " is not a whole number");
}

// A coordinate: a finite number a float can hold (a larger double converted to float is undefined).
float Coordinate(const json& value) {
    if (!value.is_number()) throw std::invalid_argument("coordinate " + value.dump() + " is not a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        throw std::out_of_range("coordinate " + value.dump() + " is out of range");
    return static_cast<float>(v);
}

engine::Vector2 Point(const json& p) {
    // Further elements are ignored: [10, 20, 5] gives the point (10, 20).
    if (!p.is_array() || p.size() < 2) throw std::invalid_argument("a point is not a pair " + p.dump());
    return {Coordinate(p[0]), Coordinate(p[1])};
}

int32_t Colour(const json& entry) {
    const int32_t colour = WholeNumber(entry.at("color"), "colour");
    if (colour < 0 || colour >= kColours)
        throw std::out_of_range("colour " + std::to_string(colour) + " is no selector colour");
    return colour;
}

std::vector<BotPlan::Polyline> Polylines(const json& list) {
    std::vector<BotPlan::Polyline> lines;
    for (const json& entry : list) {
        BotPlan::Polyline line;
        line.color = Colour(entry);
        for (const json& p : entry.at("points")) line.points.push_back(Point(p));
        // An entry without points is dropped, so a parsed polyline has at least one point.
        if (!line.points.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

std::optional<BotPlan> BotPlan::Parse(std::string_view text, std::string_view origin) {
    // With exceptions off, bad syntax gives a discarded value, which is no object either, so the
    // one check below covers both cases.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Error("The bot plan " + std::string(origin) + " is not a JSON object");
        return std::nullopt;
    }
    try {
        BotPlan plan;
        // The default stands in for a missing name only; a name that is not a string throws.
        plan.name = doc.value("name", std::string());
        plan.gunWidthSelection = WholeNumber(doc.at("gunWidthSelection"), "pen");
        if (plan.gunWidthSelection < 0 || plan.gunWidthSelection >= kWidths)
            throw std::out_of_range("pen " + std::to_string(plan.gunWidthSelection) + " is no pen width");
        plan.strokes = Polylines(doc.at("strokes"));
        for (const json& f : doc.at("fills")) {
            plan.fills.push_back({Colour(f), Point(f.at("seed")), WholeNumber(f.at("radius"), "radius")});
        }
        // Details may be left out of a plan, while strokes and fills must be present because at()
        // throws without them.
        plan.details = Polylines(doc.value("details", json::array()));
        return plan;
    } catch (const std::exception& e) {  // json::exception, or a colour or pen out of range
        engine::Log::Error("The bot plan " + std::string(origin) + " is malformed: " + e.what());
        return std::nullopt;
    }
}

std::optional<BotPlan> BotPlan::ForDesign(std::string_view tattooResourcePath) {
    // "Tattoos/Group/Name" becomes "Tattoos/Group/Name_bot", which also serves as the origin in
    // Parse's error lines.
    const std::string path = std::string(tattooResourcePath) + "_bot";
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;  // the store said why
    return Parse(*text, path);
}
