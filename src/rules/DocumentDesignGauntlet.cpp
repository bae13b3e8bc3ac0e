// The gauntlet's design as the documents give it: the tiers ("GauntletTiers"), their maps
// ("GauntletNodesClient") with each node's offers ("GauntletNodesOffline"), the merchants'
// potions ("GauntletMerchantPerks") and the reshuffle prices of the server variables. Read as
// the gauntlet model reads them: a tier counts when both the tiers and the maps have it, an
// unknown node type is a stage, and a potion named twice keeps its first entry.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GauntletDocumentTags.h"
#include "src/foundation/GauntletEnums.h"
#include "src/foundation/GauntletPerks.h"
#include "src/foundation/SyncTags.h"
#include "src/rules/DocumentDesign.h"
#include "src/rules/GauntletNodeKind.h"

namespace {

using Doc = GauntletInfodocParsingTags;

/// Entry `index` of the list document, or null.
const engine::Value* EntryOf(const engine::Value* document, int index) {
    // A document that is null or no list has no entries, so callers pass a lookup's result
    // straight in and test only the entry they get back.
    const engine::List* list = document ? document->TryGet<engine::List>() : nullptr;
    return list && index >= 0 && size_t(index) < list->size() ? &(*list)[size_t(index)] : nullptr;
}

/// An entry as an object; empty when it is none.
engine::Dictionary ObjectOf(const engine::Value* entry) {
    // Returns a copy, where FindObject below lends a pointer into its dictionary. An entry of
    // another kind reads as an object without fields, so every field then takes its default.
    const engine::Dictionary* object = entry ? entry->TryGet<engine::Dictionary>() : nullptr;
    return object ? *object : engine::Dictionary{};
}

const engine::Dictionary* FindObject(const engine::Dictionary& dictionary, std::string_view key) {
    const engine::Value* value = dictionary.Find(key);
    return value ? value->TryGet<engine::Dictionary>() : nullptr;
}

}  // namespace

// Tiers are matched by position: tier 0 joins the first element of the tier list with the first of
// the map list. A negative or too large tier finds no entry and gives none.
std::optional<RuleDesign::GauntletTier> DocumentDesign::GauntletTierDesign(int tier) const {
    const engine::Value* tierEntry = EntryOf(Document(Doc::TIERS_INFODOC), tier);
    const engine::Value* mapEntry = EntryOf(Document(Doc::NODES_INFODOC), tier);
    if (!tierEntry || !mapEntry) return std::nullopt;
    const engine::Dictionary info = ObjectOf(tierEntry);
    // The values fill the struct by position, so their order must follow its members; two swapped
    // integers would still compile. A tier entry that is no object still counts, with 1 required
    // completion and costs of 0.
    GauntletTier design{ZVTool::GetValueOrDefault<int>(Doc::REQUIRED_PREVIOUS_TIER_COMPLETIONS, info, 1),
                        ZVTool::GetValueOrDefault<int>(Doc::STARTING_STAMINA, info, 0),
                        ZVTool::GetValueOrDefault<int>(Doc::TAVERN_SOFT_CURRENCY_SLOT_COST, info, 0),
                        ZVTool::GetValueOrDefault<int>(Doc::TAVERN_HARD_CURRENCY_SLOT_COST, info, 0),
                        ZVTool::GetValueOrDefault<int>(Doc::VAULT_SOFT_CURRENCY_SLOT_COST, info, 0),
                        ZVTool::GetValueOrDefault<int>(Doc::VAULT_HARD_CURRENCY_SLOT_COST, info, 0),
                        {}};
    // The offers are optional: without them `offline` stays null and the tier keeps its nodes,
    // whereas a missing tier or map entry drops the tier.
    const engine::Dictionary* offline = nullptr;
    if (const engine::Value* entry = EntryOf(Document(Doc::OFFLINE_NODES_INFODOC), tier))
        offline = entry->TryGet<engine::Dictionary>();
    const engine::Dictionary* map = mapEntry->TryGet<engine::Dictionary>();
    // A map entry that is no object still yields the tier's costs and stamina, with no nodes.
    if (!map) return design;
    for (const auto& [id, value] : *map) {
        const engine::Dictionary* node = value.TryGet<engine::Dictionary>();
        if (!node) continue;
        // The result of TryGetEnum is ignored, so this preset is what an unknown name falls back
        // to.
        GauntletNodeType type = GauntletNodeType::stage;
        ZVTool::TryGetEnum(ZVTool::GetValueOrDefault<std::string>(Doc::TYPE, *node, "stage"), type);
        GauntletNode& entry = design.nodes[id];
        entry.kind = GauntletNodeKindOf(type);
        // Children are kept in document order and elements that are no strings are skipped. The
        // ids are not checked against the map, so a child may name a node that `nodes` lacks.
        if (const engine::Value* ids = node->Find(Doc::CHILD_NODE_IDS); ids && ids->IsList())
            for (const engine::Value& child : ids->AsList())
                if (const auto* childId = child.TryGet<std::string>()) entry.children.push_back(*childId);
        // Rewards listed on a node of another kind are ignored.
        if (entry.kind == GauntletNode::Kind::Stage || entry.kind == GauntletNode::Kind::BossStage)
            if (const engine::Dictionary* rewards = FindObject(*node, Doc::REWARDS)) entry.rewards = RewardItems(*rewards);
        entry.offline = ZVTool::GetValueOrEmpty<engine::Dictionary>(id, offline);
    }
    return design;
}

// Searches the soft currency section before the hard one and returns at the first match, so a
// potion listed in both is sold for soft currency.
std::optional<RuleDesign::GauntletPotion> DocumentDesign::GauntletPotionDesign(std::string_view perk, int tier) const {
    GauntletMerchantPerk kind{};
    if (!ZVTool::TryGetEnum(perk, kind)) return std::nullopt;
    const engine::Value* tierEntry = EntryOf(Document(Doc::TIERS_INFODOC), tier);
    if (!tierEntry) return std::nullopt;
    const engine::Dictionary info = ObjectOf(tierEntry);
    const engine::Dictionary& sections = Object(Doc::MERCHANT_PERKS_INFODOC);
    // Each tuple ties a section to the currency it charges and to the tier field with its base
    // price; the three must stay together.
    for (const auto& [section, currency, baseKey] :
         {std::tuple{Doc::SOFT_CURRENCY, ItemTypeServerTags::SoftCurrency, Doc::BASE_SOFT_CURRENCY_MERCHANT_COST},
          std::tuple{Doc::HARD_CURRENCY, ItemTypeServerTags::HardCurrency, Doc::BASE_HARD_CURRENCY_MERCHANT_COST}}) {
        for (const auto& [name, value] : ZVTool::GetValueOrEmpty<engine::Dictionary>(section, sections)) {
            // A name of no potion reads as the first potion, as the model reads it.
            GauntletMerchantPerk named{};
            ZVTool::TryGetEnum(name, named);
            if (named != kind) continue;
            const engine::Dictionary entry = ObjectOf(&value);
            const float costMult = ZVTool::GetValueOrDefault<float>(Doc::COST_MULT, entry, 0.0f);
            // The product is cut toward zero, not rounded: a base of 25 with a multiplier of 1.5
            // gives 37.5, so 37. A missing multiplier or base makes the price 0, and the potion is
            // still returned.
            const int price = int(float(ZVTool::GetValueOrDefault<int>(baseKey, info, 0)) * costMult);
            int stamina = 0;
            // Potions of other types report 0 stamina.
            if (GauntletPerks::TypeOf(kind) == GauntletMerchantPerkType::Stamina) {
                const engine::Dictionary params = ZVTool::GetValueOrEmpty<engine::Dictionary>(Doc::PARAMS, entry);
                const std::string_view key = GauntletPerks::EffectKey(GauntletMerchantPerkType::Stamina);
                stamina = GauntletPerks::StaminaPoints(
                    params.Contains(key) ? ZVTool::GetValueOrDefault<float>(key, params, 0.0f) : 0.0f);
            }
            return GauntletPotion{std::string(currency), price, stamina};
        }
    }
    // The perk's name is valid, but neither section lists it.
    return std::nullopt;
}

int DocumentDesign::GauntletReshuffleCost(GauntletNode::Kind kind) const {
    // ServerVarsModel's defaults for variables the documents lack.
    switch (kind) {
        case GauntletNode::Kind::Tavern: return int(IntVariable("GauntletTavernReshuffleHCCost", 50));
        case GauntletNode::Kind::Vault: return int(IntVariable("GauntletVaultReshuffleHCCost", 50));
        // Every kind other than the tavern and the vault, stages included, gets the merchant's
        // price.
        default: return int(IntVariable("GauntletMerchantReshuffleHCCost", 50));
    }
}
