#include "src/battle/abilities/DeathFamilyAbilities.h"

#include "src/battle/abilities/BomberAttackAbilities.h"
#include "src/battle/abilities/ExplosionDeathAbilities.h"
#include "src/battle/abilities/SplitterDeathAbilities.h"
#include "src/battle/abilities/StatusDeathAbilities.h"
#include "src/battle/abilities/ThiefAbilities.h"

void RegisterDeathFamilyAbilities() {
    EnemyAbility::RegisterClass<BallThiefAttackAbility>();
    EnemyAbility::RegisterClass<CooldownThiefAttackAbility>();
    EnemyAbility::RegisterClass<HealthThiefAttackAbility>();
    EnemyAbility::RegisterClass<ManaThiefAttackAbility>();

    EnemyAbility::RegisterClass<StatusDeathAttackAbility>();
    EnemyAbility::RegisterClass<StatusDeathPoisonAttackAbility>();
    EnemyAbility::RegisterClass<AcidBomberAttackAbility>();
    EnemyAbility::RegisterClass<ArcticBomberActionAbility>();
    EnemyAbility::RegisterClass<WalkingBomberActionAbility>();

    EnemyAbility::RegisterClass<WalkingBomberDeathAbility>();
    EnemyAbility::RegisterClass<HorizontalBomberDeathAbility>();
    EnemyAbility::RegisterClass<VerticalBomberDeathAbility>();
    EnemyAbility::RegisterClass<HorizontalVerticalBomberDeathAbility>();
    EnemyAbility::RegisterClass<ExplosiveSplitterDeathAbility>();
    EnemyAbility::RegisterClass<MiningChargeDeathAbility>();
    EnemyAbility::RegisterClass<BigBoomSatchelDeathAbility>();
    EnemyAbility::RegisterClass<DepthChargeDeathAbility>();
    EnemyAbility::RegisterClass<MagicSatchelDeathAbility>();
    EnemyAbility::RegisterClass<SpellSatchelDeathAbility>();
    EnemyAbility::RegisterClass<TrapSatchelDeathAbility>();

    EnemyAbility::RegisterClass<StatusDeathOnDeathAbility>();
    EnemyAbility::RegisterClass<StatusDeathPoisonAbility>();
    EnemyAbility::RegisterClass<StatusDeathRootAbility>();
    EnemyAbility::RegisterClass<StatusDeathSilenceAbility>();
    EnemyAbility::RegisterClass<StatusDeathStunAbility>();
    EnemyAbility::RegisterClass<AcidBomberAbility>();
    EnemyAbility::RegisterClass<ArcticBomberPostDeathAbility>();

    EnemyAbility::RegisterClass<SplitterDeathAbility>();
    EnemyAbility::RegisterClass<HealingSplitterDeathAbility>();
    EnemyAbility::RegisterClass<SpinySplitterDeathAbility>();
}
