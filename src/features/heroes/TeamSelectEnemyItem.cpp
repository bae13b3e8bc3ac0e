/*
 * Fills one enemy card in a single Init call, which starts the idle view, sizes the layout and the
 * view from the enemy's footprint, and writes its multiplied HP; a missing view or text is
 * skipped.
 */
#include "src/features/heroes/TeamSelectEnemyItem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/battle/presentation/EnemyView.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVToolGeometry.h"
#include "src/model/EnemyBaseInfo.h"
#include "src/model/FormulasModel.h"
#include "src/features/heroes/HeroUISetters.h"

namespace {

/// The view's largest scale per axis, whatever the footprint.
constexpr float kMaxViewScale = 2;

}  // namespace

void TeamSelectEnemyItem::Init(const EnemyBaseInfo& enemyBaseInfo, int level, float bonusHpMult) {
    if (enemySprite) {
        enemySprite->Init(enemyBaseInfo);
        enemySprite->PlayAnimation(EnemyAnimation::Idle, BaseCharacterView::PlayType::Loop);
    }
    ZVTool::SetLayerRecursively(transform(), gameObject().Layer());
    const float width = float(enemyBaseInfo.Width());
    const float height = float(enemyBaseInfo.Height());
    engine::RectTransform::On(gameObject()).SetSizeDelta({std::max(width, VIEW_SCALE_MIN), std::max(height, VIEW_SCALE_MIN)});
    if (enemySprite) {
        // A footprint of 1 gives a scale of 1.2, while 2 would give 2.4 and is held at 2.
        const engine::Vec3 scale{std::min(width * SPRITE_SCALE, kMaxViewScale),
                                 std::min(height * SPRITE_SCALE, kMaxViewScale), 1};
        enemySprite->transform().SetLocalScale(scale);
        // Raises the view by half its height in cells: scale 1.2 gives y 0.5, and the capped 2
        // gives about 0.83.
        enemySprite->transform().SetLocalPosition({0, scale.y * 0.5f / SPRITE_SCALE, -0.1f});
    }
    if (hpText) {
        const float hp = FormulasModel::GetEnemyHP(level, enemyBaseInfo.HpMult()) * bonusHpMult;
        HeroUISetters::ShowPlain(*hpText, "<sprite=13>" + ZVTool::GetShortStringEnemyHP(hp));
    }
}
