/*
 * Checks Team and TeamModel on a real headless engine that has been run up to the menu. The Team
 * tests drive slots directly and watch events, logs and shared hero records. The TeamModel tests
 * follow saved or synced teams in two steps: Load or Sync only puts the data aside, and the
 * spine's SaveLoadedDelegate then rebuilds the teams from it. That order matters throughout,
 * because a check made between the two steps still sees the old teams. The last tests pass replies
 * straight to the upgrade handler and look at the shared hero records and the saving switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/app/SaveModel.h"
#include "src/foundation/ServerResponse.h"
#include "tests/src/model/TeamFixture.h"

namespace {

using teamtest::GameFixture;
using Ids = std::vector<std::string>;

// A text that does not parse, or is no object, marks the test as failed but still yields an empty
// dictionary, so the caller never reads from a missing value.
engine::Dictionary Json(std::string_view json) {
    auto parsed = engine::Value::FromJson(json);
    EXPECT_TRUE(parsed && parsed.Value().IsDictionary()) << json;
    return parsed && parsed.Value().IsDictionary() ? parsed.Value().AsDictionary() : engine::Dictionary();
}

class Teams : public GameFixture {
protected:
    // Start-up has to finish first, since the Default team exists only after the save has been
    // loaded and the teams rebuilt. A fatal failure in here makes GoogleTest skip the test body.
    void SetUp() override { ReachMenu(); }

    /// Counts the team's change events.
    struct EventCounter {
        // The handler captures this, so a counter has to stay where it was made. Because count is
        // declared before sub, it is initialised before the subscription exists and outlives it on
        // destruction. The tests declare the counter after its team, so it also goes first.
        explicit EventCounter(Team& team) : sub(team.OnTeamUpdated.Subscribe([this](Team&) { ++count; })) {}
        int count = 0;
        engine::Subscription sub;
    };

    // Returns the section as JSON text, so comparisons also pin the order of the teams and the
    // null written for an empty slot.
    std::string SavedTeams() {
        SaveDict<ISavableGame> section;
        teamModel->Save(section);
        return engine::ToJson(*section.Find(TeamModel::SAVE_KEY));
    }
    /// Loads a saved section and lets the spine announce it, as start-up does.
    void LoadAndRebuild(std::string_view sectionJson) {
        // Load alone leaves the current teams untouched; the delegate in the next statement starts
        // the rebuild. The text given is the whole section, with the teams under "teamData".
        teamModel->Load(SaveDict<ISavableGame>(Json(sectionJson)));
        Spine().SaveLoadedDelegate.Invoke();
    }
    // Keeps the order of AllTeams, so the tests check where a team stands as well as whether it
    // exists.
    std::vector<std::string> TeamIds() {
        std::vector<std::string> ids;
        for (const auto& [id, team] : teamModel->AllTeams()) ids.push_back(id);
        return ids;
    }
};

// ---- Team ----------------------------------------------------------------------------------

TEST_F(Teams, HeroesAreFittedToTheSlotsCentredWithTheOddEmptySlotOnTheRight) {
    struct Case {
        int heroes;
        Ids slots;
    };
    // With five slots the empty ones on the left number (5 - heroes) / 2, rounded down. Two heroes
    // leave three empty slots, one on the left and two on the right; four heroes leave a single
    // one, on the right.
    const Case cases[] = {
        {0, {"-", "-", "-", "-", "-"}},
        {1, {"-", "-", "Hero01", "-", "-"}},
        {2, {"-", "Hero01", "Hero02", "-", "-"}},
        {3, {"-", "Hero01", "Hero02", "Hero03", "-"}},
        {4, {"Hero01", "Hero02", "Hero03", "Hero04", "-"}},
        {5, {"Hero01", "Hero02", "Hero03", "Hero04", "Hero05"}},
        {7, {"Hero01", "Hero02", "Hero03", "Hero04", "Hero05"}},  // the surplus is cut from the end
    };
    // The expected rows are written for five slots, so another team size would make every row
    // meaningless; stop here instead.
    ASSERT_EQ(ServerVarsModel::MaxHerosPerTeam, 5);
    for (const Case& c : cases) {
        EXPECT_EQ(SlotIds(Team("T", Heroes(c.heroes))), c.slots) << c.heroes << " heroes, constructed";
        Team team("T", Heroes(5));
        EventCounter events(team);
        // The team starts with five heroes, so the rows for 5 and 7 set the slots to what they
        // already hold. One event is still expected: SetHeroes announces each call once, however
        // many slots differ.
        team.SetHeroes(Heroes(c.heroes));
        EXPECT_EQ(SlotIds(team), c.slots) << c.heroes << " heroes, set";
        EXPECT_EQ(events.count, 1);
    }
    EXPECT_EQ(SlotIds(Team()), (Ids{"-", "-", "-", "-", "-"}));
}

TEST_F(Teams, SlotChangesRaiseTheEventOnlyWhenSomethingChanged) {
    Team team("Default", Heroes(2));  // [-, Hero01, Hero02, -, -]
    EventCounter events(team);

    // Setting the same record again succeeds but is silent, so a true result does not mean that an
    // event was raised.
    EXPECT_TRUE(team.SetHero(1, team.GetHero(1))) << "the hero already there";
    EXPECT_EQ(events.count, 0);
    EXPECT_TRUE(team.SetHero(0, Hero("Hero05")));
    EXPECT_EQ(events.count, 1);
    EXPECT_TRUE(team.RemoveHero(2));
    EXPECT_EQ(SlotIds(team), (Ids{"Hero05", "Hero01", "-", "-", "-"}));
    EXPECT_EQ(events.count, 2);

    // Unlike SetHero with the same hero, a swap does not compare the two slots first, so swapping
    // 0 with 0 takes the count from 2 to 3.
    EXPECT_TRUE(team.SwapHeroes(0, 0));
    EXPECT_EQ(events.count, 3) << "a swap with itself still announces itself";
    EXPECT_TRUE(team.SwapHeroes(0, 4));
    EXPECT_EQ(SlotIds(team), (Ids{"-", "Hero01", "-", "-", "Hero05"}));

    // The count is 4 by now: two slot changes and two swaps. The refused calls below must leave it
    // there.
    int before = events.count;
    EXPECT_FALSE(team.SetHero(5, Hero("Hero03")));
    EXPECT_TRUE(log.Contains("Index 5 out of bounds"));
    EXPECT_EQ(team.GetHero(-1), nullptr);
    EXPECT_TRUE(log.Contains("Index -1 out of bounds"));
    // Both indexes are out of range, so the logged message shows which one is looked at first.
    EXPECT_FALSE(team.SwapHeroes(9, 7));
    EXPECT_TRUE(log.Contains("Index1 9 out of bounds")) << "index1 is tested first";
    EXPECT_FALSE(team.SwapHeroes(0, 7));
    EXPECT_TRUE(log.Contains("Index2 7 out of bounds"));
    EXPECT_EQ(events.count, before) << "refused changes announce nothing";

    // Two heroes are still in the team, in slots 1 and 4, yet clearing raises one event for the
    // whole team and not one for each slot.
    team.ClearTeam();
    EXPECT_EQ(events.count, before + 1);
    EXPECT_EQ(SlotIds(team), (Ids{"-", "-", "-", "-", "-"}));
}

TEST_F(Teams, ReadsSkipTheEmptySlots) {
    Team team("Default");
    team.SetHero(1, Hero("Hero01"));
    EXPECT_EQ(team.ToString(), "Team Default: [null, Hero01, null, null, null]");
    EXPECT_TRUE(team.ContainsHero("Hero01"));
    EXPECT_FALSE(team.ContainsHero("Hero02"));

    team.SetHero(3, Hero("Hero02"));
    Team::HeroPtr a = Hero("Hero01");
    Team::HeroPtr b = Hero("Hero02");
    // Guards the sum below: if damage were zero, a total that left out a hero would go unnoticed.
    EXPECT_GT(a->GetHeroDamage(), 0);
    EXPECT_FLOAT_EQ(team.GetTeamDamage(), a->GetHeroDamage() + b->GetHeroDamage());
    EXPECT_FLOAT_EQ(team.GetTeamHP(), a->GetMaxHP() + b->GetMaxHP());
}

TEST_F(Teams, SlotsShareTheHeroModelsRecords) {
    Team team("Default", Heroes(1));
    HeroData* record = heroModel->GetHeroData("Hero01");
    // A single hero is centred into slot 2. The pointers are compared, not the contents, because a
    // copy would miss later changes such as the shards added below.
    EXPECT_EQ(team.GetHero(2).get(), record);
    int shards = record->shards();
    heroModel->AddShards("Hero01", 3);
    EXPECT_EQ(team.GetHero(2)->shards(), shards + 3);
}

// ---- TeamModel: the rebuild, saving and syncing -------------------------------------------

TEST_F(Teams, AStartWithoutSavedTeamsGivesOnlyTheCentredDefaultTeam) {
    // Nothing has been saved in the fresh data folder, so the Default team can only come from the
    // built-in starting hero, centred like any other short list.
    ASSERT_EQ(TeamIds(), (Ids{"Default"}));
    auto team = teamModel->GetTeam("Default");
    EXPECT_EQ(SlotIds(*team), (Ids{"-", "-", "Hero01", "-", "-"})) << "from DefaultStartingHeroes";
    EXPECT_EQ(teamModel->LastSelectedTeam(), team);
    EXPECT_EQ(teamModel->LastSelectedCampaignTeam(), nullptr);
}

TEST_F(Teams, SavedTeamsComeBackSlotForSlotWithTheModelsRecords) {
    auto defaultTeam = teamModel->GetTeam("Default");
    defaultTeam->SetHero(0, Hero("Hero02"));
    // A record built by hand on the data of Hero01, which the hero model does not hold. It sits in
    // slot 4 of the team but has to come out as null in the save.
    auto mock = std::make_shared<HeroData>("MOCK_HERO_1", *heroModel->GetHeroBaseInfo("Hero01"));
    defaultTeam->SetHero(4, mock);
    // Two heroes are centred into slots 1 and 2, which is why the saved list begins with null.
    const std::vector<Team::HeroPtr> campaignHeroes{Hero("Hero03"), Hero("Hero01")};
    teamModel->GetOrCreateTeam("Campaign1", &campaignHeroes);
    teamModel->AddTeam(std::make_shared<Team>("Dungeon"));

    EXPECT_EQ(SavedTeams(),
              R"({"Default":["Hero02",null,"Hero01",null,null],"Campaign1":[null,"Hero03","Hero01",null,null]})")
        << "mock heroes are not saved, and neither are teams without heroes";

    // Save first, then remove Default, then load: the team can come back only from the section.
    // "Dungeon" goes the other way: it is still in the model after Load but was not saved, so the
    // rebuild drops it.
    SaveDict<ISavableGame> section;
    teamModel->Save(section);
    teamModel->RemoveTeam("Default");
    teamModel->Load(section);
    EXPECT_EQ(TeamIds(), (Ids{"Campaign1", "Dungeon"})) << "loading alone changes no team";
    Spine().SaveLoadedDelegate.Invoke();

    EXPECT_EQ(TeamIds(), (Ids{"Default", "Campaign1"}));
    auto loaded = teamModel->GetTeam("Default");
    EXPECT_EQ(SlotIds(*loaded), (Ids{"Hero02", "-", "Hero01", "-", "-"}));
    EXPECT_EQ(loaded->GetHero(0).get(), heroModel->GetHeroData("Hero02"));
    EXPECT_EQ(SlotIds(*teamModel->GetTeam("Campaign1")), (Ids{"-", "Hero03", "Hero01", "-", "-"}));
    // Campaign1 was saved as well, but the rebuild selects Default for the campaign. On a start
    // without saved teams this selection is null.
    EXPECT_EQ(teamModel->LastSelectedCampaignTeam(), loaded);
    EXPECT_EQ(teamModel->LastSelectedTeam(), loaded);
}

TEST_F(Teams, SavedHeroesWithoutARecordLeaveTheirSlotsEmpty) {
    // Three kinds of bad data in one section: an id with no hero record, a sixth entry at index 5
    // where the slots end at 4, and a text in place of a list. Each must cost only its own slot or
    // team, not the whole load.
    LoadAndRebuild(R"({"teamData": {"Campaign2": ["Nobody", null],
                                    "Default": [null, "Hero04", null, null, null, "Hero05"],
                                    "IGE": "Hero01"}})");
    EXPECT_TRUE(log.Contains("Index 5 out of bounds")) << "a slot beyond the team";
    EXPECT_TRUE(log.Contains("Cannot convert text 'Hero01' to a list")) << "a team that is no list";
    EXPECT_EQ(TeamIds(), (Ids{"Campaign2", "Default"})) << "a team that is no list is left out";
    EXPECT_EQ(SlotIds(*teamModel->GetTeam("Campaign2")), (Ids{"-", "-", "-", "-", "-"}));
    EXPECT_EQ(SlotIds(*teamModel->GetTeam("Default")), (Ids{"-", "Hero04", "-", "-", "-"})) << "the saved Default stays";
    EXPECT_EQ(SavedTeams(), R"({"Default":[null,"Hero04",null,null,null]})") << "empty teams are not saved again";
}

TEST_F(Teams, SyncReplacesTheSavedTeamsOnlyWhenItCarriesThemAndOnlyAtTheNextRebuild) {
    // The saved list has one entry and fills slot 0. Saved teams are placed by index and not
    // centred, or Hero02 would land in slot 2.
    teamModel->Load(SaveDict<ISavableGame>(Json(R"({"teamData": {"Default": ["Hero02"]}})")));
    teamModel->Sync(Json(R"({"player": {"level": 3}})"));
    teamModel->Sync(Json(R"({"hero": {"owned_heroes": []}})"));
    Spine().SaveLoadedDelegate.Invoke();
    EXPECT_EQ(SlotIds(*teamModel->GetTeam("Default")), (Ids{"Hero02", "-", "-", "-", "-"}))
        << "a sync without the teams leaves the saved ones";

    // The teams of a sync lie under "hero" and then "teams". They replace the saved set as a
    // whole, so after the next rebuild the Hero02 team is gone.
    teamModel->Sync(Json(R"({"hero": {"teams": {"Dungeon": [null, "Hero06"]}}})"));
    EXPECT_EQ(TeamIds(), (Ids{"Default"})) << "the teams themselves change only at the rebuild";
    EXPECT_EQ(SlotIds(*teamModel->GetTeam("Default")), (Ids{"Hero02", "-", "-", "-", "-"}));
    Spine().SaveLoadedDelegate.Invoke();
    // Default was not in the synced teams, so the rebuild adds it after them, from the starting
    // heroes.
    EXPECT_EQ(TeamIds(), (Ids{"Dungeon", "Default"}));
    EXPECT_EQ(SlotIds(*teamModel->GetTeam("Dungeon")), (Ids{"-", "Hero06", "-", "-", "-"}));
    EXPECT_EQ(SlotIds(*teamModel->GetTeam("Default")), (Ids{"-", "-", "Hero01", "-", "-"})) << "made from the starting heroes";

    teamModel->Sync(Json(R"({"hero": {"teams": 5}})"));
    Spine().SaveLoadedDelegate.Invoke();
    EXPECT_EQ(TeamIds(), (Ids{"Default"})) << "teams that are no object count as none";
}

TEST_F(Teams, BadTeamsAreRefusedAndGoodOnesReplaceInPlace) {
    EXPECT_FALSE(teamModel->AddTeam(nullptr));
    EXPECT_TRUE(log.Contains("Team can't be null"));
    EXPECT_FALSE(teamModel->AddTeam(std::make_shared<Team>()));
    EXPECT_TRUE(log.Contains("TeamID can't be null or empty"));

    auto dungeon = teamModel->GetOrCreateTeam("Dungeon");
    EXPECT_EQ(teamModel->GetOrCreateTeam("Dungeon"), dungeon) << "a stored team is not made again";
    // Same id, new object: the model must hand out this very team afterwards, still ahead of
    // "Dungeon" in the order.
    auto replacement = std::make_shared<Team>("Default", Heroes(3));
    EXPECT_TRUE(teamModel->AddTeam(replacement));
    EXPECT_EQ(TeamIds(), (Ids{"Default", "Dungeon"})) << "the replaced team keeps its place";
    EXPECT_EQ(teamModel->GetTeam("Default"), replacement);

    auto campaign = std::make_shared<Team>("Campaign2");
    teamModel->SetLastSelectedCampaignTeam(campaign);
    EXPECT_EQ(teamModel->GetTeam("Campaign2"), campaign) << "the campaign team is stored too";
    EXPECT_TRUE(teamModel->RemoveTeam("Dungeon"));
    EXPECT_FALSE(teamModel->RemoveTeam("Dungeon"));
    EXPECT_EQ(teamModel->GetTeam("Dungeon"), nullptr);
}

// ---- TeamModel: the team upgrade ----------------------------------------------------------

TEST_F(Teams, AnUpgradeIsSentWithTheCallersBody) {
    // The callback is null because only the queued request is looked at. The body must reach the
    // log with its keys in the order the caller gave them.
    teamModel->UpgradeTeamServer(Json(R"({"heroes": ["Hero01"], "HC_to_spend": 0})"), nullptr);
    EXPECT_TRUE(log.Contains("POST /heroes/team_upgrade to Api queued; body "
                             R"({"heroes":["Hero01"],"HC_to_spend":0})"));
}

TEST_F(Teams, ASuccessfulUpgradeAppliesItsTransactionAndHeroesBeforeTheCallback) {
    // Three heroes are centred into slots 1 to 3, so slot 3 holds Hero03, the hero that the reply
    // upgrades.
    Team team("Default", Heroes(3));
    int shardsBefore = heroModel->GetHeroData("Hero02")->shards();
    int calls = 0;
    ServerResponse reply("/heroes/team_upgrade", 200, "OK", Json(R"({
        "transaction": {"reward": [{"item_type": "hero_shards", "amount": 7, "model_object": {"hero_id": "Hero02"}}]},
        "upgraded_heroes": [{"hero_id": "Hero03", "level": 2, "experience": 35, "stars": 1}]})"));
    // The handler is called directly, without a request. Inside the callback the hero must already
    // be at level 2, so code waiting for the reply can read the models at once.
    TeamModel::UpgradeTeamReplyHandler(reply, [&](const ServerResponse& response) {
        ++calls;
        EXPECT_EQ(&response, &reply);
        EXPECT_EQ(team.GetHero(3)->level(), 2) << "the heroes are updated before the callback";
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heroModel->GetHeroData("Hero02")->shards(), shardsBefore + 7);
    EXPECT_EQ(team.GetHero(3)->xp(), 35) << "the team sees the updated record";
}

TEST_F(Teams, AFailedUpgradeRestartsWithoutCallingBack) {
    // Saving has to be on beforehand, otherwise the last check would pass without the handler
    // having done anything.
    ASSERT_TRUE(SaveModel::CanSave());
    bool called = false;
    ServerResponse failure("/heroes/team_upgrade", 599, "Couldn't connect to server", std::nullopt);
    TeamModel::UpgradeTeamReplyHandler(failure, [&](const ServerResponse&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(SaveModel::CanSave()) << "the restart panel switches saving off until the restart";
}

}  // namespace
