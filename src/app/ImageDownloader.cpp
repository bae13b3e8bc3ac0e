/*
 * Loads images by URL for callers that register a callback, with one cache in memory and one on
 * disk. DownloadImage records the caller as an owner, then answers from memory, joins a load under
 * way or starts LoadImage. LoadImage reads the disk cache or fetches over HTTP, and Complete hands
 * the result to the owners of that URL. UnregisterLoadedTexture releases a texture when its last
 * owner leaves, and Awake prunes old files.
 */
#include "src/app/ImageDownloader.h"

#include "src/app/GameController.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/crypto/Digest.h"
#include "engine/render/ImageSprites.h"
#include "engine/storage/Files.h"
#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/foundation/ZVDebug.h"

namespace {
constexpr std::string_view kHttps = "https://";
constexpr std::string_view kLoopbackHttp = "http://127.0.0.1:";

std::string Quoted(std::string_view url) { return "\"" + std::string(url) + "\""; }

bool IsKnownExtension(std::string_view extension) {
    for (std::string_view known : {ImageDownloader::PNG_FILE_EXTENSION, ImageDownloader::JPG_FILE_EXTENSION,
                                   ImageDownloader::JPEG_FILE_EXTENSION, ImageDownloader::EXR_FILE_EXTENSION,
                                   ImageDownloader::TGA_FILE_EXTENSION})
        if (extension == known) return true;
    return false;
}

// Both sides must equal BROKEN_IMAGE_SIZE; an image that matches on one side only passes.
// LoadImage asks this of cached files, while a download only has to decode.
bool IsBroken(const CachedTexture& texture) {
    return !texture || (texture->width == ImageDownloader::BROKEN_IMAGE_SIZE &&
                        texture->height == ImageDownloader::BROKEN_IMAGE_SIZE);
}

CachedTexture Decode(engine::ByteView bytes, std::string& error) {
    auto image = engine::DecodeImage(bytes);
    if (!image) {
        error = image.Error();
        return nullptr;
    }
    return std::make_shared<const engine::Image>(std::move(image).Value());
}
}  // namespace

ImageOwner::ImageOwner(std::string url, TextureCallback textureAction)
    : Url(std::move(url)), TextureAction(std::move(textureAction)) {
    int32_t& last = LastToken();
    // After INT32_MAX the count goes on at 1, which avoids the overflow and skips 0, the value
    // DownloadImage returns for an empty url.
    last = last == INT32_MAX ? 1 : last + 1;
    Token = last;
}

// ---- names and addresses --------------------------------------------------------------------

std::string ImageDownloader::CacheFolderPath() { return SaveModel::GetSavePathRoot() + std::string(IMAGE_CACHE_FOLDER); }

// Returns the extension in lower case with its dot, or an empty string: the path
// "/a/Pic.PNG?v=1.5" gives ".png", and "/v1.2/pic" gives nothing because only the last segment
// counts. The host is cut off first, so that the dots of an address without a path are not taken
// for an extension.
std::string ImageDownloader::UrlExtension(std::string_view url) {
    if (size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        url.remove_prefix(scheme + 3);
        size_t pathStart = url.find('/');
        url = pathStart == std::string_view::npos ? std::string_view() : url.substr(pathStart);
    }
    url = url.substr(0, url.find_first_of("?#"));
    std::string_view segment = url.substr(url.rfind('/') == std::string_view::npos ? 0 : url.rfind('/') + 1);
    size_t dot = segment.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string extension(segment.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

// The hash gives 64 hex digits whatever characters the url holds, so the name fits a file system.
// The same name is the key in ImageSprites, so Complete and UnregisterLoadedTexture must both
// build it here.
std::string ImageDownloader::SpriteName(std::string_view url) {
    return engine::ToHex(engine::Digest::Sha256(engine::AsBytes(url)));
}

std::string ImageDownloader::CachePath(std::string_view url) { return CacheFolderPath() + SpriteName(url) + UrlExtension(url); }

// The comparison is case-sensitive, and the loopback prefix ends in a colon, so a loopback address
// without a port is refused.
bool ImageDownloader::IsAllowedUrl(std::string_view url) {
    return url.starts_with(kHttps) || (allowLoopbackHttp() && url.starts_with(kLoopbackHttp));
}

// ---- creation: pruning the cache -----------------------------------------------------------

ImageDownloader* ImageDownloader::OfSpine() {
    const GameController* spine = GameController::instance();
    return spine ? spine->gameObject().GetComponent<ImageDownloader>() : nullptr;
}

void ImageDownloader::Awake() {
    const std::string folder = CacheFolderPath();
    if (auto made = engine::Files::CreateDirectories(folder); !made) {
        ZVDebug::LogError(made.Error());
        return;
    }
    auto files = engine::Files::ListFiles(folder);
    if (!files) return;
    // Age is judged by modification time, which LoadImage renews on each cache hit, so a file's
    // age counts from its last use.
    const auto oldest = std::filesystem::file_time_type::clock::now() - cacheDeleteThreshold;
    for (const auto& file : files.Value()) {
        std::error_code error;
        auto written = std::filesystem::last_write_time(file, error);
        // A file whose time cannot be read is kept.
        if (error || written >= oldest) continue;
        ZVDebug::Log("Cached image " + file.filename().string() +
                     " has not been accessed for a sufficiently long period of time.  Deleting...");
        if (auto removed = engine::Files::Delete(file); !removed) ZVDebug::LogError(removed.Error());
    }
}

// ---- registrations -----------------------------------------------------------------------------

int32_t ImageDownloader::DownloadImage(const std::string& url, ImageOwner::TextureCallback callback) {
    if (url.empty()) {
        ZVDebug::LogError("Called download image, but url was null");
        return 0;
    }
    // Recorded before a load can start, so that Complete finds this callback however soon the load
    // ends.
    owners.emplace_back(url, callback);
    // Taken now because the callback below may itself register or unregister and so change owners.
    // When the texture is already loaded, that callback runs before the caller has received this
    // token.
    const int32_t token = owners.back().Token;
    if (auto loaded = loadedTextures.find(url); loaded != loadedTextures.end()) {
        ZVDebug::Log("Url already downloaded, using already loaded texture | " + url);
        if (callback) callback(loaded->second);
    } else if (pendingUrls.contains(url)) {
        ZVDebug::Log("Url being downloaded, adding to listeners | " + url);
    } else {
        ZVDebug::Log("Url not being downloaded, starting download | " + url);
        pendingUrls.insert(url);
        StartRoutine(LoadImage(url, false));
    }
    return token;
}

void ImageDownloader::UnregisterLoadedTexture(int32_t token) {
    auto owner = std::find_if(owners.begin(), owners.end(), [&](const ImageOwner& o) { return o.Token == token; });
    if (owner == owners.end()) {
        ZVDebug::LogError("Tried to unregister a loaded texture but token " + std::to_string(token) + " was invalid");
        return;
    }
    // Copied because the erase below destroys the owner that holds it.
    const std::string url = owner->Url;
    owners.erase(owner);
    // With two tokens on one url, the first to go leaves the texture in place and the second
    // removes it. The map's erase returns 0 when nothing was loaded, and then there is no sprite
    // to remove.
    if (std::none_of(owners.begin(), owners.end(), [&](const ImageOwner& o) { return o.Url == url; }) &&
        loadedTextures.erase(url))
        engine::ImageSprites::Remove(SpriteName(url));
}

CachedTexture ImageDownloader::LoadedTexture(const std::string& url) const {
    auto loaded = loadedTextures.find(url);
    return loaded == loadedTextures.end() ? nullptr : loaded->second;
}

// ---- the load routine ----------------------------------------------------------------------------

engine::Routine ImageDownloader::LoadImage(std::string url, bool forceDownload) {
    const std::string path = CachePath(url);
    const bool fromFile = !forceDownload && engine::Files::Exists(path);
    CachedTexture texture;
    std::string bytes, error;
    // The wait below captures a plain pointer: GCC 12 destroys a co_await's temporaries
    // twice, which would release a captured shared pointer once too often.
    auto reply = std::make_shared<std::optional<engine::HttpResponse>>();

    if (fromFile) {
        ZVDebug::Log("Retrieving " + Quoted(url) + " from cache.");
        auto size = engine::Files::Size(path);
        // A file over the limit is not read at all; texture stays null, so it goes the way of a
        // broken one.
        auto read = size && size.Value() <= MAX_IMAGE_BYTES ? engine::Files::ReadText(path)
                                                            : engine::Result<std::string>::Fail("too large");
        if (read) texture = Decode(engine::AsBytes(read.Value()), error);
        if (IsBroken(texture)) {
            ZVDebug::LogWarning("Cached version of " + Quoted(url) + " appears broken  Re-downloading...");
            // The forced load skips the cache, so this nests one level at most. It also calls
            // Complete and writes the new file, which is why this routine ends here without doing
            // either.
            co_await engine::WaitFor(StartRoutine(LoadImage(url, true)));
            co_return;
        }
    } else {
        ZVDebug::Log("Downloading " + Quoted(url) + " from the internet.");
        if (!IsAllowedUrl(url)) {
            error = "only https addresses are fetched";
        } else {
            engine::HttpRequest request;
            request.url = url;
            request.maxResponseBytes = MAX_IMAGE_BYTES;
            // The callback holds its own share of reply, so the response has a place to land even
            // if this routine is gone by then.
            engine::Engine::Current().http().Send(std::move(request),
                                                  [reply](const engine::HttpResponse& r) { *reply = r; });
            co_await engine::WaitUntil([answer = reply.get()] { return answer->has_value(); });
            const engine::HttpResponse& r = **reply;
            // A transport error comes first, then a status outside 200 to 299, then a failed
            // decode; each leaves texture null and its reason in error.
            if (r.error != engine::HttpError::None) error = r.message;
            else if (r.status < 200 || r.status > 299) error = "HTTP status " + std::to_string(r.status);
            else texture = Decode(engine::AsBytes(r.body), error);
            if (texture) bytes = r.body;
        }
        if (!texture) {
            ZVDebug::LogWarning("Could not retrieve file at " + url + ".  Error: " + error + ".");
            // The null tells the waiting callbacks of the failure, and the url stops being
            // pending, so a later request tries again.
            Complete(url, nullptr);
            co_return;
        }
    }

    // Comes before the disk work, so a failed write costs only the cached copy and the callers
    // still have their texture.
    Complete(url, texture);
    if (fromFile) {
        ZVDebug::Log("Updating modification time of image at " + Quoted(url) + ".");
        std::error_code ignored;
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ignored);
        co_return;
    }
    const std::string extension = UrlExtension(url);
    // An image whose url has no known extension can be used but is not stored, so it is fetched
    // anew once it has left memory.
    if (!IsKnownExtension(extension)) {
        ZVDebug::LogError("Unable to save image as encoding method is not known for extension " + extension + ".");
        co_return;
    }
    // The bytes as they came are already encoded in the extension's format.
    ZVDebug::Log("Caching image at " + Quoted(url) + ".");
    // Tried again here because Awake may have failed to create the folder.
    if (auto made = engine::Files::CreateDirectories(CacheFolderPath()); !made) ZVDebug::LogError(made.Error());
    if (auto written = engine::Files::WriteAtomic(path, std::string_view(bytes)); !written)
        ZVDebug::LogError(written.Error());
}

void ImageDownloader::Complete(const std::string& url, const CachedTexture& texture) {
    ZVDebug::Log("Loading of " + Quoted(url) + " complete.");
    if (texture) {
        loadedTextures[url] = texture;
        engine::ImageSprites::Add(SpriteName(url), texture);
    }
    // Erased before the callbacks run, so one that asks again after a failure starts a new load
    // instead of joining this finished one.
    pendingUrls.erase(url);
    // Callbacks may register or unregister: call a copy of the list.
    std::vector<ImageOwner::TextureCallback> callbacks;
    // Owners of a failed load stay listed until they unregister, so a later load of the same url
    // that succeeds reaches them too.
    for (const ImageOwner& owner : owners)
        if (owner.Url == url && owner.TextureAction) callbacks.push_back(owner.TextureAction);
    // Since this is a copy, an owner that an earlier callback unregisters is still called this
    // once.
    for (const auto& callback : callbacks) callback(texture);
}
