#pragma once
// The fast canvas ink and its literal reference side by side on textures of the same content, so a
// test can run one operation on both and compare every buffer afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/resources/Texture2D.h"
#include "game/drawing/DrawableInk.h"
#include "tests/support/reference/LiteralCanvas.h"

// Unoptimised and sanitizer builds run the literal reference many times slower: randomised tests
// run fewer sessions there (the same kinds of operations, fewer seeds).
#if defined(__SANITIZE_ADDRESS__)
#define INK_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define INK_TEST_SANITIZED 1
#endif
#endif

namespace ink_test {

#if defined(INK_TEST_SANITIZED) || !defined(NDEBUG)
inline constexpr bool kSlowBuild = true;
#else
inline constexpr bool kSlowBuild = false;
#endif

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using engine::Vector2;

// Keeps the expected error lines of a test off stderr (subscribers still get them).
class LogEchoOff {
  public:
    LogEchoOff() { engine::Log::SetEchoAll(false); }
    ~LogEchoOff() { engine::Log::SetEchoAll(true); }
    LogEchoOff(const LogEchoOff&) = delete;
    LogEchoOff& operator=(const LogEchoOff&) = delete;
};

// Pen_Colour and Pen_Width back to their defaults around each test.
class PenSettingsGuard {
  public:
    PenSettingsGuard() { Reset(); }
    ~PenSettingsGuard() { Reset(); }
    static void Reset() {
        DrawableInk::Pen_Colour = Color::Black();
        DrawableInk::Pen_Width = 5;
    }
};

inline void FillRect(Texture2D& t, int x0, int y0, int x1, int y1, Color32 c) {
    for (int y = std::max(0, y0); y < std::min(t.height(), y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(t.width(), x1); ++x) t.SetPixel32(x, y, c);
    }
}

inline void FillDisc(Texture2D& t, int cx, int cy, int r, Color32 c) {
    for (int y = cy - r; y <= cy + r; ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
            if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) continue;
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) t.SetPixel32(x, y, c);
        }
    }
}

// The first differing pixel of two buffers, for a readable failure.
inline std::string FirstDifference(std::span<const Color32> a, std::span<const Color32> b, int width) {
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    if (std::memcmp(a.data(), b.data(), a.size_bytes()) == 0) return {};
    size_t count = 0, first = a.size();
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i])) {
            if (first == a.size()) first = i;
            ++count;
        }
    }
    if (count == 0) return {};
    auto str = [](Color32 c) {
        return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
               std::to_string(c.a) + ")";
    };
    return std::to_string(count) + " pixels differ, first at (" + std::to_string(first % width) + ", " +
           std::to_string(first / width) + "): fast " + str(a[first]) + " literal " + str(b[first]);
}

class InkPair {
  public:
    // Both sides start from the same layer and mask pixels (mask may be empty: no mask).
    InkPair(const Texture2D& layer1, const Texture2D& layer2, const Texture2D* mask,
            Color reset = Color::Clear())
        : fast1_(layer1),
          fast2_(layer2),
          lit1_(layer1),
          lit2_(layer2),
          fastMask_(mask ? *mask : Texture2D()),
          litMask_(mask ? *mask : Texture2D()),
          fast_(fast1_, fast2_, mask ? &fastMask_ : nullptr, reset),
          literal_(lit1_, lit2_, mask ? &litMask_ : nullptr, reset) {}

    InkPair(int width, int height, const Texture2D* mask, Color reset = Color::Clear())
        : InkPair(Texture2D(width, height), Texture2D(width, height), mask, reset) {}

    DrawableInk& fast() { return fast_; }
    reference::LiteralCanvas& literal() { return literal_; }
    Texture2D& fastMask() { return fastMask_; }
    Texture2D& literalMask() { return litMask_; }
    Texture2D& fastLayer1() { return fast1_; }
    Texture2D& fastLayer2() { return fast2_; }
    Texture2D& literalLayer1() { return lit1_; }
    Texture2D& literalLayer2() { return lit2_; }
    int width() const { return fast1_.width(); }

    // Runs op on both canvases.
    template <class Op>
    void Both(Op&& op) {
        op(fast_);
        op(literal_);
    }
    // Runs op on both and checks that they return the same.
    template <class Op>
    auto BothSame(Op&& op) {
        const auto a = op(fast_);
        const auto b = op(literal_);
        EXPECT_EQ(a, b) << context_;
        return a;
    }
    // Applies the same pixel change to both masks (and Apply()s them).
    template <class Op>
    void EditMasks(Op&& op) {
        op(fastMask_);
        op(litMask_);
        fastMask_.Apply();
        litMask_.Apply();
    }

    void SetContext(std::string context) { context_ = std::move(context); }

    // Every buffer and every flag; returns false (after reporting) on the first mismatch.
    bool Same() {
        const std::string d1 = FirstDifference(fast1_.Pixels(), lit1_.Pixels(), width());
        const std::string d2 = FirstDifference(fast2_.Pixels(), lit2_.Pixels(), width());
        const std::string dc = FirstDifference(fast_.cur_colors(), literal_.cur_colors, width());
        EXPECT_EQ(d1, "") << "layer1 after " << context_;
        EXPECT_EQ(d2, "") << "layer2 after " << context_;
        EXPECT_EQ(dc, "") << "cur_colors after " << context_;
        EXPECT_EQ(fast_.allowScriv, literal_.allowScriv) << context_;
        EXPECT_EQ(fast_.startedScriv, literal_.startedScriv) << context_;
        EXPECT_EQ(fast_.firstClick, literal_.firstClick) << context_;
        EXPECT_EQ(fast_.previous_drag_position, literal_.previous_drag_position) << context_;
        EXPECT_EQ(fast_.Fill().Running(), literal_.Fill().Running()) << context_;
        EXPECT_EQ(fast_.Fill().Finished(), literal_.Fill().Finished()) << context_;
        if (fast_.Fill().Running()) {
            EXPECT_EQ(fast_.Fill().Radius(), literal_.Fill().Radius()) << context_;
        }
        return d1.empty() && d2.empty() && dc.empty() && fast_.allowScriv == literal_.allowScriv &&
               fast_.startedScriv == literal_.startedScriv && fast_.firstClick == literal_.firstClick;
    }

  private:
    Texture2D fast1_, fast2_, lit1_, lit2_, fastMask_, litMask_;
    DrawableInk fast_;
    reference::LiteralCanvas literal_;
    std::string context_;
};

}  // namespace ink_test
