// The mark, bomb and conductor passives in a held battle: when the hunter's mark marks and
// whom, the living bomb's weakened enemies (each once, by identity, never by name), the
// conductor charged by every shot or aimer buff, each off while its hero is stunned, and the
// waits and handles they leave behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/battle/board/Targeting.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/HuntersMarkEffect.h"
#include "src/battle/effects/LightningConductorEffect.h"
#include "src/battle/effects/RefundManaEffect.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/effects/SpreadingEffects.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillMarks.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"
#include "tests/src/battle/skills/passive/SkillClassesFixture.h"

namespace {

using passivetest::PassiveFamiliesFixture;

// Adds to the shared fixture the start of a player turn as a single call, and short questions
// about marks, bombs, conductors and log messages. Tests move turns along by hand, so nothing
// happens between two turn starts except what the test does.
class MarkPassives : public PassiveFamiliesFixture {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so that one has to be called here, and first, for
        // the battle fixture to exist.
        PassiveFamiliesFixture::SetUp();
        // The bomb is created through the effect registry, which start-up fills with these.
        skilltest::RegisterDamageOverTimeClasses();
    }
    // Fires the event and nothing else: no shot is played and no enemy acts between two calls.
    void PlayerTurnStarts() { CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer); }
    static bool Marked(const EnemyScript* enemy) {
        // AttachedEffects cannot be called on a const enemy, so the const is cast away for what is
        // just a lookup.
        return const_cast<EnemyScript*>(enemy)->AttachedEffects().ContainsEffect(EffectType::HuntersMark);
    }
    // Gives the total of marks now in place. Marks last for several turns, so a test that wants
    // the new ones compares the count before and after a turn start.
    static int MarkedCount(const std::vector<EnemyScript*>& enemies) {
        int count = 0;
        for (const EnemyScript* enemy : enemies) count += Marked(enemy) ? 1 : 0;
        return count;
    }
    static bool Bombed(EnemyScript* enemy) { return enemy->AttachedEffects().ContainsEffect(EffectType::LivingBomb); }
    // Sets health as a share of the enemy's maximum, the same scale as the bomb's HealthThreshold.
    static void SetHealth(EnemyScript* enemy, float fraction) { enemy->SetCurrentHP(enemy->MaxHP() * fraction); }
    int Conductors(HeroScript* hero) const { return CountOf(hero, LightningConductorEffect::ClassName); }
    // Counts messages that contain the text, so a message that holds it twice still counts once.
    int LogCount(const std::string& text) const {
        int count = 0;
        for (const engine::LogMessage& m : log.messages) count += m.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
};

// Deliberately open JSON: each test adds its cooldown and the closing brace. The Duration of 20
// outlasts the turns played, so no mark runs out and the number of marks can only grow while the
// enemies live.
constexpr const char* kMarkParams = R"({"TargetCount": 1, "Duration": 20, "BaseDamageMult": 1, "DamageMax": 2,
    "DamageMultBonus": 3, "Cooldown": )";

TEST_F(MarkPassives, TheHuntersMarkMarksOnEveryCooldownthTurnAndATurnWithoutCandidatesTriesAgain) {
    // `enemiesFromTurn` is the turn in which the enemies appear, and `markingTurns` lists the
    // turns out of six that should bring a new mark.
    struct Case {
        int cooldown;
        int enemiesFromTurn;
        std::vector<int> markingTurns;
    };
    // With cooldown 2 the count reaches 2 on turns 2, 4 and 6. With enemies from turn 3, turn 2 is
    // due but finds nobody; the count stays due, so turn 3 marks and the next comes on turn 5. A
    // cooldown of -1 marks on every turn, and 0 on none.
    const std::vector<Case> cases = {
        {2, 1, {2, 4, 6}}, {2, 3, {3, 5}}, {3, 1, {3, 6}}, {-1, 1, {1, 2, 3, 4, 5, 6}}, {0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cooldown " + std::to_string(c.cooldown) + ", enemies from turn " +
                     std::to_string(c.enemiesFromTurn));
        StartWith({{"Hero01", {{"PassiveSkillHuntersMark", kMarkParams + std::to_string(c.cooldown) + "}"}}}});
        auto* skill = Passive<PassiveSkillHuntersMark>(Hero(0));
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(skill->CurrentTurnCount(), 0);
        // Declared inside the loop because each case starts a new battle and must not look at
        // enemies of the one before.
        std::vector<EnemyScript*> enemies;
        std::vector<int> marked;
        for (int turn = 1; turn <= 6; ++turn) {
            // The enemies are made before the turn's event fires, so they can already be marked in
            // that same turn. Six of them are enough for the -1 case, which uses up one unmarked
            // enemy on each of its six turns.
            if (turn == c.enemiesFromTurn)
                for (int column = 0; column < 6; ++column) enemies.push_back(Enemy(column, 6));
            const int before = MarkedCount(enemies);
            PlayerTurnStarts();
            // The turn is noted when the total has risen, since marks from earlier turns are still
            // there.
            if (MarkedCount(enemies) > before) marked.push_back(turn);
            EXPECT_LE(MarkedCount(enemies) - before, 1) << "TargetCount 1";
        }
        EXPECT_EQ(marked, c.markingTurns);
    }
}

TEST_F(MarkPassives, TheHuntersMarkTakesTheStrongestOrdinaryEnemiesBeforeABossAndNeverPawns) {
    // A cooldown of -1 lets every turn start mark, so the test can look at the choice of targets
    // without counting turns.
    StartWith({{"Hero01", {{"PassiveSkillHuntersMark", R"({"TargetCount": 2, "Duration": 5, "BaseDamageMult": 1,
        "DamageMax": 2, "DamageMultBonus": 3, "Cooldown": -1})"}}}});
    HeroScript* owner = Hero(0);
    // The values are picked so that strength alone would give the wrong answer: the pawn and the
    // non-essential enemy have 9000, and the boss beats both ordinary enemies. Their tags have to
    // decide.
    EnemyScript* boss = Enemy(1, 6, {"Enemy", "Boss"}, 5000);
    EnemyScript* strong = Enemy(2, 6, {"Enemy"}, 2000);
    EnemyScript* weak = Enemy(3, 6, {"Enemy"}, 1000);
    EnemyScript* pawn = Enemy(4, 6, {"Enemy", "Pawn"}, 9000);
    EnemyScript* extra = Enemy(5, 6, {"Enemy", "NonEssential"}, 9000);
    ASSERT_TRUE(boss && strong && weak && pawn && extra);
    auto* skill = Passive<PassiveSkillHuntersMark>(owner);
    ASSERT_NE(skill, nullptr);
    // Ordinary enemies come first, strongest to weakest, then the boss in spite of its 5000. The
    // other two are not on the list at all.
    EXPECT_EQ(skill->Candidates(), (std::vector<EnemyScript*>{strong, weak, boss}));

    // TargetCount 2 takes the first two candidates, which leaves the boss out this time.
    PlayerTurnStarts();
    EXPECT_TRUE(Marked(strong));
    EXPECT_TRUE(Marked(weak));
    EXPECT_FALSE(Marked(boss)) << "the boss comes after every ordinary enemy";
    EXPECT_TRUE(PassiveSkillDisplayScript::Of(owner)->IsInitted());

    // Each mark carries the damage the skill worked out for its hero.
    auto* mark =
        dynamic_cast<HuntersMarkEffect*>(strong->AttachedEffects().GetAllEffects(EffectType::HuntersMark).front());
    ASSERT_NE(mark, nullptr);
    // The 1 and the 2 are BaseDamageMult and DamageMax from the parameters, put through the same
    // formula the skill uses.
    EXPECT_FLOAT_EQ(mark->damageMax, HeroSkill::GetSkillDamageAmount(1, 2, skill->growthRate, nullptr, owner));
    // The burst takes DamageMultBonus, 3, times the hero's critical rate as its multiplier, so it
    // depends on the hero as well as on the data.
    EXPECT_FLOAT_EQ(mark->burstDamage,
                    HeroSkill::GetSkillDamageAmount(1, 3 * owner->CritRate(), skill->growthRate, nullptr, owner));

    // Both ordinary enemies are marked by now, so the boss is the one candidate left. The second
    // place stays empty rather than going to the pawn or the non-essential enemy.
    PlayerTurnStarts();
    EXPECT_TRUE(Marked(boss)) << "once the others carry marks";
    EXPECT_FALSE(Marked(pawn));
    EXPECT_FALSE(Marked(extra));
}

TEST_F(MarkPassives, TheHuntersMarkCountsNothingWhileItsHeroIsStunnedAndRestartsAtOneAfter) {
    // With cooldown 2, one counted turn leaves the skill a single turn short of marking, so a turn
    // wrongly counted during the stun would show at once as a mark.
    StartWith({{"Hero01", {{"PassiveSkillHuntersMark", kMarkParams + std::string("2}")}}}});
    HeroScript* owner = Hero(0);
    std::vector<EnemyScript*> enemies;
    for (int column = 0; column < 6; ++column) enemies.push_back(Enemy(column, 6));
    auto* skill = Passive<PassiveSkillHuntersMark>(owner);
    ASSERT_NE(skill, nullptr);
    PlayerTurnStarts();  // turn 1 of the cycle

    Effect* stun = Stun(owner);
    EXPECT_FALSE(skill->IsPassiveActive());
    // Three turns are more than a whole cycle of two, so a skill that still counted would have
    // marked by now.
    for (int turn = 0; turn < 3; ++turn) PlayerTurnStarts();
    EXPECT_EQ(MarkedCount(enemies), 0) << "a stunned hero marks nothing";
    // The stun leaves the count as it was instead of clearing it.
    EXPECT_EQ(skill->CurrentTurnCount(), 1);

    owner->RemoveEffect(stun, true);
    EXPECT_TRUE(skill->IsPassiveActive());
    EXPECT_EQ(skill->CurrentTurnCount(), 1) << "enabled again, the count restarts at 1";
    // The count goes from 1 to 2, which is the cooldown, so this one turn is enough to mark.
    PlayerTurnStarts();
    EXPECT_EQ(MarkedCount(enemies), 1) << "the first turn after the stun completes the cycle";

    // Death switches the passive off as the stun did, but for good. The four turns after it would
    // have made two full cycles.
    owner->Kill(controller->GetCoreGameSource());
    EXPECT_FALSE(skill->IsPassiveActive());
    for (int turn = 0; turn < 4; ++turn) PlayerTurnStarts();
    EXPECT_EQ(MarkedCount(enemies), 1) << "a dead hero marks nothing";
}

TEST_F(MarkPassives, AMarkedEnemyThatDiesFirstLeavesNothingBehind) {
    // A cooldown of -1 with TargetCount 1 marks one enemy on each turn, the stronger first, so it
    // is known which one to kill.
    StartWith({{"Hero01", {{"PassiveSkillHuntersMark", kMarkParams + std::string("-1}")}}}});
    EnemyScript* first = Enemy(2, 6, {"Enemy"}, 3000);
    EnemyScript* second = Enemy(4, 6, {"Enemy"}, 1000);
    ASSERT_TRUE(first && second);
    PlayerTurnStarts();
    ASSERT_TRUE(Marked(first));
    // The enemy dies with the mark still on it, which is the case that could leave a dead target
    // or an open wait behind.
    Kill(first, controller->GetCoreGameSource());
    PlayerTurnStarts();
    EXPECT_TRUE(Marked(second)) << "the marking goes on with the enemies that live";
    // The search by effect must return the living enemy alone, although two marks were handed out.
    EXPECT_EQ(Targeting::GetEnemiesWithEffect(controller, EffectType::HuntersMark, nullptr, false),
              std::vector<EnemyScript*>{second});
    // Gives waits up to 5 seconds to finish by themselves; the check below fails if one is still
    // held after that.
    RunUntil([&] { return controller->PendingWaitCount() == 0; }, 5);
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
}

// The threshold itself is included: with 0.5 an enemy at exactly half its health is bombed, while
// one at 0.51 is not.
TEST_F(MarkPassives, TheLivingBombFindsEveryWeakenedEnemyButBossesPawnsAndTheUntouchable) {
    StartWith({{"Hero01", {{"PassiveSkillLivingBomb", R"({"HealthThreshold": 0.5, "Duration": 3, "Columns": 1,
        "Rows": 1, "BaseDamageMult": 1, "DamageMult": 2})"}}}});
    struct Case {
        const char* tag;  ///< besides "Enemy"; none when null
        float health;
        bool bombed;
    };
    // The tagged enemies are all at 0.1, far below the threshold, so nothing but their tag can
    // spare them.
    const std::vector<Case> cases = {
        {nullptr, 0.5f, true}, {nullptr, 0.2f, true},         {nullptr, 0.51f, false},     {"Boss", 0.1f, false},
        {"Pawn", 0.1f, false}, {"NonEssential", 0.1f, false}, {"Intangible", 0.1f, false},
    };
    std::vector<EnemyScript*> enemies;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The index of the case is also the column, so each enemy has a cell of its own.
        EnemyScript* enemy = cases[i].tag ? Enemy(int(i), 6, {"Enemy", cases[i].tag}) : Enemy(int(i), 6);
        ASSERT_NE(enemy, nullptr);
        // Health is lowered before the turn start, which is when the skill looks for weakened
        // enemies.
        SetHealth(enemy, cases[i].health);
        enemies.push_back(enemy);
    }
    auto* skill = Passive<PassiveSkillLivingBomb>(Hero(0));
    ASSERT_NE(skill, nullptr);
    PlayerTurnStarts();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Bombed(enemies[i]), cases[i].bombed)
            << (cases[i].tag ? cases[i].tag : "plain") << " at " << cases[i].health;

    auto* bomb = dynamic_cast<EnemyLivingBombEffect*>(
        enemies[0]->AttachedEffects().GetAllEffects(EffectType::LivingBomb).front());
    ASSERT_NE(bomb, nullptr);
    // The class has a static ClassName of its own that hides the base method of that name, so the
    // base one has to be called by its full name.
    EXPECT_EQ(bomb->Effect::ClassName(), EnemyLivingBombEffect::ClassName) << "made through the registry";
    EXPECT_EQ(bomb->columns, 1);
    EXPECT_EQ(bomb->rows, 1);
    EXPECT_EQ(bomb->TurnsRemaining, 3);
    // 1 and 2 are BaseDamageMult and DamageMult. The explosion damage is worked out from the hero
    // when the bomb is planted.
    EXPECT_NEAR(bomb->explosionDamage, HeroSkill::GetSkillDamageAmount(1, 2, skill->growthRate, nullptr, Hero(0)), 1);
}

TEST_F(MarkPassives, TheLivingBombTellsEnemiesApartByIdentityAndBombsEachOnceWhileItLives) {
    StartWith({{"Hero01", {{"PassiveSkillLivingBomb", R"({"HealthThreshold": 0.5, "Duration": 1, "BaseDamageMult": 1,
        "DamageMult": 1})"}}}});
    EnemyScript* first = Enemy(1, 6);
    EnemyScript* twin = Enemy(3, 6);
    ASSERT_TRUE(first && twin);
    // Both enemies now share one name. If the skill kept its list by name, the twin would count as
    // already bombed and be passed over.
    twin->gameObject().SetName(first->gameObject().Name());
    SetHealth(first, 0.3f);
    SetHealth(twin, 0.3f);
    auto* skill = Passive<PassiveSkillLivingBomb>(Hero(0));
    ASSERT_NE(skill, nullptr);
    PlayerTurnStarts();
    EXPECT_TRUE(Bombed(first));
    EXPECT_TRUE(Bombed(twin)) << "a shared name is no shared enemy";

    // The bombs run out; the enemies live on and are not bombed again.
    for (EnemyScript* enemy : {first, twin})
        for (Effect* bomb : enemy->AttachedEffects().GetAllEffects(EffectType::LivingBomb))
            enemy->RemoveEffect(bomb, true);
    // Both are still at 30% health, under the threshold, so it is the skill's memory of them that
    // prevents a second bomb.
    PlayerTurnStarts();
    EXPECT_FALSE(Bombed(first));
    EXPECT_FALSE(Bombed(twin));
    EXPECT_TRUE(skill->HasBombed(first));

    // A dead enemy leaves the list; one made later in its place is a new enemy.
    Kill(first, controller->GetCoreGameSource());
    // The entry goes as soon as the enemy dies, without waiting for the next turn start.
    EXPECT_FALSE(skill->HasBombed(first));
    // Placed in the dead enemy's cell, to show that the position is not what the skill remembers
    // either.
    EnemyScript* newcomer = Enemy(1, 6);
    ASSERT_NE(newcomer, nullptr);
    SetHealth(newcomer, 0.3f);
    PlayerTurnStarts();
    EXPECT_TRUE(Bombed(newcomer));
    // The twin is still alive and so still on the list, though its bomb is long gone.
    EXPECT_FALSE(Bombed(twin));
}

TEST_F(MarkPassives, TheLivingBombPlantsNothingWhileItsHeroIsStunnedNorWithNoDuration) {
    // The two heroes differ in one thing: the first can plant real bombs but is stunned, and the
    // second acts freely but its bombs have no duration. Whatever happens during the stun
    // therefore comes from the second.
    StartWith({{"Hero01", {{"PassiveSkillLivingBomb", R"({"HealthThreshold": 0.5, "Duration": 2})"}}},
               {"Hero02", {{"PassiveSkillLivingBomb", R"({"HealthThreshold": 0.5, "Duration": 0})"}}}});
    HeroScript* owner = Hero(0);
    EnemyScript* enemy = Enemy(2, 6);
    ASSERT_NE(enemy, nullptr);
    SetHealth(enemy, 0.2f);
    Effect* stun = Stun(owner);
    PlayerTurnStarts();
    EXPECT_FALSE(Bombed(enemy)) << "a stunned hero plants nothing; the other's bombs last no turn";
    // The one message shows that the second hero did try, so the missing bomb is a refusal and not
    // a target it never found.
    EXPECT_EQ(LogCount("Effect created with 0 duration"), 1);
    PlayerTurnStarts();
    // An enemy is remembered even when its bomb was refused; otherwise every turn would log the
    // same message again.
    EXPECT_EQ(LogCount("Effect created with 0 duration"), 1) << "the refused enemy is not tried again";

    owner->RemoveEffect(stun, true);
    // Each skill keeps its own list. The first hero was stunned and never listed this enemy, so it
    // can plant now although the second hero has already used up its try.
    PlayerTurnStarts();
    EXPECT_EQ(CountOf(enemy, EnemyLivingBombEffect::ClassName), 1);
}

TEST_F(MarkPassives, EveryShotOrAimerBuffChargesAConductorAndEveryWaitEnds) {
    // The second hero's conductor has a Duration of 0, for the refused case further down.
    StartWith({{"Hero01", {{"PassiveSkillLightningConductor", R"({"Duration": 2, "BaseDamageMult": 1, "DamageMult": 1,
        "TargetCount": 2})"}}},
               {"Hero02", {{"PassiveSkillLightningConductor", R"({"Duration": 0})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillLightningConductor>(owner);
    ASSERT_NE(skill, nullptr);
    PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner);

    // A buff that changes neither shot nor aim charges nothing.
    Effect::CreateEffect<RefundManaEffect>({.target = owner});
    // Shows that the skill looks at the kind of buff and not at the mere arrival of an effect on
    // its hero.
    EXPECT_EQ(Conductors(owner), 0);

    // One shot buff and one aimer buff, made without a turn start between them, so a limit of one
    // charge per turn would be seen.
    Effect* shot = Effect::CreateEffect<PiercingShotEffect>({.target = owner, .duration = 1});
    Effect* aimer = Effect::CreateEffect<AimerStyleEffect>({.target = owner, .duration = 1});
    ASSERT_TRUE(shot && aimer);
    EXPECT_EQ(Conductors(owner), 2) << "one conductor per buff, in the same turn";
    ASSERT_NE(skill->ConductorEffect(), nullptr);
    EXPECT_TRUE(badge->IsShownActive());
    // Checked without running the battle on: the waits taken for the two conductors have already
    // ended.
    EXPECT_EQ(controller->PendingWaitCount(), 0u);

    // A conductor of no duration is refused, and the wait it took ends all the same.
    Effect::CreateEffect<PiercingShotEffect>({.target = Hero(1), .duration = 1});
    EXPECT_EQ(Conductors(Hero(1)), 0);
    // The refusal must not skip the end of the wait, or the battle would be held with no conductor
    // there to let it go.
    EXPECT_EQ(controller->PendingWaitCount(), 0u);

    // The handle follows the newest conductor, the one from the aimer buff. When that one goes,
    // the handle is emptied and the badge goes dark, and the skill does not fall back to the older
    // conductor that is still on the hero.
    owner->RemoveEffect(skill->ConductorEffect(), true);
    EXPECT_EQ(skill->ConductorEffect(), nullptr);
    EXPECT_FALSE(badge->IsShownActive());
    EXPECT_EQ(Conductors(owner), 1) << "the earlier conductor lasts its turns";
}

TEST_F(MarkPassives, AStunnedHeroDrawsNoLightningUntilTheStunEnds) {
    StartWith({{"Hero01", {{"PassiveSkillLightningConductor", R"({"Duration": 2})"}}}});
    HeroScript* owner = Hero(0);
    Effect* stun = Stun(owner);
    // This buff arrives during the stun, so it passes without a conductor.
    Effect::CreateEffect<PiercingShotEffect>({.target = owner, .duration = 1});
    EXPECT_EQ(Conductors(owner), 0);
    owner->RemoveEffect(stun, true);
    // Two buffs have been given by now and one conductor is expected, so the charge missed during
    // the stun is not made up when the stun ends.
    Effect::CreateEffect<PiercingShotEffect>({.target = owner, .duration = 1});
    EXPECT_EQ(Conductors(owner), 1);
}

}  // namespace
