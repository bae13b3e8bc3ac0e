/*
 * Exercises RuneModel against the small RuneFixture document: static rune data, owned counts,
 * crafting, server sync and saving. The fixture fetches the shared model and records each id that
 * RuneChangeDelegate raises, so a test can check the resulting counts, the order of events and the
 * log together. Server traffic is never awaited: a test looks for the queued request in the log,
 * then hands a made-up ServerResponse to the callback handler itself. Crafting tests build on a
 * second fixture that also funds the player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/model/ServerVarsModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/model/RuneModel.h"
#include "src/foundation/ServerResponse.h"
#include "tests/src/model/ItemTestSupport.h"

namespace {

using engine::LogLevel;
using itemtest::Json;
using itemtest::New;
using itemtest::Old;
using testsupport::LogCapture;

/// A rune item as the server sends it.
Item ServerRune(const char* runeID, int amount, const char* uuid = "stack-1") {
    // The rune's kind and its record id travel in the model object, under "rune_id" and "id".
    // AddItem needs both, while ConsumeItem is refused only without "rune_id", so the default uuid
    // serves wherever the record doesn't matter.
    return Item(ItemType::Rune, amount, engine::Dictionary{{"rune_id", runeID}, {"id", uuid}}, std::nullopt, {});
}

/// A reply of the server with `json` as its body.
ServerResponse Reply(int status, std::string_view json) { return ServerResponse("/rune", status, "", Json(json)); }

// Holds the model and a recording of its events. Tests that restart the instances must fetch the
// model again instead of going on with runes_.
class Runes : public itemtest::DocumentTest {
protected:
    // Subscribing here, before a test body runs, means that setup changes are recorded too; Own
    // clears them for that reason.
    Runes() : DocumentTest("RuneFixture") {
        runes_ = RuneModel::instance();
        changes_ = runes_->RuneChangeDelegate.Subscribe([this](const std::string& id) { events_.push_back(id); });
    }

    /// Owns each rune of `counts` in that count, without events.
    void Own(const std::vector<std::pair<const char*, int>>& counts) {
        // AddRune takes the count first and the id second. It gives the rune no record id, so
        // GetRuneUuid stays empty for runes owned this way until an AddItem brings one.
        for (const auto& [id, count] : counts) runes_->AddRune(count, id);
        events_.clear();
    }

    RuneModel* runes_ = nullptr;
    engine::Subscription changes_;
    // Ids in the order they were raised, repeats included; the event carries no amount, so tests
    // read counts from the model.
    std::vector<std::string> events_;
};

// ---------------------------------------------------------------------------------------
// Static data

TEST_F(Runes, TheDocumentGivesEveryRuneWithItsBonusesRecipeAndDefaults) {
    // The ids are compared in sequence, so the order of AllRunes is part of what is checked. The
    // generic runes must be absent from this list, although GetRuneBaseInfo can reach them.
    std::vector<std::string> ids;
    for (const RuneBaseInfo* rune : runes_->AllRunes()) ids.push_back(rune->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"RuneA", "RuneB", "RuneC", "RuneCMat", "RuneNoPrice", "RuneDefaults"}));
    EXPECT_EQ(runes_->GetCopyOfAllRuneIDs(), ids);
    // A rune without "Attributes" is dropped whole, whereas an unknown bonus type costs only that
    // bonus: RuneBroken is missing from the ids above and RuneDefaults is still there.
    EXPECT_TRUE(log_.Contains("Rune RuneBroken in \"RunesClient\" has no \"Attributes\" object; skipped"));
    EXPECT_TRUE(log_.Contains("Rune RuneDefaults names an unknown bonus type NoSuchBonus"));

    const RuneBaseInfo& a = *runes_->GetRuneBaseInfo("RuneA");
    // The long decimals are 0.02 and 0.01 held as floats and printed with double precision.
    // Storing bonus values as doubles would change this text.
    EXPECT_EQ(a.ToString(),
              "[Rune: RuneA] Rarity: 1, Bonuses: [[{\"BonusType\":47,\"Value\":0.019999999552965164},"
              "{\"BonusType\":10,\"Value\":0.009999999776482582}]], Recipe: []");
    EXPECT_EQ(a.MinHeroLevel(), 3);
    EXPECT_EQ(a.SkinID(), "skinA");
    EXPECT_FALSE(a.IsCraftable());

    const RuneBaseInfo& c = *runes_->GetRuneBaseInfo("RuneC");
    EXPECT_TRUE(c.IsCraftable());
    EXPECT_EQ(c.ToString(), "[Rune: RuneC] Rarity: 2, Bonuses: [[{\"BonusType\":45,\"Value\":0.05000000074505806}]], "
                            "Recipe: [RuneA:2, RuneB:1, RuneCMat:1]");
    EXPECT_TRUE(runes_->GetRuneBaseInfo("RuneCMat")->IsMaterial());

    // RuneDefaults shows what absent fields become: rarity 0, no skin, hero level 1, not a
    // material. Its bonus list is empty because the unknown bonus was left out.
    const RuneBaseInfo& defaults = *runes_->GetRuneBaseInfo("RuneDefaults");
    EXPECT_EQ(defaults.rarity, 0);
    EXPECT_EQ(defaults.SkinID(), "");
    EXPECT_EQ(defaults.MinHeroLevel(), 1);
    EXPECT_FALSE(defaults.IsMaterial());
    EXPECT_TRUE(defaults.bonuses.empty());
}

TEST_F(Runes, GenericRunesAreReachedOnlyWhenAskedFor) {
    // The second argument admits generic runes to the lookup.
    const RuneBaseInfo* rare = runes_->GetRuneBaseInfo("GenericRare", true);
    ASSERT_NE(rare, nullptr);
    EXPECT_EQ(rare->rarity, 3);
    EXPECT_TRUE(rare->IsGeneric());
    EXPECT_FALSE(rare->IsCraftable());
    // Generic runes report -1 here, distinct from the 1 that an ordinary rune gets when its level
    // is not given.
    EXPECT_EQ(rare->MinHeroLevel(), -1);
    EXPECT_EQ(rare->SkinID(), "Generic");
    for (const char* id : {"GenericCommon", "GenericUncommon", "GenericEpic", "GenericLegendary"})
        EXPECT_NE(runes_->GetRuneBaseInfo(id, true), nullptr) << id;

    // Without the flag a generic id is treated like an unknown one: null is returned and a message
    // is logged, so callers must check the pointer.
    EXPECT_EQ(runes_->GetRuneBaseInfo("GenericRare"), nullptr);
    EXPECT_TRUE(log_.Contains("No rune data for GenericRare"));
    // The flag widens the search and does not replace it; ordinary runes are still found.
    EXPECT_EQ(runes_->GetRuneBaseInfo("RuneA", true)->id, "RuneA");
}

TEST_F(Runes, RaritiesHaveNamesAndColoursWithCommonOutsideTheRange) {
    struct Case {
        int rarity;
        std::string_view name;
        engine::Color colour;
    };
    const engine::Color common{0.64f, 0.60f, 0.57f, 1};
    // Rarities 1 to 5 have their own entries. The values 0, 6 and -3 probe both sides of that
    // range and must fall back to Common instead of indexing past a table.
    const Case cases[] = {
        {1, "Common", common},
        {2, "Uncommon", {0.54f, 0.62f, 0.55f, 1}},
        {3, "Rare", {0.53f, 0.72f, 0.78f, 1}},
        {4, "Epic", {0.75f, 0.58f, 0.79f, 1}},
        {5, "Legendary", {0.87f, 0.61f, 0.18f, 1}},
        {0, "Common", common},
        {6, "Common", common},
        {-3, "Common", common},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuneModel::RarityToName(c.rarity), c.name) << c.rarity;
        EXPECT_EQ(RuneModel::RarityToColour(c.rarity), c.colour) << c.rarity;
    }
}

TEST_F(Runes, TheCraftingPriceFollowsTheRarity) {
    // The price is looked up by rarity, not by rune: RuneA has rarity 1 and costs 100, RuneC has
    // rarity 2 and costs 250.
    EXPECT_EQ(runes_->GetCraftRuneGoldRequirements("RuneA"), 100);
    EXPECT_EQ(runes_->GetCraftRuneGoldRequirements("RuneC"), 250);
    // A rarity without a price gives 0, the same number a free craft would have, so only the log
    // tells the two apart.
    EXPECT_EQ(runes_->GetCraftRuneGoldRequirements("RuneNoPrice"), 0);
    EXPECT_TRUE(log_.Contains("Gold value not found for rune: RuneNoPrice with rarity: 4"));
}

TEST_F(Runes, AMaterialDescribesTheBonusesOfTheRuneItIsNamedAfter) {
    // Each bonus takes one line that ends in a newline, the last one included. RuneC has one bonus
    // and so one line; RuneA has two, which the count of newlines below confirms.
    std::string regular = runes_->GetRuneBonusesDescription("RuneC");
    EXPECT_FALSE(regular.empty());
    EXPECT_EQ(regular.back(), '\n');
    // The material's id is the rune's id with "Mat" at the end, and its description must match
    // that rune's exactly.
    EXPECT_EQ(runes_->GetRuneBonusesDescription("RuneCMat"), regular);

    std::string twoBonuses = runes_->GetRuneBonusesDescription("RuneA");
    EXPECT_EQ(std::count(twoBonuses.begin(), twoBonuses.end(), '\n'), 2);
    EXPECT_EQ(runes_->GetRuneBonusesDescription("GenericEpic"), "");
}

TEST_F(Runes, ARuneItemIsDescribedByItsBonuses) {
    // The general item lookup has to give the same text as the rune model, including the step from
    // a material to its rune. An unknown rune gives an empty string.
    EXPECT_EQ(BaseItem::GetItemDescription(ItemType::Rune, "RuneA"), runes_->GetRuneBonusesDescription("RuneA"));
    EXPECT_EQ(BaseItem::GetItemDescription(ItemType::Rune, "RuneCMat"), runes_->GetRuneBonusesDescription("RuneC"));
    EXPECT_EQ(BaseItem::GetItemDescription(ItemType::Rune, "NoSuchRune"), "");
    EXPECT_EQ(BaseItem::GetItemDescription(ItemType::Scroll, "RuneA"), "SHOP_SCROLL_DESC") << "other kinds keep their key";
}

// ---------------------------------------------------------------------------------------
// Owned runes

TEST_F(Runes, ConsumingMoreThanOwnedLeavesZeroAndConsumingANeverOwnedKindDoesNothing) {
    Own({{"RuneA", 2}});
    // Asking for 5 with 2 owned is not refused. The count stops at 0, the shortfall is logged, and
    // the manifest reports the real change, 2 to 0, not the requested 5.
    auto manifest = runes_->ConsumeRunes(5, "RuneA");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(Old(manifest), 2);
    EXPECT_EQ(New(manifest), 0);
    EXPECT_EQ(manifest->typeOfItem, ItemType::Rune);
    EXPECT_EQ(manifest->id, "RuneA");
    EXPECT_TRUE(log_.Contains("Do not have enough items in itemCount. id: RuneA :: count in client: 2"));
    EXPECT_EQ(events_, std::vector<std::string>{"RuneA"});
    EXPECT_FALSE(runes_->RuneExistsToEquipHeroes("RuneA"));

    // A kind that was never owned and a negative amount both return no manifest. The events still
    // hold just the one RuneA from before, so a refusal raises nothing.
    EXPECT_FALSE(runes_->ConsumeRunes(1, "RuneB").has_value());
    EXPECT_TRUE(log_.Contains("Item key is not in itemCount: RuneB"));
    EXPECT_FALSE(runes_->ConsumeRunes(-1, "RuneA").has_value());
    EXPECT_EQ(events_, std::vector<std::string>{"RuneA"});
    EXPECT_EQ(runes_->GetRuneCount("RuneA"), 0);
}

TEST_F(Runes, GrantedItemsAddToTheCountAndKeepTheFirstRecordId) {
    auto& router = *InventoryResponseHandler::instance();
    // The reward goes through the router as a real reply would, which also checks that item type
    // "rune" is directed to this model. The manifest starts at 0 because nothing was owned.
    GameTransaction granted = router.Process(Json(R"({"transaction": {"reward": [
        {"item_type": "rune", "amount": 3, "model_object": {"rune_id": "RuneB", "id": "stack-7"}}]}})"));
    ASSERT_EQ(granted.rewardList.size(), 1u);
    EXPECT_EQ(Old(granted.rewardList[0].manifest), 0);
    EXPECT_EQ(New(granted.rewardList[0].manifest), 3);

    // The count grows from 3 to 5, but the record id remains that of the first grant, "stack-7";
    // the later "stack-8" is ignored.
    auto second = runes_->AddItem(ServerRune("RuneB", 2, "stack-8"));
    EXPECT_EQ(New(second), 5);
    EXPECT_EQ(runes_->GetRuneUuid("RuneB"), "stack-7");
    // This item carries the default uuid "stack-1", which matches no grant here. It is still
    // consumed, 5 - 4 = 1, because runes are taken by rune id and not by record.
    auto taken = runes_->ConsumeItem(ServerRune("RuneB", 4));
    EXPECT_EQ(New(taken), 1);
    EXPECT_EQ(events_, (std::vector<std::string>{"RuneB", "RuneB", "RuneB"}));

    struct Case {
        const char* name;
        Item item;
        bool consume;
        // Null where no particular message is expected; the refusal itself is still checked.
        const char* logged;
    };
    const Case refused[] = {
        {"another type", Item(ItemType::Scroll, 1, "RuneB"), false, nullptr},
        {"no model object", Item(ItemType::Rune, 1), false, "Data doesn't exist"},
        {"no record id", Item(ItemType::Rune, 1, "RuneB"), false,
         "Bad format for given item. It must contain both the keys 'type' or 'amount'"},
        {"consume without a model object", Item(ItemType::Rune, 1), true, "Data doesn't exist to consume rune"},
        {"consume without a rune id", Item(ItemType::Rune, 1, engine::Dictionary{{"id", "x"}}, std::nullopt, {}), true,
         "Bad format for given item. It must contain both the keys 'rune_id'"},
    };
    for (const Case& c : refused) {
        // A new capture for each case keeps a message logged by an earlier one from satisfying the
        // check.
        LogCapture log;
        auto result = c.consume ? runes_->ConsumeItem(c.item) : runes_->AddItem(c.item);
        EXPECT_FALSE(result.has_value()) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        }
    }
    // Count and events are as they were before the table, so no refused item was applied in part.
    EXPECT_EQ(runes_->GetRuneCount("RuneB"), 1);
    EXPECT_EQ(events_.size(), 3u);
}

// ---------------------------------------------------------------------------------------
// Crafting

class RuneCrafting : public Runes {
protected:
    // The base fixture is built first, so the rune model already exists here. 1000 gold covers
    // RuneC's price of 250, and the 20 diamonds set the limit for what a craft may offer to spend.
    RuneCrafting() {
        player_ = PlayerModel::instance();
        player_->AddGold(1000);
        player_->AddDiamonds(20);
    }

    PlayerModel* player_ = nullptr;
};

TEST_F(RuneCrafting, MissingIngredientsAreAllNamedInOneMessageAndNothingChanges) {
    Own({{"RuneA", 1}});
    LogCapture log;
    EXPECT_FALSE(runes_->RuneCraftingRecipeSatisfied("RuneC"));
    EXPECT_FALSE(runes_->CraftItem("RuneC", 0));
    // The recipe needs 2 RuneA, 1 RuneB and 1 RuneCMat. Owning 1 RuneA is too few and gets the
    // "enough shards" wording, while kinds not owned at all get the shorter one. All lines are
    // gathered before anything is logged.
    EXPECT_TRUE(log.Contains("You don't have enough shards of RuneA\nYou don't have RuneB\nYou don't have RuneCMat\n"));
    // Both calls above found the recipe unmet, yet there is one error: RuneCraftingRecipeSatisfied
    // only answers, and CraftItem does the reporting.
    EXPECT_EQ(log.OfLevel(LogLevel::Error).size(), 1u);
    EXPECT_EQ(runes_->GetRuneCount("RuneA"), 1);
    EXPECT_EQ(runes_->GetRuneCount("RuneC"), 0);
    EXPECT_EQ(player_->Gold(), 1000);
    EXPECT_TRUE(events_.empty());
}

TEST_F(RuneCrafting, ACraftIsSentWithNothingSpentUntilItsReplyAppliesTheTransaction) {
    Own({{"RuneA", 3}, {"RuneB", 1}, {"RuneCMat", 1}});
    EXPECT_TRUE(runes_->RuneCraftingRecipeSatisfied("RuneC"));
    LogCapture log;
    EXPECT_TRUE(runes_->CraftItem("RuneC", 5));
    // Counting by prefix shows that one craft queues exactly one request; a search for the text
    // alone would also pass if it were sent twice.
    EXPECT_EQ(std::count_if(log.messages.begin(), log.messages.end(),
                            [](const engine::LogMessage& m) { return m.text.starts_with("[ServerAPI]"); }),
              1);
    // The second argument of CraftItem goes out as "HC_to_spend". It is an offer to the server and
    // takes no diamonds from the player here.
    EXPECT_TRUE(log.Contains(R"([ServerAPI] POST /rune/craft/RuneC to Api queued; body )"
                             R"({"HC_to_spend":5})"));
    EXPECT_EQ(runes_->GetRuneCount("RuneA"), 3) << "nothing is spent before the server has priced it";
    EXPECT_EQ(runes_->GetRuneCount("RuneC"), 0);
    EXPECT_EQ(player_->Gold(), 1000);

    // The server's transaction grants the rune with its record id and spends the recipe and the gold.
    runes_->CraftItemCallbackHandler(Reply(200, R"({"transaction": {
        "reward": [{"item_type": "rune", "amount": 1, "model_object": {"id": "new-c", "rune_id": "RuneC"}}],
        "consumed": [{"item_type": "soft_currency", "amount": 250, "model_object": null},
                     {"item_type": "rune", "amount": 2, "model_object": {"rune_id": "RuneA"}},
                     {"item_type": "rune", "amount": 1, "model_object": {"rune_id": "RuneB"}},
                     {"item_type": "rune", "amount": 1, "model_object": {"rune_id": "RuneCMat"}}]}})"));
    EXPECT_EQ(runes_->GetRuneCount("RuneA"), 1);
    EXPECT_EQ(runes_->GetRuneCount("RuneB"), 0);
    EXPECT_EQ(runes_->GetRuneCount("RuneCMat"), 0);
    EXPECT_EQ(runes_->GetRuneCount("RuneC"), 1);
    EXPECT_EQ(runes_->GetRuneUuid("RuneC"), "new-c");
    // Rewards are applied before consumed items, each list in its own order, so RuneC comes first.
    // The gold entry raises no rune event.
    EXPECT_EQ(events_, (std::vector<std::string>{"RuneC", "RuneA", "RuneB", "RuneCMat"}));
    // 1000 less the 250 that the transaction lists as consumed.
    EXPECT_EQ(player_->Gold(), 750);
    EXPECT_EQ(player_->Diamond(), 20) << "the craft's price is the server's, in gold";
}

TEST_F(RuneCrafting, ACraftThePlayerCannotPayIsRefusedAndSpendsNothing) {
    Own({{"RuneA", 2}, {"RuneB", 1}, {"RuneCMat", 1}});
    struct Case {
        const char* name;
        int gold;
        int diamondsToSpend;
    };
    // The cases sit right at the limits: 249 is one below the price of 250, and 21 is one above
    // the 20 diamonds owned. The diamond cases have enough gold, so gold can't be the cause of
    // their refusal.
    const Case cases[] = {{"too little gold", 249, 0}, {"too few diamonds", 250, 21}, {"negative diamonds", 250, -1}};
    for (const Case& c : cases) {
        // Emptying the purse first makes the gold exactly c.gold, whatever the fixture or the
        // previous case left behind.
        player_->SpendGold(player_->Gold());
        player_->AddGold(c.gold);
        LogCapture log;
        EXPECT_FALSE(runes_->CraftItem("RuneC", c.diamondsToSpend)) << c.name;
        EXPECT_TRUE(log.Contains("Cannot pay for crafting RuneC")) << c.name;
        EXPECT_EQ(player_->Gold(), c.gold) << c.name;
    }
    EXPECT_EQ(player_->Diamond(), 20);
    EXPECT_EQ(runes_->GetRuneCount("RuneA"), 2);
    EXPECT_EQ(runes_->GetRuneCount("RuneC"), 0);
    EXPECT_TRUE(events_.empty());
}

TEST_F(RuneCrafting, RunesWithoutARecipeOrDataAreNotCrafted) {
    // RuneA is known but has no recipe, while RuneZ has no data at all; each stops the craft with
    // its own message.
    EXPECT_FALSE(runes_->CraftItem("RuneA", 0));
    EXPECT_TRUE(log_.Contains("Rune not a craftable item for: RuneA"));
    EXPECT_FALSE(runes_->CraftItem("RuneZ", 0));
    EXPECT_TRUE(log_.Contains("Rune base info not found for: RuneZ"));
    EXPECT_EQ(runes_->GetRuneCount("RuneA"), 0);
    EXPECT_EQ(player_->Gold(), 1000);
}

TEST_F(RuneCrafting, AFailedOrMalformedCraftReplyChangesNothing) {
    Own({{"RuneA", 3}, {"RuneB", 1}, {"RuneCMat", 1}});
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    // The refusal carries a well-formed reward, so only its status 400 keeps RuneC from being
    // granted. The others arrive with status 200 and must come to nothing because of their shape.
    const Case cases[] = {
        {"a refusal", 400, R"({"transaction": {"reward": [{"item_type": "rune", "amount": 1,
                              "model_object": {"id": "x", "rune_id": "RuneC"}}]}})"},
        {"no transaction", 200, R"({})"},
        {"a transaction that is no object", 200, R"({"transaction": 3})"},
        {"lists that are no lists", 200, R"({"transaction": {"reward": 1, "consumed": "gold"}})"},
        {"items without their fields", 200, R"({"transaction": {"reward": [{"amount": 1}, {"model_object": null}]}})"},
    };
    for (const Case& c : cases) {
        runes_->CraftItemCallbackHandler(Reply(c.status, c.body));
        EXPECT_EQ(runes_->GetRuneCount("RuneC"), 0) << c.name;
        EXPECT_EQ(runes_->GetRuneCount("RuneA"), 3) << c.name;
        EXPECT_EQ(runes_->GetRuneUuid("RuneC"), "") << c.name;
        EXPECT_EQ(player_->Gold(), 1000) << c.name;
    }
    EXPECT_TRUE(log_.Contains("Crafting Failed"));
    EXPECT_TRUE(events_.empty());
}

// ---------------------------------------------------------------------------------------
// Server and save file

TEST_F(Runes, ASyncReplacesTheHoldingsAndRaisesOnlyForChangedKinds) {
    Own({{"RuneA", 2}, {"RuneB", 5}, {"RuneC", 1}});
    // The list stands for everything owned: RuneC is absent and so removed, and the record without
    // a "rune_id" is skipped without spoiling the rest. RuneA stays at 2 and therefore raises
    // nothing.
    runes_->Sync(Json(R"({"rune": [
        {"id": "u-a", "rune_id": "RuneA", "amount": 2},
        {"id": "u-b", "rune_id": "RuneB", "amount": 3},
        {"id": "u-x", "amount": 9},
        {"id": "u-m", "rune_id": "RuneCMat", "amount": 4}]})"));
    EXPECT_EQ(runes_->RuneCount(), (RuneModel::RuneCounts{{"RuneA", 2}, {"RuneB", 3}, {"RuneCMat", 4}}));
    EXPECT_EQ(runes_->RuneUUID(), (RuneModel::RuneUUIDs{{"RuneA", "u-a"}, {"RuneB", "u-b"}, {"RuneCMat", "u-m"}}));
    EXPECT_EQ(events_, std::vector<std::string>{"RuneB"});  // RuneC vanished and RuneCMat appeared silently
}

TEST_F(Runes, ASyncWithoutARuneListLeavesTheHoldingsAsTheyAre) {
    Own({{"RuneA", 2}});
    // A grant of 0 leaves the count at 2 but attaches the record id, which lets the loop check
    // that both survive.
    runes_->AddItem(ServerRune("RuneA", 0, "u-a"));
    events_.clear();
    // One reply has no "rune" section and the other has an object where a list belongs. Reading
    // either as an empty list would wipe the holdings.
    for (const char* json : {R"({"player": {"level": 3}})", R"({"rune": {"RuneA": 0}})"}) {
        runes_->Sync(Json(json));
        EXPECT_EQ(runes_->GetRuneCount("RuneA"), 2) << json;
        EXPECT_EQ(runes_->GetRuneUuid("RuneA"), "u-a") << json;
    }
    EXPECT_TRUE(log_.Contains("rune in sync wasn't a list; runes unchanged"));
    EXPECT_TRUE(events_.empty());
}

TEST_F(Runes, AReloadAsksForEveryRuneAndItsReplyReplacesTheCountsOnlyWhenItSucceeded) {
    Own({{"RuneA", 2}});
    runes_->ReloadRuneCountFromServer();
    EXPECT_TRUE(log_.Contains("[ServerAPI] GET /rune to Api"));
    // The failed reply holds a valid empty list on purpose: applied by mistake, it would remove
    // RuneA.
    runes_->ReloadRuneCountCallbackHandler(Reply(503, R"({"rune": []})"));
    EXPECT_EQ(runes_->GetRuneCount("RuneA"), 2);
    // The amount replaces the count, so 2 becomes 7 and not 9.
    runes_->ReloadRuneCountCallbackHandler(Reply(200, R"({"rune": [{"id": "u", "rune_id": "RuneA", "amount": 7}]})"));
    EXPECT_EQ(runes_->GetRuneCount("RuneA"), 7);
    EXPECT_EQ(events_, std::vector<std::string>{"RuneA"});
}

TEST_F(Runes, CountsAndRecordIdsSurviveSaveAndLoad) {
    // Starting RuneC at 0 gives it a count but no record id; the AddItem that follows raises it to
    // 1 and supplies "u-c".
    Own({{"RuneA", 2}, {"RuneC", 0}});
    runes_->AddItem(ServerRune("RuneC", 1, "u-c"));
    SaveDict<ISavableGame> saved;
    runes_->Save(saved);
    // RuneA has no entry in "itemUUID" because it never received a record id. The exact text also
    // pins the key names that Load reads back.
    EXPECT_EQ(engine::ToJson(saved), R"({"itemCount":{"RuneA":2,"RuneC":1},"itemUUID":{"RuneC":"u-c"}})");

    // Copied before the restart, since the comparison is with a model fetched anew afterwards.
    RuneModel::RuneCounts counts = runes_->RuneCount();
    RestartWithRoot(fixture_);
    RuneModel* restarted = RuneModel::instance();
    // The save goes through JSON text and back, so values that only survive in memory would be
    // noticed.
    restarted->Load(SaveDict<ISavableGame>(Json(engine::ToJson(saved))));
    EXPECT_EQ(restarted->RuneCount(), counts);
    EXPECT_EQ(restarted->GetRuneUuid("RuneC"), "u-c");

    // Loading an empty save clears what the earlier load put in, instead of keeping it.
    restarted->Load(SaveDict<ISavableGame>());
    EXPECT_TRUE(restarted->RuneCount().empty());
    EXPECT_TRUE(restarted->RuneUUID().empty());
}

}  // namespace
