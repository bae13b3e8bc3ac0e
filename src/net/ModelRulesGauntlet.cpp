// What the gauntlet's rules read: the tiers and their maps as GauntletModel parsed them, each
// node's offers from the offline node document, the potions' prices and the reshuffle prices
// of the server variables; and the stored teams in the captured state, where the rules find
// the team the gauntlet's team selection stored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GauntletDocumentTags.h"
#include "src/foundation/GauntletEnums.h"
#include "src/foundation/GauntletPerks.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/Currency.h"
#include "src/model/GauntletInfoDocs.h"
#include "src/model/GauntletModel.h"
#include "src/model/GauntletNodeInfo.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TeamModel.h"
#include "src/net/ModelRules.h"
#include "src/net/OfflineAnswers.h"
#include "src/rules/GauntletNodeKind.h"

namespace {

constexpr std::string_view kOfflineNodesDocument = GauntletInfodocParsingTags::OFFLINE_NODES_INFODOC;

}  // namespace

// The returned reference points into the cached member, so it is valid only as long as this
// ModelRules.
const engine::List& ModelRules::GauntletNodesDocument() const {
    if (!gauntletDocument_) {
        auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(kOfflineNodesDocument));
        const engine::List* tiers = parsed ? parsed.Value().TryGet<engine::List>() : nullptr;
        if (!tiers)
            ZVDebug::LogError("[ModelRules] \"" + std::string(kOfflineNodesDocument) +
                              "\" is missing or not a list: the offline gauntlet offers nothing");
        // An unreadable document is stored as an empty list. The optional is then filled, so
        // neither the load nor the error message is repeated.
        gauntletDocument_ = tiers ? *tiers : engine::List{};
    }
    return *gauntletDocument_;
}

// Combines the model's map and costs for a tier with the offline document's entry for each node.
// The model decides which nodes exist: a node named only in the document is not added.
std::optional<RuleDesign::GauntletTier> ModelRules::GauntletTierDesign(int tier) const {
    const GauntletModel* model = GauntletModel::instance();
    // Node maps and tier costs are separate lists, and the tier must lie within both. With five
    // maps and four cost records, tier 4 gives nullopt.
    if (!model || tier < 0 || size_t(tier) >= model->GauntletNodesInfos().size() ||
        size_t(tier) >= model->GauntletTiersInfos().size())
        return std::nullopt;
    const GauntletTierInfo& info = model->GauntletTiersInfos()[size_t(tier)];
    // The costs are matched to the design by position alone, so this order has to follow the
    // member order of GauntletTier: gold before diamond, tavern before vault.
    GauntletTier design{info.CompletionsRequiredPreviousTier,
                        info.Stamina,
                        info.TavernGoldSlotCost,
                        info.TavernDiamondSlotCost,
                        info.VaultGoldSlotCost,
                        info.VaultDiamondSlotCost,
                        {}};
    const engine::List& document = GauntletNodesDocument();
    // The document may hold fewer tiers than the model. `offline` is then null, and the tier still
    // gets its map, costs and stage rewards.
    const auto* offline = size_t(tier) < document.size() ? document[size_t(tier)].TryGet<engine::Dictionary>() : nullptr;
    for (const auto& [id, node] : model->GauntletNodesInfos()[size_t(tier)]) {
        GauntletNode& entry = design.nodes[id];
        entry.kind = GauntletNodeKindOf(node->NodeType);
        entry.children = node->ChildNodeIDs;
        // Only stage nodes have rewards to copy. For another node type the cast gives null and
        // `rewards` keeps its default.
        if (const auto* stage = dynamic_cast<const GauntletStageNodeInfo*>(node.get()))
            entry.rewards = OfflineAnswers::ServerItemsOf(stage->Rewards.GetRewardList());
        entry.offline = ZVTool::GetValueOrEmpty<engine::Dictionary>(id, offline);
    }
    return design;
}

// Prices a perk for one tier, since the same perk is priced from that tier's record. An unknown
// perk name, a tier out of range or a perk the model lacks gives nullopt.
std::optional<RuleDesign::GauntletPotion> ModelRules::GauntletPotionDesign(std::string_view perk, int tier) const {
    const GauntletModel* model = GauntletModel::instance();
    GauntletMerchantPerk kind{};
    if (!model || !ZVTool::TryGetEnum(perk, kind) || tier < 0 ||
        size_t(tier) >= model->GauntletTiersInfos().size())
        return std::nullopt;
    const GauntletMerchantPerksInfo* info = model->GetMerchantPerkInfo(kind);
    if (!info) return std::nullopt;
    const bool stamina = info->GauntletMerchantPerkType == GauntletMerchantPerkType::Stamina;
    // A currency other than HardCurrency is charged as soft currency. The last value is the
    // stamina restored and is 0 for other perks, so their effect value is not mistaken for stamina
    // points.
    return GauntletPotion{
        std::string(info->Currency == Currency::HardCurrency ? ItemTypeServerTags::HardCurrency
                                                             : ItemTypeServerTags::SoftCurrency),
        info->GetPrice(model->GauntletTiersInfos()[size_t(tier)]),
        stamina ? GauntletPerks::StaminaPoints(info->GetEffectValue()) : 0};
}

int ModelRules::GauntletReshuffleCost(GauntletNode::Kind kind) const {
    switch (kind) {
        case GauntletNode::Kind::Tavern: return ServerVarsModel::GauntletTavernReshuffleHCCost;
        case GauntletNode::Kind::Vault: return ServerVarsModel::GauntletVaultReshuffleHCCost;
        // Every kind besides Tavern and Vault gets the merchant's price, so a caller has to check
        // first that the node can be reshuffled.
        default: return ServerVarsModel::GauntletMerchantReshuffleHCCost;
    }
}

// Extends the "hero" section in place and does not create it, so the heroes must be captured
// first. Without that section the teams are left out.
void ModelRules::CaptureTeams(engine::Dictionary& state) {
    const TeamModel* teams = TeamModel::instance();
    engine::Value* heroes = state.Find(HeroSyncTags::Hero);
    if (!teams || !heroes || !heroes->IsDictionary()) return;
    heroes->AsDictionary().Set(HeroSyncTags::HeroTeams, teams->SavedSection());
}
