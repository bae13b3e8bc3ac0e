/*
 * Holds the offline store's progress in memory and carries it between the server-style state
 * dictionary and the save. Capture writes the store section into a state, and Sync takes such a
 * section back along with the login calendar claims, which travel under their own key. Save and
 * Load move both parts through the save dictionary. Sync requests a save only when a value
 * differs, while Load fills the fields without requesting one.
 */
#include "src/features/store/OfflineStoreLedger.h"

#include <algorithm>
#include <cstdint>

#include "src/app/SaveModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/rules/PlayerSections.h"
#include "src/rules/StoreLedgerTags.h"

namespace {

// These texts are the keys inside existing saves. Changing one makes Load find nothing under it
// and fall back to an empty value, so the text has to stay even where it differs from the
// constant's name.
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

}  // namespace

// Reads the store_ of the ledger that OfRun() returns. The login claim fields are not part of this
// section.
void OfflineStoreLedger::Capture(engine::Dictionary& state) {
    state.Set(StoreLedgerTags::Section, PlayerState::StoreSection(OfRun().store_));
}

void OfflineStoreLedger::Sync(const engine::Dictionary& serverData) {
    // The section replaces store_ as a whole and is not merged; without a section store_ stays as
    // it is.
    if (serverData.Contains(StoreLedgerTags::Section)) {
        PlayerState::StoreLedger next = PlayerState(serverData).Store();
        if (next != store_) {
            store_ = std::move(next);
            Changed();
        }
    }
    using S = PlayerSections;
    // Checked apart from the store section, so either can arrive alone. Fields missing from the
    // claims become empty or 0.
    if (const auto* claims = ZVTool::GetInPlace<engine::Dictionary>(S::LoginCalendarClaims, serverData))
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
    // Looks up without inserting, so asking about an unknown product leaves the ledger equal to
    // what it was, which Sync and IsFresh compare.
    auto it = store_.bundlePurchases.find(productId);
    return it == store_.bundlePurchases.end() ? 0 : it->second;
}

void OfflineStoreLedger::Changed() { SaveModel::RequestSave(); }

// Has to cover every field that Save writes: if one were left out, a ledger in which only that
// field changed would not be saved.
bool OfflineStoreLedger::IsFresh() const {
    return store_ == PlayerState::StoreLedger{} && loginMonth_.empty() && loginClaims_ == 0 && lastLoginClaim_.empty();
}

void OfflineStoreLedger::Save(SaveDict<ISavableGame>& saveDict) {
    // A fresh ledger adds no keys at all; Load reads absent keys as empty values.
    if (IsFresh()) return;
    saveDict.Set(kSeed, store_.seed);
    saveDict.Set(kChestOpenings, store_.chestOpenings);
    saveDict.Set(kDealPeriod, store_.dealPeriod);
    saveDict.Set(kDealRefreshes, store_.dealRefreshes);
    saveDict.Set(kNextFreeChest, store_.nextFreeChest);
    // Written as a plain list; Load inserts the entries one by one, so their order does not
    // matter.
    saveDict.Set(kSoldDeals, engine::List(store_.soldDeals.begin(), store_.soldDeals.end()));
    engine::Dictionary collections;
    for (const auto& [productId, count] : store_.bundlePurchases) collections.Set(productId, count);
    saveDict.Set(kBundlePurchases, std::move(collections));
    saveDict.Set(kAnnouncedMilestones, engine::List(store_.announcedMilestones.begin(), store_.announcedMilestones.end()));
    engine::Dictionary counters;
    for (const auto& [productId, left] : store_.chestBonusCounters) counters.Set(productId, left);
    saveDict.Set(kChestBonusCounters, std::move(counters));
    saveDict.Set(kLoginMonth, loginMonth_);
    saveDict.Set(kLoginClaims, loginClaims_);
    saveDict.Set(kLastLoginClaim, lastLoginClaim_);
}

void OfflineStoreLedger::Load(const SaveDict<ISavableGame>& saveDict) {
    // Clears the previous state first, because the collections below are filled by insertion and
    // would otherwise mix two saves.
    store_ = {};
    store_.seed = saveDict.GetValueOrEmpty<std::string>(kSeed);
    // A negative number in the save is raised to 0, here and for the other plain counts.
    store_.chestOpenings = std::max(0, saveDict.GetValueOrEmpty<int>(kChestOpenings));
    store_.dealPeriod = saveDict.GetValueOrEmpty<std::string>(kDealPeriod);
    store_.dealRefreshes = std::max(0, saveDict.GetValueOrEmpty<int>(kDealRefreshes));
    store_.nextFreeChest = saveDict.GetValueOrEmpty<std::string>(kNextFreeChest);
    // An entry that is not a string is skipped, and the rest of the list still loads.
    for (const engine::Value& deal : saveDict.GetValueOrEmpty<engine::List>(kSoldDeals))
        if (const std::string* id = deal.TryGet<std::string>()) store_.soldDeals.insert(*id);
    // Keeps positive integers only, capped to the int range: 3000000000 loads as 2147483647. A
    // dropped product has no entry, so BundlePurchases answers 0 for it.
    for (const auto& [productId, count] : saveDict.GetValueOrEmpty<engine::Dictionary>(kBundlePurchases))
        if (const int64_t* number = count.TryGet<int64_t>(); number && *number > 0)
            store_.bundlePurchases[productId] = int(std::min<int64_t>(*number, INT32_MAX));
    for (const engine::Value& id : saveDict.GetValueOrEmpty<engine::List>(kAnnouncedMilestones))
        if (const std::string* text = id.TryGet<std::string>()) store_.announcedMilestones.insert(*text);
    // Filtered and capped like the purchases above, so a counter of zero or less leaves no entry
    // for its product.
    for (const auto& [productId, left] : saveDict.GetValueOrEmpty<engine::Dictionary>(kChestBonusCounters))
        if (const int64_t* number = left.TryGet<int64_t>(); number && *number > 0)
            store_.chestBonusCounters[productId] = int(std::min<int64_t>(*number, INT32_MAX));
    // Assigned directly and not through SetLoginClaims, which would request a save in the middle
    // of loading.
    loginMonth_ = saveDict.GetValueOrEmpty<std::string>(kLoginMonth);
    loginClaims_ = std::max(0, saveDict.GetValueOrEmpty<int>(kLoginClaims));
    lastLoginClaim_ = saveDict.GetValueOrEmpty<std::string>(kLastLoginClaim);
}
