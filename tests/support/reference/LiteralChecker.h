#pragma once
// The completion checker's scoring written out step by step: float RGBA copies of both textures,
// one routine per 64 x 64 block that walks its columns and waits for the next frame after every
// even column, a per-pixel neighbourhood scan and a palette loop. It is the oracle for
// CompletitionRun and has the same interface; it is slow on purpose.
//
// One reading is ours and shared with the fast run: textures of different sizes are each read by
// their own width, drawn pixels outside the drawing being transparent (identical to the plain
// rule when the sizes agree).
#include <coroutine>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Texture2D.h"

namespace reference {

// A routine resumed by its owner once per frame; `co_await NextFrame{}` waits for the next one.
// It runs at once up to its first wait when created, as a started routine does.
class FrameRoutine {
  public:
    struct promise_type {
        FrameRoutine get_return_object() {
            return FrameRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    struct NextFrame : std::suspend_always {};

    FrameRoutine() = default;
    explicit FrameRoutine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    FrameRoutine(FrameRoutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    FrameRoutine& operator=(FrameRoutine&& other) noexcept;
    FrameRoutine(const FrameRoutine&) = delete;
    FrameRoutine& operator=(const FrameRoutine&) = delete;
    ~FrameRoutine();

    [[nodiscard]] bool Started() const { return static_cast<bool>(handle_); }
    [[nodiscard]] bool Done() const { return handle_ && handle_.done(); }
    void Resume();

  private:
    std::coroutine_handle<promise_type> handle_;
};

class LiteralCompletitionRun {
  public:
    static constexpr int32_t detectionRange = 3;

    // The start of a run: counters to 0, the block grid, both textures read as float pixels.
    LiteralCompletitionRun(const engine::Texture2D& tattoo, const engine::Texture2D& drawImg, bool checkAll);
    // The routines hold `this`.
    LiteralCompletitionRun(const LiteralCompletitionRun&) = delete;
    LiteralCompletitionRun& operator=(const LiteralCompletitionRun&) = delete;

    // One frame. The first starts the blocks (each runs its first column) and the run's wait;
    // later ones resume the run's wait first (it was started first), then every block in start order.
    void StepFrame();
    [[nodiscard]] bool Done() const { return done_; }
    [[nodiscard]] float Score() const { return score_; }

    [[nodiscard]] int32_t PixelCount() const { return PixelCount_; }
    [[nodiscard]] int32_t FinishedCount() const { return finishedCount_; }
    [[nodiscard]] int32_t BlockCount() const { return bx_ * by_; }
    [[nodiscard]] float CorrectPoints() const { return correctPoints_; }
    [[nodiscard]] float PointsCount() const { return pointsCount_; }

    [[nodiscard]] static bool IsColorEqual(const engine::Color& col1, const engine::Color& col2, float range);

  private:
    FrameRoutine WaitForBlocks();
    FrameRoutine CheckValue(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax, bool checkAll,
                            const std::vector<engine::Color>& refColors,
                            const std::vector<engine::Color>& drawCols);
    bool CheckPixel(int32_t x, int32_t y, engine::Color color,
                    const std::vector<engine::Color>& refColors) const;

    bool checkAll_ = false;
    float correctPoints_ = 0;
    float pointsCount_ = 0;
    int32_t finishedCount_ = 0;
    int32_t PixelCount_ = 0;
    int32_t tattooWidth_ = 0, tattooHeight_ = 0;
    int32_t drawWidth_ = 0;  // the width the drawn and the reference arrays are indexed by
    int32_t bx_ = 0, by_ = 0;
    std::vector<engine::Color> refColors_, drawCols_;
    FrameRoutine run_;
    std::vector<FrameRoutine> blocks_;
    bool done_ = false;
    float score_ = 0;
};

}  // namespace reference
