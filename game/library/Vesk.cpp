#include "game/library/Vesk.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace VeskLibrary {
namespace {

// Channel (nominally 0..1) times 255, truncated, then kept in one byte: out-of-range values wrap
// modulo 256 the way a byte store does. NaN reads as 0; huge values are capped before the
// float-to-int conversion so it stays defined.
uint8_t ChannelByte(float channel) {
    const float scaled = channel * 255.0f;
    if (std::isnan(scaled)) return 0;
    const float capped = std::fmax(std::fmin(scaled, 2147483520.0f), -2147483520.0f);
    return static_cast<uint8_t>(static_cast<int32_t>(capped));
}

// "Root/Child/Leaf" for the log entry of a highlighted object.
std::string HierarchyPath(const engine::Object& object) {
    std::string path = object.name();
    for (const engine::Object* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

}  // namespace

std::string Vesk::ColorTag(std::string_view message, const engine::Color& color) {
    char digits[7];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X", ChannelByte(color.r), ChannelByte(color.g),
                  ChannelByte(color.b));
    std::string line;
    line.reserve(message.size() + 23);
    line += "<color=#";
    line += digits;
    line += '>';
    line += message;
    line += "</color>";
    return line;
}

void Vesk::Log(std::string_view message, const engine::Color& color, const engine::Object* highlight) {
    const std::string context = highlight ? "highlight: " + HierarchyPath(*highlight) : std::string();
    engine::Log::Write(engine::LogType::Log, ColorTag(message, color), context);
}

engine::Object* Vesk::GetUIObjectUnderPointer() {
    return engine::ui::EventSystem::GetObjectUnderPointer();
}

bool Vesk::IsPointerOverUIObject() {
    return GetUIObjectUnderPointer() != nullptr;
}

}  // namespace VeskLibrary
