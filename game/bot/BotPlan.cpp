#include "game/bot/BotPlan.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

using nlohmann::json;

constexpr int32_t kColours = 12;  // the drawing screen's colour selector
constexpr int32_t kWidths = 3;    // and its pen widths

engine::Vector2 Point(const json& p) {
    return {p.at(0).get<float>(), p.at(1).get<float>()};
}

int32_t Colour(const json& entry) {
    const int32_t colour = entry.at("color").get<int32_t>();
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
        if (!line.points.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

std::optional<BotPlan> BotPlan::Parse(std::string_view text, std::string_view origin) {
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Error("The bot plan " + std::string(origin) + " is not a JSON object");
        return std::nullopt;
    }
    try {
        BotPlan plan;
        plan.name = doc.value("name", std::string());
        plan.gunWidthSelection = doc.at("gunWidthSelection").get<int32_t>();
        if (plan.gunWidthSelection < 0 || plan.gunWidthSelection >= kWidths)
            throw std::out_of_range("pen " + std::to_string(plan.gunWidthSelection) + " is no pen width");
        plan.strokes = Polylines(doc.at("strokes"));
        for (const json& f : doc.at("fills")) {
            plan.fills.push_back({Colour(f), Point(f.at("seed")), f.at("radius").get<int32_t>()});
        }
        plan.details = Polylines(doc.value("details", json::array()));
        return plan;
    } catch (const std::exception& e) {  // json::exception, or a colour or pen out of range
        engine::Log::Error("The bot plan " + std::string(origin) + " is malformed: " + e.what());
        return std::nullopt;
    }
}

std::optional<BotPlan> BotPlan::ForDesign(std::string_view tattooResourcePath) {
    const std::string path = std::string(tattooResourcePath) + "_bot";
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;  // the store said why
    return Parse(*text, path);
}
