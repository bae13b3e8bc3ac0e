#pragma once
// Loads images that the server names by URL (store banners, event art, announcements),
// keeps one decoded image per URL in memory while anyone is registered for it, and keeps a
// copy of every downloaded image in "ImageCache/" in the data folder, so later runs read the
// file instead of the network. Callers register for a URL with a callback, get a token, and
// hand the token back when their view goes away.
//
// A cache file is named by the SHA-256 of the URL (64 lower-case hex digits) and the URL
// path's extension in lower case; its last-write time is when it was last used, and files
// unused for 90 days are deleted when the component is created. Only https URLs are fetched
// (loopback http only with allowLoopbackHttp, for tests), and no image larger than
// MAX_IMAGE_BYTES is downloaded or read from the cache. A loaded image is also a sprite
// (SpriteName) until its last registration ends; DownloadedSprite shows one. The spine
// makes the game's one as a part of its own object (OfSpine).

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/render/Image.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

/// A loaded image, shared by every registration for its URL.
using CachedTexture = std::shared_ptr<const engine::Image>;

/// One registration for a URL; fixed at creation.
class ImageOwner {
public:
    using TextureCallback = std::function<void(const CachedTexture&)>;
    ImageOwner(std::string url, TextureCallback textureAction);

    std::string Url;
    TextureCallback TextureAction;
    int32_t Token;

private:
    // The last token handed out, for the engine's run.
    struct TokenCounter {
        int32_t last = 1;
    };
    static int32_t& LastToken() { return engine::RunState::Current().Get<TokenCounter>().last; }
};

class ImageDownloader : public engine::Component {
public:
    static constexpr std::string_view IMAGE_CACHE_FOLDER = "ImageCache/";
    static constexpr std::string_view PNG_FILE_EXTENSION = ".png";
    static constexpr std::string_view JPG_FILE_EXTENSION = ".jpg";
    static constexpr std::string_view JPEG_FILE_EXTENSION = ".jpeg";
    static constexpr std::string_view EXR_FILE_EXTENSION = ".exr";
    static constexpr std::string_view TGA_FILE_EXTENSION = ".tga";
    static constexpr std::chrono::hours cacheDeleteThreshold{24 * 90};
    /// The largest image fetched or read from the cache.
    static constexpr size_t MAX_IMAGE_BYTES = size_t(8) << 20;
    /// A decoded image of exactly this size in both directions is taken as broken.
    static constexpr int BROKEN_IMAGE_SIZE = 8;

    /// The game's cache: the spine's part, made with it; null without a spine.
    static ImageDownloader* OfSpine();

    /// Test-only: also fetch http URLs on 127.0.0.1. Off in every new engine.
    static bool& allowLoopbackHttp() { return engine::RunState::Current().Get<LoopbackSwitch>().allowed; }

    /// The data folder's "ImageCache/".
    static std::string CacheFolderPath();
    /// The name of the sprite (in engine::ImageSprites::kCollection) that shows the image of
    /// `url` while it is loaded: the 64 hex digits the cache file is named by.
    static std::string SpriteName(std::string_view url);
    /// The cache file of `url` (see the class comment).
    static std::string CachePath(std::string_view url);
    /// The extension of the URL's path (query and fragment left out), lower-cased; empty when none.
    static std::string UrlExtension(std::string_view url);
    /// Whether `url` may be fetched: https, or loopback http while allowLoopbackHttp.
    static bool IsAllowedUrl(std::string_view url);

    /// Registers `callback` for `url` and returns the registration's token. The callback gets
    /// the image at once when it is loaded, else when its load completes (null after a
    /// failure). An empty url is a caller's error: logged, answered with token 0 and no call.
    int32_t DownloadImage(const std::string& url, ImageOwner::TextureCallback callback);
    /// Ends a registration; the image is dropped when no registration for its URL remains.
    void UnregisterLoadedTexture(int32_t token);

    /// The image loaded for `url`, or null.
    CachedTexture LoadedTexture(const std::string& url) const;
    bool IsPending(const std::string& url) const { return pendingUrls.contains(url); }

protected:
    void Awake() override;

private:
    struct LoopbackSwitch {
        bool allowed = false;
    };
    engine::Routine LoadImage(std::string url, bool forceDownload);
    void Complete(const std::string& url, const CachedTexture& texture);

    std::map<std::string, CachedTexture> loadedTextures;
    std::vector<ImageOwner> owners;
    std::set<std::string> pendingUrls;
};
