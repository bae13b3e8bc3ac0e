#pragma once
// A sprite slot that shows a picture named by address: the item's fallback sprite while the
// picture loads, when it fails (no image, too large, refused address) or without an address,
// and the downloaded picture over the whole slot once it arrives. It holds at most one
// registration with the image cache: a new address registers before the old one is given
// back, so an unchanged picture stays loaded, and the last one is given back when the slot
// is released or goes away, which also stops a late answer from reaching a gone view.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "src/app/ImageDownloader.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

class DownloadedSprite {
public:
    /// Told of every answer after the slot drew it: the picture, or null on a failure.
    using Arrived = std::function<void(const CachedTexture&)>;

    DownloadedSprite() = default;
    DownloadedSprite(const DownloadedSprite&) = delete;
    DownloadedSprite& operator=(const DownloadedSprite&) = delete;
    ~DownloadedSprite() { Release(); }

    /// Shows `url`'s picture from `images` on `target`, the fallback (`fallbackCollection`,
    /// `fallbackName`) until it arrives and if it fails. Without a cache or an address the
    /// fallback stays and `arrived` is not called.
    void Show(ImageDownloader* images, const std::string& url, engine::Handle<engine::SpriteRenderer> target,
              std::string fallbackCollection, std::string fallbackName, Arrived arrived = {});
    /// Gives the registration back; the slot keeps what it shows.
    void Release();
    /// Whether the slot shows a downloaded picture now.
    bool ShowsPicture() const { return showsPicture_; }

private:
    void ShowFallback();

    engine::Handle<ImageDownloader> images_;
    engine::Handle<engine::SpriteRenderer> target_;
    std::string fallbackCollection_, fallbackName_;
    int32_t token_ = 0;
    bool showsPicture_ = false;
};
