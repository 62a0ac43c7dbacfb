#pragma once
// Shared pieces of the render, physics, audio and window tests: a clean engine per test,
// solid-colour sprites, and pictures saved for a look when PARLOUR_RENDER_TEST_OUT names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/headless/EngineSystems.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Png.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"

namespace engine::render_testing {

inline constexpr Color32 kRed{230, 40, 40, 255};
inline constexpr Color32 kGreen{40, 200, 80, 255};
inline constexpr Color32 kBlue{40, 90, 230, 255};
inline constexpr Color32 kYellow{250, 210, 40, 255};

inline std::shared_ptr<Texture2D> SolidTexture(Color32 color, int32_t width = 8, int32_t height = 8) {
    auto texture = std::make_shared<Texture2D>(width, height, "solid");
    for (Color32& p : texture->Pixels()) p = color;
    texture->Apply();
    return texture;
}

// A sprite of `units` x `units` world units in one colour, pivot at the centre.
inline std::shared_ptr<Sprite> SolidSprite(Color32 color, float units = 1.0f) {
    return Sprite::Create(SolidTexture(color), {0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f / units);
}

// Colours within a few steps per channel: linear filtering rounds differently across paths.
inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 4) {
    const auto d = [](uint8_t a, uint8_t b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)); };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
           << int(actual.a) << "), wanted (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ", " << int(expected.a) << ")";
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        LayerMask::Reset();
        Runtime::Get().CreateScene("Test");
    }
    void TearDown() override { ResetEngine(); }

    static Object& Make(const std::string& name, Vector3 position = {0, 0, 0}, Object* parent = nullptr) {
        Object& o = CreateObject(name, parent);
        o.transform().localPosition = position;
        return o;
    }
    static Camera& MakeCamera(Vector3 position, Vector3 eulerDegrees = {0, 0, 0}, Object* parent = nullptr) {
        Object& o = Make("Camera", position, parent);
        o.tag = "MainCamera";
        o.transform().SetLocalEulerAngles(eulerDegrees);
        return o.AddComponent<Camera>();
    }
    static SpriteRenderer& MakeSprite(const std::string& name, Color32 color, Vector3 position,
                                      float units = 1.0f) {
        Object& o = Make(name, position);
        auto& sr = o.AddComponent<SpriteRenderer>();
        sr.sprite = SolidSprite(color, units);
        return sr;
    }
};

// Saves a picture for a human to look at, only when asked.
inline void SaveForLook(const Texture2D& picture, const std::string& name) {
    const char* folder = std::getenv("PARLOUR_RENDER_TEST_OUT");
    if (!folder || !*folder) return;
    const auto saved = SavePng(picture, std::filesystem::path(folder) / (name + ".png"));
    EXPECT_TRUE(saved) << saved.error;
}

}  // namespace engine::render_testing
