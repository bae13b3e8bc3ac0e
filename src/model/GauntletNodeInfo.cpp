/*
 * Builds the records of the gauntlet map and turns the server's node objects into their typed
 * fields. MakeGauntletNodeInfo picks the concrete class from the node type and, for stages, reads
 * the design data. Later UnlockNode or UpdateNode stores the server's object in `data`, and the
 * virtual ParseNodeUpdateData reads it from there. Merchants, taverns and vaults share one such
 * override, which hands the "slots" array to the subclass's ParseSlots. Each ParseSlots fills a
 * local list and moves it into the record at the end.
 */
#include "src/model/GauntletNodeInfo.h"

#include "src/foundation/DictionaryReaders.h"
#include "src/model/BaseItem.h"
#include "src/model/GauntletInfoDocs.h"
#include "src/model/GauntletModel.h"
#include "src/model/HeroModel.h"

namespace {

using Tags = GauntletParsingTags;

/// The dictionary under `key`, or null.
const engine::Dictionary* FindDictionary(const engine::Dictionary& dictionary, std::string_view key) {
    // Null stands both for an absent key and for a value of another type. The pointer leads into
    // `dictionary`, so it is good only while that dictionary lives unchanged.
    const engine::Value* value = dictionary.Find(key);
    return value ? value->TryGet<engine::Dictionary>() : nullptr;
}

/// Each object of a "slots" array; entries that are not objects are skipped.
template <class Read>
void ForEachSlot(const engine::List& slots, Read read) {
    // Positions in the parsed list count objects only: an array of object, number, object gives
    // slots 0 and 1.
    for (const engine::Value& entry : slots)
        if (const auto* slot = entry.TryGet<engine::Dictionary>()) read(*slot);
}

}  // namespace

void GauntletNodeInfo::UnlockNode(const engine::Dictionary& nodeData) {
    // NodeCompleted is left as it is, so unlocking a completed record again does not reopen it.
    NodeUnlocked = true;
    UpdateNode(nodeData);
}

void GauntletNodeInfo::UpdateNode(const engine::Dictionary& nodeData) {
    // Must come before the parse, which takes no argument and reads `data`. The object is
    // replaced, not merged: after an update holding only "stage", `data` has no "stage_effect",
    // though a stage record's StageEffect field keeps its earlier value.
    data = nodeData;
    ParseNodeUpdateData();
}

GauntletStageNodeInfo::GauntletStageNodeInfo(std::string id, GauntletNodeType type,
                                             std::vector<std::string> childNodeIDs, RewardItemList rewards)
    : GauntletNodeInfo(std::move(id), type, std::move(childNodeIDs)),
      IsBossStage(type == GauntletNodeType::boss_stage),
      Rewards(std::move(rewards)) {}

void GauntletStageNodeInfo::ParseRequirementsFromInfodocs(const engine::Dictionary& requirements) {
    if (requirements.Contains(GauntletInfodocParsingTags::MIN_HERO_STARS))
        MinHeroStars = ZVTool::GetValueOrDefault<int>(GauntletInfodocParsingTags::MIN_HERO_STARS, requirements, 0);
}

void GauntletStageNodeInfo::ParseNodeUpdateData() {
    // Each field is passed as its own default, which is what lets a partial update leave the
    // others alone.
    Stage = ZVTool::GetValueOrDefault<std::string>(Tags::STAGE, data, Stage);
    StageEffect = ZVTool::GetValueOrDefault(Tags::STAGE_EFFECT, data, StageEffect);
    HeroTag = ZVTool::GetValueOrDefault<std::string>(Tags::REQUIRED_HERO_TAG, data, HeroTag);
    HeroID = ZVTool::GetValueOrDefault<std::string>(Tags::REQUIRED_HERO_ID, data, HeroID);
    // Derived last, from the effect just read or kept, so the flag cannot disagree with
    // StageEffect.
    HasStageEffect = StageEffect != GauntletStageEffectType::None;
}

void GauntletMetaGameNodeInfo::ParseNodeUpdateData() {
    // Unlike the slots below, this count is not carried over: an update without the key sets it to
    // 0.
    AdReshuffles = ZVTool::GetValueOrDefault<int>(Tags::AD_RESHUFFLES, data, 0);
    const engine::Value* slots = data.Find(Tags::SLOTS);
    // No key means the slots did not change. A key whose value is not a list goes on with an empty
    // list instead, and so clears them.
    if (!slots) return;
    const engine::List* list = slots->TryGet<engine::List>();
    ParseSlots(list ? *list : engine::List{});
}

GauntletNodeSlots GauntletMerchantNodeInfo::GauntletItemSlots() const {
    // Builds a new vector of base-class pointers on every call; the slot objects themselves are
    // shared with the record, not copied.
    return {GauntletMerchantItemSlots.begin(), GauntletMerchantItemSlots.end()};
}

void GauntletMerchantNodeInfo::ParseSlots(const engine::List& slots) {
    std::vector<std::shared_ptr<const GauntletMerchantItemSlotInfo>> parsed;
    ForEachSlot(slots, [&parsed](const engine::Dictionary& slot) {
        auto info = std::make_shared<GauntletMerchantItemSlotInfo>();
        info->IsLocked = ZVTool::GetValueOrDefault<bool>(Tags::LOCKED, slot, false);
        const std::string perk = ZVTool::GetValueOrDefault<std::string>(Tags::ITEM, slot, "PotionOfStrength");
        // A missing name and an unknown one both end as PotionOfStrength, so the slot is kept and
        // those after it hold their positions.
        if (!ZVTool::TryGetEnum(perk, info->MerchantPerk)) info->MerchantPerk = GauntletMerchantPerk::PotionOfStrength;
        parsed.push_back(std::move(info));
    });
    GauntletMerchantItemSlots = std::move(parsed);
}

GauntletNodeSlots GauntletVaultNodeInfo::GauntletItemSlots() const {
    return {GauntletVaultItemSlots.begin(), GauntletVaultItemSlots.end()};
}

void GauntletVaultNodeInfo::ParseSlots(const engine::List& slots) {
    std::vector<std::shared_ptr<const GauntletVaultItemSlotInfo>> parsed;
    ForEachSlot(slots, [&parsed](const engine::Dictionary& slot) {
        // A slot without a reward object still yields an entry, read from an empty dictionary:
        // amount 0 and no id.
        const engine::Dictionary reward = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::REWARD, slot);
        const ItemType type =
            BaseItem::ServerStringToItemType(ZVTool::GetValueOrDefault<std::string>(Tags::ITEM_TYPE, reward, ""));
        const int amount = ZVTool::GetValueOrDefault<int>(Tags::AMOUNT, reward, 0);
        const std::string id = ZVTool::GetValueOrDefault<std::string>(Tags::ID, reward, "");
        // An empty id selects the Item constructor that takes none, instead of passing on an empty
        // string.
        auto info = std::make_shared<GauntletVaultItemSlotInfo>(id.empty() ? Item(type, amount) : Item(type, amount, id));
        info->IsLocked = ZVTool::GetValueOrDefault<bool>(Tags::LOCKED, slot, false);
        parsed.push_back(std::move(info));
    });
    GauntletVaultItemSlots = std::move(parsed);
}

GauntletNodeSlots GauntletTavernNodeInfo::GauntletItemSlots() const {
    return {GauntletTavernHeroSlots.begin(), GauntletTavernHeroSlots.end()};
}

void GauntletTavernNodeInfo::ParseSlots(const engine::List& slots) {
    // May be null, in which case the slots are still listed, with their lock and donor but no
    // hero.
    const HeroModel* heroes = HeroModel::instance();
    std::vector<std::shared_ptr<const GauntletTavernHeroSlotInfo>> parsed;
    ForEachSlot(slots, [&parsed, heroes](const engine::Dictionary& slot) {
        auto info = std::make_shared<GauntletTavernHeroSlotInfo>();
        info->IsLocked = ZVTool::GetValueOrDefault<bool>(Tags::LOCKED, slot, false);
        const engine::Dictionary donor = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::DONOR, slot);
        info->DonorUserName = ZVTool::GetValueOrDefault<std::string>(Tags::USERNAME, donor, "");
        info->DonorAvatarID = ZVTool::GetValueOrDefault<std::string>(Tags::AVATAR_ID, donor, "");
        // HeroData stays null if the hero object is absent, the model is missing or the parse
        // gives no record. The slot is added regardless, so its index still matches its place
        // among the slot objects.
        if (const engine::Dictionary* hero = FindDictionary(slot, Tags::HERO); hero && heroes)
            if (auto record = heroes->ParseHeroJSONResponse(*hero))
                info->HeroData = std::make_shared<::HeroData>(std::move(*record));
        parsed.push_back(std::move(info));
    });
    GauntletTavernHeroSlots = std::move(parsed);
}

HeroSortingType GauntletTavernNodeInfo::NextTavernHeroSortingType(HeroSortingType current) {
    switch (current) {
        case HeroSortingType::PowerLevel:
            return HeroSortingType::Damage;
        case HeroSortingType::Damage:
            return HeroSortingType::HP;
        // Takes in HP, which closes the cycle, as well as sortings outside it.
        default:
            return HeroSortingType::PowerLevel;
    }
}

std::shared_ptr<GauntletNodeInfo> MakeGauntletNodeInfo(std::string id, GauntletNodeType type,
                                                       std::vector<std::string> childNodeIDs,
                                                       const engine::Dictionary* rewards,
                                                       const engine::Dictionary* stageInfo) {
    using Doc = GauntletInfodocParsingTags;
    // The slot node cases return at once and ignore `rewards` and `stageInfo`. The stage cases
    // break out with `id` and `childNodeIDs` not yet moved from, ready for the construction below.
    switch (type) {
        case GauntletNodeType::soft_currency_merchant:
        case GauntletNodeType::hard_currency_merchant:
            return std::make_shared<GauntletMerchantNodeInfo>(std::move(id), type, std::move(childNodeIDs));
        case GauntletNodeType::tavern:
            return std::make_shared<GauntletTavernNodeInfo>(std::move(id), type, std::move(childNodeIDs));
        case GauntletNodeType::vault:
            return std::make_shared<GauntletVaultNodeInfo>(std::move(id), type, std::move(childNodeIDs));
        case GauntletNodeType::boss_stage:
            break;
        default:
            // Rewriting the type, not just the class, keeps IsStageNode true for the record.
            type = GauntletNodeType::stage;  // an unknown type makes a stage node
            break;
    }
    auto stage = std::make_shared<GauntletStageNodeInfo>(std::move(id), type, std::move(childNodeIDs),
                                                         RewardItemList(rewards));
    // A null `stageInfo` reads as empty, leaving level, areas and stars at 0. The copy is a named
    // local because `requirements` below points into it.
    const engine::Dictionary info = stageInfo ? *stageInfo : engine::Dictionary{};
    stage->BaseLevel = ZVTool::GetValueOrDefault<int>(Doc::BASE_LEVEL, info, 0);
    stage->MinCampaignArea = ZVTool::GetValueOrDefault<int>(Doc::MIN_CAMPAIGN_AREA, info, 0);
    stage->MaxCampaignArea = ZVTool::GetValueOrDefault<int>(Doc::MAX_CAMPAIGN_AREA, info, 0);
    if (const engine::Dictionary* requirements = FindDictionary(info, Doc::REQUIREMENTS))
        stage->ParseRequirementsFromInfodocs(*requirements);
    return stage;
}
