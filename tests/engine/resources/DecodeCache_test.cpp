// Recent decodes kept by file: what comes back is the file as it is now, never what a holder drew
// into an earlier copy, and the memory stays inside the budget.
#include "engine/resources/DecodeCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ResourceTestSupport.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using testing::PositionTexture;
using testing::TempFolder;

constexpr size_t kPictureBytes = 16 * 16 * 4;

class DecodeCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DecodeCache::Clear();
        DecodeCache::SetBudget(8 * kPictureBytes);
    }
    void TearDown() override {
        DecodeCache::Clear();
        DecodeCache::SetBudget(0);
        Resources::Reset();
    }
    [[nodiscard]] std::filesystem::path Write(const char* name, const Texture2D& texture) const {
        folder.WritePng(name, texture);
        return folder.path() / name;
    }
    TempFolder folder;
};

TEST_F(DecodeCacheTest, AgainGivesAFreshCopyOfThePixelsAsDecoded) {
    const Texture2D original = PositionTexture(16, 16);
    const auto file = Write("a.png", original);
    auto first = DecodeCache::Load(file);
    ASSERT_TRUE(first) << first.error;
    EXPECT_TRUE(DecodeCache::Holds(file));
    first.value->SetPixel32(3, 4, Color32{1, 2, 3, 4});  // a holder draws into its copy

    const auto second = DecodeCache::Load(file);
    ASSERT_TRUE(second) << second.error;
    EXPECT_EQ(second.value->GetPixels32(), original.GetPixels32());
    EXPECT_EQ(second.value->name(), "a");
    EXPECT_EQ(DecodeCache::EntryCount(), 1u);
    EXPECT_EQ(DecodeCache::UsedBytes(), kPictureBytes);
}

TEST_F(DecodeCacheTest, ARewrittenFileDecodesAfresh) {
    const auto file = Write("a.png", PositionTexture(16, 16));
    ASSERT_TRUE(DecodeCache::Load(file));
    Texture2D changed = PositionTexture(16, 16);
    changed.SetPixel32(0, 0, Color32{9, 9, 9, 9});
    folder.WritePng("a.png", changed);  // same size, new contents
    const auto again = DecodeCache::Load(file);
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.value->GetPixel32(0, 0), (Color32{9, 9, 9, 9}));
    EXPECT_EQ(DecodeCache::EntryCount(), 1u) << "the old version is dropped, not kept beside the new";
}

TEST_F(DecodeCacheTest, TheBudgetDropsTheLeastRecentlyUsedAndKeepsNothingTooLarge) {
    DecodeCache::SetBudget(4 * kPictureBytes);
    std::vector<std::filesystem::path> files;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
        files.push_back(Write(name, PositionTexture(16, 16)));
    const auto large = Write("large.png", PositionTexture(32, 32));  // more than a quarter of the budget
    const auto &a = files[0], &b = files[1], &c = files[2], &d = files[3], &e = files[4];
    for (const auto& file : {a, b, c, d, a, e, large}) ASSERT_TRUE(DecodeCache::Load(file));
    EXPECT_FALSE(DecodeCache::Holds(b)) << "the least recently used goes first";
    for (const auto& file : {a, c, d, e}) EXPECT_TRUE(DecodeCache::Holds(file)) << file;
    EXPECT_FALSE(DecodeCache::Holds(large));
    EXPECT_EQ(DecodeCache::UsedBytes(), 4 * kPictureBytes);

    DecodeCache::SetBudget(2 * kPictureBytes);  // shrinking lets the oldest go at once
    EXPECT_TRUE(DecodeCache::Holds(a));
    EXPECT_TRUE(DecodeCache::Holds(e));
    EXPECT_EQ(DecodeCache::EntryCount(), 2u);
    DecodeCache::SetBudget(0);
    EXPECT_EQ(DecodeCache::EntryCount(), 0u);
    ASSERT_TRUE(DecodeCache::Load(a));
    EXPECT_FALSE(DecodeCache::Holds(a)) << "no budget, nothing kept";
}

TEST_F(DecodeCacheTest, FailuresAreNotKeptAndAFixedFileLoads) {
    folder.WriteText("bad.png", "not a picture");
    const auto file = folder.path() / "bad.png";
    EXPECT_FALSE(DecodeCache::Load(file));
    EXPECT_FALSE(DecodeCache::Holds(file));
    folder.WritePng("bad.png", PositionTexture(16, 16));
    EXPECT_TRUE(DecodeCache::Load(file));
}

// Through the store: a picture unloaded and loaded again is a new asset with the file's pixels,
// not the drawn-on pixels of the asset that went.
TEST_F(DecodeCacheTest, TheStoreLoadsANewAssetAfterAnUnload) {
    const Texture2D original = PositionTexture(16, 16);
    folder.WritePng("Pics/a.png", original);
    Resources::SetRoots({folder.path()});
    auto first = Resources::Load<Texture2D>("Pics/a");
    ASSERT_TRUE(first);
    first->SetPixel32(1, 1, Color32{0, 0, 0, 0});
    const Texture2D* firstAddress = first.get();
    ASSERT_TRUE(Resources::Unload(first));
    const auto second = Resources::Load<Texture2D>("Pics/a");
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), firstAddress);
    EXPECT_FALSE(Resources::IsLoaded(first));
    EXPECT_EQ(second->GetPixels32(), original.GetPixels32());
}

}  // namespace
}  // namespace engine
