#pragma once
// The reward finder: where a hero's shards or a rune can be had. Every place that gives the
// item is listed as the ordinary row of its kind in find mode, so its own button leads there
// (the stage modes' rows come through RewardFindRows); the best few stand first under the "RECOMMENDED" banner, the rest under "REWARD_FIND_ALL".
// The section at the top shows the progress toward the amount needed.
//
// The panel follows the game while it is open: a stage unlocked, a dungeon stage completed or
// the daily deals refreshed rebuild the list, and once the player owns the amount it closes
// itself with the closable popups and chest panels above it. In a battle that close waits for the menu, so a finder opened before the
// battle is still there to close when the player comes back.
//
// While it is open the reward screen asks it what is sought (FindTarget) and moves that item
// forward with its progress.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/CampaignStageInfo.h"
#include "src/model/ItemType.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarScript.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class ChestProduct;
namespace GeneralizedEvents {
class GeneralizedEventStageInfo;
}
class StoreProduct;
struct DungeonStageInfo;
class RewardInfoSection;
class RuneInfoSection;
class ShardInfoSection;
class ZVText;

/// A group's title over the finder's rows.
class RewardFindBanner : public engine::Component {
public:
    engine::Handle<ZVText> titleText;
    /// Shows `title`, a localization id.
    void Init(const std::string& title);
};

class RewardFindPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/RewardFindPanel";
    static constexpr const char* kBannerTemplate = "Moulds/RewardFindBanner";
    static constexpr const char* kSpacerTemplate = "Moulds/RewardFindSpacer";
    static constexpr engine::Vec3 listItemScale{0.75f, 0.75f, 1};

    /// What the finder seeks, read by the reward screen.
    struct Target {
        ItemType itemType = ItemType::None;
        std::string itemId;
        int requiredAmount = 0;
    };

    // ---- set by the template ----
    engine::Handle<RuneInfoSection> runeInfoSection;
    engine::Handle<ShardInfoSection> shardInfoSection;
    engine::Handle<RewardFindBanner> recommendedBanner;
    /// The column that holds every row, the spacer and the "all" banner, in creation order.
    engine::Handle<engine::RectTransform> stageListContainer;
    engine::Handle<ZVText> noRewardFoundText;

    /// Fills the panel for the item and lists where it can be had. Shards and runes only; any
    /// other kind is logged and lists what the stages give without a progress section.
    void InitPanel(ItemType itemType, const std::string& id, int requiredAmount, bool shouldFarmIndefinitely);
    /// Rebuilds the list from the models.
    void Refresh();

    /// The item sought by the front-most open finder; none while no finder is open.
    static std::optional<Target> FindTarget();

    // ---- read by tests ----
    const Target& Sought() const { return target; }
    int NumRecommendedItems() const { return numRecommendedItems; }
    int StageCount() const { return stageCount; }
    /// The campaign stages' rows (their StageListItem objects), in list order.
    const std::vector<engine::Handle<engine::GameObject>>& CampaignRows() const { return campaignRows; }
    RewardInfoSection* InfoSection() const { return infoSection.Get(); }
    bool CloseScheduled() const { return gameStateChangedHandlerScheduled; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void DestroyRows();
    /// A holder of the row's scaled size in the column, the row's template made inside it.
    engine::GameObject* MakeRow(const char* templateName, const std::string& name, engine::Vec2 size);
    void MakeCampaignRow(const CampaignStageInfo& stage);
    void MakeDungeonRow(const DungeonStageInfo& stage);
    void MakeChestRow(const std::shared_ptr<ChestProduct>& chest);
    /// A timed event's stage row in find mode: locked while its event cannot be played.
    void MakeEventRow(const std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo>& stage);
    void MakeDealRow(const std::shared_ptr<StoreProduct>& product);
    void OnRecommendedDealBought();
    void MakeBanner();
    void MakeSpacer();
    void AnimateStars();
    void CheckAmountReached(int owned);
    void OnGameStateChanged();
    void CloseWithPanelsAbove();

    Target target;
    bool shouldFarmIndefinitely = false;
    engine::Handle<RewardInfoSection> infoSection;
    std::string rewardTypeString;
    int numRecommendedItems = 0;
    int stageCount = 0;
    std::vector<engine::Handle<engine::GameObject>> rows;
    std::vector<engine::Handle<engine::GameObject>> campaignRows;
    engine::Handle<engine::GameObject> spacer;
    std::vector<engine::Subscription> dealEvents_;
    bool gameStateChangedHandlerScheduled = false;
    int topBarDisplayOptionsId = TopPlayerBarScript::kNoDisplayOptionId;
    std::vector<engine::Subscription> modelEvents_;
    engine::Subscription amountEvent_;
    engine::Subscription gameStateEvent_;
};

/// Registers the finder's templates: the panel, its banner and its spacer. Once at start-up.
void RegisterRewardFindTemplates();
