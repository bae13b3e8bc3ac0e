#pragma once
// The panels of the features that the toolkit opens (the top bar's profile, the options'
// gauntlet potions, the store's diamond packs, reward screen and milestone bundle), by their ids
// in the panel registry: each feature registers its builder from its Register...Panels().

#include <memory>

#include "src/foundation/GameType.h"
#include "src/foundation/PanelRegistry.h"
#include "src/foundation/MilestoneUnlockCriteria.h"
#include "src/ui/RewardPanelRequest.h"

class BundleProduct;
class PlayerInfo;

/// A player's profile: `spawnedFromGuild` shows the officer buttons, `teamTypeToShow`
/// (MainGame or Tournament) picks the team shown.
struct PlayerProfileRequest {
    const PlayerInfo* playerInfo = nullptr;
    bool spawnedFromGuild = false;
    GameType teamTypeToShow = GameType::MainGame;
};

/// The announcement of the milestone bundle `product` that `criteria` unlocked.
struct BundleUnlockRequest {
    std::shared_ptr<BundleProduct> product;
    MilestoneUnlockCriteria criteria;
};

namespace UiPanelIds {
inline constexpr PanelId<PlayerProfileRequest> kPlayerProfile{"PlayerProfile"};               // features/heroes
inline constexpr PanelId<NoPanelArgs> kGauntletPotionsInventory{"GauntletPotionsInventory"};  // features/gauntlet
inline constexpr PanelId<NoPanelArgs> kDiamondPurchase{"DiamondPurchase"};                     // features/store
inline constexpr PanelId<RewardPanelRequest> kRewardScreen{"RewardScreen"};                    // features/store
inline constexpr PanelId<BundleUnlockRequest> kBundleUnlockPopup{"BundleUnlockPopup"};         // features/store
}  // namespace UiPanelIds
