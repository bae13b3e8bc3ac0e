// The gauntlet run as the game keeps it from the server's "gauntlet" object, on the game's own
// gauntlet documents (tier 0: stamina 3, the climb stage_1 .. stage_5 with its merchants,
// tavern and vault, and boss_6): the run's start and reset time, node ids, stamina with
// potions, tavern heroes, the tier tables and the node names.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "src/foundation/GauntletPerks.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVTime.h"
#include "src/model/GauntletModel.h"
#include "src/model/HeroModel.h"
#include "src/model/Team.h"
#include "src/model/TeamModel.h"
#include "tests/src/features/campaign/DungeonFixture.h"
#include "tests/src/ui/panels/PanelFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Text that does not parse fails the test but still yields an empty dictionary, so the calling
// test goes on instead of crashing. Text that parses to something other than an object yields the
// same empty dictionary without a failure.
engine::Dictionary Object(std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    EXPECT_TRUE(parsed) << text;
    const auto* object = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    return object ? *object : engine::Dictionary{};
}

// The tests write a run as JSON, have the shared model parse it and then read the result back
// through the model's getters or its events. A test that calls Apply twice works on the same
// model, so the second object meets the state the first one left.
class GauntletRun : public paneltest::InTheMenus {
protected:
    void SetUp() override {
        // The base set-up comes first, since the model is looked up and its documents are checked
        // right after it.
        InTheMenus::SetUp();
        model = GauntletModel::instance();
        ASSERT_NE(model, nullptr);
        // A fatal failure in SetUp keeps the test body from running. The stamina sums below rest
        // on the tier's 3, and the tier lookups need a table with several entries.
        ASSERT_GE(model->GauntletTiersInfos().size(), 3u) << "the game's own tiers";
        ASSERT_EQ(model->GetCurrentGauntletTierInfo().Stamina, 3);
    }
    /// Applies a "gauntlet" object; "NOW" in it stands for the present moment.
    void Apply(std::string_view gauntlet) {
        std::string text(gauntlet);
        // Formatted once, so that several "NOW" in one object stand for the same moment.
        const std::string now = ZVTime::GetServerDateTimeOffsetString(ZVTime::CurrentTimeUTC());
        // The search starts over from the front after each replacement. It ends because the date
        // put in does not contain "NOW" itself; an id or name with these capitals in it would be
        // replaced too.
        for (size_t at = text.find("NOW"); at != std::string::npos; at = text.find("NOW")) text.replace(at, 3, now);
        model->ParseGauntletSyncAndStartResponse(Object(text));
    }
    // Gives the test a copy in its own shared_ptr: the model hands out a plain pointer to a hero
    // it keeps, which a shared_ptr must not delete. An unknown id fails the test and returns null,
    // so callers that go on must be able to take null.
    std::shared_ptr<HeroData> Owned(const std::string& id) {
        HeroData* hero = HeroModel::instance()->GetHeroData(id);
        EXPECT_NE(hero, nullptr) << id;
        return hero ? std::make_shared<HeroData>(*hero) : nullptr;
    }
    GauntletModel* model = nullptr;
};

// One run with a case for each rule of the sync: a completed node, two nodes to open, one id the
// tier does not have, stage data for a node that is not opened, a recruit, a spent stamina value,
// and a perk list with a repeat and an unknown name.
constexpr std::string_view kRun = R"({"tier": 0, "tier_progress": 1, "start_time": "NOW",
    "completed_nodes": ["stage_1"],
    "nodes": [{"id": "stage_2", "data": {"stage": "Area00Stage06", "stage_effect": "FloorIsLava"}},
              {"id": "merchant_gold_1", "data": {"slots": [{"item": "PotionOfMana"}]}},
              {"id": "elsewhere_9", "data": {}}],
    "stage_params": {"stage_3": {"stage": "Area01Stage02", "stage_effect": "TotemTerror"}},
    "tavern_heroes": [{"hero_id": "Hero04", "id": "tavern_a", "level": 8, "stars": 2}],
    "stamina": {"Hero01": 2},
    "merchant_perks": ["PotionOfStrength", "PotionOfStrength", "Fizzwater"]})";

// Checks what each part of kRun turns into, and that the unknown node and the unknown perk drop
// out without stopping the rest.
TEST_F(GauntletRun, ASyncFillsTheRunAndSkipsWhatTheTierDoesNotKnow) {
    std::vector<std::string> updated;
    // Subscribed before the sync, because the updates are raised while the object is being parsed.
    auto listen = model->GauntletNodeInfoUpdated.Subscribe([&updated](const std::string& id) { updated.push_back(id); });
    Apply(kRun);
    EXPECT_TRUE(model->IsGauntletStarted());
    EXPECT_EQ(model->NumberofCompletedGauntlets, 1);
    // MaxValue is the reset time of a model without a run, so being below it shows that the reset
    // time was worked out from the start time.
    EXPECT_LT(model->ResetTime, DateTimeOffset::MaxValue());
    EXPECT_GT(model->ResetTime, model->StartTime);
    EXPECT_EQ(model->CompletedNodes(), std::vector<std::string>{"stage_1"});
    // "elsewhere_9" is left out, and the other two keep the order of the "nodes" list.
    EXPECT_EQ(model->UnlockedNodes(), (std::vector<std::string>{"stage_2", "merchant_gold_1"}));
    // The merchant is unlocked as well, but this getter keeps stage nodes alone.
    EXPECT_EQ(model->GetCurrentlyUnlockedStageNodes(), std::vector<std::string>{"stage_2"});
    // GetNode returns the base type. The cast gives null for a node of another kind, hence the
    // check before its stage effect is read.
    auto stage3 = std::dynamic_pointer_cast<GauntletStageNodeInfo>(model->GetNode("stage_3"));
    ASSERT_NE(stage3, nullptr);
    EXPECT_EQ(stage3->StageEffect, GauntletStageEffectType::TotemTerror);
    EXPECT_FALSE(stage3->NodeUnlocked) << "stage data unlocks nothing";
    // The order shows the steps of the parse: completed nodes first, then the "nodes" list, then
    // "stage_params". The unknown node raises no update.
    EXPECT_EQ(updated, (std::vector<std::string>{"stage_1", "stage_2", "merchant_gold_1", "stage_3"}));
    ASSERT_EQ(model->GetTavernHeroes().size(), 1u);
    EXPECT_EQ(model->GetHeroStamina("Hero01"), 2);
    EXPECT_EQ(model->GetMerchantPerkAmount(GauntletMerchantPerk::PotionOfStrength), 2);
    EXPECT_NEAR(model->GetGauntletMerchantPerkEffectsObtained().at(GauntletMerchantPerkType::Strength), 0.3f, 1e-5)
        << "two draughts of might at +15% each";
    // "Fizzwater" is logged and skipped, while the two potions listed before it have been counted.
    EXPECT_TRUE(log.Contains("Error parsing a merchant perk upon sync"));
}

// Separates a missing "gauntlet" key, which leaves the run alone, from an empty object, which
// clears it.
TEST_F(GauntletRun, APartialSyncKeepsTheRunAndAnEmptyGauntletClearsItButNotTheNodesFlags) {
    Apply(kRun);
    // Sync takes the whole server answer with "gauntlet" as one key in it, whereas Apply hands the
    // parser the inner object directly.
    model->Sync(Object(R"({"player": {"level": 7}})"));
    EXPECT_TRUE(model->IsGauntletStarted()) << "a sync without \"gauntlet\" wipes nothing";
    EXPECT_EQ(model->CompletedNodes(), std::vector<std::string>{"stage_1"});
    EXPECT_EQ(model->GetTavernHeroes().size(), 1u);
    model->Sync(Object(R"({"gauntlet": {}})"));
    EXPECT_EQ(model->CurrentGauntletTier, 0);
    EXPECT_FALSE(model->IsGauntletStarted());
    EXPECT_EQ(model->ResetTime, DateTimeOffset::MaxValue());
    EXPECT_TRUE(model->CompletedNodes().empty());
    EXPECT_TRUE(model->UnlockedNodes().empty());
    EXPECT_TRUE(model->GetTavernHeroes().empty());
    EXPECT_TRUE(model->HeroAvailableStamina().empty());
    EXPECT_TRUE(model->GetGauntletMerchantPerksObtained().empty());
    EXPECT_TRUE(model->GetGauntletMerchantPerkEffectsObtained().empty());
    // The completed list and the flag on the node's record are two separate states: the list is
    // empty by now, yet the record still says completed.
    EXPECT_TRUE(model->GetNode("stage_1")->NodeCompleted) << "the records keep their flags until a reset";
    // Builds the records anew, which is what clears the flag.
    model->RecreateNodeRecords();
    EXPECT_FALSE(model->GetNode("stage_1")->NodeCompleted);
}

// Stamina is kept by uuid. The fighter goes 3 + 2 = 5, then 4 after a battle, then 5 with one more
// potion; the recruit goes from 3 to 4; the benched hero reads 3 + 2 + 1 = 6.
TEST_F(GauntletRun, StaminaStartsAtTheTiersWithThePotionsAndFallsByOneABattle) {
    Apply(R"({"start_time": "NOW", "merchant_perks": ["GreaterPotionOfStamina"]})");
    auto fighter = Owned("Hero01");
    auto benched = Owned("Hero02");
    ASSERT_TRUE(fighter && benched);
    EXPECT_EQ(model->GetExtraStaminaPurchasedFromPotions(), 2);
    EXPECT_EQ(model->GetHeroStamina(fighter->uuid()), 5);
    // The null stands for an empty team slot, which the update has to step over.
    model->UpdateHeroStaminaAfterCoreGame({fighter, nullptr});
    EXPECT_EQ(model->GetHeroStamina(fighter->uuid()), 4);
    HeroData recruit = *fighter;
    // The new uuid makes the copy a hero of its own for the stamina table; with the old one it
    // would share the fighter's entry.
    recruit.SetUUId("tavern_recruit");
    model->RecordStaminaForNewHero(recruit);
    EXPECT_EQ(model->GetHeroStamina("tavern_recruit"), 3) << "a tavern hero joins without the potions' stamina";
    // A potion bought in mid-run adds its point to the heroes already recorded, on top of what
    // they have left.
    model->AddMerchantPerkPurchased(GauntletMerchantPerk::PotionOfStamina);
    EXPECT_EQ(model->GetHeroStamina(fighter->uuid()), 5);
    EXPECT_EQ(model->GetHeroStamina("tavern_recruit"), 4);
    EXPECT_EQ(model->GetHeroStamina(benched->uuid()), 6) << "a fresh hero has the tier's 3 and every potion's";
}

// The boss ends the tier from inside the parse, so the listener must be in place before Apply. The
// count of 1 also shows that the other completed node, stage_5, raises no completion.
TEST_F(GauntletRun, TheBossInTheCompletedNodesEndsTheTierDuringTheSync) {
    int completed = 0;
    auto listen = model->GauntletCompleted.Subscribe([&completed] { ++completed; });
    Apply(R"({"start_time": "NOW", "completed_nodes": ["stage_5", "boss_6"]})");
    EXPECT_TRUE(model->BossStageCompleted);
    EXPECT_EQ(completed, 1);
}

TEST_F(GauntletRun, ANodeListedAgainIsUpdatedWithoutASecondEntry) {
    Apply(kRun);
    std::vector<std::string> updated;
    // Subscribed after the first sync, so the list holds just the update of the repeated node.
    auto listen = model->GauntletNodeInfoUpdated.Subscribe([&updated](const std::string& id) { updated.push_back(id); });
    model->ParseGauntletNodeSpecUpdateData(
        Object(R"({"nodes": [{"id": "merchant_gold_1", "data": {"slots": [{"item": "PotionOfAccuracy"}]}}]})"));
    EXPECT_EQ(model->UnlockedNodes(), (std::vector<std::string>{"stage_2", "merchant_gold_1"}));
    EXPECT_EQ(updated, std::vector<std::string>{"merchant_gold_1"});
    auto merchant = std::dynamic_pointer_cast<GauntletMerchantNodeInfo>(model->GetNode("merchant_gold_1"));
    ASSERT_NE(merchant, nullptr);
    // The slot held PotionOfMana in kRun: the second listing replaces the node's data even though
    // its entry in the unlocked list stays single.
    EXPECT_EQ(merchant->GauntletMerchantItemSlots.at(0)->MerchantPerk, GauntletMerchantPerk::PotionOfAccuracy);
}

// A start in 2020 puts the run's reset time in the past. That alone makes a reset available, but
// the automatic one also needs the whole tier completed.
TEST_F(GauntletRun, ARunThatHasEndedMayResetItselfOnlyWithEveryNodeCompleted) {
    Apply(R"({"start_time": "Wed, 01-Jan-2020 05:00:00 GMT", "completed_nodes": ["stage_1"]})");
    EXPECT_TRUE(model->IsGauntletResetAvailable());
    EXPECT_FALSE(model->CanGauntletAutoReset());
    // All ten nodes of the tier: five stages, two merchants, the tavern, the vault and the boss.
    // With one of them missing, the automatic reset would stay off.
    Apply(R"({"start_time": "Wed, 01-Jan-2020 05:00:00 GMT", "completed_nodes": ["stage_1", "stage_2", "merchant_gold_1",
           "stage_3", "tavern_1", "stage_4", "vault_1", "stage_5", "merchant_diamond_1", "boss_6"]})");
    EXPECT_TRUE(model->CanGauntletAutoReset());
}

// The filter changes the list in place, so every call starts from the heroes the call before it
// left over.
TEST_F(GauntletRun, RequirementsDropHeroesBelowTheStarsWithoutTheTagOrOutOfStamina) {
    // Hero03 has an entry of 0 and is out of stamina; the other two have no entry and count with
    // the tier's 3.
    Apply(R"({"start_time": "NOW", "stamina": {"Hero03": 0}})");
    GauntletStageNodeInfo open;
    std::vector<std::shared_ptr<HeroData>> heroes{Owned("Hero01"), Owned("Hero02"), Owned("Hero03")};
    model->RemoveHeroesThatDontMatchTheRequirements(open, heroes);
    ASSERT_EQ(heroes.size(), 2u) << "no stars and no tag asked: only the tired hero goes";
    GauntletStageNodeInfo knights;
    knights.HeroTag = "Knight";
    model->RemoveHeroesThatDontMatchTheRequirements(knights, heroes);
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]->id(), "Hero01");
    GauntletStageNodeInfo veterans;
    // One more than the hero has, so the hero falls short whatever its star count is in the
    // documents.
    veterans.MinHeroStars = heroes[0]->stars() + 1;
    model->RemoveHeroesThatDontMatchTheRequirements(veterans, heroes);
    EXPECT_TRUE(heroes.empty());
}

TEST_F(GauntletRun, TheGauntletTeamDropsTavernHeroesAndCapsThePlayersOwn) {
    Apply(R"({"start_time": "NOW"})");
    auto own = Owned("Hero01");
    // A copy of the player's hero under another uuid: the two differ in nothing but the uuid,
    // which has to be enough to tell the recruit from the player's own.
    auto recruit = std::make_shared<HeroData>(*own);
    recruit->SetUUId("tavern_recruit");
    const std::vector<Team::HeroPtr> stored{own, recruit};
    // SetHeroes follows because a team already stored under this key may hold other heroes.
    TeamModel::instance()->GetOrCreateTeam(ZVConst::DEFAULT_GAUNTLET_TEAM_KEY, &stored)->SetHeroes(stored);
    const std::shared_ptr<Team> team = model->GetGauntletTeam({});
    ASSERT_NE(team, nullptr);
    int owned = 0;
    for (const Team::HeroPtr& hero : team->Heroes()) {
        // Slots without a hero are null and are skipped; what is left must be the player's own
        // hero, counted once.
        if (!hero) continue;
        ++owned;
        EXPECT_EQ(hero->uuid(), own->uuid());
        // At most the cap, not equal to it: a hero below the cap keeps its own level.
        EXPECT_LE(hero->level(), model->GetCurrentGauntletTierInfo().HeroStatCaps.Level());
    }
    EXPECT_EQ(owned, 1) << "the tavern hero's slot is empty";
}

// Sets the tier index directly, without a sync, to reach the last entry and one far past the end.
TEST_F(GauntletRun, TierLookupsStayInsideTheTables) {
    const auto& tiers = model->GauntletTiersInfos();
    model->CurrentGauntletTier = int(tiers.size()) - 1;
    // Compares addresses, so it is the same table entry and not merely an equal one.
    EXPECT_EQ(&model->GetNextGauntletTierInfo(), &tiers.back()) << "the last tier's next is itself";
    model->CurrentGauntletTier = 99;
    EXPECT_EQ(&model->GetCurrentGauntletTierInfo(), &tiers.back()) << "a tier past the table reads the last";
    // The node table does not fall back to its last entry as the tier table does: an index past it
    // gives no nodes, and so no node by id.
    EXPECT_TRUE(model->GetCurrentGauntletNodesInfo().empty());
    EXPECT_EQ(model->GetNode("stage_1"), nullptr);
    Apply(R"({"tier": 99, "start_time": "NOW", "completed_nodes": ["stage_1"]})");
    EXPECT_TRUE(model->CompletedNodes().empty()) << "no node of an unknown tier";
}

// The number is what follows in the id's tail, whatever stands before it: "climb_12" gives 12. The
// flag asks for the part after the colon.
TEST_F(GauntletRun, NodeNamesCarryTheTrailingNumberAndTheBossOverTheEffect) {
    GauntletStageNodeInfo stage("climb_12", GauntletNodeType::stage, {}, RewardItemList(nullptr));
    EXPECT_EQ(GauntletModel::GetLocalizedGauntletNodeName(stage, true), "Stage 12");
    stage.UpdateNode(Object(R"({"stage_effect": "ManaBurn"})"));
    EXPECT_EQ(GauntletModel::GetLocalizedGauntletNodeName(stage, true), "Stage 12: Mana Scorch");
    EXPECT_EQ(GauntletModel::GetLocalizedGauntletNodeName(stage, false), "Stage 12");
    GauntletStageNodeInfo boss("boss_6", GauntletNodeType::boss_stage, {}, RewardItemList(nullptr));
    boss.UpdateNode(Object(R"({"stage_effect": "Boneyard"})"));
    // The boss has an effect too, but its title names the boss and leaves the effect out.
    EXPECT_EQ(GauntletModel::GetLocalizedGauntletNodeName(boss, true), "Stage 6: Boss");
    GauntletTavernNodeInfo tavern("tavern_1", GauntletNodeType::tavern, {});
    EXPECT_EQ(GauntletModel::GetLocalizedGauntletNodeName(tavern, true), "Wayside Tavern");
    EXPECT_FALSE(GauntletModel::GetLocalizedGauntletNodeDescription(tavern).empty());
    EXPECT_TRUE(GauntletModel::GetLocalizedGauntletNodeDescription(boss).empty());
}

// The design documents are read when first asked for, not when the model is made: their
// defects are logged then, and the defaults hold as before.
TEST_F(GauntletRun, ADesignDocumentsDefectsAreLoggedWhenItsDataIsFirstAskedFor) {
    // Two kinds of defect: a text that is no JSON at all, and a valid list whose single node is a
    // number instead of an object.
    dungeontest::OverlaidData odd({{"GauntletTiers", "not json"}, {"GauntletNodesClient", R"([{"stage_1": 3}])"}});
    testsupport::LogCapture log;
    // Makes the model forget the documents that SetUp has already had it read; without this the
    // getters would answer from the old data.
    model->ReadDocuments();
    EXPECT_FALSE(log.Contains("[GauntletModel]")) << "nothing read before it is asked for";
    // This getter sets off the read, so it has to come before the log is checked for the defects.
    EXPECT_TRUE(model->GauntletTiersInfos().empty());
    EXPECT_TRUE(log.Contains("[GauntletModel] \"GauntletTiers\" is not JSON; nothing read from it"));
    // Logged before any node getter is called, so asking for the tiers reads the node document as
    // well.
    EXPECT_TRUE(log.Contains("[GauntletModel] node stage_1 of \"GauntletNodesClient\" is not an object"));
    EXPECT_EQ(model->GetCurrentGauntletTierInfo().Stamina, GauntletTierInfo().Stamina) << "the default tier";
    // The bad node is dropped but its tier keeps an entry, so that positions in the list still
    // match tier numbers.
    ASSERT_EQ(model->GauntletNodesInfos().size(), 1u);
    EXPECT_TRUE(model->GauntletNodesInfos()[0].empty());
}

TEST(GauntletStaminaPoints, APotionsValueRoundsHalfToEvenForTheModelAndTheOfflineRunAlike) {
    // Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2, 3.5 to 4, and -1.5 to -2.
    // A value too large for an int, such as 1e12, stops at INT32_MAX instead of overflowing.
    const std::pair<double, int> cases[] = {{0.0, 0},  {0.4, 0},  {0.5, 0},   {1.0, 1},   {1.5, 2}, {2.5, 2},
                                            {2.6, 3},  {3.5, 4},  {-0.5, 0},  {-1.5, -2}, {1e12, INT32_MAX}};
    for (const auto& [value, points] : cases) EXPECT_EQ(GauntletPerks::StaminaPoints(value), points) << value;
}

TEST(GauntletStageIds, AreaAndStageNumbersComeFromTheirPrefixes) {
    struct Case {
        const char* id;
        int area, stage;
    };
    // Upper and lower case both match, and -1 stands for a number that was not found.
    // "Gauntlet3_07" has an area but no stage, while "Stage4" gives its 4 for both.
    for (const Case& c : {Case{"Area02Stage05", 2, 5}, Case{"area3stage10", 3, 10}, Case{"Gauntlet3_07", 3, -1},
                          Case{"Stage4", 4, 4}, Case{"Boss", -1, -1}, Case{"", -1, -1}}) {
        EXPECT_EQ(GauntletModel::GetAreaIndex(c.id), c.area) << c.id;
        EXPECT_EQ(GauntletModel::GetStageIndex(c.id), c.stage) << c.id;
    }
}

TEST(GauntletPurchaseWords, EachPaymentHasItsServerWord) {
    EXPECT_EQ(GauntletModel::GetServerStringFromPurchaseType(GauntletPurchaseType::Ad), "ad");
    EXPECT_EQ(GauntletModel::GetServerStringFromPurchaseType(GauntletPurchaseType::HardCurrency), "hard_currency");
    testsupport::LogCapture log;
    // The cast makes a value with no word of its own; it falls back to "hard_currency" and leaves
    // a line in the log.
    EXPECT_EQ(GauntletModel::GetServerStringFromPurchaseType(static_cast<GauntletPurchaseType>(7)), "hard_currency");
    EXPECT_TRUE(log.Contains("Can't determine the attempt purchase type"));
}

}  // namespace
