/*
 * Fills a tag chip and reports whether its icon exists. The name, the tints and the sprite are set
 * before that check, so a false result does not mean the chip was left untouched, and hiding it is
 * up to the caller.
 */
#include "src/features/heroes/HeroTagListItem.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "src/foundation/ZVText.h"

std::string HeroTagListItem::IconName(std::string_view heroTag, bool whiteIcon) {
    return std::string("iconHeroTag") + (whiteIcon ? "White" : "") + std::string(heroTag);
}

bool HeroTagListItem::Init(std::string_view heroTag, bool whiteIcon, std::optional<engine::Color> colour,
                           std::optional<engine::Color> additiveColour) {
    if (heroTagNameText) heroTagNameText->SetText("HERO_TAG_" + std::string(heroTag));
    const std::string icon = IconName(heroTag, whiteIcon);
    if (!heroTagSprite) return false;
    // A colour that is not given leaves the current one, so a chip used again keeps its earlier
    // tint.
    if (colour) heroTagSprite->color = *colour;
    if (additiveColour) heroTagSprite->addColor = *additiveColour;
    heroTagSprite->SetSprite(kTagCollection, icon);
    return engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(kTagCollection, icon), "HeroTagListItem");
}
