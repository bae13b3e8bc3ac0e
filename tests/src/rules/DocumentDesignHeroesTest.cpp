// The heroes', runes', potions', campaign layout's and dungeons' design read straight from the
// built-in documents answers as the game's models answer it, and the reading of the documents
// refuses those it cannot use.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/InfoDocs.h"
#include "src/model/DungeonModel.h"
#include "src/model/FormulasModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ModelRules.h"
#include "src/rules/DocumentDesign.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/DocumentDesignFixture.h"

namespace {

using namespace std::chrono;

// Every answer as a value, so that two designs' answers compare whole.
engine::Value Of(int value) { return value; }
// These overloads let each query below write Of(d.Method()) whatever the method returns. An answer
// of a new type needs an overload of its own before it can be compared.
engine::Value Of(const std::string& value) { return value; }
engine::Value Of(const engine::List& value) { return value; }
// A step's fields become a list in a fixed order, so two steps are equal only if they agree
// position by position.
engine::Value Of(const RuleDesign::RankStep& step) { return engine::List{step.heroLevel, step.gold}; }
engine::Value Of(const RuleDesign::LevelStep& step) { return engine::List{step.xp, step.gold}; }
engine::Value Of(const RuleDesign::StarStep& step) { return engine::List{step.gold, step.shards}; }
engine::Value Of(const RuleDesign::SkillStep& step) {
    engine::Dictionary scrolls;
    for (const auto& [scroll, count] : step.scrolls) scrolls.Set(scroll, count);
    return engine::List{step.heroLevel, step.rank, step.gold, std::move(scrolls)};
}
// Ingredients become a list of pairs, not a dictionary, so their order counts: [A,1],[B,2] does
// not equal [B,2],[A,1].
engine::Value Of(const RuleDesign::Recipe& recipe) {
    engine::List ingredients;
    for (const auto& [rune, count] : recipe.ingredients) ingredients.emplace_back(engine::List{rune, count});
    return engine::List{recipe.gold, std::move(ingredients)};
}
// The constants are listed by hand, so a field added to Values is not compared until it is added
// here too.
engine::Value Of(const RuleDesign::Values& v) {
    return engine::List{v.heroMaxStars,         v.maxRank,           v.runesPerRank,     v.timeStoneCost,
                        v.timeStoneAmount,      v.heroTopLevel,      v.heroLevelBeforeLimit,
                        v.stageCapResetCost,    v.dungeonResetCost,  v.dungeonResetsPerDay,
                        v.dungeonUnlockLevel,   v.dailyObjectivesUnlockLevel};
}
engine::Value Of(const RuleDesign::DungeonDay& today) {
    engine::Dictionary attempts;
    for (const auto& [dungeon, count] : today.attempts) attempts.Set(dungeon, count);
    return engine::List{today.day, std::move(attempts)};
}
// An absent answer becomes an empty value, which keeps "no such step" apart from a step whose
// numbers are all zero. This template has to stay below the other overloads, because for an int or
// a string it finds only those declared before it.
template <class T>
engine::Value Of(const std::optional<T>& answer) {
    return answer ? Of(*answer) : engine::Value();
}

// A question kept apart from whom it is put to: ask takes the interface, so the same call runs on
// the documents and on the models, and name tells which question failed.
struct Query {
    std::string name;
    std::function<engine::Value(const RuleDesign&)> ask;
};

/// One query of every method with each edge that matters: an unknown id, a level, rank, star,
/// stage or slot below, at and past the ends of its table.
std::vector<Query> Queries() {
    std::vector<Query> queries{{"Constants", [](const RuleDesign& d) { return Of(d.Constants()); }}};
    // The helper itself refers to the local vector and is used only inside this function. The
    // questions it stores outlive the loops that create them, which is why they capture their
    // arguments by value.
    const auto add = [&queries](std::string name, std::function<engine::Value(const RuleDesign&)> ask) {
        queries.push_back({std::move(name), std::move(ask)});
    };
    for (int rank : {-1, 0, 1, 5, 6})
        add("Rank " + std::to_string(rank), [rank](const RuleDesign& d) { return Of(d.Rank(rank)); });
    using Pair = std::pair<std::string, int>;
    for (const Pair& query : std::vector<Pair>{{"Hero01_Active", 0},         {"Hero01_Active", 1},
                                               {"Hero01_Active", 2},         {"Hero01_Active", 5},
                                               {"Hero01_Active", 6},         {"Hero09_Passive", 4},
                                               {"Assignable_HiddenGems", 3}, {"Assignable_HiddenGems", 4},
                                               {"Assignable_SpawnTotem", 1}, {"Leader_Human", 1},
                                               {"NoSuchSkill", 1}})
        add("SkillLevel " + query.first + " " + std::to_string(query.second),
            [query](const RuleDesign& d) { return Of(d.SkillLevel(query.first, query.second)); });
    // Each rune is asked for twice, for its recipe and for its hero level, so an id that one table
    // lacks is tried on both methods.
    for (const std::string rune : {"RuneVitalityCommon", "RuneVitalityUncommon", "RuneGuardRare",
                                   "RunePrecisionLegendary", "RuneVitalityUncommonMat", "GenericCommon", "NoSuchRune"}) {
        add("RuneRecipe " + rune, [rune](const RuleDesign& d) { return Of(d.RuneRecipe(rune)); });
        add("RuneHeroLevel " + rune, [rune](const RuleDesign& d) { return Of(d.RuneHeroLevel(rune)); });
    }
    using Slot = std::tuple<std::string, int, int>;
    // The two numbers leave their ranges one at a time: first -1 and 5 with an ordinary second
    // number, then 4 and -1 with an ordinary first. Each bound is thus tested without the other
    // hiding it.
    for (const Slot& query : std::vector<Slot>{{"Hero01", 0, 0},
                                               {"Hero01", 4, 3},
                                               {"Hero07", 2, 1},
                                               {"Hero01", -1, 2},
                                               {"Hero01", 5, 0},
                                               {"Hero01", 0, 4},
                                               {"Hero01", 0, -1},
                                               {"AssignableActiveSkillsHolder", 0, 0},
                                               {"NoSuchHero", 0, 0}})
        add("RuneSlot " + std::get<0>(query) + " " + std::to_string(std::get<1>(query)) + " " +
                std::to_string(std::get<2>(query)),
            [query](const RuleDesign& d) {
                return Of(d.RuneSlot(std::get<0>(query), std::get<1>(query), std::get<2>(query)));
            });
    // -1 and 0 lie below the first level. The test of the curves expects a step from every level
    // from 1 to 39, so 39, 40 and 41 straddle the top.
    for (int level : {-1, 0, 1, 2, 18, 19, 20, 39, 40, 41})
        add("HeroLevel " + std::to_string(level), [level](const RuleDesign& d) { return Of(d.HeroLevel(level)); });
    for (const Pair& query : std::vector<Pair>{{"Hero01", 0},
                                               {"Hero01", 1},
                                               {"Hero01", 6},
                                               {"Hero01", 7},
                                               {"Hero01", 8},
                                               {"Hero16", 0},
                                               {"Hero16", 3},
                                               {"Hero16", 5},
                                               {"Hero12", -1},
                                               {"AssignablePassiveSkillsHolder", 1},
                                               {"NoSuchHero", 1}})
        add("Star " + query.first + " " + std::to_string(query.second),
            [query](const RuleDesign& d) { return Of(d.Star(query.first, query.second)); });
    for (const std::string potion : {"ExperiencePotionTiny", "ExperiencePotionHuge", "ExperiencePotionSupreme",
                                     "NoSuchPotion"})
        add("PotionXp " + potion, [potion](const RuleDesign& d) { return Of(d.PotionXp(potion)); });
    // The full grid of 8 areas and 5 difficulties, 40 questions, including the indexes just
    // outside on both sides.
    for (int area = -1; area <= 6; ++area)
        for (int difficulty = -1; difficulty <= 3; ++difficulty)
            add("CampaignStageCount " + std::to_string(area) + " " + std::to_string(difficulty),
                [area, difficulty](const RuleDesign& d) { return Of(d.CampaignStageCount(area, difficulty)); });
    for (const Pair& query : std::vector<Pair>{{"DungeonWorld0", 0},
                                               {"DungeonWorld3", 9},
                                               {"DungeonWorld1", 10},
                                               {"DungeonWorld2", -1},
                                               {"NoSuchDungeon", 0}})
    {
        add("DungeonFarmRewards " + query.first + " " + std::to_string(query.second),
            [query](const RuleDesign& d) { return Of(d.DungeonFarmRewards(query.first, query.second)); });
        add("DungeonFirstWinRewards " + query.first + " " + std::to_string(query.second),
            [query](const RuleDesign& d) { return Of(d.DungeonFirstWinRewards(query.first, query.second)); });
    }
    return queries;
}

// Compares the answers as JSON text, with a check that lets the loop go on, so one run reports
// every question that differs. It proves agreement only: two empty answers also match, which is
// why some tests check values directly as well.
void ExpectSameAnswers(const RuleDesign& documents, const RuleDesign& models) {
    for (const Query& query : Queries())
        EXPECT_EQ(engine::ToJson(query.ask(documents)), engine::ToJson(query.ask(models))) << query.name;
}

/// A Monday at `hour`:`minute` UTC: 4 January 2027.
DateTimeOffset MondayAt(int hour, int minute = 0) {
    // The schedule test relies on this being a Monday: it adds whole days to reach the others, so
    // 4 days on is a Friday and 6 a Sunday.
    return DateTimeOffset(sys_days(year(2027) / January / 4) + hours(hour) + minutes(minute));
}

}  // namespace

TEST(DocumentDesignHeroes, AnswersAsTheModelsOnTheBuiltInDocuments) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    const DocumentDesign documents = rulecases::BuiltInDesign([] { return MondayAt(12); });
    ExpectSameAnswers(documents, ModelRules());
}

// The host's variables lie over the documents' and the game's built-in values, as the server's
// variables lie over the game's.
TEST(DocumentDesignHeroes, AnswersAsTheModelsUnderTheHostsVariables) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    const engine::Dictionary variables{{"HeroMaxStars", 5},       {"HeroMaxRuneRank", 3},   {"HeroNumRuneSlots", -2},
                                       {"MaxHeroSkillLevel", 3},  {"StageCapResetCost", 45}, {"DungeonUnlockLevel", 8},
                                       {"MaxAreaIndex", 2},       {"TimeStonePurchaseCost", 70}};
    // The models read the game's variables and the documents get theirs through BuiltInDesign, so
    // the same dictionary has to reach both before they are compared.
    ServerVarsModel::ApplyServerVariables(variables);
    const DocumentDesign documents = rulecases::BuiltInDesign([] { return MondayAt(12); }, variables);
    ExpectSameAnswers(documents, ModelRules());
    // Checked by value, since the comparison above would also pass if both sides ignored the
    // variables.
    EXPECT_EQ(documents.Constants().heroMaxStars, 5);
    // With the top star set to 5, star 5 still has an answer, but one that costs nothing.
    EXPECT_EQ(documents.Star("Hero01", 5)->gold, 0) << "no step past the host's top star";

    // The game computes its level tables once, as it loads; its formulas read the variables
    // at each call.
    const engine::Dictionary curves{{"HeroXpReqBase", 25},    {"HeroXpReqLvMax1", 12},      {"HeroXpReqMult2", 55.5},
                                    {"HeroGoldReqRound2", 250}, {"HeroGoldReqExpoBase1", 1.1}, {"HeroGoldReqLvMax2", 30}};
    ServerVarsModel::ApplyServerVariables(curves);
    const DocumentDesign curved = rulecases::BuiltInDesign([] { return MondayAt(12); }, curves);
    for (int level = 1; level < 40; ++level) {
        // The expected numbers come straight from the formulas, called after the curve variables
        // were applied, so both sides work from the same curve.
        const std::optional<RuleDesign::LevelStep> step = curved.HeroLevel(level);
        ASSERT_TRUE(step) << level;
        EXPECT_EQ(step->xp, FormulasModel::GetHeroXpRequirement(level)) << level;
        EXPECT_EQ(step->gold, FormulasModel::GetHeroGoldRequirement(level)) << level;
    }
    // The loop would also pass if neither side noticed the variables. Comparing with the design
    // built without the curve shows that they changed the result.
    EXPECT_NE(curved.HeroLevel(20)->xp, documents.HeroLevel(20)->xp) << "the host's curve is read";
}

// The day turns at the daily reset hour of the host's clock, not at midnight.
TEST(DocumentDesignHeroes, ReadsTheDungeonScheduleOnTheHostsClock) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    ModelRules models;
    struct Row {
        DateTimeOffset at;
        engine::Dictionary variables;
        // The dungeon day expected at that moment, counted from Monday as 0 to Sunday as 6.
        int day;
    };
    // The day is that of the clock's time less the reset hour. Monday 0:59 less 1 hour is Sunday
    // 23:59, so 6, and with the reset at 4, Monday 3:00 becomes Sunday 23:00, again 6. In the last
    // row 3:00 UTC reads as Sunday 22:00 at five hours west, and it is that shown time which
    // decides, since 3:00 itself would give Monday.
    const std::vector<Row> rows{
        {MondayAt(0, 59), {}, 6},                                             // Sunday until the reset at 1:00
        {MondayAt(1), {}, 0},                                                 // Monday from it
        {MondayAt(12) + days(4), {}, 4},                                      // a Friday of two dungeons
        {MondayAt(23, 59) + days(6), {}, 6},                                  // Sunday's last minute
        {MondayAt(3), {{"DailyResetHourOffsetFromMidnight", 4}}, 6},          // a later reset of the host's
        {MondayAt(3).ToOffset(hours(-5)), {}, 6},                            // a clock shown west of UTC
    };
    for (const Row& row : rows) {
        // Each row needs a design of its own, because the clock and the variables are given when
        // it is built. The clock holds a copy of the row's time.
        const DocumentDesign documents = rulecases::BuiltInDesign([at = row.at] { return at; }, row.variables);
        // The model is told the day rather than working it out, so it answers for the expected day
        // and the documents must reach the same one from the clock alone. It is a shared instance,
        // so the day has to be set for each row before the models are asked.
        DungeonModel::instance()->CurrentDungeonDay = row.day;
        EXPECT_EQ(engine::ToJson(Of(documents.DungeonsToday())), engine::ToJson(Of(models.DungeonsToday())))
            << DateTimeText::ServerString(row.at);
    }
}

// A document that is missing or does not parse refuses the whole reading, naming it.
TEST(DocumentDesign, RefusesADocumentMissingOrMalformedNamingIt) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    struct Row {
        std::string document;
        // No text stands for a document that is missing; a string stands for one that is there but
        // cannot be parsed.
        std::optional<std::string> text;
        std::string problem;
    };
    const std::vector<Row> rows{
        {"Potions", std::nullopt, "Potions.json is missing"},
        {"RunesClient", std::string("{\"RuneVitalityCommon\": {"), "RunesClient.json does not parse"},
        {"ServerConstantsClient", std::string("not json"), "ServerConstantsClient.json does not parse"},
    };
    for (const Row& row : rows) {
        // Replaces only the row's document and takes the others from the built-in set, so the
        // refusal can come from nothing else. The row is captured by reference, which holds
        // because the design does not outlive this pass of the loop.
        DocumentDesign design(
            [&row](std::string_view name) -> std::optional<std::string> {
                if (name == row.document) return row.text;
                return InfoDocs::LoadAsText(name);
            },
            [] { return MondayAt(12); });
        std::string problem;
        EXPECT_FALSE(design.Read(problem)) << row.document;
        // Only the beginning of the message is fixed, so it may go on with details of the parse
        // error.
        EXPECT_TRUE(problem.starts_with(row.problem)) << problem;
        // Nothing of what was read before the fault answers.
        EXPECT_FALSE(design.Rank(1)) << row.document;
        EXPECT_FALSE(design.PotionXp("ExperiencePotionTiny")) << row.document;
    }
}
