#include "src/features/store/OfflineStoreLedger.h"

#include <algorithm>
#include <chrono>

#include "engine/crypto/SecureRandom.h"
#include "src/app/SaveModel.h"
#include "src/features/store/StoreOfflineAnswers.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVDebug.h"
#include "src/rules/PlayerSections.h"

namespace {

constexpr std::string_view kSeed = "seed";
constexpr std::string_view kChestOpenings = "chestOpenings";
constexpr std::string_view kDealPeriod = "dealPeriod";
constexpr std::string_view kDealRefreshes = "dealRefreshes";
constexpr std::string_view kNextFreeChest = "nextFreeChest";
constexpr std::string_view kSoldDeals = "soldDeals";
constexpr std::string_view kBundlePurchases = "freeBundleCollections";
constexpr std::string_view kAnnouncedMilestones = "announcedMilestones";
constexpr std::string_view kChestBonusCounters = "chestBonusCounters";
constexpr std::string_view kLoginMonth = "loginMonth";
constexpr std::string_view kLoginClaims = "loginClaims";
constexpr std::string_view kLastLoginClaim = "lastLoginClaim";

// FNV-1a: the same 64 bits for the same text on every platform.
uint64_t Digest(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

const engine::Dictionary& OfflineStoreLedger::Catalogue() {
    if (catalogue_) return *catalogue_;
    auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(OfflineAnswers::kOfflineStoreProductsDoc));
    const engine::Dictionary* fields = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    if (!fields)
        ZVDebug::LogError("[OfflineStore] \"" + std::string(OfflineAnswers::kOfflineStoreProductsDoc) +
                          "\" is missing or not an object: the offline store sells nothing");
    catalogue_ = fields ? *fields : engine::Dictionary{};
    return *catalogue_;
}

const std::string& OfflineStoreLedger::Seed() {
    if (seed_.empty()) {
        auto guid = engine::SecureRandom::Guid();
        if (guid.Ok()) {
            seed_ = guid.Value();
        } else {
            // Without the kernel's random bytes the save still gets a seed of its own moment.
            ZVDebug::LogError("[OfflineStoreLedger] No random seed: " + guid.Error());
            seed_ = std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
        }
        Changed();
    }
    return seed_;
}

engine::Random OfflineStoreLedger::NextChestRoll() {
    engine::Random roll(Digest(Seed() + "/chest/" + std::to_string(chestOpenings_)));
    ++chestOpenings_;
    Changed();
    return roll;
}

engine::Random OfflineStoreLedger::DealRoll(std::string_view category) {
    return engine::Random(Digest(Seed() + "/deals/" + std::string(category) + "/" + dealPeriod_ + "/" +
                                 std::to_string(dealRefreshes_)));
}

void OfflineStoreLedger::EnterDealPeriod(const std::string& period) {
    if (period == dealPeriod_) return;
    dealPeriod_ = period;
    dealRefreshes_ = 0;
    soldDeals_.clear();
    Changed();
}

void OfflineStoreLedger::MarkDealSold(std::string_view dealId) {
    soldDeals_.emplace(dealId);
    Changed();
}

void OfflineStoreLedger::SetNextFreeChest(std::string time) {
    nextFreeChest_ = std::move(time);
    Changed();
}

void OfflineStoreLedger::CountDealRefresh() {
    ++dealRefreshes_;
    soldDeals_.clear();
    Changed();
}

void OfflineStoreLedger::Sync(const engine::Dictionary& syncData) {
    using S = PlayerSections;
    const auto* claims = ZVTool::GetInPlace<engine::Dictionary>(S::LoginCalendarClaims, syncData);
    if (!claims) return;
    SetLoginClaims(ZVTool::GetValueOrEmpty<std::string>(S::Month, *claims),
                   ZVTool::GetValueOrDefault<int>(S::Claims, *claims, 0),
                   ZVTool::GetValueOrEmpty<std::string>(S::LastClaim, *claims));
}

void OfflineStoreLedger::SetLoginClaims(std::string month, int claims, std::string lastClaim) {
    if (month == loginMonth_ && claims == loginClaims_ && lastClaim == lastLoginClaim_) return;
    loginMonth_ = std::move(month);
    loginClaims_ = std::max(0, claims);
    lastLoginClaim_ = std::move(lastClaim);
    Changed();
}

int OfflineStoreLedger::BundlePurchases(std::string_view productId) const {
    auto it = bundlePurchases_.find(productId);
    return it == bundlePurchases_.end() ? 0 : it->second;
}

void OfflineStoreLedger::CountBundlePurchase(std::string_view productId) {
    ++bundlePurchases_[std::string(productId)];
    Changed();
}

void OfflineStoreLedger::MarkMilestoneAnnounced(std::string_view productId) {
    announcedMilestones_.insert(std::string(productId));
    Changed();
}

int OfflineStoreLedger::ChestBonusCounter(std::string_view productId, int frequency) const {
    auto it = chestBonusCounters_.find(productId);
    return it == chestBonusCounters_.end() ? frequency : it->second;
}

void OfflineStoreLedger::SetChestBonusCounter(std::string_view productId, int counter) {
    chestBonusCounters_[std::string(productId)] = counter;
    Changed();
}

void OfflineStoreLedger::Changed() { SaveModel::RequestSave(); }

bool OfflineStoreLedger::IsFresh() const {
    return seed_.empty() && chestOpenings_ == 0 && dealPeriod_.empty() && dealRefreshes_ == 0 &&
           nextFreeChest_.empty() && soldDeals_.empty() && bundlePurchases_.empty() && announcedMilestones_.empty() &&
           chestBonusCounters_.empty() && loginMonth_.empty() && loginClaims_ == 0 && lastLoginClaim_.empty();
}

void OfflineStoreLedger::Save(SaveDict<ISavableGame>& saveDict) {
    if (IsFresh()) return;
    saveDict.Set(kSeed, seed_);
    saveDict.Set(kChestOpenings, chestOpenings_);
    saveDict.Set(kDealPeriod, dealPeriod_);
    saveDict.Set(kDealRefreshes, dealRefreshes_);
    saveDict.Set(kNextFreeChest, nextFreeChest_);
    saveDict.Set(kSoldDeals, engine::List(soldDeals_.begin(), soldDeals_.end()));
    engine::Dictionary collections;
    for (const auto& [productId, count] : bundlePurchases_) collections.Set(productId, count);
    saveDict.Set(kBundlePurchases, std::move(collections));
    saveDict.Set(kAnnouncedMilestones, engine::List(announcedMilestones_.begin(), announcedMilestones_.end()));
    engine::Dictionary counters;
    for (const auto& [productId, left] : chestBonusCounters_) counters.Set(productId, left);
    saveDict.Set(kChestBonusCounters, std::move(counters));
    saveDict.Set(kLoginMonth, loginMonth_);
    saveDict.Set(kLoginClaims, loginClaims_);
    saveDict.Set(kLastLoginClaim, lastLoginClaim_);
}

void OfflineStoreLedger::Load(const SaveDict<ISavableGame>& saveDict) {
    seed_ = saveDict.GetValueOrEmpty<std::string>(kSeed);
    chestOpenings_ = std::max(0, saveDict.GetValueOrEmpty<int>(kChestOpenings));
    dealPeriod_ = saveDict.GetValueOrEmpty<std::string>(kDealPeriod);
    dealRefreshes_ = std::max(0, saveDict.GetValueOrEmpty<int>(kDealRefreshes));
    nextFreeChest_ = saveDict.GetValueOrEmpty<std::string>(kNextFreeChest);
    soldDeals_.clear();
    for (const engine::Value& deal : saveDict.GetValueOrEmpty<engine::List>(kSoldDeals))
        if (const std::string* id = deal.TryGet<std::string>()) soldDeals_.insert(*id);
    bundlePurchases_.clear();
    for (const auto& [productId, count] : saveDict.GetValueOrEmpty<engine::Dictionary>(kBundlePurchases))
        if (const int64_t* number = count.TryGet<int64_t>(); number && *number > 0)
            bundlePurchases_[productId] = int(std::min<int64_t>(*number, INT32_MAX));
    announcedMilestones_.clear();
    for (const engine::Value& id : saveDict.GetValueOrEmpty<engine::List>(kAnnouncedMilestones))
        if (const std::string* text = id.TryGet<std::string>()) announcedMilestones_.insert(*text);
    chestBonusCounters_.clear();
    for (const auto& [productId, left] : saveDict.GetValueOrEmpty<engine::Dictionary>(kChestBonusCounters))
        if (const int64_t* number = left.TryGet<int64_t>(); number && *number > 0)
            chestBonusCounters_[productId] = int(std::min<int64_t>(*number, INT32_MAX));
    loginMonth_ = saveDict.GetValueOrEmpty<std::string>(kLoginMonth);
    loginClaims_ = std::max(0, saveDict.GetValueOrEmpty<int>(kLoginClaims));
    lastLoginClaim_ = saveDict.GetValueOrEmpty<std::string>(kLastLoginClaim);
}
