// The team a gauntlet battle costs stamina is the stored "gauntlet" team of the player's state
// ("teams" of "hero", as the account sync carries it), whichever host answers: each slot's
// hero id is the owned hero, else the run's recruit of that id. The game captures its stored
// teams into that section.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVTime.h"
#include "src/model/HeroModel.h"
#include "src/model/Team.h"
#include "src/model/TeamModel.h"
#include "src/net/ModelRules.h"
#include "src/rules/Rulebook.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/DocumentDesignFixture.h"
#include "tests/src/rules/RulebookCases.h"

namespace {

/// A run of the first tier (3 stamina a hero) with its first stage open; Hero01 owned as "u1".
std::string RunState(const char* teams, const char* recruits) {
    // The teams text is pasted straight behind the owned_heroes list, so it must be empty or begin
    // with a comma to keep the JSON valid. The recruits text becomes the whole value of
    // "tavern_heroes" and must therefore be a complete list, "[]" when there are none. "stamina"
    // starts empty, so an entry found after the report was written by that report.
    return std::string(R"({"hero":{"owned_heroes":[{"hero_id":"Hero01","id":"u1","level":5}])") + teams +
           R"(},"gauntlet":{"tier":0,"tier_progress":0,"start_time":"2027-01-01T00:00:00.000Z",)"
           R"("nodes":[{"id":"stage_1","data":{"stage":"Area00Stage03","stage_effect":"None"}}],)"
           R"("completed_nodes":[],"stage_params":{},"tavern_heroes":)" +
           recruits + R"(,"stamina":{},"merchant_perks":[]}})";
}

struct TeamCase {
    const char* name;
    const char* teams;     ///< the hero section's "teams" member, or ""
    const char* recruits;  ///< "tavern_heroes"
    // Spliced between quotes into the report's body, so a bare word such as Pass, unlike the JSON
    // fragments around it.
    const char* result;
    const char* stamina;  ///< the run's "stamina" after the report
};

// Stamina is keyed by the "id" of the owned hero or recruit, not by hero_id: Hero01 owned as "u1"
// goes from 3 to 2 and gives {"u1":2}. With Hero01 in two slots the owned hero takes one and the
// recruit "t1" the other, so "u1" is charged once. A slot that finds neither adds no entry, and
// the report still succeeds.
const TeamCase kCases[] = {
    {"an owned hero in a slot of the gauntlet team", R"(,"teams":{"gauntlet":[null,"Hero01",null]})", "[]", "Pass",
     R"({"u1":2})"},
    {"a lost battle costs as much as a won one", R"(,"teams":{"gauntlet":["Hero01"]})", "[]", "Fail", R"({"u1":2})"},
    {"a recruit of a hero the player does not own", R"(,"teams":{"gauntlet":["Hero07"]})",
     R"([{"hero_id":"Hero07","id":"t7"}])", "Pass", R"({"t7":2})"},
    {"an owned hero and its recruit in two slots", R"(,"teams":{"gauntlet":["Hero01","Hero01"]})",
     R"([{"hero_id":"Hero01","id":"t1"}])", "Pass", R"({"u1":2,"t1":2})"},
    {"a hero neither owned nor recruited", R"(,"teams":{"gauntlet":["Hero09"]})", R"([{"hero_id":"Hero07","id":"t7"}])",
     "Pass", "{}"},
    {"another team's heroes", R"(,"teams":{"Default":["Hero01"]})", "[]", "Pass", "{}"},
    {"no stored teams", "", "[]", "Pass", "{}"},
    {"a gauntlet team that is no list", R"(,"teams":{"gauntlet":"Hero01"})", "[]", "Pass", "{}"},
};

TEST(GauntletTeam, AReportedBattleCostsTheStoredTeamOfTheStateAStaminaOnEitherDesign) {
    testsupport::TempFolder folder;
    // Locals are destroyed in reverse order, so the run built on the folder ends before the folder
    // goes.
    nettest::NetRun run(folder);
    const ModelRules models;
    const DocumentDesign documents = rulecases::BuiltInDesign([] { return ZVTime::CurrentTimeUTC(); });
    // The casts give both pointers one type; without them the braced list has no common element
    // type to deduce and the loop does not compile.
    for (const RuleDesign* design : {static_cast<const RuleDesign*>(&models), static_cast<const RuleDesign*>(&documents)})
        for (const TeamCase& c : kCases) {
            // The same assertions run sixteen times, eight cases on two designs, so a failure
            // needs the case and the design named. The design is told apart by its address.
            SCOPED_TRACE(std::string(c.name) + (design == &models ? " (models)" : " (documents)"));
            const PlayerState before(rulecases::Parsed(RunState(c.teams, c.recruits).c_str()));
            // The shot count stays above zero in every case, lost battles included, because a
            // retire without a shot is the free exit tested below.
            const engine::Dictionary body = rulecases::Parsed(
                (std::string(R"({"id":"stage_1","result":")") + c.result +
                 R"(","metrics":{"shot_count":2,"total_hero_skills_used_count":0}})")
                    .c_str());
            const std::optional<RuleAnswer> answer =
                Rulebook::Answer(before, *design, HttpVerb::POST, "/gauntlet/stage/complete", &body);
            // Stops before the dereferences that follow, since an empty optional means that no
            // rule answered.
            ASSERT_TRUE(answer);
            ASSERT_EQ(answer->reply.status, 200);
            const engine::Dictionary gauntlet = answer->state.Section("gauntlet");
            // The whole dictionary is compared, so a hero charged by mistake fails the case just
            // as a missing charge does.
            EXPECT_EQ(ZVTool::GetValueOrEmpty<engine::Dictionary>("stamina", gauntlet), rulecases::Parsed(c.stamina));
        }
}

// The stored team is the one that costs "u1" a stamina in the table above; the report differs in
// its result and in a shot count of zero. Only the model rules are asked here.
TEST(GauntletTeam, ARetireWithoutAShotCostsTheStoredTeamNothing) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    const ModelRules models;
    const PlayerState before(rulecases::Parsed(RunState(R"(,"teams":{"gauntlet":["Hero01"]})", "[]").c_str()));
    const engine::Dictionary body = rulecases::Parsed(
        R"({"id":"stage_1","result":"Retired","metrics":{"shot_count":0,"total_hero_skills_used_count":0}})");
    const std::optional<RuleAnswer> answer =
        Rulebook::Answer(before, models, HttpVerb::POST, "/gauntlet/stage/complete", &body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->reply.status, 200);
    // Nothing spent means no entry at all, not an entry at the full 3.
    EXPECT_TRUE(ZVTool::GetValueOrEmpty<engine::Dictionary>("stamina", answer->state.Section("gauntlet")).Empty());
}

// Fields a hero through the live models, captures them into a state and compares every team of the
// model slot by slot with what the state returns.
TEST(GauntletTeam, TheCapturedStateHoldsTheStoredTeamsAsTheSyncCarriesThem) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    HeroModel& heroes = *HeroModel::instance();
    std::vector<Team::HeroPtr> fielded;
    // The check for an empty list keeps this to the first unlocked hero; the remaining rounds do
    // nothing. The shared pointer is fetched by id because a team's slots are held as
    // Team::HeroPtr.
    for (const auto& [id, hero] : heroes.AllHeroData())
        if (hero->IsUnlocked() && fielded.empty()) fielded.push_back(heroes.GetSharedHeroData(id));
    ASSERT_EQ(fielded.size(), 1u) << "the new player owns a hero";
    // A null slot beside the hero makes the test cover how an empty slot is captured.
    fielded.push_back(nullptr);
    TeamModel::instance()->GetOrCreateTeam(ZVConst::DEFAULT_GAUNTLET_TEAM_KEY, &fielded)->SetHeroes(fielded);

    // Must come after SetHeroes, or the capture would not hold the line-up fielded above.
    const PlayerState captured = ModelRules::Capture();
    for (const auto& [teamID, team] : TeamModel::instance()->AllTeams()) {
        SCOPED_TRACE(teamID);
        std::vector<std::string> slots;
        bool anyHero = false;
        for (const Team::HeroPtr& hero : team->Heroes()) {
            // An empty slot is a null pointer in the model and an empty string in the state, which
            // keeps the positions of the other slots.
            slots.push_back(hero ? hero->id() : std::string());
            anyHero = anyHero || hero;
        }
        // A team without a hero is not stored.
        EXPECT_EQ(captured.Team(teamID), anyHero ? slots : std::vector<std::string>{});
    }
    const std::string& heroID = fielded.front()->id();
    const std::vector<std::string> gauntlet = captured.Team(ZVConst::DEFAULT_GAUNTLET_TEAM_KEY);
    EXPECT_EQ(std::count(gauntlet.begin(), gauntlet.end(), heroID), 1);
    // The team may have more slots than the two passed in, so the empty ones are counted against
    // the captured size: with five slots, one id and four empty strings. The cast keeps both sides
    // of the comparison signed.
    EXPECT_EQ(std::count(gauntlet.begin(), gauntlet.end(), ""), long(gauntlet.size()) - 1) << "the other slots are empty";
    EXPECT_TRUE(captured.OwnedHero(heroID)) << "the rules find the fielded hero among the owned";
}

}  // namespace
