#pragma once
// The SDL renderer: draws the world's sprites through each camera, then the UI, every frame.
//
// A frame (RenderFrame, run as the runtime's render system once Install()ed) first renders every
// enabled camera with a target texture into it and reads the picture back into the target's
// Texture2D; then draws the screen: enabled screen cameras in increasing depth, each drawing the
// active SpriteRenderers on its culling mask as textured quads in 3D, sorted back to front (lower
// sortingOrder first, then the quad whose farthest corner is farther first, so a floor or back
// wall goes under what stands on it; there is no depth buffer); and last the overlay painter (by
// default every UI canvas) through this object's UiPainter interface.
// Presenting is the caller's: the window loop calls Present() after the frame's step.
//
// Two kinds: on a window (the reference layout scaled to the window and letterboxed, the
// world's fill-screen cameras and the UI placed past it drawing on to the window's edges, text
// rasterised at the window's scale), or offscreen on a software renderer over a memory surface,
// which needs no display and gives the same pixels for the same scene on every run.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontLocator.h"
#include "engine/render/Letterbox.h"
#include "engine/render/TextureTouches.h"
#include "engine/resources/Result.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/UiPainter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

class Camera;
class RenderTexture;
class TextRenderer;
struct TextLayout;
class TextureCache;
struct CameraView;
struct ScreenList;
struct ScreenRect;

struct RendererOptions {
    std::optional<FontFiles> fonts;                 // none: DejaVu Sans found through fontconfig
    Color letterboxColor{0.035f, 0.03f, 0.04f, 1};  // the bars around the reference layout
    Color emptyColor{0.09f, 0.075f, 0.1f, 1};       // the screen when no camera clears it
};

struct RenderStats {
    uint64_t uploadedBytes = 0;  // texture bytes sent to the GPU during the frame
    int32_t spritesDrawn = 0;
    int32_t geometryCalls = 0;
    int32_t drawCalls = 0;     // geometry batches, clears and rectangle fills sent to the GPU
    double pixelsFilled = 0;   // output pixels those cover, counting each time a pixel is drawn
    int64_t outputPixels = 0;  // the window's (or surface's) pixels, for overdraw per screen
};

class Renderer final : public UiPainter {
  public:
    // A software renderer over a width x height memory surface. Needs no display and no video
    // driver. Null (with one error line) only when SDL cannot allocate it.
    [[nodiscard]] static std::unique_ptr<Renderer> CreateOffscreen(int32_t width = 540, int32_t height = 960,
                                                                   const RendererOptions& options = {});
    // A renderer for an open window; accelerated when the machine has it. Null, with one error line, on
    // failure.
    [[nodiscard]] static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, bool vsync,
                                                                   const RendererOptions& options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Registers RenderFrame as the runtime's render system and routes Camera::Render here.
    // Call again after a Runtime::Reset (which forgets every system); calling twice is harmless.
    void Install();
    void Uninstall();

    // The UI: called once per frame after the world, with this renderer as the painter.
    // By default it paints every UI canvas (ui::PaintAllCanvases); null paints nothing.
    void SetOverlayPainter(std::function<void(UiPainter&)> painter) { overlay_ = std::move(painter); }

    // One whole frame into the back buffer (or the offscreen surface).
    void RenderFrame();
    // Renders one camera into its target texture now (what Camera::Render does).
    void RenderCameraToTarget(Camera& camera);
    // Shows the back buffer in the window; nothing for an offscreen renderer.
    void Present();

    // The whole output of the last frame (a fill-screen camera's world and the UI placed past
    // the letterboxed layout area reach its edges), rows bottom-up like every Texture2D. Read it after
    // RenderFrame and before Present (a presented back buffer is undefined).
    [[nodiscard]] Texture2D ReadPixels();
    // ReadPixels written as a PNG (missing folders are created).
    [[nodiscard]] Result<void> CaptureScreenshot(const std::filesystem::path& path);

    [[nodiscard]] const Letterbox& letterbox() const { return screenBox_; }
    // Updates the letterbox from the output's current size (RenderFrame does it each frame).
    void UpdateLetterbox();
    // Window renderers: frames are drawn at this fraction of the output's size into a texture
    // that the present scales up to the output (a lower-quality device's render resolution).
    // 1 or more (the default) draws straight to the output; offscreen renderers ignore it.
    void SetRenderScale(float scale) { renderScale_ = scale; }
    // The size the last frame was drawn at.
    [[nodiscard]] int32_t frameWidth() const { return frameWidth_; }
    [[nodiscard]] int32_t frameHeight() const { return frameHeight_; }
    [[nodiscard]] const RenderStats& lastFrameStats() const { return lastStats_; }
    [[nodiscard]] uint64_t totalUploadedBytes() const;
    [[nodiscard]] bool usingFallbackFont() const;
    [[nodiscard]] bool offscreen() const { return surface_ != nullptr; }
    [[nodiscard]] bool vsync() const { return vsync_; }
    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_; }

    // Deferred screen: RenderFrame records the screen's drawing instead of sending it, so a loop
    // can leave the shown picture up when the new frame would draw exactly the same (the same
    // commands, vertices, clips and output size, and no texture made or uploaded since the shown
    // one). Render-target cameras still draw at once. Off by default.
    void SetDeferredScreen(bool on);
    [[nodiscard]] bool deferredScreen() const { return deferred_; }
    // Whether the frame just recorded would draw other pixels than the one last submitted (true
    // when nothing was submitted yet, or without deferral).
    [[nodiscard]] bool ScreenChanged() const;
    // Sends the recorded frame to SDL; it becomes the shown one. Nothing without deferral.
    void SubmitScreen();
    // Whether a submit may draw only the changed rectangles over the picture shown (the default);
    // off, every submit draws the whole frame and the back buffer is never read.
    void SetPartialRedraw(bool on) { partialRedraw_ = on; }
    // Whether a picture that can be read again from its file lets its CPU pixels go once it is
    // uploaded whole and nothing has read them (Texture2D::ReleasePixels). Off by default.
    void SetReleaseUploadedPixels(bool on);
    // Something else drew over the submitted picture (a debug window): the next submit draws
    // the whole frame.
    void ForgetShownPicture();
    // Triangles of the last recorded frame left out because an opaque rectangle drawn later hides them.
    [[nodiscard]] int32_t hiddenTriangles() const { return hiddenTriangles_; }
    // Whether the last SubmitScreen drew only the rectangles that changed over the shown picture.
    [[nodiscard]] bool lastSubmitPartial() const { return lastSubmitPartial_; }
    // How many of the recorded frame's first ops the last SubmitScreen took from the cached
    // picture instead of drawing them (0: none; it drew them all).
    [[nodiscard]] size_t lastSubmitCachedOps() const { return lastSubmitCachedOps_; }

    // ---- UiPainter: reference-layout pixels, origin bottom-left ----
    void DrawImage(const ImageDraw& image) override;
    void DrawText(const TextDraw& text) override;
    Vector2 MeasureText(const std::string& text, float fontSize, bool bold) override;
    // The size of `text` broken into lines no wider than `wrapWidth` (the widest line, all lines).
    Vector2 MeasureWrappedText(const std::string& text, float fontSize, bool bold, float wrapWidth) override;
    void PushClip(const UiRect& rect) override;
    void PopClip() override;

  private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface, const RendererOptions& options);

    struct ClipRect {
        int32_t x = 0, y = 0, w = 0, h = 0;  // output pixels
        [[nodiscard]] bool Empty() const { return w <= 0 || h <= 0; }
    };
    struct SpriteItem;
    struct TargetEntry {
        std::weak_ptr<RenderTexture> owner;
        SDL_Texture* texture = nullptr;
        int32_t width = 0, height = 0;
    };

    void BeginPass(const Letterbox& box, ClipRect clip);
    void FillClip(const Color& color);
    void DrawWorld(const Camera& camera, const CameraView& view);
    // The world's sprites that this camera sees, in view space, into items_.
    void CollectSprites(const Camera& camera, const CameraView& view);
    // order_: items_ in drawing order (sorting order, then back to front).
    void SortSprites();
    // A sprite as cells of its quad, each clipped to the planes (view space: near, far, the guard band).
    using ClipPlanes = std::array<Vector4, 6>;
    void DrawSprite(const SpriteItem& item, const CameraView& view, const ClipPlanes& planes);
    // The cell of a sprite's quad from (s, t) = `from` to `to`, clipped and appended to the batch.
    void DrawCell(const SpriteItem& item, const CameraView& view, const ClipPlanes& planes, Vector2 from,
                  Vector2 to);
    void Flush();
    void UseTexture(SDL_Texture* texture);
    void ApplyClip();
    // Appends one vertex in output pixels.
    void Vertex(Vector2 output, const Color& color, Vector2 uv);
    void Triangle(int a, int b, int c);
    [[nodiscard]] int VertexCount() const;
    // A polygon in reference pixels (convex, or a fan around its first point), textured by its
    // position within `uvRect`, which maps to the Texture2D coordinates uv0..uv1 (v up). Placed by
    // mirroring left to right about `pivot` when asked, then turning about it.
    void Polygon(const Vector2* points, int count, const UiRect& uvRect, Vector2 uv0, Vector2 uv1,
                 const Color& color, float rotationDegrees, Vector2 pivot, bool mirrored = false);
    void RoundedRect(const UiRect& rect, float radius, const Color& color, float rotationDegrees,
                     Vector2 pivot);
    void FallbackText(std::string_view text, Vector2 topLeft, float fontSize, const Color& color);
    // A label drawn character by character, each cut from its run's texture and placed by td.warp.
    void WarpedText(const TextDraw& td, const TextLayout& layout, float top, int pixelSize);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen only
    SDL_Window* window_ = nullptr;
    bool vsync_ = false;
    RendererOptions options_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> text_;
    std::function<void(UiPainter&)> overlay_;
    uint64_t systemId_ = 0;
    bool installed_ = false;
    bool geometryFailureLogged_ = false;

    Letterbox screenBox_;  // reference layout -> output
    Letterbox passBox_;    // the current pass (screen, or a render texture)
    ClipRect baseClip_;
    std::vector<ClipRect> clipStack_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SpriteItem> items_;
    std::vector<Camera*> cameras_;
    std::unordered_map<const RenderTexture*, TargetEntry> targets_;
    std::vector<uint8_t> readback_;
    SDL_Texture* FrameTarget();
    float renderScale_ = 1;
    SDL_Texture* frameTarget_ = nullptr;  // null: frames go straight to the output
    int32_t frameWidth_ = 0, frameHeight_ = 0;
    std::vector<uint32_t> order_;
    RenderStats stats_, lastStats_;
    uint64_t uploadedAtFrameStart_ = 0;
    uint64_t frame_ = 0;

    [[nodiscard]] uint64_t TextureEvents() const;
    bool deferred_ = false;
    bool recording_ = false;  // the screen pass of a deferred frame is being recorded
    bool shownValid_ = false;
    std::unique_ptr<ScreenList> recorded_, shown_;
    bool targetHoldsShown_ = false;  // frameTarget_ holds shown_'s picture
    bool stampValid_ = false;        // the back buffer was presented with stamp_ at (0, 0)
    uint8_t stamp_[3] = {0, 0, 0};
    bool cornerKnown_ = false;  // corner_ is the shown frame's own colour at (0, 0), unmarked
    uint8_t corner_[3] = {0, 0, 0};
    uint32_t stampCount_ = 0;
    [[nodiscard]] bool BackBufferHoldsShown();
    void StampBackBuffer();
    std::optional<std::vector<ScreenRect>> damage_;  // recorded_ against shown_; none: all
    bool changed_ = true;
    int32_t hiddenTriangles_ = 0;
    bool lastSubmitPartial_ = false;
    bool partialRedraw_ = true;
    // The recorded ops [firstOp, endOp) within `area`; `whole` draws the area as the whole output.
    void DrawRecorded(const ScreenRect& area, bool whole, size_t firstOp = 0, size_t endOp = SIZE_MAX);

    // The first ops of a deferred frame that changed little lately, drawn once into a picture of
    // the output's size and kept there: a submit copies it under the rest instead of drawing
    // those ops again, and draws them afresh into it only where they changed. It always holds the
    // shown frame's first cacheOps_ ops.
    TextureTouches touches_;
    SDL_Texture* cache_ = nullptr;
    int32_t cacheW_ = 0, cacheH_ = 0;
    bool cacheValid_ = false;
    bool cacheFailed_ = false;
    size_t cacheOps_ = 0;
    std::vector<ScreenRect> cacheDamage_;  // where recorded_'s first cacheOps_ ops changed
    std::vector<double> changedArea_;      // per op, over the frames since changedFrames_ was 0
    int32_t changedFrames_ = 0;
    size_t lastSubmitCachedOps_ = 0;
    [[nodiscard]] bool PrepareCache(bool structureKept);
    void CopyCache(const ScreenRect& area);
};

}  // namespace engine
