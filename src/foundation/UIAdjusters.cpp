/*
 * Fits a child container or a sprite to a RectTransform and refits it when that rectangle is
 * resized. Both components subscribe RefreshSpriteSize to onResize and also call it once
 * themselves for the size at hand. The refreshing flag makes a nested call return at once, so a
 * resize raised by the refresh itself does not recurse.
 */
#include "src/foundation/UIAdjusters.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVDebug.h"

namespace UI {

// --- ScaleChildAdjuster --------------------------------------------------------------

void ScaleChildAdjuster::Start() {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        resize_ = rect->onResize.Subscribe([this] { RefreshSpriteSize(); });
    RefreshSpriteSize();
}

void ScaleChildAdjuster::RefreshSpriteSize() {
    if (refreshing) return;
    engine::RectTransform* child = childContainer.Get();
    if (!child) {
        ZVDebug::LogError("childContainer can't be null", this);
        return;
    }
    refreshing = true;
    engine::RectTransform& own = engine::RectTransform::On(gameObject());
    engine::Vec2 ownSize = own.Size(), childSize = child->Size();
    engine::Vec3 ownScale = transform().LocalScale();
    // Tested before the divisions below; the guard must be cleared on this way out too, or later
    // refreshes would all be skipped.
    if (childSize.x == 0 || childSize.y == 0) {
        ZVDebug::LogError("Infinity error caused by child size", this);
        refreshing = false;
        return;
    }
    // The smaller ratio fits both axes: a 200 x 100 rectangle at scale 1 and a 50 x 50 child give
    // min(4, 2) = 2.
    float s = std::min(ownSize.x * ownScale.x / childSize.x, ownSize.y * ownScale.y / childSize.y);
    child->transform().SetLocalScale({s, s, child->transform().LocalScale().z});
    refreshing = false;
}

// --- SpriteRectTransformAdjuster -----------------------------------------------------

void SpriteRectTransformAdjuster::OnEnable() {
    attachedSprite = engine::Handle<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
    // Captured only once, because ApplyScale overwrites the renderer's size; reading it again on a
    // later enable would scale an already scaled size.
    if (auto* sprite = attachedSprite.Get(); sprite && !spriteSizeKnown_) {
        spriteSize_ = sprite->size;
        spriteSizeKnown_ = true;
    }
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        resize_ = rect->onResize.Subscribe([this] { RefreshSpriteSize(); });
    RefreshSpriteSize();
}

void SpriteRectTransformAdjuster::FlipSprite(bool horizontal, bool vertical) {
    flipHorizontal = horizontal;
    flipVertical = vertical;
    RefreshSpriteSize();
}

void SpriteRectTransformAdjuster::ApplyScale(engine::SpriteRenderer& sprite, engine::Vec3 scale) {
    spriteScale_ = scale;
    // The size takes the magnitude and the flip flags the sign: scale (-2, 1) on a 3 x 1 sprite
    // gives size 6 x 1 with flipX set.
    sprite.size = {spriteSize_.x * std::abs(scale.x), spriteSize_.y * std::abs(scale.y)};
    sprite.flipX = scale.x < 0;
    sprite.flipY = scale.y < 0;
}

void SpriteRectTransformAdjuster::RefreshSpriteSize() {
    if (refreshing) return;
    refreshing = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{refreshing};  // every way out clears the guard

    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    engine::SpriteRenderer* sprite = attachedSprite.Get();
    if (!rect || !sprite) return;
    engine::Vec2 size = rect->Size();
    float w = size.x, h = size.y;
    // A zero size leaves sprite, pivot and collider as they were.
    if (spriteSize_.x == 0 || spriteSize_.y == 0 || w == 0 || h == 0) return;

    bool sliced = sprite->drawMode == engine::SpriteDrawMode::Sliced;
    if (sliced && !scaleSplicedSprites) {
        // The sliced sprite keeps scale 1 (mirrored as asked) and takes the rectangle's size:
        // W x pixelToWorld pixels at pixelToWorld pixels per unit.
        spriteScale_ = {horizontalBasedScale(), verticalBasedScale(), 1};
        sprite->size = {w, h};
        sprite->flipX = flipHorizontal;
        sprite->flipY = flipVertical;
    } else if (preserveAspect) {
        // For a 4 x 2 rectangle and a 1 x 1 sprite this gives 2, so the sprite is drawn 2 x 2; the
        // stretching branch would draw it 4 x 2.
        float s = std::min(w / spriteSize_.x, h / spriteSize_.y);
        ApplyScale(*sprite, {s * horizontalBasedScale(), s * verticalBasedScale(), 1});
    } else {
        ApplyScale(*sprite, {w / spriteSize_.x * horizontalBasedScale(), h / spriteSize_.y * verticalBasedScale(), 1});
    }

    if (adjustPivot) {
        engine::Vec3 corners[4];
        rect->GetWorldCorners(corners);
        engine::Vec2 lo = corners[0].xy(), hi = corners[2].xy();
        engine::Vec2 box{hi.x - lo.x, hi.y - lo.y};
        if (box.x != 0 && box.y != 0) {
            // The sprite is drawn centred on the object, which sits on the pivot.
            engine::Vec2 centre = transform().Position().xy();
            engine::Vec2 inBox{(centre.x - lo.x) / box.x, (centre.y - lo.y) / box.y};
            // Shifts the pivot by the object's distance from the middle of the box: with pivot and
            // inBox both at 0.25, the result is 0.5.
            rect->SetPivot(rect->Pivot() + engine::Vec2{0.5f, 0.5f} - inBox);
        }
    }
    // Uses the rectangle's size, so with preserveAspect the collider can be larger than the drawn
    // sprite.
    if (adjustCollider)
        if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetSize({w, h});
}

}  // namespace UI
