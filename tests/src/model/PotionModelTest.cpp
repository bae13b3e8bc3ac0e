/*
 * Checks the player's potions from loading to saving: the static list, the choice of potions for a
 * level, level-ups sent to the server, item grants, syncs and the save file. A base fixture loads
 * the model with a small document and simple level prices, then records every amount change it is
 * told of; two fixtures derived from it add a hero with a purse, or the game's own data and
 * roster. The models are reached through instance() and some tables are static, so set-up installs
 * them and tear-down puts the static ones back. Tests first set the amounts held, which also
 * clears the recorded events, then act and compare holdings, events and log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/storage/DataFolder.h"
#include "src/composition/GameRegistrations.h"
#include "src/app/SaveModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/HeroStaticData.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/foundation/ServerResponse.h"
#include "tests/src/model/ItemTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::LogLevel;
using itemtest::Json;
using itemtest::New;
using itemtest::Old;
using testsupport::LogCapture;
using Counts = PotionModel::PotionCounts;

/// Levels 1 to 10; from level L to the next takes 100 x L xp and 10 x L gold.
constexpr std::string_view kLevels = R"({"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0,"10":0})";
// The argument is the level being left, so a climb sums from the current level to one below the
// target: level 1 to 9 takes 100 x (1 + ... + 8) = 3600.
int XpPerLevel(int level) { return 100 * level; }
int GoldPerLevel(int level) { return 10 * level; }

/// A potion item as the server sends it.
Item ServerPotion(const char* potionID, int amount, const char* uuid = "stack-1") {
    // The potion's id travels in the data dictionary under "item_id", with the item's own id
    // argument left empty, so AddItem and ConsumeItem have to read it from there.
    return Item(ItemType::Potion, amount, engine::Dictionary{{"item_id", potionID}, {"id", uuid}}, std::nullopt, {});
}

/// A hero kind with nothing but what a hero record needs.
HeroBaseInfo TestHeroKind() {
    return HeroBaseInfo::FromDocument("HeroT", Json(R"({"StartingBalls": 1, "Tags": []})")).Value();
}

// Keeps the list's order, so a comparison checks the sorting as well as the contents.
std::vector<std::string> Ids(const std::vector<PotionData>& list) {
    std::vector<std::string> ids;
    for (const PotionData& data : list) ids.push_back(data.PotionID());
    return ids;
}

// Loads PotionModel with the test document and the level prices above. It starts with nothing
// held, and each test sets its own amounts with Hold.
class Potions : public itemtest::DocumentTest {
protected:
    Potions() : DocumentTest("PotionFixture") {
        EXPECT_TRUE(levels_.ParseHeroLevelUpInfo(kLevels, XpPerLevel, GoldPerLevel));
        // The hero level cap is 8: the player's level 1 is held up to MaxHeroLevelBeforeLimit.
        ServerVarsModel::MaxHeroLevelBeforeLimit = 8;
        // The tables belong to this fixture, so the destructor has to take this static pointer
        // back before levels_ is gone.
        FormulasModel::SetHeroTables(&levels_);
        potions_ = PotionModel::instance();
        potions_->SetHeroTables(&levels_);
        potions_->Load(SaveDict<ISavableGame>());
        // Subscribed after Load, so events_ begins with nothing from loading. The subscription is
        // kept in a member to last as long as the test.
        changes_ = potions_->PotionAmountChangedDelegate.Subscribe(
            [this](const PotionData& data) { events_.emplace_back(data.PotionID(), data.Amount); });
    }
    // The formula tables and the level cap are static and would carry over into the next test if
    // left as set.
    ~Potions() override {
        FormulasModel::SetHeroTables(nullptr);
        ServerVarsModel::RestoreDefaults();
    }

    /// Holds each potion of `counts` in that amount, without events.
    void Hold(const Counts& counts) {
        // Adds the difference to what is held, so 3 wanted with 5 held adds -2. A potion that
        // `counts` does not name keeps its amount; a second Hold in one test does not clear the
        // first.
        for (const auto& [id, amount] : counts) potions_->AddPotion(id, amount - potions_->GetPotionAmount(id));
        events_.clear();
    }
    // Built from the model's list, so enabled potions with nothing held appear as 0 and disabled
    // ones such as XPOff do not appear.
    Counts Amounts() const {
        Counts amounts;
        for (const PotionData& data : potions_->GetAllPotionData(true)) amounts[data.PotionID()] = data.Amount;
        return amounts;
    }

    HeroStaticData levels_;
    PotionModel* potions_ = nullptr;
    engine::Subscription changes_;
    // Potion id and the amount held after the change, not the difference, in the order the events
    // came.
    std::vector<std::pair<std::string, int>> events_;
};

// ---------------------------------------------------------------------------------------
// Static data and holdings

TEST_F(Potions, TheDocumentGivesEveryPotionInOrderWithOneHoldingEach) {
    std::vector<std::string> ids;
    for (const PotionBaseInfo& info : potions_->AllPotionBaseInfo()) ids.push_back(info.PotionID);
    // This list is not sorted by xp, since XP1000 comes before XP500, and it includes the disabled
    // potions.
    EXPECT_EQ(ids, (std::vector<std::string>{"XP100", "XP1000", "XPOff", "XP500", "XP100b", "XPDefaults"}));
    EXPECT_TRUE(log_.Contains("Potion XPBroken in \"Potions\" is not an object or repeated; skipped"));

    const PotionBaseInfo& defaults = *potions_->GetPotionBaseInfo("XPDefaults");
    EXPECT_EQ(defaults.Rarity, 0);
    EXPECT_EQ(defaults.XpAmount, 0);
    EXPECT_EQ(defaults.SkinID, "");
    // Being disabled keeps this potion out of GetAllPotionData, though it still has a holding of
    // 0.
    EXPECT_FALSE(defaults.IsEnabled);
    EXPECT_EQ(potions_->GetPotionBaseInfo("XP500")->SkinID, "mid");

    EXPECT_EQ(potions_->GetPotionAmount("XPOff"), 0);
    // With no uuid from the server yet, the potion's own id stands in for it.
    EXPECT_EQ(potions_->GetPotionUUID("XP500"), "XP500");
    // An unknown id gives harmless values, 0, an empty string or null, and a log line.
    EXPECT_EQ(potions_->GetPotionAmount("XPNone"), 0);
    EXPECT_EQ(potions_->GetPotionUUID("XPNone"), "");
    EXPECT_TRUE(log_.Contains("XPNone does not exist"));
    EXPECT_EQ(potions_->GetPotionData("XPNone"), nullptr);
}

TEST_F(Potions, ListsHoldTheEnabledPotionsByXpLessTheExcludedOnes) {
    Hold({{"XP100", 3}, {"XP1000", 2}, {"XPOff", 4}, {"XP500", 1}, {"XP100b", 1}});
    EXPECT_EQ(Ids(potions_->GetAllPotionData(true)),
              (std::vector<std::string>{"XP100", "XP100b", "XP500", "XP1000"}));
    // Descending order is not the ascending list reversed: XP100 and XP100b tie at 100 xp and stay
    // in the same order both ways.
    EXPECT_EQ(Ids(potions_->GetAllPotionData(false)),
              (std::vector<std::string>{"XP1000", "XP500", "XP100", "XP100b"}));
    // 3 x 100 + 100 + 500 + 2 x 1000 = 2900. The four XPOff held add nothing because that potion
    // is disabled.
    EXPECT_EQ(potions_->GetAvailablePotionXP(), 2900);

    const Counts excluded = {{"XP100", 2}, {"XPOff", 4}};
    std::vector<PotionData> list = potions_->GetAllPotionData(false, &excluded);
    // Index 2 is XP100 in descending order: 3 held less 2 excluded leaves 1.
    EXPECT_EQ(list[2].Amount, 1);
    EXPECT_EQ(list[2].UUID(), "XP100");
    // Excluding two XP100 takes off 200. Excluding XPOff changes nothing, as it was not counted to
    // begin with.
    EXPECT_EQ(potions_->GetAvailablePotionXP(&excluded), 2700);
    EXPECT_EQ(potions_->GetPotionAmount("XP100"), 3);  // the holdings themselves are untouched
}

// ---------------------------------------------------------------------------------------
// Levelling

TEST_F(Potions, TheChoiceWastesTheLeastXpAndPrefersLargerPotionsOnATie) {
    // For a need of 1150, one 1000 and two 100 give 1200 and waste 50, while 1000 and 500 would
    // waste 350. A need of 1000 is met exactly by one 1000 or two 500, and the larger potion wins.
    Hold({{"XP1000", 3}, {"XP500", 3}, {"XP100", 3}});
    struct Case {
        const char* name;
        int currentLevel;
        // May lie above the cap of 8, as the case with target 9 shows: the choice does not apply
        // the cap, while GetMaxAvailableLevel does.
        int targetLevel;
        int initialXP;
        // Taken off the holdings before choosing. With two XP1000 excluded the pool is 1000 + 1500
        // + 300 = 2800, short of the 3600 that level 9 takes.
        Counts excluded;
        bool reached;
        Counts used;
        // On success, the xp left over at the target level: 600 held less the 500 from level 2 to
        // 4 leaves 100. On failure it is the initial xp unchanged, 40 in the last case.
        int64_t postXP;
    };
    // From level L to the next takes 100 x L: level 1 to 6 takes 1500, so 350 held leaves 1150.
    const Case cases[] = {
        {"the need of 1150", 1, 6, 350, {}, true, {{"XP1000", 1}, {"XP100", 2}}, 50},
        {"a need equal to a whole stack", 1, 9, 600, {}, true, {{"XP1000", 3}}, 0},
        {"a tie takes the larger potion", 1, 5, 0, {}, true, {{"XP1000", 1}}, 0},
        {"excluded potions are not offered", 1, 6, 350, {{"XP1000", 3}}, true, {{"XP500", 2}, {"XP100", 2}}, 50},
        {"a hero already past the target", 2, 4, 600, {}, true, {}, 100},
        {"more than every potion gives", 1, 9, 0, {{"XP1000", 2}}, false, {}, 0},
        {"a target not above the level", 5, 5, 40, {}, false, {}, 40},
    };
    for (const Case& c : cases) {
        // The stale entry and the -1 show that both outputs are overwritten on every path,
        // including the failing ones.
        Counts used = {{"stale", 1}};
        int64_t postXP = -1;
        // Cases without exclusions pass null, so the call is tried both with and without an
        // exclusion map.
        EXPECT_EQ(potions_->GetPotionsToLevel(c.currentLevel, c.targetLevel, c.initialXP, used, postXP,
                                              c.excluded.empty() ? nullptr : &c.excluded),
                  c.reached)
            << c.name;
        EXPECT_EQ(used, c.used) << c.name;
        EXPECT_EQ(postXP, c.postXP) << c.name;
    }
}

// Two of each: the 1000 alone would waste 800, one 1000 and one 500 would waste 300, and one
// 1000 with two 100 covers the need exactly, which ends the search.
TEST_F(Potions, ANeedOf1200FromTwoOfEachPotionTakesOne1000AndTwo100) {
    Hold({{"XP1000", 2}, {"XP500", 2}, {"XP100", 2}});
    Counts used;
    int64_t postXP = -1;
    // Level 1 to 6 takes 1500; 300 held leaves a need of 1200.
    ASSERT_TRUE(potions_->GetPotionsToLevel(1, 6, 300, used, postXP));
    EXPECT_EQ(used, (Counts{{"XP1000", 1}, {"XP100", 2}}));
    EXPECT_EQ(postXP, 0);
}

TEST_F(Potions, TheReachableLevelStopsAtTheCapAndAtTheFirstLevelThePoolCannotPay) {
    Hold({{"XP100", 3}});
    EXPECT_EQ(potions_->GetMaxAvailableLevel(1, 0), 3);    // 100, then 200: the pool is spent
    EXPECT_EQ(potions_->GetMaxAvailableLevel(1, -50), 2);  // 250 cannot pay the 200 of level 2

    const HeroBaseInfo kind = TestHeroKind();
    HeroData hero("HeroT", kind);
    hero.SyncLevelXP(2, 50);
    EXPECT_EQ(potions_->GetMaxAvailableLevel(hero), 3);  // 350: 200 to level 3, 300 short of level 4

    // The three XP100 from before are still held, so the pool is 30300 xp, while even level 10
    // takes only 4500.
    Hold({{"XP1000", 30}});
    EXPECT_EQ(potions_->GetMaxAvailableLevel(1, 0), 8);  // xp to spare, but the cap is 8
    // Without level tables no level can be priced, so the answer stays at the starting level
    // instead of failing.
    potions_->SetHeroTables(nullptr);
    EXPECT_EQ(potions_->GetMaxAvailableLevel(1, 0), 1);
}

TEST_F(Potions, TheGoldToLevelIsTheSumOfEveryLevelOnTheWay) {
    // The target's own price is not included: levels 2, 3 and 4 are paid, level 5 is not. A target
    // at or below the current level costs 0, never a negative sum.
    EXPECT_EQ(potions_->GetSoftCurrencyNeededToLevel(2, 5), 20 + 30 + 40);
    EXPECT_EQ(potions_->GetSoftCurrencyNeededToLevel(5, 5), 0);
    EXPECT_EQ(potions_->GetSoftCurrencyNeededToLevel(5, 3), 0);
}

// A level 1 hero with 350 xp, potions of three sizes and a small purse, used for level-ups that
// are refused or fail.
class PotionLevelUp : public Potions {
protected:
    PotionLevelUp() : hero_("HeroT", kind_) {
        player_ = PlayerModel::instance();
        // These make up the whole purse, so the cases asking for 201 gold or 6 diamonds miss by
        // exactly one.
        player_->AddGold(200);
        player_->AddDiamonds(5);
        hero_.SyncLevelXP(1, 350);
        Hold({{"XP1000", 3}, {"XP500", 3}, {"XP100", 3}});
    }

    // Must stay declared before hero_: members are built in declaration order, and hero_ is
    // constructed from this.
    const HeroBaseInfo kind_ = TestHeroKind();
    HeroData hero_;
    PlayerModel* player_ = nullptr;
};

// LevelUpWithPotions checks the potions and the price before it sends anything, so a refusal
// returns false with hero, holdings and purse untouched.
TEST_F(PotionLevelUp, ALevelUpThePlayerCannotPayChangesNothing) {
    struct Case {
        const char* name;
        Counts used;
        int gold;
        int diamonds;
        const char* logged;
    };
    const Case cases[] = {
        {"more potions than held", {{"XP1000", 4}}, 0, 0, "Cannot spend 4 of XP1000: 3 held"},
        {"a potion not held", {{"XPNone", 1}}, 0, 0, "Cannot spend 1 of XPNone: 0 held"},
        {"a count below one", {{"XP500", -2}}, 0, 0, "Cannot spend -2 of XP500"},
        {"too little gold", {{"XP500", 1}}, 201, 0, "Cannot pay 201 gold and 0 diamonds"},
        {"too few diamonds", {{"XP500", 1}}, 0, 6, "Cannot pay 0 gold and 6 diamonds"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a message logged by an earlier case cannot satisfy
        // this one.
        LogCapture log;
        EXPECT_FALSE(potions_->LevelUpWithPotions(hero_, 6, c.used, c.gold, c.diamonds)) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
    // Gives a request sent by mistake the time to show up before the checks below.
    engine_.RunFrames(3);
    EXPECT_FALSE(log_.Contains("/level_up")) << "nothing is asked for";
    EXPECT_EQ(hero_.level(), 1);
    EXPECT_EQ(hero_.xp(), 350);
    EXPECT_EQ(Amounts(), (Counts{{"XP100", 3}, {"XP100b", 0}, {"XP500", 3}, {"XP1000", 3}}));
    EXPECT_EQ(player_->Gold(), 200);
    EXPECT_TRUE(events_.empty());
}

/// The game's own roster and potions, with five huge potions held.
class RosterPotions : public Potions {
protected:
    RosterPotions() {
        // Switches from the test document to the built-in data. The models are fetched and loaded
        // again after it, so tests on this fixture go through game_ and not potions_.
        RestartWithRoot(builtInRoot_);
        heroes_ = HeroModel::instance();
        heroes_->Load(SaveDict<ISavableGame>());
        game_ = PotionModel::instance();
        game_->Load(SaveDict<ISavableGame>());
        game_->AddPotion(PotionModel::Tags::ExperiencePotionHuge, 5);
    }
    /// The first starting hero's record.
    HeroData& Record() { return *heroes_->GetHeroData(ServerVarsModel::DefaultStartingHeroes.front()); }

    HeroModel* heroes_ = nullptr;
    PotionModel* game_ = nullptr;
};

TEST_F(RosterPotions, ALevelUpIsTheServersAndRaisesTheRostersHeroOnItsReply) {
    PlayerModel* player = PlayerModel::instance();
    HeroData& record = Record();
    std::vector<const HeroData*> raised;
    // The returned subscription is held in a local so that it stays in force until the reply has
    // arrived.
    auto counting = heroes_->HeroXPLevelChangedDelegate.Subscribe([&](HeroData& hero) { raised.push_back(&hero); });

    const int level = record.level();
    const int xp = record.xp();
    const int target = level + 1;
    Counts used;
    int64_t postXP = 0;
    ASSERT_TRUE(game_->GetPotionsToLevel(level, target, xp, used, postXP));
    const int64_t gold = game_->GetSoftCurrencyNeededToLevel(level, target);
    // Seven more than the price, so the level-up is affordable and the charge can be told apart
    // from emptying the purse.
    player->AddGold(int(gold) + 7);
    player->AddDiamonds(3);
    const int64_t goldBefore = player->Gold();
    const int diamondsBefore = player->Diamond();
    const int potionsBefore = game_->GetPotionAmount(PotionModel::Tags::ExperiencePotionHuge);

    // A working copy of the record, as a screen may hold: the roster's record is what moves.
    HeroData copy(record);
    std::vector<bool> replies;
    ASSERT_TRUE(game_->LevelUpWithPotions(copy, target, used, int(gold), 2,
                                         [&](const ServerResponse& reply) { replies.push_back(reply.IsSuccess()); }));
    // The request is already logged when the call returns, but hero, gold and potions move only
    // once the reply is handled in the frames run below.
    EXPECT_TRUE(log_.Contains("POST /heroes/" + record.id() + "/level_up"));
    EXPECT_EQ(record.level(), level) << "nothing changes before the reply";
    EXPECT_EQ(player->Gold(), goldBefore);
    EXPECT_EQ(game_->GetPotionAmount(PotionModel::Tags::ExperiencePotionHuge), potionsBefore);
    engine_.RunFrames(3);
    EXPECT_EQ(replies, std::vector<bool>{true});
    // Compares addresses: the event came exactly once and carried the roster's record, not the
    // copy that was passed in.
    EXPECT_EQ(raised, std::vector<const HeroData*>{&record});
    EXPECT_EQ(record.level(), target);
    // The leftover xp worked out by GetPotionsToLevel has to agree with what the reply leaves on
    // the hero.
    EXPECT_EQ(record.xp(), postXP);
    EXPECT_EQ(game_->GetPotionAmount(PotionModel::Tags::ExperiencePotionHuge),
              potionsBefore - used[std::string(PotionModel::Tags::ExperiencePotionHuge)]);
    EXPECT_EQ(player->Gold(), goldBefore - gold) << "the levels' gold, as the design prices it";
    EXPECT_EQ(player->Diamond(), diamondsBefore) << "the diamonds offered are not charged";
}

TEST_F(RosterPotions, AReplyWithoutItsTransactionLeavesTheHeroAndThePotionsAsTheyWere) {
    HeroData& record = Record();
    const int level = record.level();
    // A 200 status is not enough. The body has no "transaction", so the xp and target level passed
    // here are dropped before the hero or the holdings change.
    game_->ApplyLevelUp(ServerResponse("/heroes/x/level_up", 200, "", Json(R"({"upgraded_heroes": []})")), record.id(),
                       100000, level + 1);
    EXPECT_EQ(record.level(), level);
    EXPECT_EQ(game_->GetPotionAmount(PotionModel::Tags::ExperiencePotionHuge), 5);
    EXPECT_TRUE(log_.Contains("carries no transaction; nothing is applied"));
}

TEST_F(PotionLevelUp, AFailedLevelUpReplyStopsSavingUntilTheRestart) {
    // The restart that stops saving is what the start-up installs, for an engine's run.
    engine::Engine run;
    RegisterGame();
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    // Saving has to be on first, or the later check that it is off would prove nothing.
    SaveModel::EnableSaving();
    // Both replies have the same empty body, so the status alone decides: 200 leaves saving on and
    // 500 turns it off.
    potions_->UsePotionsCallbackHandler(ServerResponse("/heroes/HeroT/level_up", 200, "", Json("{}")));
    EXPECT_TRUE(SaveModel::CanSave());
    potions_->UsePotionsCallbackHandler(ServerResponse("/heroes/HeroT/level_up", 500, "", Json("{}")));
    EXPECT_FALSE(SaveModel::CanSave());
    // The path is static, so it is cleared before the temporary folder goes out of scope.
    engine::DataFolder::SetPath({});
}

// ---------------------------------------------------------------------------------------
// Items

TEST_F(Potions, GrantedItemsAddToTheHoldingAndNeverTakeItBelowZero) {
    auto& router = *InventoryResponseHandler::instance();
    // The router passes the row to PotionModel by its item type; the "id" inside model_object
    // becomes the holding's dummyUUID.
    GameTransaction granted = router.Process(Json(R"({"transaction": {"reward": [
        {"item_type": "potion", "amount": 4, "model_object": {"item_id": "XP500", "id": "stack-5"}}]}})"));
    ASSERT_EQ(granted.rewardList.size(), 1u);
    EXPECT_EQ(Old(granted.rewardList[0].manifest), 0);
    EXPECT_EQ(New(granted.rewardList[0].manifest), 4);
    EXPECT_EQ(granted.rewardList[0].manifest->id, "XP500");
    EXPECT_EQ(potions_->GetPotionData("XP500")->dummyUUID, "stack-5");

    // A grant of 0 returns no manifest and raises no event.
    EXPECT_FALSE(potions_->AddItem(ServerPotion("XP500", 0, "stack-6")).has_value());
    // 4 - 10 would be -6, so the holding stops at 0.
    auto lowered = potions_->AddItem(ServerPotion("XP500", -10));
    EXPECT_EQ(Old(lowered), 4);
    EXPECT_EQ(New(lowered), 0);  // the manifest tells the amount held
    EXPECT_EQ(potions_->GetPotionAmount("XP500"), 0);
    EXPECT_EQ(events_, (std::vector<std::pair<std::string, int>>{{"XP500", 4}, {"XP500", 0}}));

    EXPECT_FALSE(potions_->AddItem(ServerPotion("XPNone", 1)).has_value());
    EXPECT_TRUE(log_.Contains("PotionBaseInfo <XPNone> does not exist."));
    // The id exists, but an item of another type is refused all the same.
    EXPECT_FALSE(potions_->AddItem(Item(ItemType::Scroll, 1, "XP500")).has_value());
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(Potions, LocalGrantsCarryTheNewAmount) {
    Hold({{"XP100", 2}});
    // Only describes the grant: updated_amount is 2 + 3 = 5, while the holding stays at 2. The
    // AddPotion at the end reaches 5 and not 8 for that reason.
    Item item = potions_->GetPotionItem("XP100", 3);
    EXPECT_EQ(item.itemType, ItemType::Potion);
    EXPECT_EQ(item.amount, 3);
    EXPECT_EQ(item.itemId, "XP100");
    EXPECT_EQ(engine::ToJson(engine::Value(item.data)), R"({"updated_amount":5})");
    EXPECT_EQ(engine::ToJson(engine::Value(potions_->GetPotionItem("XP100", -9).data)), R"({"updated_amount":0})");

    potions_->AddPotion(*potions_->GetPotionData("XP100"), 3);
    EXPECT_EQ(potions_->GetPotionAmount("XP100"), 5);
}

TEST_F(Potions, ConsumingAPotionRemovesIt) {
    Hold({{"XP1000", 3}});
    auto& router = *InventoryResponseHandler::instance();
    // Consumed rows carry a positive amount that is subtracted: 3 - 2 leaves 1.
    GameTransaction spent = router.Process(Json(R"({"transaction": {"consumed": [
        {"item_type": "potion", "amount": 2, "model_object": {"item_id": "XP1000", "id": "stack-1"}}]}})"));
    ASSERT_EQ(spent.consumedList.size(), 1u);
    EXPECT_EQ(Old(spent.consumedList[0].manifest), 3);
    EXPECT_EQ(New(spent.consumedList[0].manifest), 1);
    EXPECT_EQ(potions_->GetPotionAmount("XP1000"), 1);

    // Unlike LevelUpWithPotions, which refuses to spend more than is held, consuming 5 with 1 held
    // logs the mismatch, empties the holding and still returns a manifest.
    auto emptied = potions_->ConsumeItem(ServerPotion("XP1000", 5));
    EXPECT_EQ(New(emptied), 0);
    EXPECT_TRUE(log_.Contains("Consuming 5 of XP1000 but the client holds 1"));
    EXPECT_EQ(events_, (std::vector<std::pair<std::string, int>>{{"XP1000", 1}, {"XP1000", 0}}));

    // Zero, negative and unknown potions are turned away without a manifest or an event, so the
    // event count stays at 2.
    for (const Item& refused : {ServerPotion("XP1000", 0), ServerPotion("XP1000", -2), ServerPotion("XPNone", 1)})
        EXPECT_FALSE(potions_->ConsumeItem(refused).has_value()) << refused.ToString();
    EXPECT_TRUE(log_.Contains("Cannot consume a negative amount -2 of XP1000"));
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(Potions, AnItemChangeReachesTheSaveFileOneSecondLater) {
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    SaveModel::EnableSaving();
    potions_->AddPotion("XP500", 2);
    // The write is due on the 60th frame after the change, so after 59 the saved text must not
    // mention the model yet.
    engine_.RunFrames(59);
    EXPECT_EQ(SaveModel::GetSaveString(SaveCategory::ISavableGame).find("PotionModel"), std::string::npos);
    engine_.Step();
    EXPECT_NE(SaveModel::GetSaveString(SaveCategory::ISavableGame).find(R"("XP500":{"BaseInfo")"), std::string::npos);
    engine::DataFolder::SetPath({});
}

// ---------------------------------------------------------------------------------------
// Server and save file

TEST_F(Potions, ASyncWithPotionsReplacesEveryHolding) {
    Hold({{"XP100", 2}, {"XP500", 1}});
    // The perk row is passed over although its id matches a potion. XPGone is unknown and skipped,
    // and the second XP1000 row is neither added nor used, so the amount is 6 and not 8 or 2.
    // Potions without a row drop to 0.
    potions_->Sync(Json(R"({"item": [
        {"item_type": "perk", "item_id": "XP100", "id": "p", "amount": 9},
        {"item_type": "potion", "item_id": "XP1000", "id": "s-1", "amount": 6},
        {"item_type": "potion", "item_id": "XPGone", "id": "s-2", "amount": 1},
        {"item_type": "potion", "item_id": "XP1000", "id": "s-3", "amount": 2}]})"));
    EXPECT_EQ(Amounts(), (Counts{{"XP100", 0}, {"XP100b", 0}, {"XP500", 0}, {"XP1000", 6}}));
    EXPECT_EQ(potions_->GetPotionData("XP1000")->dummyUUID, "s-1");
    // Checked on its own because Amounts leaves out disabled potions.
    EXPECT_EQ(potions_->GetPotionData("XPOff")->Amount, 0);
    EXPECT_TRUE(log_.Contains("PotionBaseInfo <XPGone> does not exist."));
    EXPECT_TRUE(log_.Contains("Potion <XP1000> appears more than once in sync; the first is kept"));
}

TEST_F(Potions, ASyncWithoutPotionsLeavesTheHoldingsAsTheyAre) {
    Hold({{"XP100", 2}});
    // No "item" key, a list without any potion row, and an "item" that is not a list. The second
    // matters most: a list naming no potion means no news about potions, not that all are gone.
    for (const char* json : {R"({"player": {}})", R"({"item": [{"item_type": "perk", "item_id": "P", "amount": 1}]})",
                             R"({"item": {"XP100": 0}})"}) {
        potions_->Sync(Json(json));
        EXPECT_EQ(potions_->GetPotionAmount("XP100"), 2) << json;
    }
    EXPECT_TRUE(log_.Contains("item in sync wasn't a list; potions unchanged"));
}

TEST_F(Potions, AmountsSurviveSaveAndLoadAgainstTheCurrentDocument) {
    Hold({{"XP100", 2}, {"XP1000", 1}});
    SaveDict<ISavableGame> saved;
    potions_->Save(saved);
    std::string json = engine::ToJson(engine::Value(saved));
    EXPECT_NE(json.find(R"("XP100":{"BaseInfo":{"PotionID":"XP100","Rarity":1,"XpAmount":100,"SkinID":"small",)"
                        R"("IsEnabled":true},"dummyUUID":"","Amount":2})"),
              std::string::npos);

    // Drops the current instances, so the amounts below can come only from the saved text. Use
    // `loaded` from here on, not potions_.
    InstanceManager::Reset();
    PotionModel* loaded = PotionModel::instance();
    engine::Dictionary edited = Json(json);
    edited.Find("allPotionData")->AsDictionary().Set("XPGone", engine::Dictionary{{"Amount", 4}});
    // This record has no BaseInfo and gives its amount as text, yet it loads as 3: the static data
    // comes from the document, and the save supplies the amount.
    edited.Find("allPotionData")->AsDictionary().Set("XP100b", engine::Dictionary{{"Amount", "3"}});
    loaded->Load(SaveDict<ISavableGame>(edited));
    ASSERT_EQ(loaded->GetAllPotionData(true, nullptr).size(), 4u);
    EXPECT_EQ(loaded->GetPotionAmount("XP100"), 2);
    EXPECT_EQ(loaded->GetPotionAmount("XP1000"), 1);
    EXPECT_EQ(loaded->GetPotionAmount("XP100b"), 3);
    // A saved potion that the document no longer has is dropped on load.
    EXPECT_EQ(loaded->GetPotionData("XPGone"), nullptr);
    EXPECT_EQ(loaded->GetPotionAmount("XPDefaults"), 0);
}

// ---------------------------------------------------------------------------------------
// The game's own potions

TEST_F(Potions, ThePotionsOfTheGameLoadWholeAndGrowWithTheirNames) {
    RestartWithRoot(builtInRoot_);
    // Captured from here on, so the error check at the end covers loading the game's own potions.
    LogCapture log;
    PotionModel* game = PotionModel::instance();
    game->Load(SaveDict<ISavableGame>());
    int previousXp = 0;
    // Listed from smallest to largest. Each must give strictly more xp than the one before, and
    // starting from 0 means the first must give some.
    for (std::string_view id : {PotionModel::Tags::ExperiencePotionTiny, PotionModel::Tags::ExperiencePotionSmall,
                                PotionModel::Tags::ExperiencePotionMedium, PotionModel::Tags::ExperiencePotionLarge,
                                PotionModel::Tags::ExperiencePotionHuge, PotionModel::Tags::ExperiencePotionSupreme}) {
        const PotionBaseInfo* info = game->GetPotionBaseInfo(id);
        ASSERT_NE(info, nullptr) << id;
        EXPECT_GT(info->XpAmount, previousXp) << id;
        EXPECT_FALSE(info->SkinID.empty()) << id;
        previousXp = info->XpAmount;
    }
    // The six ids above are distinct, since their xp differs, so a count of six also shows that
    // every potion in the data has a tag.
    EXPECT_EQ(game->AllPotionBaseInfo().size(), 6u);
    EXPECT_TRUE(log.OfLevel(LogLevel::Error).empty());
}

}  // namespace
