/*
 * Passes the thief, status-death, bomber, charge, satchel and splitter classes one by one to the
 * registry that EnemyScript keeps through RegisterClass. The classes come from the three kind
 * headers above, and nothing here creates an enemy.
 */
#include "src/battle/enemies/kinds/DeathFamilyKinds.h"

#include "src/battle/enemies/kinds/BomberEnemies.h"
#include "src/battle/enemies/kinds/SplitterEnemies.h"
#include "src/battle/enemies/kinds/ThiefEnemies.h"

// Registers exactly the classes listed, so a class added to one of the kind headers is not
// registered by this function until it gets a line of its own.
void RegisterDeathFamilyKinds() {
    EnemyScript::RegisterClass<HealthThiefEnemyScript>();
    EnemyScript::RegisterClass<ManaThiefEnemyScript>();
    EnemyScript::RegisterClass<BallThiefEnemyScript>();
    EnemyScript::RegisterClass<CooldownThiefEnemyScript>();

    // The acid and arctic bombers stand with the status-death kinds here, apart from the other
    // bombers in the next group.
    EnemyScript::RegisterClass<StatusDeathPoisonEnemyScript>();
    EnemyScript::RegisterClass<StatusDeathRootEnemyScript>();
    EnemyScript::RegisterClass<StatusDeathSilenceEnemyScript>();
    EnemyScript::RegisterClass<StatusDeathStunEnemyScript>();
    EnemyScript::RegisterClass<AcidBomberEnemyScript>();
    EnemyScript::RegisterClass<ArcticBomberEnemyScript>();

    EnemyScript::RegisterClass<WalkingBomberEnemyScript>();
    EnemyScript::RegisterClass<RunningBomberEnemyScript>();
    EnemyScript::RegisterClass<HorizontalBomberEnemyScript>();
    EnemyScript::RegisterClass<VerticalBomberEnemyScript>();
    EnemyScript::RegisterClass<HorizontalVerticalBomberEnemyScript>();
    EnemyScript::RegisterClass<MiningChargeEnemyScript>();
    EnemyScript::RegisterClass<BigBoomSatchelEnemyScript>();
    EnemyScript::RegisterClass<MagicSatchelEnemyScript>();
    EnemyScript::RegisterClass<SpellSatchelEnemyScript>();
    EnemyScript::RegisterClass<TrapSatchelEnemyScript>();
    EnemyScript::RegisterClass<DepthChargeEnemyScript>();

    EnemyScript::RegisterClass<SplitterEnemyScript>();
    EnemyScript::RegisterClass<ExplosiveSplitterEnemyScript>();
    EnemyScript::RegisterClass<HealingSplitterEnemyScript>();
    EnemyScript::RegisterClass<SpinySplitterEnemyScript>();
}
