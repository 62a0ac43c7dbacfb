// Resource references: the path rule, caching, background loads and unloading.
#include "game/library/ResourcesItem.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/resources/Png.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Resources;
using engine::Sprite;
using engine::Texture2D;
using VeskLibrary::DynamicResourcesItem;
using VeskLibrary::ResourcesItem;

// Checks references that turn an authored project path into a store path and load the asset behind
// it. The first tests cover the text rules alone; the fixture then writes a real PNG into a
// temporary folder and makes that folder the store's root. A reference keeps what it has loaded,
// while background loads finish only in Resources::Update, so tests call it by hand between asking
// and checking. The store is shared state and is reset around each test.
TEST(ResourcePathTest, TakesThePathBelowTheLastResourcesFolderWithoutExtension) {
    struct Case {
        const char* projectPath;
        std::optional<std::string> expected;
    };
    // The second row shows both cuts: the text after the last "Resources/" is "Skins/Gold.v2.png",
    // and dropping what follows the last dot leaves "Skins/Gold.v2".
    const Case cases[] = {
        {"Assets/Resources/Tattoos/a.png", "Tattoos/a"},
        {"Assets/Resources/Pack/Resources/Skins/Gold.v2.png", "Skins/Gold.v2"},  // last folder, last dot
        {"Resources/a.png", "a"},
        {"Assets/MyResources/a.png", "a"},             // a literal text match, as authored paths rely on
        {"Assets/Resources/Tattoos/a", std::nullopt},  // no extension
        {"Assets/Tattoos/a.png", std::nullopt},        // no Resources folder
        {"Assets/Resources", std::nullopt},            // nothing below it
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps one row's error out of the next row's count.
        testing_support::LogCapture log;
        EXPECT_EQ(DynamicResourcesItem::ResourcePath(c.projectPath), c.expected) << c.projectPath;
        EXPECT_EQ(log.ErrorCount(), c.expected ? 0 : 1) << c.projectPath << ": one error line when it fails";
    }
}

TEST(ResourcePathTest, NameIsTheFileNameWithoutFoldersAndExtension) {
    EXPECT_EQ(DynamicResourcesItem("Assets/Resources/Tattoos/PalmTree.png").Name(), "PalmTree");
    // Backslashes separate folders here too, and only the last extension goes.
    EXPECT_EQ(DynamicResourcesItem("Assets\\Resources\\Skins\\Gold.v2.png").Name(), "Gold.v2");
    EXPECT_EQ(DynamicResourcesItem("NoFolder").Name(), "NoFolder");
    EXPECT_EQ(ResourcesItem<Sprite>().type, "engine::Sprite");
}

class ResourcesItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "parlour-library-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer,
        // and the same string then holds the real path.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The file lies directly below the root, without "Assets/Resources", because the store is
        // asked for "Tattoos/Anchor".
        ASSERT_TRUE(engine::SavePng(Texture2D(4, 2), root_ / "Tattoos" / "Anchor.png"));
        Resources::Reset();
        Resources::SetRoots({root_});
    }
    void TearDown() override {
        Resources::Reset();
        std::error_code ec;
        // With an error code passed in, a failed removal does not throw out of the teardown.
        std::filesystem::remove_all(root_, ec);
    }

    std::filesystem::path root_;
    // Built before SetUp runs, when the file does not exist yet. That works because a reference
    // holds only its path until a load is asked for.
    ResourcesItem<Sprite> anchor{"Assets/Resources/Tattoos/Anchor.png"};
};

TEST_F(ResourcesItemTest, LoadCachesAndLoadAsyncAfterLoadAnswersAtOnce) {
    EXPECT_EQ(static_cast<std::shared_ptr<Sprite>>(anchor), nullptr) << "conversion does not load";
    const auto first = anchor.Load();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Anchor");
    EXPECT_EQ(anchor.Load(), first);
    EXPECT_EQ(static_cast<std::shared_ptr<Sprite>>(anchor), first);

    std::shared_ptr<Sprite> answered;
    // The sprite is already held, so the callback runs inside this call and no request is queued.
    anchor.LoadAsync([&](const std::shared_ptr<Sprite>& s) { answered = s; });
    EXPECT_EQ(answered, first) << "called back before any Resources::Update";
    EXPECT_EQ(Resources::PendingRequests(), 0u);
}

TEST_F(ResourcesItemTest, LoadAsyncCachesOnCompletion) {
    int calls = 0;
    std::shared_ptr<Sprite> answered;
    anchor.LoadAsync([&](const std::shared_ptr<Sprite>& s) {
        ++calls;
        answered = s;
    });
    // Nothing has been called yet: the request waits for the Update below.
    EXPECT_EQ(calls, 0);
    Resources::Update();
    ASSERT_EQ(calls, 1);
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(static_cast<std::shared_ptr<Sprite>>(anchor), answered) << "cached before the callback ran";

    // A copy taken mid-load does not get the result; a move target does.
    ResourcesItem<Sprite> moving{"Assets/Resources/Tattoos/Anchor.png"};
    // Dropping the asset from the store means the moved reference cannot simply be handed the
    // sprite loaded above.
    Resources::UnloadAsset("Tattoos/Anchor");
    moving.LoadAsync();
    // The move happens while the request is pending, so the result has to find its way to the new
    // object.
    ResourcesItem<Sprite> target = std::move(moving);
    Resources::Update();
    EXPECT_NE(static_cast<std::shared_ptr<Sprite>>(target), nullptr);
}

TEST_F(ResourcesItemTest, UnloadMakesTheNextLoadLoadAgain) {
    const auto first = anchor.Load();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(anchor.Unload());
    EXPECT_EQ(static_cast<std::shared_ptr<Sprite>>(anchor), nullptr) << "reports the asset as gone";
    const auto second = anchor.Load();
    ASSERT_NE(second, nullptr);
    // The local "first" still owns the old sprite, so its address cannot be reused and comparing
    // pointers really tells the two objects apart. The same goes for "second" below.
    EXPECT_NE(second, first) << "a fresh object from the store";

    // The store dropping the asset by itself counts as gone too.
    Resources::UnloadAsset("Tattoos/Anchor");
    EXPECT_NE(anchor.Load(), second);
}

TEST_F(ResourcesItemTest, EmptyBadAndMissingPathsLoadNothing) {
    testing_support::LogCapture log;
    ResourcesItem<Sprite> empty;
    EXPECT_EQ(empty.Load(), nullptr);
    bool called = false;
    empty.LoadAsync([&](const std::shared_ptr<Sprite>&) { called = true; });
    Resources::Update();
    EXPECT_FALSE(called) << "an empty path never calls back";
    // An empty path is a valid way to say "nothing", so it is not logged, unlike the path without
    // an extension below.
    EXPECT_EQ(log.ErrorCount(), 0);

    ResourcesItem<Sprite> noExtension{"Assets/Resources/Tattoos/Anchor"};
    EXPECT_EQ(noExtension.Load(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();

    ResourcesItem<Texture2D> missing{"Assets/Resources/Tattoos/Nothing.png"};
    int calls = 0;
    // Starts out non-null, so a null afterwards can only have come from the callback.
    std::shared_ptr<Texture2D> answered = std::make_shared<Texture2D>();
    missing.LoadAsync([&](const std::shared_ptr<Texture2D>& t) {
        ++calls;
        answered = t;
    });
    Resources::Update();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answered, nullptr) << "a failed load calls back with nothing";
    EXPECT_EQ(static_cast<std::shared_ptr<Texture2D>>(missing), nullptr);
}

}  // namespace
