// StoreModel's catalogue: the documents, placing listings into the sections, the lookups,
// the unlock rules and the currency words. Deals, discounts, badges and the save are
// StoreModelDeals.cpp.

#include "src/model/StoreModel.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/BundleProduct.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/ModelRequests.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreCurrencyProducts.h"

namespace {

constexpr std::string_view kSoftToHard = "SoftCurrencyToHardCurrency";
constexpr std::string_view kRewardMultiplier = StoreServerTags::RewardMultiplierTag;
constexpr std::string_view kDisplayInfo = StoreServerTags::DisplayInfoTag;
constexpr std::string_view kSections = StoreServerTags::TabSectionsTag;

// One row per currency. The views refer to string literals, so a row owns nothing and can be
// copied freely.
struct CurrencyWords {
    Currency currency;
    std::string_view serverWord;
    std::string_view icon;
    std::string_view textSprite;
};
// Campaign tokens and time stones have neither icon nor text sprite; time stones no word.
constexpr std::array<CurrencyWords, 9> kCurrencies{{
    {Currency::SoftCurrency, "SoftCurrency", "iconCoin", "<sprite=1>"},
    {Currency::HardCurrency, "HardCurrency", "iconDiamond", "<sprite=0>"},
    {Currency::GuildToken, "GuildTokens", "iconClanToken", "<sprite=5>"},
    {Currency::DungeonToken, "DungeonTokens", "iconDungeonToken", "<sprite=11>"},
    {Currency::CampaignToken, "CampaignTokens", "", ""},
    {Currency::TournamentToken, "TournamentTokens", "iconTournamentToken", "<sprite=21>"},
    {Currency::ShardDust, "ShardDust", "iconShardDust", "<sprite=23>"},
    {Currency::TimeStones, "", "", ""},
    {Currency::GauntletToken, "GauntletTokens", "iconGauntletToken", "<sprite=25>"},
}};

// Gives null for a currency without a row, such as Currency::Unknown.
const CurrencyWords* WordsOf(Currency currency) {
    for (const CurrencyWords& words : kCurrencies)
        if (words.currency == currency) return &words;
    return nullptr;
}

// The member pointer picks the column, so icons and text sprites share one search and one error
// path: GuildToken with the icon column gives "iconClanToken". A currency without a row and an
// empty field are both logged and give an empty string.
std::string CurrencyLookup(Currency currency, std::string_view CurrencyWords::*field) {
    const CurrencyWords* words = WordsOf(currency);
    if (!words || (words->*field).empty()) {
        ZVDebug::LogError(ZVTool::Format("Unhandled Currency {0} provided.", ZVTool::GetEnumString(currency)));
        return {};
    }
    return std::string(words->*field);
}

// The value is returned whole, so the caller must keep the optional in a variable for as long as
// it uses a dictionary pointer taken from it. Empty means the text was not valid JSON.
std::optional<engine::Value> ReadDocument(std::string_view name) {
    auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(name));
    if (!parsed) return std::nullopt;
    return std::move(parsed.Value());
}

// Without a player model the level is 0, so any unlock level above 0 reads as not reached.
int PlayerLevel() {
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->Level() : 0;
}

}  // namespace

// ---- lifecycle ----

void StoreModel::Awake() {
    // Each subscription is made only if its source exists at this moment, so the player, the
    // campaign and the game spine must be set up before Awake runs.
    if (PlayerModel* player = PlayerModel::instance())
        levelUp_ = player->LevelUpDelegate.Subscribe([this](int, int, int) { LevelUpHandler(); });
    if (MainCampaignModel* campaign = MainCampaignModel::instance())
        stageUnlock_ = campaign->OnStageUnlock.Subscribe([this](const CampaignStageKey& stage) {
            // Only the unlock of a stage with index 0 asks for a new list; the later stages of an
            // area don't.
            if (stage.StageIndex == 0) RefreshStoreList();
        });
    if (GameSpine* spine = GameSpine::current())
        gameLoaded_ = spine->GameLoadedDelegate.Subscribe([this] { OnGameLoaded(); });
}

void StoreModel::OnGameLoaded() {
    // The documents must come before the first listing: ReadStoreSectionsDisplay creates the
    // sections that ParseServerStoreList fills, and without sections no product would be placed.
    ReadDocuments();
    ApplyCurrentDiscounts();
    // While this is set RefreshStoreList does nothing, because the ask sent after the start sync
    // will cover any change heard until then.
    loadAskWaiting_ = true;
    // Captures a handle rather than `this`, since the store may be gone when the callback runs.
    // The other delayed callbacks here do the same.
    ModelRequests::Get().afterStartSync([self = engine::Handle<StoreModel>(this)] {
        StoreModel* store = self.Get();
        if (!store) return;
        store->loadAskWaiting_ = false;
        store->GetStoreList();
        // Remembers the frame of the load ask so that RefreshStoreList calls later in the same
        // frame don't cause a second one.
        store->loadAskFrame_ = engine::Time::Current().FrameCount();
    });
    ScheduleDailyRefresh(ZVTime::GetNextDayReset());
}

void StoreModel::LevelUpHandler() {
    // Skips the ask when the latest one was already sent at this level, which happens when another
    // listener of the same level-up asked first.
    if (PlayerLevel() != askedAtLevel_) RefreshStoreList();
    // These events are raised on each level-up from the unlock level on, not just on the one that
    // reaches it, so listeners must cope with repeats.
    if (IsStoreUnlocked()) OnStoreUnlock.Invoke();
    if (IsSpecialOffersUnlocked()) OnSpecialOffersUnlock.Invoke();
}

void StoreModel::TryDailyRefreshStore() {
    // The reply schedules the next run, which keeps the daily refresh going: after a success at
    // the next day reset, after a failure once the retry time has passed.
    GetStoreList([self = engine::Handle<StoreModel>(this)](bool success) {
        StoreModel* store = self.Get();
        if (!store) return;
        // ShopResetRetryTime is in seconds. Going through a double duration keeps a fractional
        // value, down to the resolution of TimeSpan.
        const auto retry = std::chrono::duration_cast<TimeSpan>(
            std::chrono::duration<double>(ServerVarsModel::ShopResetRetryTime));
        store->ScheduleDailyRefresh(success ? ZVTime::GetNextDayReset() : ZVTime::CurrentTime() + retry);
    });
}

void StoreModel::ScheduleDailyRefresh(const DateTimeOffset& time) {
    SchedulerModel* scheduler = SchedulerModel::instance();
    // Without a scheduler nothing is registered, so the chain of refreshes stops here until the
    // next call.
    if (!scheduler) return;
    scheduler->RegisterCallback(time, [self = engine::Handle<StoreModel>(this)] {
        if (StoreModel* store = self.Get()) store->TryDailyRefreshStore();
    });
}

// ---- documents ----

void StoreModel::ReadDocuments() {
    // The four reads are independent but fail differently: the conversion rate falls to 0 and the
    // tabs become empty, while refresh costs and purchase bonuses keep their previous values.
    ReadCurrencyConversion();
    ReadDailyDealRefreshCost();
    ReadStoreSectionsDisplay();
    ReadPurchaseBonus();
}

void StoreModel::ReadCurrencyConversion() {
    const std::optional<engine::Value> document = ReadDocument(CURRENCY_CONVERSION_INFODOC);
    const auto* conversion = document ? document->TryGet<engine::Dictionary>() : nullptr;
    if (!conversion) {
        ZVDebug::LogError("[StoreModel] \"CurrencyConversion\" is not a JSON object; gold converts to no diamonds");
        softToHardConversion_ = 0;
        return;
    }
    softToHardConversion_ = ZVTool::GetValueOrDefault<float>(kSoftToHard, *conversion, 0.0f);
}

void StoreModel::ReadDailyDealRefreshCost() {
    const std::optional<engine::Value> document = ReadDocument(DAILY_DEAL_REFRESH_COST_INFODOC);
    const auto* costs = document ? document->TryGet<engine::Dictionary>() : nullptr;
    if (!costs) {
        ZVDebug::LogError("No valid document for daily deal refresh costs found!");
        return;
    }
    // Collected in a local map and swapped in at the end, so entries absent from the new document
    // disappear. A cost that is no number is left out without stopping the read.
    std::map<std::string, int, std::less<>> read;
    for (const auto& [category, value] : *costs) {
        int cost = 0;
        if (ZVTool::TryConvert(value, cost)) read.emplace(category, cost);
    }
    dailyDealRefreshCost_ = std::move(read);
}

void StoreModel::ReadPurchaseBonus() {
    const std::optional<engine::Value> document = ReadDocument(STORE_PURCHASE_BONUS_INFODOC);
    const auto* bonuses = document ? document->TryGet<engine::Dictionary>() : nullptr;
    if (!bonuses) {
        ZVDebug::LogError("[StoreModel] \"StorePurchaseBonus\" is not a JSON object; purchase bonuses unchanged");
        return;
    }
    // All or nothing: a single entry that is no object abandons the read and the old table stays.
    // The local vector makes that possible, since the member is replaced only after the last entry
    // has passed.
    std::vector<std::pair<std::string, float>> read;
    for (const auto& [tag, value] : *bonuses) {
        const auto* bonus = value.TryGet<engine::Dictionary>();
        if (!bonus) {
            ZVDebug::LogError("Object in bonusDict is not a dictionary!");
            return;
        }
        read.emplace_back(tag, ZVTool::GetValueOrDefault<float>(kRewardMultiplier, *bonus, 0.0f));
    }
    purchaseBonus_ = std::move(read);
}

void StoreModel::ReadStoreSectionsDisplay() {
    // The old tabs go before the document is read, so a failed read leaves the store without tabs.
    // The sections built below hold no products until a listing is parsed.
    storeTabs_ = StoreTabList();
    const std::optional<engine::Value> document = ReadDocument(STORE_SECTIONS_DISPLAY_INFODOC);
    const auto* tabs = document ? document->TryGet<engine::Dictionary>() : nullptr;
    if (!tabs) {
        ZVDebug::LogError("Object in StoreSectionsDisplay is not a dictionary!");
        return;
    }
    for (const auto& [key, value] : *tabs) {
        StoreTabId tabId{};
        if (!ZVTool::TryGetEnum(key, tabId)) {
            ZVDebug::LogError("Key " + key + " isn't included in StoreTabId enum! (Did a developer forget to add it?");
            continue;
        }
        const auto* tab = value.TryGet<engine::Dictionary>();
        if (!tab) {
            ZVDebug::LogError("Object at key " + key + " isn't a dictionary!");
            continue;
        }
        const engine::Value* display = tab->Find(kDisplayInfo);
        const engine::Value* sections = tab->Find(kSections);
        if (!display || !sections) {
            // Names the key that is missing. If both are, the display info is the one reported.
            ZVDebug::LogError(ZVTool::Format("{0} key not found in store tab dictionary",
                                             std::string(display ? kSections : kDisplayInfo)));
            continue;
        }
        const auto* sectionList = sections->TryGet<engine::List>();
        if (!sectionList) {
            ZVDebug::LogError("Object in tab sections is not a list!");
            continue;
        }
        StoreList list;
        // Sections that can't be parsed are dropped, and the tab is added even if none remain.
        for (const engine::Value& section : *sectionList)
            if (StoreSectionPtr parsed = StoreSection::ParseStoreSection(section)) list.Sections.push_back(std::move(parsed));
        storeTabs_.Add(tabId, StoreTab{StoreTabDisplayInfo::FromValue(display), std::move(list)});
    }
}

// ---- the catalogue ----

void StoreModel::GetStoreList(std::function<void(bool)> onComplete) {
    // Sends one ask and numbers it. With asks 1 and 2 both out, the reply to 1 no longer matches
    // `lastAsk_` and its listing is ignored; only the reply to 2 fills the store, so a late reply
    // can't overwrite newer data.
    isLoading_ = true;
    askAgain_ = false;  // this ask, sent after every change heard so far, answers them
    ++asksOut_;
    const int ask = ++lastAsk_;
    // LevelUpHandler compares against this level to see whether a new ask is needed.
    askedAtLevel_ = PlayerLevel();
    OnStoreListLoading.Invoke();
    ModelRequests::Get().getStoreList([self = engine::Handle<StoreModel>(this), ask,
                                       onComplete = std::move(onComplete)](const ServerResponse& response) {
        StoreModel* store = self.Get();
        if (!store) return;
        store->isLoading_ = false;
        // Counted down for each reply, failed ones included, because the follow-up ask below waits
        // until none is out.
        store->asksOut_ = std::max(0, store->asksOut_ - 1);
        const bool success = response.IsSuccess();
        if (!success) ZVDebug::LogError("Failed to get the store list");
        const engine::Dictionary* data = response.Data();
        const engine::Value* offers = success && data ? data->Find(STORE_OFFERS_KEY) : nullptr;
        const auto* listing = offers ? offers->TryGet<engine::Dictionary>() : nullptr;
        // A failed or malformed reply says nothing of the catalogue: the store keeps what it holds.
        if (success && !listing) ZVDebug::LogError("The store list reply has no listing; the store stays as it was");
        // These three are cleared because parsing only adds to them. `allProducts_` is
        // deliberately absent from the list: parsing looks up the held products there to merge the
        // new data into them.
        if (listing && ask == store->lastAsk_) {
            store->allSections_.clear();
            store->availableNotifyProducts_.clear();
            store->itemChestLookup_.clear();
            store->ParseServerStoreList(*listing);
        }
        // The caller is told whether the request succeeded, not whether its listing was used: an
        // outdated reply still reports true.
        if (onComplete) onComplete(success);
        store->ScheduleChestAvailableNotification();
        // A change heard while asks were out is served here by one further ask, once the last
        // reply is in.
        if (store->asksOut_ == 0 && std::exchange(store->askAgain_, false)) store->GetStoreList();
    });
}

void StoreModel::RefreshStoreList() {
    // Changes heard before the game has loaded, while the load ask is waiting or in the frame it
    // was sent need no ask of their own, as the load ask answers them.
    if (GameSpine::isGameLoaded() && !loadAskWaiting_ && engine::Time::Current().FrameCount() != loadAskFrame_)
        AskSoon();
}

void StoreModel::AskSoon() {
    // Merges a burst of changes into one ask. Of three calls in the same frame the first sets the
    // flag and starts the routine, and the other two return here. If an ask is already out, the
    // flag alone is enough: the reply handler of GetStoreList picks it up.
    if (std::exchange(askAgain_, true) || asksOut_ > 0) return;  // due already, or after the reply
    // The handle is a parameter, not a capture. The lambda object dies when AskSoon returns while
    // the coroutine is still suspended, so a capture would dangle, whereas parameters are kept in
    // the coroutine's own frame.
    auto ask = [](engine::Handle<StoreModel> self) -> engine::Routine {
        co_await engine::WaitFrames(1);
        StoreModel* store = self.Get();
        // Checked again after the wait, because a GetStoreList call in between has already cleared
        // the flag or still has its reply outstanding.
        if (store && store->asksOut_ == 0 && std::exchange(store->askAgain_, false)) store->GetStoreList();
    };
    StartRoutine(ask(engine::Handle<StoreModel>(this)));
}

// Turns one category of the listing into new product objects and changes nothing in the store;
// merging and placing are left to ParseServerStoreList.
std::vector<StoreProductPtr> StoreModel::BuildProducts(const StoreSection& section, const std::string& categoryId,
                                                       const engine::Value& listed) const {
    std::vector<StoreProductPtr> built;
    const StoreElement element = section.storeElement;
    if (element == StoreElement::AdReward || element == StoreElement::None) {
        ZVDebug::LogError("This code shouldn't be reachable.");
        return built;
    }
    if (element == StoreElement::Event) {
        ZVDebug::LogError("No implementation for event products currently available.");
        return built;
    }
    const engine::List* list = listed.TryGet<engine::List>();
    if (!list) {
        ZVDebug::LogError("[StoreModel] Product " + categoryId + " is an object, not a list of products; nothing placed");
        return built;
    }
    for (const engine::Value& entry : *list) {
        // A bad entry is logged and skipped, so the rest of the category still gets its products.
        const auto* data = entry.TryGet<engine::Dictionary>();
        if (!data) {
            ZVDebug::LogError(ZVTool::Format("Expected dictionary but got {0} instead!", engine::ToJson(entry)));
            continue;
        }
        // The section's element picks the class, not the entry's own data, so a category must be
        // listed under a section of the matching kind.
        switch (element) {
            case StoreElement::CashForBundles:
            case StoreElement::MilestoneBundles:
            case StoreElement::RotatingBundles: built.push_back(BundleProduct::CreateBundleProduct(*data)); break;
            case StoreElement::SequentialBundles: built.push_back(std::make_shared<SequentialBundleContainer>(*data)); break;
            case StoreElement::CashForHardCurrency:
                built.push_back(std::make_shared<CashForHardCurrencyStoreProduct>(*data));
                break;
            case StoreElement::HardCurrencyForSoftCurrency:
                built.push_back(std::make_shared<HardCurrencyForSoftCurrencyStoreProduct>(*data));
                break;
            case StoreElement::TimeStonesForSoftCurrency:
                built.push_back(std::make_shared<TimeStoneExchangeProduct>(*data));
                break;
            case StoreElement::Chests: built.push_back(ChestProduct::CreateProduct(*data)); break;
            case StoreElement::DailyDeals: built.push_back(std::make_shared<DailyDealStoreProduct>(*data, categoryId)); break;
            case StoreElement::BattlePass: built.push_back(std::make_shared<BattlePassStoreProduct>(*data)); break;
            // An element with no case here builds nothing and logs nothing.
            default: break;
        }
    }
    return built;
}

void StoreModel::ParseServerStoreList(const engine::Dictionary& serverProducts) {
    if (serverProducts.Empty()) return;
    // Taken before the loop, which removes and adds entries in `allProducts_`; lookups must see
    // the products as they were before this listing.
    const StoreProductSet held = allProducts_;
    for (const StoreSectionPtr& section : storeTabs_.AllSections()) {
        std::vector<StoreProductPtr> products;
        for (const std::string& categoryId : section->ProductCategories) {
            const engine::Value* listed = serverProducts.Find(categoryId);
            if (!listed) {
                // A category absent from the listing is an ordinary case, so it is logged as
                // information rather than as an error.
                ZVDebug::Log(categoryId + " key not found in store element dictionary");
                continue;
            }
            if (!listed->TryGet<engine::List>() && !listed->TryGet<engine::Dictionary>()) {
                ZVDebug::LogError("Product " + categoryId + " is not a list or a dictionary!");
                continue;
            }
            for (StoreProductPtr fresh : BuildProducts(*section, categoryId, *listed)) {
                // A product the store already holds is updated in place and used instead of the
                // new object, so pointers to it elsewhere stay valid and show the new data.
                if (StoreProductPtr kept = held.Find(*fresh)) {
                    kept->MergeWith(*fresh);
                    fresh = std::move(kept);
                }
                // Set for held products too, because their section may have been replaced when the
                // documents were read again.
                fresh->SetParentSection(section);
                products.push_back(fresh);
                if (const auto* notify = dynamic_cast<const INotifyProduct*>(fresh.get()))
                    if (notify->ShowUnseenNotification()) availableNotifyProducts_.insert(notify->NotifyProductId());
                if (auto chest = std::dynamic_pointer_cast<ChestProduct>(fresh)) ParseChestProduct(chest);
            }
        }
        // With nothing to place, the section keeps its earlier products. A battle pass section is
        // the exception: it goes on with an empty list, so a pass that is no longer listed
        // disappears.
        if (products.empty() && section->storeElement != StoreElement::BattlePass) continue;
        StoreProductSet& byElement = allSections_[section->storeElement];
        // Old products must leave both sets before the new ones go in. A product kept from the
        // last listing is in both groups, so the reverse order would remove it right after adding
        // it.
        for (const StoreProductPtr& old : section->StoreProducts()) {
            byElement.Remove(*old);
            allProducts_.Remove(*old);
        }
        for (const StoreProductPtr& product : products) {
            byElement.Add(product);
            allProducts_.Add(product);
        }
        // Comes last: the loops above still need the section's old products and the new list,
        // which is moved away here.
        section->SetStoreProducts(std::move(products));
    }
    // The catalogue is filled at any level, but listeners hear of it only once the store is
    // unlocked.
    if (IsStoreUnlocked()) StoreListLoadedDelegate.Invoke(storeTabs_);
}

void StoreModel::ParseChestProduct(const std::shared_ptr<ChestProduct>& chest) {
    // If a listing has several ad chests, the last one parsed is the current one.
    if (auto free = std::dynamic_pointer_cast<FreeChestProduct>(chest); free && free->IsAdChest) currentAdChest_ = free;
    // A chest without catalogue data has no known contents, so it can't be found by item.
    if (!chest->chestInfo) return;
    // Files the chest under each item its pools may give, which lets GetChestsWithItemID answer
    // with a single lookup.
    for (const RewardPool& pool : chest->chestInfo->RewardPools)
        for (const ChestContentsItem& item : pool.Rewards) itemChestLookup_[ItemInfo{item.itemType, item.itemId}].Add(chest);
}

// ---- lookups ----

StoreProductSet StoreModel::GetChestsWithItemID(ItemType type, std::string_view id) const {
    auto it = itemChestLookup_.find(ItemInfo{type, std::string(id)});
    // Returns a copy, so the caller's set stays as it is when the next listing clears the lookup;
    // an item found in no chest gives an empty set.
    return it != itemChestLookup_.end() ? it->second : StoreProductSet();
}

// Matches the product's own item type and product id, not the contents of its rewards. Scans all
// products, and returns an empty list without a log entry if none match.
std::vector<StoreProductPtr> StoreModel::GetDealsWithXReward(ItemType type, std::string_view id) const {
    std::vector<StoreProductPtr> deals;
    for (const StoreProductPtr& product : allProducts_)
        if (product->itemType == type && product->ProductId == id) deals.push_back(product);
    return deals;
}

// Scans all products and returns the first with this id. A miss is logged and gives null, so a
// caller must check before selling.
StoreProductPtr StoreModel::FindProductById(std::string_view productId) const {
    for (const StoreProductPtr& product : allProducts_)
        if (product->ProductId == productId) return product;
    ZVDebug::LogError("[StoreModel] The store offers no product \"" + std::string(productId) + "\"; nothing is sold");
    return nullptr;
}

std::shared_ptr<SequentialBundle> StoreModel::CreateSequentialBundleProducts(const engine::Dictionary& productData) const {
    // The bundle is only created: it enters neither a section nor the product sets, so
    // FindProductById won't find it through this call.
    return std::make_shared<SequentialBundle>(productData, nullptr);
}

bool StoreModel::IsStoreUnlocked() const { return PlayerLevel() >= ServerVarsModel::ShopUnlockPlayerLevel; }

bool StoreModel::IsSpecialOffersUnlocked() const {
    // Both levels must be reached. With the shop at level 5 and special offers at level 3, the
    // offers still wait for level 5.
    return IsStoreUnlocked() && PlayerLevel() >= ServerVarsModel::SpecialOffersUnlockPlayerLevel;
}

// Depends on its own level alone, so the panel can be unlocked while the store is not.
bool StoreModel::IsBundlePanelUnlocked() const { return PlayerLevel() >= ServerVarsModel::BundlePanelUnlockLevel; }

// ---- currencies ----

Currency StoreModel::ServerStringToCurrency(std::string_view serverString) {
    // Needed before the search, since an empty string would match a row without a server word and
    // name the wrong currency.
    if (serverString.empty()) return Currency::Unknown;
    for (const CurrencyWords& words : kCurrencies)
        if (words.serverWord == serverString) return words.currency;
    return Currency::Unknown;
}

// A currency without an icon is logged as unhandled and gives an empty name.
std::string StoreModel::GetCurrencyIconName(Currency currency) { return CurrencyLookup(currency, &CurrencyWords::icon); }

std::string StoreModel::GetCurrencyTextSprite(Currency currency) {
    return CurrencyLookup(currency, &CurrencyWords::textSprite);
}

Currency StoreModel::DailyDealServerResponseToCurrency(std::string_view categoryId) {
    // Deal categories have their own spelling, so the words in kCurrencies can't serve here:
    // "DailyDealGuildToken" stands beside the server word "GuildTokens". A currency sold through
    // daily deals needs an entry in both tables.
    static constexpr std::array<std::pair<std::string_view, Currency>, 9> kDealCategories{{
        {"DailyDealSoftCurrency", Currency::SoftCurrency},
        {"DailyDealHardCurrency", Currency::HardCurrency},
        {"DailyDealGuildToken", Currency::GuildToken},
        {"DailyDealDungeonToken", Currency::DungeonToken},
        {"DailyDealCampaignToken", Currency::CampaignToken},
        {"DailyDealTournamentToken", Currency::TournamentToken},
        {"DailyDealShardDust", Currency::ShardDust},
        {"TimeStones", Currency::TimeStones},
        {"DailyDealGauntletToken", Currency::GauntletToken},
    }};
    // Compares the whole id, including case; an id not listed gives Unknown without a log entry,
    // so the caller has to handle it.
    for (const auto& [category, currency] : kDealCategories)
        if (category == categoryId) return currency;
    return Currency::Unknown;
}
