/*
 * Draws the cameras' sprites and then the UI through SDL's 2D renderer, batching triangles that
 * share a texture. RenderFrame renders the cameras with a target texture first, then the screen
 * cameras by depth, then the overlay. Vertex and Triangle collect the geometry; Flush submits it
 * at once or, in deferred mode, appends it to recorded_, which SubmitScreen replays whole or only
 * where it differs from shown_. The batch, the clip stack and the pass are shared state, so a
 * change of texture, clip or target flushes first. In deferred mode the order is RenderFrame,
 * SubmitScreen, Present.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Camera.h"
#include "engine/render/FillCount.h"
#include "engine/render/ReferenceLayout.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenDamage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Png.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// A perspective quad is cut into cells whose far/near depth ratio stays below this, so the
// affine texture mapping of each cell is close to the true perspective mapping.
constexpr float kCellDepthRatio = 1.15f;
// Per side, so one sprite costs at most 16 x 16 = 256 cells. Past a total depth ratio of about
// 1.15^16 = 9.4 the cells get no finer, and each spans more than kCellDepthRatio.
constexpr int kMaxCells = 16;
// Quads are clipped against a band this many times wider than the view, so no vertex lands
// absurdly far outside the target.
constexpr float kGuardBand = 2.0f;

// Clamps before scaling, since a value outside 0..1 would not fit the eight bits of the cast.
// Rounds to nearest: 0.5 becomes lround(127.5) = 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color ToSdl(const Color& c) {
    return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// A corner in view space with its texture coordinate, kept together so that a cut interpolates
// both by the same factor.
struct ClipVertex {
    Vector3 p;
    Vector2 uv;
};

// Keeps the part of the convex polygon where dot(plane.xyz, p) + plane.w >= 0.
int ClipPolygon(const ClipVertex* in, int n, const Vector4& plane, ClipVertex* out) {
    // Walks the edges a-b in order, keeping the inside corners and adding a point wherever an edge
    // crosses the plane. One plane adds at most one corner to a convex polygon, so `out` needs
    // room for n + 1 and must not be the same array as `in`.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        const float da = glm::dot(Vector3(plane), a.p) + plane.w;
        const float db = glm::dot(Vector3(plane), b.p) + plane.w;
        if (da >= 0) out[m++] = a;
        // One end is inside and the other is not, so da - db cannot be zero. With da = 3 and db =
        // -1, t = 3 / 4: the cut lies three quarters of the way from a to b.
        if ((da >= 0) != (db >= 0)) {
            const float t = da / (da - db);
            out[m++] = {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
        }
    }
    return m;
}

}  // namespace

// One sprite ready to draw, gathered by CollectSprites for a single camera and ordered by
// SortSprites. Corners and uv run bottom-left, bottom-right, top-right, top-left, the order
// PointOnQuad relies on.
struct Renderer::SpriteItem {
    Vector3 corners[4];  // view space
    Vector2 uv[4];
    SDL_Texture* texture;
    Color color;
    int32_t sortingOrder;
    float depth;        // of the farthest corner
    float centreDepth;  // of the object's origin
    // Position in SpriteRenderer::All(), counted from 1; the last tie-break in SortSprites.
    uint32_t index;
};

// ---------------------------------------------------------------- creation

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface, const RendererOptions& options)
    : renderer_(renderer),
      surface_(surface),
      options_(options),
      overlay_([](UiPainter& ui) { ui::PaintAllCanvases(ui); }) {
    // This cache and the text renderer are given the same touches_, which RenderFrame consults
    // through LastTouch when it diffs two frames, so sprite and text textures are covered alike.
    textures_ = std::make_unique<TextureCache>(renderer_, &touches_);
    recorded_ = std::make_unique<ScreenList>();
    shown_ = std::make_unique<ScreenList>();
    text_ = std::make_unique<TextRenderer>(renderer_, &touches_);
    text_->LoadFonts(options_.fonts);
    // Capacity only, to spare reallocations while a frame is built; the vectors still grow past
    // these counts when they must.
    vertices_.reserve(4096);
    indices_.reserve(8192);
    items_.reserve(256);
    order_.reserve(256);
    // Blending is the resting state: code that fills or marks without it switches it off and turns
    // it on again afterwards.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UpdateLetterbox();
    passBox_ = screenBox_;
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int32_t width, int32_t height,
                                                    const RendererOptions& options) {
    width = std::max(1, width);
    height = std::max(1, height);
    // The software renderer draws straight into this surface, so the surface has to outlive it:
    // the destructor frees it after SDL_DestroyRenderer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // Covers both failures, no surface and no renderer for it; only the second leaves a surface to
    // free.
    if (!renderer) {
        Log::Error(std::string("Renderer: cannot make an offscreen surface of ") + std::to_string(width) +
                   " x " + std::to_string(height) + " (" + SDL_GetError() + ")");
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface, options));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, bool vsync,
                                                    const RendererOptions& options) {
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsyncFlag);
    // Each step asks for less: first an accelerated driver with render targets, then whatever
    // driver SDL picks with the same vsync wish, then one with no wishes at all.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, vsyncFlag);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        Log::Error(std::string("Renderer: cannot draw in the window (") + SDL_GetError() + ")");
        return nullptr;
    }
    auto r = std::unique_ptr<Renderer>(new Renderer(renderer, nullptr, options));
    r->window_ = window;
    SDL_RendererInfo info{};
    // The driver may not have granted vsync, or the last attempt may have dropped it, so the flag
    // is read back from the renderer instead of being copied from the argument.
    if (SDL_GetRendererInfo(renderer, &info) == 0) r->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return r;
}

Renderer::~Renderer() {
    // The installed system and the camera hook both capture `this`, so they go before anything
    // they would use.
    Uninstall();
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    if (cache_) SDL_DestroyTexture(cache_);
    for (auto& [key, t] : targets_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    // Both were built on renderer_, so they are destroyed while it still exists.
    text_.reset();
    textures_.reset();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::Install() {
    // Installing twice replaces the render system instead of adding a second one, which would draw
    // each frame twice. The camera hook needs no such step, because setting it overwrites the last
    // one.
    if (installed_) Runtime::Get().RemoveSystem(systemId_);
    systemId_ = Runtime::Get().AddSystem(FramePhase::Render, [this] { RenderFrame(); });
    Camera::SetRenderHook([this](Camera& camera) { RenderCameraToTarget(camera); });
    installed_ = true;
}

void Renderer::Uninstall() {
    // Does nothing when not installed, which lets the destructor call it unconditionally.
    if (!installed_) return;
    Runtime::Get().RemoveSystem(systemId_);
    Camera::SetRenderHook({});
    installed_ = false;
}

uint64_t Renderer::totalUploadedBytes() const {
    return textures_->uploadedBytes();
}
bool Renderer::usingFallbackFont() const {
    return text_->usingFallback();
}

void Renderer::UpdateLetterbox() {
    int w = 0, h = 0;
    // Measures whatever target is bound, so RenderFrame calls this after binding the frame target:
    // a frame drawn small must be fitted to its own texture, not to the window.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        w = kReferenceWidth;
        h = kReferenceHeight;
    }
    // A 1080 x 2400 output gives scale min(2, 2.5) = 2 and offsetY (2400 - 1920) / 2 = 240, so
    // bars of 240 pixels above and below. When the size is unknown the reference size is fitted to
    // itself: scale 1, no bars.
    screenBox_ = Letterbox::Fit(w, h, kReferenceWidth, kReferenceHeight);
}

// ---------------------------------------------------------------- frame

void Renderer::RenderFrame() {
    ++frame_;
    stats_ = {};
    // uploadedBytes() is a running total; the difference taken at the end of the frame is this
    // frame's share.
    uploadedAtFrameStart_ = textures_->uploadedBytes();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    cameras_.clear();
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cameras_.push_back(c);
    // Increasing depth, creation order among equals. An insertion sort: a handful of cameras,
    // and unlike std::stable_sort it needs no buffer.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);

    // Cameras with a target texture go first, so a sprite that shows such a picture on screen gets
    // this frame's version of it.
    for (Camera* c : cameras_)
        if (c->targetTexture) RenderCameraToTarget(*c);

    SDL_SetRenderTarget(renderer_, FrameTarget());
    UpdateLetterbox();
    recording_ = deferred_;
    if (recording_) {
        // After a submit this is the list shown before the last one, since SubmitScreen swaps the
        // two. Clearing empties it and keeps its memory for reuse.
        recorded_->ops.clear();
        recorded_->vertices.clear();
        recorded_->indices.clear();
        // Stands where the immediate path lifts its clip. ApplyClip never records a negative
        // width, so -1 cannot be mistaken for a real rectangle.
        recorded_->ops.push_back({.kind = ScreenOp::Kind::Clip, .w = -1});
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // The first screen camera fills the whole pass (its colour, or the empty colour). When the
    // pass is the whole output, with no bars around it, the clear itself can be that fill: one
    // full-screen fill a frame instead of two.
    const Camera* firstScreen = nullptr;
    for (Camera* c : cameras_) {
        if (!c->targetTexture) {
            firstScreen = c;
            break;
        }
    }
    int outW = 0, outH = 0;
    const bool gotSize = SDL_GetRendererOutputSize(renderer_, &outW, &outH) == 0;
    // Offsets and sizes are all compared because they are rounded separately. An output of 1080 x
    // 1920 passes with scale 2; in one of 1080 x 2400 the clear paints the bars and FillClip
    // paints the pass.
    const bool clearIsPassFill = gotSize && screenBox_.offsetX == 0 && screenBox_.offsetY == 0 &&
                                 screenBox_.width() == outW && screenBox_.height() == outH;
    if (clearIsPassFill) {
        // With no screen camera, or a first one that does not clear to a colour, the empty colour
        // takes its place.
        const bool solid = firstScreen && firstScreen->clearFlags == CameraClearFlags::SolidColor;
        const SDL_Color k = ToSdl(solid ? firstScreen->backgroundColor : options_.emptyColor);
        SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    } else {
        const SDL_Color bars = ToSdl(options_.letterboxColor);
        SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    }
    if (recording_) {
        // Reads back the colour set just above, so the recorded clear is the same whichever branch
        // chose it.
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
        recorded_->ops.push_back({.kind = ScreenOp::Kind::Clear, .r = r, .g = g, .b = b, .a = a});
        recorded_->outputW = outW;
        recorded_->outputH = outH;
    } else {
        SDL_RenderClear(renderer_);
    }
    // When the size is unknown outputPixels stays 0, and the clear then adds nothing to the fill
    // count.
    if (gotSize) stats_.outputPixels = int64_t{outW} * outH;
    stats_.pixelsFilled += static_cast<double>(stats_.outputPixels);
    ++stats_.drawCalls;
    // A camera that fills the screen draws on past the layout's area to the output's edges, at
    // the layout's scale and place: a screen of another shape shows more of its world instead of
    // bars. The others keep to the layout's area. The UI is drawn where it is placed, bars
    // included: a background laid out past the layout's edges reaches the output's.
    const ClipRect layoutArea{static_cast<int32_t>(screenBox_.offsetX),
                              static_cast<int32_t>(screenBox_.offsetY), screenBox_.width(),
                              screenBox_.height()};
    const ClipRect wholeOutput = gotSize ? ClipRect{0, 0, outW, outH} : layoutArea;
    // Sets the layout's clip before the loop, so the FillClip after it has an area to fill even
    // when no screen camera began a pass.
    BeginPass(screenBox_, layoutArea);

    // Tracks whether the pass has its background yet. The first screen camera supplies it, unless
    // the clear above already did; later cameras that clear nothing draw over what is there.
    bool cleared = clearIsPassFill;
    for (Camera* c : cameras_) {
        if (c->targetTexture) continue;
        BeginPass(screenBox_, c->fillsScreen ? wholeOutput : layoutArea);
        if (!cleared && c->clearFlags == CameraClearFlags::Nothing) FillClip(options_.emptyColor);
        // A later camera with a solid colour still fills its area and covers the earlier ones.
        // Only the first can be skipped, since the clear has already painted its colour.
        if (c->clearFlags == CameraClearFlags::SolidColor && !(c == firstScreen && clearIsPassFill))
            FillClip(c->backgroundColor);
        cleared = true;
        DrawWorld(*c, c->view());
    }
    // Reached without a background only when no camera draws to the screen.
    if (!cleared) FillClip(options_.emptyColor);

    BeginPass(screenBox_, wholeOutput);
    if (overlay_) overlay_(*this);
    // The last batch is still pending and has to go out while recording_ is set and the overlay's
    // clip is in force.
    Flush();
    // A leftover clip is dropped here so that it cannot cut what is drawn before the next
    // BeginPass.
    if (!clipStack_.empty()) {
        Log::Assert("Renderer: " + std::to_string(clipStack_.size()) +
                    " PushClip() call(s) had no matching PopClip() by the end of the frame");
        clipStack_.clear();
        ApplyClip();
    }
    recording_ = false;
    recorded_->textureEvents = TextureEvents();
    if (deferred_) {
        hiddenTriangles_ = screen_damage::DropHidden(
            *recorded_, [this](SDL_Texture* t) -> std::optional<screen_damage::UvRect> {
                // Gives DropHidden the opaque part of a texture in 0..1 coordinates: texels 16 to
                // 48 of 64 become 0.25 to 0.75. A texture with no opaque part gives nullopt.
                const TextureCache::Texels part = textures_->OpaquePart(t);
                if (part.Empty()) return std::nullopt;
                const auto w = static_cast<float>(part.width), h = static_cast<float>(part.height);
                return screen_damage::UvRect{static_cast<float>(part.x0) / w, static_cast<float>(part.y0) / h,
                                             static_cast<float>(part.x1) / w,
                                             static_cast<float>(part.y1) / h};
            });
        // No damage list means that everything must be redrawn; an empty list means that nothing
        // changed. changed_ and SubmitScreen both rest on this difference.
        damage_.reset();
        cacheDamage_.clear();
        std::optional<screen_damage::Damage> diff;
        // Without a valid shown frame there is nothing to compare with, so `diff` stays empty and
        // the frame counts as wholly changed.
        if (shownValid_)
            diff = screen_damage::Diff(
                *shown_, *recorded_, [this](SDL_Texture* t) { return touches_.LastTouch(t); },
                cacheValid_ ? cacheOps_ : 0);
        if (diff) {
            // What changed where, op by op, for choosing how much of the frame to cache.
            if (changedArea_.size() != diff->opArea.size()) {
                // The sums are kept by op index, so they mean nothing once the number of ops
                // differs.
                changedArea_.assign(diff->opArea.size(), 0);
                changedFrames_ = 0;
            }
            // Only frames that changed something are counted, so a still screen does not move the
            // choice of cache forward.
            if (!diff->rects.empty()) {
                for (size_t i = 0; i < changedArea_.size(); ++i)
                    changedArea_[i] += static_cast<double>(diff->opArea[i]);
                ++changedFrames_;
            }
            // These rectangles are repainted in the cache by PrepareCache; those in damage_ are
            // redrawn on the screen.
            cacheDamage_ = std::move(diff->belowRects);
            damage_ = std::move(diff->rects);
        } else {
            // Another structure: the cache and what was learnt about the frames go.
            cacheValid_ = false;
            changedArea_.clear();
            changedFrames_ = 0;
        }
        changed_ = !damage_ || !damage_->empty();
    }

    text_->EndFrame();
    // Cleaning up every 120 frames is enough, since a dead entry costs only memory:
    // RenderCameraToTarget checks the owner before it reuses one.
    if (frame_ % 120 == 0) {
        textures_->Sweep();
        std::erase_if(targets_, [](auto& kv) {
            if (!kv.second.owner.expired()) return false;
            SDL_DestroyTexture(kv.second.texture);
            return true;
        });
    }
    stats_.uploadedBytes = textures_->uploadedBytes() - uploadedAtFrameStart_;
    // In deferred mode SubmitScreen later replaces the draw calls and filled pixels in this copy
    // with those of the replay.
    lastStats_ = stats_;
}

SDL_Texture* Renderer::FrameTarget() {
    // Unbinds any texture first, because SDL reports the size of the bound target. The default
    // target stays bound on return, so callers bind the result themselves.
    SDL_SetRenderTarget(renderer_, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Only a window is scaled, and only strictly between 0 and 1; otherwise the result is null,
    // which SDL takes as the default target. At 0.5 a window of 1081 x 1921 gets a frame of 541 x
    // 961, as halves round up.
    const bool scaled = !surface_ && renderScale_ > 0 && renderScale_ < 1 && outW > 0 && outH > 0;
    const int32_t w = scaled ? std::max(1, static_cast<int32_t>(std::lround(outW * renderScale_))) : outW;
    const int32_t h = scaled ? std::max(1, static_cast<int32_t>(std::lround(outH * renderScale_))) : outH;
    // A texture of the wrong size, or one no longer wanted because scaling was turned off, is let
    // go before a new one is made.
    if (frameTarget_ && (!scaled || w != frameWidth_ || h != frameHeight_)) {
        SDL_DestroyTexture(frameTarget_);
        frameTarget_ = nullptr;
    }
    frameWidth_ = w;
    frameHeight_ = h;
    if (scaled && !frameTarget_) {
        // A new texture holds no picture yet, so a partial redraw over it is ruled out until a
        // submit has filled it.
        targetHoldsShown_ = false;
        frameTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!frameTarget_) {
            Log::Error(std::string("Renderer: cannot make a frame of ") + std::to_string(w) + " x " +
                       std::to_string(h) + " to scale up (" + SDL_GetError() + "); drawing at full size");
            // Setting the scale to 1 keeps the failed allocation from being tried and logged again
            // every frame. The sizes follow, because SubmitScreen compares them with the recorded
            // output.
            renderScale_ = 1;
            frameWidth_ = outW;
            frameHeight_ = outH;
        }
    }
    return frameTarget_;
}

uint64_t Renderer::TextureEvents() const {
    return touches_.count();
}

void Renderer::SetReleaseUploadedPixels(bool on) {
    textures_->SetReleaseUploaded(on);
}

void Renderer::SetDeferredScreen(bool on) {
    deferred_ = on;
    // The picture on screen may not have come from SubmitScreen, so cache, shown frame and stamp
    // are all distrusted until a new submit, in whichever direction the mode was switched.
    cacheValid_ = false;
    shownValid_ = false;
    stampValid_ = false;
}

bool Renderer::ScreenChanged() const {
    // An immediate frame always counts as changed. When this is false the recorded frame matches
    // the shown one, and submitting it would only repeat the same picture.
    return !deferred_ || !shownValid_ || changed_;
}

void Renderer::SubmitScreen() {
    if (!deferred_) return;
    // The recorded frame goes where an immediate one would: the window, or the smaller frame
    // that Present scales up.
    SDL_Texture* target = FrameTarget();
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The counts made while recording describe drawing that has not happened yet, so they are
    // taken again for the replay.
    stats_.drawCalls = 0;
    stats_.pixelsFilled = 0;
    const ScreenRect whole{0, 0, recorded_->outputW, recorded_->outputH};
    // Weighed against the whole output below: rectangles alone are drawn only under 60 percent.
    // For 540 x 960 = 518400 pixels the limit is 311040.
    int64_t damagedArea = 0;
    if (damage_)
        for (const ScreenRect& r : *damage_) damagedArea += r.Area();
    // Redrawing most of the screen piecewise costs more than drawing it once. Only the changed
    // rectangles are drawn when what they are drawn over still holds the shown picture: the frame
    // texture and an offscreen surface always do; a window's back buffer only where presenting
    // keeps it (checked).
    const bool partial = partialRedraw_ && damage_ && damagedArea * 10 < whole.Area() * 6 &&
                         frameWidth_ == whole.x1 && frameHeight_ == whole.y1 &&
                         (target ? targetHoldsShown_ : surface_ != nullptr || BackBufferHoldsShown());
    // The cache stands for the first cacheOps_ ops, and 0 means that all are replayed.
    // PrepareCache may bind cache_ as the target, so the frame's own target is bound again after
    // it.
    const size_t cached = PrepareCache(damage_.has_value()) ? cacheOps_ : 0;
    SDL_SetRenderTarget(renderer_, target);
    // Lays down the cached layers first and then the remaining ops over them, both cut to the same
    // rectangle.
    const auto draw = [&](const ScreenRect& r, bool all) {
        if (cached > 0) CopyCache(r);
        DrawRecorded(r, all, cached);
    };
    if (partial) {
        for (const ScreenRect& r : *damage_) draw(r, false);
        if (!target && !surface_) draw({0, 0, 1, 1}, false);  // the stamp of Present, taken off
    } else {
        draw(whole, true);
    }
    lastSubmitCachedOps_ = cached;
    // Submit once for each RenderFrame: after the swap recorded_ holds an older picture, and the
    // new one becomes what the next frame is diffed against.
    std::swap(recorded_, shown_);
    shownValid_ = true;
    targetHoldsShown_ = target != nullptr;
    changed_ = false;
    lastStats_.drawCalls = stats_.drawCalls;
    lastStats_.pixelsFilled = stats_.pixelsFilled;
    lastSubmitPartial_ = partial;
    // The corner pixel's own colour stays known while nothing changes over it.
    if (!partial) cornerKnown_ = false;
    if (partial)
        for (const ScreenRect& r : *damage_)
            if (r.x0 <= 0 && r.y0 <= 0 && r.x1 > 0 && r.y1 > 0) cornerKnown_ = false;
}

void Renderer::ForgetShownPicture() {
    shownValid_ = false;  // until the next submit, whatever the frames between record
    cacheValid_ = false;
    // Without a damage list even a frame that is already recorded is submitted whole.
    damage_.reset();
    changed_ = true;
    stampValid_ = false;
    cornerKnown_ = false;
    targetHoldsShown_ = false;
}

// Present marks one pixel of the back buffer with the lowest bits of its blue turned over, a
// different bit each time round a cycle of three; the buffer holds the picture last presented
// exactly when the pixel still carries the last mark (a swap that exchanges buffers hands back an
// older one, with another mark or none).
bool Renderer::BackBufferHoldsShown() {
    if (!stampValid_) return false;
    const SDL_Rect one{0, 0, 1, 1};
    uint8_t px[4] = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, nullptr);
    // When the pixel cannot be read the answer is no, which costs a full redraw and keeps a stale
    // buffer from being drawn over.
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ABGR8888, px, 4) != 0) return false;
    // Alpha is left out; the mark lives in the colour bytes alone.
    return px[0] == stamp_[0] && px[1] == stamp_[1] && px[2] == stamp_[2];
}

void Renderer::StampBackBuffer() {
    // Stays false until the mark is really drawn, so the early return below makes the next submit
    // draw the whole frame.
    stampValid_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Reading a pixel waits for the rasteriser to finish the frame, and the mark then makes a
    // second, one-pixel scene for it: read the corner only when it may have changed.
    if (!cornerKnown_) {
        const SDL_Rect one{0, 0, 1, 1};
        uint8_t read[4] = {0, 0, 0, 0};
        if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ABGR8888, read, 4) != 0) return;
        // corner_ keeps the unmarked colour. Each mark is made from it and not from the last mark,
        // so the flipped bits do not pile up.
        std::memcpy(corner_, read, 3);
        cornerKnown_ = true;
    }
    uint8_t px[3] = {corner_[0], corner_[1], corner_[2]};
    ++stampCount_;
    // Flips bit 0, 1 or 2 of blue. With blue at 200, counts 1, 2 and 3 give 202, 204 and 201, so
    // three marks in a row over one colour all differ.
    px[2] ^= static_cast<uint8_t>(1u << (stampCount_ % 3));
    // The mark is later compared byte for byte, so it is written without blending.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, px[0], px[1], px[2], 255);
    SDL_RenderDrawPoint(renderer_, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    std::memcpy(stamp_, px, 3);
    stampValid_ = true;
}

// Frames of one structure seen before the first ops are cached, and between choices of how many.
constexpr int32_t kCacheWarmFrames = 8;
constexpr int32_t kCacheChooseFrames = 120;

bool Renderer::PrepareCache(bool structureKept) {
    const ScreenList& list = *recorded_;
    // Returns whether the first cacheOps_ ops can come from cache_, creating or updating it on the
    // way. In another structure those op indices mean something else, and after a failed
    // allocation caching is not tried again.
    if (!structureKept || cacheFailed_) {
        cacheValid_ = false;
        return false;
    }
    // CopyCache copies pixel for pixel, so a cache of another size is of no use.
    if (cacheValid_ && (cacheW_ != list.outputW || cacheH_ != list.outputH)) cacheValid_ = false;
    // Now and then, what changed lately may call for caching more or fewer ops.
    if (cacheValid_ && changedFrames_ >= kCacheChooseFrames) {
        // When a different number of ops now looks best, the cache is dropped, and as the counters
        // restart, the next eight changed frames decide the new number. When the number is the
        // same, the cache stays and only the counting starts over.
        if (screen_damage::CachedOps(changedArea_) != cacheOps_) cacheValid_ = false;
        std::fill(changedArea_.begin(), changedArea_.end(), 0.0);
        changedFrames_ = 0;
    }
    if (cacheValid_) {
        // Something among the cached ops changed: only these parts of the cache are repainted,
        // with those ops alone.
        if (!cacheDamage_.empty()) {
            SDL_SetRenderTarget(renderer_, cache_);
            for (const ScreenRect& r : cacheDamage_) DrawRecorded(r, false, 0, cacheOps_);
        }
        return true;
    }
    // Too little is known yet about which ops change, so every op is drawn for now.
    if (changedFrames_ < kCacheWarmFrames) return false;
    // The clip and the clear come first: caching no more than those saves nothing.
    const size_t ops = screen_damage::CachedOps(changedArea_);
    std::fill(changedArea_.begin(), changedArea_.end(), 0.0);
    changedFrames_ = 0;
    if (ops < 3) return false;
    if (!cache_ || cacheW_ != list.outputW || cacheH_ != list.outputH) {
        if (cache_) SDL_DestroyTexture(cache_);
        // The output's own format, so what is drawn into it blends exactly as it would on the output.
        const Uint32 format = surface_ ? surface_->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888};
        cache_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, list.outputW, list.outputH);
        if (!cache_) {
            cacheFailed_ = true;
            Log::Error(std::string("Renderer: cannot make a picture of ") + std::to_string(list.outputW) +
                       " x " + std::to_string(list.outputH) + " to keep still layers in (" + SDL_GetError() +
                       "); drawing every layer each time");
            return false;
        }
        // The cached layers start with the clear, so the copy replaces what is there instead of
        // blending, and at equal size no filtering is wanted.
        SDL_SetTextureBlendMode(cache_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(cache_, SDL_ScaleModeNearest);
        cacheW_ = list.outputW;
        cacheH_ = list.outputH;
    }
    SDL_SetRenderTarget(renderer_, cache_);
    // Drawn whole once, so that later repaints of single rectangles have a complete picture around
    // them.
    DrawRecorded({0, 0, list.outputW, list.outputH}, true, 0, ops);
    cacheOps_ = ops;
    cacheValid_ = true;
    return true;
}

void Renderer::CopyCache(const ScreenRect& area) {
    // The same rectangle is source and destination, since the cache has the output's size. An
    // empty one is skipped.
    const SDL_Rect r{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    if (r.w <= 0 || r.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, &r);
    SDL_RenderCopy(renderer_, cache_, &r, &r);
    ++stats_.drawCalls;
    stats_.pixelsFilled += static_cast<double>(area.Area());
}

void Renderer::DrawRecorded(const ScreenRect& area, bool whole, size_t firstOp, size_t endOp) {
    const ScreenList& list = *recorded_;
    // The clip of each op is worked out over the whole list, so a replay can begin at firstOp and
    // still honour a Clip op recorded before it.
    const std::vector<ScreenRect> clips = screen_damage::OpClips(list);
    // The result is inverted when the two rectangles do not meet. The drawing cases test Empty()
    // before using it, and toSdl keeps the sizes from going below zero.
    const auto clipTo = [](const ScreenRect& a, const ScreenRect& b) {
        return ScreenRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                          std::min(a.y1, b.y1)};
    };
    const auto toSdl = [](const ScreenRect& r) {
        return SDL_Rect{r.x0, r.y0, std::max(0, r.x1 - r.x0), std::max(0, r.y1 - r.y0)};
    };
    // Equals no clip that is drawn with, so the first setClip reaches SDL whatever clip an earlier
    // call left behind. After that, repeated clips are skipped.
    ScreenRect applied{-1, -1, -1, -1};
    const auto setClip = [&](const ScreenRect& r) {
        if (r == applied) return;
        applied = r;
        const SDL_Rect c = toSdl(r);
        SDL_RenderSetClipRect(renderer_, &c);
    };
    for (size_t i = firstOp; i < std::min(endOp, list.ops.size()); ++i) {
        const ScreenOp& op = list.ops[i];
        const ScreenRect clip = clipTo(clips[i], area);
        switch (op.kind) {
            case ScreenOp::Kind::Clear:
                SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
                if (whole) {
                    SDL_RenderClear(renderer_);
                } else {  // a clear ignores the clip: fill just the area
                    const SDL_Rect r = toSdl(area);
                    setClip(area);
                    // Blending is off so that the area takes the clear's colour outright, alpha
                    // included, as SDL_RenderClear would leave it.
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                    SDL_RenderFillRect(renderer_, &r);
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                }
                ++stats_.drawCalls;
                stats_.pixelsFilled += static_cast<double>(area.Area());
                break;
            // Nothing to draw: these ops are already worked into `clips`.
            case ScreenOp::Kind::Clip:
                break;
            case ScreenOp::Kind::Fill: {
                // Serves only the test for nothing to do and the pixel count. SDL gets the op's
                // full rectangle and the clip does the cutting.
                const ScreenRect filled = clipTo(clip, {op.x, op.y, op.x + op.w, op.y + op.h});
                if (filled.Empty()) break;
                setClip(clip);
                const SDL_Rect r{op.x, op.y, op.w, op.h};
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
                SDL_RenderFillRect(renderer_, &r);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                ++stats_.drawCalls;
                stats_.pixelsFilled += static_cast<double>(filled.Area());
                break;
            }
            case ScreenOp::Kind::Geometry: {
                if (clip.Empty() || op.indexCount == 0) break;
                // Flush records indices relative to their own batch, so both pointers are moved to
                // where the batch starts.
                const SDL_Vertex* v = list.vertices.data() + op.firstVertex;
                const int* idx = list.indices.data() + op.firstIndex;
                const fill_count::Rect c{static_cast<float>(clip.x0), static_cast<float>(clip.y0),
                                         static_cast<float>(clip.x1), static_cast<float>(clip.y1)};
                double filled = 0;
                for (uint32_t t = 0; t + 3 <= op.indexCount; t += 3) {
                    const auto at = [&](int k) {
                        return Vector2{v[idx[t + k]].position.x, v[idx[t + k]].position.y};
                    };
                    filled += fill_count::TriangleInRect(at(0), at(1), at(2), c);
                }
                if (!whole && filled <= 0) break;  // nothing of it inside the area
                setClip(clip);
                if (SDL_RenderGeometry(renderer_, op.texture, v, static_cast<int>(op.vertexCount), idx,
                                       static_cast<int>(op.indexCount)) != 0 &&
                    !geometryFailureLogged_) {
                    geometryFailureLogged_ = true;
                    Log::Error(std::string("Renderer: a batch of geometry was refused (") + SDL_GetError() +
                               ")");
                }
                ++stats_.drawCalls;
                stats_.pixelsFilled += filled;
                break;
            }
        }
    }
}

void Renderer::Present() {
    // Offscreen there is nothing to swap, as the software renderer has already drawn into the
    // surface.
    if (surface_) return;
    // Only a window drawn to directly needs the mark; for a frame texture targetHoldsShown_ tells
    // whether the shown picture is still there.
    if (deferred_ && partialRedraw_ && !frameTarget_ && shownValid_) StampBackBuffer();
    if (frameTarget_) {
        // The frame was drawn small: stretch it over the whole output.
        SDL_SetRenderTarget(renderer_, nullptr);
        // A clip left over from drawing would otherwise cut off part of the stretched frame.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

void Renderer::RenderCameraToTarget(Camera& camera) {
    if (!camera.targetTexture) return;
    RenderTexture& target = *camera.targetTexture;
    const int32_t w = target.width(), h = target.height();
    // The address is only a key, and operator[] makes an empty entry for a new one. An expired
    // owner means that another RenderTexture now sits at the same address, so the old SDL texture
    // must not be used for it.
    TargetEntry& entry = targets_[&target];
    if (entry.texture && (entry.owner.expired() || entry.width != w || entry.height != h)) {
        SDL_DestroyTexture(entry.texture);
        entry = {};
    }
    const bool created = !entry.texture;
    if (created) {
        // Held weakly: the entry notices when the RenderTexture is gone, without keeping it alive.
        entry.owner = camera.targetTexture;
        entry.width = w;
        entry.height = h;
        entry.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!entry.texture) {
            Log::Error(std::string("Renderer: cannot make a render target of ") + std::to_string(w) + " x " +
                       std::to_string(h) + " (" + SDL_GetError() + ")");
            // Takes out the entry without a texture; the next render of this camera tries again.
            targets_.erase(&target);
            return;
        }
    }

    // This may run in the middle of a frame (Camera::Render from game code): keep the pass.
    Flush();
    const bool wasRecording = recording_;
    recording_ = false;  // a target is read back at once, so it cannot wait
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer_);
    // BeginPass overwrites all of this, so it is saved here and put back at the end. Swapping the
    // stack out also leaves the inner pass with no clips of the outer one.
    const Letterbox savedBox = passBox_;
    const ClipRect savedBase = baseClip_;
    std::vector<ClipRect> savedStack;
    savedStack.swap(clipStack_);

    SDL_SetRenderTarget(renderer_, entry.texture);
    // Scale 1 and no offset: for this pass reference pixels are the texture's own pixels.
    Letterbox box;
    box.referenceWidth = static_cast<float>(w);
    box.referenceHeight = static_cast<float>(h);
    BeginPass(box, {0, 0, w, h});
    // A new target starts transparent; after that, Nothing draws over the last picture.
    if (created || camera.clearFlags == CameraClearFlags::SolidColor)
        FillClip(camera.clearFlags == CameraClearFlags::SolidColor ? camera.backgroundColor : Color::Clear());
    DrawWorld(camera, camera.view());
    Flush();

    // Four bytes a pixel, with the first factor widened so that the product is not computed in
    // 32-bit integers.
    readback_.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, readback_.data(), w * 4) == 0) {
        // Pixels() is indexed by pixel and readback_ by byte, hence the factor 4 on one side only.
        // With h = 4, readback row 0 lands in texture row 3.
        auto pixels = target.texture()->Pixels();
        for (int32_t row = 0; row < h; ++row)  // the readback runs top-down, textures bottom-up
            std::memcpy(&pixels[static_cast<size_t>(h - 1 - row) * w],
                        &readback_[static_cast<size_t>(row) * w * 4], static_cast<size_t>(w) * 4);
        // Both calls wait for a successful read, so renderCount() counts only pictures that
        // arrived.
        target.texture()->Apply();
        target.MarkRendered();
    } else {
        Log::Error(std::string("Renderer: reading a render target back failed (") + SDL_GetError() + ")");
    }

    SDL_SetRenderTarget(renderer_, previousTarget);
    passBox_ = savedBox;
    baseClip_ = savedBase;
    clipStack_.swap(savedStack);
    recording_ = wasRecording;
    // Restates the outer clip, to SDL or as an op, depending on whether the interrupted pass was
    // being recorded.
    ApplyClip();
}

void Renderer::BeginPass(const Letterbox& box, ClipRect clip) {
    // The pending batch belongs to the old pass and must leave with its clip, before box and clip
    // change. Clips still pushed in the old pass are dropped.
    Flush();
    passBox_ = box;
    baseClip_ = clip;
    clipStack_.clear();
    ApplyClip();
}

void Renderer::ApplyClip() {
    // PushClip intersects each clip with the one around it, so the top of the stack already
    // includes all the others.
    const ClipRect& c = clipStack_.empty() ? baseClip_ : clipStack_.back();
    const SDL_Rect r{c.x, c.y, std::max(0, c.w), std::max(0, c.h)};
    if (recording_) {
        recorded_->ops.push_back({.kind = ScreenOp::Kind::Clip, .x = r.x, .y = r.y, .w = r.w, .h = r.h});
        return;
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::FillClip(const Color& color) {
    // Pending geometry was drawn earlier and has to go under the fill, not over it.
    Flush();
    const ClipRect& c = clipStack_.empty() ? baseClip_ : clipStack_.back();
    const SDL_Color k = ToSdl(color);
    const SDL_Rect r{c.x, c.y, c.w, c.h};
    if (recording_) {
        recorded_->ops.push_back({.kind = ScreenOp::Kind::Fill,
                                  .r = k.r,
                                  .g = k.g,
                                  .b = k.b,
                                  .a = k.a,
                                  .x = r.x,
                                  .y = r.y,
                                  .w = r.w,
                                  .h = r.h});
    } else {
        // A fill replaces what is there, alpha included. Blending Color::Clear() would change
        // nothing, and a new target could not start transparent.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ++stats_.drawCalls;
    stats_.pixelsFilled += static_cast<double>(std::max(0, c.w)) * std::max(0, c.h);
}

// ---------------------------------------------------------------- geometry batches

void Renderer::Flush() {
    // Vertices that no triangle uses draw nothing; they are dropped so that the next batch counts
    // from zero.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    if (recording_) {
        // Both starts are taken before the insertions below, so they point at this batch's first
        // vertex and first index.
        recorded_->ops.push_back({.kind = ScreenOp::Kind::Geometry,
                                  .texture = batchTexture_,
                                  .firstVertex = static_cast<uint32_t>(recorded_->vertices.size()),
                                  .vertexCount = static_cast<uint32_t>(vertices_.size()),
                                  .firstIndex = static_cast<uint32_t>(recorded_->indices.size()),
                                  .indexCount = static_cast<uint32_t>(indices_.size())});
        recorded_->vertices.insert(recorded_->vertices.end(), vertices_.begin(), vertices_.end());
        recorded_->indices.insert(recorded_->indices.end(), indices_.begin(), indices_.end());
    } else if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                                  static_cast<int>(vertices_.size()), indices_.data(),
                                  static_cast<int>(indices_.size())) != 0 &&
               !geometryFailureLogged_) {
        // SDL drops the whole batch on any bad vertex; say so once rather than every frame.
        geometryFailureLogged_ = true;
        Log::Error(std::string("Renderer: a batch of geometry was refused (") + SDL_GetError() + ")");
    }
    ++stats_.geometryCalls;
    ++stats_.drawCalls;
    {
        // Estimated under the clip in force now, which is the one this batch is drawn with,
        // because every change of clip flushes first.
        const ClipRect& c = clipStack_.empty() ? baseClip_ : clipStack_.back();
        const fill_count::Rect clip{static_cast<float>(c.x), static_cast<float>(c.y),
                                    static_cast<float>(c.x + c.w), static_cast<float>(c.y + c.h)};
        auto at = [&](int i) { return Vector2{vertices_[i].position.x, vertices_[i].position.y}; };
        for (size_t i = 0; i + 2 < indices_.size(); i += 3)
            stats_.pixelsFilled +=
                fill_count::TriangleInRect(at(indices_[i]), at(indices_[i + 1]), at(indices_[i + 2]), clip);
    }
    vertices_.clear();
    indices_.clear();
}

void Renderer::UseTexture(SDL_Texture* texture) {
    // One SDL call takes one texture, so neighbouring shapes with the same texture share a call.
    // Null is a batch of its own kind, for plain colour.
    if (texture == batchTexture_) return;
    Flush();
    batchTexture_ = texture;
}

int Renderer::VertexCount() const {
    // Counts within the current batch. Take it as the base for indices after UseTexture and before
    // the first Vertex: a change of texture flushes and sets the count back to 0.
    return static_cast<int>(vertices_.size());
}

void Renderer::Vertex(Vector2 output, const Color& color, Vector2 uv) {
    // SDL refuses a whole SDL_RenderGeometry call when any texture coordinate lies outside 0..1,
    // and float rounding (an edge at x + width mapped back through (x' - x) / width, or a clip
    // crossing interpolated along an edge) lands a hair outside: e.g. 1.000004, which made one
    // image, or a batch of every same-textured quad with it, vanish. Clamp, so rounding never costs
    // a draw.
    uv = glm::clamp(uv, Vector2{0, 0}, Vector2{1, 1});
    vertices_.push_back(SDL_Vertex{SDL_FPoint{output.x, output.y}, ToSdl(color), SDL_FPoint{uv.x, uv.y}});
}

void Renderer::Triangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

// ---------------------------------------------------------------- world

namespace {

// Clip planes in view space: near, far, and the guard band around the view.
std::array<Vector4, 6> ViewClipPlanes(const CameraView& view) {
    std::array<Vector4, 6> planes;
    // Depth grows with z in view space: the near plane keeps z - nearClip >= 0 and the far plane
    // farClip - z >= 0.
    planes[0] = {0, 0, 1, -view.nearClip};
    planes[1] = {0, 0, -1, view.farClip};
    if (view.orthographic) {
        // The bounds are the same at every depth. With orthographicSize 5 and aspect 0.5625, gy =
        // 10 and gx = 5.625, so x is kept within -5.625..5.625.
        const float gx = kGuardBand * view.orthographicSize * view.aspect,
                    gy = kGuardBand * view.orthographicSize;
        planes[2] = {-1, 0, 0, gx};
        planes[3] = {1, 0, 0, gx};
        planes[4] = {0, -1, 0, gy};
        planes[5] = {0, 1, 0, gy};
    } else {
        // The bounds widen with depth: a point is kept while |x| <= gx * z. With tanHalfFov 0.5
        // and aspect 1, gx = 1, so at z = 10 x may reach 10 either way.
        const float gx = kGuardBand * view.tanHalfFov * view.aspect, gy = kGuardBand * view.tanHalfFov;
        planes[2] = {-1, 0, gx, 0};
        planes[3] = {1, 0, gx, 0};
        planes[4] = {0, -1, gy, 0};
        planes[5] = {0, 1, gy, 0};
    }
    return planes;
}

// Cells along each side of a quad with these view-space corners: one for an orthographic view,
// else enough that each cell's far/near depth ratio stays below kCellDepthRatio.
int CellsPerSide(const Vector3 (&corners)[4], const CameraView& view) {
    float zmin = corners[0].z, zmax = zmin;
    for (const Vector3& c : corners) {
        zmin = std::min(zmin, c.z);
        zmax = std::max(zmax, c.z);
    }
    int cells = 1;
    if (!view.orthographic) {
        // What lies before the near plane is clipped away later and need not count. With a
        // positive nearClip this also keeps the division and the logarithm defined when a corner
        // is behind the camera.
        const float nearest = std::max(zmin, view.nearClip);
        // The slack keeps a quad of practically equal depths at one cell. For depths 10 to 20 the
        // ratio is 2 and ln 2 / ln 1.15 = 4.96, so it is cut into 5 x 5 cells.
        if (zmax > nearest * 1.0001f)
            cells =
                std::clamp(static_cast<int>(std::ceil(std::log(zmax / nearest) / std::log(kCellDepthRatio))),
                           1, kMaxCells);
    }
    return cells;
}

// The point at (s, t) of a quad, s along its bottom edge and t up, with its texture coordinate.
ClipVertex PointOnQuad(const Vector3 (&corners)[4], const Vector2 (&uv)[4], float s, float t) {
    // Goes along the bottom and top edges by s, then between them by t. Neighbouring cells ask for
    // the same s and t along their shared edge and get the same points, so no gap opens between
    // them.
    const Vector3 bottom = glm::mix(corners[0], corners[1], s);
    const Vector3 top = glm::mix(corners[3], corners[2], s);
    const Vector2 uvBottom = glm::mix(uv[0], uv[1], s);
    const Vector2 uvTop = glm::mix(uv[3], uv[2], s);
    return ClipVertex{glm::mix(bottom, top, t), glm::mix(uvBottom, uvTop, t)};
}

// Clips the n-gon at `in` by every plane it crosses, writing each cut into the other buffer;
// returns the corners left (fewer than 3: nothing is left), with `in` pointing at them.
int ClipToPlanes(ClipVertex*& in, ClipVertex*& out, int n, const std::array<Vector4, 6>& planes) {
    for (const Vector4& plane : planes) {
        // A polygon wholly inside a plane is left where it is, so an unclipped quad keeps the
        // corner order that DrawCell gave it.
        bool allInside = true;
        for (int k = 0; k < n && allInside; ++k) allInside = glm::dot(Vector3(plane), in[k].p) + plane.w >= 0;
        if (allInside) continue;
        n = ClipPolygon(in, n, plane, out);
        // The cut polygon is in `out`, so it becomes the input for the next plane. The pointers
        // are the caller's own, which is how the caller finds the buffer with the result.
        std::swap(in, out);
        if (n < 3) break;
    }
    return n;
}

}  // namespace

void Renderer::DrawWorld(const Camera& camera, const CameraView& view) {
    // items_ and order_ are working space shared by all cameras, refilled on each call, so nothing
    // in them outlasts one DrawWorld.
    CollectSprites(camera, view);
    SortSprites();
    const ClipPlanes planes = ViewClipPlanes(view);
    for (uint32_t i : order_) DrawSprite(items_[i], view, planes);
}

void Renderer::CollectSprites(const Camera& camera, const CameraView& view) {
    items_.clear();
    uint32_t index = 0;
    for (SpriteRenderer* sr : SpriteRenderer::All()) {
        // Counted before any test, so a sprite's index does not depend on which other sprites are
        // hidden or culled.
        ++index;
        if (!sr->sprite || !sr->isActiveAndEnabled() || sr->color.a <= 0) continue;
        if (!LayerMask::Contains(camera.cullingMask, sr->gameObject().layer)) continue;
        const Sprite& sprite = *sr->sprite;
        if (!sprite.texture() || sprite.texture()->Empty()) continue;

        const Matrix4x4 m = sr->transform().LocalToWorldMatrix();
        const auto local = sr->LocalCorners();
        SpriteItem item;
        float zmin = 1e30f, zmax = -1e30f;
        for (int k = 0; k < 4; ++k) {
            item.corners[k] = view.WorldToView(Vector3(m * Vector4(local[k], 1.0f)));
            zmin = std::min(zmin, item.corners[k].z);
            zmax = std::max(zmax, item.corners[k].z);
        }
        // Culls by depth alone, when all corners lie before the near plane or all beyond the far
        // one. What lies off to the side is cut away in DrawCell.
        if (zmax < view.nearClip || zmin > view.farClip) continue;
        // Asked for only after the depth test, so a culled sprite makes no request to the texture
        // cache.
        SDL_Texture* texture = textures_->Get(sprite.texture());
        if (!texture) continue;
        const Vector2 uv0 = sprite.UvMin(), uv1 = sprite.UvMax();
        item.uv[0] = {uv0.x, uv0.y};
        item.uv[1] = {uv1.x, uv0.y};
        item.uv[2] = {uv1.x, uv1.y};
        item.uv[3] = {uv0.x, uv1.y};
        item.texture = texture;
        item.color = sr->color;
        item.sortingOrder = sr->sortingOrder;
        item.depth = zmax;
        // m[3] is the matrix's translation column, the object's origin in world space, which need
        // not be the middle of the quad.
        item.centreDepth = view.WorldToView(Vector3(m[3])).z;
        item.index = index;
        items_.push_back(item);
    }
}

void Renderer::SortSprites() {
    // Sorts indices, so the bulky items stay where they are.
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // The index is different for each item, so no two compare equal, and std::sort gives the same
    // order every time although it is not stable. Without that, overlapping sprites of equal depth
    // could flicker.
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const SpriteItem& x = items_[a];
        const SpriteItem& y = items_[b];
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        // Farthest corner first: a floor or wall reaching far back goes down before the
        // sprites that stand on it or in front of it, though its centre may be nearer.
        if (x.depth != y.depth) return x.depth > y.depth;
        if (x.centreDepth != y.centreDepth) return x.centreDepth > y.centreDepth;
        return x.index < y.index;
    });
}

void Renderer::DrawSprite(const SpriteItem& item, const CameraView& view, const ClipPlanes& planes) {
    const int cells = CellsPerSide(item.corners, view);
    UseTexture(item.texture);
    const float step = 1.0f / static_cast<float>(cells);
    for (int row = 0; row < cells; ++row) {
        for (int col = 0; col < cells; ++col) {
            const float s0 = col * step, s1 = (col + 1) * step, t0 = row * step, t1 = (row + 1) * step;
            DrawCell(item, view, planes, {s0, t0}, {s1, t1});
        }
    }
    // Counted once however many cells the sprite took, and also when clipping left none of them.
    ++stats_.spritesDrawn;
}

void Renderer::DrawCell(const SpriteItem& item, const CameraView& view, const ClipPlanes& planes,
                        Vector2 from, Vector2 to) {
    // Each of the six planes adds at most one corner to a convex polygon, so 4 + 6 = 10 corners is
    // the most, and 16 entries are enough.
    ClipVertex bufferA[16], bufferB[16];
    // Top-left first, clockwise on screen: the order in which the software
    // renderer recognises an upright quad and blits it exactly.
    bufferA[0] = PointOnQuad(item.corners, item.uv, from.x, to.y);
    bufferA[1] = PointOnQuad(item.corners, item.uv, to.x, to.y);
    bufferA[2] = PointOnQuad(item.corners, item.uv, to.x, from.y);
    bufferA[3] = PointOnQuad(item.corners, item.uv, from.x, from.y);
    ClipVertex* in = bufferA;
    ClipVertex* out = bufferB;
    const int n = ClipToPlanes(in, out, 4, planes);
    if (n < 3) return;
    const int base = VertexCount();
    for (int k = 0; k < n; ++k) {
        // The near plane has already cut the cell, so with a positive nearClip no corner reaches
        // the projection at zero or negative depth.
        const Vector3 screen = view.ViewToScreen(in[k].p);
        Vertex(passBox_.ToOutput({screen.x, screen.y}), item.color, {in[k].uv.x, 1 - in[k].uv.y});
    }
    // A fan from the first corner covers a convex polygon: four corners give the triangles 0-1-2
    // and 0-2-3.
    for (int k = 1; k + 1 < n; ++k) Triangle(base, base + k, base + k + 1);
}

// ---------------------------------------------------------------- UI

void Renderer::Polygon(const Vector2* points, int count, const UiRect& uvRect, Vector2 uv0, Vector2 uv1,
                       const Color& color, float rotationDegrees, Vector2 pivot, bool mirrored) {
    // The points are joined as a fan from the first, so the shape must be convex or, like the
    // radial fill in DrawImage, wholly visible from its first point.
    if (count < 3) return;
    const float angle = glm::radians(rotationDegrees);
    const float c = std::cos(angle), s = std::sin(angle);
    const bool rotate = rotationDegrees != 0;
    const int base = VertexCount();
    for (int i = 0; i < count; ++i) {
        Vector2 p = points[i];
        // Texture coordinates come from the point's place in uvRect before it is mirrored or
        // turned, so the picture moves with the shape. A rect without width or height gives 0
        // instead of a division by zero.
        const float u = uvRect.width != 0 ? (p.x - uvRect.x) / uvRect.width : 0;
        const float v = uvRect.height != 0 ? (p.y - uvRect.y) / uvRect.height : 0;
        // Reflects across the vertical line through the pivot: with pivot.x = 100, 80 becomes 120.
        if (mirrored) p.x = 2 * pivot.x - p.x;
        if (rotate) {
            const Vector2 d = p - pivot;
            p = pivot + Vector2{d.x * c - d.y * s, d.x * s + d.y * c};
        }
        // SDL counts texture rows from the top (see TextureCache).
        Vertex(passBox_.ToOutput(p), color, {uv0.x + (uv1.x - uv0.x) * u, 1 - (uv0.y + (uv1.y - uv0.y) * v)});
    }
    for (int i = 1; i + 1 < count; ++i) Triangle(base, base + i, base + i + 1);
}

void Renderer::RoundedRect(const UiRect& rect, float radius, const Color& color, float rotationDegrees,
                           Vector2 pivot) {
    // Half the shorter side is the most a corner can take: a 100 x 40 rect asked for 30 gets 20,
    // and its short sides become half circles.
    radius = std::min({radius, rect.width * 0.5f, rect.height * 0.5f});
    const float scale = passBox_.scale;
    // Under half an output pixel the curve would not show, so a plain quad is drawn.
    if (radius * scale < 0.5f) {
        const Vector2 quad[4] = {{rect.x, rect.y + rect.height},
                                 {rect.x + rect.width, rect.y + rect.height},
                                 {rect.x + rect.width, rect.y},
                                 {rect.x, rect.y}};
        Polygon(quad, 4, rect, {0, 0}, {1, 1}, color, rotationDegrees, pivot);
        return;
    }
    // About one segment for each three output pixels of radius: radius 10 at scale 2 gives ceil(20
    // / 3) = 7 per corner.
    const int segments = std::clamp(static_cast<int>(std::ceil(radius * scale / 3.0f)), 2, 12);
    // One output pixel of soft edge, centred on the true edge: the look of antialiasing.
    const float feather = 1.0f / scale;
    // With radius 10 and scale 2 the feather is 0.5, so the full colour ends at 9.75 and has faded
    // out at 10.25.
    const float inner = std::max(0.0f, radius - feather * 0.5f), outer = radius + feather * 0.5f;
    // Anticlockwise from the bottom-right, in step with the start angles below; in another order
    // the ring would cross itself.
    const Vector2 centres[4] = {{rect.x + rect.width - radius, rect.y + radius},
                                {rect.x + rect.width - radius, rect.y + rect.height - radius},
                                {rect.x + radius, rect.y + rect.height - radius},
                                {rect.x + radius, rect.y + radius}};
    const float angle = glm::radians(rotationDegrees);
    const float rc = std::cos(angle), rs = std::sin(angle);
    auto place = [&](Vector2 p) {
        const Vector2 d = p - pivot;
        return passBox_.ToOutput(pivot + Vector2{d.x * rc - d.y * rs, d.x * rs + d.y * rc});
    };
    Color edge = color;
    // Same colour without alpha, so the rim fades out and does not shift towards another colour.
    edge.a = 0;
    const int base = VertexCount();
    Vertex(place(rect.center()), color, {0, 0});
    // Inner and outer vertices come in pairs, and each arc includes both its ends: 7 segments make
    // 8 pairs a corner and 32 in all. The straight sides are the steps from one arc to the next.
    const int ring = 4 * (segments + 1);
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi * 0.5f + corner * kPi * 0.5f;  // bottom-right arc starts pointing down
        for (int k = 0; k <= segments; ++k) {
            const float a = start + (kPi * 0.5f) * static_cast<float>(k) / static_cast<float>(segments);
            const Vector2 n{std::cos(a), std::sin(a)};
            Vertex(place(centres[corner] + n * inner), color, {0, 0});
            Vertex(place(centres[corner] + n * outer), edge, {0, 0});
        }
    }
    // Each step makes one triangle from the centre to the solid ring and two for the soft band
    // outside it. The modulo joins the last pair to the first.
    for (int i = 0; i < ring; ++i) {
        const int j = (i + 1) % ring;
        const int in0 = base + 1 + 2 * i, out0 = in0 + 1, in1 = base + 1 + 2 * j, out1 = in1 + 1;
        Triangle(base, in0, in1);
        Triangle(in0, out0, out1);
        Triangle(in0, out1, in1);
    }
}

void Renderer::DrawImage(const ImageDraw& image) {
    const ClipRect& clip = clipStack_.empty() ? baseClip_ : clipStack_.back();
    if (clip.Empty() || image.rect.width <= 0 || image.rect.height <= 0 || image.color.a <= 0) return;
    UiRect rect = image.rect;
    // Taken from the full rect, so a partly filled image turns and mirrors about the same point as
    // a full one.
    const Vector2 pivot = image.rect.center();
    // Stays null for an image without a sprite, which is drawn as a box of plain colour.
    SDL_Texture* texture = nullptr;
    Vector2 uv0{0, 0}, uv1{1, 1};
    const bool textured = image.sprite && image.sprite->texture() && !image.sprite->texture()->Empty();
    if (image.sprite && !textured) return;  // a sprite without a picture draws nothing
    if (textured) {
        texture = textures_->Get(image.sprite->texture());
        if (!texture) return;
        uv0 = image.sprite->UvMin();
        uv1 = image.sprite->UvMax();
        const PixelRect& pr = image.sprite->rect();
        if (image.preserveAspect && pr.width > 0 && pr.height > 0) {
            const float aspect = static_cast<float>(pr.width) / static_cast<float>(pr.height);
            // Shrinks the side that is too long and centres the rest: a square picture in a 200 x
            // 100 rect becomes 100 x 100, moved in by 50.
            if (rect.width / rect.height > aspect) {
                const float w = rect.height * aspect;
                rect.x += (rect.width - w) * 0.5f;
                rect.width = w;
            } else {
                const float h = rect.width / aspect;
                rect.y += (rect.height - h) * 0.5f;
                rect.height = h;
            }
        }
    }
    UseTexture(texture);
    // Rounded corners are for plain boxes only; RoundedRect gives all its vertices the same
    // texture coordinate, so it cannot show a picture.
    const float radius = textured ? 0.0f : image.cornerRadius;
    auto box = [&](const UiRect& r) {
        if (radius > 0) return RoundedRect(r, radius, image.color, image.rotationDegrees, pivot);
        // Top-left first, clockwise on screen (see DrawCell).
        const Vector2 quad[4] = {
            {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}};
        // The picture is mapped to the whole `rect` and not to r, so a partial fill cuts it off
        // instead of squeezing it.
        Polygon(quad, 4, rect, uv0, uv1, image.color, image.rotationDegrees, pivot, image.mirrored);
    };

    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill == FillMethod::None || amount >= 1.0f) return box(rect);
    if (amount <= 0.0f) return;
    if (image.fill == FillMethod::Horizontal) {
        UiRect part = rect;
        part.width = rect.width * amount;
        // Origin 1 fills from the right: 30 percent of a 200-wide rect is 60 wide and starts 140
        // in.
        if (image.fillOrigin == 1) part.x = rect.x + rect.width - part.width;
        return box(part);
    }
    if (image.fill == FillMethod::Vertical) {
        UiRect part = rect;
        part.height = rect.height * amount;
        // Origin 1 fills from the top down, as y grows upwards here.
        if (image.fillOrigin == 1) part.y = rect.y + rect.height - part.height;
        return box(part);
    }

    // Radial 360: a fan from the centre, measured in the rect's own square coordinates, so a
    // quarter fills exactly one quadrant whatever the rect's aspect.
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kOriginAngle[std::clamp(image.fillOrigin, 0, 3)];
    // Angles grow anticlockwise with y up, so a clockwise sweep is negative.
    const float sweep = (image.fillClockwise ? -360.0f : 360.0f) * amount;
    // Corners (at 45 + 90k degrees) strictly inside the sweep keep the fan on the rect's edges.
    float angles[6];
    // The start, up to four corners and the end make at most six angles; with the centre that is
    // seven points of fan[9].
    int count = 0;
    angles[count++] = start;
    const float direction = image.fillClockwise ? -1.0f : 1.0f;
    // The first corner past the start in the sweep's direction; the 1e-3 steps over a corner lying
    // on the start itself. Clockwise from the top (90), floor(44.999 / 90) = 0 gives 45, the
    // top-right corner, and a quarter fill uses the angles 90, 45 and 0.
    float corner = image.fillClockwise ? 45.0f + 90.0f * std::floor((start - 45.0f - 1e-3f) / 90.0f)
                                       : 45.0f + 90.0f * std::ceil((start - 45.0f + 1e-3f) / 90.0f);
    for (int k = 0; k < 4 && std::abs(corner - start) < std::abs(sweep); ++k, corner += 90.0f * direction)
        angles[count++] = corner;
    angles[count++] = start + sweep;
    Vector2 fan[9];
    fan[0] = rect.center();
    for (int i = 0; i < count; ++i) {
        const float a = glm::radians(angles[i]);
        Vector2 d{std::cos(a), std::sin(a)};
        // Pushes the direction out from the unit circle to the unit square: at 45 degrees (0.707,
        // 0.707) becomes (1, 1), which the half sizes then carry to the rect's corner.
        d /= std::max(std::abs(d.x), std::abs(d.y));
        fan[i + 1] = rect.center() + Vector2{d.x * rect.width * 0.5f, d.y * rect.height * 0.5f};
    }
    Polygon(fan, count + 1, rect, uv0, uv1, image.color, image.rotationDegrees, pivot, image.mirrored);
}

void Renderer::FallbackText(std::string_view text, Vector2 topLeft, float fontSize, const Color& color) {
    UseTexture(nullptr);
    const float px = fontSize / BitmapFont::kCellHeight;
    float x = topLeft.x;
    for (size_t i = 0; i < text.size();) {
        // The loop has no step of its own: NextCodepoint moves i past the character it decodes.
        const uint32_t cp = NextCodepoint(text, i);
        const auto glyph = BitmapFont::Glyph(cp);
        for (int col = 0; col < BitmapFont::kGlyphWidth; ++col) {
            const uint8_t bits = glyph[col];
            for (int row = 0; row < BitmapFont::kGlyphHeight;) {
                if (!((bits >> row) & 1)) {
                    ++row;
                    continue;
                }
                // Set bits that follow each other in a column become one quad: bits 0 to 2 give a
                // single bar three font pixels tall instead of three squares.
                int end = row;
                while (end < BitmapFont::kGlyphHeight && ((bits >> end) & 1)) ++end;
                const float x0 = x + col * px, x1 = x0 + px;
                // Rows count downwards below one blank row. A run from row 0 to end 3 reaches from
                // 1 to 4 font pixels below topLeft.y.
                const float y1 = topLeft.y - (1 + row) * px, y0 = topLeft.y - (1 + end) * px;
                const Vector2 quad[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
                Polygon(quad, 4, {x0, y0, px, px}, {0, 0}, {1, 1}, color, 0, {0, 0});
                row = end;
            }
        }
        x += BitmapFont::kCellWidth * px;
    }
}

void Renderer::DrawText(const TextDraw& td) {
    const ClipRect& clip = clipStack_.empty() ? baseClip_ : clipStack_.back();
    if (clip.Empty() || td.text.empty() || td.color.a <= 0 || td.fontSize <= 0) return;
    const TextLayout& layout = text_->Layout(td.text, td.fontSize, td.bold, td.wrap ? td.rect.width : 0);
    const float height = layout.height();
    float top = td.rect.y + td.rect.height;  // TextVAlign::Top
    // `top` is the upper edge of the text, with y up. A text 20 high in a rect at y = 100 with
    // height 60 gets 100 + 30 + 10 = 140.
    if (td.valign == TextVAlign::Middle) top = td.rect.y + td.rect.height * 0.5f + height * 0.5f;
    if (td.valign == TextVAlign::Bottom) top = td.rect.y + height;

    // Text is rasterised at its size on the output, so it stays sharp at other window sizes. Size
    // 15 at scale 1.5 is 22.5, rounded to 23, and the stretch of 0.978 brings it back to its exact
    // size.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(td.fontSize * passBox_.scale)));
    // Output pixels per texture pixel: 1 unless the size had to be rounded.
    const float stretch = td.fontSize * passBox_.scale / static_cast<float>(pixelSize);
    // Warping moves glyphs one by one, which the bitmap fallback path does not do, so fallback
    // text is drawn unwarped.
    if (td.warp && *td.warp && !text_->usingFallback()) {
        WarpedText(td, layout, top, pixelSize);
        return;
    }
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        const float lineTop = top - static_cast<float>(li) * layout.lineHeight;
        float left = td.rect.x;
        if (td.align == TextAlign::Center) left = td.rect.x + (td.rect.width - line.width) * 0.5f;
        if (td.align == TextAlign::Right) left = td.rect.x + td.rect.width - line.width;
        for (size_t ri = line.firstRun; ri < line.firstRun + line.runCount; ++ri) {
            const TextRun& run = layout.runs[ri];
            Color color = td.color;
            if (run.hasColor) {
                color = ToColor(run.color);
                // The run's colour replaces the text's, but the text's alpha still counts, so
                // fading a text fades its coloured runs too.
                color.a *= td.color.a;
            }
            if (text_->usingFallback()) {
                FallbackText(run.text, {left + run.x, lineTop}, td.fontSize, color);
                continue;
            }
            const TextRenderer::RunTexture tex = text_->Texture(run.text, pixelSize, run.bold);
            if (!tex.texture) continue;
            // Whole output pixels keep glyph edges sharp.
            Vector2 o = passBox_.ToOutput({left + run.x, lineTop});
            o = {std::round(o.x), std::round(o.y)};
            const float w = static_cast<float>(tex.width) * stretch,
                        h = static_cast<float>(tex.height) * stretch;
            UseTexture(tex.texture);
            const int base = VertexCount();
            // These corners are already output pixels with y down, and v runs from the texture's
            // top, so they need neither passBox_ nor the turned v of Polygon.
            Vertex(o, color, {0, 0});
            Vertex({o.x + w, o.y}, color, {1, 0});
            Vertex({o.x + w, o.y + h}, color, {1, 1});
            Vertex({o.x, o.y + h}, color, {0, 1});
            Triangle(base, base + 1, base + 2);
            Triangle(base, base + 2, base + 3);
        }
    }
}

void Renderer::WarpedText(const TextDraw& td, const TextLayout& layout, float top, int pixelSize) {
    // What GlyphBox does not carry about a glyph. pieces[i] and boxes[i] describe the same glyph,
    // so both lists must be filled together.
    struct Piece {
        SDL_Texture* texture;
        Color color;
        float u0, u1;       // across the run's texture
        float top, bottom;  // reference pixels
    };
    // Reference pixels per texture pixel.
    const float k = td.fontSize / static_cast<float>(pixelSize);
    std::vector<Piece> pieces;
    std::vector<GlyphBox> boxes;
    // Lines and runs are placed as in DrawText, so a glyph with no offset or rotation lands where
    // plain text would, apart from the rounding to whole pixels.
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        const float lineTop = top - static_cast<float>(li) * layout.lineHeight;
        float left = td.rect.x;
        if (td.align == TextAlign::Center) left = td.rect.x + (td.rect.width - line.width) * 0.5f;
        if (td.align == TextAlign::Right) left = td.rect.x + td.rect.width - line.width;
        for (size_t ri = line.firstRun; ri < line.firstRun + line.runCount; ++ri) {
            const TextRun& run = layout.runs[ri];
            Color color = td.color;
            if (run.hasColor) {
                color = ToColor(run.color);
                color.a *= td.color.a;
            }
            const TextRenderer::RunTexture tex = text_->Texture(run.text, pixelSize, run.bold);
            if (!tex.texture || tex.width <= 0) continue;
            const TextRenderer::RunGlyphs glyphs = text_->Glyphs(run.text, pixelSize, run.bold);
            // `edges` has one entry more than there are glyphs, because neighbours share an edge:
            // glyph g lies between edges[g] and edges[g + 1].
            for (size_t g = 0; g < glyphs.firstByte.size(); ++g) {
                const int e0 = glyphs.edges[g], e1 = glyphs.edges[g + 1];
                const char c = run.text[glyphs.firstByte[g]];
                if (e1 <= e0 || c == ' ' || c == '\t') continue;  // blanks have nothing to warp
                const float x0 = left + run.x + static_cast<float>(e0) * k;
                const float x1 = left + run.x + static_cast<float>(e1) * k;
                boxes.push_back({x0, x1, lineTop - static_cast<float>(glyphs.ascent) * k});
                pieces.push_back({tex.texture, color, static_cast<float>(e0) / static_cast<float>(tex.width),
                                  static_cast<float>(e1) / static_cast<float>(tex.width), lineTop,
                                  lineTop - static_cast<float>(tex.height) * k});
            }
        }
    }
    // Text of blanks alone leaves no boxes, and front() below needs one.
    if (boxes.empty()) return;
    float minX = boxes.front().left, maxX = boxes.front().right;
    for (const GlyphBox& b : boxes) {
        minX = std::min(minX, b.left);
        maxX = std::max(maxX, b.right);
    }
    // One pose for each box, in the same order. minX and maxX span all lines, so the warp sees the
    // text as a whole.
    std::vector<GlyphPose> poses(boxes.size());
    (*td.warp)(boxes, minX, maxX, poses);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const GlyphBox& b = boxes[i];
        const Piece& p = pieces[i];
        // A glyph turns about the middle of its baseline and is then shifted, both in reference
        // pixels, before the mapping to the output.
        const Vector2 pivot{(b.left + b.right) * 0.5f, b.baseline};
        const float rad = poses[i].rotationDegrees * 0.017453292f;  // degrees to radians
        const float cs = std::cos(rad), sn = std::sin(rad);
        auto place = [&](float x, float y) {
            const float dx = x - pivot.x, dy = y - pivot.y;
            return passBox_.ToOutput({pivot.x + dx * cs - dy * sn + poses[i].offset.x,
                                      pivot.y + dx * sn + dy * cs + poses[i].offset.y});
        };
        // The glyphs of a run are neighbours in the list and share its texture, so they still go
        // out as one batch.
        UseTexture(p.texture);
        const int base = VertexCount();
        Vertex(place(b.left, p.top), p.color, {p.u0, 0});
        Vertex(place(b.right, p.top), p.color, {p.u1, 0});
        Vertex(place(b.right, p.bottom), p.color, {p.u1, 1});
        Vertex(place(b.left, p.bottom), p.color, {p.u0, 1});
        Triangle(base, base + 1, base + 2);
        Triangle(base, base + 2, base + 3);
    }
}

Vector2 Renderer::MeasureText(const std::string& text, float fontSize, bool bold) {
    if (fontSize <= 0) return {0, 0};
    return text_->Measure(text, fontSize, bold);
}

Vector2 Renderer::MeasureWrappedText(const std::string& text, float fontSize, bool bold, float wrapWidth) {
    if (fontSize <= 0 || text.empty()) return {0, 0};
    const TextLayout& layout = text_->Layout(text, fontSize, bold, wrapWidth);
    return {layout.width, layout.height()};
}

void Renderer::PushClip(const UiRect& rect) {
    // Pending geometry was drawn under the outer clip and must not be cut by this one.
    Flush();
    const Vector2 a = passBox_.ToOutput({rect.x, rect.y + rect.height});  // top-left in output pixels
    const Vector2 b = passBox_.ToOutput({rect.x + rect.width, rect.y});
    // Rounds the edges and not the sizes, so two clips that share an edge in the layout share it
    // in output pixels too.
    const int32_t x0 = static_cast<int32_t>(std::lround(a.x)), y0 = static_cast<int32_t>(std::lround(a.y));
    const int32_t x1 = static_cast<int32_t>(std::lround(b.x)), y1 = static_cast<int32_t>(std::lround(b.y));
    const ClipRect& outer = clipStack_.empty() ? baseClip_ : clipStack_.back();
    ClipRect c;
    c.x = std::max(x0, outer.x);
    c.y = std::max(y0, outer.y);
    // A nested clip can only narrow the one around it. When the two do not meet the size goes
    // negative: 150..200 inside 0..100 gives x = 150 and w = -50, which ApplyClip turns into 0.
    c.w = std::min(x1, outer.x + outer.w) - c.x;
    c.h = std::min(y1, outer.y + outer.h) - c.y;
    // `outer` may refer into the stack and this push can move its storage, so everything needed
    // from it is read before.
    clipStack_.push_back(c);
    ApplyClip();
}

void Renderer::PopClip() {
    if (clipStack_.empty()) {
        // An extra pop is reported and ignored. The pass's own clip is kept in baseClip_, off the
        // stack, so it cannot be popped.
        Log::Assert("Renderer: PopClip() called more often than PushClip()");
        return;
    }
    Flush();
    clipStack_.pop_back();
    ApplyClip();
}

// ---------------------------------------------------------------- read back

Texture2D Renderer::ReadPixels() {
    // For a window, read before Present: SDL leaves the back buffer undefined after presenting.
    Flush();
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer_);
    // A null frameTarget_ means the window or the surface itself. With a scaled-down frame the
    // picture comes back at that smaller size.
    SDL_SetRenderTarget(renderer_, frameTarget_);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // The whole output: the world reaches past the layout's area to the window's edges.
    SDL_Rect r{0, 0, outW, outH};
    if (r.w <= 0 || r.h <= 0) {
        SDL_SetRenderTarget(renderer_, previousTarget);
        return {};
    }
    readback_.resize(static_cast<size_t>(r.w) * r.h * 4);
    const int rc = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ABGR8888, readback_.data(), r.w * 4);
    // Put back before the result is looked at, so a failed read also leaves the target as it was.
    SDL_SetRenderTarget(renderer_, previousTarget);
    if (rc != 0) {
        Log::Error(std::string("Renderer: reading the frame back failed (") + SDL_GetError() + ")");
        return {};
    }
    Texture2D picture(r.w, r.h, "screenshot");
    auto pixels = picture.Pixels();
    // Turns the rows upside down, as RenderCameraToTarget does, because a Texture2D starts at its
    // bottom row.
    for (int row = 0; row < r.h; ++row)
        std::memcpy(&pixels[static_cast<size_t>(r.h - 1 - row) * r.w],
                    &readback_[static_cast<size_t>(row) * r.w * 4], static_cast<size_t>(r.w) * 4);
    return picture;
}

Result<void> Renderer::CaptureScreenshot(const std::filesystem::path& path) {
    const Texture2D picture = ReadPixels();
    // ReadPixels reports failure as an empty picture, so this test is enough; errors in writing
    // the file come back from SavePng.
    if (picture.Empty()) return Result<void>::Fail("the frame could not be read back");
    return SavePng(picture, path);
}

}  // namespace engine
