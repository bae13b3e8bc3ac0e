// The inventory and the item information panel: the sections the starting save fills, the
// tiles following the models while open, the tabs, and what the information panel tells of
// each kind of item.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/BaseItem.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/features/heroes/HeroMenu.h"
#include "src/features/heroes/HeroShardVisuals.h"
#include "src/features/heroes/InventoryPanel.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/features/heroes/ItemInfoPanelScript.h"
#include "src/features/heroes/RuneWidgets.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"
#include "tests/src/features/heroes/ItemPanelFixture.h"
#include "tests/support/LogCapture.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// Opens the inventory and the item information panel in the running game and compares what they
// draw with the player, potion and hero models. The inventory fixture creates its panel in SetUp
// and lets the opening animation pass, so its tests start from a settled panel on the misc tab.
// Other tests reach the inventory by tapping through the hero menu, or open the information panel
// straight from a factory for a bundle, an inventory or a daily deal. Expected values are mostly
// read from the models, not written out, so they follow the starting save.
class Inventory : public heroitemtest::ItemPanels {
protected:
    void SetUp() override {
        ItemPanels::SetUp();
        panel = engine::Handle<InventoryPanel>(::HeroPanels::CreateInventoryPanel());
        ASSERT_TRUE(panel);
        Settle();
    }
    static PlayerModel& Player() { return *PlayerModel::instance(); }
    static std::string AmountOf(const InventoryTile& tile) { return tile.display->amountText->text(); }

    engine::Handle<InventoryPanel> panel;
};

TEST_F(Inventory, TheMiscTabShowsTheCurrencyPotionAndCollectionSectionsOfTheStartingSave) {
    std::vector<std::string> titles;
    for (const auto& section : panel->Sections()) {
        titles.push_back(section->titleText->text());
        EXPECT_TRUE(section->gameObject().ActiveInHierarchy()) << "the misc tab shows first";
    }
    // The order matters as well as the names, because the potion tiles are later fetched from the
    // section at index 1.
    EXPECT_EQ(titles, (std::vector<std::string>{"Currency", "Potions", "Collection"}));

    InventoryTile* gold = panel->CurrencyTile(ItemType::Gold);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(AmountOf(*gold), ZVTool::FormatLargeNumber(Player().Gold()));
    EXPECT_EQ(gold->IsFaded(), Player().Gold() == 0);

    // Every enabled potion, least xp first, faded while none is owned; a disabled one has no tile.
    const std::vector<PotionData> potions = PotionModel::instance()->GetAllPotionData(true);
    ASSERT_FALSE(potions.empty());
    const auto& potionTiles = panel->Sections()[1]->ItemGridTransform()->transform().Children();
    ASSERT_EQ(potionTiles.size(), potions.size());
    // Tiles and models are compared by index, so a tile in the wrong place fails just as a wrong
    // amount does. The size check above must be fatal, or this loop could read past the last tile.
    for (size_t i = 0; i < potions.size(); ++i) {
        const InventoryTile* tile = potionTiles[i]->gameObject().GetComponent<InventoryTile>();
        EXPECT_EQ(tile->ShownItem().itemId, potions[i].PotionID());
        EXPECT_EQ(AmountOf(*tile), std::to_string(potions[i].Amount));
        EXPECT_EQ(tile->IsFaded(), potions[i].Amount == 0) << potions[i].PotionID();
    }
    EXPECT_EQ(panel->PotionTile("ExperiencePotionSupreme"), nullptr) << "disabled in the document";
    EXPECT_NE(panel->CurrencyTile(ItemType::CampaignMedal), nullptr);
    EXPECT_NE(panel->CurrencyTile(ItemType::QuestPoint), nullptr);
    Shot("inventory-panel");
}

TEST_F(Inventory, TappingATileOpensItsInformationWithoutTheOwnedCount) {
    // The first enabled potion is sure to have a tile, whether or not the save owns any of it.
    InventoryTile* tile = panel->PotionTile(PotionModel::instance()->GetAllPotionData(true).front().PotionID());
    ASSERT_NE(tile, nullptr);
    Tap(*tile->button);
    Settle();
    auto* info = dynamic_cast<ItemInfoPanelScript*>(Front());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->rewardItem->Type(), ItemType::Potion);
    EXPECT_FALSE(info->amountOwnedText->gameObject().ActiveSelf()) << "the inventory already shows the count";
    EXPECT_FALSE(info->buyButton->gameObject().ActiveSelf());
    // The child count is checked as exactly one, so a second row added by mistake would fail here
    // too.
    ASSERT_EQ(info->extraInfoGO->transform().ChildCount(), 1) << "the potion's xp row";
    Shot("item-info-panel");
}

TEST_F(Inventory, GoldChangesRedrawItsTileWhileQuestPointsKeepTheirFirstValue) {
    InventoryTile* gold = panel->CurrencyTile(ItemType::Gold);
    InventoryTile* questPoints = panel->CurrencyTile(ItemType::QuestPoint);
    // The text is copied before anything changes, as the tile itself can't tell later what it
    // showed at first.
    const std::string questPointsShown = AmountOf(*questPoints);

    // Spending exactly the balance brings the gold to 0 whatever the save held, which also makes
    // 1250 the whole total after the next step. No frame runs between a change and its checks, so
    // the tile must redraw within the call.
    Player().SpendGold(Player().Gold());
    EXPECT_TRUE(gold->IsFaded());
    EXPECT_EQ(AmountOf(*gold), "0");
    Player().AddGold(1250);
    EXPECT_FALSE(gold->IsFaded());
    EXPECT_EQ(AmountOf(*gold), ZVTool::FormatLargeNumber(1250));

    // The points are added to the model while the panel is open, yet the tile is expected to keep
    // the text copied above.
    Player().AddQuestPoints(Item(ItemType::QuestPoint, 5));
    EXPECT_EQ(AmountOf(*questPoints), questPointsShown);
}

TEST_F(Inventory, TheRunesTabHidesTheMiscSectionsAndScrollsToTheTop) {
    // The list is first moved to 0, the far end, so that the 1 expected after the tab change can't
    // be a position it simply never left.
    panel->scrollListScrollRect->SetVerticalNormalizedPosition(0);
    TapNamed(*panel, "RunesTab");
    // ActiveInHierarchy also counts a section as hidden when it is one of its parents that is
    // switched off.
    for (const auto& section : panel->Sections()) EXPECT_FALSE(section->gameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(panel->scrollListScrollRect->VerticalNormalizedPosition(), 1);
    TapNamed(*panel, "MiscTab");
    for (const auto& section : panel->Sections()) EXPECT_TRUE(section->gameObject().ActiveInHierarchy());
}

// ---- the way in -----------------------------------------------------------------------------

class InventoryFromTheHeroTab : public testsupport::HeroScreenTest {};

TEST_F(InventoryFromTheHeroTab, TheHeroMenusInventoryButtonOpensTheInventory) {
    Tap(*TabMenu::instance()->Button(Tab::Hero)->button);
    Frames(30);  // the page slides in
    HeroMenu* menu = HeroMenu::OfTabMenu();
    ASSERT_NE(menu, nullptr);
    Tap(*menu->inventoryButton);
    Frames(15);
    const std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
    ASSERT_FALSE(open.empty());
    // The last panel in the list is the front-most one, so the inventory must have opened on top
    // and not merely exist.
    auto* inventory = dynamic_cast<InventoryPanel*>(open.back());
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->Sections().size(), 3u);
}

// ---- the information panel by kind -------------------------------------------------------------

using ItemInformation = heroitemtest::ItemPanels;

TEST_F(ItemInformation, ABundlesPotionShowsTheOwnedCountAndItsXp) {
    // The potion is taken as a copy before the panel opens, and serves as the source of the
    // expected count and xp.
    const PotionData potion = PotionModel::instance()->GetAllPotionData(true).front();
    ItemInfoPanelScript* info =
        ::HeroPanels::CreateItemPanelScriptWithBundle(Item(ItemType::Potion, 3, potion.PotionID()), std::nullopt);
    ASSERT_NE(info, nullptr);
    Settle();
    // The number is what the player owns, not the 3 potions that the bundle contains.
    EXPECT_EQ(info->amountOwnedText->text(), "You own " + std::to_string(potion.Amount));
    ASSERT_EQ(info->extraInfoGO->transform().ChildCount(), 1);
    const auto* row = info->extraInfoGO->transform().GetChild(0)->gameObject().GetComponent<RuneStatItem>();
    EXPECT_EQ(row->nameText->text(), "Experience");
    EXPECT_EQ(row->valueText->text(), std::to_string(potion.XpAmount()));
}

TEST_F(ItemInformation, AHeroShardFillsTheBarByTheShardsTheNextStarNeeds) {
    HeroData* hero = HeroModel::instance()->GetAllUnlockedHeroes().front();
    const int required = HeroModel::instance()->GetShardsRequirementForHero(*hero);
    // With a requirement of 1, half of it would be 0 and the partly filled case would test an
    // empty bar.
    ASSERT_GT(required, 1);
    // One value lies below the requirement and one above it: a requirement of 10 gives 5 and 13.
    for (const int shards : {required / 2, required + 3}) {
        hero->SetShards(shards);
        ItemInfoPanelScript* info =
            ::HeroPanels::CreateItemPanelScriptWithInventory(Item(ItemType::Shard, 1, hero->id()), std::nullopt);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->shardInventoryGO->ActiveSelf());
        EXPECT_FALSE(info->descriptionTextContainer->ActiveSelf());
        // The text isn't capped as the bar is: 13 shards of 10 read "Shards: 13/10" while the fill
        // stays at 1.
        EXPECT_EQ(info->shardAmountText->text(),
                  "Shards: " + std::to_string(shards) + "/" + std::to_string(required));
        const float fill = shards >= required ? 1.f : float(shards) / float(required);
        EXPECT_FLOAT_EQ(info->inventoryFillBar->transform().LocalScale().x, fill);
        // What is drawn starts at the bar's left end and covers the filled share of it.
        const engine::Rect bar = info->inventoryFillBar->transform().Parent()->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
        const auto* drawn = info->inventoryFillBar->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(drawn, nullptr);
        // The centre of the drawn part lies half its own width from the left end. A bar at x 2 and
        // 4 wide, filled by 0.5, is drawn from 2 to 4, so its centre is 2 + 4 * 0.5 / 2 = 3.
        EXPECT_NEAR(drawn->transform().Position().x, bar.x + bar.width * fill / 2, 1e-3f);
        EXPECT_TRUE(info->skillsContainer->ActiveSelf()) << "a hero's shards show its skills";
        // The panel is closed and one frame run before the second amount opens its own.
        info->DestroyPanel();
        Engine().Step();
    }
}

TEST_F(ItemInformation, AShardIsNamedByItsHeroAndAnUnknownHeroByItsId) {
    const HeroData* hero = HeroModel::instance()->GetAllUnlockedHeroes().front();
    const std::string name = BaseItem::GetLocalizedDisplayName(ItemType::Shard, hero->id());
    EXPECT_EQ(name, hero->LocalizedName());
    EXPECT_FALSE(name.empty());
    // rfind with position 0 looks only at the start of the string, so this fails just when the
    // name still begins with the raw id's prefix.
    EXPECT_NE(name.rfind("HERO_NAME_", 0), 0u) << "the name is localized: " << name;
    ItemInfoPanelScript* info =
        ::HeroPanels::CreateItemPanelScriptWithInventory(Item(ItemType::Shard, 1, hero->id()), std::nullopt);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->itemNameText->text(), name);
    // The hero's portrait draws over its rarity's border, which is a filled backing.
    ASSERT_TRUE(info->rewardItem);
    const auto* shard = info->rewardItem->gameObject().GetComponentInChildren<HeroShardVisualsScript>();
    ASSERT_TRUE(shard && shard->heroImage && shard->shardBorder);
    // The later sibling is the one drawn on top, so the portrait needs the higher index.
    EXPECT_GT(shard->heroImage->transform().SiblingIndex(), shard->shardBorder->transform().SiblingIndex());

    testsupport::LogCapture log;
    EXPECT_EQ(BaseItem::GetLocalizedDisplayName(ItemType::Shard, "HeroNobody"), "HeroNobody");
    EXPECT_TRUE(log.Contains("HeroNobody"));
}

TEST_F(ItemInformation, AnOffersBuyButtonRunsItsActionAndClosesThePanel) {
    int bought = 0;
    // The panel is held in a handle because the tap below destroys it; the handle then tests
    // false, where a raw pointer would be left dangling.
    engine::Handle<ItemInfoPanelScript> info(::HeroPanels::CreateItemPanelScriptWithDailyDeal(
        Item(ItemType::Gold, 500), "GOLD", "SHOP_GOLD_DESC", [&] { ++bought; }, "", std::nullopt));
    ASSERT_TRUE(info);
    Settle();
    // The factory was given a text id, and the panel must show the sentence it stands for.
    EXPECT_EQ(info->itemDescText->text(), "Gold pays for ranks, stars, skills and crafted runes.");
    TapNamed(*info, "BuyButton");
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(info);
}

}  // namespace
