// The chest catalogue and its odds as the chest screens read them, and the bonus counters that
// count chest purchases towards each chest's bonus.

#include <gtest/gtest.h>

#include "src/foundation/ServerResponse.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/model/ChestProduct.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/features/heroes/ChestBaseUISetter.h"
#include "tests/src/features/campaign/DungeonFixture.h"
#include "tests/src/features/store/StoreFixture.h"

namespace storetest {
namespace {

// Checks the chest catalogue, its reward pools and bonus counters, and the displays that draw a
// chest. JSON written in the test becomes pools, products or server replies, and the resulting
// fields, log lines and player balances are read back. A bonus counter is moved in two ways: Sync
// takes the server's value, and a purchase announced through the store's delegate counts it on.
// Tests that overlay catalogue data call ReadDocuments before they look anything up, so the model
// works from the overlaid documents.
class ChestCatalogueTest : public StoreTest {
protected:
    // An empty optional means that no pool could be made from the JSON, as when Count is missing.
    // A pool with some unusable entries is still returned, without those entries.
    std::optional<RewardPool> Pool(const std::string& json) { return RewardPool::ParseFromJson(Object(json)); }
    /// A purchase the store confirmed, as the purchase controller announces it.
    void Bought(const std::string& productId, int count) {
        // The ChestId is ChestGold whichever product is bought, while the counters are read back
        // by product id. A purchase is thus told apart by its ProductId alone.
        const ChestProduct chest(Object(R"({"ProductId": ")" + productId + R"(", "ChestId": "ChestGold"})"));
        store->StoreProductPurchasedDelegate.Invoke(chest, count);
    }
};

TEST_F(ChestCatalogueTest, APoolEntryGivesItsWeightRangeAndUnlockedFlag) {
    // Each amount entry is weight, amount and an optional flag, so [70, 10] is amount 10 with
    // weight 70 and the item's range becomes 10 to 20. The second entry's false does not rule the
    // item out, because the first one, without a flag, is still possible.
    const auto pool = Pool(R"({"Count": 1, "RewardPool": [[5, {"ID": "Hero02", "Type": "HeroShards",
                               "RewardAmounts": [[70, 10], [30, 20, false]]}]]})");
    ASSERT_TRUE(pool);
    ASSERT_EQ(pool->Rewards.size(), 1u);
    const ChestContentsItem& item = pool->Rewards[0];
    EXPECT_EQ(item.Weight, 5);
    EXPECT_EQ(item.MinAmount, 10);
    EXPECT_EQ(item.MaxAmount, 20);
    EXPECT_TRUE(item.PossibleIfHeroUnlocked) << "an amount entry without a flag is possible when unlocked";
    EXPECT_EQ(item.itemType, ItemType::Shard);
    EXPECT_EQ(pool->RaritiesInPool, std::set<int>{1}) << "a shard's rarity is its hero's unlock star";
}

TEST_F(ChestCatalogueTest, APoolCountsItsRangeAndWhetherItsItemsDiffer) {
    // Four entries go in and two come out: the one with no amounts and the one that is not a list
    // are dropped, each with its own log line, and the pool itself stays usable.
    const auto pool = Pool(R"({"Count": 2, "RewardPool": [
        [1, {"ID": "Hero02", "Type": "HeroShards", "RewardAmounts": [[1, 10], [1, 20]]}],
        [1, {"ID": "Hero03", "Type": "HeroShards", "RewardAmounts": [[1, 5], [1, 40]]}],
        [1, {"ID": "Hero04", "Type": "HeroShards", "RewardAmounts": []}],
        "not an entry"]})");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->Rewards.size(), 2u);
    // The bounds are per pick and span the whole pool: the smallest amount is 5 and the largest
    // 40, so two picks give 2 * 5 = 10 and 2 * 40 = 80.
    EXPECT_EQ(pool->NumberToSelect * pool->MinRewardCount, 10);
    EXPECT_EQ(pool->NumberToSelect * pool->MaxRewardCount, 80);
    EXPECT_TRUE(pool->HasUniqueItems);
    EXPECT_TRUE(log.Contains("Provided item id had null value somewhere."));
    EXPECT_TRUE(log.Contains("Chest item inside RewardPool wasn't a list."));

    // The two entries differ in their amounts but share an id, and the id alone decides whether
    // the items are unique.
    const auto twice = Pool(R"({"Count": 2, "RewardPool": [
        [1, {"ID": "Hero02", "Type": "HeroShards", "RewardAmounts": [[1, 3]]}],
        [1, {"ID": "Hero02", "Type": "HeroShards", "RewardAmounts": [[1, 6]]}]]})");
    ASSERT_TRUE(twice);
    EXPECT_FALSE(twice->HasUniqueItems);

    // Count is required: without it there is no pool at all, rather than a pool that selects
    // nothing.
    EXPECT_FALSE(Pool(R"({"RewardPool": []})"));
    EXPECT_TRUE(log.Contains("Provided server data doesn't contain value at key Count"));
}

TEST_F(ChestCatalogueTest, TheOddsShowEachItemsWeightOverThePoolsAsAPercent) {
    const auto chest = chests->GetChestInfo("ChestWood");
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->RewardPools.size(), 2u);
    const RewardPool& runes = chest->RewardPools[1];
    ASSERT_EQ(runes.Rewards.size(), 2u);
    EXPECT_EQ(RewardPool::FormatChance(runes.ItemChance(runes.Rewards[0])), "75.00 %");
    EXPECT_EQ(RewardPool::FormatChance(runes.ItemChance(runes.Rewards[1])), "25.00 %");
    EXPECT_EQ(RewardPool::FormatChance(1.0 / 3.0), "33.33 %");
    // A default pool has no weight to divide by, so the chance must come out as exactly 0.
    EXPECT_EQ(RewardPool().ItemChance(runes.Rewards[0]), 0.0) << "an empty pool gives no chance, not a division by 0";
    // Compares addresses: the pool has to point back at this very chest object, not at an equal
    // copy of it.
    EXPECT_EQ(runes.ContainingChestInfo, chest.get());
    // The total adds up the chest's two pools: 2 * 4 from one and 1 * 1 from the other make 9.
    EXPECT_EQ(chest->TotalRewards, 2 * 4 + 1 * 1);
}

TEST_F(ChestCatalogueTest, EveryChestOfTheCatalogueReadsWithItsPools) {
    for (const char* id : {"ChestFree", "ChestWood", "ChestSilver", "ChestGold"}) {
        const auto chest = chests->GetChestInfo(id);
        ASSERT_NE(chest, nullptr) << id;
        EXPECT_FALSE(chest->RewardPools.empty()) << id;
        for (const RewardPool& pool : chest->RewardPools) {
            EXPECT_GT(pool.TotalWeight, 0) << id;
            EXPECT_LE(pool.NumberToSelect, int(pool.Rewards.size())) << id << " selects more items than its pool holds";
        }
    }
    // The dummy id resolves to a real catalogue entry with a picture, so a reward screen has
    // something to draw for it. An unknown id and a blank id both give null instead, and the
    // unknown one is logged as well.
    const auto dummy = chests->GetChestInfo(StoreChestsModel::DUMMY_REWARD_SCREEN_CHEST);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->Image, "iconChestFree");
    EXPECT_EQ(chests->GetChestInfo("NoSuchChest"), nullptr);
    EXPECT_TRUE(log.Contains("Tried to get chest info for id NoSuchChest but no info was found"));
    EXPECT_EQ(chests->GetChestBonusInfo("  "), nullptr);
}

TEST_F(ChestCatalogueTest, EveryChestProductHasABonusDescriptionAndOnlyTheGoldChestsIsActive) {
    // The chest's information panel and every purchase look the description up: a chest
    // without one logs an error each time.
    const struct {
        const char* product;
        bool active;
    } products[] = {{"FreeChest", false}, {"WoodChest", false}, {"SilverChest", false}, {"GoldChest", true}};
    for (const auto& p : products) {
        const ChestBonusInfo* bonus = chests->GetChestBonusInfo(p.product);
        ASSERT_NE(bonus, nullptr) << p.product;
        EXPECT_EQ(bonus->IsActive, p.active) << p.product;
    }
    // Checked after the loop, so the captured log covers the lookups of all four products, the
    // three inactive ones included.
    EXPECT_FALSE(log.Contains("Unable to find the requested ChestBonusInfo"));
    EXPECT_FALSE(log.Contains("has no positive Frequency")) << "an inactive bonus needs no cycle";
}

TEST_F(ChestCatalogueTest, FeaturedItemsAreNamedByTheirKindAndId) {
    const auto chest = chests->GetChestInfo("ChestGold");
    // Chest and featured list are tested in one condition, so a missing chest ends the test before
    // its list is touched.
    ASSERT_TRUE(chest && chest->FeaturedRewards);
    ASSERT_EQ(chest->FeaturedRewards->size(), 2u);
    EXPECT_EQ((*chest->FeaturedRewards)[0].itemType, ItemType::Shard);
    EXPECT_EQ((*chest->FeaturedRewards)[0].itemId, "Hero15");
    // Keys are matched by exact case. "ID" is the spelling of pool entries, while a featured item
    // uses "Id", so this one still parses but with an empty id. An unknown Type, in contrast,
    // yields no item at all.
    const auto wrongKey = PotentialItem::ParseFromJson(Object(R"({"Type": "Shard", "ID": "Hero15", "Amount": 3})"));
    ASSERT_TRUE(wrongKey);
    EXPECT_TRUE(wrongKey->itemId.empty()) << "a featured item names its id under \"Id\"";
    EXPECT_FALSE(PotentialItem::ParseFromJson(Object(R"({"Type": "Dragon", "Id": "x"})")));
}

TEST_F(ChestCatalogueTest, ThePurchaseBonusCounterRunsFromItsFrequencyDownToOne) {
    const ChestBonusInfo* bonus = chests->GetChestBonusInfo("GoldChest");
    ASSERT_NE(bonus, nullptr);
    ASSERT_EQ(bonus->Frequency, 10);
    struct Case {
        int counter;
        std::vector<int> purchases;
        int after;
    };
    // The counter stays within 1 to 10: a purchase made at 1 starts the cycle again at 10, so
    // three single purchases from 3 go 2, 1, 10. Ten at once are a full cycle and change nothing.
    // Fifteen from 2 give -13, and two cycles added bring that to 7.
    const Case cases[] = {{3, {1}, 2}, {3, {1, 1, 1}, 10}, {3, {10}, 3}, {10, {1}, 9}, {1, {1}, 10}, {1, {10}, 1}, {2, {15}, 7}};
    for (const Case& c : cases) {
        chests->Sync(Object(R"({"chest_bonus": {"GoldChest": )" + std::to_string(c.counter) + "}}"));
        int updates = 0;
        // Subscribed after Sync, so only the purchases are counted. One purchase is one update
        // whatever its size: buying 15 at once announces the counters once.
        engine::Subscription counted = chests->BonusCountersUpdated.Subscribe([&] { ++updates; });
        for (int count : c.purchases) Bought("GoldChest", count);
        EXPECT_EQ(chests->GetBonusCounter("GoldChest"), c.after) << "from " << c.counter;
        EXPECT_EQ(updates, int(c.purchases.size()));
    }
    // The 7 is what the last case above left behind, so a reply about something else must not
    // reset it to the frequency or to 0.
    chests->Sync(Object(R"({"player": {}})"));
    EXPECT_EQ(chests->GetBonusCounter("GoldChest"), 7) << "a sync without \"chest_bonus\" keeps the counters";
}

TEST_F(ChestCatalogueTest, ACounterWithoutTheServersValueFallsBackToTheFrequency) {
    // This test makes no Sync call, so there is no server value yet. An active bonus then starts
    // at its full cycle of 10, while a chest whose bonus is inactive reads 0 and stays there after
    // a purchase.
    EXPECT_EQ(chests->GetBonusCounter("GoldChest"), 10);
    EXPECT_EQ(chests->GetBonusCounter("WoodChest"), 0);
    Bought("WoodChest", 1);
    EXPECT_EQ(chests->GetBonusCounter("WoodChest"), 0) << "a chest without a bonus counts nothing";
}

TEST_F(ChestCatalogueTest, ABonusWithoutAPositiveFrequencyNeverDivides) {
    // Zero and negative frequencies are both covered, since neither gives a cycle to wrap around.
    // The counters must keep the synced 4 and 2, even though the five silver purchases exceed the
    // 2 that were left.
    dungeontest::OverlaidData data(std::map<std::string, std::string>{{"ChestBonusInfo", R"({"GoldChest": {"IsActive": true, "Frequency": 0},
                                                           "SilverChest": {"IsActive": true, "Frequency": -3}})"}});
    chests->ReadDocuments();
    chests->Sync(Object(R"({"chest_bonus": {"GoldChest": 4, "SilverChest": 2}})"));
    Bought("GoldChest", 1);
    Bought("SilverChest", 5);
    EXPECT_EQ(chests->GetBonusCounter("GoldChest"), 4);
    EXPECT_EQ(chests->GetBonusCounter("SilverChest"), 2);
    EXPECT_TRUE(log.Contains("has no positive Frequency"));
}

TEST_F(ChestCatalogueTest, AdChestTiersAreLookedUpByTheIdsPrefix) {
    // Tier 2 is missing on purpose, and "Broken" has no Image, which is logged as the documents
    // are read. The ad product below names the missing AreaChest2, so the tiers can be found only
    // by the part of the id before the number.
    dungeontest::OverlaidData data(std::map<std::string, std::string>{{"Chests", R"({
        "AreaChest1": {"Image": "iconChestWood", "RewardPools": []},
        "AreaChest3": {"Image": "iconChestGold", "RewardPools": []},
        "Broken": {"RewardPools": []}})"}});
    chests->ReadDocuments();
    EXPECT_TRUE(log.Contains("Chest id Broken didn't contain key Image"));
    const FreeChestProduct ad(Object(R"({"ProductId": "AdChest", "ChestId": "AreaChest2"})"));
    const auto tiers = chests->GetAreaAdChests(ad);
    ASSERT_EQ(tiers.size(), 2u) << "the missing tier 2 is skipped";
    EXPECT_EQ(tiers[0]->ChestId, "AreaChest1");
    EXPECT_EQ(tiers[1]->ChestId, "AreaChest3");
    // The chest id is the same as the ad product's, so it is the product that decides: anything
    // but the ad chest gets an empty list and a log line.
    const FreeChestProduct free(Object(R"({"ProductId": "FreeChest", "ChestId": "AreaChest2"})"));
    EXPECT_TRUE(chests->GetAreaAdChests(free).empty());
    EXPECT_TRUE(log.Contains("Ad Chest not given to GetAreaAdChests"));
}

TEST_F(ChestCatalogueTest, APurchaseWithAChestShowsTheChestBeforeItsContentsAndGrantsEverything) {
    PlayerModel* player = PlayerModel::instance();
    const int gold = player->Gold();
    const int diamonds = player->Diamond();
    // The reply mixes loose rewards with a chest that has contents of its own. The split puts the
    // loose ones in one list, and the chest followed by its contents in the other. Diamonds come
    // before gold in both, although the reply names gold first.
    const ServerResponse reply("/store/buy/chest", 200, "OK", Object(R"({"transaction": {"reward": [
        {"item_type": "soft_currency", "amount": "100"},
        {"item_type": "chests", "amount": "1", "model_object": {"contents": [
            {"item_type": "soft_currency", "amount": "40"},
            {"item_type": "hard_currency", "amount": "3"}]}},
        {"item_type": "hard_currency", "amount": "7"}]}})"));
    const OptionallyNestedChestRewards split = OptionallyNestedChestRewards::ProcessRewardListWithPotentialChest(reply);
    auto names = [](const std::vector<Item>& items) {
        std::vector<std::string> out;
        for (const Item& item : items) out.push_back(ZVTool::GetEnumString(item.itemType) + " " + std::to_string(item.amount));
        return out;
    };
    EXPECT_EQ(names(split.RewardList), (std::vector<std::string>{"Diamond 7", "Gold 100"}));
    EXPECT_EQ(names(split.ChestRewardList), (std::vector<std::string>{"Chest 1", "Diamond 3", "Gold 40"}));
    EXPECT_EQ(split.GetAllRewards().size(), 5u);
    // The reward and the chest's contents are both paid out once the reply is split: 100 + 40 gold
    // here, and 7 + 3 diamonds on the next line.
    EXPECT_EQ(player->Gold(), gold + 140);
    EXPECT_EQ(player->Diamond(), diamonds + 10) << "diamonds of a reply and of a chest's contents are granted";

    // The body still lists a reward, so it is the status of 400 that must keep it from being shown
    // or granted.
    const ServerResponse failed("/store/buy/chest", 400, "Bad", Object(R"({"transaction": {"reward": [
        {"item_type": "soft_currency", "amount": "100"}]}})"));
    EXPECT_TRUE(OptionallyNestedChestRewards::ProcessRewardListWithPotentialChest(failed).GetAllRewards().empty());
    EXPECT_EQ(player->Gold(), gold + 140) << "a failed reply grants nothing";

    // A chest opened with nothing inside is a faulty reply, unlike a transaction's empty list.
    const ServerResponse empty("/store/buy/chest", 200, "OK", Object(R"({"transaction": {"reward": [
        {"item_type": "chests", "amount": "1", "model_object": {"item_id": "AreaChest1", "contents": []}}],
        "consumed": []}})"));
    const OptionallyNestedChestRewards hollow = OptionallyNestedChestRewards::ProcessRewardListWithPotentialChest(empty);
    EXPECT_EQ(names(hollow.ChestRewardList), (std::vector<std::string>{"Chest 1"}));
    EXPECT_TRUE(log.Contains("was opened with no contents"));
    EXPECT_FALSE(log.Contains("data is null or empty"));
}

TEST_F(ChestCatalogueTest, AChestRewardShowsItsPictureAndName) {
    engine::GameObject* parent = engine::GameObject::Create("Rewards");
    struct Case {
        const char* chestId;
        const char* image;
        const char* name;
        const char* tag;  // empty: no tag icon shown
    };
    // The tagged chest comes first, so the reused display has a tag to lose when the second is
    // shown. The empty id takes the picture and name of the dummy chest.
    const Case cases[] = {{"ChestGold", "iconChestGold", "CHEST_NAME_ChestGold", "iconStar"},
                          {"", "iconChestFree", "CHEST_NAME_DummyRewardScreenChest", ""}};
    // One display shown each chest in turn, as a reused tile is: a tag does not outlive its chest.
    ItemDisplayScript* reused = ItemDisplayScript::Build(*parent, "Reused", {2, 2.6f}, 0, 0);
    for (const Case& c : cases) {
        ItemDisplayScript* display = ItemDisplayScript::Build(*parent, "Reward", {2, 2.6f}, 0, 0);
        // Each chest is drawn on a fresh display and on the reused one, and both must look the
        // same whatever the reused one showed before.
        for (ItemDisplayScript* shown : {display, reused}) {
            shown->Init(Item(ItemType::Chest, 1, std::string(c.chestId)), false);
            EXPECT_EQ(shown->LocalizedItemName(), c.name) << c.chestId;
            ASSERT_TRUE(shown->rewardSprite);
            EXPECT_EQ(shown->rewardSprite->SpriteName(), c.image) << c.chestId;
            ASSERT_NE(shown->ChestBaseUI(), nullptr) << c.chestId;
            const engine::SpriteRenderer* tag = shown->ChestBaseUI()->chestTagIcon.Get();
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->gameObject().ActiveInHierarchy(), *c.tag != 0) << c.chestId;
            if (*c.tag) {
                EXPECT_EQ(tag->SpriteName(), c.tag) << c.chestId;
            }
        }
    }
    // Switching from a chest to another kind of item keeps the chest part of the display, so its
    // tag icon has to be hidden and not just left alone.
    reused->Init(Item(ItemType::Diamond, 5, ""), false);
    EXPECT_FALSE(reused->ChestBaseUI()->chestTagIcon->gameObject().ActiveInHierarchy()) << "a diamond has no chest tag";
}

TEST_F(ChestCatalogueTest, AChestsTagIconSitsWhereItsPictureAsksAndAnUntaggedChestLeavesItAsItIs) {
    engine::GameObject* root = engine::GameObject::Create("Chest");
    auto* setter = root->AddComponent<ChestBaseUISetter>();
    // The setter is wired by hand instead of from a template, so the tag's sprite and place before
    // each Init are known exactly.
    setter->chestImage = engine::Handle<engine::SpriteRenderer>(root->AddComponent<engine::SpriteRenderer>());
    engine::GameObject* tagObject = engine::GameObject::Create("Tag", &root->transform());
    setter->chestTagIcon = engine::Handle<engine::SpriteRenderer>(tagObject->AddComponent<engine::SpriteRenderer>("UI", "iconOld"));
    struct Case {
        const char* image;
        const char* tag;
        bool tagShown;
        const char* tagSprite;
        engine::Vec3 tagAt;
    } cases[] = {
        {"iconChestClass", "iconClassMark", true, "iconClassMark", {-0.55f, 0.02f, -0.01f}},
        {"iconChestFaction", "iconFactionMark", true, "iconFactionMark", {-0.55f, 0, -0.01f}},
        {"iconChestWood", "iconStar", true, "iconStar", {0.3f, 0.3f, 0}},  // no place for it: left where it was
        {"iconChestWood", "", false, "iconOld", {0.3f, 0.3f, 0}},           // no tag: the template's tag
    };
    for (const Case& c : cases) {
        // One setter serves all cases, so the tag is put back to hidden, its old place and its old
        // sprite each time. Otherwise a case that expects the tag untouched would see what the
        // previous case left.
        tagObject->SetActive(false);
        tagObject->transform().SetLocalPosition({0.3f, 0.3f, 0});
        setter->chestTagIcon->SetSprite("UI", "iconOld");
        auto chest = std::make_shared<ChestInfo>();
        chest->ChestId = "Made";
        chest->Image = c.image;
        chest->TagIcon = c.tag;
        // Sprite, place and visibility are separate outcomes. The class and faction chests move
        // the tag, the tagged wood chest changes its sprite but leaves it at 0.3, 0.3, and the
        // untagged one keeps sprite and place and only stays hidden.
        setter->Init(ChestItem(1, chest, false));
        EXPECT_EQ(setter->chestImage->SpriteName(), c.image);
        EXPECT_EQ(tagObject->ActiveSelf(), c.tagShown) << c.image << " " << c.tag;
        EXPECT_EQ(setter->chestTagIcon->SpriteName(), c.tagSprite) << c.image << " " << c.tag;
        const engine::Vec3 at = tagObject->transform().LocalPosition();
        EXPECT_FLOAT_EQ(at.x, c.tagAt.x) << c.image;
        EXPECT_FLOAT_EQ(at.y, c.tagAt.y) << c.image;
    }
    setter->SetChestSpriteAlpha(0.65f);
    EXPECT_FLOAT_EQ(setter->chestImage->color.a, 0.65f);
    EXPECT_FLOAT_EQ(setter->chestImage->color.r, 1.0f) << "the colour is kept";
}

}  // namespace
}  // namespace storetest
