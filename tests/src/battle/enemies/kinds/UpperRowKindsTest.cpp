// The data set's kinds whose action belongs to the upper board act there, not only from row 0,
// and the crates that reach row 0 smash into the heroes.

#include <string>

#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/GroundEnemies.h"
#include "src/model/EnemyModel.h"
#include "tests/src/battle/enemies/kinds/KindFixture.h"

namespace enemytest {
namespace {

TEST_F(KindTest, UpperRowKindsActAwayFromRowZeroOnceReady) {
    struct Case {
        const char* kind;
        const char* ability;
        bool needsHurtNeighbour;  ///< a healer acts only with someone to heal
    };
    // The spawner lays, the egg hatches, the strong healer heals and the bull knight charges.
    const Case cases[] = {{"Spawner", "LayEggAbility", false},
                          {"Egg", "EggHatchAbility", false},
                          {"StrongHealer", "StrongHealerHealAbility", true},
                          {"BullKnight", "BullKnightChargeAbility", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EnemyScript* enemy = Create(c.kind, 3, 5);
        ASSERT_NE(enemy, nullptr);
        EnemyScript* hurt = c.needsHurtNeighbour ? Create("Swordsman", 5, 6) : nullptr;
        if (hurt) hurt->SetCurrentHP(hurt->MaxHP() / 2);
        EnemyAbility* action = nullptr;
        for (const auto& [trigger, ability] : enemy->AllAbilities())
            if (ability && ability->GetClassName() == c.ability) action = ability;
        ASSERT_NE(action, nullptr);
        action->SetCooldownTimer(0);
        EXPECT_TRUE(action->CanActivate()) << "ready in row 5";
        Remove(enemy);
        if (hurt) Remove(hurt);
    }
}

TEST_F(KindTest, UpperRowKindsCratesSelfDestructFromRowZero) {
    int column = 0;
    for (const char* kind : {"CrateHeal", "CrateCooldown", "CrateExtraBall", "CrateTotem"}) {
        SCOPED_TRACE(kind);
        auto* crate = dynamic_cast<CrateEnemyScript*>(Create(kind, column++, 0));
        ASSERT_NE(crate, nullptr);
        EnemyAbility* attack = crate->GetAbility(EnemyAbilityTrigger::OnAction);
        ASSERT_NE(attack, nullptr);
        ASSERT_TRUE(attack->CanActivate());
        attack->Activate();
        // The smash, not the plain attack: a crate that throws itself gives no reward.
        EXPECT_FALSE(crate->ActivateOnDeath);
    }
}

}  // namespace
}  // namespace enemytest
