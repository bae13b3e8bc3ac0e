// What the gauntlet's rules read: the tiers and their maps as GauntletModel parsed them, each
// node's offers from the offline node document, the potions' prices, the reshuffle prices of
// the server variables and the team the gauntlet's team selection stored.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/Currency.h"
#include "src/model/GauntletEnums.h"
#include "src/model/GauntletInfoDocs.h"
#include "src/model/GauntletModel.h"
#include "src/model/GauntletNodeInfo.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/Team.h"
#include "src/model/TeamModel.h"
#include "src/net/ModelRules.h"
#include "src/net/OfflineAnswers.h"

namespace {

constexpr std::string_view kOfflineNodesDocument = "GauntletNodesOffline";

RuleDesign::GauntletNode::Kind KindOf(GauntletNodeType type) {
    using Kind = RuleDesign::GauntletNode::Kind;
    switch (type) {
        case GauntletNodeType::stage: return Kind::Stage;
        case GauntletNodeType::boss_stage: return Kind::BossStage;
        case GauntletNodeType::soft_currency_merchant:
        case GauntletNodeType::hard_currency_merchant: return Kind::Merchant;
        case GauntletNodeType::tavern: return Kind::Tavern;
        case GauntletNodeType::vault: return Kind::Vault;
    }
    return Kind::Other;
}

}  // namespace

const engine::List& ModelRules::GauntletNodesDocument() const {
    if (!gauntletDocument_) {
        auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(kOfflineNodesDocument));
        const engine::List* tiers = parsed ? parsed.Value().TryGet<engine::List>() : nullptr;
        if (!tiers)
            ZVDebug::LogError("[ModelRules] \"" + std::string(kOfflineNodesDocument) +
                              "\" is missing or not a list: the offline gauntlet offers nothing");
        gauntletDocument_ = tiers ? *tiers : engine::List{};
    }
    return *gauntletDocument_;
}

std::optional<RuleDesign::GauntletTier> ModelRules::GauntletTierDesign(int tier) const {
    const GauntletModel* model = GauntletModel::instance();
    if (!model || tier < 0 || size_t(tier) >= model->GauntletNodesInfos().size() ||
        size_t(tier) >= model->GauntletTiersInfos().size())
        return std::nullopt;
    const GauntletTierInfo& info = model->GauntletTiersInfos()[size_t(tier)];
    GauntletTier design{info.CompletionsRequiredPreviousTier,
                        info.Stamina,
                        info.TavernGoldSlotCost,
                        info.TavernDiamondSlotCost,
                        info.VaultGoldSlotCost,
                        info.VaultDiamondSlotCost,
                        {}};
    const engine::List& document = GauntletNodesDocument();
    const auto* offline = size_t(tier) < document.size() ? document[size_t(tier)].TryGet<engine::Dictionary>() : nullptr;
    for (const auto& [id, node] : model->GauntletNodesInfos()[size_t(tier)]) {
        GauntletNode& entry = design.nodes[id];
        entry.kind = KindOf(node->NodeType);
        entry.children = node->ChildNodeIDs;
        if (const auto* stage = dynamic_cast<const GauntletStageNodeInfo*>(node.get()))
            entry.rewards = OfflineAnswers::ServerItemsOf(stage->Rewards.GetRewardList());
        entry.offline = ZVTool::GetValueOrEmpty<engine::Dictionary>(id, offline);
    }
    return design;
}

std::optional<RuleDesign::GauntletPotion> ModelRules::GauntletPotionDesign(std::string_view perk, int tier) const {
    const GauntletModel* model = GauntletModel::instance();
    GauntletMerchantPerk kind{};
    if (!model || !ZVTool::TryGetEnum(perk, kind) || tier < 0 ||
        size_t(tier) >= model->GauntletTiersInfos().size())
        return std::nullopt;
    const GauntletMerchantPerksInfo* info = model->GetMerchantPerkInfo(kind);
    if (!info) return std::nullopt;
    const bool stamina = info->GauntletMerchantPerkType == GauntletMerchantPerkType::Stamina;
    return GauntletPotion{
        std::string(info->Currency == Currency::HardCurrency ? ItemTypeServerTags::HardCurrency
                                                             : ItemTypeServerTags::SoftCurrency),
        info->GetPrice(model->GauntletTiersInfos()[size_t(tier)]),
        stamina ? GauntletModel::StaminaPoints(info->GetEffectValue()) : 0};
}

int ModelRules::GauntletReshuffleCost(GauntletNode::Kind kind) const {
    switch (kind) {
        case GauntletNode::Kind::Tavern: return ServerVarsModel::GauntletTavernReshuffleHCCost;
        case GauntletNode::Kind::Vault: return ServerVarsModel::GauntletVaultReshuffleHCCost;
        default: return ServerVarsModel::GauntletMerchantReshuffleHCCost;
    }
}

std::vector<std::string> ModelRules::GauntletTeam() const {
    const TeamModel* teams = TeamModel::instance();
    const std::shared_ptr<Team> team = teams ? teams->GetTeam(ZVConst::DEFAULT_GAUNTLET_TEAM_KEY) : nullptr;
    std::vector<std::string> uuids;
    if (team)
        for (const Team::HeroPtr& hero : team->Heroes())
            if (hero) uuids.push_back(hero->uuid());
    return uuids;
}
