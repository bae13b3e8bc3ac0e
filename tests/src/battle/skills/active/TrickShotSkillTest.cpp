// The trick shot in a real battle: the chain its arrow takes and the damage along it, the
// splash of a full chain, enemies that die before the arrow reaches them, the chain kept
// while the player looks, and the arrow's own flight plan.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/active/TrickShotSkill.h"
#include "src/battle/skills/objects/TrickShotArrowAnimator.h"
#include "tests/src/battle/skills/active/StrikeSkillFixture.h"
#include "tests/support/LogCapture.h"

namespace strikeskilltest {
namespace {

/// An enemy out of every chain's reach that keeps the battle going.
const Placement kKeeper{0, 8};
constexpr float kMult = 1, kBonus = 0.5f;

class TrickShotBattle : public StrikeSkillBattle {
protected:
    ActiveSkillTrickShot* Start(int targetCount, int spreadCount, std::vector<Placement> placements) {
        placements.push_back(kKeeper);
        const std::string params = R"({"TargetCount": )" + std::to_string(targetCount) + R"(, "SpreadCount": )" +
                                   std::to_string(spreadCount) + R"(, "DamageMult": 1, "DamageMultBonus": 0.5})";
        return StartWith<ActiveSkillTrickShot>(std::string(ActiveSkillTrickShot::Id), params, std::move(placements));
    }
    /// Hits taken from the skill by `enemy`.
    int HitsOn(const EnemyScript* enemy) const {
        int count = 0;
        for (const Hit& hit : hits) count += hit.enemy == enemy && hit.fromSkill ? 1 : 0;
        return count;
    }
    /// The damage of hit k of a chain.
    float HitDamage(int k) const { return SkillDamage(kMult + float(k) * kBonus); }
};

/// One use on a board and the damage each placed enemy takes, as sums of hit numbers.
struct ChainCase {
    const char* name;
    int targetCount, spreadCount;
    std::vector<Placement> placements;
    /// Per placement, the numbers of the hits whose damage it takes (a splash takes the last
    /// hit's); empty for none.
    std::vector<std::vector<int>> damageOfHits;
    /// Segment times from the pick to the completion.
    int segmentsToComplete;
};

class TrickShotChains : public TrickShotBattle, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(TrickShotChains, EachHitDealsMoreAndAFullChainSplashesAroundItsLast) {
    const ChainCase& c = GetParam();
    ActiveSkillTrickShot* shot = Start(c.targetCount, c.spreadCount, c.placements);
    ASSERT_NE(shot, nullptr);
    UseOn(c.placements.front().column, c.placements.front().row);
    const double segment = shot->PathTravelTime();
    ASSERT_GT(segment, 0);
    RunSeconds(segment * (c.segmentsToComplete - 0.5));
    EXPECT_EQ(Completions(), 0) << "the last hit has not landed yet";
    RunSeconds(segment);
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(shot->HoldsUseWait());
    for (size_t i = 0; i < c.placements.size(); ++i) {
        float expected = 0;
        for (int k : c.damageOfHits[i]) expected += HitDamage(k);
        EXPECT_NEAR(SkillDamageTo(enemies[i]), expected, 0.05) << "enemy " << i;
        EXPECT_EQ(HitsOn(enemies[i]), int(c.damageOfHits[i].size())) << "enemy " << i;
    }
    EXPECT_EQ(SkillDamageTo(enemies.back()), 0) << "the keeper stays out of it";
    RunSeconds(segment * 6);
    EXPECT_EQ(Completions(), 1) << "one completion a use";
}

INSTANTIATE_TEST_SUITE_P(
    Boards, TrickShotChains,
    ::testing::Values(
        // Only the line links the five, so the chain is the line; around the fifth, in board
        // order, stand (5,3), the fourth and (5,5): two of them take the splash.
        ChainCase{"LineOfFive", 4, 2, {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 3}, {5, 5}},
                  {{0}, {1}, {2}, {3, 4}, {4}, {4}, {}}, 5},
        // No neighbour: one hit and the use is over, no splash on the far keeper.
        ChainCase{"Isolated", 4, 3, {{3, 4}}, {{0}}, 1},
        // No bounces: the first hit is the last, and the neighbour takes its splash.
        ChainCase{"NoBounces", 0, 1, {{3, 4}, {4, 4}}, {{0}, {0}}, 1},
        // The chain runs out before its bounces: no splash on the enemy beyond its reach.
        ChainCase{"ShortChain", 4, 3, {{2, 4}, {3, 4}, {5, 4}}, {{0}, {1}, {}}, 2}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

/// When the second of three enemies in a line dies, in segment times after the pick.
struct DeathCase {
    const char* name;
    double deathAt;
    /// The hit number whose damage the third enemy takes and the segments to the completion.
    int thirdTakesHit, segmentsToComplete;
};

class TrickShotDeaths : public TrickShotBattle, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(TrickShotDeaths, ADeadLinkIsPassedOverAndTheUseStillEnds) {
    const DeathCase& c = GetParam();
    ActiveSkillTrickShot* shot = Start(2, 2, {{0, 4}, {1, 4}, {2, 4}});
    ASSERT_NE(shot, nullptr);
    UseOn(0, 4);
    const double segment = shot->PathTravelTime();
    RunSeconds(segment * c.deathAt);
    enemies[1]->Kill(nullptr);
    RunSeconds(segment * (c.segmentsToComplete - c.deathAt + 0.5));
    EXPECT_EQ(Completions(), 1) << "the use ends after the last living link";
    EXPECT_FALSE(shot->HoldsUseWait());
    EXPECT_NEAR(SkillDamageTo(enemies[0]), HitDamage(0), 0.05);
    EXPECT_NEAR(SkillDamageTo(enemies[2]), HitDamage(c.thirdTakesHit), 0.05);
    RunSeconds(segment * 4);
    EXPECT_EQ(Completions(), 1);
    EXPECT_NEAR(SkillDamageTo(enemies[2]), HitDamage(c.thirdTakesHit), 0.05) << "no later hit";
}

INSTANTIATE_TEST_SUITE_P(
    Timings, TrickShotDeaths,
    ::testing::Values(
        // Gone before the first hit: the chain closes up, the third is the second hit and,
        // with a bounce left but nobody to bounce to, the use ends there.
        DeathCase{"BeforeTheFirstHit", 0.5, 1, 2},
        // Gone while the arrow flies to it: its slot passes without a hit but spends a bounce
        // and a raise, so the third takes the final hit, number 2.
        DeathCase{"WhileTheArrowFliesToIt", 1.5, 2, 3}),
    [](const ::testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

TEST_F(TrickShotBattle, TheChainShownStaysUntilAnEnemyIsDamagedAndThenPrefersTheStrongerEnd) {
    // From the middle enemy a one-bounce chain ends on either neighbour.
    ActiveSkillTrickShot* shot = Start(1, 0, {{3, 4}, {2, 4}, {4, 4}});
    ASSERT_NE(shot, nullptr);
    shot->UseActiveSkill();  // the pick is open: the chain is kept while the player looks
    const std::vector<ITarget*> first = shot->GetTargets(Cell(3, 4));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first.front(), enemies[0]);
    for (int look = 0; look < 5; ++look) EXPECT_EQ(shot->GetTargets(enemies[0]), first) << "the same chain each look";
    // Weaken the end it chose: once the damage has emptied the kept chain, the other end has
    // strictly more HP and the next look ends there.
    auto* chosenEnd = dynamic_cast<EnemyScript*>(first.back());
    ASSERT_NE(chosenEnd, nullptr);
    chosenEnd->Damage(DamageRequest{.amount = 50});
    const std::vector<ITarget*> after = shot->GetTargets(Cell(3, 4));
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(after.back(), chosenEnd);
    EXPECT_TRUE(shot->GetTargets(Cell(6, 0)).empty()) << "an empty cell shows nothing";
}

TEST_F(TrickShotBattle, TheChainPrefersANonPawnEndThenTheMostHp) {
    ActiveSkillTrickShot* shot = Start(1, 0, {{1, 2}, {3, 2}, {5, 2, {"Pawn"}}, {1, 6, {"Pawn"}}});
    ASSERT_NE(shot, nullptr);
    EnemyScript *weak = enemies[0], *strong = enemies[1], *pawn = enemies[2], *weakPawn = enemies[3];
    weak->Damage(DamageRequest{.amount = 100});
    weakPawn->Damage(DamageRequest{.amount = 100});
    const std::vector<ITarget*> none;
    struct Case {
        const char* what;
        EnemyScript *newEnd, *currentEnd, *kept;
    };
    const Case cases[] = {
        {"a pawn never replaces a non-pawn", pawn, weak, weak},
        {"a non-pawn replaces a pawn", weak, pawn, weak},
        {"more HP replaces less", strong, weak, strong},
        {"less HP keeps the current", weak, strong, strong},
        {"equal HP keeps the current", strong, strong, strong},
        {"between pawns, the HP decides", pawn, weakPawn, pawn},
    };
    for (const Case& c : cases) {
        const std::vector<ITarget*> newChain{weak, c.newEnd}, currentChain{strong, c.currentEnd};
        const std::vector<ITarget*> kept = ActiveSkillTrickShot::CompareChain(newChain, currentChain);
        ASSERT_FALSE(kept.empty()) << c.what;
        EXPECT_EQ(kept.back(), c.kept) << c.what;
    }
    EXPECT_EQ(ActiveSkillTrickShot::CompareChain({weak}, none).back(), weak) << "anything beats no chain";
}

TEST_F(TrickShotBattle, AnUntargetableEnemyCannotBePickedAndShowsOnlyItself) {
    ActiveSkillTrickShot* shot = Start(4, 0, {{3, 4, {"ImmuneAll"}}, {4, 4}});
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->IsValidTarget(enemies[0]));
    EXPECT_FALSE(shot->IsValidTarget(Cell(3, 4)));
    EXPECT_TRUE(shot->IsValidTarget(enemies[1]));
    const std::vector<ITarget*> shown = shot->GetTargets(Cell(3, 4));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), enemies[0]);
    EXPECT_EQ(shot->GetEnemyTargets(nullptr).size(), 0u);
}

TEST_F(TrickShotBattle, TheArrowThreadsTheChainSkipsTheDeadAndEndsHidden) {
    ActiveSkillTrickShot* shot = Start(2, 0, {{0, 4}, {1, 4}, {2, 4}});
    ASSERT_NE(shot, nullptr);
    UseOn(0, 4);
    TrickShotArrowAnimator* arrow = shot->arrowAnimator.Get();
    ASSERT_NE(arrow, nullptr) << "made at the first use, under the hero";
    EXPECT_EQ(arrow->transform().Parent(), &hero->transform());
    const std::vector<BezPathPair>& plan = arrow->Plan();
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].Path().start, hero->Position()) << "the first curve leaves the hero";
    EXPECT_EQ(plan[0].Path().startHandle, hero->Position() + TrickShotArrowAnimator::FirstHandleLift);
    for (size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].Enemy(), enemies[i]);
        EXPECT_EQ(plan[i].Path().end, enemies[i]->Position() - TrickShotArrowAnimator::TowardCamera);
        if (i > 0) {
            EXPECT_EQ(plan[i].Path().start, plan[i - 1].Path().end) << "the curves join";
        }
    }
    const engine::Vec3 secondStart = plan[1].Path().start;
    enemies[1]->Kill(nullptr);  // while the arrow flies to the first enemy
    RunSeconds(arrow->GetPathTravelTime() * 1.2);
    ASSERT_EQ(arrow->Plan().size(), 2u) << "the dead enemy's curve is dropped";
    EXPECT_EQ(arrow->Plan()[1].Enemy(), enemies[2]);
    EXPECT_EQ(arrow->Plan()[1].Path().start, secondStart) << "and the next one starts where it started";
    RunSeconds(arrow->GetPathTravelTime() * 3);
    ASSERT_NE(arrow->projectile.Get(), nullptr);
    EXPECT_EQ(arrow->projectile->color.a, 0) << "the arrow rests unseen";
    ASSERT_NE(arrow->crosshair.Get(), nullptr);
    EXPECT_EQ(arrow->crosshair->color.a, 0);
    EXPECT_EQ(Completions(), 1);

    EXPECT_FALSE(arrow->handleOffsetVectors.empty());
    arrow->TrickShot(hero->Position(), {enemies[0], enemies[2]});
    RunSeconds(arrow->GetPathTravelTime() * 0.5);
    arrow->handleOffsetVectors.clear();
    testsupport::LogCapture log;
    arrow->TrickShot(hero->Position(), {enemies[0]});  // while the arrow above flies
    EXPECT_TRUE(arrow->Plan().empty()) << "no offsets: nothing flies";
    EXPECT_TRUE(log.Contains("No offset handles set"));
    RunSeconds(arrow->GetPathTravelTime() * 3);
    EXPECT_TRUE(arrow->Plan().empty()) << "and the flight it replaced has ended";
}

TEST_F(TrickShotBattle, TheTextsShowEveryValueWithTheDefaultsWhereTheLevelSaysNothing) {
    ActiveSkillTrickShot* shot = Start(4, 2, {});
    ASSERT_NE(shot, nullptr);
    const auto damage = [&](float mult) {
        return HeroSkill::GetFormattedSkillDamageAmount(1, mult, shot->growthRate, nullptr, hero, false);
    };
    struct Case {
        engine::Dictionary level;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{{"TargetCount", 3}, {"SpreadCount", 2}, {"BaseDamageMult", 1}, {"DamageMult", 1.5}, {"DamageMultBonus", 0.4}},
         {"<color=#EA750F>3</color>", "<color=#EA750F>2</color>", damage(1.5f), damage(0.4f)}},
        // Without bounces and raise the text says what the skill's defaults are.
        {{{"BaseDamageMult", 1}, {"DamageMult", 2}},
         {"<color=#EA750F>4</color>", damage(2), damage(TrickShotDefaultValues::DamageMultBonus)}},
    };
    for (const Case& c : cases) {
        const std::string desc = ActiveSkillTrickShot::GetCumulativeLevelDesc(c.level, 1, nullptr, hero);
        EXPECT_EQ(desc.find('{'), std::string::npos) << desc;
        for (const std::string& value : c.shown) EXPECT_NE(desc.find(value), std::string::npos) << value << " in " << desc;
    }
    const std::string tooltip = shot->GetToolTipDesc();
    EXPECT_EQ(tooltip.find('{'), std::string::npos) << tooltip;
    EXPECT_NE(tooltip.find(StrikeSkills::ShortDamage(*shot, 1)), std::string::npos) << tooltip;
}

}  // namespace
}  // namespace strikeskilltest
