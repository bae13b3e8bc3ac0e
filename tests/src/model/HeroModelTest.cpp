/*
 * Exercises the hero roster from creation through save and load, server sync, item transactions,
 * xp arithmetic, lookups and change events. The HeroRoster tests work on the fixture's small
 * documents, and the last test loads the built-in ones instead. Calls go to the one HeroModel
 * instance, and results are read back from its records, from the events its delegates raise and
 * from the captured log. A load has to come first, because it gives the heroes their records;
 * later syncs, loads and updates overwrite those same records, so references taken early in a test
 * stay valid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/model/InventoryResponseHandler.h"
#include "tests/src/model/HeroFixture.h"

namespace {

using herotest::HeroTest;
using itemtest::Json;

// Keeps the order of the input, so comparing the result with a list checks the sorting as well as
// the membership.
std::vector<std::string> Ids(const std::vector<HeroData*>& heroes) {
    std::vector<std::string> ids;
    for (const HeroData* hero : heroes) ids.push_back(hero->id());
    return ids;
}

class HeroRoster : public HeroTest {
protected:
    // The load has to wait for the base constructor, which sets the tunables: the default starting
    // hero and the runes per rank must be in place before fresh records are made.
    HeroRoster() { LoadSave(); }
};

// ---------------------------------------------------------------------------------------
// Creation and load

TEST_F(HeroRoster, LoadGivesOneRecordPerHeroAndOwnsTheStartingHero) {
    EXPECT_TRUE(log_.OfLevel(engine::LogLevel::Exception).empty()) << "every document read";
    EXPECT_EQ(heroes->AllHeroData().size(), 6u) << "four heroes and the two skill pools";
    // The hidden Hero04 and the two skill pools count among the six records above but are left out
    // of the lists of heroes.
    EXPECT_EQ(Ids(heroes->GetAllHeroes()), (std::vector<std::string>{"Hero01", "Hero02", "Hero03"}));
    EXPECT_EQ(Ids(heroes->GetAllUnlockedHeroes()), std::vector<std::string>{"Hero01"});
    EXPECT_EQ(Ids(heroes->GetAllLockedHeroes()), (std::vector<std::string>{"Hero02", "Hero03"}));

    const HeroData& starter = Hero("Hero01");
    EXPECT_EQ(starter.stars(), 1);
    EXPECT_EQ(starter.level(), 1);
    for (const HeroSkillData* skill : starter.GetAllHeroSkills()) EXPECT_EQ(skill->Level(), 1) << skill->ServerSkillID();
    // A locked hero has a record too, with 0 stars and its skills at level 0, while the skills of
    // an owned hero start at 1.
    EXPECT_EQ(Hero("Hero02").stars(), 0);
    EXPECT_EQ(SkillLevel("Hero02", "H2_Active"), 0);
}

TEST_F(HeroRoster, TheRosterSurvivesASaveAndLoadRoundTrip) {
    HeroData& hero = Hero("Hero02");
    heroes->AddShards("Hero02", 25);
    // Setting three stars spends no shards: the 25 added above are still there after the reload.
    heroes->AddStar(hero, 3);
    // The rank is granted before the hero is synced to level 7, so the level 5 that the first rank
    // needs is not enforced by this call.
    heroes->AddRank("Hero02");
    heroes->EquipRune("Hero02", 1);
    heroes->SyncLevelXP("Hero02", 7, 12);
    heroes->AddSkillLevel("Hero02", "ActiveSkillAimerLength");  // locked: stays 0
    // Lifts the skills of the now unlocked hero from level 0 to 1. The next call then takes the
    // active skill to 2 while the passive one stays at 1, which are the levels expected after the
    // reload.
    hero.CheckForSkillUnlock();
    heroes->AddSkillLevel("Hero02", "ActiveSkillAimerLength");

    SaveDict<ISavableGame> saved;
    heroes->Save(saved);
    // Through the file's text form, with a hero the documents no longer list.
    std::string text = engine::ToJson(engine::Value(engine::Dictionary(saved)));
    engine::Dictionary reread = Json(text);
    reread.Find(HeroModel::SAVE_KEY)->AsDictionary().Set("HeroGone", engine::Dictionary{{"id", "HeroGone"}});

    // An empty list still counts as a list of owned heroes, so it resets the whole roster. Without
    // this step the checks below would pass on leftover values even if the load did nothing.
    heroes->Sync(Json(R"({"hero": {"owned_heroes": []}})"));
    ASSERT_EQ(hero.stars(), 0) << "the sync reset every hero";
    heroes->Load(SaveDict<ISavableGame>(reread));

    EXPECT_EQ(&Hero("Hero02"), &hero) << "records are overwritten in place";
    EXPECT_EQ(hero.shards(), 25);
    EXPECT_EQ(hero.stars(), 3);
    EXPECT_EQ(hero.rank(), 1);
    EXPECT_EQ(hero.level(), 7);
    EXPECT_EQ(hero.xp(), 12);
    // Slots count from zero: equipping slot 1 sets the second of the two flags.
    EXPECT_EQ(hero.runeSlots(), (std::vector<bool>{false, true}));
    EXPECT_EQ(SkillLevel("Hero02", "H2_Active"), 2);
    EXPECT_EQ(SkillLevel("Hero02", "H2_Passive"), 1);
    EXPECT_EQ(heroes->AllHeroData().size(), 6u);
    EXPECT_EQ(heroes->GetHeroData("HeroGone"), nullptr);
}

TEST_F(HeroRoster, SavedRecordsOfTheWrongKindAreFailedConversionsAndFreshHeroes) {
    heroes->AddShards("Hero02", 25);
    heroes->AddShards("Hero03", 40);
    SaveDict<ISavableGame> saved;
    heroes->Save(saved);
    engine::Dictionary reread = Json(engine::ToJson(engine::Value(engine::Dictionary(saved))));
    engine::Dictionary& section = reread.Find(HeroModel::SAVE_KEY)->AsDictionary();
    // Two different kinds of damage, one conversion failure each: here the whole record is a
    // number, and below a single member of an otherwise good record is a string.
    section.Set("Hero02", 12);
    section.Find("Hero03")->AsDictionary().Set("runeSlots", "none");
    {
        // The inner scope ends this watch before the second one starts, so each counts the
        // failures of its own load.
        ZVTool::ConversionWatch watch;
        heroes->Load(SaveDict<ISavableGame>(reread));
        EXPECT_EQ(watch.Failures(), 2) << watch.FirstFailure();
        // Finding the text at position 0 means that the message starts with it, so no field name
        // stands in front. The failure of the whole section further down does start with its field
        // name.
        EXPECT_EQ(watch.FirstFailure().rfind("Cannot convert", 0), 0u) << "an unkeyed record: " << watch.FirstFailure();
    }
    EXPECT_EQ(Hero("Hero02").shards(), 0) << "a record that is no object gives a fresh hero";
    EXPECT_EQ(Hero("Hero03").shards(), 40) << "a bad member spoils only itself";
    EXPECT_EQ(Hero("Hero03").runeSlots(), (std::vector<bool>{false, false}));

    ZVTool::ConversionWatch whole;
    // The section itself is a list here, so no saved record can be read from it and every hero
    // starts fresh, including Hero03, which kept its 40 shards through the previous load.
    heroes->Load(SaveDict<ISavableGame>(Json(R"({"allHeroData": [1, 2]})")));
    EXPECT_EQ(whole.FirstFailure().rfind("field \"allHeroData\": Cannot convert", 0), 0u) << whole.FirstFailure();
    EXPECT_EQ(Hero("Hero03").shards(), 0);
    EXPECT_EQ(Ids(heroes->GetAllUnlockedHeroes()), std::vector<std::string>{"Hero01"}) << "the starting hero stays owned";
}

// ---------------------------------------------------------------------------------------
// Server sync

TEST_F(HeroRoster, ASyncTakesTheServersHeroesAndFreshRecordsForTheRest) {
    // The address is kept to show below that a sync resets the starting hero's record in place
    // instead of replacing it.
    HeroData* starter = &Hero("Hero01");
    heroes->Sync(Json(R"({"hero": {"owned_heroes": [
        {"hero_id": "Hero02", "id": "srv-2", "level": 7, "rank": 1, "experience": 12, "shards": 3, "stars": 3,
         "rune": [true, false, true], "skills": [{"skill_id": "H2_Active", "level": 2}, {"skill_id": "Nope", "level": 1}]},
        {"hero_id": "HeroGone", "level": 9},
        {"hero_id": "Hero03"}]}})"));

    const HeroData& hero = Hero("Hero02");
    EXPECT_EQ(hero.level(), 7);
    EXPECT_EQ(hero.rank(), 1);
    EXPECT_EQ(hero.xp(), 12);
    EXPECT_EQ(hero.shards(), 3);
    EXPECT_EQ(hero.stars(), 3);
    // The server sent three flags but a rank has two slots here, so the third is dropped.
    EXPECT_EQ(hero.runeSlots(), (std::vector<bool>{true, false})) << "one flag per slot";
    EXPECT_EQ(SkillLevel("Hero02", "H2_Active"), 2);
    // A skill the server does not mention stays at 0 even though the hero has its three unlock
    // stars: the sync itself unlocks no skills.
    EXPECT_EQ(SkillLevel("Hero02", "H2_Passive"), 0);
    EXPECT_TRUE(log_.Contains("No base info found: Nope"));
    EXPECT_TRUE(log_.Contains("HeroGone has been removed from the game"));

    EXPECT_EQ(Hero("Hero03").level(), 1) << "a missing level is stored as 1";
    EXPECT_EQ(&Hero("Hero01"), starter);
    // Unlike a load, a sync does not grant the default starting hero, so one missing from the
    // server's list ends up locked.
    EXPECT_EQ(starter->stars(), 0) << "a hero the server did not list is fresh";
    EXPECT_EQ(hero.uuid(), "srv-2") << "the server's record id is the hero's uuid";
    EXPECT_EQ(heroes->GetHeroDataWithUUID("srv-2"), &hero);
    EXPECT_EQ(hero.id(), "Hero02") << "and never its id";
    EXPECT_EQ(heroes->AllHeroData().size(), 6u);
}

TEST_F(HeroRoster, ASyncWithoutTheOwnedHeroesLeavesTheRosterAsItIs) {
    // Seven shards and the starting hero's star serve as markers: a reset by any of the replies
    // below would clear both. Only a real list under owned_heroes may replace the roster; a
    // missing or wrongly typed one is ignored.
    heroes->AddShards("Hero02", 7);
    for (const char* reply : {R"({})", R"({"player": {"level": 3}})", R"({"hero": {}})", R"({"hero": 5})",
                              R"({"hero": {"owned_heroes": "none"}})", R"({"hero": {"teams": []}})"}) {
        heroes->Sync(Json(reply));
        EXPECT_EQ(Hero("Hero01").stars(), 1) << reply;
        EXPECT_EQ(Hero("Hero02").shards(), 7) << reply;
    }
}

TEST_F(HeroRoster, ASharedRecordIsTheRecordStaysCurrentAndOutlivesTheModel) {
    std::shared_ptr<HeroData> shared = heroes->GetSharedHeroData("Hero02");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared.get(), &Hero("Hero02"));
    EXPECT_EQ(heroes->GetSharedHeroData("HeroGone"), nullptr);
    EXPECT_EQ(heroes->GetSharedHeroData(""), nullptr);

    heroes->Sync(Json(R"({"hero": {"owned_heroes": [{"hero_id": "Hero02", "level": 7, "stars": 3}]}})"));
    EXPECT_EQ(shared->level(), 7) << "a sync overwrites the shared record";
    LoadSave(R"({"allHeroData": {"Hero02": {"id": "Hero02", "level": 4}}})");
    EXPECT_EQ(shared->level(), 4) << "so does a load";
    EXPECT_EQ(heroes->GetSharedHeroData("Hero02"), shared);

    // From here on the fixture's heroes pointer must not be used; only the shared pointer keeps
    // the record alive.
    InstanceManager::Reset();  // a restart destroys the model first
    EXPECT_EQ(shared->id(), "Hero02");
    EXPECT_EQ(shared->level(), 4);
}

// ---------------------------------------------------------------------------------------
// Shards and hero xp through a server transaction

TEST_F(HeroRoster, ShardsAndHeroXpArriveThroughATransaction) {
    // One list takes the events of both delegates, so the order between shard and xp events is
    // checked too. The callbacks read the record itself, which shows that the new value is stored
    // before the event is raised.
    std::vector<std::string> events;
    auto shardEvents = heroes->HeroShardChangedDelegate.Subscribe(
        [&](HeroData& hero) { events.push_back("shards " + hero.id() + " " + std::to_string(hero.shards())); });
    auto xpEvents = heroes->HeroXPLevelChangedDelegate.Subscribe(
        [&](HeroData& hero) { events.push_back("xp " + hero.id() + " " + std::to_string(hero.level())); });
    // The level figures below rest on these two steps: 55 xp pays 20 for level 1 and 30 for level
    // 2, leaving 5 at level 3.
    ASSERT_EQ(heroes->GetXPReqToLevelUp(1), 20);
    ASSERT_EQ(heroes->GetXPReqToLevelUp(2), 30);

    GameTransaction transaction = InventoryResponseHandler::instance()->Process(Json(R"({"transaction": {
        "reward": [{"item_type": "hero_shards", "amount": 25, "model_object": {"hero_id": "Hero02"}},
                   {"item_type": "hero_experience", "amount": 55, "model_object": {"hero_id": "Hero01", "level": 10}},
                   {"item_type": "hero_experience", "amount": 500, "model_object": {"hero_id": "Hero03"}}],
        "consumed": [{"item_type": "hero_shards", "amount": 5, "model_object": {"hero_id": "Hero02"}}]}})"));

    // Rewards are applied before consumed items: 0 + 25 - 5 = 20.
    EXPECT_EQ(Hero("Hero02").shards(), 20);
    EXPECT_EQ(Hero("Hero01").level(), 3);
    EXPECT_EQ(Hero("Hero01").xp(), 5);
    EXPECT_EQ(Hero("Hero03").level(), 1) << "without a target level the xp levels nothing up";
    EXPECT_EQ(Hero("Hero03").xp(), 500);
    EXPECT_EQ(events, (std::vector<std::string>{"shards Hero02 25", "xp Hero01 3", "xp Hero03 1", "shards Hero02 20"}));

    ASSERT_EQ(transaction.rewardList.size(), 3u);
    const ItemManifest& shards = *transaction.rewardList[0].manifest;
    EXPECT_EQ(shards.id, "Hero02");
    EXPECT_EQ(shards.OldInfoAs<HeroData>()->shards(), 0);
    // Still 25 although the record now holds 20, so the manifest keeps a snapshot from the time of
    // its own change and does not follow the live record.
    EXPECT_EQ(shards.NewInfoAs<HeroData>()->shards(), 25);
    const ItemManifest& xp = *transaction.rewardList[1].manifest;
    EXPECT_EQ(xp.typeOfItem, ItemType::HeroXP);
    EXPECT_EQ(xp.OldInfoAs<HeroData>()->level(), 1);
    EXPECT_EQ(xp.NewInfoAs<HeroData>()->level(), 3);
    ASSERT_EQ(transaction.consumedList.size(), 1u);
    EXPECT_EQ(itemtest::Old(transaction.consumedList[0].manifest), 25);
    EXPECT_EQ(itemtest::New(transaction.consumedList[0].manifest), 20);
}

TEST_F(HeroRoster, MalformedHeroItemsChangeNothingAndAreLeftOut) {
    struct Case {
        const char* item;
        const char* logged;
    };
    // Each item breaks a different condition: no model object, no hero_id in it, a hero that does
    // not exist, and a negative amount for a hero that does.
    const Case cases[] = {
        {R"({"item_type": "hero_shards", "amount": 5})", "Model Object doesn't exist"},
        {R"({"item_type": "hero_shards", "amount": 5, "model_object": {"id": "x"}})", "hero_id is required"},
        {R"({"item_type": "hero_shards", "amount": 5, "model_object": {"hero_id": "Hero99"}})", "HeroData null for Hero99"},
        {R"({"item_type": "hero_experience", "amount": -5, "model_object": {"hero_id": "Hero01"}})",
         "Amount must not be negative."},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged by an earlier case cannot satisfy a
        // later one.
        testsupport::LogCapture log;
        GameTransaction transaction = InventoryResponseHandler::instance()->Process(
            Json(std::string(R"({"transaction": {"reward": [)") + c.item + "]}}"));
        EXPECT_TRUE(transaction.rewardList.empty()) << c.item;
        EXPECT_TRUE(log.Contains(c.logged)) << c.item;
    }
    EXPECT_EQ(Hero("Hero01").xp(), 0);
    EXPECT_EQ(Hero("Hero01").shards(), 0);
}

// ---------------------------------------------------------------------------------------
// Xp arithmetic and the level events

TEST_F(HeroRoster, XpClimbsLevelsUpToTheTargetAndTheCap) {
    using LevelXP = HeroModel::LevelXP;
    // The arguments are level, xp, added xp and target level. With the hero already at its target
    // the xp just adds up, 10 + 100, without being spent.
    EXPECT_EQ(heroes->GetNewLevelXP(5, 10, 100, 5), LevelXP(5, 110)) << "the target stops any level-up";
    EXPECT_EQ(heroes->GetNewLevelXP(1, 0, 55, 10), LevelXP(3, 5));
    EXPECT_EQ(heroes->GetNewLevelXP(0, 0, 19, 10), LevelXP(1, 19)) << "level 0 counts as 1";
    // The target of 99 lies beyond the cap of 20, and the lower of the two limits wins.
    LevelXP capped = heroes->GetNewLevelXP(1, 0, 1000000, 99);
    EXPECT_EQ(capped.first, 20) << "the current hero level cap";
    EXPECT_GT(capped.second, 0) << "surplus xp stays";
}

TEST_F(HeroRoster, TakingXpAwayDropsLevelsAndStopsAtLevelOne) {
    heroes->SyncLevelXP("Hero01", 3, 5);
    EXPECT_EQ(heroes->RemoveXp(Hero("Hero01"), 5), HeroModel::LevelXP(3, 0));
    // RemoveXp only computes its result and leaves the hero at level 3 with 5 xp, so each call
    // starts from there. Taking 6 falls 1 short, and level 2 with its 30 xp step gives 29.
    EXPECT_EQ(heroes->RemoveXp(Hero("Hero01"), 6), HeroModel::LevelXP(2, 29));
    EXPECT_FALSE(log_.Contains("negetive"));
    // Level 3 with 5 xp is worth 55 in total, so taking 1000 runs out and the result is held at
    // level 1 with 0 xp.
    EXPECT_EQ(heroes->RemoveXp(Hero("Hero01"), 1000), HeroModel::LevelXP(1, 0));
    EXPECT_TRUE(log_.Contains("Trying to set negetive xp / level"));
}

TEST_F(HeroRoster, XpPastTheCapIsWasted) {
    heroes->SyncLevelXP("Hero01", 19, 0);
    const int toCap = heroes->GetXPReqToLevelUp(19);
    // One xp short of the cap nothing is lost; past it, only the part beyond the last step counts
    // as wasted.
    EXPECT_EQ(heroes->GetXpWasted(Hero("Hero01"), toCap - 1), 0);
    EXPECT_EQ(heroes->GetXpWasted(Hero("Hero01"), toCap + 40), 40);
}

TEST_F(HeroRoster, TheLevelEventFollowsTheArgumentsNotTheStoredLevel) {
    int raised = 0;
    auto counting = heroes->HeroXPLevelChangedDelegate.Subscribe([&](HeroData&) { ++raised; });
    heroes->SyncLevelXP("Hero01", 1, 0);
    EXPECT_EQ(raised, 0) << "nothing changed";
    heroes->SyncLevelXP("Hero01", 99, 0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Hero("Hero01").level(), 20);
    // The comparison uses the level as passed, before it is limited to 20. Repeating a call above
    // the cap therefore raises the event again though the record does not change.
    heroes->SyncLevelXP("Hero01", 99, 0);
    EXPECT_EQ(raised, 2) << "99 is not the stored 20";
}

// ---------------------------------------------------------------------------------------
// Lookups and updates

TEST_F(HeroRoster, LookupsLogWhatTheyCannotFind) {
    testsupport::LogCapture log;
    EXPECT_EQ(heroes->GetHeroDataWithUUID("MOCK_HERO_7"), nullptr);
    EXPECT_TRUE(log.messages.empty()) << "mock heroes are looked up silently";
    EXPECT_EQ(heroes->GetHeroData(""), nullptr);
    EXPECT_TRUE(log.Contains("Passed in empty string for hero ID double check!"));
    EXPECT_EQ(heroes->GetHeroDataWithUUID("srv-77"), nullptr);
    EXPECT_TRUE(log.Contains("UUID does not correspond to a hero id, UUID: srv-77"));
    // At rank 0 the requirements are those of the first rank.
    EXPECT_EQ(heroes->GetAddRankGoldRequirements("Hero01"), 1000);
    EXPECT_EQ(heroes->GetAddRankHeroLevelRequirement("Hero01"), 5);
}

TEST_F(HeroRoster, HeroesOwnedByTheirShardsAreUnlockableHighestStarFirst) {
    heroes->AddShards("Hero03", 30);  // 10 + 20 to its unlock star 2
    heroes->AddShards("Hero02", 60);  // 10 + 20 + 30 to its unlock star 3
    // Hero01 has plenty of shards but is already owned, so it must not be listed. Hero03 got its
    // shards first, yet Hero02 leads because its unlock star is higher.
    heroes->AddShards("Hero01", 100);
    EXPECT_EQ(Ids(heroes->GetUnlockableHeroes()), (std::vector<std::string>{"Hero02", "Hero03"}));
}

TEST_F(HeroRoster, AnUpdateFromTheServerRaisesOneEventPerKindOfChange) {
    std::vector<std::string> events;
    auto stars = heroes->HeroStarsChangedDelegate.Subscribe([&](HeroData&) { events.push_back("stars"); });
    auto ranks = heroes->HeroRankChangedDelegate.Subscribe([&](HeroData&) { events.push_back("rank"); });
    auto levels = heroes->HeroXPLevelChangedDelegate.Subscribe([&](HeroData&) { events.push_back("xp"); });
    auto runes = heroes->HeroRuneChangedDelegate.Subscribe([&](HeroData&) { events.push_back("runes"); });
    auto skills = heroes->HeroSkillChangedDelegate.Subscribe(
        [&](HeroData&, const HeroSkillData& skill) { events.push_back("skill " + skill.ServerSkillID()); });

    // Parsing gives a separate record and leaves the roster alone; the update then compares it
    // with the stored one. Level, rank and two of the skills match what Hero01 already has, so
    // they raise nothing, and the active skill going from 1 to 3 gives a single event.
    std::optional<HeroData> updated = heroes->ParseHeroJSONResponse(Json(R"({"hero_id": "Hero01", "stars": 2,
        "level": 1, "rank": 0, "rune": [false, true],
        "skills": [{"skill_id": "H1_Leader", "level": 1}, {"skill_id": "H1_Active", "level": 3}, {"skill_id": "H1_Passive", "level": 1}]})"));
    // Has to stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(updated);
    heroes->UpdateHeroData(*updated);
    EXPECT_EQ(events, (std::vector<std::string>{"stars", "runes", "skill H1_Active"}));
    EXPECT_EQ(SkillLevel("Hero01", "H1_Active"), 3);

    events.clear();
    // Carries the valid base info of Hero01 under an unknown id, which shows that the update finds
    // its record by the hero's id.
    heroes->UpdateHeroData(HeroData("HeroX", Hero("Hero01").HeroBaseInfo()));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log_.Contains("Attempting to update unrecognized hero HeroX.  Ignoring..."));
}

}  // namespace

namespace {

// Runs without the fixture, so it creates the engine itself and has to clean up the instances and
// tunables at the end.
TEST(HeroModelData, TheBuiltInDocumentsGiveEveryHeroARecord) {
    testsupport::LogCapture log;
    engine::Engine engine;
    ServerVarsModel::instance();  // the built-in tunables
    HeroModel* heroes = HeroModel::instance();
    // An empty save is enough to create the records, just as for a new player.
    heroes->Load(SaveDict<ISavableGame>());
    EXPECT_TRUE(log.OfLevel(engine::LogLevel::Exception).empty());
    EXPECT_GE(heroes->GetMaxHeroCount(), 10);
    // One record for each base info document, skill pools and hidden heroes included.
    EXPECT_EQ(heroes->AllHeroData().size(), heroes->StaticData().AllHeroBaseInfo().size());
    for (const HeroData* hero : heroes->GetAllHeroes())
        EXPECT_EQ(hero->allHeroSkillData().size(), hero->HeroBaseInfo().ServerSkillIDs().size()) << hero->id();
    ASSERT_NE(heroes->GetAssignableSkillServerIDs(HeroSkillType::Passive), nullptr);
    EXPECT_NE(heroes->GetHeroData("Hero01"), nullptr);
    EXPECT_TRUE(heroes->GetHeroData("Hero01")->IsUnlocked()) << "the default starting hero";
    // Drops the model while the engine is still in scope, then puts the tunables back so that no
    // later test inherits the built-in values.
    InstanceManager::Reset();
    ServerVarsModel::RestoreDefaults();
}

}  // namespace
