#pragma once
// The outcome of reading outside data (files, bytes): a value, or one clear error sentence.
// Callers log one line naming what they were reading and fall back; nothing here throws.
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
struct Result {
    std::optional<T> value;
    std::string error;  // empty exactly when value holds something

    [[nodiscard]] static Result Ok(T v) { return Result{std::optional<T>(std::move(v)), {}}; }
    [[nodiscard]] static Result Fail(std::string why) { return Result{std::nullopt, std::move(why)}; }

    [[nodiscard]] bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
};

// A success or failure with nothing to hand back (writing a file).
template <>
struct Result<void> {
    bool succeeded = false;
    std::string error;

    [[nodiscard]] static Result Ok() { return Result{true, {}}; }
    [[nodiscard]] static Result Fail(std::string why) { return Result{false, std::move(why)}; }

    [[nodiscard]] bool ok() const { return succeeded; }
    explicit operator bool() const { return ok(); }
};

}  // namespace engine
