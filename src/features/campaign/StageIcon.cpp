/*
 * Shows an area sprite with a smaller enemy sprite on it, choosing each by joining a fixed prefix
 * to a name from the stage's data. Build creates the pair with the default art, and SetIcons then
 * replaces sprites and tints; it can be called repeatedly, since it sets both anew.
 */
#include "src/features/campaign/StageIcon.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/model/MainCampaignModel.h"
#include "src/ui/PanelParts.h"

void StageIcon::SetIcons(const CampaignStageInfo& stageInfo, bool useBWSprites) {
    SetIcons(stageInfo.MainTheme, stageInfo.EnemyDisplayIcon, useBWSprites);
}

void StageIcon::SetIcons(std::string_view mainTheme, std::string_view enemyDisplayIcon, bool useBWSprites) {
    // One tint serves both icons, and setting the normal one also undoes an earlier grey.
    const engine::Color look = useBWSprites ? iconGreyOutMaterial : iconNormalMaterial;
    if (areaIconSprite) {
        areaIconSprite->SetSprite(panelparts::kSpriteCollection,
                                  SpriteOrFallback(AREA_ICON_PREFIX, mainTheme, kDefaultAreaIcon));
        areaIconSprite->color = look;
    }
    if (enemyIconSprite) {
        enemyIconSprite->SetSprite(panelparts::kSpriteCollection,
                                   SpriteOrFallback(ENEMY_ICON_PREFIX, enemyDisplayIcon, kDefaultEnemyIcon));
        enemyIconSprite->color = look;
    }
}

std::string StageIcon::SpriteOrFallback(std::string_view prefix, std::string_view name, const char* fallback) {
    // "areaIcon" and "Desert" give "areaIconDesert", used only if the collection has it. An empty
    // name leaves the bare prefix, which goes through the same check.
    std::string sprite = std::string(prefix) + std::string(name);
    return engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(panelparts::kSpriteCollection, sprite)) ? sprite
                                                                                                          : fallback;
}

StageIcon* StageIcon::Build(engine::GameObject& parent, float size, float x, float y) {
    engine::RectTransform& root = panelparts::Element("StageIcon", parent, {size, size}, x, y);
    auto* icon = root.gameObject().AddComponent<StageIcon>();
    icon->areaIconSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(root, kDefaultAreaIcon));
    // The enemy takes 60% of the size, so an icon of 1.8 gets an enemy of 1.08.
    engine::RectTransform& enemy = panelparts::Element("Enemy", root.gameObject(), {size * 0.6f, size * 0.6f}, 0, 0);
    icon->enemyIconSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(enemy, kDefaultEnemyIcon));
    return icon;
}
