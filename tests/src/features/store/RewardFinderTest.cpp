// The reward finder as the player meets it: opened from a hero's "Find shards" and a rune's
// find buttons, its progress section, the campaign stages it lists and recommends, the reward
// screen that brings the sought item forward while it is open, and the way it closes itself
// once the player owns enough, at once in the menus and only back in the menu after a battle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "src/app/GameController.h"
#include "src/features/campaign/StageListItem.h"
#include "src/features/store/BaseStageListItem.h"
#include "src/features/store/ChestInfoPanelScript.h"
#include "src/features/store/ChestStageListItem.h"
#include "src/features/store/RewardFindPanel.h"
#include "src/features/store/RewardInfoSection.h"
#include "src/features/store/DailyDealListItem.h"
#include "src/features/store/RewardItemScript.h"
#include "src/features/store/StoreStageListItem.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/features/heroes/ItemInfoPanelScript.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/RuneInfoPanel.h"
#include "src/features/heroes/RuneWidgets.h"
#include "tests/src/features/store/RewardScreenFixture.h"
#include "src/ui/AlertPanels.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/store/StorePanels.h"

namespace {

// Hero12's shards drop on the Heroic stages 6 to 10 of the first area and nowhere else.
constexpr const char* kFarmedHero = "Hero12";
constexpr int kFirstArea = 0;
// Both indices are zero-based and inclusive: stages 6 to 10 are indices 5 to 9, which makes 9 - 5
// + 1 = 5 stages that give the hero's shards.
constexpr int kFirstShardStage = 5, kLastShardStage = 9;
constexpr const char* kRune = "RuneVitalityRare";

// Adds what the finder tests share to the reward screens' fixture: opening a finder without going
// through a button, and reading its list back as object names, so that contents and order can be
// compared as plain strings.
class RewardFinderTest : public rewardtest::RewardScreenTest {
protected:
    // Null means that the front-most panel is not a finder, not that the finder is closed: with an
    // alert or a reward screen above it this returns null while the finder is still open.
    RewardFindPanel* Finder() const { return Front<RewardFindPanel>(); }

    // Without farmIndefinitely the finder closes itself once the required amount is owned, so
    // tests that need it to stay whatever the player owns pass true. The returned reference ends
    // with the panel; a test that outlives the closing keeps an engine::Handle instead.
    RewardFindPanel& OpenFinder(ItemType type, const std::string& id, int required, bool farmIndefinitely = false) {
        RewardFindPanel* finder = StorePanels::CreateRewardFindPanel(type, id, required, farmIndefinitely);
        // Throws because GoogleTest's ASSERT macros return from the function without a value and
        // so can't be used in one that returns a reference. The exception fails the running test.
        if (!finder) throw std::runtime_error("no reward finder");
        Frames(1);
        return *finder;
    }

    // Returns the model's own stage object, not a copy, so a test sees the state the finder reads.
    CampaignStageInfo& HeroicStage(int stageIndex) {
        MainCampaignModel* campaign = MainCampaignModel::instance();
        std::vector<CampaignStageInfo*> stages = campaign->GetStages(kFirstArea, DifficultyType::Heroic);
        // The cast turns a negative index into a huge unsigned number, so one comparison rejects
        // both ends: -1 fails it just as an index past the last stage does.
        if (size_t(stageIndex) >= stages.size()) throw std::runtime_error("no such Heroic stage");
        return *stages[size_t(stageIndex)];
    }

    /// A rune as the server grants it: its id and its record's uuid in the model object.
    static Item GrantedRune() {
        return Item(ItemType::Rune, 1, engine::Dictionary{{"rune_id", kRune}, {"id", "rune-uuid-1"}}, std::nullopt, {});
    }
    // Lists the rows in child order, which is the order the tests compare. Inactive children are
    // skipped, so a row that hid itself does not count as listed.
    static std::vector<std::string> RowNames(const RewardFindPanel& finder) {
        std::vector<std::string> names;
        for (engine::Transform* child : finder.stageListContainer->transform().Children())
            if (child->gameObject().ActiveSelf()) names.push_back(child->gameObject().Name());
        return names;
    }
    // Builds the name the finder gives a campaign row, "Stage" followed by the stage key's text.
    // The prefix and the key format must match the finder's own naming, or the list comparisons
    // fail.
    static std::string StageRow(int stageIndex) {
        return "Stage" + CampaignStageKey{kFirstArea, int(DifficultyType::Heroic), stageIndex}.ToString();
    }
};

// ---- opening it -----------------------------------------------------------------------------

TEST_F(RewardFinderTest, FindShardsOnAHeroBelowTheStarCapOpensTheFinderForItsNextStar) {
    HeroData& hero = Hero("Hero01");
    // Two shards are granted before the panel opens, so the count further down must start at 2
    // rather than 0.
    heroes->AddShards(hero.id(), 2);
    HeroInfoPanel* info = ::HeroPanels::CreateHeroInfoPanel(hero.id(), heroes->GetAllHeroes(), SelectedHeroOrigin::HeroGrid);
    ASSERT_NE(info, nullptr);
    Frames(1);
    Tap(*info->getShardsButton);
    Frames(1);

    RewardFindPanel* finder = Finder();
    ASSERT_NE(finder, nullptr) << "the button lists where the shards drop";
    // The requirement is asked of the model instead of being written as a number, so the test
    // keeps holding when the shard costs per star change.
    const int required = heroes->GetShardsRequirementForHero(hero);
    EXPECT_EQ(finder->Sought().itemType, ItemType::Shard);
    EXPECT_EQ(finder->Sought().itemId, hero.id());
    EXPECT_EQ(finder->Sought().requiredAmount, required);
    EXPECT_EQ(finder->title->text(), "Find shards");
    // The finder has one info section for shards and one for runes, and InfoSection returns the
    // one in use. Comparing the pointers shows which was chosen; the two checks after it show that
    // the other is hidden.
    ASSERT_EQ(finder->InfoSection(), finder->shardInfoSection.Get());
    EXPECT_TRUE(finder->shardInfoSection->gameObject().ActiveSelf());
    EXPECT_FALSE(finder->runeInfoSection->gameObject().ActiveSelf());
    EXPECT_EQ(finder->shardInfoSection->countText->text(), "2/" + std::to_string(required));
    EXPECT_EQ(finder->shardInfoSection->heroNameText->text(), hero.LocalizedName());
    Screenshot("reward-finder-shards");
}

TEST_F(RewardFinderTest, TheRuneFindButtonsOpenTheFinderForOneRuneOrForTheRecipesCount) {
    RuneInfoPanel* info = ::HeroPanels::CreateRuneInfoPanel(kRune);
    ASSERT_NE(info, nullptr);
    Frames(1);
    // Calls the button's handler directly, where the hero test above taps the button itself.
    info->FindRune();
    Frames(1);
    RewardFindPanel* finder = Finder();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->Sought().itemType, ItemType::Rune);
    EXPECT_EQ(finder->Sought().itemId, kRune);
    EXPECT_EQ(finder->Sought().requiredAmount, 1) << "the rune panel seeks one";
    EXPECT_EQ(finder->title->text(), "Find rune");
    ASSERT_EQ(finder->InfoSection(), finder->runeInfoSection.Get());
    EXPECT_EQ(finder->runeInfoSection->countText->text(), "0/1");
    // The name is compared with "RUNE_NAME_" plus the rune id. value_or turns an unset text into
    // an empty string, so a label that was not filled fails the comparison cleanly.
    EXPECT_EQ(finder->runeInfoSection->runeNameText->cachedText.value_or(""), std::string("RUNE_NAME_") + kRune);
    // No stage gives runes in the built-in campaign: the finder says so with the kind's word.
    EXPECT_TRUE(finder->noRewardFoundText->gameObject().ActiveSelf());
    EXPECT_NE(finder->noRewardFoundText->text().find("Rune"), std::string::npos) << finder->noRewardFoundText->text();
    EXPECT_FALSE(finder->recommendedBanner->gameObject().ActiveSelf());
    Screenshot("reward-finder-rune");
    // The first finder has to go before the ingredient is clicked. If it stayed, Finder() could
    // return it, and the check for a new panel would pass even when the click opened nothing.
    finder->DestroyPanel();
    Frames(1);

    engine::GameObject* made = engine::Templates::Instantiate(RuneCraftingIngredient::kTemplate);
    ASSERT_NE(made, nullptr);
    RuneCraftingIngredient& ingredient = *made->GetComponent<RuneCraftingIngredient>();
    // The 3 is what the finder is then asked to seek. The 1 does not reach it: the finder takes
    // the owned count from the rune model, which holds none yet, hence "0/3" and not "1/3".
    ingredient.Init(kRune, 3, 1);
    ingredient.ClickHandler();
    Frames(1);
    finder = Finder();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->Sought().requiredAmount, 3) << "an ingredient seeks what its recipe needs";
    EXPECT_EQ(finder->runeInfoSection->countText->text(), "0/3");
    // No frame runs between the grant and the check, so the section has to redraw during the
    // model's own notification. Two runes stay below the three sought, so closing on a reached
    // amount plays no part here.
    RuneModel::instance()->AddRune(2, kRune);
    EXPECT_EQ(finder->runeInfoSection->countText->text(), "2/3") << "the section follows the rune model";
}

TEST_F(RewardFinderTest, AKindOtherThanShardsOrRunesIsLoggedAndNamedWithTheGenericWord) {
    // An unsupported kind is not refused: the panel still opens, with a log entry and the generic
    // word. It has no info section, so code that calls InfoSection must be ready for null.
    RewardFindPanel& finder = OpenFinder(ItemType::Gold, "", 100);
    EXPECT_TRUE(log.Contains("RewardFindPanel does not support item type: Gold"));
    EXPECT_EQ(finder.InfoSection(), nullptr);
    EXPECT_NE(finder.noRewardFoundText->text().find("Reward"), std::string::npos) << finder.noRewardFoundText->text();
}

// ---- the progress -----------------------------------------------------------------------------

TEST_F(RewardFinderTest, TheProgressBarCountsOwnedAgainstRequiredAndIsFullOnceReached) {
    // Opened to farm indefinitely so that the finder stays while the test drives its section by
    // hand. Each case then calls Init with false, which brings the progress bar back.
    RewardFindPanel& finder = OpenFinder(ItemType::Rune, kRune, 1, true);
    RuneInfoSection& section = *finder.runeInfoSection;
    struct Case {
        int owned, required;
        const char* text;
        float fill;
    };
    // The fill is owned divided by required, held at 1: 2 of 4 gives 0.5, and 7 of 5 would give
    // 1.4 but shows a full bar while the text keeps the true 7. A requirement of 0 counts as
    // reached instead of being divided by. The 0/0 case must stay last, because the check after
    // the loop relies on the text it leaves.
    const Case cases[] = {{2, 4, "2/4", 0.5f}, {0, 3, "0/3", 0}, {7, 5, "7/5", 1}, {5, 5, "5/5", 1}, {0, 0, "0/0", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        section.Init(kRune, c.required, false);
        section.SetFindProgressBar(c.owned);
        EXPECT_EQ(section.countText->text(), c.text);
        EXPECT_FLOAT_EQ(FillOf(*section.barProgressSprite), c.fill);
    }
    // With the last argument true the section ignores progress. A redraw would write "1/4"; the
    // "0/0" still standing there comes from the last case of the loop and shows that neither call
    // touched the text.
    section.Init(kRune, 4, true);
    section.SetFindProgressBar(1);
    EXPECT_FALSE(section.barContainerGo->ActiveSelf()) << "farming without an end hides the progress";
    EXPECT_EQ(section.countText->text(), "0/0") << "a hidden bar is not redrawn";
}

// ---- the list ---------------------------------------------------------------------------------

TEST_F(RewardFinderTest, AMasteredStageIsRecommendedAndTheOthersLockedOnesIncludedAreListedUnderAll) {
    RewardFindPanel& finder = OpenFinder(ItemType::Shard, kFarmedHero, 10, true);
    EXPECT_EQ(finder.NumRecommendedItems(), 0) << "no stage is mastered yet";
    EXPECT_FALSE(finder.recommendedBanner->gameObject().ActiveSelf());
    // All five shard stages, 9 - 5 + 1, are listed although none has been won, so locked stages
    // count as well.
    EXPECT_EQ(finder.StageCount(), kLastShardStage - kFirstShardStage + 1);
    ASSERT_FALSE(RowNames(finder).empty());
    EXPECT_EQ(RowNames(finder).front(), "AllBanner") << "no spacer without a recommended group";

    // Winning a stage with every star unlocks the next one: the model's event rebuilds the list.
    MainCampaignModel* campaign = MainCampaignModel::instance();
    // The loop covers indices 0 to 6: the stages before the shard stages are won too, and then the
    // first two shard stages, 5 and 6. Both are mastered, but just the later one is to be
    // recommended, which tells "last mastered" apart from "every mastered".
    for (int stage = 0; stage <= kFirstShardStage + 1; ++stage) {
        campaign->UnlockStage(kFirstArea, int(DifficultyType::Heroic), stage, false);
        campaign->UpdateStarsInStage(HeroicStage(stage).StageKey, ServerVarsModel::MaxStarsPerStage, false);
    }
    Frames(1);
    EXPECT_EQ(finder.NumRecommendedItems(), 1);
    EXPECT_TRUE(finder.recommendedBanner->gameObject().ActiveSelf());
    // StageCount leaves the recommended row out: of the five shard stages one has moved up, so 9 -
    // 5 = 4 remain under the other banner.
    EXPECT_EQ(finder.StageCount(), kLastShardStage - kFirstShardStage);
    // With the loop below this gives the order 6, Spacer, AllBanner, 5, 7, 8, 9. Stage 5 is
    // mastered as well, yet it stands with the rest at its campaign place.
    std::vector<std::string> expected{StageRow(kFirstShardStage + 1), "Spacer", "AllBanner", StageRow(kFirstShardStage)};
    for (int stage = kFirstShardStage + 2; stage <= kLastShardStage; ++stage) expected.push_back(StageRow(stage));
    EXPECT_EQ(RowNames(finder), expected) << "the last mastered stage is recommended, the rest in campaign order";
    EXPECT_FALSE(finder.noRewardFoundText->gameObject().ActiveSelf());
    for (const auto& row : finder.CampaignRows()) {
        ASSERT_TRUE(row);
        EXPECT_FLOAT_EQ(row->transform().LocalScale().x, RewardFindPanel::listItemScale.x);
    }
    Screenshot("reward-finder-stages");

    // Counts every child, hidden ones included. Old rows that a rebuild merely switched off would
    // show up here, while RowNames would pass over them.
    const size_t rowsBefore = finder.stageListContainer->transform().Children().size();
    finder.Refresh();
    Frames(1);
    EXPECT_EQ(finder.stageListContainer->transform().Children().size(), rowsBefore)
        << "a rebuild replaces the rows, it never adds to them";
}

TEST_F(RewardFinderTest, StoreChestsThatGiveTheShardsAreListedOnlyOnceTheStoreIsOpen) {
    bool loaded = false;
    // The answer comes through a callback, possibly some frames later. The loop below runs frames
    // until it reports success, up to 600, which is ten seconds at the 60 frames a second that
    // RunSeconds reckons with; a reported failure leaves loaded false and ends in the assertion.
    StoreModel::instance()->GetStoreList([&](bool success) { loaded = success; });
    for (int frame = 0; frame < 600 && !loaded; ++frame) Frames(1);
    ASSERT_TRUE(loaded) << "the offline store lists its products";
    // Hero02's shards come from the free and the wood chests of the catalogue.
    auto chestRows = [](const RewardFindPanel& finder) {
        // rfind with position 0 can match at the start alone, so it serves as a "starts with"
        // test. Unlike RowNames this does not ask whether a row is active, so a hidden chest row
        // would count too.
        std::vector<std::string> rows;
        for (engine::Transform* child : finder.stageListContainer->transform().Children())
            if (child->gameObject().Name().rfind("Chest", 0) == 0) rows.push_back(child->gameObject().Name());
        return rows;
    };
    // The first half of the test means something only while the store is locked, so this
    // precondition is asserted before the finder opens.
    ASSERT_FALSE(StoreModel::instance()->IsStoreUnlocked());
    RewardFindPanel& locked = OpenFinder(ItemType::Shard, "Hero02", 10, true);
    EXPECT_TRUE(chestRows(locked).empty()) << "a locked store lists nothing";
    // The second finder is built afresh after the level rises, so the list it shows is made with
    // the store open. The reference to the first one must not be used from here on.
    locked.DestroyPanel();
    Frames(1);

    RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
    RewardFindPanel& open = OpenFinder(ItemType::Shard, "Hero02", 10, true);
    EXPECT_EQ(chestRows(open), (std::vector<std::string>{"ChestFreeChest", "ChestWoodChest"})) << "cheapest first";
    // Keeps the first chest row in child order, which is the free chest. The component is looked
    // for in the child's descendants as well, since the list child may be just a holder around the
    // row.
    const ChestStageListItem* row = nullptr;
    for (engine::Transform* child : open.stageListContainer->transform().Children())
        if (!row) row = child->gameObject().GetComponentInChildren<ChestStageListItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->baseStageListItem->stageName->cachedText.value_or(""), "STORE");
    Screenshot("reward-finder-chests");
    Tap(*row->baseStageListItem->battleButton);
    // RunSeconds(0.5) runs int(0.5 * 60) + 1 = 31 frames, time for the tap to open the chest panel
    // and bring it to the front.
    RunSeconds(0.5);
    ASSERT_NE(Front<ChestInfoPanelScript>(), nullptr) << "the row opens its chest's panel";
}

TEST_F(RewardFinderTest, DealsThatSellTheRuneAreRecommendedAsStoreRowsUntilBought) {
    // The level is raised first because a locked store lists nothing in the finder.
    RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
    // Both deals sell the same rune and differ in their Sold flag, so that flag must be what keeps
    // the second from getting a row. The first has no such key, which counts as not sold.
    StoreModel::instance()->ParseServerStoreList(engine::Dictionary{
        {"DailyDealSoftCurrency",
         engine::List{engine::Dictionary{{"ItemType", "Rune"}, {"ItemId", kRune}, {"Amount", 1}, {"Cost", 700}, {"UUID", "open"}},
                      engine::Dictionary{{"ItemType", "Rune"}, {"ItemId", kRune}, {"Amount", 2}, {"Cost", 900}, {"UUID", "sold"},
                                         {"Sold", true}}}}});
    RewardFindPanel& finder = OpenFinder(ItemType::Rune, kRune, 5, true);
    // The row component sits below the list child, and it is the child that gets switched off when
    // a deal is bought. Activity is therefore asked of the child and not of the row.
    std::vector<StoreStageListItem*> rows;
    for (engine::Transform* child : finder.stageListContainer->transform().Children())
        if (auto* row = child->gameObject().GetComponentInChildren<StoreStageListItem>(); row && child->gameObject().ActiveSelf())
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 1u) << "a sold deal gets no row";
    EXPECT_EQ(finder.NumRecommendedItems(), 1);
    EXPECT_TRUE(finder.recommendedBanner->gameObject().ActiveSelf());
    StoreStageListItem& row = *rows.front();
    EXPECT_EQ(row.baseStageListItem->stageName->cachedText.value_or(""), "STORE");
    EXPECT_EQ(row.baseStageListItem->battleButtonText->cachedText.value_or(""), "BUY");
    Screenshot("reward-finder-deal");
    RunSeconds(0.5);  // the panel has grown to its size
    Tap(*row.baseStageListItem->battleButton);
    RunSeconds(0.5);
    ItemInfoPanelScript* dealPanel = Front<ItemInfoPanelScript>();
    ASSERT_NE(dealPanel, nullptr) << "the row's button opens the deal's own panel";
    dealPanel->DestroyPanel();
    Frames(1);

    // Taken before the purchase is announced: this is the list child that holds the row, and its
    // active flag is what the purchase should clear.
    engine::GameObject& holder = row.transform().Parent()->gameObject();
    ASSERT_NE(row.GetDailyDealListItem(), nullptr);
    // Raises the purchase event by hand, so nothing is paid or granted and the test sees the
    // finder's reaction alone. No frame follows, so the row, the recommended count and the banner
    // must all change within the call.
    row.GetDailyDealListItem()->OnDealBought.Invoke();
    EXPECT_FALSE(holder.ActiveSelf()) << "the bought deal's row leaves the list";
    EXPECT_EQ(finder.NumRecommendedItems(), 0);
    EXPECT_FALSE(finder.recommendedBanner->gameObject().ActiveSelf());
    // Compares two truth values, so it fails both ways: when the text is hidden over an empty list
    // and when it shows although stages are still listed.
    EXPECT_EQ(finder.noRewardFoundText->gameObject().ActiveSelf(), finder.StageCount() == 0);
}

TEST_F(RewardFinderTest, ADealRowOfADealAlreadySoldHidesAtOnce) {
    auto sold = std::make_shared<DailyDealStoreProduct>(
        engine::Dictionary{{"ItemType", "Rune"}, {"ItemId", kRune}, {"Amount", 1}, {"Cost", 700}, {"Sold", true}}, "DailyDealSoftCurrency");
    // The row is made from its template with no finder around it, which shows that Init itself
    // hides a sold deal and does not depend on the list that holds it.
    engine::GameObject* made = engine::Templates::Instantiate(StoreStageListItem::kTemplate);
    ASSERT_NE(made, nullptr);
    made->GetComponent<StoreStageListItem>()->Init(sold, true);
    EXPECT_FALSE(made->ActiveSelf());
}

// ---- the reward screen while it is open -------------------------------------------------------

TEST_F(RewardFinderTest, WhileOpenTheRewardScreenBringsTheSoughtRuneForwardWithItsCount) {
    // The finder must be open before the reward screen is created, because the screen's order and
    // counts depend on it; the second half of the test repeats the creation without one.
    OpenFinder(ItemType::Rune, kRune, 4, true);
    // The rune is granted last of three. Finding it at index 1 therefore shows that it was moved
    // ahead of the diamonds.
    Grant grant = GrantItems({Item(ItemType::Gold, 50), Item(ItemType::Diamond, 3), GrantedRune()});
    MainQuestRewardPanelScript* screen = StorePanels::CreateRewardPanel({.rewards = grant.items});
    ASSERT_NE(screen, nullptr);
    const std::vector<Item>& items = screen->AllItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].itemType, ItemType::Rune) << "the sought item stands second";
    EXPECT_EQ(items[1].data.Contains(RewardItemScript::kItemCountFind), true);
    const RewardItemScript& tile = *screen->AllRewardEntries()[1];
    EXPECT_EQ(tile.inventoryText->cachedText.value_or(""), "1/4") << "owned against the count sought";
    EXPECT_TRUE(tile.inventoryDisplayContainerGO->ActiveSelf());
    screen->DestroyPanel();
    Frames(1);

    // Finder() works here because the reward screen above has just been destroyed, which leaves
    // the finder front-most again.
    Finder()->DestroyPanel();
    Frames(1);
    Grant again = GrantItems({Item(ItemType::Gold, 50), GrantedRune()});
    screen = StorePanels::CreateRewardPanel({.rewards = again.items});
    ASSERT_NE(screen, nullptr);
    for (const Item& item : screen->AllItems())
        EXPECT_FALSE(item.data.Contains(RewardItemScript::kItemCountFind)) << "no finder, nothing sought";
}

// ---- closing once enough is owned -------------------------------------------------------------

TEST_F(RewardFinderTest, OwningTheAmountClosesTheFinderAndTheClosablePopupsAboveIt) {
    HeroData& hero = Hero("Hero01");
    const int required = heroes->GetShardsRequirementForHero(hero);
    // Opened without farming indefinitely, since closing by itself is what this test is about.
    RewardFindPanel& finder = OpenFinder(ItemType::Shard, hero.id(), required);
    AlertPanelScript* above = AlertPanels::CreateAlertPanel({.title = "ERROR", .description = "ERROR"});
    ASSERT_NE(above, nullptr);
    Frames(1);
    // Stops one shard short, so the first frame must change nothing. The single shard added
    // afterwards reaches the amount exactly, which shows that the finder closes on equality and
    // does not wait for a surplus.
    heroes->AddShards(hero.id(), required - 1);
    Frames(1);
    EXPECT_EQ(Finder(), nullptr) << "the alert stays in front while the amount is short";
    EXPECT_EQ(Front<AlertPanelScript>(), above);
    heroes->AddShards(hero.id(), 1);
    Frames(1);
    // Both panels should be destroyed by now, so the loop compares addresses and reads nothing
    // through finder or above.
    for (PanelScript* panel : Panels().GetAllPanels(true)) {
        EXPECT_NE(panel, static_cast<PanelScript*>(&finder));
        EXPECT_NE(panel, static_cast<PanelScript*>(above));
    }
}

TEST_F(RewardFinderTest, ReachedInABattleTheFinderClosesOnlyBackInTheMenu) {
    HeroData& hero = Hero("Hero01");
    const int required = heroes->GetShardsRequirementForHero(hero);
    // A handle is used because it turns false when the panel is destroyed, so the test can ask
    // about the finder after it has closed. A plain reference could not be checked.
    engine::Handle<RewardFindPanel> finder(&OpenFinder(ItemType::Shard, hero.id(), required));
    GameController::instance()->ChangeGameState(GameState::CoreGame);
    heroes->AddShards(hero.id(), required);
    // One frame is enough for the finder to close in the menus, as the test above shows, so
    // surviving two means that the battle holds it back.
    Frames(2);
    ASSERT_TRUE(finder) << "a battle is running";
    // The reached amount is remembered as a scheduled close. Going back to the menu carries it
    // out, with no further shards needed to trigger it.
    EXPECT_TRUE(finder->CloseScheduled());
    GameController::instance()->ChangeGameState(GameState::Menu);
    Frames(1);
    EXPECT_FALSE(finder) << "back in the menu the finder closes";
}

TEST_F(RewardFinderTest, FarmingIndefinitelyTheFinderNeverClosesByItself) {
    HeroData& hero = Hero("Hero01");
    const int required = heroes->GetShardsRequirementForHero(hero);
    engine::Handle<RewardFindPanel> finder(&OpenFinder(ItemType::Shard, hero.id(), required, true));
    // Twice the requirement goes well past the point where an ordinary finder closes, and two
    // frames give it more time than that takes.
    heroes->AddShards(hero.id(), required * 2);
    Frames(2);
    EXPECT_TRUE(finder);
    EXPECT_FALSE(finder->shardInfoSection->barContainerGo->ActiveSelf());
}

}  // namespace

// ---- timed events ----------------------------------------------------------------------------

// The legendary-hero event gives its archmage's shards from its first stage on.
TEST_F(RewardFinderTest, APlayableEventsLastUnlockedStageIsRecommendedAndItsOtherStagesListed) {
    constexpr const char* kEvent = "legendary_archmage_trials";
    constexpr const char* kEventHero = "Hero15";
    GeneralizedEventModel* events = GeneralizedEventModel::instance();
    const GeneralizedEventModel::EventPtr event = events->GetEventInfo(kEvent);
    ASSERT_NE(event, nullptr);
    // Each entry pairs an event with those of its stages that give the shards. The test takes the
    // first entry's stages as the expected number of rows, so the event named above has to be the
    // one that comes first for this hero.
    const std::vector<std::pair<GeneralizedEventModel::EventPtr, std::vector<GeneralizedEventModel::StagePtr>>> giving =
        events->GetStagesWithXReward(ItemType::Shard, kEventHero);
    ASSERT_FALSE(giving.empty());
    const size_t eventStages = giving.front().second.size();
    // With two stages or more there is one to recommend and at least one left to list beside it.
    ASSERT_GE(eventStages, 2u);
    auto eventRows = [](const RewardFindPanel& finder) {
        std::vector<std::string> rows;
        for (const std::string& name : RowNames(finder))
            if (name.rfind("Event", 0) == 0) rows.push_back(name);
        return rows;
    };

    // Below the event's level every stage is listed (locked) and none is recommended.
    RewardFindPanel& early = OpenFinder(ItemType::Shard, kEventHero, 10);
    EXPECT_EQ(eventRows(early).size(), eventStages);
    EXPECT_EQ(early.NumRecommendedItems(), 0);
    early.DestroyPanel();
    Frames(3);

    // Reaching the event's level makes it playable with its first stage unlocked, so the last
    // unlocked stage is the first one.
    RaisePlayerLevel(event->UnlockLevel());
    RewardFindPanel& finder = OpenFinder(ItemType::Shard, kEventHero, 10);
    const std::vector<std::string> rows = eventRows(finder);
    // The total is the same as before: the recommended stage moves to the front and is not listed
    // a second time among the others.
    EXPECT_EQ(rows.size(), eventStages);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), std::string("Event") + kEvent + "_0_0") << "the unlocked first stage, recommended first";
    EXPECT_EQ(finder.NumRecommendedItems(), 1);
}
