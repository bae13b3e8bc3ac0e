// Every enemy of the data set is created with its kind's class and the abilities that kind
// binds; kinds without a class of their own stay generic and say so once.

#include <functional>
#include <set>
#include <utility>

#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/enemies/kinds/GroundEnemies.h"
#include "src/battle/enemies/kinds/MeleeEnemies.h"
#include "src/battle/enemies/kinds/MeshEnemies.h"
#include "src/battle/enemies/kinds/RangedEnemies.h"
#include "src/battle/enemies/kinds/SceneryEnemyScript.h"
#include "src/battle/enemies/kinds/SupportEnemies.h"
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
        {"HotSkeleton", IsExactly<HotSkeletonEnemyScript>, {{Trigger::None, "ChargeMovementAbility"}}},
        {"Sculptor", IsExactly<SculptorEnemyScript>, {}},
        {"Tombstone", IsExactly<TombstoneEnemyScript>, {}},
        {"CrateHeal", IsExactly<CrateEnemyScript>, {}},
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
         {{Trigger::OnAction, "MeleeAttackAbility"}, {Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"LinkDark", IsExactly<LinkDarkEnemyScript>, {}},
        {"WarBanner",
         IsExactly<AuraEnemyScript>,
         {{Trigger::OnPostAction, "EnemyTeleportAbility"}, {Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"HealingAura", IsExactly<HealingAuraEnemyScript>, {{Trigger::OnAction, "EnemyDestructAttackAbility"}}},
        {"SpeedAura",
         IsExactly<SpeedAuraEnemyScript>,
         {{Trigger::OnAction, "EnemyDestructAttackAbility"},
          {Trigger::OnTurnEnd, "EnemyTeleportAbility"},
          {Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"StrongHealer", IsExactly<StrongHealerEnemyScript>, {{Trigger::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"Absorber", IsExactly<AbsorberEnemyScript>, {{Trigger::OnHit, "AbsorbBallAbility"}}},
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
        "ClumsySwordfighter", "ClumsyArcher", "DOTArcher",  "PoisonArcher",    "StunArcher",
        "CloakedDemon", "Executioner",  "SkullDeath",      "BullKnight"};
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
