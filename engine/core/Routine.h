#pragma once
// Timed routines as C++20 coroutines.
//
//   engine::Routine Blink(Image* image) {
//       while (true) {
//           image->SetAlpha(0);
//           co_await engine::Seconds(0.5f);   // scaled time: frozen while timeScale is 0
//           image->SetAlpha(1);
//           co_await engine::RealSeconds(0.5f);
//       }
//   }
//   handle = StartRoutine(Blink(image));
//
// A routine runs synchronously up to its first wait when started. Waits resume at the frame
// loop's routine step of a later frame (NextFrame, Seconds, RealSeconds, Until) or at the end of
// the frame (EndOfFrame). `co_await Other()` runs another routine inline and continues when it
// ends. Stopping a routine destroys its frame (and the frames of routines it awaits) at once;
// a routine that stops itself is destroyed at its next suspension.
//
// Coroutine lambdas must take their data as parameters, never captures: the lambda object dies
// before the routine resumes.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
struct RoutineEntry;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame };

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // deadline in Time::time or Time::realtimeSinceStartup
    std::function<bool()> predicate;  // for Until
};

class Routine {
  public:
    struct promise_type {
        RoutineEntry* entry = nullptr;         // the top-level routine this frame runs under
        std::coroutine_handle<> continuation;  // the awaiting routine, when nested

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inline; the awaiting routine continues when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return {handle_}; }
    Awaiter operator co_await() && noexcept { return {handle_}; }

  private:
    Handle handle_;
};

// A started routine, as StartRoutine hands it out. Plain value; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
// Suspends the current routine until `condition` is satisfied. Implemented in Routine.cpp.
struct WaitAwaiter {
    WaitSpec condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// The waits.
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter Seconds(float seconds);
detail::WaitAwaiter RealSeconds(float seconds);
detail::WaitAwaiter Until(std::function<bool()> predicate);
detail::WaitAwaiter While(std::function<bool()> predicate);
detail::WaitAwaiter EndOfFrame();

}  // namespace engine
