#pragma once
// One enemy of the team selection's enemy row: the enemy's animated view, idling, scaled to
// its footprint within a cap, and its HP at the stage's level (without battle bonuses).

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class EnemyBaseInfo;
class EnemyView;
class ZVText;

class TeamSelectEnemyItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/TeamSelectEnemyItem";
    /// The smallest layout size of an item, per axis.
    static constexpr float VIEW_SCALE_MIN = 2.5f;
    /// View scale per cell of footprint (the view's scale is capped at 2 per axis).
    static constexpr float SPRITE_SCALE = 1.2f;

    // ---- set by the template ----
    engine::Handle<EnemyView> enemySprite;
    engine::Handle<ZVText> hpText;

    /// Shows the enemy idling at its size and "<sprite=13>" with its short HP at `level`,
    /// times `bonusHpMult`.
    void Init(const EnemyBaseInfo& enemyBaseInfo, int level, float bonusHpMult);
};
