// The team upgrade planner on small fixtures (levels from potions, stars, ranks, runes,
// skills and what it cannot afford), and the offline answer of its request carrying out the
// client's own plan.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/model/TeamModel.h"
#include "src/net/ServerAPI.h"
#include "src/foundation/ServerResponse.h"
#include "src/model/TeamUpgradePlanner.h"
#include "tests/src/features/heroes/TeamUpgradeFixture.h"

namespace {

using herotest::HeroSpec;

class TeamUpgradePlannerTest : public herotest::TeamUpgradeTest {
protected:
    // The order is fixed: Reset takes the gold to plan with, AddHero sets the team order that
    // settles ties, and only then does PlanUpgrades run. Planning spends nothing real, so a test
    // that plans twice has to set the holdings itself in between.
    TeamUpgradePlanner Plan(const std::vector<HeroData*>& team) {
        TeamUpgradePlanner planner;
        planner.Reset(Player().Gold());
        for (const HeroData* hero : team) planner.AddHero(*hero);
        planner.PlanUpgrades();
        return planner;
    }
    /// The action keys of the hero's list, in order; empty when the hero is not planned.
    static std::vector<std::string> ActionKeys(const TeamUpgradePlanner& planner, const std::string& heroKey) {
        std::vector<std::string> keys;
        for (const auto& [key, actions] : planner.Actions())
            if (key == heroKey)
                for (const engine::Value& action : actions) keys.push_back(action.AsDictionary().begin()->first);
        // Each action is a dictionary whose first key names it and whose value holds its
        // parameters, as in "level_up" with its target level.
        return keys;
    }
    // The hero index counts places in the plan, not in the team, and a hero without actions has no
    // place. The result refers into the planner, which must outlive it; an index out of range
    // throws.
    static const engine::Dictionary& Parameters(const TeamUpgradePlanner& planner, size_t hero, size_t action) {
        return planner.Actions().at(hero).second.at(action).AsDictionary().begin()->second.AsDictionary();
    }
    // Plan order, which is the order in which heroes received their first action. It can differ
    // from the team order.
    static std::vector<std::string> PlannedHeroes(const TeamUpgradePlanner& planner) {
        std::vector<std::string> keys;
        for (const auto& entry : planner.Actions()) keys.push_back(entry.first);
        return keys;
    }
    // Shards needed to go from the given star count to the next. A hero going from 1 star to 3
    // therefore needs the amount for 1 plus the amount for 2.
    int ShardsFor(const std::string& id, int stars) const {
        return heroes->StaticData().GetShardsRequirementForHero(*heroes->GetHeroBaseInfo(id), stars);
    }
};

// The gold pays for three level-ups. Hero01 goes from 5 to 6 to 7, which makes it level with
// Hero02, and the third goes to whichever stands first in the team. With Hero01 first the result
// is 8 and 7 for Hero01 and Hero02; with Hero02 first it is 7 and 8.
TEST_F(TeamUpgradePlannerTest, LevelsGoToTheLowestHeroFirstAndTiesToTheFirstInTeamOrder) {
    struct Case {
        std::vector<HeroSpec> team;
        std::vector<int> levels;  // after the plan, in team order
    };
    const std::vector<Case> cases = {
        {{{"Hero01", 5}, {"Hero02", 7}}, {8, 7}},
        {{{"Hero02", 7}, {"Hero01", 5}}, {8, 7}},  // at 7 and 7, Hero02 comes first
    };
    for (const Case& c : cases) {
        std::vector<HeroData*> team = Own(c.team);
        // Enough potions that the gold alone sets the limit, as the remaining budget of zero
        // confirms.
        GivePotions(500);
        // Gold for exactly three level-ups: 5 to 7 and one more from 7.
        const int64_t gold = LevelGold(5, 7) + LevelGold(7, 8);
        // If the step from 7 to 8 were free, the gold would not stop the plan after three
        // level-ups and the expected levels would not hold.
        ASSERT_GT(LevelGold(7, 8), 0) << "levels cost gold in the data";
        Player().AddGold(int(gold));
        const TeamUpgradePlanner planner = Plan(team);
        // UpgradedHeroes follows the team order even where the plan order differs, so the same
        // index serves both lists.
        for (size_t i = 0; i < team.size(); ++i)
            EXPECT_EQ(planner.UpgradedHeroes()[i].level(), c.levels[i]) << team[i]->id();
        EXPECT_EQ(planner.Budget().effectiveGold, 0);
        EXPECT_EQ(team[0]->level(), c.team[0].level) << "the live record is left alone";
        // One "level_up" per hero covering all its levels, with their whole gold.
        const std::string levelled = team[0]->id();  // the one that reached 8
        // Three separate level-ups of one hero are merged into a single action, so a hero that
        // gained several levels still shows one key.
        EXPECT_EQ(ActionKeys(planner, "Hero01"), std::vector<std::string>{"level_up"});
        for (size_t h = 0; h < planner.Actions().size(); ++h) {
            const engine::Dictionary& parameters = Parameters(planner, h, 0);
            const bool toEight = planner.Actions()[h].first == levelled;
            // In the first case only Hero01 is planned, from 5 to 8. In the second, Hero01 goes
            // from 5 to 7 and Hero02 from 7 to 8, so there are two entries, each with the gold of
            // its own span.
            const int from = planner.Actions()[h].first == "Hero01" ? 5 : 7;
            EXPECT_EQ(ZVTool::GetValueOrDefault<int>("targetlevel", &parameters, 0), toEight ? 8 : 7);
            EXPECT_EQ(ZVTool::GetValueOrDefault<int64_t>("soft_currency_cost", &parameters, 0),
                      LevelGold(from, toEight ? 8 : 7));
            EXPECT_FALSE(ZVTool::GetValueOrEmpty<engine::Dictionary>("potions", &parameters).Empty());
        }
        // The plan did not touch the real holdings, so what was given is still there. Without
        // emptying gold and potions, the second case would start with twice the gold and plan more
        // levels.
        Player().SpendGold(Player().Gold());
        for (const PotionData& held : Potions().GetAllPotionData(true)) Potions().AddPotion(held, -held.Amount);
    }
}

TEST_F(TeamUpgradePlannerTest, WithoutPotionsOrGoldNothingIsPlanned) {
    std::vector<HeroData*> team = Own({{"Hero01", 5}, {"Hero02", 7}});
    // Each half leaves out one of the two things a level costs: here there is gold and no potion,
    // below there are potions and the gold is taken away again.
    Player().AddGold(1'000'000);
    EXPECT_FALSE(Plan(team).WereAnyHeroesUpgraded()) << "gold without potions";
    Player().SpendGold(Player().Gold());
    GivePotions(500);
    const TeamUpgradePlanner planner = Plan(team);
    EXPECT_FALSE(planner.WereAnyHeroesUpgraded()) << "potions without gold";
    EXPECT_FALSE(planner.WereAnyInventoryItemsUsed());
    // With no action there is also no request body, so a caller can see that there is nothing to
    // send.
    EXPECT_TRUE(planner.Body().Empty());
}

TEST_F(TeamUpgradePlannerTest, StarsGoToTheFewestStarsFirstOneSweepAtATime) {
    // Every hero owns the exact shards for reaching 3 stars. Hero03 stands first in the team but
    // already has 2 stars, so it must wait until the two 1-star heroes have caught up.
    std::vector<HeroData*> team = Own({{"Hero03", 1, 0, 2, ShardsFor("Hero03", 2)},
                                       {"Hero01", 1, 0, 1, ShardsFor("Hero01", 1) + ShardsFor("Hero01", 2)},
                                       {"Hero02", 1, 0, 1, ShardsFor("Hero02", 1) + ShardsFor("Hero02", 2)}});
    Player().AddGold(10'000'000);
    const TeamUpgradePlanner planner = Plan(team);
    for (const HeroData& hero : planner.UpgradedHeroes()) {
        EXPECT_EQ(hero.stars(), 3) << hero.id();
        EXPECT_EQ(hero.shards(), 0) << hero.id();
    }
    // The 1-star heroes took the first sweep, so they come first in the plan.
    EXPECT_EQ(PlannedHeroes(planner), (std::vector<std::string>{"Hero01", "Hero02", "Hero03"}));
    // Star-ups stay separate actions, one for each star, while levels are merged. Hero01 climbs
    // from 1 to 3 and so has two.
    EXPECT_EQ(ActionKeys(planner, "Hero01"), (std::vector<std::string>{"star_up", "star_up"}));
    EXPECT_EQ(ActionKeys(planner, "Hero03"), std::vector<std::string>{"star_up"});
    // The budget adds up the shards of both star-ups under the hero's id.
    EXPECT_EQ(planner.Budget().allUsedShards.at("Hero01"), ShardsFor("Hero01", 1) + ShardsFor("Hero01", 2));
}

TEST_F(TeamUpgradePlannerTest, ARankUpNeedsMoreGoldThanItsCost) {
    const int cost = heroes->GetHeroRankInfo(1)->SoftCurrencyCost;
    ASSERT_GT(cost, 0);
    // The loop value is also the expected rank: gold equal to the cost leaves the hero at rank 0,
    // and one more coin takes it to rank 1. All four runes are equipped, so gold is the only thing
    // that can hold the rank-up back.
    for (int extra : {0, 1}) {
        std::vector<HeroData*> team = Own({{"Hero01", 5, 0, 1, 0, {true, true, true, true}}});
        // Removes the gold of the previous pass, so that the amount added next is exact to the
        // coin.
        Player().SpendGold(Player().Gold());
        Player().AddGold(cost + extra);
        const TeamUpgradePlanner planner = Plan(team);
        EXPECT_EQ(planner.UpgradedHeroes()[0].rank(), extra) << "gold " << cost + extra;
        EXPECT_EQ(ActionKeys(planner, "Hero01"), extra ? std::vector<std::string>{"rank_up"} : std::vector<std::string>{});
        if (extra) {
            EXPECT_EQ(planner.UpgradedHeroes()[0].GetNumberOfEquippedRunes(), 0) << "the slots empty";
        }
    }
}

TEST_F(TeamUpgradePlannerTest, ACraftedRuneUsesUpTheIngredientsASecondHeroWouldNeed) {
    const std::string rune = heroes->GetHeroBaseInfo("Hero01")->GetRequiredRuneForSlot(1, 0);
    const RuneBaseInfo* info = Runes().GetRuneBaseInfo(rune);
    ASSERT_TRUE(info && info->IsCraftable()) << rune;
    // Each hero has one empty slot, the one that asks for that rune.
    auto onlyEmpty = [&](const std::string& id) {
        std::vector<bool> runes(4, true);
        for (int slot = 0; slot < 4; ++slot)
            if (heroes->GetHeroBaseInfo(id)->GetRequiredRuneForSlot(1, slot) == rune) runes[size_t(slot)] = false;
        EXPECT_EQ(std::count(runes.begin(), runes.end(), false), 1) << id;
        return runes;
    };
    std::vector<HeroData*> team = Own({{"Hero01", 8, 1, 1, 0, onlyEmpty("Hero01")}, {"Hero02", 8, 1, 1, 0, onlyEmpty("Hero02")}});
    // Ingredients for one craft only. Hero01 comes first and uses them up, so Hero02 keeps its gap
    // although there is plenty of gold left.
    for (const auto& [ingredient, count] : info->craftingRecipes) Runes().AddRune(count, ingredient);
    Player().AddGold(10'000'000);
    const TeamUpgradePlanner planner = Plan(team);
    ASSERT_EQ(PlannedHeroes(planner), std::vector<std::string>{"Hero01"});
    const engine::Dictionary& equip = Parameters(planner, 0, 0);
    EXPECT_EQ(ZVTool::GetValueOrEmpty<std::string>("rune_id", &equip), rune);
    EXPECT_TRUE(ZVTool::GetValueOrDefault<bool>("craft", &equip, false));
    // Crafting the rune is the only expense in this plan, so the budget must fall by exactly that
    // price.
    EXPECT_EQ(planner.Budget().effectiveGold, 10'000'000 - Runes().GetCraftRuneGoldRequirements(rune));
    for (const auto& [ingredient, count] : info->craftingRecipes)
        EXPECT_EQ(planner.Budget().allUsedRunes.at(ingredient), count) << ingredient;
    EXPECT_FALSE(planner.Budget().allUsedRunes.contains(rune)) << "the crafted rune itself is not counted";
    EXPECT_EQ(planner.UpgradedHeroes()[0].GetNumberOfEquippedRunes(), 4);
    EXPECT_EQ(planner.UpgradedHeroes()[1].GetNumberOfEquippedRunes(), 3);
}

TEST_F(TeamUpgradePlannerTest, SkillsNeedAnUnlockedSkillAndTheHeroLevelButNotTheRank) {
    struct Case {
        int heroLevel;
        int skillLevel;
        const char* scroll;
        int gold;
        bool planned;
    };
    const Case cases[] = {
        {4, 1, "SkillScrollCommon", 1000, false},    // level 2 asks for hero level 5
        {5, 0, "SkillScrollCommon", 1000, false},    // locked skills
        {5, 1, "SkillScrollCommon", 999, false},     // the gold falls short
        {5, 1, "SkillScrollCommon", 1000, true},     // equality is enough
        {20, 3, "SkillScrollRare", 12000, true},     // level 4 asks for rank 2; the hero has rank 0
    };
    for (const Case& c : cases) {
        // The rune slots are empty and no potions are given, so no rank-up or level-up can turn a
        // row meant to plan nothing into one that does.
        std::vector<HeroData*> team = Own({{"Hero01", c.heroLevel, 0, 1, 0, {false, false, false, false}, c.skillLevel}});
        Player().SpendGold(Player().Gold());
        Player().AddGold(c.gold);
        // Brings the holding to exactly three, whatever is there: with none it adds 3, with three
        // left from the previous row it adds 0.
        Scrolls().AddScroll(c.scroll, 3 - Scrolls().GetScrollAmount(c.scroll));
        const TeamUpgradePlanner planner = Plan(team);
        SCOPED_TRACE(testing::Message() << "hero level " << c.heroLevel << ", skills at " << c.skillLevel);
        ASSERT_EQ(planner.WereAnyHeroesUpgraded(), c.planned);
        if (!c.planned) continue;
        // Three scrolls pay one level: the first skill by id takes it.
        EXPECT_EQ(ActionKeys(planner, "Hero01"), std::vector<std::string>{"level_up_skill"});
        // The hero has several skills that could take the scrolls, but they pay for one level, so
        // the choice falls on the first by id.
        EXPECT_EQ(ZVTool::GetValueOrEmpty<std::string>("skill_id", &Parameters(planner, 0, 0)), "Hero01_Active");
        EXPECT_EQ(planner.UpgradedHeroes()[0].GetHeroSkillDataByServerID("Hero01_Active")->Level(), c.skillLevel + 1);
        EXPECT_EQ(planner.Budget().allUsedScrolls.at(c.scroll), 3);
    }
}

// ---- the offline answer ---------------------------------------------------------------------

TEST_F(TeamUpgradePlannerTest, TheOfflineAnswerCarriesOutTheClientsPlan) {
    // Hero01 has the shards for exactly one star-up, so the plan mixes levels, a star and skills
    // and the answer has to carry out all three.
    std::vector<HeroData*> team = Own({{"Hero01", 5, 0, 1, ShardsFor("Hero01", 1)}, {"Hero02", 7}});
    GivePotions(2);  // the potions, not the gold, limit the levels: the skills get their share
    Scrolls().AddScroll("SkillScrollCommon", 6);
    Player().AddGold(10'000'000);
    const TeamUpgradePlanner planner = Plan(team);
    ASSERT_TRUE(planner.WereAnyHeroesUpgraded());
    const PotionModel::PotionCounts usedPotions = planner.Budget().allUsedPotions;
    // These checks keep the comparison honest: if the plan left out potions, scrolls or shards,
    // the matching part below would pass without testing anything.
    ASSERT_FALSE(usedPotions.empty());
    ASSERT_EQ(planner.Budget().allUsedScrolls.size(), 1u) << "the plan levels skills too";
    ASSERT_EQ(planner.Budget().allUsedShards.size(), 1u) << "and stars Hero01";
    // Taken before the request, because afterwards the holdings show only what is left.
    const std::vector<PotionData> potionsBefore = Potions().GetAllPotionData(true);
    const int goldBefore = Player().Gold();

    int replies = 0;
    TeamModel::instance()->UpgradeTeamServer(planner.Body(), [&](const ServerResponse& reply) {
        ++replies;
        EXPECT_TRUE(reply.IsSuccess());
    });
    // The answer comes while frames run, not inside the call. The comparisons below make sense
    // only once it has arrived, so a wrong number of replies ends the test.
    Frames(3);
    ASSERT_EQ(replies, 1);
    for (size_t i = 0; i < team.size(); ++i) {
        const HeroData& planned = planner.UpgradedHeroes()[i];
        SCOPED_TRACE(planned.id());
        EXPECT_EQ(team[i]->level(), planned.level());
        EXPECT_EQ(team[i]->xp(), planned.xp());
        EXPECT_EQ(team[i]->stars(), planned.stars());
        EXPECT_EQ(team[i]->shards(), planned.shards());
        EXPECT_EQ(team[i]->rank(), planned.rank());
        for (const HeroSkillData* skill : planned.GetAllHeroSkills())
            EXPECT_EQ(team[i]->GetHeroSkillDataByServerID(skill->ServerSkillID())->Level(), skill->Level());
    }
    // The planner's remaining gold must equal the player's real gold, which shows that both sides
    // charge the same prices.
    EXPECT_EQ(Player().Gold(), planner.Budget().effectiveGold);
    EXPECT_LT(Player().Gold(), goldBefore);
    for (const PotionData& before : potionsBefore) {
        // A potion the plan did not use is missing from the map and must keep its whole amount.
        const auto used = usedPotions.find(before.PotionID());
        EXPECT_EQ(Potions().GetPotionAmount(before.PotionID()), before.Amount - (used == usedPotions.end() ? 0 : used->second));
    }
    EXPECT_EQ(Scrolls().GetScrollAmount("SkillScrollCommon"), 6 - planner.Budget().allUsedScrolls.at("SkillScrollCommon"));
}

// A plan the holdings no longer pay is refused whole: nothing is spent, no hero changes.
class RefusedPlan : public TeamUpgradePlannerTest {
protected:
    void SetUp() override {
        TeamUpgradePlannerTest::SetUp();
        team = Own({{"Hero01", 5, 0, 1, ShardsFor("Hero01", 1)}});
        GivePotions(500);
        Player().AddGold(200'000);
        planner = Plan(team);
        // Both actions have to be in the plan, with the level-up first. If the answer applied
        // actions one by one, a star-up that fails would leave the level already raised, and the
        // checks would show it.
        ASSERT_EQ(ActionKeys(*planner, "Hero01"), (std::vector<std::string>{"level_up", "star_up"}));
    }
    void ExpectRefusedWithNothingChanged() {
        // Read here and not in SetUp, because each test first takes something away and it is that
        // reduced state that must stay.
        const int gold = Player().Gold();
        const int shards = team[0]->shards();
        std::vector<ServerResponse> replies;
        // Goes straight to ServerAPI, so the failed reply reaches the callback. TeamModel's
        // UpgradeTeamReplyHandler does not call back after a failure.
        ServerAPI::UpgradeTeam(planner->Body(), [&](const ServerResponse& reply) { replies.push_back(reply); });
        Frames(5);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_FALSE(replies[0].IsSuccess());
        EXPECT_EQ(team[0]->level(), 5);
        EXPECT_EQ(team[0]->stars(), 1);
        EXPECT_EQ(team[0]->shards(), shards);
        EXPECT_EQ(Player().Gold(), gold);
    }

    std::vector<HeroData*> team;
    std::optional<TeamUpgradePlanner> planner;
};

TEST_F(RefusedPlan, AStarUpWithoutTheShards) {
    // The hero had exactly the shards for one star, so taking a single one is enough. The level-up
    // in the same plan could still be paid but must not happen either.
    heroes->SpendShards("Hero01", 1);
    ExpectRefusedWithNothingChanged();
}

TEST_F(RefusedPlan, ALevelUpWithoutTheGold) {
    // Leaves 1 gold, far less than the plan was made with, while shards and potions are still
    // there.
    Player().SpendGold(Player().Gold() - 1);
    ExpectRefusedWithNothingChanged();
}

}  // namespace
