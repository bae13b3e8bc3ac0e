#pragma once
// The battle pass's track panel: one row per tier of the season, each with its free and
// premium rewards, the claim buttons of what is claimable and, on the row after the current
// tier, the skip for diamonds; then the gold chest row and the claim-all footer. The panels
// read BattlePassModel and change nothing themselves: every change comes back through its
// events. The rows are made once, from the track of the moment the panel opens.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/BattlePassTrack.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
class CostContainerScript;
class ItemDisplayScript;
class TimerDisplay;
class ZVText;

/// One tier's row. Its colours alternate with the tier shown (odd or even).
class SeasonalRewardsTierItem : public engine::Component {
public:
    static constexpr std::string_view SKIP_TIER_TITLE_LOCALIZATION_KEY = "SKIP_TIER_TITLE";
    static constexpr std::string_view SKIP_TIER_DESC_LOCALIZATION_KEY = "SKIP_TIER_DESC";
    static constexpr engine::Color trackUnlockedOddColour{0.82f, 0.76f, 0.71f, 1};
    static constexpr engine::Color trackUnlockedEvenColour{0.9f, 0.84f, 0.79f, 1};
    static constexpr engine::Color trackLockedOddColour{0.49f, 0.45f, 0.43f, 1};
    static constexpr engine::Color trackLockedEvenColour{0.54f, 0.51f, 0.47f, 1};
    static constexpr engine::Color itemBackgroundUnlockedColour{1, 0.95f, 0.91f, 1};
    static constexpr engine::Color itemBackgroundLockedColour{0.64f, 0.6f, 0.58f, 1};
    static constexpr engine::Color glowColour{0.92f, 0.72f, 0.46f, 0.5f};
    static constexpr float kFadeAlpha = 0.5f;

    /// One reward tile of a track: its display, the overlay and the top-right icon.
    struct Tile {
        engine::Handle<ItemDisplayScript> display;
        engine::Handle<engine::SpriteRenderer> background;
        engine::Handle<engine::SpriteRenderer> fade;
        engine::Handle<engine::SpriteRenderer> icon;
    };
    /// One track's half of the row.
    struct Track {
        engine::Handle<engine::SpriteRenderer> background;
        engine::Handle<engine::Clickable> claimButton;
        engine::Handle<engine::GameObject> claimContainer;
        engine::Handle<engine::GameObject> rewardContainer;
        std::vector<Tile> tiles;
    };

    engine::Handle<ZVText> tierNumberText;
    engine::Handle<engine::SpriteRenderer> tierNumberBackground;
    engine::Handle<engine::SpriteRenderer> backingGlow;
    engine::Handle<engine::Clickable> skipButton;
    engine::Handle<engine::GameObject> skipButtonContainer;
    engine::Handle<CostContainerScript> skipCost;
    engine::Handle<engine::GameObject> topReachedRail;
    engine::Handle<engine::GameObject> bottomReachedRail;
    Track freeTrack, premiumTrack;

    void Init(const SeasonalRewardTierInfo& tier);
    /// The model's state on the row; logged and nothing before Init.
    void Refresh();
    int TierIndex() const { return tier_ ? tier_->Tier : -1; }
    const SeasonalRewardTierInfo* TierInfo() const { return tier_ ? &*tier_ : nullptr; }

    /// The skip's tap: not enough diamonds opens the diamonds panel for what is missing,
    /// otherwise a confirmation whose yes asks for the skip.
    void SkipTapped();

private:
    void MakeTiles(Track& track, const std::vector<Item>& items, bool premium);
    void StyleTiles(Track& track, bool open, bool unclaimed, bool premium);

    std::optional<SeasonalRewardTierInfo> tier_;
    engine::Color unlocked_, locked_;
    std::vector<engine::Subscription> taps_;
};

class SeasonalRewardsPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/SeasonalRewardsPanel";
    static constexpr const char* kTierTemplate = "Prefabs/BattlePass/SeasonalRewardsTierItem";
    static constexpr std::string_view BONUS_GOLD_EXPLANATION_LOCALIZATION_KEY = "SEASONAL_REWARDS_BONUS_GOLD_EXPLANATION";
    static constexpr std::string_view GOLD_IN_CHEST_LOCALIZATION_KEY = "GOLD_IN_CHEST";
    static constexpr engine::Color fadedIconColour{1, 1, 1, 0.6f};

    engine::Handle<TimerDisplay> timer;
    engine::Handle<engine::GameObject> passHeader;
    engine::Handle<engine::GameObject> purchaseButtonContainer;
    engine::Handle<engine::Clickable> purchaseButton;
    /// Shown in place of the purchase button when the store offers no pass.
    engine::Handle<engine::GameObject> premiumLockedNote;
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::GameObject> scrollContent;
    engine::Handle<engine::GameObject> goldChestRow;
    engine::Handle<ZVText> goldChestExplanation;
    engine::Handle<ZVText> goldInChestText;
    engine::Handle<engine::SpriteRenderer> chestIcon;
    engine::Handle<engine::GameObject> chestLockedIcon;
    engine::Handle<engine::GameObject> chestLockedText;
    engine::Handle<engine::GameObject> chestReachedRail;
    engine::Handle<engine::GameObject> chestFade;
    engine::Handle<engine::Clickable> claimAllButton;
    engine::Handle<engine::GameObject> passCompleted;
    engine::Handle<engine::GameObject> footer;

    void Init();
    void Refresh();
    const std::vector<engine::Handle<SeasonalRewardsTierItem>>& Rows() const { return rows_; }

protected:
    void Awake() override;

private:
    void UpdateGoldChest();
    void PurchaseButtonTapped();

    std::vector<engine::Handle<SeasonalRewardsTierItem>> rows_;
    std::vector<engine::Subscription> subscriptions_;
};
