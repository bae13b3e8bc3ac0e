/*
 * Switches a sprite between its fallback and a downloaded picture. Show and Release share token_,
 * the registration still owed to the cache in images_, where 0 means none.
 */
#include "src/app/DownloadedSprite.h"

#include "engine/render/ImageSprites.h"
#include "engine/render/SpriteRenderer.h"

void DownloadedSprite::Show(ImageDownloader* images, const std::string& url,
                            engine::Handle<engine::SpriteRenderer> target, std::string fallbackCollection,
                            std::string fallbackName, Arrived arrived) {
    const engine::Handle<ImageDownloader> previous = images_;
    const int32_t previousToken = token_;
    images_ = engine::Handle<ImageDownloader>(images);
    target_ = std::move(target);
    fallbackCollection_ = std::move(fallbackCollection);
    fallbackName_ = std::move(fallbackName);
    token_ = 0;
    // Drawn before the request, because a picture answered at once would otherwise be covered by
    // the fallback.
    ShowFallback();
    if (images && !url.empty())
        // The cache answers at once when the picture is loaded; the token is set after that.
        token_ = images->DownloadImage(url, [this, url, arrived = std::move(arrived)](const CachedTexture& texture) {
            // Looked up on arrival, since the sprite may go away while the picture loads; arrived
            // is still called then.
            engine::SpriteRenderer* sprite = target_.Get();
            if (texture && sprite) {
                sprite->SetSprite(std::string(engine::ImageSprites::kCollection), ImageDownloader::SpriteName(url));
                showsPicture_ = true;
            } else {
                ShowFallback();
            }
            if (arrived) arrived(texture);
        });
    // The old token goes back to the cache that issued it, which may differ from images.
    if (ImageDownloader* old = previous.Get(); old && previousToken > 0) old->UnregisterLoadedTexture(previousToken);
}

void DownloadedSprite::Release() {
    if (ImageDownloader* images = images_.Get(); images && token_ > 0) images->UnregisterLoadedTexture(token_);
    // Zeroed so that a second Release, such as the destructor's, unregisters nothing.
    token_ = 0;
    images_ = nullptr;
}

void DownloadedSprite::ShowFallback() {
    showsPicture_ = false;
    if (engine::SpriteRenderer* sprite = target_.Get()) sprite->SetSprite(fallbackCollection_, fallbackName_);
}
