#pragma once
// The store's panels: the special offers, bundles, the reward screens, the reward finder,
// chests and the diamond packs. Each returns the panel component, or null when the panel could
// not be made.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/model/ItemType.h"
#include "src/net/ServerAPI.h"

class AdChestInfoPanelScript;
class BundleInfoPanelScript;
class BundlePopupPanelScript;
class BundleProduct;
class BundlePurchasePanelScript;
class BundleUnlockPopupPanelScript;
class ChestContentsItem;
class ChestContentsItemDisplayPanelScript;
class ChestInfoPanelScript;
class ChestProduct;
class DailyLoginPanelScript;
class DiamondPurchasePanelScript;
class MainQuestRewardPanelScript;
struct MilestoneUnlockCriteria;
class PlayerLevelUpRewardPanelScript;
class RewardFindPanel;
struct RewardPanelRequest;
class RewardPool;
class RewardPoolInfoPanelScript;
class RewardPoolsInfoPanelScript;
class RewardPreviewPanelScript;
class SequentialBundleContainer;
class SequentialBundleInfoPanel;
class SpecialOffersStorePanel;
class Item;
class PanelScript;

namespace StorePanels {

/// The special offers: the catalogue's special-offers tabs in a panel of their own.
SpecialOffersStorePanel* CreateSpecialOffersPanel();
/// The real-money bundles still on sale, one at a time; it closes itself when there is none.
BundlePopupPanelScript* CreateBundlePopupPanel();
/// One bundle in a larger tile; it closes once that bundle is bought.
BundleInfoPanelScript* CreateBundleInfoPanel(std::shared_ptr<BundleProduct> bundleProduct);
/// The announcement of the milestone bundle `product` that `milestoneUnlockCriteria` unlocked.
BundleUnlockPopupPanelScript* CreateUnlockBundlePopupPanel(std::shared_ptr<BundleProduct> product,
                                                           const MilestoneUnlockCriteria& milestoneUnlockCriteria);
/// A bundle's items over a buy button showing `price`, which runs `buyHandler` and closes
/// (the product id is not used).
BundlePurchasePanelScript* CreateBundlePurchasePanelScript(const std::string& price, std::function<void()> buyHandler,
                                                           const std::string& productID,
                                                           const std::vector<Item>& items);
/// The tiered bundle's heroes to choose from and the chosen hero's tier to buy.
SequentialBundleInfoPanel* CreateSequentialBundleInfoPanel(std::shared_ptr<SequentialBundleContainer> bundles);
/// An empty preview of reward tiles; its owner adds the tiles.
RewardPreviewPanelScript* CreateRewardPreviewPanel(const std::string& levelID, std::function<void()> onConfirm);
/// The reward screen with the granted items; null, logged, for an empty list.
MainQuestRewardPanelScript* CreateRewardPanel(RewardPanelRequest request);
/// The panel that closes a battle with `result`, waiting for its content.
PanelScript* CreateEndGameRewardPanel(ServerAPI::CoreGame::ResultEnum result);
/// The levels gained, their unlocks and rewards; `onCollectCallback` runs on collect.
PlayerLevelUpRewardPanelScript* CreatePlayerLevelUpRewardPanel(int previousLevel, int currentLevel,
                                                               const std::vector<Item>& rewardList,
                                                               std::function<void()> onCollectCallback,
                                                               bool shouldFlyItems);
/// The stages and offers that give the item (Shard with a hero id, Rune with a rune id),
/// with the progress toward `numRequired`; it closes itself once that many are owned
/// unless `shouldFarmIndefinitely`.
RewardFindPanel* CreateRewardFindPanel(ItemType itemType, const std::string& id, int numRequired,
                                       bool shouldFarmIndefinitely);
/// The chest product's panel: its contents, prices, free collection and bonus.
ChestInfoPanelScript* CreateChestInfoPanelScript(std::shared_ptr<ChestProduct> chestProduct);
/// The items of one reward pool with their chances; titled "BONUS_REWARDS_TITLE" for a
/// bonus pool, else `productLocalizationKey`.
RewardPoolInfoPanelScript* CreateRewardPoolInfoPanel(const std::string& productLocalizationKey,
                                                     const RewardPool& rewardPool, bool isBonusPool);
/// The ad chest's tiers, its next reward and its watch button.
AdChestInfoPanelScript* CreateAdChestInfoPanelScript(std::shared_ptr<ChestProduct> chestProduct);
/// The rows of several reward pools (a chest's bonus pools), titled as the pool panel is.
RewardPoolsInfoPanelScript* CreateRewardPoolsInfoPanel(const std::string& productLocalizationKey,
                                                       const std::vector<RewardPool>& rewardPools, bool isBonusPool);
/// The amounts one item of a pool comes in, each with its chance.
ChestContentsItemDisplayPanelScript* CreateChestContentsItemDisplayPanel(const ChestContentsItem& chestContentsItem);
/// The diamond packs for real money (src/features/store/StorePopupHooks.cpp); null, with the
/// pending purchase confirmed again, while the platform holds one.
DiamondPurchasePanelScript* CreateDiamondPurchasePanel();
/// The month's login calendar, its claim button and the reward in focus
/// (src/features/store/DailyLoginPanelScript.cpp).
DailyLoginPanelScript* CreateDailyLoginPanel();

}  // namespace StorePanels

/// Registers the store's panels that the folders below open by id (the reward screens, the
/// diamond packs, the milestone bundle, the login calendar, the end-of-battle panel); the
/// composition calls it.
void RegisterStorePanels();
