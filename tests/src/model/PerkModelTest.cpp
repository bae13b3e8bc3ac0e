/*
 * Checks how PerkModel keeps one record per perk kind, from the static document through load, item
 * changes, server sync and save. Each test starts on the small fixture document, feeds the model
 * JSON or items, and reads the sorted holdings back as "id=amount" texts. Amount changes also
 * arrive through a delegate, whose calls the fixture gathers in events_, so some tests clear that
 * list after their setup. The load is what gives each known kind a record; before it, lookups find
 * nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/model/InventoryResponseHandler.h"
#include "src/model/PerkModel.h"
#include "tests/src/model/ItemTestSupport.h"

namespace {

using engine::LogLevel;
using itemtest::Json;
using itemtest::New;
using itemtest::Old;
using testsupport::LogCapture;

/// A perk item carrying the server's new absolute count.
Item PerkItem(const char* perkID, int updatedAmount, const char* uuid = "rec-1") {
    // The item's own amount stays 1 whatever the count is. The model reads updated_amount, so
    // PerkItem("PerkMedium", 3) means "now 3 held", for a grant and a spend alike.
    return Item(ItemType::Perk, 1, engine::Dictionary{{"perk_id", perkID}, {"id", uuid}}, std::nullopt,
                engine::Dictionary{{"updated_amount", updatedAmount}});
}

/// Perk id and amount of each record, in order.
std::vector<std::string> Amounts(const std::vector<PerkData>& records) {
    std::vector<std::string> out;
    for (const PerkData& record : records) out.push_back(record.PerkID() + "=" + std::to_string(record.amount));
    return out;
}

// perks_ is taken from instance() once, at construction. Tests that restart or reset the instances
// ask instance() again and leave perks_ alone from then on.
class Perks : public itemtest::DocumentTest {
protected:
    Perks() : DocumentTest("PerkFixture") {
        perks_ = PerkModel::instance();
        changes_ = perks_->PerkAmountChangedDelegate.Subscribe([this](const PerkData& record) {
            events_.push_back(record.PerkID() + "=" + std::to_string(record.amount));
        });
    }

    PerkModel* perks_ = nullptr;
    engine::Subscription changes_;
    std::vector<std::string> events_;
};

// ---------------------------------------------------------------------------------------
// Static data and loading

TEST_F(Perks, TheDocumentGivesEveryKindInOrderAndHoldingsWaitForTheLoad) {
    // The document order is not the value order: PerkHuge stands at index 1 here but last in the
    // ascending list below.
    const auto& kinds = perks_->AllPerkBaseInfo();
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds[1].perkID, "PerkHuge");
    EXPECT_EQ(kinds[1].xpAmount, 900);
    EXPECT_EQ(kinds[2].perkID, "PerkAlsoSmall");
    EXPECT_EQ(kinds[2].skinID, "");
    EXPECT_TRUE(log_.Contains("Perk PerkBroken in \"Perks\" is not an object"));
    EXPECT_EQ(perks_->GetPerkBaseInfo("PerkMedium")->rarity, 3);
    EXPECT_EQ(perks_->GetPerkBaseInfo("PerkBroken"), nullptr);

    EXPECT_EQ(perks_->GetPerkData("PerkSmall"), nullptr);
    LogCapture log;
    EXPECT_EQ(perks_->GetPerkAmount("PerkSmall"), 0);
    EXPECT_EQ(perks_->GetPerkUUID("PerkSmall"), "");
    EXPECT_EQ(log.OfLevel(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains("PerkSmall does not exist"));

    perks_->Load(SaveDict<ISavableGame>());
    EXPECT_EQ(Amounts(perks_->GetAllPerkData(true)),
              (std::vector<std::string>{"PerkSmall=0", "PerkAlsoSmall=0", "PerkMedium=0", "PerkHuge=0"}));
}

TEST_F(Perks, ADocumentThatIsNoObjectKnowsNoPerks) {
    RestartWithRoot(fixture_ / "nowhere");
    // The capture has to be open before instance() is called, because the failure is logged while
    // the new model is being made.
    LogCapture log;
    EXPECT_TRUE(PerkModel::instance()->AllPerkBaseInfo().empty());
    EXPECT_TRUE(log.Contains("[PerkModel] json failed to deserialize"));
}

TEST_F(Perks, ThePerksOfTheGameLoadWhole) {
    RestartWithRoot(builtInRoot_);
    LogCapture log;
    PerkModel* builtIn = PerkModel::instance();
    ASSERT_FALSE(builtIn->AllPerkBaseInfo().empty());
    EXPECT_TRUE(log.OfLevel(LogLevel::Error).empty());
    // Starting from 0 makes the first perk prove a positive value, and the strict comparison
    // allows no ties, so the built-in document must list its perks in rising value.
    int previousValue = 0;
    for (const PerkBaseInfo& kind : builtIn->AllPerkBaseInfo()) {
        EXPECT_GT(kind.xpAmount, previousValue) << kind.perkID;  // rarer perks are worth more
        EXPECT_FALSE(kind.skinID.empty()) << kind.perkID;
        previousValue = kind.xpAmount;
    }
}

TEST_F(Perks, HoldingsSurviveASaveAndLoadAgainstTheCurrentDocument) {
    // Three kinds of entry meet the load: PerkHuge with outdated base info, PerkRetired that the
    // document doesn't know, and PerkSmall with no base info. PerkMedium and PerkAlsoSmall are
    // absent and come back as 0.
    SaveDict<ISavableGame> saved(Json(R"({"allPerkData": {
        "PerkHuge": {"baseInfo": {"PerkID": "PerkHuge", "Rarity": 1, "XpAmount": 1, "SkinID": "old"}, "UUID": "h1", "Amount": 2},
        "PerkRetired": {"UUID": "r1", "Amount": 9},
        "PerkSmall": {"UUID": "s1", "Amount": 5}}})"));
    perks_->Load(saved);
    EXPECT_EQ(Amounts(perks_->GetAllPerkData(false)),
              (std::vector<std::string>{"PerkHuge=2", "PerkMedium=0", "PerkSmall=5", "PerkAlsoSmall=0"}));
    EXPECT_EQ(perks_->GetPerkData("PerkHuge")->XpAmount(), 900);  // re-bound to the document
    EXPECT_EQ(perks_->GetPerkUUID("PerkSmall"), "s1");
    EXPECT_EQ(perks_->GetPerkData("PerkRetired"), nullptr);

    SaveDict<ISavableGame> resaved;
    perks_->Save(resaved);
    // The reset makes the next instance() a new model, so the values checked after it must have
    // come through the saved section.
    InstanceManager::Reset();
    PerkModel* loaded = PerkModel::instance();
    loaded->Load(resaved);
    EXPECT_EQ(loaded->GetPerkAmount("PerkHuge"), 2);
    EXPECT_EQ(loaded->GetPerkUUID("PerkHuge"), "h1");
    EXPECT_EQ(loaded->GetPerkData("PerkMedium")->SkinID(), "perkMedium");
}

TEST_F(Perks, PerkListsAreOrderedByValueLessTheExcludedCounts) {
    perks_->Load(SaveDict<ISavableGame>(Json(R"({"allPerkData": {
        "PerkSmall": {"Amount": 4}, "PerkAlsoSmall": {"Amount": 6}, "PerkHuge": {"Amount": 1}}})")));
    // PerkAlsoSmall shows 6 - 2 = 4, and PerkUnknown, which is not held, adds no row.
    const PerkModel::PerkCounts excluded = {{"PerkAlsoSmall", 2}, {"PerkUnknown", 1}};
    EXPECT_EQ(Amounts(perks_->GetAllPerkData(true, &excluded)),
              (std::vector<std::string>{"PerkSmall=4", "PerkAlsoSmall=4", "PerkMedium=0", "PerkHuge=1"}));
    // The descending list is not the ascending one reversed: PerkSmall stays ahead of
    // PerkAlsoSmall in both, so equal values keep a fixed order. Amounts play no part in the
    // sorting.
    EXPECT_EQ(Amounts(perks_->GetAllPerkData(false, &excluded)),
              (std::vector<std::string>{"PerkHuge=1", "PerkMedium=0", "PerkSmall=4", "PerkAlsoSmall=4"}));
    EXPECT_EQ(perks_->GetPerkAmount("PerkAlsoSmall"), 6);  // the list holds copies
}

// ---------------------------------------------------------------------------------------
// Item changes

TEST_F(Perks, AnItemSetsTheAmountTheServerReports) {
    perks_->Load(SaveDict<ISavableGame>());
    auto granted = perks_->AddItem(PerkItem("PerkMedium", 7, "m7"));
    ASSERT_TRUE(granted.has_value());
    EXPECT_EQ(Old(granted), 0);
    EXPECT_EQ(New(granted), 7);
    EXPECT_EQ(granted->id, "PerkMedium");
    EXPECT_EQ(perks_->GetPerkUUID("PerkMedium"), "m7");

    const size_t pending = engine_.routines().Count();
    // A spend also carries the count that is left: 7 becomes 3 because the server says 3, not 7 -
    // 3 = 4.
    auto spent = perks_->ConsumeItem(PerkItem("PerkMedium", 3));
    EXPECT_EQ(engine_.routines().Count(), pending) << "a perk change asks for no save";
    ASSERT_TRUE(spent.has_value());
    EXPECT_EQ(New(spent), 3);
    EXPECT_EQ(events_, (std::vector<std::string>{"PerkMedium=7", "PerkMedium=3"}));

    // The router hands client-built perk items to the model.
    std::vector<Item> items = {PerkItem("PerkSmall", 2)};
    EXPECT_EQ(InventoryResponseHandler::instance()->ProcessItems(items).size(), 1u);
    EXPECT_EQ(perks_->GetPerkAmount("PerkSmall"), 2);
}

TEST_F(Perks, AnUnchangedAmountAnswersNothingAndRaisesNothing) {
    perks_->Load(SaveDict<ISavableGame>());
    perks_->AddItem(PerkItem("PerkSmall", 4));
    events_.clear();
    // A different record id does not make it a change; the amount alone decides.
    EXPECT_FALSE(perks_->AddItem(PerkItem("PerkSmall", 4, "rec-2")).has_value());
    EXPECT_FALSE(perks_->ConsumeItem(PerkItem("PerkSmall", 4)).has_value());
    EXPECT_TRUE(events_.empty());
}

TEST_F(Perks, BadPerkItemsChangeNothing) {
    perks_->Load(SaveDict<ISavableGame>());
    perks_->AddItem(PerkItem("PerkSmall", 4));
    events_.clear();
    LogCapture log;
    EXPECT_FALSE(perks_->AddItem(PerkItem("PerkGhost", 1)).has_value());
    EXPECT_TRUE(log.Contains("PerkBaseInfo <PerkGhost> does not exist."));
    // The item's own amount of 1 is no fallback: without updated_amount the spend is refused and
    // PerkSmall keeps its 4.
    Item noCount(ItemType::Perk, 1, engine::Dictionary{{"perk_id", "PerkSmall"}, {"id", "x"}}, std::nullopt, {});
    EXPECT_FALSE(perks_->ConsumeItem(noCount).has_value());
    EXPECT_TRUE(log.Contains("Perk item for <PerkSmall> has no updated_amount"));
    // The id names a real perk, but the item is a potion, and the type is what counts.
    EXPECT_FALSE(perks_->AddItem(Item(ItemType::Potion, 1, "PerkSmall")).has_value());
    EXPECT_EQ(perks_->GetPerkAmount("PerkSmall"), 4);
    EXPECT_TRUE(events_.empty());
}

// An item that comes before the load makes a record for its own kind alone, so the list has 1
// entry; the load then brings it to the 4 kinds of the document.
TEST_F(Perks, AnItemBeforeTheLoadCreatesItsHolding) {
    ASSERT_TRUE(perks_->AddItem(PerkItem("PerkHuge", 1)).has_value());
    EXPECT_EQ(perks_->GetAllPerkData(true).size(), 1u);
    perks_->Load(SaveDict<ISavableGame>());
    EXPECT_EQ(perks_->GetAllPerkData(true).size(), 4u);
}

// ---------------------------------------------------------------------------------------
// Server sync

TEST_F(Perks, ASyncWithPerksRebuildsTheHoldings) {
    perks_->Load(
        SaveDict<ISavableGame>(Json(R"({"allPerkData": {"PerkSmall": {"Amount": 4}, "PerkHuge": {"Amount": 2}}})")));
    // A list with a known perk replaces the holdings instead of merging: PerkSmall 4 and PerkHuge
    // 2 are not in it and fall to 0. PerkMedium takes 8 and m1 from its first record, and the
    // potion, the unknown perk and the bare string add nothing.
    perks_->Sync(Json(R"({"item": [
        {"item_type": "potion", "item_id": "ExperiencePotionTiny", "id": "p1", "amount": 3},
        {"item_type": "perk", "item_id": "PerkMedium", "id": "m1", "amount": 8},
        {"item_type": "perk", "item_id": "PerkMedium", "id": "m2", "amount": 1},
        {"item_type": "perk", "item_id": "PerkGhost", "id": "g1", "amount": 1},
        "noise"]})"));
    EXPECT_EQ(Amounts(perks_->GetAllPerkData(true)),
              (std::vector<std::string>{"PerkSmall=0", "PerkAlsoSmall=0", "PerkMedium=8", "PerkHuge=0"}));
    EXPECT_EQ(perks_->GetPerkUUID("PerkMedium"), "m1");
    EXPECT_TRUE(log_.Contains("Perk <PerkMedium> appears more than once in sync; the first record is kept"));
    EXPECT_TRUE(log_.Contains("PerkBaseInfo <PerkGhost> does not exist."));
}

TEST_F(Perks, ASyncWithoutPerksLeavesTheHoldings) {
    perks_->Load(SaveDict<ISavableGame>(Json(R"({"allPerkData": {"PerkSmall": {"Amount": 4}}})")));
    // None of these replies carries a perk in a list, and each must leave the 4 in place; taking
    // "no perks sent" for "no perks held" would wipe the holdings.
    const char* replies[] = {
        R"({"item": [{"item_type": "potion", "item_id": "ExperiencePotionTiny", "id": "p1", "amount": 3}]})",
        R"({"item": []})",
        R"({"player": {}})",
        R"({"item": {"item_type": "perk"}})",
    };
    for (const char* reply : replies) {
        perks_->Sync(Json(reply));
        EXPECT_EQ(perks_->GetPerkAmount("PerkSmall"), 4) << reply;
    }
    EXPECT_TRUE(log_.Contains("item in sync wasn't a list!"));
    // events_ was not cleared after the load, so this also shows that loading a save raises no
    // change event.
    EXPECT_TRUE(events_.empty());
}

}  // namespace
