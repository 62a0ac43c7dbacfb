#pragma once
// The engine's log stream. Every line goes to every subscriber (message, stack trace, type)
// and, from warnings up, to stderr. Single-threaded, like the rest of the engine.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The type's name as the log panel prints it ("Log", "Warning", "Error", ...).
std::string_view LogTypeName(LogType type);

class Log {
  public:
    using Handler =
        std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;
    using SubscriberId = uint64_t;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // A broken promise inside the program (a misuse, not bad outside data).
    static void Assert(std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    static SubscriberId Subscribe(Handler handler);
    static void Unsubscribe(SubscriberId id);

    // Lines below this type's severity are not echoed to stderr (subscribers still get them).
    // Default: warnings and worse are echoed; Info lines only with SetEchoInfo(true).
    static void SetEchoInfo(bool echo);
    static void SetEchoAll(bool echo);

    // Drops every subscriber; for tests and the end of a run.
    static void Reset();
};

}  // namespace engine
