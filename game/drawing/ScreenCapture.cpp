#include "game/drawing/ScreenCapture.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"
#include "game/core/GameLayers.h"
#include "game/drawing/CompletitionChecker.h"
#include "game/drawing/Drawable.h"

namespace {

const Drawable* Canvas() {
    return Drawable::Instance.get();
}

// 8 bits to the 4 bits a 16-bit RGBA texture keeps per channel, and back to 8 for storage.
uint8_t Quantise4(uint8_t v) {
    return static_cast<uint8_t>(((v * 15 + 127) / 255) * 17);
}

}  // namespace

void ScreenCapture::OnEnable() {
    StopAllRoutines();
    // Every run of ours was just stopped (or ended with the component switched off), so no
    // answer is on its way.
    waitingForScore = false;
    StartRoutine(FeedbackLoop());
}

void ScreenCapture::OnDisable() {
    StopAllRoutines();
    waitingForScore = false;
}

engine::Routine ScreenCapture::FeedbackLoop() {
    co_await engine::Until([] { return Canvas() != nullptr; });
    for (;;) {
        // A round: once the player has drawn, no score is pending and the canvas takes strokes, a score is
        // taken after the delay.
        co_await engine::Until([] {
            const Drawable* canvas = Canvas();
            return canvas && canvas->StartedDrawing();
        });
        co_await engine::Until([this] { return !waitingForScore; });
        co_await engine::Until([] {
            const Drawable* canvas = Canvas();
            return canvas && canvas->Can_Draw;
        });
        // A prompt that switched the canvas off during the wait sends the loop back to
        // waiting for the canvas: no score is taken while the player cannot draw.
        co_await engine::Seconds(kFeedbackDelay);
        if (const Drawable* canvas = Canvas(); !canvas || !canvas->Can_Draw) continue;
        StartScoring();
    }
}

void ScreenCapture::StartScoring() {
    CompletitionChecker* checker = completitionChecker.get();
    if (!checker) {
        engine::Log::Error("ScreenCapture: no completion checker; no live feedback");
        return;
    }
    const engine::ui::Image* reference = refImage.get();
    const engine::SpriteRenderer* drawing = drawImg.get();
    std::shared_ptr<engine::Texture2D> referenceTexture =
        reference && reference->sprite ? reference->sprite->texture() : nullptr;
    std::shared_ptr<engine::Texture2D> drawingTexture =
        drawing && drawing->sprite ? drawing->sprite->texture() : nullptr;
    if (drawingTexture) drawingTexture = LiveDrawing(drawingTexture);
    // Set before the run starts: a run without a picture answers at once, inside StartRoutine.
    waitingForScore = true;
    const Drawable* canvas = Canvas();
    StartRoutine(checker->CheckCompletition(
        std::move(referenceTexture), std::move(drawingTexture),
        // An answer about a drawing cleared since (Redo) only unblocks the loop.
        [self = engine::Ref<ScreenCapture>(this), resets = canvas ? canvas->Resets() : 0u](float score) {
            auto* capture = self.get();
            if (!capture) return;
            const Drawable* now = Canvas();
            if (now && now->Resets() != resets) {
                capture->waitingForScore = false;
                return;
            }
            capture->OnScore(score);
        },
        false));
}

// The stroke in progress lives on layer2 until the finger lifts; a long scribble must show on
// the customer's face before it ends. Pixels as the commit would take them (alpha above 0.9).
std::shared_ptr<engine::Texture2D> ScreenCapture::LiveDrawing(
    const std::shared_ptr<engine::Texture2D>& committed) {
    const Drawable* canvas = Canvas();
    const engine::Texture2D* pending = canvas ? canvas->layer2.get() : nullptr;
    if (!pending || pending->width() != committed->width() || pending->height() != committed->height())
        return committed;
    if (!liveDrawing_ || liveDrawing_->width() != committed->width() ||
        liveDrawing_->height() != committed->height())
        liveDrawing_ =
            std::make_shared<engine::Texture2D>(committed->width(), committed->height(), "LiveDrawing");
    const auto from = committed->Pixels();
    const auto over = pending->Pixels();
    auto to = liveDrawing_->Pixels();
    for (size_t i = 0; i < to.size(); ++i) to[i] = over[i].a > 229 ? over[i] : from[i];
    return liveDrawing_;
}

void ScreenCapture::OnScore(float score) {
    if (!gameObject().ActiveInHierarchy()) return;
    waitingForScore = false;
    if (score == 0 || std::isnan(score)) return;
    using Emoji = GameEvents::EmojiType;
    const Emoji emoji = score > kLoveAbove      ? Emoji::Love
                        : score > kLikeAbove    ? Emoji::Like
                        : score > kAnnoyedAbove ? Emoji::Annoyed
                                                : Emoji::Mad;
    GameEvents::Publish(GameEvents::ShowEmoji{emoji});
}

// ---------------------------------------------------------------- snapshots

void ScreenCapture::SetTarget() {
    engine::Camera* camera = cam.get();
    if (!camera) {
        engine::Log::Error("ScreenCapture: no camera; no snapshot");
        return;
    }
    mRenderTexture = std::make_shared<engine::RenderTexture>(ImageSize, ImageSize, "ScreenCapture");
    // Only the drawing is on the snapshot layer while the camera renders. The object goes
    // back to the layer it came from.
    engine::Object* drawing = drawImg ? &drawImg->gameObject() : nullptr;
    const int32_t layer = drawing ? drawing->layer : 0;
    if (drawing) drawing->layer = GameLayers::ScreenCap;
    camera->targetTexture = mRenderTexture;
    camera->Render();
    if (drawing) drawing->layer = layer;
    OnPostRender();
}

void ScreenCapture::OnPostRender() {
    if (!mRenderTexture) return;
    const engine::Texture2D& rendered = *mRenderTexture->texture();
    auto picture = std::make_shared<engine::Texture2D>(rendered.width(), rendered.height(), "ScreenCapture");
    auto from = rendered.Pixels();
    auto to = picture->Pixels();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        to[i] = {Quantise4(from[i].r), Quantise4(from[i].g), Quantise4(from[i].b), Quantise4(from[i].a)};
    picture->Apply();
    if (engine::Camera* camera = cam.get()) camera->targetTexture = nullptr;
    auto sprite = engine::Sprite::Create(
        picture, engine::PixelRect{0, 0, picture->width(), picture->height()}, engine::Vector2(0, 0));
    if (!originalResult)
        originalResult = std::move(sprite);
    else
        drawResult = std::move(sprite);
    mRenderTexture.reset();
}
