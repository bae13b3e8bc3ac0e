// Every enemy of the data set is created with its kind's class and the abilities that kind
// binds; kinds without a class of their own stay generic and say so once.

#include <functional>
#include <utility>

#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/enemies/kinds/ChargingBullEnemies.h"
#include "src/battle/enemies/kinds/DefensiveEnemies.h"
#include "src/battle/enemies/kinds/GroundEnemies.h"
#include "src/battle/enemies/kinds/MagicCasterEnemies.h"
#include "src/battle/enemies/kinds/MeleeEnemies.h"
#include "src/battle/enemies/kinds/MeshEnemies.h"
#include "src/battle/enemies/kinds/PusherBossEnemies.h"
#include "src/battle/enemies/kinds/NinjaEnemies.h"
#include "src/battle/enemies/kinds/OgreEnemies.h"
#include "src/battle/enemies/kinds/RangedEnemies.h"
#include "src/battle/enemies/kinds/SceneryEnemyScript.h"
#include "src/battle/enemies/kinds/SpawnerEnemies.h"
#include "src/battle/enemies/kinds/SummonerEnemies.h"
#include "src/battle/enemies/kinds/SupportEnemies.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/enemies/kinds/TransformingEnemies.h"
#include "src/battle/enemies/kinds/TurtleBossEnemies.h"
#include "tests/src/battle/enemies/kinds/KindFixture.h"

namespace enemytest {
namespace {

using Trigger = EnemyAbilityTrigger;
using Bindings = std::vector<std::pair<Trigger, std::string>>;

/// The bound (trigger, class name) pairs, in binding order.
Bindings BoundOf(const EnemyScript& enemy) {
    // The abilities are flattened into plain pairs so that a whole table can be compared with one
    // equality check. The order of AllAbilities is kept, and an ability class bound to several
    // triggers gives one pair for each of them: a WarBanner yields EnemyAuraAbility three times,
    // under OnPostSpawn, OnTurnStart and OnTurnEnd.
    Bindings out;
    // An entry without an ability becomes the text "<null>", so it appears as a mismatch in the
    // failure output instead of being dereferenced. No expected row contains that text, so such an
    // entry fails the comparison.
    for (const auto& [trigger, ability] : enemy.AllAbilities())
        out.emplace_back(trigger, ability ? ability->GetClassName() : "<null>");
    return out;
}

// One row of the expectation table. The rows are built with brace initialisation, which follows
// the order of the members, so a member added or moved here means changing every row of the table
// below.
struct KindCase {
    std::string id;
    // The class to expect is a compile-time type, and an array needs elements of one type.
    // Wrapping each IsExactly instantiation in a std::function lets rows for different classes
    // stand in one table. The predicate answers false for a null enemy, so it can be called
    // without a check of its own.
    std::function<bool(const EnemyScript*)> isKind;
    /// What the kind binds, in order.
    Bindings bindings;
};

// Each design id is created through the same Create call, then checked for three things: its exact
// class, its list of bindings, and a log free of messages about missing classes. A new kind is
// covered by adding a row; the test that follows walks the whole data set but checks no bindings.
TEST_F(KindTest, EachKindIsCreatedWithItsClassAndBindings) {
    // The pairs must stand in the order the kind binds them, not in the order of a turn: Knight
    // lists OnSpawn first, WeakSwordsman lists it last. An empty list means that nothing may be
    // bound, as for StoneBlock and Boulder. None and None2 are separate slots with no fixed role
    // across kinds. NinjaBoss keeps its move ability under None2 and its damaged ability under
    // None, while OgreBoss has them the other way round, so code that looks an ability up by
    // trigger has to follow the row of its own kind.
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
        {"EssenceDrainTotem",
         IsExactly<EssenceDrainTotemEnemyScript>,
         {{Trigger::OnSpawn, "LandSpawnAbilityTotem"},
          {Trigger::OnTurnEnd, "TimeOutAbility"},
          {Trigger::OnTurnStart, "EssenceDrainTotemAttackAbility"}}},
        {"StompTotem",
         IsExactly<StompTotemEnemyScript>,
         {{Trigger::OnTurnEnd, "TimeOutAbility"}, {Trigger::OnSpawn, "AddStompEffectToTotemsAbility"}}},
        {"SpawnerBoss",
         IsExactly<SpawnerBossEnemyScript>,
         {{Trigger::OnSpawn, "SpawnerBossEnterAbility"},
          {Trigger::OnAction, "SpawnerBossActionAbility"},
          {Trigger::OnPostMove, "SpawnerBossPostMoveAbility"},
          {Trigger::None, "SpawnerBossDamagedAbility"}}},
        {"Spawner", IsExactly<SpawnerEnemyScript>, {{Trigger::OnAction, "LayEggAbility"}}},
        {"MagicCaster",
         IsExactly<MagicCasterEnemyScript>,
         {{Trigger::OnAction, "MagicCasterAttackAbility"},
          {Trigger::OnPostAction, "EnemyTeleportAbility"},
          {Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"MagicCasterBoss",
         IsExactly<MagicCasterBossEnemyScript>,
         {{Trigger::OnSpawn, "MagicCasterBossEnterAbility"},
          {Trigger::OnPreAction, "MagicCasterBossActionAbility"},
          {Trigger::None2, "EnemyTeleportAbility"},
          {Trigger::OnPostMove, "MagicCasterBossPostMoveAbility"},
          {Trigger::None, "MagicCasterBossDamagedAbility"}}},
        {"TurtleBoss",
         IsExactly<TurtleBossEnemyScript>,
         {{Trigger::OnHit, "TurtleBossHitAbility"}, {Trigger::OnAction, "TurtleBossAttackAbility"}}},
        {"PusherBoss",
         IsExactly<PusherBossEnemyScript>,
         {{Trigger::OnSpawn, "PusherBossEnterAbility"},
          {Trigger::OnPostMove, "PusherBossPushAndSpawnAbility"},
          {Trigger::None, "PusherBossDamagedAbility"}}},
        {"PusherBossBasic",
         IsExactly<PusherBossBasicEnemyScript>,
         {{Trigger::OnSpawn, "PusherBossEnterAbility"},
          {Trigger::OnPostMove, "PusherBossPushAndSpawnAbility"},
          {Trigger::None, "PusherBossDamagedAbility"}}},
        {"NinjaWeak",
         IsExactly<NinjaWeakEnemyScript>,
         {{Trigger::OnAction, "NinjaAttackAbility"},
          {Trigger::OnHit, "NinjaCounterAbility"},
          {Trigger::None, "SmokeBombWeakAbility"}}},
        {"NinjaMedium",
         IsExactly<NinjaMediumEnemyScript>,
         {{Trigger::OnAction, "NinjaAttackAbility"},
          {Trigger::OnHit, "NinjaCounterAbility"},
          {Trigger::None, "SmokeBombMediumAbility"}}},
        {"NinjaStrong",
         IsExactly<NinjaStrongEnemyScript>,
         {{Trigger::OnAction, "NinjaAttackAbility"},
          {Trigger::OnHit, "NinjaCounterAbility"},
          {Trigger::None, "SmokeBombStrongAbility"}}},
        {"NinjaBoss",
         IsExactly<NinjaBossEnemyScript>,
         {{Trigger::OnSpawn, "NinjaBossEnterAbility"},
          {Trigger::OnAction, "NinjaBossActionAbility"},
          {Trigger::None2, "NinjaBossMoveAbility"},
          {Trigger::OnPostMove, "NinjaBossPostMoveAbility"},
          {Trigger::None, "NinjaBossDamagedAbility"}}},
        {"Ogre", IsExactly<OgreEnemyScript>, {{Trigger::OnAction, "EnrageAbility"}}},
        {"OgreAngry",
         IsExactly<OgreAngryEnemyScript>,
         {{Trigger::OnAction, "OgreAngryAttackAbility"}, {Trigger::OnSpawn, "OgreAngryEnterAbility"}}},
        {"OgreBoss",
         IsExactly<OgreBossEnemyScript>,
         {{Trigger::OnSpawn, "OgreBossEnterAbility"},
          {Trigger::OnPreAction, "OgreBossPreActionAbility"},
          {Trigger::OnAction, "OgreBossActionAbility"},
          {Trigger::None, "OgreBossMoveAbility"},
          {Trigger::OnPostMove, "OgreBossPostMoveAbility"},
          {Trigger::None2, "OgreBossDamagedAbility"}}},
        {"ChargingBull",
         IsExactly<ChargingBullEnemyScript>,
         {{Trigger::OnSpawn, "ChargingBullBossEnterAbility"},
          {Trigger::OnAction, "ChargingBullBossActionAbility"},
          {Trigger::OnPostMove, "ChargingBullBossPostMoveAbility"},
          {Trigger::None, "ChargingBullBossDamagedAbility"}}},
    };
    // The kinds are created one after another in the same fixture, so anything a pass leaves
    // behind is still there for the next one. That is why each pass takes its own log mark and
    // removes its enemy at the end.
    for (const KindCase& c : cases) {
        // The trace adds the design id to any failure inside the loop; without it the message
        // would not tell which of the many rows went wrong.
        SCOPED_TRACE(c.id);
        // The mark is the number of messages before creation. If 12 messages exist now and
        // creation writes two more, LoggedSince returns the entries at index 12 and 13 only, so an
        // earlier kind's messages are not blamed on this one.
        const size_t mark = log.messages.size();
        EnemyScript* enemy = Create(c.id, 2, 4);
        // A null enemy ends the whole test here, since the lines below dereference it. The rows
        // after it are then not checked in that run, whereas the EXPECT checks below let the loop
        // go on.
        ASSERT_NE(enemy, nullptr);
        // The check compares typeid, so a subclass of the expected class does not pass, as it
        // would with dynamic_cast. This matters for closely related ids: SwordsmanBlink must be a
        // plain SwordsmanEnemyScript, while SwordsmanAcid must have its own class.
        EXPECT_TRUE(c.isKind(enemy));
        // Comparing the vectors covers length, order, trigger and class name at once. A binding
        // that is added, dropped or moved in a kind's class fails here until its row is updated
        // too.
        EXPECT_EQ(BoundOf(*enemy), c.bindings);
        // The messages are collected after the class and binding checks but before the removal, so
        // text written while the enemy is being taken down is not counted.
        const std::vector<std::string> logged = LoggedSince(mark);
        // Other messages are allowed; only the two that report a missing enemy class or a missing
        // ability class fail the test. The whole line is printed on failure, as it holds the
        // details that the search text leaves out.
        for (const std::string& line : logged) {
            EXPECT_EQ(line.find("No enemy class"), std::string::npos) << line;
            EXPECT_EQ(line.find("No enemy ability class"), std::string::npos) << line;
        }
        // Every row uses column 2, row 4, so the cell has to be free again before the next enemy
        // is created there.
        Remove(enemy);
    }
}

// The loop takes its ids from the loaded model and not from a written list, so a design added to
// the data set is tested without any change here. It looks at the class only; bindings are the
// matter of the table above.
TEST_F(KindTest, EveryDataSetKindIsMadeByItsOwnClass) {
    // A kind that fell back to the generic enemy would say so once and act as a plain walker.
    for (const auto& [id, info] : EnemyModel::instance()->AllEnemyBaseInfo()) {
        SCOPED_TRACE(id);
        // The mark is taken anew for each id, so a message about a missing class is reported under
        // the id whose creation caused it.
        const size_t mark = log.messages.size();
        // The placement is the same for every design, whatever its size or usual row, because the
        // test is about which class is made and not about how the enemy plays.
        EnemyScript* enemy = Create(id, 2, 4);
        ASSERT_NE(enemy, nullptr);
        // A find result of npos means that the text does not occur in the line, so this holds for
        // each message that has nothing to do with a missing class.
        for (const std::string& line : LoggedSince(mark)) EXPECT_EQ(line.find("No enemy class"), std::string::npos) << line;
        // The equality works in both directions. A design whose base type is "Generic" must be
        // made by GenericEnemyScript, and any other base type must not be. This also catches a
        // fallback that wrote no message, since it looks at the object itself and not at the log.
        EXPECT_EQ(IsExactly<GenericEnemyScript>(enemy), info.BaseType() == "Generic");
        // Removal frees the shared cell and flushes the frame, so the next design starts without
        // the previous one on the board.
        Remove(enemy);
    }
}

}  // namespace
}  // namespace enemytest
