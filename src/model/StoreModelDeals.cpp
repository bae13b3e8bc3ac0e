// StoreModel's time-driven and player-facing side: the daily-deal reset clock, the discount
// window, unseen badges and the store's notification count, chest announcements, the bundle
// offer at start-up, the progressive purchase record and the save.


#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ZVDebug.h"
#include "engine/time/Time.h"
#include "src/foundation/ZVTime.h"
#include "src/model/BundleProduct.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/model/tutorial/TutorialModel.h"

namespace {

// These three keys are written by Save and read by Load. Renaming one would make existing saves
// fall back to the default for that field.
constexpr std::string_view kPurchaseTime = "PurchaseTime";
constexpr std::string_view kNumRewardDays = "NumRewardDays";
constexpr std::string_view kBundleNameKey = "BundleNameLocalizationKey";

// The value is moved to a zero offset before it is formatted, so every saved time has the same
// form whatever offset it was held with.
std::string SaveText(const DateTimeOffset& value) { return ZVTime::GetServerDateTimeOffsetString(value.ToOffset({})); }

// The scheduler's callbacks hold the model weakly: a callback after the model went does nothing.
void Schedule(const DateTimeOffset& time, StoreModel& store, std::function<void(StoreModel&)> action) {
    SchedulerModel* scheduler = SchedulerModel::instance();
    if (!scheduler) return;
    scheduler->RegisterCallback(time, [self = engine::Handle<StoreModel>(&store), action = std::move(action)] {
        if (StoreModel* model = self.Get()) action(*model);
    });
}

}  // namespace

// ---- the daily-deal clock ----

DateTimeOffset StoreModel::GetNextShopResetTime(const DateTimeOffset& time) {
    // The anchor comes from the clock, not from `time`. Example: with a period of 8 hours and the
    // next daily reset at 00:00, resets also fall at 16:00 and 08:00, so 10:00 gives 16:00.
    const DateTimeOffset nextDay = ZVTime::GetNextDayReset();
    const double period = ServerVarsModel::ShopResetDuration;
    // Written as a negated test so that NaN is caught too; `period <= 0` would let it through.
    if (!(period > 0)) {
        ZVDebug::LogError("[StoreModel] The daily-deal period is not positive; deals reset with the day");
        return nextDay;
    }
    return DailyResetMath::PeriodReset(nextDay, time, period);
}

TimeSpan StoreModel::GetTimeUntilShopReset() {
    // One clock reading serves both the lookup and the subtraction; two readings could fall on
    // either side of a reset.
    const DateTimeOffset now = ZVTime::CurrentTime();
    return GetNextShopResetTime(now) - now;
}

// ---- the discount window ----

void StoreModel::ApplyCurrentDiscounts() {
    const DateTimeOffset now = ZVTime::CurrentTime();
    const DateTimeOffset start = ServerVarsModel::StoreDiscountStartTime;
    const DateTimeOffset end = ServerVarsModel::StoreDiscountEndTime;
    // The start is inclusive and the end exclusive. For a window from 10:00 to 12:00, 09:00 gives
    // rate 1 and next edge 10:00, 10:00 gives the discount rate and next edge 12:00, and 12:00
    // gives rate 1 with no further edge.
    float rate = 1;
    std::optional<DateTimeOffset> next;
    if (now < start) next = start;
    else if (now < end) {
        rate = ServerVarsModel::StoreDiscountRate;
        next = end;
    }
    const std::vector<std::string>& discounted = ServerVarsModel::StoreDiscountSections;
    // One listed category is enough to set the rate for its whole section. Rate 1 is written as
    // well, which is what replaces the discount once the window has ended; sections without a
    // listed category are left alone.
    for (const StoreSectionPtr& section : storeTabs_.AllSections())
        for (const std::string& category : section->ProductCategories)
            if (std::find(discounted.begin(), discounted.end(), category) != discounted.end()) {
                section->SetSectionDiscount(rate);
                break;
            }
    // One registration per boundary: a second call for the same window schedules nothing more.
    if (!next || *next <= now || (discountBoundary_ && *discountBoundary_ == *next)) return;
    discountBoundary_ = next;
    Schedule(*next, *this, [](StoreModel& store) {
        // Cleared before the window is read again, so the same edge can be registered once more if
        // the clock still reads a moment before it.
        store.discountBoundary_.reset();
        store.ApplyCurrentDiscounts();
    });
    Schedule(*next, *this, [](StoreModel& store) { store.RefreshStoreList(); });
}

// ---- badges ----

std::set<std::string> StoreModel::UnviewedNotifyProducts() const {
    // Viewed ids that are no longer on offer play no part: available {a, b} with viewed {b, c}
    // gives {a}.
    std::set<std::string> unviewed;
    for (const std::string& id : availableNotifyProducts_)
        if (!viewedNotifyProducts_.count(id)) unviewed.insert(id);
    return unviewed;
}

void StoreModel::ViewNotifyProduct(const INotifyProduct& product) {
    if (!product.ShowUnseenNotification()) return;
    // The id is recorded whatever the player's level. A product first viewed below the unlock
    // level therefore raises no event then, and none on later views, because it is no longer newly
    // added.
    const bool added = viewedNotifyProducts_.insert(product.NotifyProductId()).second;
    const PlayerModel* player = PlayerModel::instance();
    if (added && player && player->Level() >= ServerVarsModel::ShopUnlockPlayerLevel) OnNotifyProductViewed.Invoke(product);
}

int StoreModel::GetNotificationCount(const std::vector<StoreTabId>& tabIds) const {
    int count = 0;
    // Walking the store's tabs rather than `tabIds` means an id passed twice is counted once.
    for (const auto& [tabId, tab] : storeTabs_.Tabs) {
        if (std::find(tabIds.begin(), tabIds.end(), tabId) == tabIds.end()) continue;
        for (const StoreProductPtr& product : tab.StoreTabContents.AllProducts())
            if (RequiresNotification(product.get())) ++count;
    }
    return count;
}

bool StoreModel::RequiresNotification(const StoreProduct* product) const {
    if (!product) return false;
    // Tested before the general chest case, so a free chest is judged by whether it can be
    // collected and not by keys.
    if (const auto* free = dynamic_cast<const FreeChestProduct*>(product)) return free->CanCollect();
    if (const auto* chest = dynamic_cast<const ChestProduct*>(product)) {
        // A chest no key opens asks for nothing: without this every chest would badge for ever.
        if (chest->ChestKeyId.empty()) return false;
        // Stays 0 when there is no player or no entry for the key. With a cost of 3, holding 2
        // keys gives no badge and holding 3 does.
        int keys = 0;
        if (const PlayerModel* player = PlayerModel::instance()) {
            auto it = player->ChestKeys().find(chest->ChestKeyId);
            if (it != player->ChestKeys().end()) keys = it->second;
        }
        return keys >= chest->ChestKeyCost();
    }
    // The same rule as UnviewedNotifyProducts, applied to one id without building the set.
    if (dynamic_cast<const BundleProduct*>(product))
        return availableNotifyProducts_.count(product->ProductId) && !viewedNotifyProducts_.count(product->ProductId);
    return false;
}

// ---- the bundle offer at start-up ----

bool StoreModel::ShowBundlesOnStartup() const {
    if (!IsStoreUnlocked() || !IsBundlePanelUnlocked()) return false;
    bool purchasable = false;
    for (const auto& bundle : GetProductsOfType<CashForBundleProduct>()) purchasable = purchasable || bundle->CanPurchase();
    if (!purchasable) return false;
    if (TutorialModel::OfRun().ATutorialIsActive()) return false;
    const auto wait = std::chrono::hours(ServerVarsModel::HoursBetweenBundleInfoPanelSeen);
    // The comparison is strict: with a wait of 24 hours, exactly 24 hours is still too soon. A
    // panel never shown has DateTimeOffset::MinValue as its time, so it passes.
    return TimeSinceLastBundlePanelShown() > wait;
}

// ShowBundlesOnStartup only reads this time, so showing the panel restarts the wait only if this
// is called.
void StoreModel::MarkBundleInfoPanelShown() { lastBundleInfoPanelShown_ = ZVTime::CurrentTimeUTC(); }

TimeSpan StoreModel::TimeSinceLastBundlePanelShown() const { return ZVTime::CurrentTimeUTC() - lastBundleInfoPanelShown_; }

// ---- chest announcements ----

// A waiting chest is announced at its time once, however many rebuilds scheduled it: each
// rebuild replaces the chest's earlier registration.
void StoreModel::ScheduleChestAvailableNotification() {
    SchedulerModel* scheduler = SchedulerModel::instance();
    // The loop runs over its own list of shared pointers, so a handler of OnChestAvailable that
    // rebuilds the catalogue can't invalidate it.
    for (const auto& chest : GetProductsOfType<FreeChestProduct>()) {
        // The old registration goes before the collect test; otherwise a chest announced below
        // could be announced again by its pending callback.
        if (auto it = chestCallbacks_.find(chest->ProductId); it != chestCallbacks_.end()) {
            if (scheduler) scheduler->DeregisterCallback(it->second);
            chestCallbacks_.erase(it);
        }
        if (chest->CanCollect()) {
            OnChestAvailable.Invoke(*chest);
            continue;
        }
        if (!scheduler) continue;
        const std::string id = chest->ProductId;
        chestCallbacks_[id] = scheduler->RegisterCallback(
            chest->NextFreeTime, [self = engine::Handle<StoreModel>(this), weak = std::weak_ptr<FreeChestProduct>(chest), id] {
                StoreModel* store = self.Get();
                if (!store) return;
                // Erased before the event is raised, so a handler that schedules this chest again
                // keeps its new entry. The copied id lets the entry go even when the chest no
                // longer exists.
                store->chestCallbacks_.erase(id);
                if (auto held = weak.lock()) store->OnChestAvailable.Invoke(*held);
            });
    }
}

// ---- progressive bundles ----

void StoreModel::ScheduleProgressiveBundleNotifications(const CashForBundleProduct& bundle) {
    if (!IsStoreUnlocked()) {
        ZVDebug::LogError("Trying to schedule a progressive bundle notification when the store isn't unlocked.");
        return;
    }
    // Replaces any earlier record; a refused call above leaves it as it was. A bundle with id "b7"
    // and 7 daily rewards is recorded with 7 days and the name key "STORE_PRODUCT_NAME_b7".
    latestProgressiveBundlePurchaseRecord_ = ProgressiveBundlePurchaseRecord{
        DateTimeOffset(engine::Time::Current().UtcNow()), int(bundle.DailyRewards.size()),
        std::string(PROGRESSIVE_BUNDLE_NAME_PREFIX) + bundle.ProductId};
}

// ---- save ----

void StoreModel::Save(SaveDict<ISavableGame>& saveDict) {
    engine::List viewed;
    for (const std::string& id : viewedNotifyProducts_) viewed.emplace_back(id);
    saveDict.Set(VIEWED_BUNDLES_KEY, std::move(viewed));
    saveDict.Set(LAST_BUNDLE_INFO_PANEL_SHOWN_KEY, SaveText(lastBundleInfoPanelShown_));
    if (latestProgressiveBundlePurchaseRecord_) {
        const ProgressiveBundlePurchaseRecord& record = *latestProgressiveBundlePurchaseRecord_;
        saveDict.Set(PROGRESSIVE_BUNDLE_PURCHASE_RECORD_KEY,
                     engine::Dictionary{{std::string(kPurchaseTime), SaveText(record.PurchaseTime)},
                                        {std::string(kNumRewardDays), record.NumRewardDays},
                                        {std::string(kBundleNameKey), record.BundleNameLocalizationKey}});
    } else {
        // Load finds no dictionary in this empty value, so it ends up with no record.
        saveDict.Set(PROGRESSIVE_BUNDLE_PURCHASE_RECORD_KEY, engine::Value());
    }
}

void StoreModel::Load(const SaveDict<ISavableGame>& saveDict) {
    // Loading replaces what was held rather than adding to it. A missing list leaves the set
    // empty, and entries that are not strings are skipped.
    viewedNotifyProducts_.clear();
    if (const engine::Value* viewed = saveDict.Find(VIEWED_BUNDLES_KEY))
        if (const auto* list = viewed->TryGet<engine::List>())
            for (const engine::Value& id : *list)
                if (const auto* text = id.TryGet<std::string>()) viewedNotifyProducts_.insert(*text);
    lastBundleInfoPanelShown_ =
        ZVTime::ParseDateTimeOffset(LAST_BUNDLE_INFO_PANEL_SHOWN_KEY, saveDict, DateTimeOffset::MinValue());
    // Cleared first, so a save without a record doesn't keep the one from before the load.
    latestProgressiveBundlePurchaseRecord_.reset();
    const engine::Value* record = saveDict.Find(PROGRESSIVE_BUNDLE_PURCHASE_RECORD_KEY);
    if (const auto* fields = record ? record->TryGet<engine::Dictionary>() : nullptr)
        latestProgressiveBundlePurchaseRecord_ = ProgressiveBundlePurchaseRecord{
            ZVTime::ParseDateTimeOffset(kPurchaseTime, *fields, DateTimeOffset::MinValue()),
            ZVTool::GetValueOrDefault<int>(kNumRewardDays, *fields, 0),
            ZVTool::GetValueOrEmpty<std::string>(kBundleNameKey, *fields)};
}
