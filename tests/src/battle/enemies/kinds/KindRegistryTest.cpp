// Every enemy of the data set is created with its kind's class and the abilities that kind
// binds; kinds without a class of their own stay generic and say so once.

#include <functional>
#include <set>
#include <utility>

#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/enemies/kinds/ChargingBullEnemies.h"
#include "src/battle/enemies/kinds/DefensiveEnemies.h"
#include "src/battle/enemies/kinds/GroundEnemies.h"
#include "src/battle/enemies/kinds/MeleeEnemies.h"
#include "src/battle/enemies/kinds/MeshEnemies.h"
#include "src/battle/enemies/kinds/RangedEnemies.h"
#include "src/battle/enemies/kinds/SceneryEnemyScript.h"
#include "src/battle/enemies/kinds/SummonerEnemies.h"
#include "src/battle/enemies/kinds/SupportEnemies.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/enemies/kinds/TransformingEnemies.h"
#include "tests/src/battle/enemies/kinds/KindFixture.h"

namespace enemytest {
namespace {

using Trigger = EnemyAbilityTrigger;
using Bindings = std::vector<std::pair<Trigger, std::string>>;

/// The bound (trigger, class name) pairs, in binding order.
Bindings BoundOf(const EnemyScript& enemy) {
    Bindings out;
    for (const auto& [trigger, ability] : enemy.AllAbilities())
        out.emplace_back(trigger, ability ? ability->GetClassName() : "<null>");
    return out;
}

struct KindCase {
    std::string id;
    std::function<bool(const EnemyScript*)> isKind;
    /// What the kind binds, in order.
    Bindings bindings;
};

TEST_F(KindTest, EachKindIsCreatedWithItsClassAndBindings) {
    const KindCase cases[] = {
        {"StoneBlock", IsExactly<GenericEnemyScript>, {}},
        {"Boulder", IsExactly<SceneryEnemyScript>, {}},
        {"CrystalCube", IsExactly<ShapedEnemyScript>, {{Trigger::OnAction, "EnemyDestructAttackAbility"}}},
        {"CrystalStar", IsExactly<RotatingShapedEnemyScript>, {{Trigger::OnAction, "EnemyDestructAttackAbility"}}},
        {"PawnSteelSquare",
         IsExactly<PawnEnemyScript>,
         {{Trigger::OnPreHit, "EnemyArmouredAbility"}, {Trigger::OnAction, "PawnDestructAttackAbility"}}},
        {"Skeleton", IsExactly<SkeletonEnemyScript>, {{Trigger::OnAction, "EnemyDestructAttackAbility"}}},
        {"SkeletonKnight", IsExactly<SkeletonKnightEnemyScript>, {{Trigger::OnAction, "MeleeAttackAbility"}}},
        {"HotSkeleton",
         IsExactly<HotSkeletonEnemyScript>,
         {{Trigger::None, "ChargeMovementAbility"}, {Trigger::OnAction, "StatusDeathBurnAttackAbility"}}},
        {"Sculptor", IsExactly<SculptorEnemyScript>, {{Trigger::OnAction, "SculptorActionAbility"}}},
        {"Tombstone",
         IsExactly<TombstoneEnemyScript>,
         {{Trigger::OnPostSpawn, "EnemyAuraAbility"},
          {Trigger::OnTurnStart, "EnemyAuraAbility"},
          {Trigger::OnTurnEnd, "EnemyAuraAbility"}}},
        {"CrateHeal",
         IsExactly<CrateEnemyScript>,
         {{Trigger::OnAction, "CrateAttackAbility"}, {Trigger::OnDeath, "CrateDeathAbility"}}},
        {"WeakSwordsman",
         IsExactly<WeakSwordsmanEnemyScript>,
         {{Trigger::OnAction, "MeleeAttackAbility"}, {Trigger::OnPostAction, "EnemyPathAbility"},
          {Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"SwordsmanBlink",
         IsExactly<SwordsmanEnemyScript>,
         {{Trigger::OnAction, "MeleeAttackAbility"}, {Trigger::OnPostAction, "EnemyPathAbility"},
          {Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"SwordsmanAcid",
         IsExactly<SwordsmanAcidEnemyScript>,
         {{Trigger::OnAction, "MeleeEffectAttackAbility"}, {Trigger::OnPostAction, "EnemyPathAbility"},
          {Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"SwordsmanArctic",
         IsExactly<SwordsmanArcticEnemyScript>,
         {{Trigger::OnAction, "MeleeEffectAttackAbility"}, {Trigger::OnPostAction, "EnemyPathAbility"},
          {Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"SwordsmanPoison",
         IsExactly<SwordsmanPoisonEnemyScript>,
         {{Trigger::OnAction, "MeleeEffectAttackAbility"}, {Trigger::OnPostAction, "EnemyPathAbility"},
          {Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"Knight",
         IsExactly<KnightEnemyScript>,
         {{Trigger::OnSpawn, "EnemySpawnTeleportAbility"},
          {Trigger::OnAction, "MeleeAttackAbility"},
          {Trigger::None, "ChargeMovementAbility"}}},
        {"Pikeman",
         IsExactly<PikemanEnemyScript>,
         {{Trigger::OnAction, "PikemanAttackAbility"}, {Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"FrontBlocker",
         IsExactly<FrontBlockerEnemyScript>,
         {{Trigger::OnAction, "FrontBlockerAttackAbility"},
          {Trigger::OnPreHit, "FrontBlockerPreHitAbility"},
          {Trigger::OnPostAction, "EnemyPathAbility"}}},
        {"FrontBlockerWalker",
         IsExactly<FrontBlockerWalkerEnemyScript>,
         {{Trigger::OnPreHit, "BottomArmourAbility"}, {Trigger::OnPostAction, "EnemyPathToBelowTargetAbility"}}},
        {"Archer", IsExactly<ArcherEnemyScript>, {{Trigger::OnAction, "ArcherAttackAbility"}}},
        {"Ballista",
         IsExactly<BallistaEnemyScript>,
         {{Trigger::OnSpawn, "EnemySpawnTeleportAbility"}, {Trigger::OnAction, "BallistaAttackAbility"}}},
        {"MultiBallista",
         IsExactly<MultiBallistaEnemyScript>,
         {{Trigger::OnAction, "MultiBallistaAttackAbility"}, {Trigger::OnPostMove, "MultiBallistaTargetingAbility"}}},
        {"Link",
         IsExactly<LinkEnemyScript>,
         {{Trigger::OnGameStart, "LinkInvincibleAbility"},
          {Trigger::OnPostMove, "LinkInvincibleAbility"},
          {Trigger::OnAction, "MeleeAttackAbility"},
          {Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"LinkDark",
         IsExactly<LinkDarkEnemyScript>,
         {{Trigger::OnGameStart, "LinkInvincibleDarkAbility"},
          {Trigger::OnPostMove, "LinkInvincibleDarkAbility"},
          {Trigger::OnAction, "LinkInvincibleDarkThrowAbility"}}},
        {"WarBanner",
         IsExactly<AuraEnemyScript>,
         {{Trigger::OnPostSpawn, "EnemyAuraAbility"},
          {Trigger::OnTurnStart, "EnemyAuraAbility"},
          {Trigger::OnTurnEnd, "EnemyAuraAbility"},
          {Trigger::OnPostAction, "EnemyTeleportAbility"},
          {Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"HealingAura",
         IsExactly<HealingAuraEnemyScript>,
         {{Trigger::OnTurnStart, "EnemyHealingAuraAbility"}, {Trigger::OnAction, "EnemyDestructAttackAbility"}}},
        {"SpeedAura",
         IsExactly<SpeedAuraEnemyScript>,
         {{Trigger::OnAction, "EnemyDestructAttackAbility"},
          {Trigger::OnTurnEnd, "EnemyTeleportAbility"},
          {Trigger::OnSpawn, "EnemySpawnTeleportAbility"},
          {Trigger::OnPostSpawn, "EnemyMoveAuraAbility"},
          {Trigger::OnTurnStart, "EnemyMoveAuraAbility"},
          {Trigger::OnPostAction, "EnemyMoveAuraAbility"}}},
        {"StrongHealer",
         IsExactly<StrongHealerEnemyScript>,
         {{Trigger::OnAction, "StrongHealerHealAbility"}, {Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"Absorber",
         IsExactly<AbsorberEnemyScript>,
         {{Trigger::OnHit, "AbsorbBallAbility"}, {Trigger::OnAction, "AbsorberActionAbility"}}},
        {"Necromancer",
         IsExactly<NecromancerEnemyScript>,
         {{Trigger::OnAction, "NecromancerSummonAbility"},
          {Trigger::OnSpawn, "EnemySpawnTeleportAbility"},
          {Trigger::OnPostAction, "EnemyTeleportAbility"}}},
        {"HotNecromancer",
         IsExactly<HotNecromancerEnemyScript>,
         {{Trigger::OnAction, "NecromancerSummonAbility"},
          {Trigger::OnSpawn, "EnemySpawnTeleportAbility"},
          {Trigger::OnPostAction, "EnemyTeleportAbility"},
          {Trigger::OnHit, "HotNecromancerDamageOnHitAbility"},
          {Trigger::OnPostSpawn, "EnemyMoveAuraAbility"},
          {Trigger::OnTurnStart, "EnemyMoveAuraAbility"},
          {Trigger::OnTurnEnd, "EnemyMoveAuraAbility"}}},
        {"RoyalNecromancer",
         IsExactly<RoyalNecromancerEnemyScript>,
         {{Trigger::OnAction, "NecromancerSummonAbility"},
          {Trigger::OnTurnEnd, "NecromancerSummonAbility"},
          {Trigger::OnSpawn, "EnemySpawnTeleportAbility"},
          {Trigger::OnPostAction, "EnemyTeleportAbility"}}},
        {"Egg", IsExactly<EggEnemyScript>, {{Trigger::OnAction, "EggHatchAbility"}}},
        {"Hatchling", IsExactly<HatchlingEnemyScript>, {{Trigger::OnAction, "HatchlingAttackAbility"}}},
        {"BonePile", IsExactly<BonePileEnemyScript>, {{Trigger::OnAction, "TransformOnDeathAbility"}}},
        {"Transformer",
         IsExactly<TransformerEnemyScript>,
         {{Trigger::OnAction, "MeleeAttackAbility"}, {Trigger::OnPostAction, "TransformEnemyAbility"}}},
        {"ManaFlower", IsExactly<ManaFlowerEnemyScript>, {{Trigger::OnDeath, "ManaFlowerDeathAbility"}}},
        {"Phaser", IsExactly<PhaserEnemyScript>, {{Trigger::OnAction, "PhaseAbility"}}},
        {"RotatingShield",
         IsExactly<RotatingShieldEnemyScript>,
         {{Trigger::OnAction, "EnemyDestructAttackAbility"}, {Trigger::OnPreHit, "RotatingShieldAbility"}}},
        {"CursedTotem",
         IsExactly<CursedTotemEnemyScript>,
         {{Trigger::OnSpawn, "LandSpawnAbilityTotem"}, {Trigger::OnTurnEnd, "TimeOutAbility"}}},
        {"StompTotem",
         IsExactly<StompTotemEnemyScript>,
         {{Trigger::OnTurnEnd, "TimeOutAbility"}, {Trigger::OnSpawn, "AddStompEffectToTotemsAbility"}}},
        {"ChargingBull",
         IsExactly<ChargingBullEnemyScript>,
         {{Trigger::OnSpawn, "ChargingBullBossEnterAbility"},
          {Trigger::OnAction, "ChargingBullBossActionAbility"},
          {Trigger::OnPostMove, "ChargingBullBossPostMoveAbility"},
          {Trigger::None, "ChargingBullBossDamagedAbility"}}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.id);
        const size_t mark = log.messages.size();
        EnemyScript* enemy = Create(c.id, 2, 4);
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(c.isKind(enemy));
        EXPECT_EQ(BoundOf(*enemy), c.bindings);
        const std::vector<std::string> logged = LoggedSince(mark);
        for (const std::string& line : logged) {
            EXPECT_EQ(line.find("No enemy class"), std::string::npos) << line;
            EXPECT_EQ(line.find("No enemy ability class"), std::string::npos) << line;
        }
        Remove(enemy);
    }
}

TEST_F(KindTest, EveryDataSetKindOfALaterPartStaysGenericAndSaysSoOnce) {
    // The base types with a class of their own; every other one is a later kind.
    const std::set<std::string, std::less<>> classed = {
        "Generic",     "Scenery",       "Shaped",          "RotatingShaped",  "Pawn",
        "Skeleton",    "SkeletonKnight", "HotSkeleton",    "Sculptor",        "Tombstone",
        "Crate",       "Swordsman",     "WeakSwordsman",   "SwordsmanAcid",   "SwordsmanArctic",
        "SwordsmanPoison", "Knight",    "Pikeman",         "FrontBlocker",    "FrontBlockerWalker",
        "Archer",      "Ballista",      "MultiBallista",   "Link",            "LinkDark",
        "Aura",        "HealingAura",   "SpeedAura",       "StrongHealer",    "Absorber",
        "Necromancer", "HotNecromancer", "RoyalNecromancer", "Egg",           "Hatchling",
        "BonePile",    "Transformer",   "ManaFlower",
        "HealthThief", "ManaThief", "BallThief", "CooldownThief", "StatusDeathPoison", "StatusDeathRoot",
        "StatusDeathSilence", "StatusDeathStun", "AcidBomber", "ArcticBomber", "WalkingBomber", "RunningBomber",
        "HorizontalBomber", "VerticalBomber", "HorizontalVerticalBomber", "MiningCharge", "BigBoomSatchel",
        "MagicSatchel", "SpellSatchel", "TrapSatchel", "DepthCharge", "Splitter", "ExplosiveSplitter",
        "HealingSplitter", "SpinySplitter",
        "Phaser",      "RotatingShield", "CursedTotem",    "EssenceDrainTotem", "GroundingTotem",
        "LightningTotem", "StompTotem", "WindFuryTotem",
        "ClumsySwordfighter", "ClumsyArcher", "DOTArcher",  "PoisonArcher",    "StunArcher",
        "CloakedDemon", "Executioner",  "SkullDeath",      "BullKnight",      "ChargingBull"};
    int later = 0;
    for (const auto& [id, info] : EnemyModel::instance()->AllEnemyBaseInfo()) {
        SCOPED_TRACE(id);
        const size_t mark = log.messages.size();
        EnemyScript* enemy = Create(id, 2, 4);
        ASSERT_NE(enemy, nullptr);
        const std::string generic = "No enemy class " + info.BaseType() + "EnemyScript; using GenericEnemyScript";
        const std::vector<std::string> logged = LoggedSince(mark);
        const auto lines = std::count(logged.begin(), logged.end(), generic);
        if (classed.contains(info.BaseType())) {
            EXPECT_EQ(lines, 0);
            EXPECT_EQ(IsExactly<GenericEnemyScript>(enemy), info.BaseType() == "Generic");
        } else {
            ++later;
            EXPECT_EQ(lines, 1);
            EXPECT_TRUE(IsExactly<GenericEnemyScript>(enemy));
        }
        Remove(enemy);
    }
    EXPECT_GT(later, 0) << "the data set still holds kinds of later work";
}

}  // namespace
}  // namespace enemytest
