#pragma once
// The canvas's flood fill routine written straight from its rules (see LiteralCanvas): each round
// copies the kept pixels over the worked ones, runs a scanline fill from the seed with a queue of
// Points and writes every pixel back to layer2.
#include <cstdint>
#include <queue>
#include <vector>

#include "engine/core/Math.h"
#include "game/drawing/Point.h"

namespace reference {

class LiteralCanvas;

class LiteralFloodFill {
  public:
    explicit LiteralFloodFill(LiteralCanvas& canvas) : canvas_(canvas) {}

    bool Start(int32_t aX, int32_t aY, engine::Color aFillColor);
    bool Round();
    void Finish();
    void Stop() { running_ = false; }
    [[nodiscard]] bool Running() const { return running_; }
    [[nodiscard]] bool Finished() const { return finished_; }
    [[nodiscard]] int32_t Radius() const { return radius_; }
    void SetRadius(int32_t radius) { radius_ = radius; }
    // Points taken from the queue in the last round.
    [[nodiscard]] int64_t LastRoundPoints() const { return lastRoundPoints_; }

  private:
    bool FillPixel(int32_t x, int32_t y);

    LiteralCanvas& canvas_;
    bool running_ = false;
    bool finished_ = false;
    int32_t aX_ = 0, aY_ = 0;
    int32_t radius_ = 5;
    engine::Color fillColor_{};
    engine::Color refColor_{};
    std::vector<engine::Color> maskCols_;
    std::vector<engine::Color> colors_;
    std::vector<engine::Color> prevColors_;
    std::queue<Point> queue_;
    int64_t lastRoundPoints_ = 0;
};

}  // namespace reference
