#pragma once
// The root of every store offer. A product is read from one server product dictionary (every
// key with a default, so a short dictionary still gives a product), placed by StoreModel into
// one section of the catalogue, and kept across reloads: a freshly read product equal to a held
// one is merged into it, so screens keep their references. Costs follow the owning section's
// discount at every read, which is why a product holds its section (weakly: the catalogue owns
// the sections and may be read again).
//
// Equality is by content: the id, kind, amount and reward dictionary, plus the fields each
// subclass adds; objects of different classes are never equal.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/model/ItemType.h"

class StoreSection;

/// The product dictionary keys every product reads.
struct StoreProductKeys {
    static constexpr std::string_view PRODUCT_ID = StoreServerTags::ProductIdTag;
    static constexpr std::string_view LOCALIZATION_KEY = StoreServerTags::LocalizationKey;
    static constexpr std::string_view REWARDS = StoreServerTags::RewardsTag;
};

class StoreProduct {
public:
    explicit StoreProduct(const engine::Dictionary& productData);
    virtual ~StoreProduct() = default;
    /// Products are held by reference across reloads, never copied.
    StoreProduct(const StoreProduct&) = delete;
    StoreProduct& operator=(const StoreProduct&) = delete;

    std::string ProductId;
    std::string LocalizationKey;
    ItemType itemType = ItemType::None;
    int32_t Amount = 1;
    std::set<std::string> BannerFlags;
    /// The reward dictionary of "Rewards" when it holds one (RewardItemList reads it).
    std::optional<engine::Dictionary> Rewards;

    /// The owning section; none before the store model places the product.
    std::shared_ptr<StoreSection> ParentSection() const { return parentSection_.lock(); }
    void SetParentSection(const std::shared_ptr<StoreSection>& section) { parentSection_ = section; }

    /// Same class and equal content (see the subclasses for what each adds).
    bool Equals(const StoreProduct& other) const;
    /// Folds the compared fields, so equal products hash equal.
    size_t GetHashCode() const;
    /// Takes over the changing fields of an equal, freshly read product; an unequal one is
    /// logged and changes nothing.
    void MergeWith(const StoreProduct& fresh);

    /// floor(section discount x baseCost) in single precision; baseCost without a section.
    int DiscountedCost(int baseCost) const;

    /// The class name, for logs.
    virtual std::string_view ClassName() const = 0;

protected:
    /// h x 397 XOR field: how each class folds its compared fields into its base's hash.
    static size_t Fold(size_t h, size_t field) { return h * 397 ^ field; }
    static size_t HashText(const std::string& text) { return std::hash<std::string>()(text); }
    /// The owning section's element name, as cash products report it; empty without a section.
    std::string SectionElementName() const;

    /// The subclass's own comparison; `other` is of the same class.
    virtual bool EqualsSameClass(const StoreProduct& other) const;
    virtual size_t HashFields() const;
    virtual void MergeFields(const StoreProduct& fresh);

private:
    std::weak_ptr<StoreSection> parentSection_;
};

using StoreProductPtr = std::shared_ptr<StoreProduct>;

/// Null-safe content equality: both null are equal, one null is unequal.
bool SameProduct(const StoreProduct* a, const StoreProduct* b);

/// A product sold for real money through the platform's purchasing service.
class ICashProduct {
public:
    virtual ~ICashProduct() = default;
    virtual const std::string& CashProductId() const = 0;
    /// The platform product that is bought.
    virtual const std::string& SkuID() const = 0;
    /// The platform product whose price shows as the regular one during a sale; empty without.
    virtual const std::string& BasePriceSku() const = 0;
    /// The owning section's element name; empty without a section.
    virtual std::string StoreSectionName() const = 0;
};

/// A product of class `Base` sold for real money: the platform products of "SKUId" and
/// "BasePriceSKUId", compared by the first, the second taken over from a fresh read.
template <class Base>
class CashProduct : public Base, public ICashProduct {
public:
    explicit CashProduct(const engine::Dictionary& productData)
        : Base(productData),
          skuID(ZVTool::GetValueOrEmpty<std::string>(StoreServerTags::SkuIDTag, productData)),
          basePriceSku(ZVTool::GetValueOrEmpty<std::string>(StoreServerTags::BasePriceSkuTag, productData)) {}

    std::string skuID;
    std::string basePriceSku;

    const std::string& CashProductId() const override { return this->ProductId; }
    const std::string& SkuID() const override { return skuID; }
    const std::string& BasePriceSku() const override { return basePriceSku; }
    std::string StoreSectionName() const override { return this->SectionElementName(); }

protected:
    bool EqualsSameClass(const StoreProduct& other) const override {
        return Base::EqualsSameClass(other) && skuID == static_cast<const CashProduct&>(other).skuID;
    }
    size_t HashFields() const override { return StoreProduct::Fold(Base::HashFields(), StoreProduct::HashText(skuID)); }
    void MergeFields(const StoreProduct& fresh) override {
        Base::MergeFields(fresh);
        basePriceSku = static_cast<const CashProduct&>(fresh).basePriceSku;
    }

};

/// A product that can carry an unseen-product badge.
class INotifyProduct {
public:
    virtual ~INotifyProduct() = default;
    virtual const std::string& NotifyProductId() const = 0;
    virtual bool ShowUnseenNotification() const = 0;
};

/// A product with a purchase count and limit.
class IPurchaseTrackedProduct {
public:
    virtual ~IPurchaseTrackedProduct() = default;
    virtual int TotalPurchases() const = 0;
    virtual bool CanPurchase() const = 0;
    virtual void MarkPurchased() = 0;
};

/// An insertion-ordered set of products under content equality: the catalogue's sets keep
/// the order products were placed in, so walks over them are repeatable. O(n) per lookup;
/// the store holds tens of products.
class StoreProductSet {
public:
    /// Adds when no equal product is held; true when added.
    bool Add(const StoreProductPtr& product);
    /// Removes the held product equal to `product`; true when one was held.
    bool Remove(const StoreProduct& product);
    /// The held product equal to `product`, or null.
    StoreProductPtr Find(const StoreProduct& product) const;
    bool Contains(const StoreProduct& product) const { return Find(product) != nullptr; }
    void Clear() { products_.clear(); }
    size_t Size() const { return products_.size(); }
    bool Empty() const { return products_.empty(); }
    auto begin() const { return products_.begin(); }
    auto end() const { return products_.end(); }

private:
    std::vector<StoreProductPtr> products_;
};
