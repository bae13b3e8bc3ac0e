#pragma once
// The card every small store tile draws on: the product as a reward tile, its name, a cost
// widget (or a price text in its place), the buy button, how many of the item the player
// owns, the rune flag, a promotional or purchase-bonus banner and the sold-out look. The
// tile on the same object (a StoreListItem) fills it and owns what the buy button does; the
// gauntlet vault draws its cards on it too.
//
// Optional parts (the sold-out overlays, the owned-amount block, the rune flag, the banner)
// may be missing from a template; the card checks each.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/Item.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class CostContainerScript;
class RewardItemScript;
class SpriteInformation;
class ZVText;

class StoreCard : public engine::Component {
public:
    using BannerTags = std::set<std::string>;

    static constexpr engine::Color shardFillColor{29 / 255.0f, 165 / 255.0f, 182 / 255.0f, 1};
    static constexpr engine::Color darkFillColor{68 / 255.0f, 61 / 255.0f, 58 / 255.0f, 1};
    static constexpr std::string_view kMostPopularTag = "ShowMostPopular";
    static constexpr std::string_view kBestValueTag = "ShowBestValue";
    /// The banner sprite of each purchase-bonus flag; a flag outside it shows the bonus
    /// without a banner picture.
    static const std::map<std::string, std::string, std::less<>>& bonusTypeToSpriteMap();

    // ---- parts (set by the template) ----
    engine::Handle<ZVText> productNameText;
    engine::Handle<engine::GameObject> darkFadedBgGO;  ///< optional
    engine::Handle<CostContainerScript> costContainerScript;
    engine::Handle<engine::GameObject> priceGO;
    engine::Handle<engine::GameObject> purchasedGO;  ///< optional
    engine::Handle<engine::Clickable> buyButton;
    engine::Handle<RewardItemScript> rewardItem;
    engine::Handle<engine::GameObject> inventoryGO;  ///< optional
    engine::Handle<ZVText> inventoryAmountText;
    engine::Handle<ZVText> youOwnText;
    engine::Handle<engine::SpriteRenderer> inventoryFillBar;
    engine::Handle<engine::GameObject> runeFlagGO;       ///< optional
    engine::Handle<engine::GameObject> bannerContainer;  ///< optional: without it no banner shows
    engine::Handle<engine::SpriteRenderer> bannerSprite;
    engine::Handle<ZVText> bannerText;
    std::vector<engine::Handle<engine::GameObject>> bonusOnlyObjects;
    engine::Handle<engine::SpriteRenderer> bannerImage;
    engine::Handle<ZVText> mutliplierText;
    engine::Handle<ZVText> bonusInfoText;
    engine::Handle<ZVText> bonusAmountText;

    /// Keeps the item, draws the card, adds `buyButtonHandler` to the buy button and follows
    /// the inventories the owned amount and the rune flag read.
    virtual void Init(std::function<void()> buyButtonHandler, const Item& item, const BannerTags& bannerTags);
    /// Redraws the card from its item: picture, price shown, owned amount, rune flag, banners.
    void RefreshUi(const BannerTags& bannerTags);
    void RefreshUi(const Item& newItem, const BannerTags& bannerTags);

    /// The cost widget's icon (by name in its collection, or unchanged), cost and, when
    /// given, the base cost it strikes through while they differ.
    void SetCost(const std::string& spriteName, int price, std::optional<int> basePrice = std::nullopt);
    void SetCost(const SpriteInformation& sprite, int price, std::optional<int> basePrice = std::nullopt);
    void SetCost(int price, std::optional<int> basePrice = std::nullopt);
    /// A text (a localization id or a formatted price) in place of the cost.
    void SetCustomPriceText(const std::string& customText);
    void SetCustomPriceText(const std::string& spriteName, const std::string& text);
    void SetProductNameText(const std::string& productName);
    void InitProductName(const std::string& productName) { SetProductNameText(productName); }
    void SetImage(const std::string& spriteCollection, const std::string& imageName);
    void SetImage(const std::string& imageName);
    void SetBuyButtonHandler(std::function<void()> handler);
    /// Enables the buy button; false also takes the sold-out look (RefreshUi restores it).
    void SetActive(bool isActive);
    /// How many of the item the player owns, for the kinds the card counts (0 otherwise).
    static int GetAmountOwned(const std::string& productID, ItemType itemType);

    const std::optional<Item>& GetItem() const { return item; }

protected:
    void OnDestroy() override;

private:
    void InitInventory();
    void InitRuneFlag();
    void InitBanners(const BannerTags& bannerTags);

    std::optional<Item> item;
    std::vector<engine::Subscription> buyClicks;
    std::vector<engine::Subscription> inventoryChanges;
};
