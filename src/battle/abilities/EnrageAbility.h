#pragma once
// The chained ogre's enrage: a hit from the kind of source named by "DamageSource" enrages
// it (the first such hit also has its damage scaled by "DamageReductionMult", whether or not
// it enrages). At its next action an enraged ogre breaks out of its box
// (OgreEnemyScript::Enrage) and vanishes, and the thrown ogre (OgreSpawnProjectile) arcs to
// the best free 2 x 2 place in the lowest row, what stands there is destroyed (bosses and
// 2 x 2 enemies are never under a chosen place), the nearest "TargetCount" heroes take the
// ogre's damage x "SecondaryDamageMult", and the kind named by "SpawnEnemyId" is created
// there. An unknown "SpawnEnemyId" is logged and breaks out with no new enemy.
//
// The places chosen in one enemy turn are the battle's (EnrageClaims on its root), so two
// ogres breaking out together never land on each other; they are forgotten at every player
// turn start.

#include <optional>
#include <vector>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/board/BoardPosition.h"

class CoreGameController;
class EnemyBaseInfo;
class Source;

/// Registers the class of this file with the ability registry.
void RegisterEnrageAbilityClasses();

/// The cells of the places chosen for break-outs since the last player turn start.
class EnrageClaims : public engine::Component {
public:
    /// The claims of `battle`, made on its root at the first call; null without one.
    static EnrageClaims* Of(CoreGameController* battle);
    std::vector<::BoardPosition> Claimed;

private:
    engine::Subscription turnStart_;
};

class EnrageAbility : public EnemyDestructAttackAbility {
public:
    static constexpr std::string_view ClassName = "EnrageAbility";
    static constexpr std::string_view DAMAGE_PREFIX = "DAMAGE_TYPE_";
    static constexpr int OGRE_SIZE = 2;
    static constexpr float BOSS_LANDING_CAMERA_SHAKE_VALUE = 1;
    static constexpr float SPAWN_DELAY = 0.1f;

    /// The destruct attack's, the keys, the damage listeners; the claims are emptied.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Unenraged: the common attack (the row-0 self-destruct). Enraged: the break-out.
    void Activate() override;
    /// The break-out when enraged; nothing otherwise.
    void ActivateNormal(Action onComplete) override;
    /// The owner's current damage x SecondaryDamageMult.
    float GetCurrentDamage() const override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// Whether `source` is the kind of damage that enrages.
    bool CheckIfDamageSourceMatches(const ::Source* source) const;
    /// The landing anchor (bottom-left of the new enemy), claimed; none when no place is free.
    std::optional<::BoardPosition> GetJumpPosition();

    bool hasEnraged = false;
    std::string damageSourceString;
    const EnemyBaseInfo* spawnEnemy = nullptr;
    float damageReductionMult = 0;
    float damageMult = 0;
    float secondaryDamageMult = 0;
    int targetCount = 1;
    engine::Dictionary effectParams;

private:
    void BreakOut(Action onComplete);
    void Land(::BoardPosition anchor, engine::Vec3 ownerLastPosition, Action onComplete);

    engine::Subscription damaged_;
    engine::Subscription modifyDamage_;
};
