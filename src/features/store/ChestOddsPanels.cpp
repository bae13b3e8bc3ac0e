/*
 * Fills the rows and panels that show a chest's odds, from pool to item to amount. A pool's row
 * keeps a copy of its pool, and its detail button hands that copy to StorePanels, which opens the
 * panel with a row per item; a tap on such a row opens the panel of the item's amounts. The panels
 * build their rows by instantiating a row template under a container and calling the row's Init
 * with the total weight its chance is divided by. All chances are worded by
 * ChestContentsItemDisplayScript::ChanceText. Parts are handles checked before use, so one that a
 * template leaves unset is skipped.
 */
#include "src/features/store/ChestOddsPanels.h"

#include <algorithm>
#include <map>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/BaseItem.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/features/store/StorePanels.h"

namespace {

/// The kinds whose pools offer the odds of their items.
const std::set<ItemType>& FindButtonTypes() {
    // Built on the first call and shared afterwards, so filling a row does not rebuild the set.
    static const std::set<ItemType> types{ItemType::Rune, ItemType::Scroll, ItemType::Shard, ItemType::Potion};
    return types;
}

std::string LocalizedPlural(const std::string& key, int count) {
    return LocalizationModel::GetPluralizedString(key, count);
}

}  // namespace

// ---- a pool's row ---------------------------------------------------------------------------

std::string RewardPoolDisplayScript::TypeKey(const RewardPool& pool) {
    // Runes and shards together match only as exactly that pair: a third kind in the pool, or no
    // kind at all, falls through to the generic name.
    if (pool.TypesInPool.size() == 1) return BaseItem::TypeToLocalizationString(*pool.TypesInPool.begin());
    if (pool.TypesInPool == std::set<ItemType>{ItemType::Rune, ItemType::Shard}) return "ITEM_TYPE_Shard_or_Rune";
    return "ITEM_TYPE_Generic";
}

std::string RewardPoolDisplayScript::RangeText(const RewardPool& pool) {
    // A pool without rewards gives nothing, whatever its counts say.
    if (pool.Rewards.empty()) return "0";
    // The counts are per selection, so a pool of 2 to 5 with 3 selections ranges from 6 to 15. The
    // multiplication runs in double, which keeps large counts from overflowing an int.
    const std::string min = ZVTool::FormatLargeNumber(double(pool.MinRewardCount) * pool.NumberToSelect);
    const std::string max = ZVTool::FormatLargeNumber(double(pool.MaxRewardCount) * pool.NumberToSelect);
    // The formatted texts are compared, not the numbers, so two totals that read the same after
    // formatting show once instead of as "x-x".
    return min == max ? min : min + "-" + max;
}

// The map is looked up only for a pool of one kind. A kind without an entry gets the default
// picture, and so does the rune and shard pair, although TypeKey has a name for it.
std::string RewardPoolDisplayScript::IconName(const RewardPool& pool) {
    static const std::map<ItemType, const char*> icons{
        {ItemType::CampaignMedal, "iconGuildToken"},   {ItemType::GuildToken, "iconGuildToken"},
        {ItemType::Diamond, "iconDiamond"},            {ItemType::DungeonToken, "iconDungeonToken"},
        {ItemType::Energy, "iconEnergy"},              {ItemType::GauntletToken, "iconGauntletToken"},
        {ItemType::Gold, "iconCoin"},                  {ItemType::HolidayEventEnergy, "iconGeneralizedEnergy"},
        {ItemType::LegendaryHeroEventEnergy, "iconLegendaryEnergy"}, {ItemType::PlayerXP, "iconPlayerEXP"},
        {ItemType::Potion, "iconRewardPotion"},        {ItemType::QuestPoint, "iconQuestPoint"},
        {ItemType::Rune, "iconRewardRune"},            {ItemType::Shard, "iconShard"},
        {ItemType::ShardDust, "iconShardDust"},        {ItemType::TimeStone, "iconTimeStone"},
        {ItemType::TournamentToken, "iconTournamentToken"},
    };
    if (pool.TypesInPool.size() == 1)
        if (const auto found = icons.find(*pool.TypesInPool.begin()); found != icons.end()) return found->second;
    return "iconDefault";
}

void RewardPoolDisplayScript::Init(const std::string& key, const RewardPool& pool, bool bonus) {
    // The key, the pool and the bonus flag are kept as members because the detail button needs
    // them at a later tap, when the caller's pool may be gone.
    productKey = key;
    rewardPool = pool;
    isBonusPool = bonus;
    const std::string typeKey = TypeKey(pool);
    if (typeText) {
        // With a fixed count the name agrees with the total: 2 per selection and 3 selections ask
        // for the plural of 6. With a varying count there is no single number to agree with, so
        // the plain name is used.
        const bool fixed = pool.MinRewardCount == pool.MaxRewardCount;
        HeroUISetters::ShowPlain(*typeText, fixed ? LocalizedPlural(typeKey, pool.MinRewardCount * pool.NumberToSelect)
                                                  : LocalizationModel::GetLocalizedString(typeKey));
    }
    // The sprite's own collection is passed back, so just the picture within it changes.
    if (iconSprite) iconSprite->SetSprite(iconSprite->Collection(), IconName(pool));
    if (rangeText) HeroUISetters::ShowPlain(*rangeText, RangeText(pool));

    if (guaranteeText) {
        // A guarantee means several different items, so a single selection shows none even when
        // the pool's items are unique. With 3 unique selections the text receives 3 and the kind's
        // name in the plural for 3.
        const bool guaranteed = pool.NumberToSelect > 1 && pool.HasUniqueItems;
        // Set in both directions, so filling the row again with another pool also hides an earlier
        // guarantee.
        guaranteeText->gameObject().SetActive(guaranteed);
        if (guaranteed)
            HeroUISetters::ShowPlain(*guaranteeText,
                                     LocalizationModel::GetFormattedString("CHEST_GUARANTEED_TEXT", pool.NumberToSelect,
                                                                           LocalizedPlural(typeKey, pool.NumberToSelect)));
    }
    bool offersOdds = false;
    // One matching kind is enough: a pool of gold and runes offers its odds, a pool of gold alone
    // does not.
    for (ItemType type : pool.TypesInPool) offersOdds = offersOdds || FindButtonTypes().contains(type);
    if (detailContainer) detailContainer->SetActive(!alwaysHideFindButton && offersOdds);
    // Dropped before the condition below, so a row filled again with a pool that offers no odds
    // does not keep its former click handler.
    detailClick_.Reset();
    if (detailButton && !alwaysHideFindButton && offersOdds)
        detailClick_ = detailButton->onClick.Subscribe([this] {
            PanelScript::PlayTapSound();
            // The members are read at the tap, so the panel opens for the pool of the latest Init.
            StorePanels::CreateRewardPoolInfoPanel(productKey, rewardPool, isBonusPool);
        });
}

// ---- an item's chance -----------------------------------------------------------------------

std::string ChestContentsItemDisplayScript::ChanceText(int itemWeight, int totalWeight) {
    // An empty pool has no chance to show; single precision as the catalogue's odds are given.
    if (totalWeight <= 0) return "-";
    // Both weights become float before the division, since dividing the ints would give 0 for any
    // weight below the total. A weight of 1 in 4 gives 0.25.
    return RewardPool::FormatChance(double(float(itemWeight) / float(totalWeight)));
}

void ChestContentsItemDisplayScript::Init(const ChestContentsItem& item, int totalWeight) {
    // The item is stored before the click is subscribed, so the handler finds it filled. The
    // weight is kept separately for SetTotalWeight, which receives only a new total.
    chestContentsItem = item;
    weight = item.Weight;
    if (itemDisplayScript) itemDisplayScript->Init(item, false);
    openClick_.Reset();
    if (openPanel)
        openClick_ = openPanel->onClick.Subscribe([this] {
            PanelScript::PlayTapSound();
            if (chestContentsItem) StorePanels::CreateChestContentsItemDisplayPanel(*chestContentsItem);
        });
    // Comes after the weight is stored, because the text is computed from that member.
    SetTotalWeight(totalWeight);
}

void ChestContentsItemDisplayScript::SetTotalWeight(int totalWeight) {
    if (probabilityText) HeroUISetters::ShowPlain(*probabilityText, ChanceText(weight, totalWeight));
}

// ---- a pool's odds --------------------------------------------------------------------------

void RewardPoolInfoPanelScript::Init(const std::string& key, const RewardPool& pool, bool isBonusPool) {
    // The title names the bonus rewards or the product, while the header row below still gets the
    // product's key.
    SetTitle(isBonusPool ? BONUS_REWARDS_LOCALIZATION_KEY : key);
    if (engine::RectTransform* container = rewardItemContainer.Get())
        for (const ChestContentsItem& item : pool.Rewards) {
            engine::GameObject* made =
                engine::Templates::Instantiate(ChestContentsItemDisplayScript::kTemplate, &container->transform());
            if (!made) continue;
            made->SetLayerRecursively(container->gameObject().Layer());
            // The pool's own total is the denominator for all its items; it is taken from the
            // pool, not summed here.
            if (auto* row = made->GetComponent<ChestContentsItemDisplayScript>()) row->Init(item, pool.TotalWeight);
        }
    // Outside the container's check, so the header is filled even when there is nowhere to put
    // item rows.
    if (RewardPoolDisplayScript* header = rewardPoolDisplayScript.Get()) header->Init(key, pool, isBonusPool);
}

// ---- an item's amounts ----------------------------------------------------------------------

void WeightedAmountDistributionDisplayItem::Init(const ChestContentsItem& item,
                                                 const WeightedAmountDistribution& distribution, int totalWeight) {
    // Kept so that SetTotalWeight can work out the chance again; it must be set before the call at
    // the end.
    weightedAmountDistribution = distribution;
    if (ItemDisplayScript* picture = icon.Get()) {
        picture->Init(item, false);
        // Hidden after the picture's Init, so that the hiding comes last.
        if (picture->amountText) picture->amountText->gameObject().SetActive(false);  // the count reads beside it
        if (picture->itemNameText) picture->itemNameText->gameObject().SetActive(false);
    }
    if (countText) HeroUISetters::ShowPlain(*countText, std::to_string(distribution.Amount));
    SetTotalWeight(totalWeight);
}

void WeightedAmountDistributionDisplayItem::SetTotalWeight(int totalWeight) {
    if (probabilityText)
        HeroUISetters::ShowPlain(*probabilityText,
                                 ChestContentsItemDisplayScript::ChanceText(weightedAmountDistribution.Weight, totalWeight));
}

std::vector<WeightedAmountDistribution> ChestContentsItemDisplayPanelScript::ShownAmounts(const ChestContentsItem& item) {
    // Sorting works on this local vector and leaves the item's own order alone. Amounts 5, 1, 5
    // become 1, 5, 5, with the two fives in their former order.
    std::vector<WeightedAmountDistribution> shown = item.ShownDistributions();
    std::stable_sort(shown.begin(), shown.end(),
                     [](const WeightedAmountDistribution& a, const WeightedAmountDistribution& b) { return a.Amount < b.Amount; });
    return shown;
}

void ChestContentsItemDisplayPanelScript::Init(const ChestContentsItem& item) {
    if (itemDisplayScript) itemDisplayScript->Init(item, false);
    const std::vector<WeightedAmountDistribution> shown = ShownAmounts(item);
    int totalWeight = 0;
    // The total covers the shown amounts only, so their chances add up to the whole. If weights 10
    // and 30 are shown and one of 60 is left out, they read as 10/40 and 30/40, not as tenths of
    // 100.
    for (const WeightedAmountDistribution& amount : shown) totalWeight += amount.Weight;
    if (engine::RectTransform* container = distributionContainer.Get())
        for (const WeightedAmountDistribution& amount : shown) {
            engine::GameObject* made =
                engine::Templates::Instantiate(WeightedAmountDistributionDisplayItem::kTemplate, &container->transform());
            if (!made) continue;
            made->SetLayerRecursively(container->gameObject().Layer());
            if (auto* row = made->GetComponent<WeightedAmountDistributionDisplayItem>())
                row->Init(item, amount, totalWeight);
        }
    // The title comes from the item's display, which was initialized above; without one the rows
    // stay and the title is left as it was.
    if (!itemDisplayScript) return;
    SetTitle(itemDisplayScript->LocalizedItemName());
    if (ZVText* name = itemDisplayScript->itemNameText.Get()) name->gameObject().SetActive(false);  // the title says it
}

// ---- a list of pools ------------------------------------------------------------------------

void RewardPoolsInfoPanelScript::Init(const std::string& key, const std::vector<RewardPool>& rewardPools, bool isBonusPool) {
    SetTitle(isBonusPool ? BONUS_REWARDS_LOCALIZATION_KEY : key);
    engine::RectTransform* container = rewardPoolContainer.Get();
    // Without a container the panel still has its title, but no rows.
    if (!container) return;
    for (const RewardPool& pool : rewardPools) {
        engine::GameObject* made = engine::Templates::Instantiate(RewardPoolDisplayScript::kTemplate, &container->transform());
        if (!made) continue;
        made->SetLayerRecursively(container->gameObject().Layer());
        // The rows receive the product's key and the bonus flag so that a tap on a row's detail
        // button can title the next panel the same way.
        if (auto* row = made->GetComponent<RewardPoolDisplayScript>()) row->Init(key, pool, isBonusPool);
    }
}
