#pragma once
// The nodes of a gauntlet tier's map. Each record is made from the node document
// ("GauntletNodesClient") and then filled from the server's node data: `data` holds the last
// object the server sent for the node and ParseNodeUpdateData reads it into the record's
// fields. Records are shared (std::shared_ptr) with the screens that show them; a node's slot
// list is replaced whole by every update, never edited in place, so a list a reader holds
// stays as it was read.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/GauntletEnums.h"
#include "src/model/HeroData.h"
#include "src/model/Item.h"
#include "src/model/RewardItemList.h"

/// One node of the map, of any type.
class GauntletNodeInfo {
public:
    GauntletNodeInfo(std::string id, GauntletNodeType type, std::vector<std::string> childNodeIDs)
        : ID(std::move(id)), NodeType(type), ChildNodeIDs(std::move(childNodeIDs)) {}
    virtual ~GauntletNodeInfo() = default;

    std::string ID;
    GauntletNodeType NodeType = GauntletNodeType::stage;
    /// The nodes this one leads to, in document order.
    std::vector<std::string> ChildNodeIDs;
    /// The latest node data object of the server.
    engine::Dictionary data;
    bool NodeCompleted = false;
    bool NodeUnlocked = false;

    /// Unlocked, with the server's node data read.
    void UnlockNode(const engine::Dictionary& nodeData);
    /// The server's new node data read.
    void UpdateNode(const engine::Dictionary& nodeData);
    void CompleteNode() { NodeCompleted = true; }

    /// A stage or a boss stage.
    bool IsStageNode() const { return NodeType == GauntletNodeType::stage || NodeType == GauntletNodeType::boss_stage; }

    /// Reads `data` into the record's own fields; absent keys as each record says.
    virtual void ParseNodeUpdateData() = 0;
};

/// A stage or a boss stage: the battle the node plays.
class GauntletStageNodeInfo : public GauntletNodeInfo {
public:
    /// A stage node of no map (a test's, a developer battle's).
    GauntletStageNodeInfo() : GauntletNodeInfo({}, GauntletNodeType::stage, {}), Rewards(nullptr) {}
    GauntletStageNodeInfo(std::string id, GauntletNodeType type, std::vector<std::string> childNodeIDs,
                          RewardItemList rewards);

    bool HasStageEffect = false;
    bool IsBossStage = false;
    /// The enemies' base level.
    int BaseLevel = 0;
    int MinCampaignArea = 0;
    int MaxCampaignArea = 0;
    GauntletStageEffectType StageEffect = GauntletStageEffectType::None;
    /// The stage design to play ("Area<n>Stage<m>").
    std::string Stage;
    /// Only heroes of at least this many stars may fight here (0: any).
    int MinHeroStars = 0;
    /// Only heroes carrying this tag may fight here (empty: any).
    std::string HeroTag;
    std::string HeroID;
    RewardItemList Rewards;

    /// Reads "MinHeroStars" of a node's "Requirements"; left at 0 when absent.
    void ParseRequirementsFromInfodocs(const engine::Dictionary& requirements);
    /// "stage", "stage_effect", "required_hero_tag", "required_hero_id"; an absent key keeps
    /// the field. HasStageEffect follows StageEffect.
    void ParseNodeUpdateData() override;
};

/// One slot of a merchant, tavern or vault.
class GauntletNodeSlotInfo {
public:
    virtual ~GauntletNodeSlotInfo() = default;
    /// Taken, or not offered: the panels disable it.
    bool IsLocked = false;
};

class GauntletMerchantItemSlotInfo : public GauntletNodeSlotInfo {
public:
    GauntletMerchantPerk MerchantPerk = GauntletMerchantPerk::PotionOfStrength;
};

class GauntletVaultItemSlotInfo : public GauntletNodeSlotInfo {
public:
    explicit GauntletVaultItemSlotInfo(Item item) : RewardItem(std::move(item)) {}
    Item RewardItem;
};

class GauntletTavernHeroSlotInfo : public GauntletNodeSlotInfo {
public:
    std::string DonorUserName;
    std::string DonorAvatarID;
    /// The hero offered; null when the server's hero object could not be read.
    std::shared_ptr<::HeroData> HeroData;
};

using GauntletNodeSlots = std::vector<std::shared_ptr<const GauntletNodeSlotInfo>>;

/// A merchant, a tavern or a vault: a node of slots to take and reshuffle.
class GauntletMetaGameNodeInfo : public GauntletNodeInfo {
public:
    using GauntletNodeInfo::GauntletNodeInfo;

    /// Reshuffles still available through an advert.
    int AdReshuffles = 0;

    /// "ad_reshuffles" (0 when absent), then the subclass's "slots".
    void ParseNodeUpdateData() override;
    /// The node's slots in order.
    virtual GauntletNodeSlots GauntletItemSlots() const = 0;

protected:
    /// Replaces the slot list from "slots" when the key is present.
    virtual void ParseSlots(const engine::List& slots) = 0;
};

class GauntletMerchantNodeInfo : public GauntletMetaGameNodeInfo {
public:
    using GauntletMetaGameNodeInfo::GauntletMetaGameNodeInfo;
    std::vector<std::shared_ptr<const GauntletMerchantItemSlotInfo>> GauntletMerchantItemSlots;
    GauntletNodeSlots GauntletItemSlots() const override;

protected:
    void ParseSlots(const engine::List& slots) override;
};

class GauntletVaultNodeInfo : public GauntletMetaGameNodeInfo {
public:
    using GauntletMetaGameNodeInfo::GauntletMetaGameNodeInfo;
    std::vector<std::shared_ptr<const GauntletVaultItemSlotInfo>> GauntletVaultItemSlots;
    GauntletNodeSlots GauntletItemSlots() const override;

protected:
    void ParseSlots(const engine::List& slots) override;
};

class GauntletTavernNodeInfo : public GauntletMetaGameNodeInfo {
public:
    using GauntletMetaGameNodeInfo::GauntletMetaGameNodeInfo;
    std::vector<std::shared_ptr<const GauntletTavernHeroSlotInfo>> GauntletTavernHeroSlots;
    GauntletNodeSlots GauntletItemSlots() const override;

    /// The sorting after `current` in the cycle PowerLevel, Damage, HP (wrapping); a sorting
    /// outside the cycle moves to PowerLevel.
    static HeroSortingType NextTavernHeroSortingType(HeroSortingType current);

protected:
    void ParseSlots(const engine::List& slots) override;
};

/// A new record of the node type (a stage node for both stage types); `rewards` and
/// `stageInfo` are read for stage nodes only.
std::shared_ptr<GauntletNodeInfo> MakeGauntletNodeInfo(std::string id, GauntletNodeType type,
                                                       std::vector<std::string> childNodeIDs,
                                                       const engine::Dictionary* rewards,
                                                       const engine::Dictionary* stageInfo);
