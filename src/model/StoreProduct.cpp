/*
 * Gives store offers their identity: comparison, hashing, merging of fresh data, the section
 * discount, and an ordered set built on all that. Equals checks the class, then leaves the fields
 * to the virtual EqualsSameClass; HashFields follows the same chain through the subclasses. A
 * field folded into the hash must also be compared, or equal products could hash apart and
 * StoreProductSet::Find would miss them. MergeWith passes the same equality test before
 * MergeFields copies anything.
 */
#include "src/model/StoreProduct.h"

#include <cmath>
#include <functional>
#include <typeinfo>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/RewardItemList.h"
#include "src/model/StoreSection.h"

namespace {

// Reward dictionaries compare by content in any key order, so they hash by their key set alone.
size_t HashRewards(const std::optional<engine::Dictionary>& rewards) {
    if (!rewards) return 0;
    size_t h = 0;
    // Addition gives the same total in any iteration order; chaining the keys through Fold would
    // not.
    for (const auto& entry : *rewards) h += std::hash<std::string>()(entry.first);
    return h;
}

bool SameRewards(const std::optional<engine::Dictionary>& a, const std::optional<engine::Dictionary>& b) {
    // Past this line both dictionaries exist and may be dereferenced.
    if (!a || !b) return !a && !b;
    return RewardItemList::SameRewards(*a, *b);
}

}  // namespace

// LocalizationKey can fall back to ProductId because ProductId is declared first, and members are
// initialised in declaration order.
StoreProduct::StoreProduct(const engine::Dictionary& productData)
    : ProductId(ZVTool::GetValueOrEmpty<std::string>(StoreProductKeys::PRODUCT_ID, productData)),
      LocalizationKey(ZVTool::GetValueOrDefault<std::string>(StoreProductKeys::LOCALIZATION_KEY, productData, ProductId)) {
    if (const engine::Value* rewards = productData.Find(StoreProductKeys::REWARDS))
        if (const auto* dictionary = rewards->TryGet<engine::Dictionary>()) Rewards = *dictionary;
}

bool StoreProduct::Equals(const StoreProduct& other) const {
    if (this == &other) return true;
    // The class test is what makes the static_cast in a subclass's EqualsSameClass valid.
    if (typeid(*this) != typeid(other)) return false;
    return EqualsSameClass(other);
}

size_t StoreProduct::GetHashCode() const { return HashFields(); }

// Reward dictionaries compare by content: two reads of one product are the same offer.
bool StoreProduct::EqualsSameClass(const StoreProduct& other) const {
    return ProductId == other.ProductId && itemType == other.itemType && Amount == other.Amount &&
           SameRewards(Rewards, other.Rewards);
}

size_t StoreProduct::HashFields() const {
    size_t h = HashText(ProductId);
    // Fold depends on order: Fold(2, 3) is 794 ^ 3 = 793, while Fold(3, 2) differs.
    h = Fold(h, size_t(itemType));
    h = Fold(h, size_t(Amount));
    return Fold(h, HashRewards(Rewards));
}

void StoreProduct::MergeWith(const StoreProduct& fresh) {
    // Equality also proves the classes match, which the downcasts in MergeFields overrides rely
    // on.
    if (!Equals(fresh)) {
        ZVDebug::LogError(ZVTool::Format("Try to merge a {0} with a {1}, but they must be equal.", std::string(ClassName()),
                                         std::string(fresh.ClassName())));
        return;
    }
    if (this == &fresh) return;
    BannerFlags = fresh.BannerFlags;
    MergeFields(fresh);
}

void StoreProduct::MergeFields(const StoreProduct&) {}

int StoreProduct::DiscountedCost(int baseCost) const {
    const std::shared_ptr<StoreSection> section = ParentSection();
    if (!section) return baseCost;
    // The discount is a multiplier, not a percentage off: 0.75 on a cost of 99 gives 74.25, so 74.
    return int(std::floor(section->SectionDiscount() * float(baseCost)));
}

std::string StoreProduct::SectionElementName() const {
    const std::shared_ptr<StoreSection> section = ParentSection();
    return section ? ZVTool::GetEnumString(section->storeElement) : std::string();
}

bool SameProduct(const StoreProduct* a, const StoreProduct* b) {
    if (!a || !b) return a == b;
    return a->Equals(*b);
}

// ---- StoreProductSet ----

bool StoreProductSet::Add(const StoreProductPtr& product) {
    if (!product || Contains(*product)) return false;
    products_.push_back(product);
    return true;
}

bool StoreProductSet::Remove(const StoreProduct& product) {
    for (auto it = products_.begin(); it != products_.end(); ++it)
        if ((*it)->Equals(product)) {
            // erase invalidates the iterator, so the loop has to end here.
            products_.erase(it);
            return true;
        }
    return false;
}

StoreProductPtr StoreProductSet::Find(const StoreProduct& product) const {
    // The hash is a cheap filter; Equals still decides, since different products may share a hash.
    const size_t hash = product.GetHashCode();
    for (const StoreProductPtr& held : products_)
        if (held->GetHashCode() == hash && held->Equals(product)) return held;
    return nullptr;
}
