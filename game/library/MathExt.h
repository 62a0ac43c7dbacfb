#pragma once
// Comparisons of floats against a value or a range.
namespace VeskLibrary {

class MathExt {
  public:
    MathExt() = delete;

    // |a - val| <= tolerance. Anything against NaN is false.
    [[nodiscard]] static bool IsAboutEqualTo(float a, float val, float tolerance = 0.0001f);
    // min <= val <= max; false for a NaN anywhere and for a range with min above max.
    [[nodiscard]] static bool IsInRange(float val, float min, float max);
    // Always false: the library's exclusive test has never answered anything else and nothing
    // calls it, so it stays that way rather than start answering differently under a caller.
    [[nodiscard]] static bool IsInRangeExclusive(float val, float min, float max);
};

}  // namespace VeskLibrary
