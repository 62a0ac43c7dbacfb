#pragma once
// The canvas's ink written straight from its rules, for tests and benchmarks: whole-array copies of
// the textures on every call, float pixels for the layer passes, a queue of Points for the fill.
// Slow on purpose; DrawableInk must give the same bytes in layer1, layer2 and cur_colors after every
// operation. The pen settings are DrawableInk's shared Pen_Colour and Pen_Width.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Texture2D.h"
#include "tests/support/reference/LiteralFloodFill.h"

namespace reference {

class LiteralCanvas {
  public:
    static constexpr engine::Color32 MASK_COLORS[2] = {{168, 0, 255, 255}, {186, 255, 0, 255}};

    LiteralCanvas(engine::Texture2D& layer1, engine::Texture2D& layer2,
                  const engine::Texture2D* maskLayer = nullptr,
                  engine::Color resetColour = engine::Color::Clear());

    [[nodiscard]] int32_t width() const { return layer1_->width(); }
    [[nodiscard]] int32_t height() const { return layer1_->height(); }
    [[nodiscard]] engine::Texture2D& layer1() { return *layer1_; }
    [[nodiscard]] engine::Texture2D& layer2() { return *layer2_; }
    // Read at the next mask check; a mask of another size reads as transparent.
    void SetMask(const engine::Texture2D* maskLayer) { maskLayer_ = maskLayer; }
    // The mask's pixels as the canvas reads them: the texture's, or transparent.
    [[nodiscard]] std::vector<engine::Color32> ReadMask32() const;

    bool allowScriv = true;
    bool startedScriv = true;
    bool firstClick = true;
    engine::Vector2 previous_drag_position{0.0f, 0.0f};
    std::vector<engine::Color> clean_colours_array;
    std::vector<engine::Color32> cur_colors;
    std::vector<engine::Color32> mask_colors;

    [[nodiscard]] const std::vector<engine::Color32>& CurColors() const { return cur_colors; }

    void PenBrushAtPixel(engine::Vector2 pixel);
    void ColourBetween(engine::Vector2 start_point, engine::Vector2 end_point, int32_t width,
                       engine::Color color);
    void MarkPixelsToColour(engine::Vector2 center_pixel, int32_t pen_thickness, engine::Color color_of_pen,
                            std::vector<engine::Color32>& colors);
    bool MarkPixelToChange(int32_t x, int32_t y, engine::Color color, std::vector<engine::Color32>& colors);
    void ApplyMarkedPixelChanges();
    bool CheckMask(engine::Vector2 center_pixel, int32_t pen_thickness);
    static bool MaskContains(const engine::Color& col);
    static bool IsWithin(const engine::Color& a, const engine::Color& b, float tolerance);

    void ApplyLayer2();
    void CopyLayer1();
    void ResetCanvas();
    void RefreshCurColorsFromLayer2() { cur_colors = layer2_->GetPixels32(); }
    void RefreshCurColorsFromLayer1() { cur_colors = layer1_->GetPixels32(); }
    void ClearLayer1();

    [[nodiscard]] LiteralFloodFill& Fill() { return fill_; }
    bool StartFillAt(engine::Vector2 pixel, engine::Color fillColor);
    bool StopFillAndCommit();
    void ReleaseFill();
    void StampReleaseDot(engine::Vector2 pixel);
    void EndStroke();

  private:
    engine::Texture2D* layer1_;
    engine::Texture2D* layer2_;
    const engine::Texture2D* maskLayer_;
    LiteralFloodFill fill_;
};

}  // namespace reference
