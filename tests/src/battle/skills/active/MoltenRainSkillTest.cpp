// The molten rain in a real battle: which enemies a volley's comets strike and when the use
// ends, the zone that burns on for turns, the burn it spreads, the four fire bonuses, the
// zone shown while aiming, the logged bad kills and the texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/MoltenRainSkill.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "src/model/HeroSkillDescriptionLookup.h"
#include "tests/src/battle/skills/active/StrikeSkillFixture.h"
#include "tests/support/LogCapture.h"

namespace strikeskilltest {
namespace {

using MoltenRainBattle = StrikeSkillBattle;

/// A comet lands this long after its launch; the volley reports 0.1 s after its last landing.
constexpr double kLanding = 2.5, kReport = 0.1, kSpacing = 0.2;

/// Level data of a rain without its bonuses unless a test adds them.
std::string Params(const std::string& extra) {
    // The bonus counts are zero by default so that a test sees only the comets it asks for.
    // `extra` goes last, must not be empty and takes no trailing comma. A test may repeat a key,
    // as with "SpreadCount": 1, and then relies on the later value winning.
    return R"({"AreaX": 3, "AreaY": 3, "BaseDamageMult": 1, "DamageMult": 1, "SecondaryDamageMult": 2, )"
           R"("DamageMultBonus": 0.5, "ProjectileCount": 0, "SpreadCount": 0, "CooldownReduction": 0, )" +
           extra + "}";
}

/// A burn of `type` on the enemy, from the stage, ticking for `damage`.
Effect* Burn(EnemyScript* enemy, EffectType type, float damage) {
    // The source is the stage, not the rain, so the tests show that the fire bonuses also answer
    // to burns the skill did not cause itself.
    return CoreGameUtilities::AddStatusEffectToTarget(
        enemy, StageScript::Of(BattleLink::Of(*enemy))->Source, 3, type, {.refreshEffect = false},
        std::make_shared<engine::Dictionary>(engine::Dictionary{{"Damage", damage}}));
}

// Placements and the enemies list share their order, so enemies[2] is the pawn and enemies[4] the
// untargetable one. Comets launch kSpacing apart: the first lands at 2.5 s, the second at 2.7 s,
// and the report follows at 2.8 s.
TEST_F(MoltenRainBattle, AVolleyStrikesTheBestEnemiesOfTheZoneAndEndsTheUseAfterItsLastLanding) {
    // The zone around (3, 4): columns 2..4, rows 3..5.
    auto* rain = StartWith<ActiveSkillMoltenRain>(ActiveSkillMoltenRain::Id, Params(R"("TargetCount": 2, "Duration": 0)"),
                                                  {{2, 3}, {4, 5}, {3, 4, {"Pawn"}}, {6, 4}, {3, 5, {"Untargetable"}}});
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->humanTagCount, ActiveSkillMoltenRain::FixedHumanTagCount) << "fixed at the battle start";
    UseOn(3, 4);
    EXPECT_TRUE(rain->HoldsUseWait());
    EXPECT_EQ(rain->remainingTurns, 1) << "Duration + 1";
    // AreaX 3 times AreaY 3, with no cell cut off by the board's edge.
    ASSERT_EQ(rain->cells.size(), 9u);

    const float damage = SkillDamage(1);
    ASSERT_GT(damage, 0);
    // Stops at 2.4 s, a moment before the first landing.
    RunSeconds(kLanding - 0.1);
    EXPECT_EQ(SkillDamageTo(enemies[0]) + SkillDamageTo(enemies[1]), 0) << "still falling";
    RunSeconds(0.1 + kSpacing + 0.02);  // just after the second comet's landing
    EXPECT_FLOAT_EQ(SkillDamageTo(enemies[0]), damage);
    EXPECT_FLOAT_EQ(SkillDamageTo(enemies[1]), damage);
    EXPECT_EQ(SkillDamageTo(enemies[2]), 0) << "the pawn comes after the others";
    EXPECT_EQ(SkillDamageTo(enemies[3]), 0) << "outside the zone";
    EXPECT_EQ(SkillDamageTo(enemies[4]), 0) << "never an untargetable comet target";
    EXPECT_EQ(Completions(), 0) << "the report comes a moment after the last landing";
    // The clock stood at 2.72 s and moves to 2.87 s, past the report at 2.8 s.
    RunSeconds(kReport + 0.05);
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(rain->HoldsUseWait());
    EXPECT_EQ(rain->fireballsCurrentlyActive, 0);
}

// Two enemies for fifteen comets: the first takes one comet, and the remaining fourteen go to the
// last target's cell.
TEST_F(MoltenRainBattle, SurplusCometsFallOnTheLastCellAndALongVolleyWaitsForItsLastComet) {
    auto* rain = StartWith<ActiveSkillMoltenRain>(ActiveSkillMoltenRain::Id, Params(R"("TargetCount": 15, "Duration": 0)"),
                                                  {{2, 3}, {3, 4}});
    ASSERT_NE(rain, nullptr);
    // Double the HP fixes which enemy comes first; with equal HP the split of one and fourteen
    // could fall the other way.
    enemies[0]->SetCurrentHP(enemies[0]->CurrentHP() * 2);  // the first of the order
    UseOn(3, 4);
    // Fifteen comets have fourteen gaps: 14 * 0.2 + 2.5 = 5.3 s. The last one launches at 2.8 s,
    // after the first has landed at 2.5 s, so the use must count comets still to be launched.
    const double lastLanding = 14 * kSpacing + kLanding;
    RunSeconds(lastLanding - 0.1);
    EXPECT_EQ(Completions(), 0) << "comets launched after the first landing still count";
    RunSeconds(0.1 + kReport + 0.05);
    EXPECT_EQ(Completions(), 1);
    const float damage = SkillDamage(1);
    EXPECT_FLOAT_EQ(SkillDamageTo(enemies[0]), damage);
    EXPECT_FLOAT_EQ(SkillDamageTo(enemies[1]), 14 * damage) << "comets 2 to 15 fall on the second cell";
}

TEST_F(MoltenRainBattle, ALethalCometGoesToTheEnemyItKillsAndAPawnWaitsBehindItsEquals) {
    auto* rain = StartWith<ActiveSkillMoltenRain>(ActiveSkillMoltenRain::Id, Params(R"("TargetCount": 1, "Duration": 0)"),
                                                  {{2, 3}, {3, 4, {"Pawn"}}, {4, 5}});
    ASSERT_NE(rain, nullptr);
    // Three rules are told apart here. Lethality comes first, or enemies[0] with its full HP would
    // be struck. Among the lethal two, the pawn rule comes before HP, or this pawn with 2 HP would
    // beat the other's 1.
    enemies[1]->SetCurrentHP(2);  // lethal, a pawn, more HP than the next
    enemies[2]->SetCurrentHP(1);  // lethal
    UseOn(3, 4);
    RunSeconds(kLanding + kReport + 0.1);
    EXPECT_EQ(SkillDamageTo(enemies[0]), 0) << "the strongest would survive";
    EXPECT_EQ(SkillDamageTo(enemies[1]), 0) << "a pawn of the same lethality comes later";
    EXPECT_GT(SkillDamageTo(enemies[2]), 0);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(MoltenRainBattle, AZoneWithNothingToStrikeOrWhoseTargetsDieFirstStillEndsTheUse) {
    // The one enemy in the first zone is immune to everything, so no comet has a target. The
    // second is used for the empty levels at the end, the third for the death during the fall.
    auto* rain = StartWith<ActiveSkillMoltenRain>(ActiveSkillMoltenRain::Id, Params(R"("TargetCount": 3, "Duration": 0)"),
                                                  {{3, 4, {"ImmuneAll"}}, {6, 7}, {0, 3}});
    ASSERT_NE(rain, nullptr);
    UseOn(3, 4);
    EXPECT_EQ(Completions(), 0);
    RunSeconds(kReport + 0.05);
    EXPECT_EQ(Completions(), 1) << "no comet falls: the report comes 0.1 s later";
    EXPECT_EQ(SkillDamageTo(enemies[0]), 0);

    // The next use's only target dies while its comet falls.
    rain->SetCurrentCooldown(0);
    UseOn(0, 3);
    // At 1 s all three comets, launched at 0, 0.2 and 0.4 s, are in the air and none has landed.
    RunSeconds(1);
    enemies[2]->KillOrDestroy(std::make_shared<HeroSource>(hero), false);
    // The last comet lands 2.9 s after the use and the report comes at 3.0 s. Together with the
    // first second this runs to 4.2 s, well past both.
    RunSeconds(3 * kSpacing + kLanding + kReport);
    EXPECT_EQ(Completions(), 2) << "the comets land on an empty cell and the use ends";
    EXPECT_FALSE(rain->HoldsUseWait());

    // Levels of no comets or no zone strike nothing and end as promptly.
    struct Case {
        int targetCount, areaX, areaY;
    };
    // Two uses have been completed above; each case must add exactly one.
    int uses = 2;
    for (const Case c : {Case{0, 3, 3}, Case{3, 0, 3}, Case{3, 3, 0}, Case{-1, 3, 3}}) {
        // The values are written straight into the running skill, so one battle can cover all the
        // levels. An enemy stands at the aimed cell, and any comet that fell by mistake would show
        // in its damage.
        rain->targetCount = c.targetCount;
        rain->areaX = c.areaX;
        rain->areaY = c.areaY;
        rain->SetCurrentCooldown(0);
        // Damage adds up over the test, so each case compares with its own starting value.
        const float before = SkillDamageTo(enemies[1]);
        UseOn(6, 7);
        RunSeconds(kReport + 0.05);
        EXPECT_EQ(Completions(), ++uses) << c.targetCount << " comets, " << c.areaX << "x" << c.areaY;
        EXPECT_EQ(SkillDamageTo(enemies[1]), before);
        EXPECT_EQ(rain->fireballsCurrentlyActive, 0);
    }
}

TEST_F(MoltenRainBattle, TheZoneBurnsOnForItsTurnsSpreadingTheBurnAndRainingAgainEachPlayerTurn) {
    // Duration 1 gives two turns of burning: remainingTurns starts at 2 and drops to 1 and then 0
    // with the two turns that follow. The enemies at (0, 7) and (6, 7) lie outside the zone, so
    // only the spread can set them alight.
    auto* rain = StartWith<ActiveSkillMoltenRain>(
        ActiveSkillMoltenRain::Id, Params(R"("TargetCount": 1, "Duration": 1, "SpreadCount": 1)"),
        {{3, 4}, {0, 7}, {6, 7}});
    ASSERT_NE(rain, nullptr);
    enemies[1]->SetCurrentHP(enemies[1]->CurrentHP() * 3);  // the strongest: the spread's first choice
    UseOn(3, 4);
    RunSeconds(kLanding + kReport + 0.1);
    ASSERT_EQ(Completions(), 1);
    // The damage of a single comet, used below as the unit for counting volleys.
    const float once = SkillDamageTo(enemies[0]);
    ASSERT_GT(once, 0);
    EXPECT_FALSE(ActiveSkillMoltenRain::HasBurnEffect(enemies[1]));

    NextPlayerTurn();
    EXPECT_EQ(rain->remainingTurns, 1);
    ASSERT_TRUE(enemies[1]->StatusEffects().HasEffect(EffectType::MoltenBurn)) << "the burn spreads at the turn end";
    EXPECT_FALSE(ActiveSkillMoltenRain::HasBurnEffect(enemies[2])) << "one enemy: SpreadCount";
    // The count also shows that the spread leaves one burn on the enemy, not several.
    const std::vector<Effect*> burns = enemies[1]->AttachedEffects().GetAllEffects(EffectType::MoltenBurn);
    ASSERT_EQ(burns.size(), 1u);
    // The 2 is SecondaryDamageMult from Params, scaled down or up by the damage-over-time factor.
    EXPECT_FLOAT_EQ(ZVTool::GetValueOrDefault("Damage", burns.front()->Parameters(), 0.0f),
                    SkillDamage(2) * ActiveSkillMoltenRain::DOT_DAMAGE_MULT);
    // The turn's volley fell on the unchanged zone before the aimer came back.
    EXPECT_FLOAT_EQ(SkillDamageTo(enemies[0]), 2 * once);
    EXPECT_FALSE(rain->HoldsWait()) << "the turn's volley ended its persistent effect";
    EXPECT_EQ(Completions(), 1) << "a later volley is no second use";

    NextPlayerTurn();
    EXPECT_EQ(rain->remainingTurns, 0);
    EXPECT_FALSE(ActiveSkillMoltenRain::HasBurnEffect(enemies[2])) << "the zone is out: no more spread";
    EXPECT_FLOAT_EQ(SkillDamageTo(enemies[0]), 2 * once) << "Duration 1: two volleys in all";
    // One more turn shows that the count stays put after reaching zero and no further volley
    // falls.
    NextPlayerTurn();
    EXPECT_FLOAT_EQ(SkillDamageTo(enemies[0]), 2 * once);
}

// The rain is never used here: its answer to hits on a burning enemy works from the battle's
// events alone, without a zone on the board.
TEST_F(MoltenRainBattle, ABurningEnemyTakesAnExtraHitFromBallsAndSkillsButNotFromItsOwnBurn) {
    auto* rain = StartWith<ActiveSkillMoltenRain>(ActiveSkillMoltenRain::Id, Params(R"("TargetCount": 1)"),
                                                  {{1, 3}, {5, 3}});
    ASSERT_NE(rain, nullptr);
    EnemyScript* burning = enemies[0];
    EnemyScript* cold = enemies[1];
    Effect* burn = Burn(burning, EffectType::MoltenBurn, 1);
    ASSERT_NE(burn, nullptr);
    // The 0.5 is DamageMultBonus from Params.
    const float bonus = SkillDamage(0.5f);
    ASSERT_GT(bonus, 0);

    struct Case {
        const char* what;
        EnemyScript* enemy;
        CoreGameController::SourcePtr source;
        bool extra;
    };
    // The burn's own tick is excluded, or each tick would bring an extra hit. A hero's plain hit
    // shows that coming from a hero is not enough: the source must be a ball or a skill.
    const Case cases[] = {
        {"a ball", burning, std::make_shared<BallSource>(nullptr, false), true},
        {"a hero skill", burning, std::make_shared<HeroSkillSource>(rain), true},
        {"the burn's own tick", burning, burn->GetEffectSource(), false},
        {"a hero's plain hit", burning, std::make_shared<HeroSource>(hero), false},
        {"a ball on an enemy without a burn", cold, std::make_shared<BallSource>(nullptr, false), false},
    };
    for (const Case& c : cases) {
        // Hits are only ever added, so everything from this index on was caused by the one call
        // below.
        const size_t before = hits.size();
        c.enemy->Damage(DamageRequest{.amount = 1, .source = c.source, .playSound = false});
        int extras = 0;
        for (size_t i = before; i < hits.size(); ++i)
            if (hits[i].enemy == c.enemy && std::abs(hits[i].damage - bonus) < 0.01f && !hits[i].fromSkill) ++extras;
        EXPECT_EQ(extras, c.extra ? 1 : 0) << c.what;
    }
}

TEST_F(MoltenRainBattle, ABurningEnemysDeathThrowsFireballsAtTheNearestAndCutsTheSlowestCooldown) {
    auto* rain = StartWith<ActiveSkillMoltenRain>(
        ActiveSkillMoltenRain::Id, Params(R"("TargetCount": 1, "ProjectileCount": 2, "CooldownReduction": 2)"),
        {{3, 4}, {3, 5}, {4, 4}, {0, 8}});
    ASSERT_NE(rain, nullptr);
    ActiveSkill* slowest = nullptr;
    // Every other skill is put at 1 so that the 5 set below is the single highest cooldown; a tie
    // would leave it open which skill gets the reduction.
    for (HeroScript* each : controller->AllHeroes())
        for (ActiveSkill* skill : each->ActiveSkills()) skill->SetCurrentCooldown(skill == rain ? 0 : 1);
    for (HeroScript* each : controller->AllHeroes())
        for (ActiveSkill* skill : each->ActiveSkills())
            if (skill != rain && !slowest) slowest = skill;
    ASSERT_NE(slowest, nullptr) << "the team carries another active skill";
    slowest->SetCurrentCooldown(5);

    // An ordinary Burn, not MoltenBurn: the death bonuses accept either kind. It must be in place
    // before the kill, since the dying enemy's burn decides whether fireballs fly.
    ASSERT_NE(Burn(enemies[0], EffectType::Burn, 1), nullptr);
    enemies[0]->KillOrDestroy(std::make_shared<HeroSource>(hero), false);
    // Checked before any frame runs: the cooldown drops with the death, 5 - 2 = 3, and doesn't
    // wait for the fireballs to land.
    EXPECT_EQ(slowest->CurrentCooldown(), 3) << "CooldownReduction 2 off the highest cooldown";
    RunSeconds(2);
    // SPREAD_DAMAGE_MULT scales the fireballs, so they differ from a comet's full SkillDamage(1).
    const float fireball = SkillDamage(1) * ActiveSkillMoltenRain::SPREAD_DAMAGE_MULT;
    EXPECT_FLOAT_EQ(SkillDamageTo(enemies[1]), fireball) << "a neighbour";
    EXPECT_FLOAT_EQ(SkillDamageTo(enemies[2]), fireball) << "a neighbour";
    // It is three columns and four rows away, while the other two are one cell from the dead
    // enemy. With ProjectileCount 2 none is left for it.
    EXPECT_EQ(SkillDamageTo(enemies[3]), 0) << "the farthest: two fireballs only";
    EXPECT_EQ(rain->fireballsCurrentlyActive, 0);

    // A death without a burn throws nothing.
    enemies[1]->KillOrDestroy(std::make_shared<HeroSource>(hero), false);
    RunSeconds(2);
    EXPECT_EQ(SkillDamageTo(enemies[3]), 0);
    EXPECT_EQ(slowest->CurrentCooldown(), 3);
}

TEST_F(MoltenRainBattle, AKillWithoutAnEnemyIsLoggedAsAnErrorAndChangesNothing) {
    auto* rain = StartWith<ActiveSkillMoltenRain>(ActiveSkillMoltenRain::Id, Params(R"("TargetCount": 1)"), {{3, 4}});
    ASSERT_NE(rain, nullptr);
    // The capture must exist before the event is raised, or the message would be missed.
    testsupport::LogCapture log;
    // The event is raised by hand, because a real kill would pass an enemy.
    controller->Events().OnEnemyKilled.Invoke(nullptr, std::make_shared<HeroSource>(hero));
    bool logged = false;
    // Other errors may be logged too; one message containing the text is enough.
    for (const engine::LogMessage& message : log.OfLevel(engine::LogLevel::Error))
        logged = logged || message.text.find("enemyScript was null in ActiveSkillMoltenRain.OnEnemyKilledHandler.") !=
                               std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(rain->fireballsCurrentlyActive, 0);
}

TEST_F(MoltenRainBattle, TheAimedZoneIsClampedToTheBoardAndShowsEveryCellItCovers) {
    auto* rain = StartWith<ActiveSkillMoltenRain>(ActiveSkillMoltenRain::Id,
                                                  R"({"AreaX": 2, "AreaY": 3, "TargetCount": 1})", {{3, 4}, {4, 4}});
    ASSERT_NE(rain, nullptr);
    // The reach on each side matches (side - 1) / 2 in whole numbers: (2 - 1) / 2 = 0 for the
    // columns and (3 - 1) / 2 = 1 for the rows. An even side gets its extra column on the right,
    // as the first span shows.
    EXPECT_EQ(rain->columnRange, 0) << "an even side reaches as far as the odd one below it";
    EXPECT_EQ(rain->rowRange, 1);
    const StageScript* board = StageScript::Of(controller);
    ASSERT_NE(board, nullptr);

    struct Case {
        int column, row;
        std::pair<int, int> columns, rows;
    };
    // Spans are inclusive and are cut at the edge, not moved. At (0, 0) row -1 is dropped and rows
    // 0 to 1 remain; in the last column the extra one to the right is dropped and a single column
    // remains.
    const Case spans[] = {
        {3, 4, {3, 4}, {3, 5}},
        {0, 0, {0, 1}, {0, 1}},
        {board->Columns - 1, 4, {board->Columns - 1, board->Columns - 1}, {3, 5}},
    };
    for (const Case& c : spans) {
        EXPECT_EQ(rain->GetColumnSpan(Cell(c.column, c.row)), c.columns) << c.column << "," << c.row;
        EXPECT_EQ(rain->GetRowSpan(Cell(c.column, c.row)), c.rows) << c.column << "," << c.row;
    }
    // Without a cell the span is (0, 0), which looks the same as a span covering only column 0, so
    // a caller must check for the missing cell itself.
    EXPECT_EQ(rain->GetColumnSpan(nullptr), std::make_pair(0, 0));

    const std::vector<ITarget*> shown = rain->GetTargets(Cell(3, 4));
    for (EnemyScript* enemy : enemies)
        EXPECT_NE(std::find(shown.begin(), shown.end(), enemy), shown.end()) << "both columns of the zone";
    // An enemy takes the place of its cell in the list: 2 * 3 = 6 cells, less the two occupied
    // ones, plus the two enemies.
    EXPECT_EQ(shown.size(), 6u - 2u + 2u) << "six cells, two of them standing for their enemies";

    // Unlike the spans, which are cut to two rows at this corner, the selector keeps its full 2 by
    // 3 size.
    const CellSelectorProperties corner = rain->GetCellSelectorProperties(Cell(0, 0));
    EXPECT_EQ(corner.Scale.x, 2);
    EXPECT_EQ(corner.Scale.y, 3) << "moved inward until the whole zone fits";
}

TEST_F(MoltenRainBattle, TheRainsTextsFillEveryPlaceOfTheirTemplates) {
    auto* rain = StartWith<ActiveSkillMoltenRain>(
        ActiveSkillMoltenRain::Id,
        Params(R"("TargetCount": 3, "Duration": 2, "SpreadCount": 2, "ProjectileCount": 2, "CooldownReduction": 1)"), {});
    ASSERT_NE(rain, nullptr);
    const HeroSkillDescriptionMethods* methods = HeroSkillDescriptionLookup::Find(ActiveSkillMoltenRain::Id);
    ASSERT_NE(methods, nullptr);
    // The same parameters as the running skill's, so the description methods and the tooltip
    // describe the same level.
    const auto parameters = engine::Value::FromJson(
        Params(R"("TargetCount": 3, "Duration": 2, "SpreadCount": 2, "ProjectileCount": 2, "CooldownReduction": 1)"));
    const engine::Dictionary& record = parameters.Value().AsDictionary();
    // The order counts: the level text and the tooltip come first, so the tiers appended below
    // start at index 2.
    std::vector<std::string> texts = {methods->GetCumulativeLevelDesc(record, 1, nullptr, hero), rain->GetToolTipDesc()};
    const auto tiers = methods->GetSkillPerTagBonusLocalizationInfo(record, 1, nullptr, hero);
    ASSERT_TRUE(tiers.has_value());
    EXPECT_EQ(tiers->TargetTag, "Human");
    ASSERT_EQ(tiers->OrderedTagCountLocalizations.size(), 4u);
    for (int tier = 0; tier < 4; ++tier) {
        // Tiers are numbered from 1, so the first entry is the bonus for one tagged hero.
        EXPECT_EQ(tiers->OrderedTagCountLocalizations[size_t(tier)].first, tier + 1);
        texts.push_back(tiers->OrderedTagCountLocalizations[size_t(tier)].second);
    }
    for (const std::string& text : texts) {
        EXPECT_FALSE(text.empty());
        // A brace left over means a place that was never filled in, and "SKILL_" means a text key
        // shown in place of its text.
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
        EXPECT_EQ(text.find("SKILL_"), std::string::npos) << text;
    }
    // Built with the same formatting helpers as the displayed texts, so the comparison does not
    // depend on how numbers are shortened.
    const std::string burnDamage = HeroSkill::FormatSkillValueForDisplay(
        ZVTool::GetShortStringHeroDamage(SkillDamage(2) * ActiveSkillMoltenRain::DOT_DAMAGE_MULT, 10), true);
    // texts[2] is the first tier, the one that names the burn's damage.
    EXPECT_NE(texts[2].find(burnDamage), std::string::npos) << texts[2];
}

}  // namespace
}  // namespace strikeskilltest
