/*
 * Runs the resource store against real files in two temporary roots, covering loads by path, the
 * cache, background requests, unloading and prefetching. The store is static, so the fixture
 * resets it before and after each test. Background requests finish inside Update, so those tests
 * start a request, call Update and then look at the request, the callback count and the cache.
 * Root order matters: the authored folder is listed first and hides equal paths in the generated
 * one.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ResourceTestSupport.h"

namespace engine {
namespace {

using testing::ErrorLines;
using testing::PositionTexture;
using testing::TempFolder;

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::Reset();
        // Two roots: the first shadows the second.
        authored_.WritePng("Tattoos/Page1/Anchor.png", PositionTexture(4, 3));
        authored_.WritePng("Shared.png", PositionTexture(2, 2));
        // Same path as the 2 by 2 picture above but 9 by 9, so the width alone tells which root
        // answered.
        generated_.WritePng("Shared.png", PositionTexture(9, 9));
        generated_.WritePng("Generated/Only.png", PositionTexture(3, 5));
        authored_.WriteText("Data/Level.json", "{\"a\": 1}");
        authored_.WriteText("Data/Level.txt", "shadowed by the json");
        generated_.WriteText("Strings/Note.txt", "hello");
        // The file is found by its ending, so it is the decoding that fails and not the search.
        authored_.WriteText("Broken.png", "this is not a picture");
        Resources::SetRoots({authored_.path(), generated_.path()});
    }
    // Runs before the fixture's members are destroyed, so the store is reset while both folder
    // objects are still alive.
    void TearDown() override { Resources::Reset(); }

    // Updates until the request is done (non-blocking mode), with a generous time limit.
    template <class T>
    static void UpdateUntilDone(const std::shared_ptr<ResourceRequest<T>>& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Running out of time only ends the loop, so callers have to assert isDone themselves. The
        // steady clock keeps the limit valid when the system time is changed.
        while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
            Resources::Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    TempFolder authored_;
    TempFolder generated_;
};

TEST_F(ResourcesTest, LoadsSpritesFromTheFirstRootThatHasThem) {
    const auto anchor = Resources::Load<Sprite>("Tattoos/Page1/Anchor");
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->Name(), "Anchor");
    EXPECT_EQ(anchor->rect(), (PixelRect{0, 0, 4, 3}));
    // Compares every pixel, so a flip made in only one of saving and loading shows up here.
    EXPECT_EQ(anchor->texture()->GetPixels32(), PositionTexture(4, 3).GetPixels32());

    EXPECT_EQ(Resources::Load<Texture2D>("Shared")->width(), 2);  // authored wins
    // Exists only in the second root, so the search has to go on after the first one fails.
    EXPECT_EQ(Resources::Load<Sprite>("Generated/Only")->texture()->height(), 5);
}

TEST_F(ResourcesTest, SamePathGivesTheSameObjectAndSpriteAndTextureShareThePicture) {
    const auto sprite = Resources::Load<Sprite>("Tattoos/Page1/Anchor");
    // Comparing shared_ptr values compares addresses: an equal copy of the sprite would not pass.
    EXPECT_EQ(Resources::Load<Sprite>("Tattoos/Page1/Anchor"), sprite);
    // Other spellings of the same path are the same entry.
    EXPECT_EQ(Resources::Load<Sprite>("./Tattoos//Page1/Anchor"), sprite);
    EXPECT_EQ(Resources::Load<Sprite>("Tattoos\\Page1\\Anchor"), sprite);

    EXPECT_EQ(Resources::Load<Texture2D>("Tattoos/Page1/Anchor"), sprite->texture());
    const auto texture = Resources::Load<Texture2D>("Shared");
    EXPECT_EQ(Resources::Load<Sprite>("Shared")->texture(), texture);
    // Two paths, each asked for as a sprite and as a texture, make 4 entries. The respelled paths
    // must have added none.
    EXPECT_EQ(Resources::CachedCount(), 4u);
}

TEST_F(ResourcesTest, FailuresLogOneLineNamingThePathAndReturnNull) {
    struct Case {
        const char* path;
        // A fragment of the expected message, so the rest of the wording may change freely.
        const char* reasonHas;
    };
    const Case cases[] = {
        {"Tattoos/Page1/Missing", "no .png file"},
        {"Tattoos/Page1/Anchor.png", "no .png file"},  // paths carry no extension
        {"Broken", "not a PNG"},
        {"../outside", "'..'"},
        {"Tattoos/../../etc/passwd", "'..'"},
        {"/etc/passwd", "absolute"},
        {"", "empty"},
        {"Data/Level", "no .png file"},  // a text file is not a picture
    };
    for (const Case& c : cases) {
        // A new listener for each case keeps the count of 1 to this path alone.
        ErrorLines errors;
        EXPECT_EQ(Resources::Load<Sprite>(c.path), nullptr) << c.path;
        // Has to be fatal, because the checks below read lines[0], which does not exist when
        // nothing was logged.
        ASSERT_EQ(errors.lines.size(), 1u) << c.path;
        // The path must stand in quotes just as the caller wrote it. For the empty path that means
        // two quotes in a row.
        EXPECT_NE(errors.lines[0].find("'" + std::string(c.path) + "'"), std::string::npos)
            << errors.lines[0];
        EXPECT_NE(errors.lines[0].find(c.reasonHas), std::string::npos) << errors.lines[0];
    }
    // A failure is not cached: the file appearing later is found.
    authored_.WritePng("Tattoos/Page1/Missing.png", PositionTexture(1, 1));
    EXPECT_NE(Resources::Load<Sprite>("Tattoos/Page1/Missing"), nullptr);

    // The file is still on disk, so the reason logged has to be the empty root list and not a
    // missing picture.
    Resources::SetRoots({});
    ErrorLines errors;
    EXPECT_EQ(Resources::Load<Texture2D>("Shared"), nullptr);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("no resource roots"), std::string::npos) << errors.lines[0];
}

TEST_F(ResourcesTest, LoadTextPrefersJsonThenTxt) {
    EXPECT_EQ(Resources::LoadText("Data/Level"), "{\"a\": 1}");
    // Only a .txt exists here, and only in the second root, so both the ending and the root fall
    // back.
    EXPECT_EQ(Resources::LoadText("Strings/Note"), "hello");

    ErrorLines errors;
    // A missing text and a refused path both give nullopt, and together they log two lines.
    EXPECT_EQ(Resources::LoadText("Strings/Missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("../Strings/Note"), std::nullopt);
    EXPECT_EQ(errors.lines.size(), 2u);

    const std::string_view png[] = {".png"};
    // Locate returns the full path in the first root that has the file; the ending comes from the
    // caller.
    EXPECT_EQ(Resources::Locate("Shared", png), authored_.path() / "Shared.png");
    EXPECT_EQ(Resources::Locate("Nope", png), std::nullopt);
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnTheFirstUpdateAndCallsBackOnce) {
    int calls = 0;
    std::shared_ptr<Sprite> received;
    auto request =
        Resources::LoadAsync<Sprite>("Tattoos/Page1/Anchor", [&](const std::shared_ptr<Sprite>& sprite) {
            ++calls;
            received = sprite;
        });
    // However long the worker takes, nothing completes before Update.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), 0.0f);
    EXPECT_EQ(request->asset(), nullptr);
    // A picture enters the cache during Update, not when the worker has finished decoding it.
    EXPECT_EQ(Resources::CachedCount(), 0u);

    // Completion is deterministic unless switched off, so a single Update has to finish the
    // request and no polling is needed.
    Resources::Update();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(received, nullptr);
    // The callback and the request must hand out the same object, or two owners would work on
    // different sprites.
    EXPECT_EQ(received, request->asset());
    EXPECT_EQ(received->Name(), "Anchor");
    EXPECT_EQ(Resources::Load<Sprite>("Tattoos/Page1/Anchor"), received);  // it was cached

    // A finished request must have left the pending list, otherwise this second Update would call
    // back again.
    Resources::Update();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Resources::PendingRequests(), 0u);
}

TEST_F(ResourcesTest, AsyncRequestsInOneFrameShareOneObjectAndFailuresCallBackWithNull) {
    // Loaded up front so that the request for the same path meets an entry already in the cache.
    const auto cached = Resources::Load<Texture2D>("Shared");
    auto again = Resources::LoadAsync<Texture2D>("Shared");
    auto first = Resources::LoadAsync<Sprite>("Generated/Only");
    auto second = Resources::LoadAsync<Sprite>("Generated/Only");
    int failures = 0;
    // Adds 1 for null and 100 for an object, so a total of 1 proves both a single call and a null
    // argument.
    auto missing = Resources::LoadAsync<Sprite>(
        "Nowhere", [&](const std::shared_ptr<Sprite>& s) { failures += s == nullptr ? 1 : 100; });
    // Starts listening after the requests were made, so the one line counted below is not logged
    // by LoadAsync itself.
    ErrorLines errors;
    Resources::Update();
    EXPECT_TRUE(again->isDone() && first->isDone() && second->isDone() && missing->isDone());
    EXPECT_EQ(again->asset(), cached);
    ASSERT_NE(first->asset(), nullptr);
    // Neither sprite was cached when the two requests began, so the second to complete has to pick
    // up the result of the first.
    EXPECT_EQ(first->asset(), second->asset());
    EXPECT_EQ(failures, 1);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("'Nowhere'"), std::string::npos);
}

TEST_F(ResourcesTest, RequestStartedInACallbackWaitsForTheNextUpdate) {
    std::shared_ptr<ResourceRequest<Sprite>> inner;
    // The callback runs inside Update, so this adds to the pending requests while they are being
    // worked through.
    auto outer = Resources::LoadAsync<Sprite>("Shared", [&](const std::shared_ptr<Sprite>&) {
        inner = Resources::LoadAsync<Sprite>("Tattoos/Page1/Anchor");
    });
    Resources::Update();
    ASSERT_TRUE(outer->isDone());
    ASSERT_NE(inner, nullptr);
    // If new requests joined the running Update, callbacks that keep starting loads could stop it
    // from ever returning.
    EXPECT_FALSE(inner->isDone());
    Resources::Update();
    EXPECT_TRUE(inner->isDone());
    EXPECT_NE(inner->asset(), nullptr);
}

TEST_F(ResourcesTest, NonBlockingModeStillCompletesOnlyInsideUpdate) {
    // With this off, one Update may come before the worker is ready, hence the polling helper
    // below.
    Resources::SetDeterministicCompletion(false);
    int calls = 0;
    auto request = Resources::LoadAsync<Texture2D>("Tattoos/Page1/Anchor",
                                                   [&](const std::shared_ptr<Texture2D>&) { ++calls; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The picture may well be decoded by now, but no Update has run, so the request must not show
    // it.
    EXPECT_FALSE(request->isDone());
    UpdateUntilDone(request);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->asset(), Resources::Load<Texture2D>("Tattoos/Page1/Anchor"));
}

TEST_F(ResourcesTest, DroppedHandleStillCachesAndResetDropsPendingWithoutCallbacks) {
    // The returned handle is dropped at once, so the store itself has to keep the request alive
    // until Update.
    Resources::LoadAsync<Sprite>("Shared");
    Resources::Update();
    // The sprite counts as one entry. Its texture adds none of its own until someone asks for it
    // as a Texture2D.
    EXPECT_EQ(Resources::CachedCount(), 1u);

    bool called = false;
    Resources::LoadAsync<Sprite>("Generated/Only", [&](const std::shared_ptr<Sprite>&) { called = true; });
    Resources::Reset();
    // Shows that Reset dropped the callback for good and did not merely delay it to the next
    // Update.
    Resources::Update();
    EXPECT_FALSE(called);
    EXPECT_EQ(Resources::PendingRequests(), 0u);
}

TEST_F(ResourcesTest, UnloadMakesHoldersSeeTheAssetGoneAndTheNextLoadReloads) {
    const auto sprite = Resources::Load<Sprite>("Tattoos/Page1/Anchor");
    const std::weak_ptr<Sprite> weak = sprite;
    EXPECT_TRUE(Resources::IsLoaded(sprite));
    EXPECT_TRUE(Resources::IsLoaded(weak));

    EXPECT_TRUE(Resources::Unload(sprite));
    EXPECT_FALSE(Resources::IsLoaded(sprite));  // gone, though our shared_ptr keeps the memory
    // The sprite variable keeps the weak pointer from expiring, so false here comes from the
    // store's own record.
    EXPECT_FALSE(Resources::IsLoaded(weak));
    // Returns false the second time because there is no entry left to remove.
    EXPECT_FALSE(Resources::Unload(sprite));

    const auto reloaded = Resources::Load<Sprite>("Tattoos/Page1/Anchor");
    ASSERT_NE(reloaded, nullptr);
    // The old sprite is still held, so its address cannot be reused and a different pointer proves
    // a real reload.
    EXPECT_NE(reloaded, sprite);
    EXPECT_TRUE(Resources::IsLoaded(reloaded));
    EXPECT_FALSE(Resources::IsLoaded(sprite));

    // By path: the sprite and the texture of that path both go.
    const auto texture = Resources::Load<Texture2D>("Tattoos/Page1/Anchor");
    EXPECT_TRUE(Resources::UnloadAsset("Tattoos/Page1/Anchor"));
    EXPECT_FALSE(Resources::IsLoaded(reloaded));
    EXPECT_FALSE(Resources::IsLoaded(texture));
    EXPECT_FALSE(Resources::UnloadAsset("Tattoos/Page1/Anchor"));

    // Objects the store never loaded, and null, are never "loaded".
    EXPECT_FALSE(Resources::IsLoaded(std::make_shared<Texture2D>(1, 1)));
    EXPECT_FALSE(Resources::IsLoaded(std::shared_ptr<Sprite>{}));
    EXPECT_FALSE(Resources::Unload(std::shared_ptr<Sprite>{}));

    // New roots: everything from the old ones is gone.
    const auto shared = Resources::Load<Sprite>("Shared");
    Resources::SetRoots({generated_.path()});
    EXPECT_FALSE(Resources::IsLoaded(shared));
    // Width 9 is the second root's picture; 2 would mean the old cache entry had survived the
    // change of roots.
    EXPECT_EQ(Resources::Load<Sprite>("Shared")->rect().width, 9);
}

TEST_F(ResourcesTest, UnloadUnusedAssetsKeepsWhatSomeoneHolds) {
    const auto held = Resources::Load<Sprite>("Shared");
    (void)Resources::Load<Texture2D>("Shared");  // held through the sprite's texture
    (void)Resources::Load<Sprite>("Generated/Only");
    (void)Resources::Load<Texture2D>("Tattoos/Page1/Anchor");
    (void)Resources::Load<Sprite>("Tattoos/Page1/Anchor");  // shares the texture; nobody holds either

    // Five entries are cached: two for Shared, one for Generated/Only and two for the anchor. The
    // held sprite keeps itself and its texture, which leaves 3. The anchor texture is in use by
    // the cached anchor sprite, so a single pass that met the texture first would free only 2.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 3);
    EXPECT_TRUE(Resources::IsLoaded(held));
    EXPECT_TRUE(Resources::IsLoaded(held->texture()));
    EXPECT_EQ(Resources::CachedCount(), 2u);
}

TEST_F(ResourcesTest, UnloadDuringAPendingLoadStillCompletesWithALiveAsset) {
    const auto before = Resources::Load<Sprite>("Shared");
    auto request = Resources::LoadAsync<Sprite>("Shared");  // served from memory...
    Resources::Unload(before);                              // ...which goes before it completes
    Resources::Update();
    ASSERT_NE(request->asset(), nullptr);
    // The request must not revive the unloaded sprite, which the variable above still holds; it
    // gets a new object that the store knows.
    EXPECT_NE(request->asset(), before);
    EXPECT_TRUE(Resources::IsLoaded(request->asset()));
}

// A prefetched picture is the one Load gives, taken from the workers once (not decoded again);
// prefetching a cached or already prefetched picture starts nothing; a broken or missing one is
// reported by the Load that follows, with the same line as without a prefetch.
TEST_F(ResourcesTest, PrefetchedPicturesAreWhatLoadGives) {
    EXPECT_TRUE(Resources::Prefetch("Tattoos/Page1/Anchor"));
    EXPECT_FALSE(Resources::Prefetch("Tattoos/Page1/Anchor")) << "already asked for";
    // Broken and missing files are accepted like good ones, because the failure comes out only at
    // the Load.
    EXPECT_TRUE(Resources::Prefetch("Broken"));
    EXPECT_TRUE(Resources::Prefetch("Missing"));
    EXPECT_FALSE(Resources::Prefetch("../outside")) << "a refused path starts nothing";
    // The anchor, Broken and Missing make 3; the repeated and the refused call add nothing.
    EXPECT_EQ(Resources::PrefetchedCount(), 3u);

    const auto anchor = Resources::Load<Sprite>("Tattoos/Page1/Anchor");
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->texture()->GetPixels32(), PositionTexture(4, 3).GetPixels32());
    EXPECT_EQ(anchor->Name(), "Anchor");
    // Load took the anchor out of the prefetched pictures, which leaves Broken and Missing.
    EXPECT_EQ(Resources::PrefetchedCount(), 2u);
    EXPECT_FALSE(Resources::Prefetch("Tattoos/Page1/Anchor")) << "cached now";

    // The first block uses up the two prefetched failures, so the second repeats the same loads
    // with nothing prefetched and the logged lines can be compared whole.
    std::vector<std::string> withPrefetch, without;
    {
        ErrorLines errors;
        EXPECT_EQ(Resources::Load<Sprite>("Broken"), nullptr);
        EXPECT_EQ(Resources::Load<Sprite>("Missing"), nullptr);
        withPrefetch = errors.lines;
    }
    {
        ErrorLines errors;
        EXPECT_EQ(Resources::Load<Sprite>("Broken"), nullptr);
        EXPECT_EQ(Resources::Load<Sprite>("Missing"), nullptr);
        without = errors.lines;
    }
    EXPECT_EQ(withPrefetch.size(), 2u);
    EXPECT_EQ(withPrefetch, without);
    EXPECT_EQ(Resources::PrefetchedCount(), 0u);
}

// A folder's pictures in every root, sub-folders included, each once; text files are not pictures.
// A background load takes a prefetched picture too; what nobody loaded goes with the unused assets.
TEST_F(ResourcesTest, PrefetchFolderAndWhatBecomesOfUnclaimedPictures) {
    authored_.WritePng("Tattoos/Page2/Rose.png", PositionTexture(5, 5));
    generated_.WritePng("Tattoos/Page1/Anchor.png", PositionTexture(7, 7));  // shadowed
    authored_.WriteText("Tattoos/notes.txt", "not a picture");
    // The anchor lies in both roots but counts once, the rose adds one and the text file none,
    // which makes 2.
    EXPECT_EQ(Resources::PrefetchFolder("Tattoos/"), 2u);
    EXPECT_EQ(Resources::PrefetchFolder("Tattoos"), 0u) << "all already asked for";
    EXPECT_EQ(Resources::PrefetchFolder("Nowhere"), 0u);

    Resources::SetDeterministicCompletion(false);
    auto rose = Resources::LoadAsync<Texture2D>("Tattoos/Page2/Rose");
    UpdateUntilDone(rose);
    ASSERT_TRUE(rose->isDone());
    ASSERT_NE(rose->asset(), nullptr);
    EXPECT_EQ(rose->asset()->GetPixels32(), PositionTexture(5, 5).GetPixels32());
    // The background load claimed the rose, so only the anchor is left.
    EXPECT_EQ(Resources::PrefetchedCount(), 1u);

    (void)Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::PrefetchedCount(), 0u);
    // Nothing is prefetched any more, so this decodes from disk. Width 7 would be the shadowed
    // picture.
    EXPECT_EQ(Resources::Load<Texture2D>("Tattoos/Page1/Anchor")->width(), 4) << "the first root still wins";
}

}  // namespace
}  // namespace engine
