/*
 * Draws one store tile from an Item and keeps its owned amount and rune flag current while the
 * card lives. Init stores the item, runs a full RefreshUi, connects the buy button and then
 * subscribes to the models whose stock the card shows. RefreshUi puts the card back into its
 * for-sale look, so a tile that wants the sold-out look has to call SetActive(false) after it.
 * Model events lead back only to InitInventory and InitRuneFlag, which leave the price and the
 * banners as they were last set.
 */
#include "src/features/store/StoreCard.h"

#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/store/RewardItemScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/VisualMasks.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/CostWidget.h"
#include "src/features/heroes/HeroUISetters.h"

namespace {

constexpr const char* kYouOwn = "STORE_YOU_OWN";
constexpr const char* kBannerSprite = "bgStoreBannerRed";
constexpr const char* kMostPopularText = "MOST_POPULAR";
constexpr const char* kBestValueText = "BEST_VALUE";
constexpr const char* kBonusInfoPrefix = "STORE_BONUS_";

// Accepts an empty handle, so callers can pass the optional parts without a check of their own.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The name is looked up in the collection the renderer already uses; only the picture within it
// changes.
void SetSprite(engine::SpriteRenderer* renderer, const std::string& name) {
    if (renderer) renderer->SetSprite(renderer->Collection(), name);
}

}  // namespace

const std::map<std::string, std::string, std::less<>>& StoreCard::bonusTypeToSpriteMap() {
    // Built on the first call and shared by all cards, so the find and end iterators InitBanners
    // compares come from the same map.
    static const std::map<std::string, std::string, std::less<>> map = {
        {"Repurchase", "bgStorePurchaseBannerBlue"}, {"FirstTime", "bgStorePurchaseBannerRed"}};
    return map;
}

void StoreCard::Init(std::function<void()> buyButtonHandler, const Item& newItem, const BannerTags& bannerTags) {
    item = newItem;
    RefreshUi(bannerTags);
    SetBuyButtonHandler(std::move(buyButtonHandler));
    // Drops the subscriptions of an earlier Init; without this a card set up twice would redraw
    // twice for one change.
    inventoryChanges.clear();
    // Takes and ignores whatever arguments a delegate passes, so one callback fits events with
    // different signatures.
    auto refreshInventory = [this](auto&&...) { InitInventory(); };
    if (PotionModel* potions = PotionModel::instance())
        inventoryChanges.push_back(potions->PotionAmountChangedDelegate.Subscribe(refreshInventory));
    if (ScrollModel* scrolls = ScrollModel::instance())
        inventoryChanges.push_back(scrolls->ScrollChangeDelegate.Subscribe(refreshInventory));
    if (RuneModel* runes = RuneModel::instance())
        inventoryChanges.push_back(runes->RuneChangeDelegate.Subscribe(refreshInventory));
    if (HeroModel* heroes = HeroModel::instance()) {
        inventoryChanges.push_back(heroes->HeroShardChangedDelegate.Subscribe(refreshInventory));
        // A hero's rank can change which runes are needed but not how many items are owned, so
        // only the flag is redrawn.
        inventoryChanges.push_back(heroes->HeroRankChangedDelegate.Subscribe([this](HeroData&) { InitRuneFlag(); }));
    }
    if (PlayerModel* player = PlayerModel::instance())
        inventoryChanges.push_back(player->TimeStonesChangedDelegate.Subscribe(refreshInventory));
}

void StoreCard::OnDestroy() {
    // The callbacks hold a plain pointer to this card, so they must be disconnected before it
    // goes.
    inventoryChanges.clear();
    buyClicks.clear();
}

void StoreCard::RefreshUi(const Item& newItem, const BannerTags& bannerTags) {
    item = newItem;
    RefreshUi(bannerTags);
}

void StoreCard::RefreshUi(const BannerTags& bannerTags) {
    if (item && rewardItem) {
        rewardItem->gameObject().SetActive(true);
        rewardItem->Init(*item);
    }
    Show(priceGO, true);
    Show(purchasedGO, false);
    Show(darkFadedBgGO, false);
    InitInventory();
    InitRuneFlag();
    InitBanners(bannerTags);
}

void StoreCard::InitInventory() {
    if (!inventoryGO) return;
    inventoryGO->SetActive(true);
    if (youOwnText) youOwnText->SetText(kYouOwn);
    // No item counts as None and falls to the default case, so the cases below can use item
    // without checking it again.
    const ItemType type = item ? item->itemType : ItemType::None;
    switch (type) {
        case ItemType::Potion:
        case ItemType::Rune:
        case ItemType::Scroll:
        case ItemType::TimeStone:
            if (inventoryFillBar) {
                inventoryFillBar->color = darkFillColor;
                // These kinds have a count but no goal, so the bar is simply drawn full behind the
                // number.
                HeroUISetters::SetBarFill(*inventoryFillBar, 1);
            }
            if (inventoryAmountText) {
                inventoryAmountText->gameObject().SetActive(true);
                inventoryAmountText->SetText(std::to_string(GetAmountOwned(item->itemId, type)));
            }
            return;
        case ItemType::Shard: {
            HeroModel* heroes = HeroModel::instance();
            const HeroData* hero = heroes ? heroes->GetHeroData(item->itemId) : nullptr;
            // Leaves the switch instead of returning, so a shard whose hero is unknown ends with
            // the whole block hidden.
            if (!hero) break;
            if (inventoryFillBar) inventoryFillBar->color = shardFillColor;
            HeroUISetters::DisplayShardProgress(hero, inventoryFillBar.Get(), inventoryAmountText.Get());
            return;
        }
        default: break;
    }
    // Reached by kinds the card does not count, by a card without an item and by shards without
    // hero data.
    inventoryGO->SetActive(false);
}

void StoreCard::InitRuneFlag() {
    if (!runeFlagGO) return;
    HeroModel* heroes = HeroModel::instance();
    // The flag needs a rune item and at least one hero in the returned list; a missing hero model
    // hides it.
    const bool needed = item && item->itemType == ItemType::Rune && heroes &&
                        !heroes->GetAllHeroesCurrentlyNeedingRune(item->itemId, true).empty();
    runeFlagGO->SetActive(needed);
}

// Starts from everything hidden, then shows at most one promotion. A purchase bonus comes first,
// and the first matching key in the model's order wins. Without one, the most-popular text goes
// before best value when both tags are set.
void StoreCard::InitBanners(const BannerTags& bannerTags) {
    if (!bannerContainer) return;
    bannerContainer->SetActive(false);
    for (const engine::Handle<engine::GameObject>& object : bonusOnlyObjects) Show(object, false);
    if (bannerTags.empty()) return;
    if (const StoreModel* store = StoreModel::instance())
        for (const auto& [key, multiplier] : store->PurchaseBonusMultiplier()) {
            if (!bannerTags.count(key)) continue;
            for (const engine::Handle<engine::GameObject>& object : bonusOnlyObjects) Show(object, true);
            const auto sprite = bonusTypeToSpriteMap().find(key);
            // A bonus key without a sprite hides the picture but still shows its texts.
            if (bannerImage) bannerImage->gameObject().SetActive(sprite != bonusTypeToSpriteMap().end());
            if (sprite != bonusTypeToSpriteMap().end()) SetSprite(bannerImage.Get(), sprite->second);
            // The multiplier is the extra share, not the total: 0.5 on an amount of 100 reads
            // "1.5x" here and "+50" in the bonus amount below.
            if (mutliplierText) mutliplierText->SetText(ZVTool::Format("{0:0.#}x", multiplier + 1));
            const int amount = item ? item->amount : 0;
            if (bonusAmountText) bonusAmountText->SetText(ZVTool::Format("{0:+#;-#;0}", multiplier * float(amount)));
            if (bonusInfoText) bonusInfoText->SetText(kBonusInfoPrefix + key);
            // Ends here so that a bonus never shares the card with the red text banner.
            return;
        }
    const char* text = bannerTags.count(std::string(kMostPopularTag)) ? kMostPopularText
                       : bannerTags.count(std::string(kBestValueTag)) ? kBestValueText
                                                                      : nullptr;
    if (!text) return;
    bannerContainer->SetActive(true);
    SetSprite(bannerSprite.Get(), kBannerSprite);
    if (bannerText) bannerText->SetText(text);
}

void StoreCard::SetCost(const std::string& spriteName, int price, std::optional<int> basePrice) {
    if (costContainerScript) costContainerScript->SetCurrencyIconSprite(spriteName, std::nullopt);
    SetCost(price, basePrice);
}

void StoreCard::SetCost(const SpriteInformation& sprite, int price, std::optional<int> basePrice) {
    if (costContainerScript) costContainerScript->SetCurrencyIconSprite(sprite);
    SetCost(price, basePrice);
}

void StoreCard::SetCost(int price, std::optional<int> basePrice) {
    if (!costContainerScript) return;
    // Given a base price, the flag is false and the base is set separately on the next line.
    // Refresh comes last, when both numbers are in place.
    costContainerScript->SetCost(price, !basePrice);
    if (basePrice) costContainerScript->SetBaseCost(*basePrice);
    costContainerScript->Refresh();
}

void StoreCard::SetCustomPriceText(const std::string& customText) {
    if (costContainerScript) costContainerScript->SetCustomText(customText);
}

void StoreCard::SetCustomPriceText(const std::string& spriteName, const std::string& text) {
    if (costContainerScript) costContainerScript->SetCustomText(spriteName, text);
}

void StoreCard::SetProductNameText(const std::string& productName) {
    if (productNameText) productNameText->SetText(productName);
}

void StoreCard::SetImage(const std::string& spriteCollection, const std::string& imageName) {
    if (rewardItem) rewardItem->SetRewardSprite(spriteCollection, imageName);
}

void StoreCard::SetImage(const std::string& imageName) {
    if (rewardItem) rewardItem->SetRewardSprite(imageName);
}

void StoreCard::SetBuyButtonHandler(std::function<void()> handler) {
    // An empty handler or a missing button changes nothing; otherwise the handler joins those
    // already connected.
    if (buyButton && handler) buyClicks.push_back(buyButton->onClick.Subscribe(std::move(handler)));
}

void StoreCard::SetActive(bool isActive) {
    if (buyButton) buyButton->interactable = isActive;
    // Enabling only switches the button back on. The sold-out parts stay as they are until
    // RefreshUi resets them.
    if (isActive) return;
    Show(darkFadedBgGO, true);
    Show(runeFlagGO, false);
    Show(priceGO, false);
    Show(purchasedGO, true);
}

// A model that does not exist yet counts as 0 owned. Time stones are a single balance, so
// productID plays no part for them.
int StoreCard::GetAmountOwned(const std::string& productID, ItemType itemType) {
    switch (itemType) {
        case ItemType::Potion: return PotionModel::instance() ? PotionModel::instance()->GetPotionAmount(productID) : 0;
        case ItemType::Rune: return RuneModel::instance() ? RuneModel::instance()->GetRuneCount(productID) : 0;
        case ItemType::Scroll: return ScrollModel::instance() ? ScrollModel::instance()->GetScrollAmount(productID) : 0;
        case ItemType::TimeStone: return PlayerModel::instance() ? PlayerModel::instance()->TimeStones() : 0;
        default: return 0;
    }
}
