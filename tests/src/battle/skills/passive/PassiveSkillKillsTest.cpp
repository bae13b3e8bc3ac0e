// The kill, ball and pawn passives in a held battle: the souls that kills send to the owner,
// the pawns that burst into shrapnel, the stun chance of the shot's very first ball and the
// damage factor on pawns, each off while its hero is stunned and back after; and the texts
// of all seven mark, bomb, conductor, kill, ball and pawn passives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Templates.h"
#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/effects/BallChanceEffects.h"
#include "src/battle/effects/SoulEffect.h"
#include "src/battle/effects/StrikeEffects.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/passive/PassiveSkillKills.h"
#include "src/battle/skills/passive/PassiveSkillMarks.h"
#include "src/foundation/Formatting.h"
#include "src/model/EnemyModel.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/model/HeroSkillDescriptionLookup.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace {

using passivetest::PassiveFamiliesFixture;

// Adds to the shared fixture the ways these tests kill, the pawns taken from the data set, and
// balls that are listed in the battle without a shot being played. Each test starts its own battle
// with StartWith before it uses any of these helpers.
class KillPassives : public PassiveFamiliesFixture {
protected:
    // The ordinary kill of these tests: a ball source with no ball behind it. The soul test sets
    // it against DestructOf, whose kills send nothing.
    static std::shared_ptr<Source> BallKill() { return std::make_shared<BallSource>(nullptr, false); }
    /// The self-destruct attack of `enemy`, as the source of what it kills.
    static std::shared_ptr<Source> DestructOf(EnemyScript* enemy) {
        // The attack is put on the enemy's own game object and given its Owner by hand before the
        // source wraps it, so the kill can be traced back to a self-destruct attack.
        auto* attack = EnemyAbility::AddTo<EnemyDestructAttackAbility>(enemy->gameObject());
        attack->Owner = enemy;
        return std::make_shared<EnemyAbilitySource>(attack);
    }
    /// A pawn of the data set's kind `id` at (column, row).
    EnemyScript* Pawn(const char* id, int column, int row) {
        // gtest's ASSERT macros need a function that returns void, so an unknown id is recorded
        // with EXPECT and null is returned. Callers have to check the result before they use it.
        const EnemyBaseInfo* info = EnemyModel::instance()->GetEnemyBaseInfo(id);
        EXPECT_NE(info, nullptr) << id;
        return info ? controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *info, 1, false,
                                              nullptr, nullptr, 0)
                    : nullptr;
    }
    // Positive when health went down. `before` has to be read ahead of the damage, since the enemy
    // holds just its current health.
    static float Lost(const EnemyScript* enemy, float before) { return before - enemy->CurrentHP(); }
    /// `count` balls of `hero`, listed in the battle's balls as a shot makes them.
    std::vector<BallScript*> MakeBalls(HeroScript* hero, int count) {
        // The templates have to be registered before Instantiate can find the hero's ball by its
        // path.
        RegisterBallTemplates();
        std::vector<BallScript*> balls;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* object = engine::Templates::Instantiate(BallScript::TemplatePathFor(hero->HeroId()),
                                                                        &controller->State().CoreGameGO->transform());
            auto* ball = object ? object->GetComponent<BallScript>() : nullptr;
            EXPECT_NE(ball, nullptr);
            // A ball that could not be made is skipped after its failure is recorded, so the
            // result can be shorter than `count`. The stun test therefore checks the total of 4
            // before it indexes.
            if (!ball) continue;
            ball->Init(hero);
            // Balls join AllBalls in the order they are made, so the order of MakeBalls calls
            // decides which hero owns the shot's first ball.
            BattleStateEditor::Of(*controller).AllBalls.Add(ball);
            balls.push_back(ball);
        }
        return balls;
    }
    // Looks for the attached effect by class name and does not roll any chance.
    static bool CanStun(BallScript* ball) { return CountOf(ball, StunChanceBallEffect::ClassName) > 0; }
    // Fires the event by hand, which lets a test announce one shot after another with the same
    // balls.
    void BallsReady() { CoreGameController::FireEvent(controller->Events().OnBallsReady); }
};

// ---- soul steal ----

TEST_F(KillPassives, EveryKillThatCountsSendsASoulThatStacksAndHealsOnArrival) {
    // MaxStacks is 3 so that the souls of the whole test just reach it: 1 from the case table and
    // 2 from the double kill at the end.
    StartWith({{"Hero01", {{"PassiveSkillSoulSteal", R"({"HealMult": 0.1, "BuffDamageMult": 0.05, "MaxStacks": 3})"}}},
               {"Hero02", {}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillSoulSteal>(owner);
    ASSERT_NE(skill, nullptr);
    SoulEffect* souls = skill->Souls();
    ASSERT_NE(souls, nullptr);
    EXPECT_EQ(souls->maxStacks, 3);
    EXPECT_FALSE(souls->ShowInUI());

    // `souls` serves twice: as the stacks a kill should add and as the number of heals of 10% of
    // maximum health.
    struct Case {
        const char* what;
        bool pawn;
        bool byDestruct;
        int souls;
    };
    const std::vector<Case> cases = {
        {"an enemy", false, false, 1},
        {"a pawn", true, false, 0},
        {"a kill by a self-destruct attack", false, true, 0},
    };
    // The bomber is made once and outlives the loop, because the destruct source of the last case
    // is built from it. It stands in a column of its own, away from the victims.
    EnemyScript* bomber = Enemy(5, 6);
    ASSERT_NE(bomber, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At a quarter of maximum health the owner has room for the heal. One soul takes 25% to
        // 35%, so the maximum never hides part of the amount.
        owner->SetCurrentHP(owner->MaxHP() / 4);
        const float hurt = owner->CurrentHP();
        // Stacks carry over from case to case, so each case is measured against the count it
        // started with.
        const int before = souls->StackCount();
        EnemyScript* victim = c.pawn ? Enemy(3, 6, {"Enemy", "Pawn"}, 1) : Enemy(3, 6, {"Enemy"}, 1);
        ASSERT_NE(victim, nullptr);
        Kill(victim, c.byDestruct ? DestructOf(bomber) : BallKill());
        // Where no soul is due the condition never comes true and the full time runs. That is one
        // second more than the soul's flight, so a soul sent by mistake would have landed before
        // the checks.
        RunUntil([&] { return souls->StackCount() > before; }, PassiveSkillSoulSteal::soulStealAnimationTime + 1);
        EXPECT_EQ(souls->StackCount(), before + c.souls);
        // With no soul expected the added term is 0, and the same line then proves that health did
        // not move.
        EXPECT_NEAR(owner->CurrentHP(), hurt + float(c.souls) * owner->MaxHP() * 0.1f, 1e-3);
    }

    // Two kills in a row send two souls, each healing as it lands.
    owner->SetCurrentHP(owner->MaxHP() / 4);
    // Health is set back to a quarter, so two souls should bring it to 25% + 2 x 10% = 45% of the
    // maximum.
    const float hurt = owner->CurrentHP();
    Kill(Enemy(2, 6, {"Enemy"}, 1), BallKill());
    Kill(Enemy(4, 6, {"Enemy"}, 1), BallKill());
    // The wait allows the same 1e-3 as the check below it. Without that, float rounding could
    // leave health a hair under the target and use up the whole time limit.
    RunUntil([&] { return owner->CurrentHP() >= hurt + 0.2f * owner->MaxHP() - 1e-3f; }, 3);
    EXPECT_NEAR(owner->CurrentHP(), hurt + 0.2f * owner->MaxHP(), 1e-3);
    // One stack from the loop plus these two gives 3, which is also the cap.
    EXPECT_EQ(souls->StackCount(), 3);
    // The wait ends early once nothing is pending; the check after it tells that apart from
    // running out of time.
    RunUntil([&] { return controller->PendingWaitCount() == 0; }, 5);
    EXPECT_EQ(controller->PendingWaitCount(), 0u) << "nothing of the souls holds the battle";
}

// Covers both halves of switching the passive: while it is off a kill adds nothing, and turning it
// on again must reuse the soul effect the hero already has.
TEST_F(KillPassives, AStunnedOwnerGathersNoSoulAndKeepsItsOneSoulEffect) {
    StartWith({{"Hero01", {{"PassiveSkillSoulSteal", R"({"HealMult": 0.1, "MaxStacks": 10})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillSoulSteal>(owner);
    ASSERT_NE(skill, nullptr);
    // The handle is kept because the stun is ended by removing exactly this effect.
    Effect* stun = Stun(owner);
    Kill(Enemy(3, 6, {"Enemy"}, 1), BallKill());
    // A condition that is never true makes this a plain wait, half a second longer than the soul's
    // flight, so a late soul would still be noticed.
    RunUntil([] { return false; }, PassiveSkillSoulSteal::soulStealAnimationTime + 0.5);
    ASSERT_NE(skill->Souls(), nullptr) << "being switched off leaves the souls";
    EXPECT_EQ(skill->Souls()->StackCount(), 0);

    owner->RemoveEffect(stun, true);
    // Stuns the owner and ends that stun at once, which makes a second off and on cycle. If each
    // return added a soul effect, the count below would be 3 instead of 1.
    owner->RemoveEffect(Stun(owner), true);
    EXPECT_EQ(CountOf(owner, SoulEffect::ClassName), 1) << "switched on again, no second soul effect";
    // The new kill brings the count from 0 to 1, which also shows that the soul missed during the
    // stun is not paid out later.
    Kill(Enemy(3, 6, {"Enemy"}, 1), BallKill());
    RunUntil([&] { return skill->Souls()->StackCount() == 1; }, PassiveSkillSoulSteal::soulStealAnimationTime + 1);
    EXPECT_EQ(skill->Souls()->StackCount(), 1);
}

// ---- shrapnel ----

TEST_F(KillPassives, KilledPawnsBurstOverTheirNeighboursWhileTheOwnerCanAct) {
    // The pawns used here are wooden and their multiplier is 1, so the burst should deal the plain
    // skill damage. The rock value of 2 is there to be read back from the effect.
    StartWith({{"Hero01", {{"PassiveSkillShrapnel", R"({"BaseDamageMult": 1, "DamageMult": 1, "AreaX": 3, "AreaY": 3,
        "WoodPawnDmgMult": 1, "RockPawnDmgMult": 2, "SteelPawnDmgMult": 3})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillShrapnel>(owner);
    ASSERT_NE(skill, nullptr);
    // The cast to the concrete class gives access to the multipliers and fails the test if the
    // skill holds some other effect.
    auto* shrapnel = dynamic_cast<ShrapnelEffect*>(skill->BurstEffect());
    ASSERT_NE(shrapnel, nullptr);
    EXPECT_FALSE(shrapnel->ShowInUI());
    EXPECT_FLOAT_EQ(shrapnel->rockPawnDmgMult, 2);
    EXPECT_TRUE(PassiveSkillDisplayScript::Of(owner)->IsShownActive());
    // The neighbour stands at (3, 6), right beside the pawns killed at (3, 5), and so lies within
    // the 3 by 3 area of the burst.
    EnemyScript* neighbour = Enemy(3, 6);
    ASSERT_NE(neighbour, nullptr);

    // Makes a pawn in row 5, kills it and returns what the neighbour lost. The -1 for a pawn that
    // could not be made keeps that case from looking like a burst that did no damage.
    const auto burstOf = [&](int column) {
        EnemyScript* pawn = Pawn("PawnWoodSquare", column, 5);
        if (!pawn) return -1.0f;
        // Read anew for each burst, because the neighbour survives and carries its losses into the
        // next call.
        const float before = neighbour->CurrentHP();
        Kill(pawn, BallKill());
        return Lost(neighbour, before);
    };
    // Uses the skill's own growth rate and the same damage formula, with 1 and 1 from the
    // parameters, so the test does not depend on the hero's actual numbers.
    const float expected = HeroSkill::GetSkillDamageAmount(1, 1, skill->growthRate, nullptr, owner);
    EXPECT_NEAR(burstOf(3), expected, 1);

    // A stun takes the burst effect away altogether: the skill's handle becomes null and the badge
    // goes dark, rather than the effect staying on with no damage.
    Effect* stun = Stun(owner);
    EXPECT_EQ(skill->BurstEffect(), nullptr);
    EXPECT_FALSE(PassiveSkillDisplayScript::Of(owner)->IsShownActive());
    EXPECT_FLOAT_EQ(burstOf(3), 0) << "a stunned hero's pawns burst not";

    owner->RemoveEffect(stun, true);
    // The handle was dropped during the stun, so the effect is made again. A count of 1 shows that
    // no older one was left beside it.
    EXPECT_EQ(CountOf(owner, ShrapnelEffect::ClassName), 1);
    EXPECT_NEAR(burstOf(3), expected, 1);
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
}

// ---- stun ----

TEST_F(KillPassives, OnlyTheShotsVeryFirstBallCarriesTheStunWhoeverOwnsIt) {
    // With a Chance of 1 the result does not hang on a roll. The skill belongs to the second hero,
    // so that the first ball can belong to someone else.
    StartWith(
        {{"Hero01", {}}, {"Hero02", {{"PassiveSkillStun", R"({"Chance": 1, "ExtendChance": 0, "Duration": 2})"}}}});
    HeroScript* owner = Hero(1);
    auto* skill = Passive<PassiveSkillStun>(owner);
    ASSERT_NE(skill, nullptr);
    // The balls of the hero without the skill are made first. Were the stun tied to the owner's
    // own balls, balls[2] would carry it instead of balls[0].
    std::vector<BallScript*> balls = MakeBalls(Hero(0), 2);
    for (BallScript* ball : MakeBalls(owner, 2)) balls.push_back(ball);
    ASSERT_EQ(balls.size(), 4u);

    BallsReady();
    // Comparing all four answers at once shows in one failure message which ball carried the stun.
    EXPECT_EQ(std::vector<bool>({CanStun(balls[0]), CanStun(balls[1]), CanStun(balls[2]), CanStun(balls[3])}),
              std::vector<bool>({true, false, false, false}));
    // Nothing else has been attached to this ball, so the front effect should be the stun one; the
    // cast confirms it.
    auto* stunBall = dynamic_cast<StunChanceBallEffect*>(balls[0]->AttachedEffects().GetAllEffects().front());
    ASSERT_NE(stunBall, nullptr);
    EXPECT_FLOAT_EQ(stunBall->chance, 1);
    EXPECT_EQ(stunBall->stunDuration, 2);

    // Stunned mid-shot, the owner's ball loses the chance; no later shot has it till the stun ends.
    Effect* stun = Stun(owner);
    EXPECT_FALSE(CanStun(balls[0]));
    // A new shot is announced while the owner is still stunned, to show that the skill does not
    // answer the event rather than merely having lost its old effect.
    BallsReady();
    EXPECT_FALSE(CanStun(balls[0]));
    // The skill keeps count of the effects it has put on balls, and taking one off has to clear
    // that record too.
    EXPECT_EQ(skill->LiveBallEffects(), 0u);
    owner->RemoveEffect(stun, true);
    EXPECT_FALSE(CanStun(balls[0])) << "back on, the skill waits for the next shot";
    // The same balls serve as the next shot. The effect comes back on the first of them, and a
    // single time, although this is the third announcement.
    BallsReady();
    EXPECT_TRUE(CanStun(balls[0]));
    EXPECT_EQ(CountOf(balls[0], StunChanceBallEffect::ClassName), 1);
}

// ---- miner enhancement ----

TEST_F(KillPassives, DamageToPawnsIsMultipliedFromEverySourceWhileTheOwnerCanAct) {
    // `lost` is what one hit of 10 should take: 10 x 1.5 = 15 where the factor applies, and 10
    // where it does not.
    struct Case {
        const char* what;
        std::string params;
        bool pawn;
        bool stunned;
        float lost;
    };
    const std::vector<Case> cases = {
        {"a pawn", R"({"Amount": 1.5})", true, false, 15},
        {"an enemy", R"({"Amount": 1.5})", false, false, 10},
        {"a pawn, the owner stunned", R"({"Amount": 1.5})", true, true, 10},
        {"a pawn, no amount in the data", "{}", true, false, 10},
    };
    // Every case starts a battle of its own, so no stun or damage factor reaches the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith({{"Hero01", {{"PassiveSkillMinerEnhancement", c.params}}}});
        // The stun comes before the first hit and its handle is not needed, since it is meant to
        // last until the case ends.
        if (c.stunned) Stun(Hero(0));
        EnemyScript* enemy = c.pawn ? Enemy(3, 6, {"Enemy", "Pawn"}) : Enemy(3, 6);
        ASSERT_NE(enemy, nullptr);
        // The same enemy is hit first by a ball and then by the game itself, to show that the
        // factor does not depend on the source.
        for (const std::shared_ptr<Source>& source :
             {BallKill(), std::shared_ptr<Source>(controller->GetCoreGameSource())}) {
            // Read inside the loop, so the second hit is measured by itself and not added to the
            // first.
            const float before = enemy->CurrentHP();
            enemy->Damage(DamageRequest{.amount = 10, .source = source});
            EXPECT_NEAR(Lost(enemy, before), c.lost, 1e-3);
        }
    }
}

// ---- texts ----

TEST_F(KillPassives, EachSkillIsRegisteredAndDescribesItselfWithItsNumbers) {
    // The hero starts with no skill, because the loop adds each passive itself once its text has
    // been checked.
    StartWith({{"Hero01", {}}});
    struct Case {
        std::string id;
        std::string params;
        std::vector<std::string> shown;
    };
    // Fractions appear as percentages, so 0.22 reads as 22%. The bomb's Columns and Rows count
    // cells to each side: 2 x 1 + 1 = 3 and 2 x 2 + 1 = 5 give 3x5. Shrapnel's AreaX and AreaY are
    // already full sizes and are shown as they are.
    const std::vector<Case> cases = {
        {"PassiveSkillHuntersMark",
         R"({"TargetCount": 3, "Duration": 2, "BaseDamageMult": 1, "DamageMax": 2})",
         {"the 3 toughest", "for 2 turns"}},
        {"PassiveSkillLivingBomb",
         R"({"HealthThreshold": 0.22, "Duration": 3, "Columns": 1, "Rows": 2})",
         {"22% of its health", "for 3 turns", "3x5 cells"}},
        {"PassiveSkillLightningConductor", R"({"Duration": 4, "TargetCount": 2})", {"for 4 turns", "the 2 weakest"}},
        {"PassiveSkillSoulSteal", R"({"BuffDamageMult": 0.04, "MaxStacks": 10})", {"by 4%", "up to 10 souls"}},
        {"PassiveSkillShrapnel",
         R"({"AreaX": 3, "AreaY": 5, "WoodPawnDmgMult": 0, "RockPawnDmgMult": 0.0015,
          "SteelPawnDmgMult": 0.002})",
         {"3x5 cells", "deal 50% more", "steel bursts 100% more"}},
        {"PassiveSkillStun",
         R"({"Chance": 0.25, "ExtendChance": 0.05, "Duration": 2})",
         {"a 25% chance", "for 2 turns", "a 5% chance"}},
        {"PassiveSkillMinerEnhancement", R"({"Amount": 1.5})", {"take 50% more"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const HeroSkillDescriptionMethods* methods = HeroSkillDescriptionLookup::Find(c.id);
        ASSERT_NE(methods, nullptr);
        // The description is a callable that may be unset, so it is checked before the call.
        ASSERT_TRUE(methods->GetCumulativeLevelDesc);
        const auto parsed = engine::Value::FromJson(c.params);
        ASSERT_TRUE(parsed.Ok());
        // Colour tags could split a phrase in the middle, so they are removed before the text is
        // searched for the expected parts.
        const std::string text = ZVTool::StripOutColourTags(
            methods->GetCumulativeLevelDesc(parsed.Value().AsDictionary(), 1, nullptr, Hero(0)));
        for (const std::string& part : c.shown) EXPECT_NE(text.find(part), std::string::npos) << text;
        // A brace left in the text means a placeholder that no parameter filled.
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
        EXPECT_EQ(text.find("TODO"), std::string::npos) << text;
        // A result equal to the key itself counts as a missing name.
        EXPECT_NE(LocalizationModel::GetLocalizedString("SKILL_NAME_" + c.id), "SKILL_NAME_" + c.id);
        // Builds the smallest skill document that will load, with one level and empty parameters.
        // The document has its own "Test_" id, while SkillID names the script class to create.
        Hero(0)->AddSkill(HeroSkillData(
            HeroSkillBaseInfo::FromDocument(
                "Test_" + c.id,
                engine::Value::FromJson(
                    R"({"SkillID": ")" + c.id +
                    R"(", "Type": "Passive", "LevelData": {"1": {"UnlockReq": {"Rank": 1}, "Params": {}}}})")
                    .Value()
                    .AsDictionary(),
                nullptr),
            1));
        // The new passive is expected at the end of the list, behind those added by earlier
        // rounds.
        EXPECT_EQ(Hero(0)->PassiveSkills().back()->SkillID, c.id);
    }
    // Checked once after the loop, so it covers the creation of all seven scripts.
    EXPECT_EQ(Errors().find("No skill script found"), std::string::npos) << Errors();
}

TEST_F(KillPassives, TheStunsLevelsNameTheirChancesInPercent) {
    // Each level's text is built from that level's own parameters. Level 2 has just Chance, giving
    // one line; level 3 has ExtendChance and Duration, giving two lines and no mention of the
    // plain chance.
    StartWith({{"Hero01", {}}});
    const auto parsed = engine::Value::FromJson(R"({"SkillID": "PassiveSkillStun", "Type": "Passive", "LevelData": {
        "1": {"UnlockReq": {"Rank": 1}, "Params": {"Chance": 0.1, "Duration": 1}},
        "2": {"UnlockReq": {"Rank": 1}, "Params": {"Chance": 0.03}},
        "3": {"UnlockReq": {"Rank": 1}, "Params": {"ExtendChance": 0.1, "Duration": 1}}}})");
    ASSERT_TRUE(parsed.Ok());
    const auto info = HeroSkillBaseInfo::FromDocument("Test_StunLevels", parsed.Value().AsDictionary(), nullptr);
    // The chance of 0.03 is shown as +3%, while a duration stays a plain number of turns.
    EXPECT_EQ(ZVTool::StripOutColourTags(PassiveSkillStun::GetLevelDesc(*info, 2)), "Chance +3%");
    EXPECT_EQ(ZVTool::StripOutColourTags(PassiveSkillStun::GetLevelDesc(*info, 3)),
              "Longer Stun Chance +10%\nDuration +1");
    // A parameter that the level text cannot describe would be reported in the log, so the log is
    // searched as well.
    EXPECT_EQ(Errors().find("does not currently support"), std::string::npos) << Errors();
}

}  // namespace
