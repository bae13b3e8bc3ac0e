/*
 * Checks how item lists in server replies and in client code are routed to the inventory
 * registered for each item type, and how items convert to and from their server form. The routing
 * tests drive the shared InventoryResponseHandler against small counting inventories that register
 * themselves when built and write each call to one shared journal, so a test can check results,
 * call order and calls that must not happen. Items come back carrying a manifest with the counts
 * before and after the change, while refused or unroutable ones are left out of the result and
 * logged. The remaining tests need no inventory: they check the static conversions between
 * strings, kinds and records. Singletons are reset after each routing test, because registrations
 * live in the handler and not in the fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/GameTransaction.h"
#include "src/model/InventoryResponseHandler.h"
#include "tests/src/model/ItemTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LogLevel;
using testsupport::LogCapture;

/// A counted holding per item id, as the currency and scroll models keep them; it refuses
/// a spend it cannot cover and a change of 0, as those models answer with nothing.
class CountedInventory : public IInventory {
public:
    // Registers this very object, so building one is enough to route its type here, and a second
    // one of the same type takes over the route. The journal is kept by reference: it must outlive
    // the inventory, and sharing it puts the calls to several inventories in one order.
    CountedInventory(ItemType type, std::vector<std::string>& journal) : type_(type), journal_(journal) {
        InventoryResponseHandler::instance()->Register(type, *this);
    }

    // Both directions go through Change and differ only in the sign of the amount, so the rules
    // for refusing are the same for a grant and a spend.
    std::optional<ItemManifest> AddItem(const Item& item) override { return Change(item, item.amount, "add"); }
    std::optional<ItemManifest> ConsumeItem(const Item& item) override { return Change(item, -item.amount, "consume"); }

    // Public so that tests can seed counts before a reply and read them after it. Kinds whose
    // items have no id share a single entry.
    std::map<std::string, int> held;

private:
    // The journal line is written before the checks, so refused calls show up too, and an empty
    // journal proves that the handler called no inventory. It holds the item's own amount, not the
    // signed change: a spend of 120 reads "consume Gold 120".
    std::optional<ItemManifest> Change(const Item& item, int change, const char* what) {
        journal_.push_back(std::string(what) + " " + ZVTool::GetEnumString(item.itemType) + " " +
                           std::to_string(item.amount));
        // An id not seen before starts at 0 here, and its entry stays in the map even when the
        // change is then refused.
        int& count = held[item.itemId];
        // A spend is refused whole, not cut down to what is there: with 15 held, consuming 999
        // would give -984, so the count stays 15.
        if (change == 0 || count + change < 0) return std::nullopt;
        // count refers into the map, so the old value has to be copied before the addition for the
        // manifest to show both sides of the change.
        int old = count;
        count += change;
        return ItemManifest(old, count, type_, item.itemId);
    }

    ItemType type_;
    std::vector<std::string>& journal_;
};

using itemtest::Json;

// These read the manifest without checking that there is one, so call them only on items known to
// have been applied. The tests assert the list size or the manifest first.
int Old(const Item& item) { return itemtest::Old(item.manifest); }
int New(const Item& item) { return itemtest::New(item.manifest); }

class InventoryRouting : public testing::Test {
protected:
    // Runs while the fixture's members still exist, so the handler is forgotten before the
    // inventories registered with it are destroyed, and the next test starts without old
    // registrations.
    void TearDown() override { InstanceManager::Reset(); }

    // Asks for the instance on every call instead of keeping a reference, which would dangle after
    // a reset.
    InventoryResponseHandler& router() { return *InventoryResponseHandler::instance(); }

    engine::Engine engine_;
    LogCapture log_;
    // Must be declared before the two inventories: members are built in order and destroyed in
    // reverse, and both inventories hold a reference to it.
    std::vector<std::string> journal_;
    CountedInventory gold_{ItemType::Gold, journal_};
    CountedInventory runes_{ItemType::Rune, journal_};
};

// ---------------------------------------------------------------------------------------
// Transactions

TEST_F(InventoryRouting, ATransactionGrantsThenSpendsAndReturnsBothManifests) {
    // The starting 50 cannot cover the spend of 120. It succeeds only after the grant of 100: 50 +
    // 100 = 150, then 150 - 120 = 30.
    gold_.held[""] = 50;
    runes_.held["RuneFire"] = 1;
    // The reply lists the spends first; grants are still applied first.
    GameTransaction transaction = router().Process(Json(R"({"transaction": {
        "consumed": [{"item_type": "soft_currency", "amount": 120},
                     {"item_type": "rune", "amount": 1, "model_object": {"rune_id": "RuneFire"}}],
        "reward": [{"item_type": "SoftCurrency", "amount": 100},
                   {"item_type": "Rune", "amount": 2, "model_object": {"rune_id": "RuneIce", "id": "r7"}}]}})"));

    // "soft_currency" and "SoftCurrency" both arrive as Gold. Within each side the server's order
    // is kept.
    EXPECT_EQ(journal_, (std::vector<std::string>{"add Gold 100", "add Rune 2", "consume Gold 120", "consume Rune 1"}));
    EXPECT_EQ(gold_.held[""], 30);
    EXPECT_EQ(runes_.held["RuneFire"], 0);
    EXPECT_EQ(runes_.held["RuneIce"], 2);

    ASSERT_EQ(transaction.rewardList.size(), 2u);
    EXPECT_EQ(transaction.rewardList[0].itemType, ItemType::Gold);
    EXPECT_EQ(Old(transaction.rewardList[0]), 50);
    EXPECT_EQ(New(transaction.rewardList[0]), 150);
    // The item id is the value under rune_id, the model key of runes; the "id" field beside it is
    // not used for it.
    EXPECT_EQ(transaction.rewardList[1].itemId, "RuneIce");
    EXPECT_EQ(transaction.rewardList[1].manifest->id, "RuneIce");
    EXPECT_EQ(New(transaction.rewardList[1]), 2);
    ASSERT_EQ(transaction.consumedList.size(), 2u);
    // The spend starts from the 150 that the grant left behind, so the manifests of one
    // transaction form a chain.
    EXPECT_EQ(Old(transaction.consumedList[0]), 150);
    EXPECT_EQ(New(transaction.consumedList[0]), 30);
    EXPECT_EQ(transaction.consumedList[1].manifest->typeOfItem, ItemType::Rune);
    EXPECT_EQ(New(transaction.consumedList[1]), 0);

    // The combined list puts the spends before the grants, the reverse of the order in which they
    // were applied: index 0 is the gold spend that ended at 30, index 3 the RuneIce grant that
    // ended at 2.
    std::vector<Item> combined = transaction.GetCombinedList();
    ASSERT_EQ(combined.size(), 4u);
    EXPECT_EQ(New(combined[0]), 30);
    EXPECT_EQ(New(combined[3]), 2);
    EXPECT_TRUE(log_.OfLevel(LogLevel::Error).empty());
}

TEST_F(InventoryRouting, ItemsThatChangeNothingAreLeftOutInServerOrder) {
    GameTransaction transaction = router().Process(Json(R"({"transaction": {"reward": [
        {"item_type": "soft_currency", "amount": 10},
        {"item_type": "chests", "amount": 1},
        {"item_type": "perk", "amount": 1},
        {"item_type": "soft_currency", "amount": 0},
        {"item_type": "soft_currency", "amount": 5}],
        "consumed": [{"item_type": "soft_currency", "amount": 999}]}})"));

    // Only the grants of 10 and 5 survive, with new counts 10 and 15. The refused items between
    // them neither stop the list nor change the order of the rest.
    ASSERT_EQ(transaction.rewardList.size(), 2u);
    EXPECT_EQ(New(transaction.rewardList[0]), 10);
    EXPECT_EQ(New(transaction.rewardList[1]), 15);
    EXPECT_TRUE(transaction.consumedList.empty());
    EXPECT_EQ(gold_.held[""], 15);
    // The chest has no inventory, the perk string is no item type, the 0 and the overspend
    // were refused: four null manifests, each logged with the server's item.
    EXPECT_EQ(log_.OfLevel(LogLevel::Warning).size(), 4u);
    EXPECT_TRUE(log_.Contains(R"(Got a null manifest for item: {"item_type":"chests","amount":1})"));
    EXPECT_TRUE(log_.Contains("No matching ItemType found for perk."));
}

TEST_F(InventoryRouting, AnUnknownItemStringIsLoggedAndSkipped) {
    GameTransaction transaction = router().Process(Json(R"({"transaction": {"reward": [
        {"item_type": "dragon_eggs", "amount": 3},
        {"item_type": "Gold", "amount": 3},
        {"item_type": "soft_currency", "amount": 7}]}})"));

    ASSERT_EQ(transaction.rewardList.size(), 1u);
    EXPECT_EQ(transaction.rewardList[0].amount, 7);
    EXPECT_EQ(gold_.held[""], 7);
    EXPECT_TRUE(
        log_.Contains("No matching ItemType found for dragon_eggs.  Add an entry in serverStringItemTypeMapping"));
    // "Gold" is the member name, not a server string.
    EXPECT_TRUE(log_.Contains("No matching ItemType found for Gold."));
    // A refused call would still be in the journal, so this single entry shows that the two
    // unknown items never reached an inventory.
    EXPECT_EQ(journal_, std::vector<std::string>{"add Gold 7"});
}

TEST_F(InventoryRouting, AMalformedTransactionIsLoggedAndChangesNothing) {
    // logged is a part of the expected message, not the whole of it.
    struct Case {
        const char* name;
        const char* reply;
        const char* logged;
    };
    // The cases go from the outside in: first a transaction that is missing or of the wrong kind,
    // then a wrong list, then a wrong element inside a proper list.
    const Case cases[] = {
        {"no transaction", R"({"other": 1})",
         "response does not contain transactionKey: transaction, or output was wrong type"},
        {"null transaction", R"({"transaction": null})", "or output was wrong type"},
        {"transaction is a list", R"({"transaction": [{"item_type": "soft_currency", "amount": 5}]})",
         "or output was wrong type"},
        {"transaction is text", R"({"transaction": "reward"})", "or output was wrong type"},
        {"reward is an object", R"({"transaction": {"reward": {"item_type": "soft_currency", "amount": 5}}})",
         "data is null or empty"},
        {"reward is a number", R"({"transaction": {"reward": 5}})", "data is null or empty"},
        {"consumed is null", R"({"transaction": {"consumed": null}})", "data is null or empty"},
        {"item is a number", R"({"transaction": {"reward": [5]}})", "Couldn't convert to item: 5"},
        {"item is text", R"({"transaction": {"reward": ["soft_currency"]}})",
         R"(Couldn't convert to item: "soft_currency")"},
        {"item is a list", R"({"transaction": {"reward": [["soft_currency", 5]]}})", "item is null"},
        {"item is null", R"({"transaction": {"consumed": [null]}})", "Couldn't convert to item: null"},
        {"item without amount", R"({"transaction": {"reward": [{"item_type": "soft_currency"}]}})",
         "Bad format for given item. It must contain both the keys 'type' or 'amount'"},
        {"item without type", R"({"transaction": {"reward": [{"amount": 5}]}})", "Bad format for given item."},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps a message logged by an earlier one from satisfying
        // the check.
        LogCapture log;
        GameTransaction transaction = router().Process(Json(c.reply));
        EXPECT_TRUE(transaction.rewardList.empty()) << c.name;
        EXPECT_TRUE(transaction.consumedList.empty()) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_FALSE(log.OfLevel(LogLevel::Error).empty()) << c.name;
    }
    // The journal belongs to the fixture and collects over the whole loop, so one check at the end
    // covers every case.
    EXPECT_TRUE(journal_.empty());
}

TEST_F(InventoryRouting, BadElementsAreSkippedAndTheRestOfTheListIsApplied) {
    // The first element is no object and the second has no amount, yet the third is still granted.
    // A bad element costs only itself, unlike a list of the wrong kind, which yields nothing.
    GameTransaction transaction = router().Process(Json(R"({"transaction": {"reward": [
        7, {"item_type": "soft_currency"}, {"item_type": "soft_currency", "amount": 4}]}})"));
    ASSERT_EQ(transaction.rewardList.size(), 1u);
    EXPECT_EQ(gold_.held[""], 4);
}

TEST_F(InventoryRouting, AMissingOrEmptyListIsNothingOnThatSideAndLogsNothing) {
    // A claim spends nothing, a sale may grant nothing but its item: neither is a fault.
    const char* replies[] = {
        R"({"transaction": {"reward": [{"item_type": "soft_currency", "amount": 4}]}})",
        R"({"transaction": {"reward": [{"item_type": "soft_currency", "amount": 4}], "consumed": []}})",
        R"({"transaction": {"reward": [], "consumed": [{"item_type": "soft_currency", "amount": 4}]}})",
        R"({"transaction": {"reward": [], "consumed": []}})",
    };
    // The order of the replies matters. The count runs 0, 4, 8, 4, 4, and the third reply can
    // spend its 4 only because the first two granted gold; run first, it would be refused and log
    // a warning.
    for (const char* reply : replies) {
        LogCapture log;
        // Gold carries over from reply to reply, so the check compares the difference and not the
        // total.
        const int before = gold_.held[""];
        GameTransaction transaction = router().Process(Json(reply));
        EXPECT_EQ(gold_.held[""] - before,
                  (transaction.rewardList.empty() ? 0 : 4) - (transaction.consumedList.empty() ? 0 : 4))
            << reply;
        EXPECT_TRUE(log.OfLevel(LogLevel::Error).empty()) << reply;
        EXPECT_TRUE(log.OfLevel(LogLevel::Warning).empty()) << reply;
    }
}

TEST_F(InventoryRouting, ADryRunConvertsEveryItemAndTouchesNoInventory) {
    engine::Dictionary reply = Json(R"({"transaction": {"reward": [
        {"item_type": "soft_currency", "amount": 4}, {"item_type": "chests", "amount": 1}],
        "consumed": [{"item_type": "soft_currency", "amount": 400}]}})");
    // With the last argument true, no inventory is asked, so nothing can be refused: the chest
    // without an inventory and the spend of 400 with nothing held are both listed, and the items
    // carry no manifest.
    GameTransaction transaction = router().Process(reply, ZVConst::SERVER_TRANSACTION, true);
    ASSERT_EQ(transaction.rewardList.size(), 2u);
    ASSERT_EQ(transaction.consumedList.size(), 1u);
    EXPECT_FALSE(transaction.rewardList[0].manifest.has_value());
    EXPECT_EQ(transaction.rewardList[1].itemType, ItemType::Chest);
    EXPECT_TRUE(journal_.empty());
}

TEST_F(InventoryRouting, ClientItemsReceiveTheirManifestsInPlace) {
    std::vector<Item> items = {Item(ItemType::Gold, 30), Item(ItemType::Chest, 1), Item(ItemType::Rune, 1, "RuneIce")};
    // The manifests are written into the caller's own items, and the returned list holds just the
    // applied ones. Positions therefore shift: applied[1] is items[2], because the chest dropped
    // out.
    std::vector<Item> applied = router().ProcessItems(items);

    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[1].itemId, "RuneIce");
    ASSERT_TRUE(items[0].manifest.has_value());
    EXPECT_EQ(New(items[0]), 30);
    EXPECT_FALSE(items[1].manifest.has_value());
    EXPECT_EQ(New(items[2]), 1);
    // A client item is logged in its text form, where an item from a reply is logged as the
    // server's JSON.
    EXPECT_TRUE(log_.Contains("Got a null manifest for item: Item Type: Chest, ItemId: , Amount: 1"));

    // The same items can be run again although they already carry manifests from the grant. The
    // spend takes back exactly what was granted, so gold goes from 30 to 0, and the chest is left
    // out once more.
    std::vector<Item> spent = router().ProcessItems(items, {.isConsume = true});
    EXPECT_EQ(spent.size(), 2u);
    EXPECT_EQ(gold_.held[""], 0);
}

TEST_F(InventoryRouting, AllRewardsIncludeThePlayerLevelUpGrants) {
    auto [granted, levelUp] = router().ProcessAndGetAllRewards(Json(R"({
        "transaction": {"reward": [{"item_type": "soft_currency", "amount": 4}]},
        "player_level_up_transaction": {"reward": [{"item_type": "soft_currency", "amount": 50}]}})"));
    ASSERT_EQ(granted.size(), 1u);
    ASSERT_EQ(levelUp.size(), 1u);
    // The level-up grants are applied after the main transaction and build on its result: 4 + 50 =
    // 54.
    EXPECT_EQ(New(levelUp[0]), 54);

    LogCapture log;
    auto [again, none] = router().ProcessAndGetAllRewards(
        Json(R"({"transaction": {"reward": [{"item_type": "soft_currency", "amount": 1}]}})"));
    EXPECT_EQ(again.size(), 1u);
    EXPECT_TRUE(none.empty());
    // A reply without the level-up transaction gives an empty second list but also logs one error,
    // unlike a missing reward or consumed list inside a transaction, which is silent.
    ASSERT_EQ(log.OfLevel(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("transactionKey: player_level_up_transaction"));
}

// ---------------------------------------------------------------------------------------
// Registrations

TEST_F(InventoryRouting, ALaterRegistrationReplacesAndAGoneInventoryIsNeverCalled) {
    // Its constructor takes the Gold route away from gold_, which still exists but is no longer
    // asked.
    CountedInventory other(ItemType::Gold, journal_);
    EXPECT_EQ(router().InventoryFor(ItemType::Gold), &other);
    {
        CountedInventory shortLived(ItemType::Diamond, journal_);
        EXPECT_TRUE(router().Reward(Item(ItemType::Diamond, 2)).has_value());
    }
    // Once the inventory's scope has ended, the handler reports none for its type instead of
    // keeping a pointer to a destroyed object, so the same reward that succeeded above now has no
    // result.
    EXPECT_EQ(router().InventoryFor(ItemType::Diamond), nullptr);
    EXPECT_FALSE(router().Reward(Item(ItemType::Diamond, 2)).has_value());
    EXPECT_FALSE(router().Consume(Item(ItemType::None, 2)).has_value());
    EXPECT_EQ(router().InventoryFor(ItemType::Rune), &runes_);
}

TEST_F(InventoryRouting, ARestartForgetsEveryRegistration) {
    InstanceManager::Reset();
    // gold_ is still alive here, but inventories register only in their constructor, so the new
    // handler does not know it.
    EXPECT_EQ(InventoryResponseHandler::instance()->InventoryFor(ItemType::Gold), nullptr);
}

// ---------------------------------------------------------------------------------------
// Item kinds and records

TEST(ItemKinds, BothServerFormsOfEveryKindLeadToItsType) {
    struct Case {
        const char* server;
        const char* json;
        ItemType type;
    };
    // Server names need not resemble the type's own name: hard_currency is Diamond, hero_shards is
    // Shard and dungeon_attempt_tokens is TowerAttemptToken.
    const Case cases[] = {
        {"campaign_tokens", "CampaignToken", ItemType::CampaignToken},
        {"campaign_medals", "CampaignMedal", ItemType::CampaignMedal},
        {"chests", "Chests", ItemType::Chest},
        {"chest_key", "ChestKey", ItemType::ChestKey},
        {"hard_currency", "HardCurrency", ItemType::Diamond},
        {"dungeon_tokens", "DungeonTokens", ItemType::DungeonToken},
        {"energy", "Energy", ItemType::Energy},
        {"energy_tokens", "EnergyTokens", ItemType::EnergyToken},
        {"gauntlet_tokens", "GauntletTokens", ItemType::GauntletToken},
        {"soft_currency", "SoftCurrency", ItemType::Gold},
        {"guild_tokens", "GuildTokens", ItemType::GuildToken},
        {"hero_experience", "HeroExperience", ItemType::HeroXP},
        {"holiday_event_energy", "HolidayEventEnergy", ItemType::HolidayEventEnergy},
        {"legendary_hero_event_energy", "LegendaryHeroEventEnergy", ItemType::LegendaryHeroEventEnergy},
        {"player_experience", "PlayerExperience", ItemType::PlayerXP},
        {"potion", "Potion", ItemType::Potion},
        {"quest_points", "QuestPoints", ItemType::QuestPoint},
        {"rune", "Rune", ItemType::Rune},
        {"scroll", "Scroll", ItemType::Scroll},
        {"hero_shards", "HeroShards", ItemType::Shard},
        {"shard_dust", "ShardDust", ItemType::ShardDust},
        {"time_stones", "TimeStones", ItemType::TimeStone},
        {"tournament_attempt_tokens", "TournamentAttemptTokens", ItemType::TournamentAttemptToken},
        {"tournament_tokens", "TournamentTokens", ItemType::TournamentToken},
        {"dungeon_attempt_tokens", "DungeonAttemptTokens", ItemType::TowerAttemptToken},
    };
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(BaseItem::ServerStringToItemType(c.server), c.type) << c.server;
        EXPECT_EQ(BaseItem::ServerStringToItemType(c.json), c.type) << c.json;
    }
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(BaseItem::ServerStringToItemType(""), ItemType::None);
    EXPECT_TRUE(log.messages.empty());
    // Matching is exact and case-sensitive, and the type's own name does not count unless it is
    // also a server form: "Diamond" is refused although the type exists, because the server says
    // hard_currency or HardCurrency.
    for (const char* refused : {"perk", "locked_chest", "Diamond", "HERO_SHARDS"}) {
        EXPECT_EQ(BaseItem::ServerStringToItemType(refused), ItemType::None) << refused;
        EXPECT_TRUE(log.Contains(std::string("No matching ItemType found for ") + refused + ".")) << refused;
    }
}

TEST(ItemKinds, ModelKeysHashesAndTextKeysFollowTheKind) {
    struct Case {
        ItemType type;
        const char* modelKey;
        const char* hash;     // of an item whose model object holds the id "X1" under the model key
        const char* display;  // for the product id "X1"; a shard is named by its hero (the hero screens' tests)
        const char* description;
    };
    // Having a model key does not mean that the id enters the hash: HeroXP hashes to its name
    // alone, and Potion and Scroll to nothing, while ChestKey, Rune and Shard append the id.
    const Case cases[] = {
        {ItemType::None, "", "", "X1", ""},
        {ItemType::CampaignToken, "", "", "X1", ""},
        {ItemType::CampaignMedal, "", "CampaignMedal", "ITEM_TYPE_CampaignMedal", "SHOP_CAMPAIGN_MEDALS_DESC"},
        {ItemType::Chest, "", "Chest", "X1", ""},
        {ItemType::ChestKey, "item_id", "ChestKeyX1", "CHEST_KEY_NAME_X1", "SHOP_CHEST_KEY_DESC"},
        {ItemType::Diamond, "", "Diamond", "DIAMONDS", "SHOP_DIAMONDS_DESC"},
        {ItemType::Gold, "", "Gold", "GOLD", "SHOP_GOLD_DESC"},
        {ItemType::HeroXP, "hero_id", "HeroXP", "X1", ""},
        {ItemType::InfinityStone, "", "", "ITEM_TYPE_InfinityStone", "SHOP_INFINITY_STONE_DESC"},
        {ItemType::Perk, "", "", "X1", ""},
        {ItemType::Potion, "item_id", "", "POTION_NAME_X1", "SHOP_POTION_DESC"},
        {ItemType::Rune, "rune_id", "RuneX1", "RUNE_NAME_X1", ""},
        {ItemType::Scroll, "scroll_id", "", "SCROLL_NAME_X1", "SHOP_SCROLL_DESC"},
        {ItemType::Shard, "hero_id", "ShardX1", nullptr, "SHOP_HERO_SHARDS_DESC"},
        {ItemType::TowerAttemptToken, "", "TowerAttemptToken", "ITEM_TYPE_TowerAttemptToken",
         "SHOP_TOWER_ATTEMPT_TOKENS_DESC"},
    };
    for (const Case& c : cases) {
        const std::string name = ZVTool::GetEnumString(c.type);
        EXPECT_EQ(BaseItem::GetModelKey(c.type), c.modelKey) << name;
        engine::Dictionary modelObject;
        // Kinds without a model key get an empty model object, so their hash cannot draw on an id.
        if (*c.modelKey) modelObject.Set(c.modelKey, "X1");
        EXPECT_EQ(BaseItem::GetHashForItem(Item(c.type, 1, modelObject, std::nullopt, {})), c.hash) << name;
        if (c.display) {
            EXPECT_EQ(BaseItem::GetLocalizedDisplayName(c.type, "X1"), c.display) << name;
        }
        EXPECT_EQ(BaseItem::GetItemDescription(c.type, "X1"), c.description) << name;
        EXPECT_EQ(BaseItem::TypeToLocalizationString(c.type), "ITEM_TYPE_" + name);
    }
    EXPECT_EQ(BaseItem::GetHashForItemType(ItemType::Shard, "Hero03"), "ShardHero03");
    // Raw numbers cast to the type, even a negative one, must give an empty hash and not fail.
    EXPECT_EQ(BaseItem::GetHashForItem(Item(static_cast<ItemType>(29), 1)), "");
    EXPECT_EQ(BaseItem::GetHashForItem(Item(static_cast<ItemType>(-1), 1)), "");
}

TEST(ItemRecords, AServerItemTakesItsIdFromTheModelObject) {
    LogCapture log;
    // The amount comes as text and is read as 12. The id is taken from hero_id because that is the
    // model key of shards, and the other fields stay readable in the model object.
    engine::Dictionary shards = Json(R"({"item_type": "hero_shards", "amount": "12",
        "model_object": {"hero_id": "Hero03", "level": 4}, "data": {"updated_amount": 40}})");
    auto item = InventoryResponseHandler::ConvertToItem(&shards);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->itemType, ItemType::Shard);
    EXPECT_EQ(item->amount, 12);
    EXPECT_EQ(item->itemId, "Hero03");
    EXPECT_EQ(ZVTool::GetValueOrEmpty<int>("level", item->ModelObjectOrNull()), 4);
    EXPECT_EQ(ZVTool::GetValueOrEmpty<int>(BaseItem::UPDATED_AMOUNT, item->data), 40);
    EXPECT_FALSE(item->manifest.has_value());

    // Wrong kinds of model object and data read as absent; an unreadable amount as 0.
    engine::Dictionary wrongKinds =
        Json(R"({"item_type": "rune", "amount": "many", "model_object": "RuneIce", "data": [1]})");
    // Conversion fails only when the type or amount key is missing or the input is no usable
    // object. Here both keys are present, so an item results, though with amount 0 and no id.
    auto odd = InventoryResponseHandler::ConvertToItem(&wrongKinds);
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->amount, 0);
    EXPECT_FALSE(odd->modelObject.has_value());
    EXPECT_TRUE(odd->itemId.empty());
    EXPECT_TRUE(odd->data.Empty());

    // An unknown type string still converts, to an item of type None. Such an item falls out
    // later, when no inventory is found for it.
    engine::Dictionary relic = Json(R"({"item_type": "relic", "amount": 1})");
    auto unknown = InventoryResponseHandler::ConvertToItem(&relic);
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(unknown->itemType, ItemType::None);
}

TEST(ItemRecords, AClientItemGetsAModelObjectOnlyForKindsWithIds) {
    LogCapture log;
    // The id given by the client is stored under the kind's model key, so the item looks like one
    // read from a server reply.
    Item key(ItemType::ChestKey, 1, "GoldenKey");
    EXPECT_EQ(key.modelObject, (engine::Dictionary{{"item_id", "GoldenKey"}}));
    EXPECT_EQ(key.itemId, "GoldenKey");
    EXPECT_TRUE(log.messages.empty());

    // Gold has no model key, so there is nowhere to store the id in a model object. It is kept in
    // itemId all the same, and the call is only noted at Info level.
    Item gold(ItemType::Gold, 5, "Stray");
    EXPECT_FALSE(gold.modelObject.has_value());
    EXPECT_EQ(gold.itemId, "Stray");
    ASSERT_EQ(log.OfLevel(LogLevel::Info).size(), 1u);
    EXPECT_EQ(log.messages[0].text,
              "When creating Item provided with a non empty item Stray for an invalid ItemType Gold");

    Item chest(ItemType::Chest, 1, "DummyRewardScreenChest");
    Item plain(ItemType::Diamond, 1, "");
    // Still the one message from the gold item: neither a chest with an id nor an empty id is
    // reported.
    EXPECT_EQ(log.messages.size(), 1u);

    LimitedItem limited(ItemType::Scroll, 2, 10, "SkillScrollRare");
    EXPECT_EQ(limited.maxAmount, 10);
    EXPECT_EQ(limited.modelObject, (engine::Dictionary{{"scroll_id", "SkillScrollRare"}}));
}

TEST(ItemRecords, TextFormsAndTheServerFormShowEveryField) {
    Item rune(ItemType::Rune, 2, engine::Dictionary{{"rune_id", "RuneIce"}}, std::nullopt,
              engine::Dictionary{{"updated_amount", 3}});
    EXPECT_EQ(
        rune.ToString(),
        R"(Item Type: Rune, ItemId: RuneIce, Amount: 2, Model Object: {"rune_id":"RuneIce"}, Data: {"updated_amount":3})");
    // The qualified call picks the base version, which leaves out the amount and the model object.
    EXPECT_EQ(rune.BaseItem::ToString(), R"(Item Type: Rune, ItemId: RuneIce, Data: {"updated_amount":3})");
    EXPECT_EQ(Item(ItemType::Gold, 7).ToString(), "Item Type: Gold, ItemId: , Amount: 7, Model Object: null, Data: {}");

    // The server form writes the type by its own name and the amount as text, and it drops the
    // data. A missing model object is sent as an explicit null.
    EXPECT_EQ(
        InventoryResponseHandler::ConvertToServerDict(rune),
        (engine::Dictionary{
            {"item_type", "Rune"}, {"amount", "2"}, {"model_object", engine::Dictionary{{"rune_id", "RuneIce"}}}}));
    EXPECT_EQ(InventoryResponseHandler::ConvertToServerDict(Item(ItemType::Gold, -4)),
              (engine::Dictionary{{"item_type", "Gold"}, {"amount", "-4"}, {"model_object", nullptr}}));

    LogCapture log;
    std::vector<Item> items = InventoryResponseHandler::ConvertToItems(
        {Json(R"({"item_type": "rune", "amount": 1})"), Json(R"({"amount": 1})"),
         Json(R"({"item_type": "potion", "amount": 2})")});
    // The middle object has no type and is dropped, so the potion moves up to index 1. The rune
    // stays although it has no model object.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].itemType, ItemType::Potion);
}

}  // namespace
