/*
 * Joins a base name to the rarity's enum text to pick a sprite, so renaming an enum value also
 * changes the sprite name asked for.
 */
#include "src/features/heroes/RaritySpriteDisplay.h"

#include "engine/render/SpriteRenderer.h"
#include "src/foundation/DictionaryReaders.h"

void RaritySpriteDisplay::SetSprite(HeroData::RarityEnum rarity) const {
    if (!sprite) return;
    sprite->SetSprite(sprite->Collection(), baseSpriteName + ZVTool::GetEnumString(rarity));
}

void RaritySpriteDisplay::SetAll(std::span<const RaritySpriteDisplay> displays, HeroData::RarityEnum rarity) {
    for (const RaritySpriteDisplay& display : displays) display.SetSprite(rarity);
}
