// Hibernate in a real battle, used by the second hero: the sleep, the others' heal at each
// turn start, and the waking by damage with its heal and the destruction of the strongest
// small enemies.

#include <gtest/gtest.h>

#include <string>

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyGameData.h"
#include "src/battle/presentation/TargetingListItems.h"
#include "src/battle/skills/active/HibernateSkill.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "tests/src/battle/skills/support/SupportSkillFixture.h"

namespace supportskilltest {
namespace {

// Runs the battle up to the point where the second hero sleeps, so that each test only decides
// what wakes it and what follows. A null skill from the helper stands for any failed step, and the
// tests assert on it before they touch the enemies.
class HibernateBattle : public SupportSkillBattle {
protected:
    /// Hero02 carries Hibernate; four standing enemies of base damage 10, 30, 20 and 40, the
    /// last a boss.
    ActiveSkillHibernate* StartHibernating(int targetCount) {
        Start([this] {
                  for (int column = 0; column < 4; ++column) enemies.push_back(SpawnEnemy(column, 6));
              },
              SkillRecord("ActiveSkillHibernate",
                          R"({"Duration": 3, "BaseHealMult": 0.05, "HealMult": 1, "SecondaryHealMult": 2, "TargetCount": )" +
                              std::to_string(targetCount) + "}"));
        if (HasFatalFailure() || enemies.size() != 4 || heroes[1]->ActiveSkills().empty()) return nullptr;
        // The four values differ, so the ranking has no ties. The highest belongs to the boss, so
        // a pick by damage alone would take index 3 first. With a target count of 2 the expected
        // picks are 30 and 20, indexes 1 and 2.
        const float damages[] = {10, 30, 20, 40};
        for (size_t i = 0; i < enemies.size(); ++i) {
            enemies[i]->Data().BaseDamage = damages[i];
            enemies[i]->AddTag("Enemy", nullptr);  // as the data set's enemies are
        }
        enemies[3]->AddTag("Boss", nullptr);
        auto* skill = dynamic_cast<ActiveSkillHibernate*>(heroes[1]->ActiveSkills().front());
        // The use has to be open before the box is tapped, because the tap is what confirms it.
        if (!skill || !heroes[1]->UseActiveSkill(skill)) return nullptr;
        // The team's box confirms the whole team.
        HeroTargetingListItem* team = CoreGameController::instance()->Machinery().Targets()->AllHeroTargetingItem();
        if (!team) return nullptr;
        team->OnTargetBoxClicked();
        return skill;
    }
    std::vector<EnemyScript*> enemies;
};

TEST_F(HibernateBattle, TheSleeperHealsTheOthersEachTurnAndWakingCrushesTheStrongestSmallEnemies) {
    ActiveSkillHibernate* skill = StartHibernating(2);
    ASSERT_NE(skill, nullptr);
    HeroScript* other = heroes[0];
    HeroScript* sleeper = heroes[1];
    EXPECT_TRUE(skill->IsAsleep());
    EXPECT_EQ(Count(*sleeper, EffectType::Sleep), 1);
    EXPECT_FALSE(skill->HoldsUseWait()) << "the use is over once the hero sleeps";
    // The argument is the multiplier: 1 matches HealMult for the turn heals, and 2 matches
    // SecondaryHealMult for the waking heal checked further down.
    const float perTurn = skill->HealAmount(1);
    ASSERT_GT(perTurn, 0);

    other->SetCurrentHP(400);
    sleeper->SetCurrentHP(400);
    NextPlayerTurn();
    EXPECT_NEAR(other->CurrentHP(), 400 + perTurn, 1e-3f);
    EXPECT_FLOAT_EQ(sleeper->CurrentHP(), 400) << "never the sleeper itself";

    // Read after the turn's heal, so the base is already 400 + perTurn and the difference below is
    // the waking heal alone.
    const float hpBefore = other->CurrentHP();
    // No frame runs between this hit and the next checks, so the waking and its heal happen within
    // the call, while the destructions are still pending.
    sleeper->Damage({.amount = 50, .source = std::make_shared<HeroSource>(other)});
    EXPECT_FALSE(skill->IsAsleep()) << "woken by the hit";
    EXPECT_NEAR(other->CurrentHP(), hpBefore + skill->HealAmount(2), 1e-3f);
    EXPECT_GT(controller->PendingWaitCount(), 0u) << "the battle waits for the destructions";
    // Destroyed enemies may leave the scene during the run, so handles are taken first. An empty
    // handle and a dead enemy both count as gone, and the raw pointers are not read again.
    std::vector<engine::Handle<EnemyScript>> held(enemies.begin(), enemies.end());
    const auto gone = [&](size_t i) { return !held[i].Get() || held[i].Get()->IsDead; };
    RunSeconds(2);
    EXPECT_TRUE(gone(1)) << "base damage 30";
    EXPECT_TRUE(gone(2)) << "base damage 20";
    EXPECT_FALSE(gone(0)) << "only the two strongest";
    EXPECT_FALSE(gone(3)) << "never a boss";
    EXPECT_EQ(controller->PendingWaitCount(), 0u);

    // Back to 400 to clear both earlier heals, so that any further tick would show.
    other->SetCurrentHP(400);
    NextPlayerTurn();
    EXPECT_FLOAT_EQ(other->CurrentHP(), 400) << "awake: no more heals";
}

TEST_F(HibernateBattle, WakingWithNothingToDestroyStillHealsAndReleasesTheBattle) {
    // A count of zero picks nobody, yet the wait count must still return to zero, or the battle
    // would stay held.
    ActiveSkillHibernate* skill = StartHibernating(0);
    ASSERT_NE(skill, nullptr);
    heroes[0]->SetCurrentHP(400);
    heroes[1]->Damage({.amount = 50, .source = std::make_shared<HeroSource>(heroes[0])});
    // A rise is enough here, since the other test checks the exact amount.
    EXPECT_GT(heroes[0]->CurrentHP(), 400);
    RunSeconds(2);
    for (EnemyScript* enemy : enemies) EXPECT_FALSE(enemy->IsDead);
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
}

}  // namespace
}  // namespace supportskilltest
