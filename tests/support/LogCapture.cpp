/*
 * Subscribes to the engine's log on construction and unsubscribes on destruction; the lines stored
 * in between are what the counting and dumping methods scan.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    // The callback holds this, so the object must not move or be copied while subscribed.
    id_ =
        engine::Log::Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            lines_.push_back({message, type});
        });
}

LogCapture::~LogCapture() {
    engine::Log::Unsubscribe(id_);
}

int LogCapture::ErrorCount() const {
    int n = 0;
    for (const auto& l : lines_) n += (l.type == engine::LogType::Error || l.type == engine::LogType::Assert);
    return n;
}

int LogCapture::CountContaining(const std::string& text) const {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const auto& l : lines_) n += l.message.find(text) != std::string::npos;
    return n;
}

std::string LogCapture::Dump() const {
    std::string out;
    for (const auto& l : lines_) out += std::string(engine::LogTypeName(l.type)) + ": " + l.message + "\n";
    return out;
}

}  // namespace testing_support
