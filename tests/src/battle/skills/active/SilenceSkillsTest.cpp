// The scream and the silence in a real battle: who falls silent and when, the lasting
// damage-taken buff of the scream, the kin the silence reaches, and that every use completes
// once, also when an enemy goes before its silence lands or the data asks for no targets.

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/active/SilenceSkills.h"
#include "tests/src/battle/skills/active/StrikeSkillFixture.h"

namespace strikeskilltest {
namespace {

using SilenceBattle = StrikeSkillBattle;

int DamageTakenBuffs(EnemyScript* enemy) {
    int count = 0;
    for (Effect* effect : enemy->AttachedEffects().GetAllEffects())
        if (auto* buff = dynamic_cast<BuffEffectScript*>(effect); buff && buff->BonusType == BonusType::DamageTakenMult)
            ++count;
    return count;
}

TEST_F(SilenceBattle, TheScreamSilencesItsRowAndLeavesALastingDamageTakenBuff) {
    auto* scream = StartWith<ActiveSkillScream>(ActiveSkillScream::Id, R"({"Duration": 2, "DamageTakenMult": 1.1})",
                                                {{1, 3}, {4, 3, {}, 2, 1}, {2, 4}, {6, 3, {"Untargetable"}}});
    ASSERT_NE(scream, nullptr);
    EXPECT_EQ(scream->GetTargets(Cell(0, 3)).size(), 2u) << "the row's enemies, the wide one once, the untargetable one left out";

    UseOn(0, 3);
    EXPECT_EQ(Completions(), 1) << "it completes in the step of the pick";
    EXPECT_FALSE(scream->HoldsUseWait());
    for (EnemyScript* enemy : {enemies[0], enemies[1]}) {
        EXPECT_TRUE(enemy->StatusEffects().IsSilenced());
        EXPECT_EQ(DamageTakenBuffs(enemy), 1);
    }
    EXPECT_FALSE(enemies[2]->StatusEffects().IsSilenced()) << "another row";
    EXPECT_FALSE(enemies[3]->StatusEffects().IsSilenced()) << "untargetable ones are left out";

    UseOn(5, 3);
    EXPECT_EQ(DamageTakenBuffs(enemies[0]), 2) << "a second scream adds a second buff";
    UseOn(0, 8);
    EXPECT_EQ(Completions(), 3) << "a row without enemies still uses the skill";
}

TEST_F(SilenceBattle, TheSilenceReachesTheNearestKinASecondLaterAndCompletesASecondAfterThat) {
    auto* silence = StartWith<ActiveSkillSilence>(ActiveSkillSilence::Id, R"({"Duration": 2, "TargetCount": 3})",
                                                  {{3, 4}, {4, 4}, {3, 6}, {0, 0}, {6, 8}, {2, 4, {"Pawn"}}});
    ASSERT_NE(silence, nullptr);
    // The fixture's enemies are each of their own kind: the picked one alone is its kin.
    EXPECT_EQ(silence->GetEnemyTargets(enemies[0]), (std::vector<EnemyScript*>{enemies[0]}));
    EXPECT_TRUE(silence->GetEnemyTargets(nullptr).empty());

    UseOn(3, 4);
    RunSeconds(0.5);
    EXPECT_FALSE(enemies[0]->StatusEffects().IsSilenced()) << "the silence lands a second after the pick";
    RunSeconds(0.7);
    EXPECT_TRUE(enemies[0]->StatusEffects().IsSilenced());
    EXPECT_EQ(Completions(), 0);
    RunSeconds(1);
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(silence->HoldsUseWait());
}

TEST_F(SilenceBattle, ASilenceWhoseEnemyGoesFirstOrThatAsksForNoTargetsStillCompletes) {
    auto* silence = StartWith<ActiveSkillSilence>(ActiveSkillSilence::Id, R"({"Duration": 2, "TargetCount": 0})",
                                                  {{3, 4}, {5, 5}});
    ASSERT_NE(silence, nullptr);
    EXPECT_EQ(silence->GetEnemyTargets(enemies[0]).size(), 1u) << "no target count: the picked enemy alone";

    UseOn(3, 4);
    // The enemy is gone before its silence lands: the pending silence counts down all the same.
    engine::Destroy(&enemies[0]->gameObject());
    RunSeconds(2.5);
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(silence->HoldsUseWait());
    EXPECT_EQ(silence->numEnemiesSilenced, 0);
}

}  // namespace
}  // namespace strikeskilltest
