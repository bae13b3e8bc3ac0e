// The area strikes in a real battle: which enemies the comet's rectangle, the fireball and the
// quake reach, for how much, when each use ends, and the guards of their zero cases.

#include <gtest/gtest.h>

#include <algorithm>

#include "src/battle/board/Targeting.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/AreaStrikeSkills.h"
#include "src/foundation/Formatting.h"
#include "src/model/HeroSkillDescriptionLookup.h"
#include "tests/src/battle/skills/active/StrikeSkillFixture.h"

namespace strikeskilltest {
namespace {

using AreaStrikeBattle = StrikeSkillBattle;

// Reads the first stun alone, so a second one on the same enemy would go unnoticed. 0 stands for
// an enemy without any stun.
int StunTurns(EnemyScript* enemy) {
    const std::vector<Effect*> stuns = enemy->AttachedEffects().GetAllEffects(EffectType::Stun);
    return stuns.empty() ? 0 : stuns.front()->TurnsRemaining;
}

TEST_F(AreaStrikeBattle, TheCometHitsEveryTargetableEnemyOfItsRectangleOnceWhenItLands) {
    // AreaX 3, AreaY 5 around (3, 4): columns 2..4, rows 2..6.
    auto* comet = StartWith<ActiveSkillAoeDamage>(
        ActiveSkillAoeDamage::Id, R"({"TargetCount": 1, "AreaX": 3, "AreaY": 5, "BaseDamageMult": 1, "DamageMult": 2})",
        {{3, 4}, {2, 2}, {4, 6}, {5, 4}, {3, 7}, {2, 5, {"Untargetable"}}, {4, 2, {}, 2, 2}});
    ASSERT_NE(comet, nullptr);
    // The ranges are what the rectangle reaches to each side of its centre: (3 - 1) / 2 = 1 column
    // and (5 - 1) / 2 = 2 rows.
    EXPECT_EQ(comet->columnRange, 1);
    EXPECT_EQ(comet->rowRange, 2);
    // Aiming and striking use different sets: enemy 5 belongs to the shown targets and yet takes
    // no damage when the comet lands.
    const std::vector<ITarget*> shown = comet->GetTargets(Cell(3, 4));
    EXPECT_NE(std::find(shown.begin(), shown.end(), enemies[5]), shown.end())
        << "an untargetable enemy of the rectangle is shown while aiming";

    UseOn(3, 4);
    const float damage = SkillDamage(2);
    // Without a positive amount the comparisons below would hold even if nothing had been struck.
    ASSERT_GT(damage, 0);
    // The landing is bracketed: nothing has happened after 0.8 s, and damage and completion are
    // both there after 1.2 s.
    RunSeconds(0.8);
    EXPECT_EQ(SkillDamageTo(enemies[0]), 0) << "the comet is still falling";
    EXPECT_EQ(Completions(), 0);
    RunSeconds(0.4);
    // Enemies 1 and 2 stand on opposite corners of the rectangle, so its edges count as inside.
    // Enemy 6 is placed with a size of 2 by 2 and covers several cells, yet takes the damage of a
    // single hit.
    for (int inside : {0, 1, 2, 6}) EXPECT_FLOAT_EQ(SkillDamageTo(enemies[size_t(inside)]), damage) << "enemy " << inside;
    EXPECT_EQ(SkillDamageTo(enemies[3]), 0) << "one column too far";
    EXPECT_EQ(SkillDamageTo(enemies[4]), 0) << "one row too far";
    EXPECT_EQ(SkillDamageTo(enemies[5]), 0) << "the untargetable enemy is passed";
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(comet->HoldsUseWait());
}

TEST_F(AreaStrikeBattle, TheCometsHalfWidthsTruncateAndItNeedsATargetableEnemy) {
    struct Case {
        int side, range;
    };
    // The range is (side - 1) / 2 with the fraction dropped: 4 gives 1 just as 3 does, and 5 gives
    // 2. A side of 0 gives 0 and not a negative range.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{4, 1}, Case{5, 2}})
        EXPECT_EQ(Targeting::SideLengthToRange(c.side, 1), c.range) << "side " << c.side;

    auto* comet = StartWith<ActiveSkillAoeDamage>(ActiveSkillAoeDamage::Id, R"({"TargetCount": 1, "AreaX": 4})",
                                                  {{1, 3, {"Untargetable"}}});
    ASSERT_NE(comet, nullptr);
    EXPECT_EQ(comet->columnRange, 1) << "an even side reaches as far as the odd one below it";
    EXPECT_EQ(comet->rowRange, 0) << "no AreaY: one row";
    // The one enemy on the board is untargetable, so the comet may not be used although the board
    // is not empty.
    EXPECT_FALSE(comet->CanUseActiveSkill()) << "no enemy it may strike";
}

TEST_F(AreaStrikeBattle, AFireballHitsAfterTwoSecondsAndEndsItsUseExactlyOnce) {
    auto* fireball = StartWith<ActiveSkillFireball>(ActiveSkillFireball::Id,
                                                    R"({"TargetCount": 1, "BaseDamageMult": 1, "DamageMult": 4})",
                                                    {{2, 3}, {4, 5}});
    ASSERT_NE(fireball, nullptr);
    EXPECT_FALSE(fireball->IsValidTarget(Cell(0, 1))) << "an empty cell";
    EXPECT_TRUE(fireball->IsValidTarget(Cell(2, 3)));
    UseOn(2, 3);
    EXPECT_TRUE(fireball->HoldsUseWait());
    // The hit is bracketed between 1.8 s and 2.2 s after the use.
    RunSeconds(1.8);
    EXPECT_EQ(SkillDamageTo(enemies[0]), 0) << "still in flight";
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(SkillDamageTo(enemies[0]), SkillDamage(4));
    EXPECT_EQ(SkillDamageTo(enemies[1]), 0);
    EXPECT_EQ(Completions(), 1) << "the hit ends a one-target use";
    // Brings the time to 10.2 s, past the end of the nine-second effect, so both events that can
    // end the use have occurred and one completion has to remain.
    RunSeconds(8);
    EXPECT_EQ(Completions(), 1) << "the effect's end does not end it again";
}

TEST_F(AreaStrikeBattle, AFireballOfTwoChoicesHitsTheFirstAndEndsWithItsEffect) {
    auto* fireball = StartWith<ActiveSkillFireball>(ActiveSkillFireball::Id,
                                                    R"({"TargetCount": 2, "BaseDamageMult": 1, "DamageMult": 1})",
                                                    {{2, 3}, {4, 5}});
    ASSERT_NE(fireball, nullptr);
    // The order of the choices matters here: (4, 5) is enemy 1 and comes first, so it is the one
    // struck.
    UseOn(4, 5);
    EXPECT_FALSE(fireball->HoldsUseWait()) << "one of two choices made";
    Tap(2, 3);
    EXPECT_TRUE(fireball->HoldsUseWait());
    // 2.5 s is past the hit and well before the end of the effect. With two targets asked for, the
    // single hit does not complete the use, and the wait is held on.
    RunSeconds(2.5);
    EXPECT_FLOAT_EQ(SkillDamageTo(enemies[1]), SkillDamage(1)) << "the first choice";
    EXPECT_EQ(SkillDamageTo(enemies[0]), 0);
    EXPECT_EQ(Completions(), 0) << "one hit of two counted";
    // 2.5 + 7 = 9.5 s, just past the effect's nine seconds.
    RunSeconds(7);
    EXPECT_EQ(Completions(), 1) << "the nine-second effect ended it";
    EXPECT_FALSE(fireball->HoldsUseWait());
}

TEST_F(AreaStrikeBattle, TheQuakeStunsTheCentreLongerThanItsRingAndHitsWithTheTeamsBallDamage) {
    auto* quake = StartWith<ActiveSkillQuake>(ActiveSkillQuake::Id, R"({"Duration": 2, "DamageMult": 0.25})",
                                              {{3, 4}, {2, 5}, {4, 3}, {5, 4}, {3, 6}});
    ASSERT_NE(quake, nullptr);
    EXPECT_FALSE(quake->IsValidTarget(Cell(0, 1))) << "no enemy around that cell";
    EXPECT_TRUE(quake->IsValidTarget(Cell(3, 5))) << "an empty cell with enemies around it";
    float team = 0;
    // The quake hits with the sum over the whole team and not with its own hero's damage, so the
    // expected value has to be added up the same way.
    for (const HeroScript* each : controller->AllHeroes()) team += each->BallDamage();
    ASSERT_GT(team, 0);

    UseOn(3, 4);
    // The centre gets the full duration of 2 and the ring one turn less. Enemies 1 and 2 touch the
    // centre diagonally, so the corners belong to the ring.
    EXPECT_EQ(StunTurns(enemies[0]), 2) << "the centre";
    EXPECT_EQ(StunTurns(enemies[1]), 1) << "the ring";
    EXPECT_EQ(StunTurns(enemies[2]), 1);
    EXPECT_EQ(StunTurns(enemies[3]), 0) << "two columns away";
    EXPECT_EQ(StunTurns(enemies[4]), 0) << "two rows away";
    for (int struck : {0, 1, 2}) EXPECT_FLOAT_EQ(SkillDamageTo(enemies[size_t(struck)]), team * 0.25f);
    EXPECT_EQ(SkillDamageTo(enemies[3]), 0);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(AreaStrikeBattle, AQuakeOfOneTurnLeavesItsRingUnstunnedYetHitsIt) {
    auto* quake = StartWith<ActiveSkillQuake>(ActiveSkillQuake::Id, R"({"Duration": 1, "DamageMult": 0.1})",
                                              {{3, 4}, {4, 5}});
    ASSERT_NE(quake, nullptr);
    // The ring's stun would last 1 - 1 = 0 turns and is left out altogether, while the damage does
    // not depend on the duration.
    UseOn(3, 4);
    EXPECT_EQ(StunTurns(enemies[0]), 1);
    EXPECT_FALSE(enemies[1]->AttachedEffects().ContainsEffect(EffectType::Stun)) << "a stun of no turns is none";
    EXPECT_GT(SkillDamageTo(enemies[1]), 0);
}

TEST_F(AreaStrikeBattle, APickOfNoTargetsStillAsksForOneChoice) {
    auto* fireball = StartWith<ActiveSkillFireball>(ActiveSkillFireball::Id, R"({"DamageMult": 1})", {{2, 3}});
    ASSERT_NE(fireball, nullptr);
    // Without a TargetCount the field reads 0. The pick still has to ask for one cell, or the use
    // could never get its choice.
    ASSERT_EQ(fireball->targetCount, 0);
    UseOn(2, 3);
    EXPECT_TRUE(fireball->HoldsUseWait()) << "the one tap made the choice";
    RunSeconds(2.5);
    EXPECT_GT(SkillDamageTo(enemies[0]), 0);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(AreaStrikeBattle, TheStrikeTextsFillEveryPlaceOfTheirTemplates) {
    // No enemies are needed. The battle supplies the hero whose values fill the texts, and the
    // fireball whose tooltip is read at the end.
    ASSERT_NE(StartWith<ActiveSkillFireball>(ActiveSkillFireball::Id, R"({"TargetCount": 1, "DamageMult": 4})", {}),
              nullptr);
    struct Case {
        const char* id;
        const char* params;
    };
    const Case cases[] = {
        {"ActiveSkillAoeDamage", R"({"AreaX": 3, "AreaY": 3, "BaseDamageMult": 1, "DamageMult": 2})"},
        {"ActiveSkillFireball", R"({"TargetCount": 1, "BaseDamageMult": 1, "DamageMult": 4})"},
        {"ActiveSkillQuake", R"({"Duration": 1, "DamageMult": 0.15, "AreaSize": 3})"},
        {"ActiveSkillBounty", R"({"TargetCount": 2, "Duration": 3, "BaseDamageMult": 1, "DamageMult": 1.5, )"
                              R"("DamageMax": 3, "DamageMultBonus": 2})"},
    };
    for (const Case& c : cases) {
        const HeroSkillDescriptionMethods* methods = HeroSkillDescriptionLookup::Find(c.id);
        ASSERT_NE(methods, nullptr) << c.id;
        const auto parameters = engine::Value::FromJson(c.params);
        const std::string text = methods->GetCumulativeLevelDesc(parameters.Value().AsDictionary(), 1, nullptr, hero);
        EXPECT_FALSE(text.empty()) << c.id;
        // A brace left in the text is a place of the template that no value was put into.
        EXPECT_EQ(text.find('{'), std::string::npos) << c.id << ": " << text;
        EXPECT_EQ(text.find("SKILL_"), std::string::npos) << c.id << ": " << text;
    }
    EXPECT_EQ(HeroSkillDescriptionLookup::Find("ActiveSkillQuake")->GetCumulativeLevelDesc({}, 1, nullptr, hero), "")
        << "a quake without its damage says nothing";
    const std::string tooltip = strike->GetToolTipDesc();
    // Built with the same formatting helpers as the game's text, and searched for as a part of the
    // tooltip, so the wording around the number is free to change.
    EXPECT_NE(tooltip.find(HeroSkill::FormatSkillValueForDisplay(
                  ZVTool::GetShortStringHeroDamage(SkillDamage(4), 10), true)),
              std::string::npos)
        << tooltip;
}

}  // namespace
}  // namespace strikeskilltest
