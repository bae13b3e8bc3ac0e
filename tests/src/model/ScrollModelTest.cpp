/*
 * Exercises ScrollModel against the ScrollFixture document, and once against the game's own data:
 * the kinds of scroll, grants and consumption, sync, saving and the delayed write to disk. The
 * fixture records each change as a scroll id with the amount held afterwards, so a test can
 * compare events and holdings. Spending follows an all-or-nothing rule, for a single kind as well
 * as for a cost of several kinds. Tests that restart the instances must fetch the model again
 * before using it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "src/app/SaveModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/ScrollModel.h"
#include "tests/src/model/ItemTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::LogLevel;
using itemtest::Json;
using itemtest::New;
using itemtest::Old;
using testsupport::LogCapture;

/// A scroll item as the server sends it.
Item ServerScroll(const char* scrollID, int amount, const char* uuid = "srv-1") {
    // The model object names the kind under "scroll_id" and the record under "id"; the record id
    // becomes the uuid of a new holding.
    return Item(ItemType::Scroll, amount, engine::Dictionary{{"scroll_id", scrollID}, {"id", uuid}}, std::nullopt, {});
}

class Scrolls : public itemtest::DocumentTest {
protected:
    Scrolls() : DocumentTest("ScrollFixture") {
        scrolls_ = ScrollModel::instance();
        changes_ = scrolls_->ScrollChangeDelegate.Subscribe(
            [this](const std::string& id, int amount) { events_.emplace_back(id, amount); });
    }

    ScrollModel* scrolls_ = nullptr;
    engine::Subscription changes_;
    // Each pair holds the id and the new total, not the difference, in the order the changes were
    // raised.
    std::vector<std::pair<std::string, int>> events_;
};

// ---------------------------------------------------------------------------------------
// Static data

TEST_F(Scrolls, TheDocumentGivesEveryKindInOrderWithItsDefaults) {
    const auto& kinds = scrolls_->AllScrollBaseInfo();
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds[0].ToString(), "Scroll ID ScrollA, Rarity 1, SkinID scrollA");
    EXPECT_TRUE(kinds[0].isEnabled);
    // A disabled kind stays in the list; callers that care must look at isEnabled themselves.
    EXPECT_EQ(kinds[1].id, "ScrollB");
    EXPECT_FALSE(kinds[1].isEnabled);
    // ScrollC shows the defaults, rarity 0 and an empty skin, which is why the text ends after
    // "SkinID ".
    EXPECT_EQ(kinds[2].ToString(), "Scroll ID ScrollC, Rarity 0, SkinID ");
    EXPECT_TRUE(log_.Contains("Scroll ScrollBroken in \"Scrolls\" is not an object"));

    EXPECT_EQ(scrolls_->GetScrollRarity("ScrollB"), 3);
    EXPECT_EQ(scrolls_->GetScrollSkinID("ScrollB"), "scrollB");
    // The one error comes from the broken document entry, so the successful lookups above logged
    // none. The two lookups of ScrollZ then add one each, making 3.
    EXPECT_EQ(log_.OfLevel(LogLevel::Error).size(), 1u);
    // An unknown kind gives -1, which differs from the 0 of a known kind without a rarity.
    EXPECT_EQ(scrolls_->GetScrollRarity("ScrollZ"), -1);
    EXPECT_EQ(scrolls_->GetScrollSkinID("ScrollZ"), "");
    EXPECT_EQ(log_.OfLevel(LogLevel::Error).size(), 3u);
    EXPECT_TRUE(log_.Contains("Scroll not found for scroll ID ScrollZ"));
}

TEST_F(Scrolls, TheScrollsOfTheGameLoadWhole) {
    // Switches from the fixture to the game's own document, so an edit there that breaks an entry
    // fails here.
    RestartWithRoot(builtInRoot_);
    LogCapture log;
    ScrollModel* builtIn = ScrollModel::instance();
    ASSERT_FALSE(builtIn->AllScrollBaseInfo().empty());
    EXPECT_TRUE(log.OfLevel(LogLevel::Error).empty());
    int rarity = 0;
    for (const ScrollBaseInfo& kind : builtIn->AllScrollBaseInfo()) {
        // The counter is raised before each comparison, so rarities must run 1, 2, 3 and so on
        // without gaps or repeats.
        EXPECT_EQ(kind.rarity, ++rarity) << kind.id;  // one kind per rarity, in rarity order
        EXPECT_FALSE(kind.skinID.empty()) << kind.id;
    }
}

TEST_F(Scrolls, AMissingDocumentIsLoggedAndKnowsNoKinds) {
    // The folder has no document, so the model must come up empty and log an error instead of
    // failing.
    RestartWithRoot(fixture_ / "nowhere");
    LogCapture log;
    EXPECT_TRUE(ScrollModel::instance()->AllScrollBaseInfo().empty());
    EXPECT_TRUE(log.Contains("[ScrollModel] \"Scrolls\" is not a JSON object"));
}

// ---------------------------------------------------------------------------------------
// Adding and consuming

TEST_F(Scrolls, GrantsThroughTheRouterAddToTheHolding) {
    auto& router = *InventoryResponseHandler::instance();
    // Sent through the router, this also checks that item type "scroll" reaches this model, and
    // that the record id "stack-9" becomes the holding's uuid.
    GameTransaction first = router.Process(Json(R"({"transaction": {"reward": [
        {"item_type": "scroll", "amount": 3, "model_object": {"scroll_id": "ScrollA", "id": "stack-9"}}]}})"));
    ASSERT_EQ(first.rewardList.size(), 1u);
    EXPECT_EQ(Old(first.rewardList[0].manifest), 0);
    EXPECT_EQ(New(first.rewardList[0].manifest), 3);
    EXPECT_EQ(first.rewardList[0].manifest->id, "ScrollA");
    ASSERT_EQ(scrolls_->AllScrollData().size(), 1u);
    EXPECT_EQ(scrolls_->AllScrollData()[0].ToString(), "UUID stack-9, ScrollID ScrollA, Amount 3");

    // Adding by id alone raises the amount from 3 to 5 and leaves the uuid of the existing holding
    // as it was.
    scrolls_->AddScroll("ScrollA", 2);
    scrolls_->AddScroll("ScrollB", 1);  // a new holding takes the scroll id as its uuid
    EXPECT_EQ(scrolls_->GetScrollAmount("ScrollA"), 5);
    EXPECT_EQ(scrolls_->AllScrollData()[0].uuid, "stack-9");
    EXPECT_EQ(scrolls_->AllScrollData()[1].uuid, "ScrollB");
    EXPECT_EQ(events_, (std::vector<std::pair<std::string, int>>{{"ScrollA", 3}, {"ScrollA", 5}, {"ScrollB", 1}}));
}

TEST_F(Scrolls, ANegativeGrantLargerThanTheHoldingLeavesZero) {
    scrolls_->AddItem(ServerScroll("ScrollA", 4));
    // 4 - 10 would be -6, but the amount stops at 0. The manifest and the event both report that
    // 0.
    auto manifest = scrolls_->AddItem(ServerScroll("ScrollA", -10));
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(Old(manifest), 4);
    EXPECT_EQ(New(manifest), 0);
    EXPECT_EQ(events_.back(), (std::pair<std::string, int>{"ScrollA", 0}));
    EXPECT_EQ(scrolls_->GetScrollAmount("ScrollA"), 0);
}

TEST_F(Scrolls, AConsumptionThatCannotBePaidSpendsNothing) {
    scrolls_->AddItem(ServerScroll("ScrollA", 3));
    events_.clear();
    struct Case {
        const char* name;
        const char* scrollID;
        int amount;
        const char* logged;
    };
    // Unlike runes, where a shortfall empties the count, asking for 5 of 3 scrolls is refused
    // outright. Each refusal has its own message and raises no event.
    const Case cases[] = {
        {"more than held", "ScrollA", 5,
         "Trying to consume 5 scrolls but the player has 3 scrolls for scroll ID ScrollA"},
        {"never held", "ScrollB", 1,
         "Trying to consume scrolls for scroll ID ScrollB but the player has none of these scrolls in the dictionary!"},
        {"negative", "ScrollA", -2, "the amount must not be negative"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(scrolls_->ConsumeScrolls(c.scrollID, c.amount).has_value()) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
    EXPECT_EQ(scrolls_->GetScrollAmount("ScrollA"), 3);
    EXPECT_TRUE(events_.empty());

    // After the refusals an affordable request still works on the untouched amount: 3 - 2 = 1.
    auto paid = scrolls_->ConsumeItem(ServerScroll("ScrollA", 2));
    ASSERT_TRUE(paid.has_value());
    EXPECT_EQ(Old(paid), 3);
    EXPECT_EQ(New(paid), 1);
    EXPECT_EQ(paid->typeOfItem, ItemType::Scroll);
    EXPECT_EQ(events_, (std::vector<std::pair<std::string, int>>{{"ScrollA", 1}}));
}

TEST_F(Scrolls, ACostIsPaidWholeOrNotAtAll) {
    scrolls_->AddScroll("ScrollA", 5);
    scrolls_->AddScroll("ScrollB", 2);
    events_.clear();

    // A cost may come as a map or as a list of pairs. This one uses up ScrollB exactly, 2 of 2, so
    // a check for strictly more than the cost would fail here.
    const std::map<std::string, int> affordable = {{"ScrollA", 4}, {"ScrollB", 2}};
    const std::vector<std::pair<std::string, int>> neverHeld = {{"ScrollA", 1}, {"ScrollC", 1}};
    EXPECT_TRUE(scrolls_->HasEnoughScrolls(affordable));
    // An empty cost counts as affordable.
    EXPECT_TRUE(scrolls_->HasEnoughScrolls(std::map<std::string, int>{}));
    EXPECT_FALSE(scrolls_->HasEnoughScrolls(neverHeld));

    LogCapture log;
    // ScrollA comes first in the list and could be paid, yet it stays at 5. The whole cost is
    // therefore checked before the first scroll is taken; deducting while checking would lose one.
    EXPECT_FALSE(scrolls_->ConsumeScrolls(neverHeld));
    EXPECT_TRUE(log.Contains("scroll ID ScrollC but the player has none of these scrolls"));
    EXPECT_EQ(scrolls_->GetScrollAmount("ScrollA"), 5);
    EXPECT_TRUE(events_.empty());

    EXPECT_TRUE(scrolls_->ConsumeScrolls(affordable));
    EXPECT_EQ(scrolls_->GetScrollAmount("ScrollA"), 1);
    EXPECT_EQ(scrolls_->GetScrollAmount("ScrollB"), 0);
    EXPECT_EQ(events_, (std::vector<std::pair<std::string, int>>{{"ScrollA", 1}, {"ScrollB", 0}}));
    // The same cost can't be met twice, since 1 and 0 are now left against 4 and 2.
    EXPECT_FALSE(scrolls_->HasEnoughScrolls(affordable));
}

TEST_F(Scrolls, ItemsOfOtherKindsOrWithoutAScrollIdChangeNothing) {
    // The potion carries a valid scroll id, so it is the item type alone that rules it out.
    EXPECT_FALSE(scrolls_->AddItem(Item(ItemType::Potion, 1, "ScrollA")).has_value());
    EXPECT_FALSE(scrolls_->ConsumeItem(Item(ItemType::Gold, 1)).has_value());
    EXPECT_FALSE(scrolls_->AddItem(Item(ItemType::Scroll, 1)).has_value());
    EXPECT_TRUE(log_.Contains("A scroll item without a scroll id changes nothing"));
    EXPECT_TRUE(scrolls_->AllScrollData().empty());
    EXPECT_TRUE(events_.empty());
}

// ---------------------------------------------------------------------------------------
// Server and save file

TEST_F(Scrolls, ASyncReplacesTheHoldings) {
    scrolls_->AddScroll("ScrollC", 8);
    // The list mixes two good records with a text, a record without "scroll_id", a negative amount
    // and a repeated id. A bad record is skipped with a message while the others still count.
    scrolls_->Sync(Json(R"({"scroll": [
        {"id": "u1", "scroll_id": "ScrollA", "amount": 6},
        "not a record",
        {"id": "u2", "amount": 4},
        {"id": "u3", "scroll_id": "ScrollB", "amount": -3},
        {"id": "u4", "scroll_id": "ScrollA", "amount": 1}]})"));

    ASSERT_EQ(scrolls_->AllScrollData().size(), 2u);
    // The first record for ScrollA wins with 6; the later 1 neither replaces it nor is added.
    EXPECT_EQ(scrolls_->AllScrollData()[0].ToString(), "UUID u1, ScrollID ScrollA, Amount 6");
    // -3 is raised to 0, and the holding remains in the list with its uuid.
    EXPECT_EQ(scrolls_->AllScrollData()[1].ToString(), "UUID u3, ScrollID ScrollB, Amount 0");
    EXPECT_EQ(scrolls_->GetScrollAmount("ScrollC"), 0);
    EXPECT_TRUE(log_.Contains("Scroll data in scroll from sync wasn't a dictionary"));
    EXPECT_TRUE(log_.Contains("Scroll data in scroll from sync has no scroll_id"));
    EXPECT_TRUE(log_.Contains("Scroll ID ScrollA appears more than once in scroll from sync; the first is kept"));
}

TEST_F(Scrolls, ASyncWithoutAListOfScrollsLeavesTheHoldings) {
    scrolls_->AddScroll("ScrollA", 2);
    // A sync without a "scroll" section is normal and logs nothing, whereas a section of the wrong
    // type, null included, is an error. The holdings are kept either way.
    scrolls_->Sync(Json(R"({"player": {}})"));
    EXPECT_EQ(log_.OfLevel(LogLevel::Error).size(), 1u);  // the broken document entry only
    for (const char* section : {R"({"scroll": {"id": "u1"}})", R"({"scroll": null})", R"({"scroll": 3})"}) {
        LogCapture log;
        scrolls_->Sync(Json(section));
        EXPECT_EQ(log.OfLevel(LogLevel::Error).size(), 1u) << section;
        EXPECT_TRUE(log.Contains("scroll in sync wasn't a list!")) << section;
    }
    EXPECT_EQ(scrolls_->GetScrollAmount("ScrollA"), 2);
    // An empty list is a valid answer, meaning that no scrolls are held, so it does clear them.
    scrolls_->Sync(Json(R"({"scroll": []})"));
    EXPECT_TRUE(scrolls_->AllScrollData().empty());
}

TEST_F(Scrolls, HoldingsSurviveASaveAndLoad) {
    scrolls_->AddItem(ServerScroll("ScrollA", 3, "stack-1"));
    scrolls_->AddScroll("ScrollB", 7);
    SaveDict<ISavableGame> saved;
    scrolls_->Save(saved);
    // Each holding is stored under its scroll id. The exact text pins the key names and shows
    // ScrollB's uuid falling back to its id.
    EXPECT_EQ(engine::ToJson(engine::Value(saved)),
              R"({"allScrollData":{"ScrollA":{"UUID":"stack-1","ScrollID":"ScrollA","Amount":3},)"
              R"("ScrollB":{"UUID":"ScrollB","ScrollID":"ScrollB","Amount":7}}})");

    // Drops the old instances, so scrolls_ must not be used from here on and what is read next can
    // only come from the save.
    InstanceManager::Reset();
    ScrollModel* loaded = ScrollModel::instance();
    loaded->Load(saved);
    ASSERT_EQ(loaded->AllScrollData().size(), 2u);
    EXPECT_EQ(loaded->AllScrollData()[0].ToString(), "UUID stack-1, ScrollID ScrollA, Amount 3");
    EXPECT_EQ(loaded->GetScrollAmount("ScrollB"), 7);

    // Loading a save without scroll data empties the model instead of leaving the earlier
    // holdings.
    loaded->Load(SaveDict<ISavableGame>());
    EXPECT_TRUE(loaded->AllScrollData().empty());
}

TEST_F(Scrolls, AChangeReachesTheSaveFileOneSecondLater) {
    testsupport::TempFolder folder;
    // Points saving at a temporary folder before it is enabled, so no write lands in a real data
    // folder.
    engine::DataFolder::SetPath(folder.Path());
    SaveModel::EnableSaving();
    scrolls_->AddScroll("ScrollA", 2);
    engine_.RunFrames(30);
    scrolls_->ConsumeScrolls("ScrollA", 1);  // a newer request restarts the wait
    // 89 frames have passed since the first change but only 59 since the second. Nothing being
    // written yet shows that the wait was restarted; the next step is the 60th frame and completes
    // the second.
    engine_.RunFrames(59);
    EXPECT_EQ(SaveModel::GetSaveString(SaveCategory::ISavableGame), "");
    engine_.Step();
    // The single write holds the final amount, 2 - 1 = 1, so both changes are covered by it.
    EXPECT_NE(
        SaveModel::GetSaveString(SaveCategory::ISavableGame)
            .find(R"("ScrollModel":{"allScrollData":{"ScrollA":{"UUID":"ScrollA","ScrollID":"ScrollA","Amount":1}}})"),
        std::string::npos);
    // The path is set through a static call and would outlast this test, so it is cleared before
    // the temporary folder goes out of scope.
    engine::DataFolder::SetPath({});
}

}  // namespace
