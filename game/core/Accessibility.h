#pragma once
// The player's accessibility choices, stored in the settings and applied to every screen: ink
// symbols on the colour swatches, captions under the customer's reactions, and the text size
// (100 to 150 %: every label grows by it as far as its box allows).
//
// Screens register the nodes a choice shows (Track); Apply() brings them and the text size in
// line with the stored choices. A stored value that is not one of the choices logs one line and
// reads as the default; it is left as it is on disk.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
class Object;
}

namespace Accessibility {

inline constexpr int32_t kMinTextScale = 100;
inline constexpr int32_t kMaxTextScale = 150;
inline constexpr int32_t kTextScaleStep = 10;

enum class Feature : uint8_t { InkSymbols, Captions };

[[nodiscard]] bool IsOn(Feature feature);
void SetOn(Feature feature, bool on);

// In percent, kMinTextScale .. kMaxTextScale.
[[nodiscard]] int32_t TextScale();
// Clamped into the range and rounded to the step.
void SetTextScale(int32_t percent);

// The picture of ink colour `index`'s symbol (the colour selector's order).
[[nodiscard]] std::string InkSymbolPath(size_t index);

// `node` is shown exactly while `feature` is on (from now, and on every change).
void Track(engine::Object& node, Feature feature);

// Pushes the stored choices into the text size and the tracked nodes.
void Apply();

// Forgets the tracked nodes and puts the text size back to 100 % (tests, restarts).
void Reset();

}  // namespace Accessibility
