/*
 * Builds the gun's object tree and the pictures shown in it. Build makes the fixed part, a brush
 * with an empty model holder and a pen tip; CreateModel then adds a skin's picture under a holder,
 * shifted so that the needle's tip sits at the model's origin. The needle position and the pen-tip
 * sprite are each made on first use and kept for the rest of the run.
 */
#include "game/drawing/TattooGun.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "game/drawing/GunShake.h"

TattooGunParts TattooGun::Build(engine::Object* parent) {
    engine::Runtime& rt = engine::Runtime::Get();
    TattooGunParts parts;
    parts.brush = &rt.CreateObject("TattooGun", parent);
    parts.brush->transform().localPosition = {0, 0, -5};
    parts.gunModelHolder = &rt.CreateObject("GunModelHolder", parts.brush);
    engine::Object& tip = rt.CreateObject("PenTip", parts.brush);
    auto& renderer = tip.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = PenTipSprite();
    renderer.sortingOrder = kPenTipSortingOrder;
    // This is the PenTip's renderer, not the brush's own transform; the canvas scales and tints
    // the dot through it.
    parts.brushLocation = &renderer;
    return parts;
}

namespace {

// The gun pictures are side views with the needle tip at a point the art generator records in
// Guns/guns.json ("model.pivot", normalised); the gun is placed by that point.
engine::Vector2 NeedleTipPivot() {
    // The file is read once, on the first call, so later edits to it show only after a restart.
    // Without the file or a two-number pivot, the picture's centre is used.
    static const engine::Vector2 pivot = [] {
        engine::Vector2 p{0.5f, 0.5f};
        if (auto text = engine::Resources::LoadText("Guns/guns")) {
            // With exceptions turned off, text that is not JSON gives a discarded value, which the
            // object test below turns into an empty model.
            const auto j = nlohmann::json::parse(*text, nullptr, false);
            const auto model =
                j.is_object() ? j.value("model", nlohmann::json::object()) : nlohmann::json::object();
            const auto v = model.value("pivot", nlohmann::json::array());
            if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
                p = {v[0].get<float>(), v[1].get<float>()};
        }
        return p;
    }();
    return pivot;
}

}  // namespace

engine::Object& TattooGun::CreateModel(engine::Object& holder, std::shared_ptr<engine::Sprite> picture,
                                       const std::string& name) {
    if (picture && picture->texture()) {
        // Makes a new sprite over the same texture and rectangle, since only the pivot differs;
        // the caller's sprite keeps its own. A picture without a texture skips this and is shown
        // with the pivot it came with.
        picture = engine::Sprite::Create(picture->texture(), picture->rect(), NeedleTipPivot(),
                                         picture->pixelsPerUnit(), picture->Name());
    }
    engine::Object& model = engine::Runtime::Get().CreateObject(name, &holder);
    model.layer = holder.layer;  // the camera that draws the gun culls by layer
    auto& renderer = model.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = std::move(picture);
    renderer.sortingOrder = kModelSortingOrder;
    model.AddComponent<engine::Animator>().SetController(GunShake::GunController());
    return model;
}

std::shared_ptr<engine::Sprite> TattooGun::PenTipSprite() {
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        // 32 pixels at 200 per unit: 0.16 units. Soft one-pixel edge so the dot reads as round.
        constexpr int32_t kSize = 32;
        auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, "PenTip");
        const float r = kSize / 2.0f;
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t x = 0; x < kSize; ++x) {
                // Distance from the pixel's centre, hence the 0.5, to the disc's centre at 16.
                const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
                // Alpha falls from 1 to 0 over the last pixel of the radius: pixel (0, 15) lies
                // 15.51 away and gets 0.49, while the corner (0, 0) lies 21.9 away and is clamped
                // to 0.
                const float a = std::fmax(0.0f, std::fmin(1.0f, r - d));
                texture->SetPixel32(x, y, engine::ToColor32({1, 1, 1, a}));
            }
        texture->Apply();
        // The centred pivot keeps the dot on the needle's point at every scale. For a pen radius
        // of 8 the scale is 1, and 0.16 units cover 16 canvas pixels, the pen's diameter.
        return engine::Sprite::Create(texture, {0, 0, kSize, kSize}, {0.5f, 0.5f}, 200.0f, "PenTip");
    }();
    return sprite;
}
