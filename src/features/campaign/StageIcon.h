#pragma once
// The icon pair of a campaign stage: the area's art and the stage's enemy, both greyed while
// the stage is locked. A name without art falls back to the grassland and the swordsman.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class CampaignStageInfo;

class StageIcon : public engine::Component {
public:
    static constexpr const char* AREA_ICON_PREFIX = "areaIcon";
    static constexpr const char* ENEMY_ICON_PREFIX = "enemyIcon";
    static constexpr const char* kDefaultAreaIcon = "areaIconGrassland";
    static constexpr const char* kDefaultEnemyIcon = "enemyIconSwordsman";

    engine::Handle<engine::SpriteRenderer> areaIconSprite;
    engine::Handle<engine::SpriteRenderer> enemyIconSprite;
    /// The two looks of both icons (tints in place of materials).
    engine::Color iconGreyOutMaterial{0.35f, 0.35f, 0.35f, 1};
    engine::Color iconNormalMaterial = engine::Color::White();

    /// The stage's MainTheme and EnemyDisplayIcon.
    void SetIcons(const CampaignStageInfo& stageInfo, bool useBWSprites);
    void SetIcons(std::string_view mainTheme, std::string_view enemyDisplayIcon, bool useBWSprites);

    /// `prefix` + `name` when that sprite of the UI collection exists, else `fallback`.
    static std::string SpriteOrFallback(std::string_view prefix, std::string_view name, const char* fallback);
    /// Builds the pair as a child of `parent` at (x, y), `size` across; returns the component.
    static StageIcon* Build(engine::GameObject& parent, float size, float x, float y);
};
