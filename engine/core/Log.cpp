/*
 * Prints a line to stderr when the echo flags allow it, then hands it to the subscribers in the
 * order they joined. The severity helpers go through Write, and one LogState, built on first use,
 * holds the subscribers, flags and nesting depth.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct Subscriber {
    Log::SubscriberId id;
    Log::Handler handler;
};

struct LogState {
    std::vector<Subscriber> subscribers;
    Log::SubscriberId nextId = 1;
    bool echoInfo = false;
    bool echoAll = true;
    int depth = 0;  // a subscriber that logs must not recurse without end
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    // Reached when type holds a number no enumerator has, such as one cast from an integer.
    return "Log";
}

void Log::Info(std::string_view message) {
    Write(LogType::Log, message);
}
void Log::Warning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogType::Error, message);
}
void Log::Assert(std::string_view message) {
    Write(LogType::Assert, message);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& state = State();
    // Info lines need both flags, and clearing echoAll silences even errors on stderr.
    const bool echo = state.echoAll && (type != LogType::Log || state.echoInfo);
    if (echo) {
        // The explicit lengths matter because a string_view need not end in a null byte.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogTypeName(type).size()),
                     LogTypeName(type).data(), static_cast<int>(message.size()), message.data());
    }
    // Depths 0 to 4 deliver, so a handler that logs from inside itself nests five deliveries; a
    // sixth line is at most echoed.
    if (state.depth > 4) return;
    ++state.depth;
    const std::string text(message);
    const std::string trace(stackTrace);
    // Index loop: a subscriber may subscribe another one while we deliver.
    const size_t count = state.subscribers.size();
    for (size_t i = 0; i < count && i < state.subscribers.size(); ++i) {
        Handler handler = state.subscribers[i].handler;  // copy: the vector may change under us
        handler(text, trace, type);
    }
    --state.depth;
}

Log::SubscriberId Log::Subscribe(Handler handler) {
    LogState& state = State();
    // Ids count up and are not reused, so an old id cannot remove a later subscriber.
    const SubscriberId id = state.nextId++;
    state.subscribers.push_back({id, std::move(handler)});
    return id;
}

void Log::Unsubscribe(SubscriberId id) {
    auto& subs = State().subscribers;
    std::erase_if(subs, [id](const Subscriber& s) { return s.id == id; });
}

void Log::SetEchoInfo(bool echo) {
    State().echoInfo = echo;
}
void Log::SetEchoAll(bool echo) {
    State().echoAll = echo;
}

void Log::Reset() {
    // The echo flags and the id counter keep their values.
    State().subscribers.clear();
}

}  // namespace engine
