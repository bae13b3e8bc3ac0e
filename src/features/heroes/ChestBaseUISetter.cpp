/*
 * Draws a chest and its optional tag icon from the chest's catalogue entry, skipping whichever
 * renderer is not set.
 */
#include "src/features/heroes/ChestBaseUISetter.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/model/ChestInfo.h"

void ChestBaseUISetter::Init(const ChestItem& chestItem) {
    if (!chestItem.chestInfo) return;
    const ChestInfo& chest = *chestItem.chestInfo;
    if (engine::SpriteRenderer* image = chestImage.Get()) image->SetSprite(chestCollection, chest.Image);
    engine::SpriteRenderer* tag = chestTagIcon.Get();
    if (!tag || chest.TagIcon.empty()) return;
    tag->gameObject().SetActive(true);
    tag->SetSprite(chestCollection, chest.TagIcon);
    // Only pictures listed in the map move the icon: "iconChestClass" puts it at x -0.55, while an
    // unlisted picture leaves it where it was.
    if (auto placed = tagIconRelativePosition.find(chest.Image); placed != tagIconRelativePosition.end())
        tag->transform().SetLocalPosition(placed->second);
}

void ChestBaseUISetter::SetChestSpriteAlpha(float alpha) {
    if (engine::SpriteRenderer* image = chestImage.Get()) image->color.a = alpha;
}
