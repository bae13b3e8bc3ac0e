// The image cache against a loopback server: shared loads, the disk cache and its names,
// pruning, broken files, and the addresses it refuses.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/crypto/Digest.h"
#include "engine/render/ImageSprites.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Files.h"
#include "src/app/DownloadedSprite.h"
#include "src/app/ImageDownloader.h"
#include "src/foundation/InstanceManager.h"
#include "tests/src/app/documents/DocumentServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using documenttest::DocumentServer;

// Gives each test its own server, data folder, engine and, on demand, cache component. Loads make
// progress only while the engine is stepped, so a test that waits for an answer goes through
// StepUntil. The disk cache lives in the temporary folder and survives Fresh(), which is how a
// second run of the game is imitated within one test.
class ImageDownloaderTest : public testing::Test {
protected:
    // The server speaks plain http, which the downloader refuses unless this setting is on.
    ImageDownloaderTest() {
        engine::DataFolder::SetPath(folder_.Path());
        ImageDownloader::allowLoopbackHttp() = true;
    }
    // Both settings are static and would leak into later tests. The body runs before the members
    // are destroyed, so the singletons go while the engine is alive, and the data path is cleared
    // before its folder disappears.
    ~ImageDownloaderTest() override {
        ImageDownloader::allowLoopbackHttp() = false;
        InstanceManager::Reset();
        engine::DataFolder::SetPath({});
    }

    /// A PNG of `size` x `size` pixels.
    std::string Png(int size) {
        // One opaque red record is rendered through the engine's own PNG writer, so the bytes are
        // a real image. The drawing test further down relies on the colour.
        engine::DrawList frame{size, size, {engine::DrawRecord{}}};
        frame.records[0].color = {1, 0, 0, 1};
        fs::path path = folder_.Path() / ("made" + std::to_string(size) + ".png");
        EXPECT_TRUE(engine::SaveFramePng(frame, path).Ok());
        auto bytes = engine::Files::ReadText(path);
        // The file was only a way to get the bytes; removing it keeps the data folder to what the
        // cache itself writes.
        fs::remove(path);
        return bytes.Value();
    }
    /// Registers for `url`, steps until its callback ran and unregisters; the image it got.
    CachedTexture Fetch(ImageDownloader& cache, const std::string& url) {
        // The callback writes to these locals by reference, so its registration must end before
        // the method returns. A refused or failed load also has to call back, with a null texture;
        // silence fails the test when the wait bound passes.
        bool called = false;
        CachedTexture got;
        int32_t token = cache.DownloadImage(url, [&](const CachedTexture& texture) {
            called = true;
            got = texture;
        });
        EXPECT_TRUE(documenttest::StepUntil(engine_, [&] { return called; })) << url;
        // Callers still read the result's width after this, so the returned texture must stay
        // usable without its registration.
        cache.UnregisterLoadedTexture(token);
        return got;
    }
    int Gets(const std::string& path) {
        int n = 0;
        // Each comparison adds 0 or 1. The server records the path without the query, so a request
        // for "/art/Hero.PNG?v=2" counts under "/art/Hero.PNG".
        for (const auto& request : server_.Requests()) n += request == "GET " + path;
        return n;
    }
    /// The cache under test, made on first use as the game's spine makes its own.
    ImageDownloader& Cache() {
        // Creating the component also starts the cache, which prunes old files; a test that
        // prepares the cache folder has to do so before its first call here.
        if (!cache_) cache_ = engine::Handle<ImageDownloader>(
                         engine::GameObject::Create("Images")->AddComponent<ImageDownloader>());
        return *cache_.Get();
    }
    /// Forgets the component, as the next run of the game would start without it.
    ImageDownloader& Fresh() {
        // The whole game object is destroyed, and the frame must be stepped before the new
        // component is made, or the old one would still exist beside it. Images in memory go with
        // it, while the files on disk stay.
        if (ImageDownloader* old = cache_.Get()) {
            engine::Destroy(&old->gameObject());
            engine_.Step();  // the destroyed component goes at the end of the frame
        }
        cache_ = nullptr;
        return Cache();
    }

    DocumentServer server_;
    testsupport::TempFolder folder_;
    engine::Engine engine_;  // after the server, so its client goes first and closes its connections
    engine::Handle<ImageDownloader> cache_;
};

TEST_F(ImageDownloaderTest, TwoRegistrationsWhileLoadingShareOneRequestAndOneImage) {
    testsupport::LogCapture capture;
    server_.Serve("/art/banner.png", Png(16));
    ImageDownloader& cache = Cache();
    const std::string url = server_.Root() + "/art/banner.png";
    std::vector<CachedTexture> got;
    // Neither call is followed by a frame until both are registered, so the second finds the load
    // still pending and joins it.
    int32_t first = cache.DownloadImage(url, [&](const CachedTexture& t) { got.push_back(t); });
    int32_t second = cache.DownloadImage(url, [&](const CachedTexture& t) { got.push_back(t); });
    // Tokens count up by one per registration, even when two registrations share a load.
    EXPECT_EQ(second, first + 1);
    EXPECT_TRUE(cache.IsPending(url));
    ASSERT_TRUE(documenttest::StepUntil(engine_, [&] { return got.size() == 2; }));
    EXPECT_EQ(Gets("/art/banner.png"), 1);
    ASSERT_NE(got[0], nullptr);
    // Compares the texture handles, not the pixels: both listeners must hold the same image.
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->width, 16);
    EXPECT_FALSE(cache.IsPending(url));
    EXPECT_TRUE(capture.Contains("Url being downloaded, adding to listeners | " + url));

    // A third registration gets the loaded image at once.
    CachedTexture third;
    // No frame is stepped before the check, so the callback has to run inside DownloadImage.
    int32_t token = cache.DownloadImage(url, [&](const CachedTexture& t) { third = t; });
    EXPECT_EQ(third, got[0]);

    // The image is held by three registrations: first, second and token. It stays loaded after two
    // are released, in whatever order they were made, and goes with the third.
    cache.UnregisterLoadedTexture(first);
    cache.UnregisterLoadedTexture(token);
    EXPECT_NE(cache.LoadedTexture(url), nullptr) << "one registration remains";
    cache.UnregisterLoadedTexture(second);
    EXPECT_EQ(cache.LoadedTexture(url), nullptr);
    // Releasing a token twice changes nothing and is only logged.
    cache.UnregisterLoadedTexture(second);
    EXPECT_TRUE(capture.Contains("Tried to unregister a loaded texture but token " + std::to_string(second) +
                                 " was invalid"));
}

TEST_F(ImageDownloaderTest, ACachedImageIsNamedByTheUrlsHashAndReadFromDiskNextTime) {
    server_.Serve("/art/Hero.PNG", Png(16));
    // The query and the upper-case extension are there to separate two rules: the hash covers the
    // whole address with its query, the extension comes from the path alone.
    const std::string url = server_.Root() + "/art/Hero.PNG?v=2";
    ASSERT_NE(Fetch(Cache(), url), nullptr);
    // Computed instead of written out, because the server's port is part of the address and
    // differs between runs.
    const std::string hash = engine::ToHex(engine::Digest::Sha256({reinterpret_cast<const uint8_t*>(url.data()), url.size()}));
    const fs::path file = folder_.Path() / "ImageCache" / (hash + ".png");
    ASSERT_TRUE(engine::Files::Exists(file)) << "lower-cased extension of the path, query left out";

    // Later, with the file aged by a month: read from it, and its time renewed.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24 * 30));
    // Thirty days is well inside the ninety-day limit, so the prune at the new component's start
    // leaves the file alone.
    CachedTexture again = Fetch(Fresh(), url);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width, 16);
    EXPECT_EQ(Gets("/art/Hero.PNG"), 1) << "the second run read the cache";
    // The file's modification time serves as its time of last use. Without the renewal an image
    // shown daily would still be pruned ninety days after its download.
    EXPECT_GT(fs::last_write_time(file), fs::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST_F(ImageDownloaderTest, FilesUnusedForNinetyDaysArePrunedWhenTheCacheStarts) {
    // The folder is filled by hand before the first Cache() call, since pruning happens at the
    // start of the component.
    const fs::path cacheFolder = folder_.Path() / "ImageCache";
    ASSERT_TRUE(engine::Files::CreateDirectories(cacheFolder).Ok());
    const auto now = fs::file_time_type::clock::now();
    for (const char* name : {"old.png", "recent.png"})
        ASSERT_TRUE(engine::Files::WriteAtomic(cacheFolder / name, std::string_view("x")).Ok());
    // Ages of 91 and 89 days lie one day to either side of the limit, so a limit off by more than
    // a day fails one of the two checks.
    fs::last_write_time(cacheFolder / "old.png", now - std::chrono::hours(24 * 91));
    fs::last_write_time(cacheFolder / "recent.png", now - std::chrono::hours(24 * 89));
    testsupport::LogCapture capture;
    // The checks follow without a frame in between: pruning has to be finished when the component
    // has been added.
    Cache();
    EXPECT_FALSE(engine::Files::Exists(cacheFolder / "old.png"));
    EXPECT_TRUE(engine::Files::Exists(cacheFolder / "recent.png"));
    EXPECT_TRUE(capture.Contains(
        "Cached image old.png has not been accessed for a sufficiently long period of time.  Deleting..."));
}

TEST_F(ImageDownloaderTest, ABrokenCacheFileIsReplacedByAFreshDownload) {
    testsupport::LogCapture capture;
    server_.Serve("/art/a.png", Png(16));
    const std::string url = server_.Root() + "/art/a.png";
    const fs::path file = ImageDownloader::CachePath(url);
    ASSERT_TRUE(engine::Files::CreateDirectories(fs::path(file).parent_path()).Ok());
    // Two ways of being broken: a PNG that decodes but has the size that marks a broken image, and
    // bytes that do not decode at all.
    for (const std::string& broken : {Png(ImageDownloader::BROKEN_IMAGE_SIZE), std::string("not an image")}) {
        ASSERT_TRUE(engine::Files::WriteAtomic(file, std::string_view(broken)).Ok());
        // A fresh component has no image in memory and must look at the file. The download of the
        // first round replaced that file, which is why each round writes its broken one again.
        CachedTexture texture = Fetch(Fresh(), url);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, 16);
    }
    // One request for each of the two broken files; a count of 1 would mean that one of them had
    // been accepted.
    EXPECT_EQ(Gets("/art/a.png"), 2);
    EXPECT_TRUE(capture.Contains("Cached version of \"" + url + "\" appears broken  Re-downloading..."));
}

TEST_F(ImageDownloaderTest, AnImageWithoutExtensionIsHandedOutButNeverCached) {
    testsupport::LogCapture capture;
    server_.Serve("/art/noext", Png(16));
    ASSERT_NE(Fetch(Cache(), server_.Root() + "/art/noext"), nullptr);
    // The path's last part has no dot, so no image format can be chosen for a file. The picture is
    // still decoded from the downloaded bytes and reaches the caller.
    auto files = engine::Files::ListFiles(folder_.Path() / "ImageCache");
    ASSERT_TRUE(files.Ok());
    EXPECT_TRUE(files.Value().empty());
    EXPECT_TRUE(capture.Contains("Unable to save image as encoding method is not known for extension ."));
}

TEST_F(ImageDownloaderTest, RefusedAndFailedLoadsAnswerWithoutAnImageAndCanBeRetried) {
    testsupport::LogCapture capture;
    ImageDownloader& cache = Cache();
    // One byte over the cap, the smallest body that has to be refused.
    server_.Serve("/art/big.png", std::string(ImageDownloader::MAX_IMAGE_BYTES + 1, 'x'));
    ImageDownloader::allowLoopbackHttp() = false;
    const std::string plain = server_.Root() + "/art/plain.png";
    struct Case {
        std::string url;
        bool allowLoopback;
    } cases[] = {
        {plain, false},                                              // http is never fetched by default
        {"http://localhost:1/art/x.png", true},                      // the test setting is for 127.0.0.1 only
        {"ftp://127.0.0.1/x.png", true},
        {server_.Root() + "/art/missing.png", true},                 // 404
        {server_.Root() + "/art/big.png", true},                     // over the size cap
    };
    for (const Case& c : cases) {
        // Set anew for each case, since the first needs the default refusal and the others must
        // get past it to reach their own reason for failing.
        ImageDownloader::allowLoopbackHttp() = c.allowLoopback;
        EXPECT_EQ(Fetch(cache, c.url), nullptr) << c.url;
        // A failed address must not stay pending, or a later request would wait on a load that is
        // no longer running.
        EXPECT_FALSE(cache.IsPending(c.url)) << c.url;
    }
    // The address is refused before any connection is made: the server was running and saw
    // nothing.
    EXPECT_EQ(Gets("/art/plain.png"), 0);
    EXPECT_TRUE(capture.Contains("Could not retrieve file at " + plain + ".  Error: only https addresses are fetched."));

    // The failed address loads once it is served.
    ImageDownloader::allowLoopbackHttp() = true;
    // Same address as the 404 case, on the same component, so a failure must not be remembered.
    server_.Serve("/art/missing.png", Png(16));
    EXPECT_NE(Fetch(cache, server_.Root() + "/art/missing.png"), nullptr);

    // With no address there is nothing to register: the token is 0 and, unlike for a failed load,
    // the callback does not run.
    EXPECT_EQ(cache.DownloadImage("", [](const CachedTexture&) { ADD_FAILURE() << "called for no url"; }), 0);
    EXPECT_TRUE(capture.Contains("Called download image, but url was null"));
}

// ---- a sprite slot showing a picture by address ----------------------------------------------------

TEST_F(ImageDownloaderTest, ASpriteSlotShowsTheDownloadedPictureOrElseItsFallback) {
    // The three bodies take the slot down different paths: a picture, a download that succeeds but
    // does not decode, and one that exceeds the size cap.
    server_.Serve("/art/event.png", Png(16));
    server_.Serve("/art/text.png", "<html>not a picture</html>");
    server_.Serve("/art/huge.png", std::string(ImageDownloader::MAX_IMAGE_BYTES + 1, 'x'));
    struct Case {
        std::string url;
        bool picture;  // else the fallback
    } cases[] = {
        {server_.Root() + "/art/event.png", true},
        {server_.Root() + "/art/text.png", false},
        {server_.Root() + "/art/huge.png", false},
        {server_.Root() + "/art/missing.png", false},
        {"http://example.org/art/event.png", false},  // not https: refused
    };
    for (const Case& c : cases) {
        engine::GameObject* item = engine::GameObject::Create("Banner");
        auto* sprite = item->AddComponent<engine::SpriteRenderer>();
        DownloadedSprite slot;
        int answers = 0;
        slot.Show(&Cache(), c.url, engine::Handle<engine::SpriteRenderer>(sprite), "Events", "eventBanner_0",
                  [&](const CachedTexture&) { ++answers; });
        // Checked before any frame is stepped, so the fallback must be set within Show and not
        // when the answer comes.
        EXPECT_EQ(sprite->SpriteName(), "eventBanner_0") << "the fallback shows while loading: " << c.url;
        // Equality with 1 also covers failures: the slot's callback has to run there too,
        // otherwise the wait ends at its bound.
        ASSERT_TRUE(documenttest::StepUntil(engine_, [&] { return answers == 1; })) << c.url;
        EXPECT_EQ(slot.ShowsPicture(), c.picture) << c.url;
        if (c.picture) {
            EXPECT_EQ(sprite->Collection(), "RuntimeImages") << c.url;
            EXPECT_EQ(sprite->SpriteName(), ImageDownloader::SpriteName(c.url)) << c.url;
        } else {
            EXPECT_EQ(sprite->Collection(), "Events") << c.url;
            EXPECT_EQ(sprite->SpriteName(), "eventBanner_0") << c.url;
        }
        // Released while the renderer still exists; the step afterwards carries out the
        // destruction before the next case makes its own item.
        slot.Release();
        engine::Destroy(item);
        engine_.Step();
    }
}

TEST_F(ImageDownloaderTest, ALoadedPictureIsDrawnAsASpriteUntilItsLastSlotLetsGo) {
    server_.Serve("/art/red.png", Png(16));
    const std::string url = server_.Root() + "/art/red.png";
    // The library's key is the collection and the sprite name joined by a slash, the same pair
    // that a slot gives its renderer.
    const std::string key = "RuntimeImages/" + ImageDownloader::SpriteName(url);
    engine::GameObject* item = engine::GameObject::Create("Banners");
    auto* first = item->AddComponent<engine::SpriteRenderer>();
    auto* second = item->AddComponent<engine::SpriteRenderer>();
    DownloadedSprite a, b;
    a.Show(&Cache(), url, engine::Handle<engine::SpriteRenderer>(first), "Events", "fallback");
    ASSERT_TRUE(documenttest::StepUntil(engine_, [&] { return a.ShowsPicture(); }));
    // The second slot gets the loaded picture at once, with no second request.
    b.Show(&Cache(), url, engine::Handle<engine::SpriteRenderer>(second), "Events", "fallback");
    EXPECT_TRUE(b.ShowsPicture());
    EXPECT_EQ(Gets("/art/red.png"), 1);
    // Showing the same address again keeps the picture loaded.
    a.Show(&Cache(), url, engine::Handle<engine::SpriteRenderer>(first), "Events", "fallback");
    EXPECT_TRUE(a.ShowsPicture());
    EXPECT_EQ(Gets("/art/red.png"), 1);
    ASSERT_TRUE(engine::SpriteLibrary::Exists(key));

    // Drawn from the picture's own pixels (red), not as a placeholder.
    engine::DrawList frame{16, 16, {engine::DrawRecord{}, engine::DrawRecord{}}};
    frame.records[0].color = {0, 0, 1, 1};
    frame.records[1].kind = engine::DrawKind::Sprite;
    frame.records[1].sprite = key;
    frame.records[1].color = {1, 1, 1, 1};
    frame.records[1].rect = {0, 0, 16, 16};
    const fs::path shot = folder_.Path() / "shot.png";
    ASSERT_TRUE(engine::SaveFramePng(frame, shot).Ok());
    auto decoded = engine::DecodeImage(engine::AsBytes(engine::Files::ReadText(shot).Value()));
    ASSERT_TRUE(decoded);
    const engine::Image& drawn = decoded.Value();
    // Offset of pixel (8, 8) at four bytes a pixel: with a width of 16 that is (8 * 16 + 8) * 4 =
    // 544, so red is read at 544 and blue at 546. If the sprite were not drawn, the blue
    // background would fail both checks.
    const size_t centre = (size_t(8) * size_t(drawn.width) + 8) * 4;
    EXPECT_GT(drawn.rgba[centre], 200);
    EXPECT_LT(drawn.rgba[centre + 2], 50);

    a.Release();
    EXPECT_TRUE(engine::SpriteLibrary::Exists(key)) << "the other slot still shows it";
    b.Release();
    // The last release removes the library entry and the pixels behind it together, so no sprite
    // name is left pointing at a missing image.
    EXPECT_FALSE(engine::SpriteLibrary::Exists(key));
    EXPECT_EQ(engine::ImageSprites::Find(key), nullptr);
}

TEST_F(ImageDownloaderTest, ASlotGoneBeforeTheAnswerIsNotDrawnInto) {
    server_.Serve("/art/late.png", Png(16));
    const std::string url = server_.Root() + "/art/late.png";
    engine::GameObject* item = engine::GameObject::Create("Banner");
    auto* sprite = item->AddComponent<engine::SpriteRenderer>();
    {
        // The slot ends before any frame has run, so the answer can only arrive after it is gone.
        DownloadedSprite slot;
        slot.Show(&Cache(), url, engine::Handle<engine::SpriteRenderer>(sprite), "Events", "fallback");
    }
    CachedTexture later = Fetch(Cache(), url);  // the load the gone slot started completes
    ASSERT_NE(later, nullptr);
    // The renderer itself is still alive here, so its handle would not stop a late answer; the
    // slot's own end has to.
    EXPECT_EQ(sprite->SpriteName(), "fallback");
}

TEST(ImageDownloaderNames, ExtensionsComeFromThePathInLowerCase) {
    struct Case {
        const char* url;
        const char* extension;
    } cases[] = {
        {"https://x.example/a/b.PNG", ".png"},     {"https://x.example/a/b.jpeg?size=2", ".jpeg"},
        {"https://x.example/a.b/c", ""},           {"https://x.example/a/b.tga#top", ".tga"},
        {"https://x.example", ""},                 {"https://x.example/a/b", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageDownloader::UrlExtension(c.url), c.extension) << c.url;
}

}  // namespace
