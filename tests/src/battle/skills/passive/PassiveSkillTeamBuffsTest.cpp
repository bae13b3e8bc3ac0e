// Stacking and team buff passives in a held battle: the mana surge's stacks from power-ups,
// the no-move bonus from turns in one column, the spell chain's team buff, the team critical
// buff's rounded amounts, each switched off by a stun and on again once; and their texts.
#include <gtest/gtest.h>

#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/PassiveSkillHeroBuffs.h"
#include "src/battle/skills/passive/PassiveSkillReactions.h"
#include "src/battle/skills/passive/PassiveSkillTeamBuffs.h"
#include "src/foundation/ZVDebug.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace {

using passivetest::PassiveFamiliesFixture;

// Drives each passive through the controller's events, with hero 0 as the one who collects or
// casts, and watches the effects it lays on the heroes. Bonuses are read before the passive acts
// and compared as differences, so whatever a hero brings along does not matter. A passive keeps
// its own count of stacks or uses beside the effects, and the tests check both, because a stun, a
// refresh or an expiry may change one and not the other. Turns pass only when a test fires their
// end events. The last tests call the static description functions and need no passive in the
// battle.
class PassiveSkillTeamBuffs : public PassiveFamiliesFixture {
protected:
    void PowerUpCollected() {
        CoreGameController::FireEvent(controller->Events().OnPowerUpCollected, Hero(0), nullptr);
    }
    void SkillStarted() { CoreGameController::FireEvent(controller->Events().OnActiveSkillUsed, Hero(0), nullptr); }
    void SkillCompleted() {
        CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, Hero(0), nullptr);
    }
    /// One full turn for the effects' durations: an enemy turn's end, then the turn's end.
    void TurnPasses() {
        CoreGameController::FireEvent(controller->Events().OnTurnEndEnemy);
        CoreGameController::FireEvent(controller->Events().OnTurnEnd);
    }
    void PlayerTurnEnds() { CoreGameController::FireEvent(controller->Events().OnTurnEndPlayer); }
    // Both strings are spliced into the JSON as they stand: skillId must need no escaping, and
    // levelsJson must be a complete object keyed by level. The result can be null, so callers
    // check it first.
    static std::shared_ptr<HeroSkillBaseInfo> Design(const std::string& skillId, const std::string& levelsJson) {
        const auto parsed = engine::Value::FromJson(R"({"SkillID": ")" + skillId +
                                                    R"(", "Type": "Passive", "LevelData": )" + levelsJson + "}");
        EXPECT_TRUE(parsed.Ok()) << levelsJson;
        return HeroSkillBaseInfo::FromDocument("Test_" + skillId, parsed.Value().AsDictionary(), nullptr);
    }
};

// ---------------------------------------------------------------------------------------
// Mana surge

TEST_F(PassiveSkillTeamBuffs, ManaSurgeStacksUpToItsMaximumThenOnlyRefreshesAndStartsAgainWhenItRunsOut) {
    StartWith({{"Hero01", {{"PassiveSkillManaSurge",
                            R"({"BuffDamageMult": 0.1, "BallBonus": 1, "Duration": 2, "MaxStacks": 3})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillManaSurge>(owner);
    ASSERT_NE(skill, nullptr);
    // The starting bonuses are kept so that the checks below measure only what the stacks add.
    const float damage = owner->GetBonus(BonusType::DamageMultAdd);
    const float balls = owner->GetBonus(BonusType::StartingBalls);

    struct Step {
        int stacks;
        float damage;
        float balls;
    };
    // Stack n gives n x 0.1 damage and n x 1 balls. The fourth power-up stays at three stacks, 0.3
    // and 3.
    const std::vector<Step> steps = {{1, 0.1f, 1}, {2, 0.2f, 2}, {3, 0.3f, 3}, {3, 0.3f, 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.stacks);
        PowerUpCollected();
        EXPECT_EQ(skill->StackCount(), step.stacks);
        EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), damage + step.damage, 1e-5);
        EXPECT_NEAR(owner->GetBonus(BonusType::StartingBalls), balls + step.balls, 1e-5);
        // A new stack replaces the two buffs with bigger ones. Were they laid side by side, the
        // second power-up would already make four.
        EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 2) << "one buff per stat, replaced";
    }
    // The fourth only refreshed: after two turns a refresh puts the three turns back.
    TurnPasses();
    TurnPasses();
    ASSERT_NE(skill->CurrentBuff(), nullptr);
    // The buff begins with three turns remaining although its Duration is 2; two passes leave one.
    EXPECT_EQ(skill->CurrentBuff()->TurnsRemaining, 1);
    PowerUpCollected();
    EXPECT_EQ(skill->CurrentBuff()->TurnsRemaining, 3);
    // Both buffs have to be renewed together, or the balls would run out before the damage.
    EXPECT_EQ(skill->CurrentSecondaryBuff()->TurnsRemaining, 3);
    EXPECT_EQ(skill->StackCount(), 3);

    // Three passes use up the refreshed three turns. The stack count has to fall to 0 along with
    // the buffs, or the next power-up would start from the old maximum.
    for (int turn = 0; turn < 3; ++turn) TurnPasses();
    EXPECT_EQ(skill->CurrentBuff(), nullptr) << "ran out";
    EXPECT_EQ(skill->StackCount(), 0);
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), damage, 1e-5);
    PowerUpCollected();
    EXPECT_EQ(skill->StackCount(), 1) << "the stacks start again";
    // One stack's worth again, 0.1, and nothing carried over from the earlier 0.3.
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), damage + 0.1f, 1e-5);
}

TEST_F(PassiveSkillTeamBuffs, ManaSurgeIgnoresPowerUpsOfTheTargetPickUnlessASkillIsUnderWay) {
    StartWith({{"Hero01", {{"PassiveSkillManaSurge",
                            R"({"BuffDamageMult": 0.1, "BallBonus": 1, "Duration": 2, "MaxStacks": 3})"}}}});
    auto* skill = Passive<PassiveSkillManaSurge>(Hero(0));
    ASSERT_NE(skill, nullptr);
    // Sets the battle's own targeting flag, which decides whether a power-up counts at the moment
    // it is collected.
    BattleStateEditor::Of(*controller).IsTargetingActive = true;
    PowerUpCollected();
    EXPECT_EQ(skill->StackCount(), 0) << "collected while a target is picked";
    // The started skill lifts the block: the same kind of pick-up that was ignored a moment ago
    // now gives the first stack.
    SkillStarted();
    PowerUpCollected();
    EXPECT_EQ(skill->StackCount(), 1) << "collected by a skill under way";
    // The next pick, after the skill completed or was cancelled after its start.
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "completed");
        // Starts a skill anew in each pass, so completion and cancelling are each shown to end the
        // exception on their own. If either left it standing, the pick-up below would raise the
        // count to 2.
        SkillStarted();
        if (cancelled)
            CoreGameController::FireEvent(controller->Events().OnActiveSkillCancelled, Hero(0), nullptr);
        else
            SkillCompleted();
        // Set again so that the check does not depend on what the events before it did to the
        // flag.
        BattleStateEditor::Of(*controller).IsTargetingActive = true;
        PowerUpCollected();
        EXPECT_EQ(skill->StackCount(), 1);
    }
    // With no target being picked, a power-up counts without any skill under way, and the stack
    // from before is still there: 1 becomes 2.
    BattleStateEditor::Of(*controller).IsTargetingActive = false;
    PowerUpCollected();
    EXPECT_EQ(skill->StackCount(), 2);
}

TEST_F(PassiveSkillTeamBuffs, ManaSurgeStacksNothingWhileStunnedAndStartsNewBuffsAfter) {
    StartWith({{"Hero01", {{"PassiveSkillManaSurge",
                            R"({"BuffDamageMult": 0.1, "BallBonus": 1, "Duration": 1, "MaxStacks": 3})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillManaSurge>(owner);
    ASSERT_NE(skill, nullptr);
    const float damage = owner->GetBonus(BonusType::DamageMultAdd);
    // Two stacks before the stun give the 0.2 that must outlive it.
    PowerUpCollected();
    PowerUpCollected();
    ASSERT_EQ(skill->StackCount(), 2);
    // The stun stops the counting only: the stacks stay at 2 and the buffs already laid keep
    // working.
    Effect* stun = Stun(owner);
    EXPECT_FALSE(skill->IsPassiveActive());
    PowerUpCollected();
    EXPECT_EQ(skill->StackCount(), 2) << "nothing while stunned";
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), damage + 0.2f, 1e-5) << "the old buffs stay";
    owner->RemoveEffect(stun, true);
    ASSERT_TRUE(skill->IsPassiveActive());
    // The forgotten buffs are not grown: a new power-up lays one stack's amounts beside them.
    PowerUpCollected();
    // The count goes on from 2 to 3, but the new buffs carry one stack only: 0.2 from the old pair
    // and 0.1 from the new pair make 0.3, and the two pairs make four buffs.
    EXPECT_EQ(skill->StackCount(), 3);
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 4);
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), damage + 0.3f, 1e-5);
}

// ---------------------------------------------------------------------------------------
// No-move bonus

TEST_F(PassiveSkillTeamBuffs, NoMoveBonusStacksForTurnsInOneColumnAndKeepsItsStacksThroughAStun) {
    StartWith({{"Hero01", {{"PassiveSkillNoMoveBonus", R"({"Amount": 0.03, "MaxStacks": 2})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillNoMoveBonus>(owner);
    ASSERT_NE(skill, nullptr);
    ASSERT_TRUE(skill->IsEnabled());
    const float damage = owner->GetBonus(BonusType::DamageMultAdd);

    // A previous column that differs from the present one marks a hero that moved, and such a turn
    // earns no stack.
    owner->HeroPreviousColumn = owner->HeroColumn + 1;  // it walked this turn
    PlayerTurnEnds();
    EXPECT_EQ(skill->BonusStacks(), 0);
    // Equal columns mean the hero stood still. Nothing in this test changes them again, so each
    // later turn end counts as one without a move.
    owner->HeroPreviousColumn = owner->HeroColumn;
    struct Case {
        int stacks;
        float bonus;
    };
    // The bonus is stacks x 0.03: 0.03, then 0.06, and the third turn stays at the maximum of two.
    for (const Case& c : std::vector<Case>{{1, 0.03f}, {2, 0.06f}, {2, 0.06f}}) {
        PlayerTurnEnds();
        EXPECT_EQ(skill->BonusStacks(), c.stacks);
        EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), damage + c.bonus, 1e-5);
        // One effect carries the whole sum. A separate effect for each stack would show as two
        // here.
        EXPECT_EQ(CountOf(owner, NoMoveBonusEffect::ClassName), 1);
    }

    Effect* stun = Stun(owner);
    // Switching off takes the effect and its bonus away but keeps the count, which is what the
    // bonus is rebuilt from after the stun.
    EXPECT_EQ(skill->BuffEffect(), nullptr);
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), damage, 1e-5);
    PlayerTurnEnds();
    EXPECT_EQ(skill->BonusStacks(), 2) << "no stack while stunned";
    owner->RemoveEffect(stun, true);
    // At its maximum no new stack could bring the buff back: switching on does.
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), damage + 0.06f, 1e-5);
    // The return lays a single effect worth both stacks, 2 x 0.03 = 0.06.
    EXPECT_EQ(CountOf(owner, NoMoveBonusEffect::ClassName), 1);
}

TEST_F(PassiveSkillTeamBuffs, NoMoveBonusWithTheDefaultAmountIsLoggedAndNeverStacks) {
    StartWith({{"Hero01", {{"PassiveSkillNoMoveBonus", R"({"Amount": 0, "MaxStacks": 5})"}}}});
    auto* skill = Passive<PassiveSkillNoMoveBonus>(Hero(0));
    ASSERT_NE(skill, nullptr);
    // An amount of 0 still creates the skill object; the passive is merely disabled and says so in
    // the error log.
    EXPECT_FALSE(skill->IsEnabled());
    EXPECT_NE(Errors().find("PassiveSkillNoMoveBonus is disabled"), std::string::npos) << Errors();
    // The hero is made to stand still, a turn that would earn a stack if the passive were enabled,
    // so the missing stack is due to the amount alone.
    Hero(0)->HeroPreviousColumn = Hero(0)->HeroColumn;
    PlayerTurnEnds();
    EXPECT_EQ(skill->BonusStacks(), 0);
    EXPECT_EQ(CountOf(Hero(0), NoMoveBonusEffect::ClassName), 0);
}

// ---------------------------------------------------------------------------------------
// Spell chain

TEST_F(PassiveSkillTeamBuffs, SpellChainBuffsEveryLivingHeroAtTheSecondSkillOfATurnAndOnlyThoseWithoutIt) {
    StartWith({{"Hero01", {{"PassiveSkillSpellChain",
                            R"({"ActivationCount": 2, "BonusType": "DamageMultAdd", "Amount": 0.2, "Duration": 2})"}}},
               {"Hero02", {}},
               {"Hero03", {}}});
    auto* skill = Passive<PassiveSkillSpellChain>(Hero(0));
    ASSERT_NE(skill, nullptr);
    // Killed before the first completion, so this hero is already dead when the buff is handed
    // out.
    Hero(2)->Kill(nullptr);
    ASSERT_TRUE(Hero(2)->IsDead());

    // Only completions are fired in this test. The first brings the count to 1 of the 2 needed, so
    // nobody is buffed yet.
    SkillCompleted();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(skill->BuffOf(Hero(i)), nullptr) << i;
    SkillCompleted();
    EXPECT_NE(skill->BuffOf(Hero(0)), nullptr);
    EXPECT_NE(skill->BuffOf(Hero(1)), nullptr);
    EXPECT_EQ(skill->BuffOf(Hero(2)), nullptr) << "a dead hero gets none";
    // The owner's display is lit while the buff is held; at the end of the test it must go dark
    // again.
    EXPECT_TRUE(PassiveSkillDisplayScript::Of(Hero(0))->IsShownActive());

    // One hero loses its buff; the third completion buffs only that one.
    Effect* kept = skill->BuffOf(Hero(0));
    Hero(1)->RemoveEffect(skill->BuffOf(Hero(1)), true);
    EXPECT_EQ(skill->BuffOf(Hero(1)), nullptr);
    // The third use of the turn still activates: the count has to be at least 2, not exactly 2.
    SkillCompleted();
    EXPECT_EQ(skill->BuffOf(Hero(0)), kept);
    EXPECT_NE(skill->BuffOf(Hero(1)), nullptr);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(CountOf(Hero(i), BuffEffectScript::ClassName), 1) << i;

    // The count starts again each player turn; the buffs run out after their turns.
    PlayerTurnEnds();
    // Only the count is cleared by the player's turn end; the buffs live on by their own duration.
    EXPECT_EQ(skill->ActiveSkillsUsedThisTurn(), 0);
    TurnPasses();
    TurnPasses();
    // With a Duration of 2 the buff is gone after two passes, while the mana surge's buffs with
    // the same Duration need three.
    EXPECT_EQ(skill->BuffOf(Hero(0)), nullptr);
    EXPECT_FALSE(PassiveSkillDisplayScript::Of(Hero(0))->IsShownActive()) << "no hero holds it";
}

TEST_F(PassiveSkillTeamBuffs, SpellChainCountsNothingWhileItsOwnerIsStunned) {
    // One completion is enough to activate with a count of 1, so the missing buff can only come
    // from the stun.
    StartWith({{"Hero01", {{"PassiveSkillSpellChain",
                            R"({"ActivationCount": 1, "BonusType": "DamageMultAdd", "Amount": 0.2, "Duration": 2})"}}}});
    auto* skill = Passive<PassiveSkillSpellChain>(Hero(0));
    ASSERT_NE(skill, nullptr);
    Effect* stun = Stun(Hero(0));
    SkillCompleted();
    // The completion during the stun is not saved up either: the buff comes from the one after it.
    EXPECT_EQ(skill->ActiveSkillsUsedThisTurn(), 0);
    EXPECT_EQ(skill->BuffOf(Hero(0)), nullptr);
    Hero(0)->RemoveEffect(stun, true);
    SkillCompleted();
    EXPECT_NE(skill->BuffOf(Hero(0)), nullptr);
}

// ---------------------------------------------------------------------------------------
// Team critical buff

TEST_F(PassiveSkillTeamBuffs, TeamCriticalBuffRoundsToHundredthsHalvesToEvenAndBuffsEveryHeroOnce) {
    struct Case {
        const char* params;
        float chance;
        float rate;
    };
    // Worked in hundredths: 12.5 goes to the even 12 and 13.5 to the even 14, where rounding
    // halves up would give 13 for the first. 37.5 goes to 38, and 1.49 is no half and goes to 1. A
    // missing chance counts as 0.
    const std::vector<Case> cases = {{R"({"CritChance": 0.125, "CritRate": 0.135})", 0.12f, 0.14f},
                                     {R"({"CritChance": 0.375, "CritRate": 0.0149})", 0.38f, 0.01f},
                                     {R"({"CritRate": 0.2})", 0, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        // The passive sits on hero 1 and the start is held back, so the bonuses can be read before
        // OnGameStart lays the buffs.
        StartWith({{"Hero01", {}}, {"Hero02", {{"PassiveSkillTeamCriticalBuff", c.params}}}}, false);
        std::vector<float> chanceBefore, rateBefore;
        // Entry i of these lists is later compared with Hero(i), so both must go through the
        // heroes in the same order.
        for (HeroScript* hero : controller->AllHeroes()) {
            chanceBefore.push_back(hero->GetBonus(BonusType::CritChance));
            rateBefore.push_back(hero->GetBonus(BonusType::CritRate));
        }
        CoreGameController::FireEvent(controller->Events().OnGameStart);
        auto* skill = Passive<PassiveSkillTeamCriticalBuff>(Hero(1));
        ASSERT_NE(skill, nullptr);
        EXPECT_FLOAT_EQ(skill->CritChanceAmount(), c.chance);
        EXPECT_FLOAT_EQ(skill->CritRateAmount(), c.rate);
        // Checks every hero for both stats, with the buff or without it, so that the same test
        // serves before, during and after the stun.
        const auto expectBuffed = [&](bool buffed) {
            for (size_t i = 0; i < chanceBefore.size(); ++i) {
                EXPECT_NEAR(Hero(i)->GetBonus(BonusType::CritChance), chanceBefore[i] + (buffed ? c.chance : 0), 1e-5);
                EXPECT_NEAR(Hero(i)->GetBonus(BonusType::CritRate), rateBefore[i] + (buffed ? c.rate : 0), 1e-5);
            }
        };
        expectBuffed(true);
        Effect* stun = Stun(Hero(1));
        // The stunned hero is the source of the buff, so the whole team loses it, not only the
        // stunned one.
        expectBuffed(false);
        Hero(1)->RemoveEffect(stun, true);
        expectBuffed(true);
        // Hero 0 has no passive of its own, so both buffs come from hero 1: one for the chance and
        // one for the rate. The third case expects two as well, so a chance of 0 is laid like any
        // other amount.
        EXPECT_EQ(CountOf(Hero(0), BuffEffectScript::ClassName), 2) << "laid once";
        // The session has to end, and the engine to step once, before StartWith is called again in
        // this same test.
        controller->EndSession();
        engine_.Step();  // the next case plays a battle of its own
    }
}

// ---------------------------------------------------------------------------------------
// Texts

TEST_F(PassiveSkillTeamBuffs, FractionsShowAsThePercentagesTheyAre) {
    StartWith({{"Hero01", {}}});
    // The two values read differently: 0.22 is a share and shows as 22%, while 5 is a multiplier
    // and must show as 5, not as 500%.
    const engine::Dictionary evasion{{"EvadeChance", 0.22f}, {"DamageMult", 5.0f}};
    struct Case {
        std::string text;
        std::vector<std::string> shows;
    };
    // Some expected numbers are worked out: 0.03 a stack with five stacks shows 3% and a total of
    // 15%. The critical chance of 0.125 shows as 12.5%, without the rounding to hundredths that
    // the buff itself gets.
    const std::vector<Case> cases = {
        {PassiveSkillEvadeChanceAndDamage::GetCumulativeLevelDesc(evasion, 1, nullptr, nullptr), {"22%", "5"}},
        {PassiveSkillDebuffOnKillAndEvade::GetCumulativeLevelDesc(
             engine::Dictionary{{"EvadeChance", 0.22f}, {"DamageMultReduction", 0.9f}}, 1, nullptr, nullptr),
         {"22%", "90%"}},
        {PassiveSkillTeamCriticalBuff::GetCumulativeLevelDesc(
             engine::Dictionary{{"CritChance", 0.125f}, {"CritRate", 0.1f}}, 1, nullptr, nullptr),
         {"+12.5%", "+0.1x"}},
        {PassiveSkillNoMoveBonus::GetCumulativeLevelDesc(engine::Dictionary{{"Amount", 0.03f}, {"MaxStacks", 5}}, 1,
                                                         nullptr, nullptr),
         {"3%", "15%"}},
        {PassiveSkillManaSurge::GetCumulativeLevelDesc(
             engine::Dictionary{{"BuffDamageMult", 0.1f}, {"BallBonus", 1}, {"Duration", 2}, {"MaxStacks", 3}}, 1,
             nullptr, nullptr),
         {"10", "1", "2", "3"}},
        {PassiveSkillSpellChain::GetCumulativeLevelDesc(
             engine::Dictionary{{"ActivationCount", 2}, {"BonusType", std::string("DamageMultAdd")}, {"Amount", 0.2f},
                                {"Duration", 2}},
             1, nullptr, nullptr),
         {"20", "2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(c.text.empty());
        for (const std::string& shown : c.shows) EXPECT_NE(c.text.find(shown), std::string::npos) << shown;
        // These pieces would mean a text that was not finished: a raw key, a slot without its
        // value, a stray number suffix or a multiplier turned into a percentage.
        for (const char* never : {"f%", "500%", "TODO", "SKILL_DESC_", "{0}", "{1}"})
            EXPECT_EQ(c.text.find(never), std::string::npos) << never;
    }
}

TEST_F(PassiveSkillTeamBuffs, TeamCriticalBuffLevelTextsShowTheLinesOfWhatTheLevelChanges) {
    StartWith({{"Hero01", {}}});
    // Each level lists only what it adds: both stats at level 1, the chance alone at level 2 and
    // the rate alone at level 3.
    const auto design = Design("PassiveSkillTeamCriticalBuff", R"({
        "1": {"UnlockReq": {"Rank": 1}, "Params": {"CritChance": 0.03, "CritRate": 0.1}},
        "2": {"UnlockReq": {"Rank": 1}, "Params": {"CritChance": 0.01}},
        "3": {"UnlockReq": {"Rank": 1}, "Params": {"CritRate": 0.05}}})");
    ASSERT_NE(design, nullptr);
    struct Case {
        int level;
        std::vector<std::string> shows;
        std::vector<std::string> never;
    };
    // Level 1 needs two lines, hence the line break. Level 2 must have no multiplier and level 3
    // no percent sign, which shows that the line of the absent stat is left out and not shown as
    // zero.
    const std::vector<Case> cases = {{1, {"+3%", "+0.1x", "\n"}, {}},
                                     {2, {"+1%"}, {"x<"}},
                                     {3, {"+0.05x"}, {"%"}}};
    for (const Case& c : cases) {
        // The text gives the level's own gain, not the sum so far: level 3 reads +0.05x, although
        // levels 1 and 3 together give 0.15.
        const std::string text = PassiveSkillTeamCriticalBuff::GetLevelDesc(*design, c.level);
        SCOPED_TRACE(text);
        for (const std::string& shown : c.shows) EXPECT_NE(text.find(shown), std::string::npos) << shown;
        for (const std::string& never : c.never) EXPECT_EQ(text.find(never), std::string::npos) << never;
    }
}

}  // namespace
