// Pictures that let their pixels go once uploaded, and bring them back on any read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/resources/Texture2D.h"
#include "tests/engine/resources/ResourceTestSupport.h"

namespace engine {
namespace {

using testing::ErrorLines;
using testing::PositionTexture;
using testing::TempFolder;

// A texture holding the position picture, with a source that gives it back and counts reloads.
struct Releasable {
    Texture2D texture = PositionTexture(5, 4);
    std::vector<Color32> original = texture.GetPixels32();
    int reloads = 0;
    Releasable() {
        texture.SetReloadSource([this] {
            ++reloads;
            return original;
        });
    }
};

TEST(Texture2DRelease, EveryReadBringsThePixelsBackAndPinsThem) {
    // Each accessor on a released picture must see the same pixels as before the release.
    const std::vector<std::pair<const char*, std::function<Color32(Texture2D&)>>> reads = {
        {"GetPixel32", [](Texture2D& t) { return t.GetPixel32(3, 2); }},
        {"GetPixels32", [](Texture2D& t) { return t.GetPixels32()[2 * 5 + 3]; }},
        {"Pixels", [](Texture2D& t) { return t.Pixels()[2 * 5 + 3]; }},
        {"const Pixels", [](Texture2D& t) { return std::as_const(t).Pixels()[2 * 5 + 3]; }},
        {"GetPixels", [](Texture2D& t) { return ToColor32(t.GetPixels()[2 * 5 + 3]); }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        Releasable r;
        const Color32 expected = r.original[2 * 5 + 3];
        ASSERT_TRUE(r.texture.ReleasePixels());
        EXPECT_TRUE(r.texture.pixelsReleased());
        EXPECT_FALSE(r.texture.Empty());
        EXPECT_EQ(r.texture.width(), 5);
        EXPECT_EQ(read(r.texture), expected);
        EXPECT_EQ(r.reloads, 1);
        // Read once, the pixels stay: a span handed out must not dangle.
        EXPECT_FALSE(r.texture.ReleasePixels());
        EXPECT_FALSE(r.texture.pixelsReleased());
    }
}

TEST(Texture2DRelease, KeptWhenReadWrittenChangedOrWithoutASource) {
    const std::vector<std::pair<const char*, std::function<void(Releasable&)>>> cases = {
        {"read before", [](Releasable& r) { (void)r.texture.GetPixel32(0, 0); }},
        {"written",
         [](Releasable& r) {
             r.texture.SetPixel32(0, 0, Color32{1, 2, 3, 4});
         }},
        {"marked changed", [](Releasable& r) { r.texture.ApplyRows(0, 1); }},
        {"no source", [](Releasable& r) { r.texture.SetReloadSource({}); }},
    };
    for (const auto& [name, before] : cases) {
        SCOPED_TRACE(name);
        Releasable r;
        before(r);
        EXPECT_FALSE(r.texture.ReleasePixels());
        EXPECT_FALSE(r.texture.pixelsReleased());
    }
}

TEST(Texture2DRelease, UploadReadsDoNotPinAndSetPixelsWritesOverAReleasedPicture) {
    Releasable r;
    ASSERT_TRUE(r.texture.ReleasePixels());
    // The renderer's read brings them back without pinning: it may let them go again.
    EXPECT_EQ(r.texture.PixelsForUpload()[7], r.original[7]);
    EXPECT_TRUE(r.texture.ReleasePixels());
    std::vector<Color32> fresh(20, Color32{9, 9, 9, 9});
    r.texture.SetPixels32(fresh);
    EXPECT_EQ(r.texture.GetPixel32(4, 3), (Color32{9, 9, 9, 9}));
    EXPECT_FALSE(r.texture.ReleasePixels());
}

TEST(Texture2DRelease, ASourceThatFailsReadsAsTransparentWithOneLine) {
    Texture2D texture = PositionTexture(3, 3);
    texture.SetReloadSource([] { return std::vector<Color32>(2); });  // the file changed size
    ASSERT_TRUE(texture.ReleasePixels());
    ErrorLines errors;
    EXPECT_EQ(texture.GetPixel32(1, 1), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(texture.Pixels().size(), 9u);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("could not be read again"), std::string::npos);
}

TEST(Texture2DRelease, LoadedPicturesReloadFromTheirFile) {
    Resources::Reset();
    TempFolder root;
    root.WritePng("Art/Pic.png", PositionTexture(6, 5));
    Resources::SetRoots({root.path()});
    auto texture = Resources::Load<Texture2D>("Art/Pic");
    ASSERT_TRUE(texture);
    // The decoder's own writes do not count as a read.
    ASSERT_TRUE(texture->ReleasePixels());
    const Texture2D expected = PositionTexture(6, 5);
    EXPECT_EQ(texture->GetPixels32(), expected.GetPixels32());
    Resources::Reset();
}

}  // namespace
}  // namespace engine
