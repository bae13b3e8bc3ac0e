// The bundle panels and tiered bundles as a player meets them on the offline store: a hero's
// tier bought opens that hero's next tier only; the tiered panel's arrows from no choice; a
// bundle sold for gold; a milestone reached announces its bundle once, in the unlock popup;
// the limited-reward display's two states.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/BundlePanels.h"
#include "src/features/store/CashForBundleListItem.h"
#include "src/features/store/RewardTileWidgets.h"
#include "src/features/store/SequentialBundles.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/BundleProduct.h"
#include "src/model/Item.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/MilestoneUnlockModel.h"
#include "src/ui/heroes/HeroShardVisuals.h"
#include "tests/src/features/store/RewardScreenFixture.h"

namespace {

using rewardtest::RewardScreenTest;

std::string Shown(const engine::Handle<ZVText>& text) { return text && text->cachedText ? *text->cachedText : ""; }

class StoreBundlePanels : public RewardScreenTest {
protected:
    void OpenOfflineStore() {
        RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
        StoreModel::instance()->GetStoreList();
        Frames(10);
    }
    template <class T>
    static std::shared_ptr<T> Held(const std::string& productId) {
        for (const auto& product : StoreModel::instance()->GetProductsOfType<T>())
            if (product->ProductId == productId) return product;
        return nullptr;
    }
    SequentialBundleInfoPanel& TieredPanel() {
        auto container = Held<SequentialBundleContainer>("HeroTierBundles");
        if (!container) throw std::runtime_error("the offline store lists no tiered bundle");
        SequentialBundleInfoPanel* panel = PanelModel::instance()->CreateSequentialBundleInfoPanel(container);
        if (!panel) throw std::runtime_error("no tiered bundle panel");
        Frames(1);
        return *panel;
    }
};

TEST_F(StoreBundlePanels, BuyingAHerosTierOpensThatHerosNextTierAndLeavesTheOthersAtTheFirst) {
    OpenOfflineStore();
    SequentialBundleInfoPanel& panel = TieredPanel();
    ASSERT_EQ(panel.HeroButtons().size(), 3u) << "one button per hero of the container";
    ASSERT_TRUE(panel.HeroButtons()[1]->clickHandler->Click());
    ASSERT_EQ(panel.SelectedHero(), 1);
    CashForBundleListItem* tile = panel.bundleListItem.Get();
    ASSERT_NE(tile, nullptr);
    const auto* tier = dynamic_cast<const SequentialBundle*>(tile->Bundle());
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(tier->CurrentTier, 0);
    EXPECT_EQ(Shown(panel.tierText), ZVTool::Format(LocalizationModel::GetLocalizedString("SEQUENTIAL_BUNDLE_TIER"), 1));
    PlayerModel* player = PlayerModel::instance();
    player->AddDiamonds(tier->Cost() + 1);
    const int diamonds = player->Diamond();
    const int cost = tier->Cost();
    const engine::Handle<SequentialBundleInfoPanel> open(&panel);
    ASSERT_TRUE(tile->buyButton->Click());
    Frames(10);
    EXPECT_EQ(player->Diamond(), diamonds - cost);
    EXPECT_TRUE(!open || open->IsDestroyRequested()) << "the panel closes once its tier is bought";
    auto container = Held<SequentialBundleContainer>("HeroTierBundles");
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->Bundles.size(), 3u);
    EXPECT_EQ(container->Bundles[0]->CurrentTier, 0);
    EXPECT_EQ(container->Bundles[1]->CurrentTier, 1) << "the bought hero's next tier is on offer";
    EXPECT_GT(container->Bundles[1]->Cost(), cost);
    EXPECT_EQ(container->Bundles[2]->CurrentTier, 0);
}

TEST_F(StoreBundlePanels, TheArrowsWrapAndFromNoChoiceLeftPicksTheSecondHeroAndRightTheFirst) {
    OpenOfflineStore();
    SequentialBundleInfoPanel& left = TieredPanel();
    EXPECT_TRUE(left.IsHeroUnselected());
    ASSERT_TRUE(left.leftButton->Click());
    EXPECT_EQ(left.SelectedHero(), 1);
    left.DestroyPanel();
    Frames(1);
    SequentialBundleInfoPanel& right = TieredPanel();
    ASSERT_TRUE(right.rightButton->Click());
    EXPECT_EQ(right.SelectedHero(), 0);
    ASSERT_TRUE(right.leftButton->Click());
    EXPECT_EQ(right.SelectedHero(), 2) << "left of the first is the last";
}

TEST_F(StoreBundlePanels, ABundleForGoldTakesGoldAndTooLittleGoldBuysNothing) {
    OpenOfflineStore();
    auto bundle = Held<GameCurrencyBundleProduct>("PotionSatchelBundle");
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(bundle->currency, Currency::SoftCurrency);
    BundleInfoPanelScript* panel = PanelModel::instance()->CreateBundleInfoPanel(bundle);
    ASSERT_NE(panel, nullptr);
    CashForBundleListItem* tile = panel->bundleListItem.Get();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(Shown(tile->priceText), StoreModel::GetCurrencyTextSprite(Currency::SoftCurrency) + ZVTool::FormatLargeNumber(bundle->Cost()));

    PlayerModel* player = PlayerModel::instance();
    if (player->Gold() >= bundle->Cost()) player->SpendGold(player->Gold() - bundle->Cost() + 1);
    const int poor = player->Gold();
    ASSERT_TRUE(tile->buyButton->Click());
    Frames(10);
    EXPECT_EQ(player->Gold(), poor);
    EXPECT_EQ(bundle->TotalPurchases(), 0);
    EXPECT_NE(Front<AlertPanelScript>(), nullptr) << "too little gold says so";
    Front<AlertPanelScript>()->DestroyPanel();
    Frames(1);

    player->AddGold(bundle->Cost());
    const int gold = player->Gold();
    const int diamonds = player->Diamond();
    const engine::Handle<BundleInfoPanelScript> open(panel);
    ASSERT_TRUE(tile->buyButton->Click());
    Frames(10);
    EXPECT_EQ(player->Gold(), gold - bundle->Cost());
    EXPECT_EQ(player->Diamond(), diamonds) << "a gold bundle costs no diamonds";
    EXPECT_TRUE(!open || open->IsDestroyRequested()) << "the bundle's panel closes once it is bought";
}

TEST_F(StoreBundlePanels, ReachingAMilestoneOpensItsBundleInTheUnlockPopupOnce) {
    OpenOfflineStore();
    EXPECT_EQ(Held<BundleProduct>("LevelTenBundle"), nullptr) << "a milestone not yet reached is not listed";
    RaisePlayerLevel(10);
    Frames(20);
    auto* popup = Front<BundleUnlockPopupPanelScript>();
    ASSERT_NE(popup, nullptr) << "the level-up's store list announced the bundle";
    ASSERT_NE(popup->ShownTile(), nullptr);
    EXPECT_EQ(popup->ShownTile()->Bundle()->ProductId, "LevelTenBundle");
    EXPECT_EQ(Shown(popup->unlockMessage),
              ZVTool::Format(LocalizationModel::GetLocalizedString("MILESTONE_BUNDLE_UNLOCK_MESSAGE_PlayerLevel"), "10", ""));
    EXPECT_FALSE(MilestoneUnlockModel::instance()->IsPending());
    popup->DestroyPanel();
    Frames(1);
    StoreModel::instance()->GetStoreList();
    Frames(20);
    EXPECT_EQ(Front<BundleUnlockPopupPanelScript>(), nullptr) << "an announced milestone is not announced again";
}

TEST_F(StoreBundlePanels, ALimitedRewardShowsWhatIsLeftOrCompleteUnderItsOverlay) {
    engine::GameObject* made = engine::Templates::Instantiate(LimitedRewardDisplay::kTemplate, nullptr);
    ASSERT_NE(made, nullptr);
    auto* display = made->GetComponent<LimitedRewardDisplay>();
    display->Display(Item(ItemType::Gold, 2, ""));
    EXPECT_FALSE(display->overlay->ActiveSelf());
    EXPECT_EQ(Shown(display->amountText), ZVTool::Format(LocalizationModel::GetLocalizedString("AMOUNT_LEFT"), 2));
    EXPECT_EQ(display->innerBgSprite->color, LimitedRewardDisplay::innerBackgroundIncompleteColour);
    display->Display(Item(ItemType::Gold, 0, ""));
    EXPECT_TRUE(display->overlay->ActiveSelf());
    EXPECT_EQ(Shown(display->amountText), "COMPLETE");
    EXPECT_EQ(display->innerBgSprite->color, LimitedRewardDisplay::innerBackgroundCompleteColour);
}

}  // namespace
