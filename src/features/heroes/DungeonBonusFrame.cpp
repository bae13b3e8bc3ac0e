/*
 * Colours a hero-tag frame for a dungeon, the background directly and the tag through its own
 * Init; a part whose handle is empty is skipped.
 */
#include "src/features/heroes/DungeonBonusFrame.h"

#include <optional>

#include "engine/render/SpriteRenderer.h"
#include "src/model/DungeonModel.h"
#include "src/features/heroes/HeroTagListItem.h"

void DungeonBonusFrame::Display(const std::string& tagName, const std::string& dungeonId) {
    if (tagBackgroundSprite) tagBackgroundSprite->color = DungeonModel::GetDungeonForegroundColourFromId(dungeonId);
    if (heroTagListItem)
        heroTagListItem->Init(tagName, true, std::nullopt, DungeonModel::GetDungeonBackgroundColourFromId(dungeonId));
}
