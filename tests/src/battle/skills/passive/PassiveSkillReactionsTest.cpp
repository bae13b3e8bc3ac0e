// Damage reactions in a held battle: the hit-back of an attacked hero and its heal when the
// attacker dies of it, the weakening of a ball kill's neighbours (each once, under the
// battle's barrier), and the mushroom under enemies moved two cells since the last check.
#include <gtest/gtest.h>

#include "src/battle/board/StageScript.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillReactions.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"

namespace {

using passivetest::PassiveFamiliesFixture;

class PassiveSkillReactions : public PassiveFamiliesFixture {
protected:
    /// An attack ability of `enemy` as the source of its hits.
    std::shared_ptr<EnemyAbilitySource> AttackOf(EnemyScript* enemy) {
        EnemyAttackAbility* attack = EnemyAbility::AddTo<EnemyAttackAbility>(enemy->gameObject());
        attack->Owner = enemy;
        return std::make_shared<EnemyAbilitySource>(attack);
    }
    static void Hit(HeroScript* hero, std::shared_ptr<Source> source) {
        hero->Damage(DamageRequest{.amount = 10, .source = std::move(source), .ignoreEvasion = true});
    }
    static std::shared_ptr<Source> BallKill() { return std::make_shared<BallSource>(nullptr, false); }
    int DebuffsOn(EnemyScript* enemy) const { return CountOf(enemy, BuffEffectScript::ClassName); }
};

TEST(CloneErrorReach, TheSplashReachesHalfTheAreaWidthRoundedDown) {
    struct Case {
        int areaX, reach;
    };
    for (const Case& c : std::vector<Case>{{3, 1}, {4, 1}, {5, 2}, {1, 0}, {0, 0}, {-3, 0}})
        EXPECT_EQ(PassiveSkillCloneError::Reach(c.areaX), c.reach) << c.areaX;
}

TEST_F(PassiveSkillReactions, DamageOnHitAnswersOnlyEnemyAbilities) {
    StartWith({{"Hero01", {{"PassiveSkillDamageOnHit", R"({"FlatDamage": 20, "EnemyDamageSustainedMult": 3})"}}}});
    HeroScript* owner = Hero(0);
    EnemyScript* attacker = Enemy(3, 5);
    ASSERT_NE(attacker, nullptr);
    const auto attack = AttackOf(attacker);

    // Damage from the battle itself (a ball contact, a status) is not answered.
    const float full = attacker->CurrentHP();
    Hit(owner, controller->GetCoreGameSource());
    EXPECT_FLOAT_EQ(attacker->CurrentHP(), full);
    EXPECT_EQ(CountOf(attacker, DamageTakenMultEffect::ClassName), 0);

    Hit(owner, attack);
    EXPECT_LT(attacker->CurrentHP(), full);
    EXPECT_EQ(CountOf(attacker, DamageTakenMultEffect::ClassName), 1);
    EXPECT_FLOAT_EQ(attacker->GetBonus(BonusType::DamageTakenMult), 3.0f);

    // Stunned, the owner does not answer; back, it answers once per hit.
    Effect* stun = Stun(owner);
    const float afterFirst = attacker->CurrentHP();
    Hit(owner, attack);
    EXPECT_FLOAT_EQ(attacker->CurrentHP(), afterFirst);
    EXPECT_EQ(CountOf(attacker, DamageTakenMultEffect::ClassName), 1);
    owner->RemoveEffect(stun, true);
    owner->RemoveEffect(Stun(owner), true);
    Hit(owner, attack);
    EXPECT_LT(attacker->CurrentHP(), afterFirst);
    EXPECT_EQ(CountOf(attacker, DamageTakenMultEffect::ClassName), 2) << "one answer per hit, not two";
}

TEST_F(PassiveSkillReactions, DamageOnHitHealsTheOwnerWhenTheAnswerKills) {
    StartWith({{"Hero01", {{"PassiveSkillDamageOnHit", R"({"FlatDamage": 1e12, "FlatHeal": 30})"}}}});
    HeroScript* owner = Hero(0);
    EnemyScript* attacker = Enemy(3, 5, {"Enemy"}, 1);
    ASSERT_NE(attacker, nullptr);
    const engine::Handle<EnemyScript> attackerHandle(attacker);
    owner->SetCurrentHP(owner->MaxHP() / 2);
    Hit(owner, AttackOf(attacker));
    const float hit = owner->CurrentHP();
    ASSERT_TRUE(attacker->IsDead);
    EXPECT_EQ(CountOf(attacker, DamageTakenMultEffect::ClassName), 0) << "a dead attacker gets no debuff";
    RunUntil([&] { return owner->CurrentHP() > hit; }, 5);
    EXPECT_NEAR(owner->CurrentHP(), std::min(owner->MaxHP(), hit + 30), 1e-3);
}

TEST_F(PassiveSkillReactions, ABallKillWeakensEachNeighbourOnceUnderTheBarrier) {
    StartWith({{"Hero01", {{"PassiveSkillDebuffOnKillAndEvade", R"({"DebuffChance": 1})"}}}}, false);
    HeroScript* owner = Hero(0);
    const float evasion = owner->GetBonus(BonusType::EvasionBase);
    CoreGameController::FireEvent(controller->Events().OnGameStart);
    auto* skill = Passive<PassiveSkillDebuffOnKillAndEvade>(owner);
    ASSERT_NE(skill, nullptr);
    // Level 1 reads the tables' entries at index 1.
    EXPECT_FLOAT_EQ(skill->EvadeChance(), 0.06f);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::EvasionBase), evasion + 0.06f);
    EXPECT_FLOAT_EQ(skill->DamageMultReduction(), 0.9f);

    EnemyScript* victim = Enemy(3, 5);
    EnemyScript* left = Enemy(2, 5);
    EnemyScript* right = Enemy(4, 5);
    EnemyScript* far = Enemy(6, 8);
    ASSERT_TRUE(victim && left && right && far);

    // A kill by a skill weakens no one.
    EnemyScript* bySkill = Enemy(3, 6);
    Kill(bySkill, std::make_shared<HeroSkillSource>(skill));
    EXPECT_EQ(DebuffsOn(left) + DebuffsOn(right), 0);
    EXPECT_EQ(controller->PendingWaitCount(), 0u);

    Kill(victim, BallKill());
    RunUntil([&] { return DebuffsOn(left) == 1 && DebuffsOn(right) == 1; }, 5);
    EXPECT_EQ(DebuffsOn(left), 1);
    EXPECT_EQ(DebuffsOn(right), 1);
    EXPECT_EQ(DebuffsOn(far), 0);
    EXPECT_FLOAT_EQ(left->GetBonus(BonusType::DamageMult), 0.9f);
    RunUntil([&] { return controller->PendingWaitCount() == 0; }, 5);
    EXPECT_EQ(controller->PendingWaitCount(), 0u) << "every projectile released its handle";

    // A second victim between the two: both were weakened already, so nothing flies and
    // nothing waits.
    EnemyScript* second = Enemy(3, 5);
    ASSERT_NE(second, nullptr);
    Kill(second, BallKill());
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(DebuffsOn(left), 1) << "weakened once per battle";
    EXPECT_EQ(DebuffsOn(right), 1);

    // Switched off and on, the owner holds one evasion buff.
    owner->RemoveEffect(Stun(owner), true);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::EvasionBase), evasion + 0.06f);
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 1);
}

TEST_F(PassiveSkillReactions, DifficultTerrainSpringsForTwoCellsMovedSinceTheLastCheck) {
    StartWith({{"Hero01", {{"PassiveSkillDifficultTerrain", R"({"BaseDamageMult": 1, "DamageMult": 1})"}}}});
    auto* skill = Passive<PassiveSkillDifficultTerrain>(Hero(0));
    ASSERT_NE(skill, nullptr);
    EnemyScript* enemy = Enemy(3, 5);
    ASSERT_NE(enemy, nullptr);
    const auto skillComplete = [this] { CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, Hero(0), nullptr); };
    float hp = enemy->CurrentHP();

    // Pushed two cells by a skill: the mushroom springs after that skill completes.
    enemy->SetBoardPosition(BoardPosition(StageScript::Of(controller), 3, 7), true);
    EXPECT_EQ(skill->MovedCells(enemy), 2);
    skillComplete();
    RunUntil([&] { return enemy->CurrentHP() < hp; }, 3);
    EXPECT_LT(enemy->CurrentHP(), hp);
    EXPECT_EQ(skill->MovedCells(enemy), 0);
    RunUntil([&] { return controller->PendingWaitCount() == 0; }, 3);
    EXPECT_EQ(controller->PendingWaitCount(), 0u);

    // One cell in an enemy turn never springs: the turn's end forgets it.
    hp = enemy->CurrentHP();
    enemy->SetBoardPosition(BoardPosition(StageScript::Of(controller), 3, 6), true);
    CoreGameController::FireEvent(controller->Events().OnTurnEndEnemy);
    EXPECT_EQ(skill->MovedCells(enemy), 0);
    enemy->SetBoardPosition(BoardPosition(StageScript::Of(controller), 4, 6), true);
    skillComplete();
    RunUntil([] { return false; }, 1);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), hp);

    // One more cell by a second skill in the same turn makes two.
    enemy->SetBoardPosition(BoardPosition(StageScript::Of(controller), 5, 6), true);
    skillComplete();
    RunUntil([&] { return enemy->CurrentHP() < hp; }, 3);
    EXPECT_LT(enemy->CurrentHP(), hp);

    // With the owner stunned the check only forgets the movement.
    hp = enemy->CurrentHP();
    Effect* stun = Stun(Hero(0));
    enemy->SetBoardPosition(BoardPosition(StageScript::Of(controller), 5, 8), true);
    skillComplete();
    RunUntil([] { return false; }, 1);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), hp);
    EXPECT_EQ(skill->MovedCells(enemy), 0);
    Hero(0)->RemoveEffect(stun, true);
}

}  // namespace
