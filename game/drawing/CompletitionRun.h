#pragma once
// One scoring run of the completion checker: a drawing compared with the design, pixel by pixel,
// in the twelve ink colours, as the checker's 64 x 64 block routines would do it over 33 frames.
//
// The run owns its counters, so the final score, the progress probe and the live feedback can
// overlap without disturbing each other. Both textures are read once, when the run is made;
// later changes to them do not reach the run.
//
// Scoring. Only pixels inside whole 64 x 64 blocks of the design are examined. A drawn pixel
// counts when its alpha is above 0.9: +1 when it matches, -0.5 otherwise. It matches when some
// design pixel at offsets -3 .. +2 on both axes (alpha not below 0.9, inside the design) lies,
// with the drawn colour, within 0.1 of one and the same palette colour. Drawn pixels in the three
// bottom rows never match: the neighbourhood scan of a column stops at the first row outside the
// picture, which for them is its very first row. The divisor is the number of opaque design pixels
// (checkAll: coverage of the design) or of opaque drawn pixels (precision of what is drawn).
//
// Frames. The component that owns a run calls StepFrame() once in the frame it starts the run and
// once in every later frame until Done():
//
//     CompletitionRun run(tattoo, drawImg, checkAll);   // reads both textures
//     for (;;) {
//         run.StepFrame();
//         if (run.Done()) break;
//         co_await engine::NextFrame();
//     }
//     onScore(run.Score());
//
// StepFrame 1 (the start frame) does one column of every block, each later one two columns; the
// blocks end in StepFrame 33 (FinishedCount() reaches BlockCount()), and the run's wait for them
// ends in the next frame, StepFrame 34, where Done() turns true: 33 frames plus the frame in which
// the wait ends. With no whole block (a picture narrower or lower than 64) the run ends in its
// start frame with the score 0 / 0, not a number.
//
// The comparison itself is done when the run is made (about 0.3 to 0.7 ms of CPU for 512 x 512,
// holding no picture afterwards); StepFrame only releases its counters frame by frame.
//
// All counters read as the block routines would have left them after the frames stepped so far,
// bit for bit: the float sums are exact because every partial sum is a multiple of 0.5 below 2^23
// in magnitude; pictures big enough to leave that range replay the routines' float additions in
// their frame order instead.
//
// Textures of different sizes are a content error: the run logs it, reads each texture by its own
// width and takes drawn pixels outside the drawing as transparent.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Texture2D.h"

class CompletitionRun {
  public:
    static constexpr int32_t kBlockSize = 64;
    // Frames a block routine runs, counting the frame it is started in.
    static constexpr int32_t kBlockFrames = kBlockSize / 2 + 1;

    // How the float counters are produced. Auto sums integers whenever that is provably the same
    // as the routines' float additions and replays the additions otherwise; FloatReplay always
    // replays (for tests of that path on small pictures).
    enum class Accumulation : uint8_t { Auto, FloatReplay };
    // Breakdown: the run also keeps what became of every examined pixel (for the score's
    // explanation after a level); Score: the counters only.
    enum class Detail : uint8_t { Score, Breakdown };

    // What the counters are made of, pixel by pixel, from the same comparison. The score of a
    // checkAll run is (matched - spilled / 2) / design pixels.
    struct Breakdown {
        enum Class : uint8_t {
            Nothing,  // neither ink nor design
            Matched,  // ink with its own palette colour in the design nearby (+1)
            Spilled,  // ink without (-0.5): off the design or the wrong colour on it
            Missed,   // a counted design pixel with no matching ink on it
        };
        int32_t width = 0, height = 0;  // the examined area, from the pictures' first pixel
        // width x height classes, rows in the textures' order.
        std::vector<uint8_t> classes;
        int64_t designPixels = 0;  // opaque design pixels examined
        int64_t inkPixels = 0;     // opaque drawn pixels examined
        int64_t matchedPixels = 0;
        int64_t missedPixels = 0;
        float score = std::numeric_limits<float>::quiet_NaN();  // the run's Score(), once set
        // By palette colour: counted design pixels of that colour, and ink that matched in it.
        std::array<int64_t, 12> inkDesignPixels{};
        std::array<int64_t, 12> inkMatchedPixels{};

        [[nodiscard]] int64_t SpilledPixels() const { return inkPixels - matchedPixels; }
        [[nodiscard]] Class At(int32_t x, int32_t y) const {
            return static_cast<Class>(classes[static_cast<size_t>(y) * width + x]);
        }
        // `pixels` as a share of the design's pixels, in percent (0 without a design).
        [[nodiscard]] float Percent(int64_t pixels) const;
    };

    CompletitionRun(const engine::Texture2D& tattoo, const engine::Texture2D& drawImg, bool checkAll,
                    Accumulation accumulation = Accumulation::Auto, Detail detail = Detail::Score);

    // Advances the run by one frame; does nothing once Done().
    void StepFrame();

    // The frame in which the run's wait for its blocks ended has been stepped: Score() is final.
    [[nodiscard]] bool Done() const;
    // correctPoints / pointsCount * 100 in float, unrounded: may be negative, above 100, minus
    // infinity (ink but no opaque design pixel, checkAll), plus infinity (checkAll, and the only
    // opaque design pixels lie in partial blocks, where they are matched but never counted) or
    // not a number (0 / 0). Before Done() it is a misuse: logged, and the result is not a number.
    [[nodiscard]] float Score() const;

    // Pixels examined so far; rises by 64 per block and column.
    [[nodiscard]] int32_t PixelCount() const;
    // Block routines that have ended: 0 until StepFrame 33, then BlockCount().
    [[nodiscard]] int32_t FinishedCount() const;
    [[nodiscard]] int32_t BlockCount() const { return blockCount_; }
    [[nodiscard]] bool BlocksFinished() const { return FinishedCount() == blockCount_; }
    // The float counters of the block routines after the frames stepped so far.
    [[nodiscard]] float CorrectPoints() const { return correctPoints_[BlockFramesDone()]; }
    [[nodiscard]] float PointsCount() const { return pointsCount_[BlockFramesDone()]; }
    [[nodiscard]] int32_t FramesStepped() const { return frame_; }
    [[nodiscard]] bool CheckAll() const { return checkAll_; }
    // Complete from construction; empty (0 x 0) unless made with Detail::Breakdown, or with no
    // whole block to examine.
    [[nodiscard]] const Breakdown& GetBreakdown() const { return breakdown_; }
    // Moves the breakdown out, leaving an empty one.
    [[nodiscard]] Breakdown TakeBreakdown() { return std::exchange(breakdown_, Breakdown{}); }

    // |r1 - r2| <= range, |g1 - g2| <= range and |b1 - b2| <= range; alpha is ignored.
    [[nodiscard]] static bool IsColorEqual(const engine::Color& col1, const engine::Color& col2, float range);

    // The score as the percentage text shows it: rounded up to a whole number ("73" for 72.1,
    // "-12" for -12.5). A score that is not a number or infinite has no percentage to show and
    // reads "0", the same as a drawing that earned nothing.
    [[nodiscard]] static std::string PercentageText(float score);

    // Columns of a block done after `blockFrames` frames of its routine (0 .. kBlockSize).
    [[nodiscard]] static constexpr int32_t ColumnsAfter(int32_t blockFrames) {
        return blockFrames <= 0 ? 0 : (2 * blockFrames - 1 < kBlockSize ? 2 * blockFrames - 1 : kBlockSize);
    }

  private:
    [[nodiscard]] int32_t BlockFramesDone() const { return frame_ < kBlockFrames ? frame_ : kBlockFrames; }

    bool checkAll_ = false;
    int32_t blockCount_ = 0;
    int32_t frame_ = 0;
    // Counter values after 0 .. kBlockFrames frames of the block routines.
    std::array<float, kBlockFrames + 1> correctPoints_{};
    std::array<float, kBlockFrames + 1> pointsCount_{};
    Breakdown breakdown_;
};
