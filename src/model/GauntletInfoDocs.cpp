/*
 * Turns the Gauntlet info documents into typed tables and computes the effect, price and texts of
 * a merchant potion from its parsed record. The Parse functions are independent of each other;
 * each adds to the container it is given without clearing it, and returns with no change when the
 * document has the wrong outer type. Bad inner data is replaced by defaults or skipped, so one
 * broken entry does not stop the rest. In the lists of tiers a malformed entry still takes its
 * place, because position is what identifies a tier there.
 */
#include "src/model/GauntletInfoDocs.h"

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GauntletPerks.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVDebug.h"

namespace {

using Tags = GauntletInfodocParsingTags;

// Null stands for both an absent value and one of another type. The result points into the value,
// so it is usable only while the document lives.
const engine::Dictionary* AsDictionary(const engine::Value* value) {
    return value ? value->TryGet<engine::Dictionary>() : nullptr;
}

const engine::List* AsList(const engine::Value* value) { return value ? value->TryGet<engine::List>() : nullptr; }

/// An effect name of the documents; an unknown one is logged and read as None.
GauntletStageEffectType EffectFromName(const std::string& name, std::string_view errorFormat) {
    GauntletStageEffectType type = GauntletStageEffectType::None;
    if (!ZVTool::TryGetEnum(name, type)) {
        ZVDebug::LogError(ZVTool::Format(errorFormat, name));
        // Set again so that the result does not depend on what a failed TryGetEnum leaves in type.
        type = GauntletStageEffectType::None;
    }
    return type;
}

/// A duplicate key (a repeated name, or two unknown names that both fell back) keeps the
/// first entry: the document's order decides, never the map's.
template <class Map, class Key, class Value>
void AddFirst(Map& map, const Key& key, Value value, std::string_view document) {
    // emplace does not overwrite: its second result is false when the key was already there, and
    // the new value is then dropped.
    if (!map.emplace(key, std::move(value)).second)
        ZVDebug::LogError("[GauntletModel] \"" + std::string(document) + "\" names " + ZVTool::GetEnumString(key) +
                          " twice; the first entry is kept");
}

}  // namespace

// The effect as an amount to add, where 0 means no effect. Strength and Toughness are stored as
// multipliers, so 1.25 gives 0.25; other types return the stored number as it is. EffectKey picks
// the parameter to read from the perk's type.
float GauntletMerchantPerksInfo::GetEffectValue() const {
    const std::string_view key = GauntletPerks::EffectKey(GauntletMerchantPerkType);
    if (key.empty()) {
        ZVDebug::LogError("No valid GauntletMerchantPerkType found for GetEffectValue");
        return 0;
    }
    if (!EffectParameters.Contains(key)) {
        // A potion without its value does nothing rather than turning a multiplier into -1.
        ZVDebug::LogError("[GauntletModel] " + ZVTool::GetEnumString(GauntletMerchantPerk) + " has no \"" +
                          std::string(key) + "\"; its effect is 0");
        return 0;
    }
    const float value = ZVTool::GetValueOrDefault<float>(key, EffectParameters, 0.0f);
    // The leading :: is needed because the member of the same name hides the enum type inside this
    // class.
    const bool multiplier = GauntletMerchantPerkType == ::GauntletMerchantPerkType::Strength ||
                            GauntletMerchantPerkType == ::GauntletMerchantPerkType::Toughness;
    return multiplier ? value - 1 : value;
}

// Builds on GetEffectValue, so a Strength multiplier of 1.1 becomes about 0.1 and reads "10".
// Accuracy is shown as a percentage too, but nothing is subtracted from it: a stored 0.1 also
// reads "10".
std::string GauntletMerchantPerksInfo::GetLocalizedEffectValue() const {
    const bool percentage = GauntletMerchantPerkType == ::GauntletMerchantPerkType::Strength ||
                            GauntletMerchantPerkType == ::GauntletMerchantPerkType::Toughness ||
                            GauntletMerchantPerkType == ::GauntletMerchantPerkType::Accuracy;
    const float value = GetEffectValue();
    // The percentage is rounded to a hundredth so that 0.25f reads "25", not "25.0000004".
    return ZVTool::Format("{0:0.##}", percentage ? value * 100 : value);
}

// The tier gives the base price and the perk scales it. Any currency other than HardCurrency uses
// the gold base. The cast drops the fraction: a base of 15 with CostMult 1.5 is 22.5 and costs 22.
int GauntletMerchantPerksInfo::GetPrice(const GauntletTierInfo& tier) const {
    const int base = Currency == ::Currency::HardCurrency ? tier.MerchantDiamondCostBase : tier.MerchantGoldCostBase;
    return int(float(base) * CostMult);
}

std::string GauntletMerchantPerksInfo::GetLocalizedPotionName(::GauntletMerchantPerk perk) {
    return TextLocalization::Text("POTION_NAME_" + ZVTool::GetEnumString(perk));
}

// The text key uses the perk's type, not the perk, so perks of one type share a description while
// GetLocalizedPotionName gives each perk its own key.
std::string GauntletMerchantPerksInfo::GetLocalizedPotionDescription(::GauntletMerchantPerk perk) {
    return TextLocalization::Text("GAUNTLET_POTION_DESC_" + ZVTool::GetEnumString(GauntletPerks::TypeOf(perk)));
}

namespace GauntletInfoDocs {

// Appends one tier for each list entry, in document order.
void ParseGauntletTierInfoDocs(const engine::Value& document, std::vector<GauntletTierInfo>& tiers) {
    const engine::List* list = document.TryGet<engine::List>();
    if (!list) return;
    for (const engine::Value& entry : *list) {
        // An entry that is not an object is read as an empty one and yields a tier of defaults.
        // Skipping it would shift every later tier down by one.
        const engine::Dictionary tier = entry.TryGet<engine::Dictionary>() ? *entry.TryGet<engine::Dictionary>()
                                                                           : engine::Dictionary{};
        GauntletTierInfo info;
        // The default here is 1 completion, unlike the 0 of the numbers below.
        info.CompletionsRequiredPreviousTier =
            ZVTool::GetValueOrDefault<int>(Tags::REQUIRED_PREVIOUS_TIER_COMPLETIONS, tier, 1);
        info.Stamina = ZVTool::GetValueOrDefault<int>(Tags::STARTING_STAMINA, tier, 0);
        info.MerchantGoldCostBase = ZVTool::GetValueOrDefault<int>(Tags::BASE_SOFT_CURRENCY_MERCHANT_COST, tier, 0);
        info.MerchantDiamondCostBase = ZVTool::GetValueOrDefault<int>(Tags::BASE_HARD_CURRENCY_MERCHANT_COST, tier, 0);
        info.TavernGoldSlotCost = ZVTool::GetValueOrDefault<int>(Tags::TAVERN_SOFT_CURRENCY_SLOT_COST, tier, 0);
        info.TavernDiamondSlotCost = ZVTool::GetValueOrDefault<int>(Tags::TAVERN_HARD_CURRENCY_SLOT_COST, tier, 0);
        info.VaultGoldSlotCost = ZVTool::GetValueOrDefault<int>(Tags::VAULT_SOFT_CURRENCY_SLOT_COST, tier, 0);
        info.VaultDiamondSlotCost = ZVTool::GetValueOrDefault<int>(Tags::VAULT_HARD_CURRENCY_SLOT_COST, tier, 0);
        const engine::Dictionary caps = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::HERO_STAT_RESTRICTIONS, tier);
        // Left empty when the document has no leader cap, so that HeroStatCaps can tell "absent"
        // from a cap of 0. The other caps do not make this difference and read as 0.
        std::optional<int> leaderCap;
        if (caps.Contains(Tags::CAP_LEADER_SKILL_LEVEL))
            leaderCap = ZVTool::GetValueOrDefault<int>(Tags::CAP_LEADER_SKILL_LEVEL, caps, 0);
        info.HeroStatCaps = HeroStatCaps(ZVTool::GetValueOrDefault<int>(Tags::CAP_LEVEL, caps, 0),
                                         ZVTool::GetValueOrDefault<int>(Tags::CAP_STARS, caps, 0),
                                         ZVTool::GetValueOrDefault<int>(Tags::CAP_RANK, caps, 0),
                                         ZVTool::GetValueOrDefault<int>(Tags::CAP_ACTIVE_SKILL_LEVEL, caps, 0),
                                         ZVTool::GetValueOrDefault<int>(Tags::CAP_PASSIVE_SKILL_LEVEL, caps, 0), leaderCap);
        for (const auto& [name, value] : ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::EFFECT_CAP, tier)) {
            int cap = 0;
            if (!ZVTool::TryConvert(value, cap)) continue;  // logged by the conversion
            // Unknown names share the key None: if two of them carry 5 and 7, the 5 read first is
            // kept and the second is logged as a duplicate.
            AddFirst(info.GauntletEffectCaps, EffectFromName(name, "Error trying to parse GauntletCoreGameEffect string {0}"),
                     cap, Tags::TIERS_INFODOC);
        }
        tiers.push_back(std::move(info));
    }
}

// Appends one map of nodes, keyed by node id, for each list entry. An entry that is not an object
// gives an empty map, which keeps the later maps at their positions.
void ParseGauntletNodesInfoDocs(const engine::Value& document, std::vector<GauntletNodeMap>& nodes) {
    const engine::List* list = document.TryGet<engine::List>();
    if (!list) return;
    for (const engine::Value& entry : *list) {
        GauntletNodeMap map;
        if (const engine::Dictionary* tier = entry.TryGet<engine::Dictionary>()) {
            for (const auto& [id, value] : *tier) {
                const engine::Dictionary* node = value.TryGet<engine::Dictionary>();
                if (!node) {
                    ZVDebug::LogError("[GauntletModel] node " + id + " of \"GauntletNodesClient\" is not an object");
                    // Only this node is left out; other nodes may still name its id among their
                    // children, as the links are not checked here.
                    continue;
                }
                GauntletNodeType type = GauntletNodeType::stage;
                // A node without a type reads as "stage", the same as the preset value.
                ZVTool::TryGetEnum(ZVTool::GetValueOrDefault<std::string>(Tags::TYPE, *node, "stage"), type);
                std::vector<std::string> children;
                // A missing list means no children, and ids that are not strings are dropped
                // without a log.
                if (const engine::List* ids = AsList(node->Find(Tags::CHILD_NODE_IDS)))
                    for (const engine::Value& child : *ids)
                        if (const auto* childId = child.TryGet<std::string>()) children.push_back(*childId);
                // Rewards or stage info that are absent or not objects are handed on as null
                // pointers.
                map.emplace(id, MakeGauntletNodeInfo(id, type, std::move(children), AsDictionary(node->Find(Tags::REWARDS)),
                                                     AsDictionary(node->Find(Tags::STAGE_INFO))));
            }
        }
        nodes.push_back(std::move(map));
    }
}

// Fills the map by effect type. Since AddFirst never overwrites, an entry already in the map
// before the call also wins over the document's.
void ParseGauntletStageEffectsInfoDocs(const engine::Value& document,
                                       std::map<GauntletStageEffectType, GauntletStageEffectsInfo>& effects) {
    const engine::Dictionary* entries = document.TryGet<engine::Dictionary>();
    if (!entries) return;
    for (const auto& [name, value] : *entries) {
        GauntletStageEffectsInfo info;
        info.GauntletStageEffectType = EffectFromName(name, "Error trying to parse GauntletStageEffect string {0}");
        // A value that is not an object leaves the parameters empty, but the effect is still
        // registered.
        if (const auto* parameters = value.TryGet<engine::Dictionary>()) info.StageEffectParameters = *parameters;
        AddFirst(effects, info.GauntletStageEffectType, std::move(info), Tags::STAGE_EFFECTS_INFODOC);
    }
}

// Both currency sections go into one map keyed by perk, so a perk has a single currency and price.
void ParseGauntletMerchantPerksInfoDocs(const engine::Value& document,
                                        std::map<GauntletMerchantPerk, GauntletMerchantPerksInfo>& perks) {
    const engine::Dictionary* sections = document.TryGet<engine::Dictionary>();
    if (!sections) return;
    // The order matters: soft currency is read first, so a perk named in both sections keeps its
    // soft-currency entry and the other is logged as a duplicate.
    for (auto [section, currency] : {std::pair{Tags::SOFT_CURRENCY, Currency::SoftCurrency},
                                     std::pair{Tags::HARD_CURRENCY, Currency::HardCurrency}}) {
        for (const auto& [name, value] : ZVTool::GetValueOrEmpty<engine::Dictionary>(section, *sections)) {
            GauntletMerchantPerksInfo info;
            if (!ZVTool::TryGetEnum(name, info.GauntletMerchantPerk)) {
                ZVDebug::LogError(ZVTool::Format("Error trying to parse GauntletCoreGameEffect string {0}", name));
                // The entry goes on under this perk, and is stored only if PotionOfStrength has no
                // entry yet.
                info.GauntletMerchantPerk = GauntletMerchantPerk::PotionOfStrength;
            }
            // Derived from the perk, not read from the document. GetEffectValue and
            // GetLocalizedEffectValue depend on it to choose the parameter and the format.
            info.GauntletMerchantPerkType = GauntletPerks::TypeOf(info.GauntletMerchantPerk);
            const engine::Dictionary entry =
                value.TryGet<engine::Dictionary>() ? *value.TryGet<engine::Dictionary>() : engine::Dictionary{};
            info.CostMult = ZVTool::GetValueOrDefault<float>(Tags::COST_MULT, entry, 0.0f);
            // Comes from the section the entry stands in; GetPrice later uses it to choose the
            // tier's base cost.
            info.Currency = currency;
            info.EffectParameters = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::PARAMS, entry);
            // Copied out first, because info is moved from in the next call.
            const GauntletMerchantPerk key = info.GauntletMerchantPerk;
            AddFirst(perks, key, std::move(info), Tags::MERCHANT_PERKS_INFODOC);
        }
    }
}

// Builds one list of objects per tier, in document order.
void ParseGauntletMapObjectsInfoDocs(const engine::Value& document,
                                     std::vector<std::vector<GauntletMapObjectsInfo>>& mapObjects) {
    const engine::List* tiers = document.TryGet<engine::List>();
    if (!tiers) return;
    for (const engine::Value& tier : *tiers) {
        std::vector<GauntletMapObjectsInfo> objects;
        if (const engine::List* list = tier.TryGet<engine::List>()) {
            for (const engine::Value& entry : *list) {
                const engine::Dictionary* object = entry.TryGet<engine::Dictionary>();
                // Dropping an object moves the later ones up, so an index in the inner list need
                // not match the document's.
                if (!object) continue;
                GauntletMapObjectsInfo info;
                // The template type follows from the default argument, so a missing type reads as
                // Background.
                info.Type = ZVTool::GetValueOrDefault(Tags::TYPE, *object, GauntletMapObjectType::Background);
                info.ID = ZVTool::GetValueOrDefault<std::string>(Tags::ID, *object, "");
                info.X = ZVTool::GetValueOrDefault<int>(Tags::X_COORDINATE, *object, 0);
                info.Y = ZVTool::GetValueOrDefault<int>(Tags::Y_COORDINATE, *object, 0);
                info.Z = ZVTool::GetValueOrDefault<int>(Tags::Z_OFFSET, *object, 0);
                info.XSize = ZVTool::GetValueOrDefault<int>(Tags::X_SIZE, *object, 0);
                info.YSize = ZVTool::GetValueOrDefault<int>(Tags::Y_SIZE, *object, 0);
                objects.push_back(std::move(info));
            }
        }
        // Runs also when the tier was not a list: the empty entry keeps the outer index equal to
        // the tier's position.
        mapObjects.push_back(std::move(objects));
    }
}

}  // namespace GauntletInfoDocs
