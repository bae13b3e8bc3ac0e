/*
 * Builds the store's tabs from the loaded store list and keeps badges, header and purchase
 * feedback current. After the game has loaded it subscribes to the models, and each loaded list
 * runs StoreListLoadedHandler, which builds sections, rows and tiles, assigns them to tabs and
 * then destroys what the new list no longer uses. Tiles are reused across rebuilds through
 * createdDisplayInfos, while productToTab and the navigation maps let badges and scrolling find a
 * product or section again. Real-money purchases run through events that share one blocker id and
 * the isCurrentIapMine flag.
 */
#include "src/features/store/StoreDisplay.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/CashForBundleListItem.h"
#include "src/features/store/SequentialBundles.h"
#include "src/features/store/ChestListItem.h"
#include "src/features/store/DailyDealListItem.h"
#include "src/features/store/ExtendedStoreTileListItem.h"
#include "src/features/store/IAPController.h"
#include "src/features/store/StoreCard.h"
#include "src/features/store/StoreCurrencyTiles.h"
#include "src/features/store/StoreRefreshButton.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/features/store/StoreSectionParts.h"
#include "src/features/store/StoreTemplateParts.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVToolScroll.h"
#include "src/model/BundleProduct.h"
#include "src/model/ChestProduct.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreCurrencyProducts.h"
#include "src/model/StoreModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/RewardPanelRequest.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TimerDisplay.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/ui/AlertPanels.h"
#include "src/features/store/StorePanels.h"

namespace {

// The local position Instantiate gives each object it makes: a small step along negative z from
// the parent.
constexpr engine::Vec3 kInFront{0, 0, -0.1f};
constexpr const char* kNoCreateMethod = "No listItemCreateMethod was provided.";
constexpr const char* kNoEvents = "No system setup for events right now";
// The tabs' names on their pale paper: the shown tab's in ink, the others' faded.
constexpr engine::Color kTabTextColour = storeparts::kInk;
constexpr engine::Color kOtherTabTextColour{storeparts::kInk.r, storeparts::kInk.g, storeparts::kInk.b, 0.55f};

// Also decides whether rows exist: at 1 the tiles hang directly on the section, from 2 on they are
// grouped into row objects.
int TilesPerRow(StoreElement element) {
    switch (element) {
        case StoreElement::CashForHardCurrency:
        case StoreElement::HardCurrencyForSoftCurrency:
        case StoreElement::TimeStonesForSoftCurrency:
        case StoreElement::DailyDeals: return 3;
        case StoreElement::Chests: return 2;
        default: return 1;
    }
}

// The elements whose products SortBundles reorders. Sequential bundles are not among them and keep
// the order the model gives.
bool IsBundleElement(StoreElement element) {
    return element == StoreElement::CashForBundles || element == StoreElement::MilestoneBundles ||
           element == StoreElement::RotatingBundles;
}

}  // namespace

// ---- life ---------------------------------------------------------------------------------------

void StoreDisplay::Awake() {
    // The callback holds this display, which is why OnDestroy sets it back to null.
    if (tabNavigator) tabNavigator->OnTabSwitch = [this] { TabSwitched(); };
    gameLoaded = GameController::WhenGameLoaded([this] { GameLoadedHandler(); });
}

void StoreDisplay::Subscribe() {
    // The models exist once the game has loaded; a second load keeps the first subscriptions.
    if (!subscriptions.empty()) return;
    if (StoreModel* store = StoreModel::instance()) {
        subscriptions.push_back(
            store->StoreListLoadedDelegate.Subscribe([this](const StoreTabList& tabs) { StoreListLoadedHandler(tabs); }));
        subscriptions.push_back(store->OnStoreListLoading.Subscribe([this] { SetIsLoading(true); }));
        subscriptions.push_back(
            store->OnChestAvailable.Subscribe([this](const FreeChestProduct& chest) { ChestAvailableHandler(chest); }));
        subscriptions.push_back(store->StoreProductPurchasedDelegate.Subscribe(
            [this](const StoreProduct& product, int) { ProductPurchasedHandler(product); }));
        subscriptions.push_back(store->OnNotifyProductViewed.Subscribe(
            [this](const INotifyProduct& product) { NotifyProductViewedHandler(product); }));
    }
    if (PlayerModel* player = PlayerModel::instance()) {
        // The events in the list below share one type, so a single callback serves them all
        // through a list of pointers.
        auto update = [this](const ItemManifest&) { UpdateCurrency(); };
        for (PlayerCurrencies::ManifestEvent* event :
             {&player->GoldChangedDelegate, &player->DiamondChangedDelegate, &player->CampaignTokenChangedDelegate,
              &player->GuildTokenChangedDelegate, &player->DungeonTokenChangedDelegate,
              &player->TournamentTokenChangedDelegate, &player->GauntletTokenChangedDelegate,
              &player->ShardDustChangedDelegate})
            subscriptions.push_back(event->Subscribe(update));
    }
    if (TabMenu* menu = TabMenu::instance())
        subscriptions.push_back(menu->OnTabChangedDelegate.Subscribe([this](Tab tab) {
            // UpdateCurrency writes the top bar only while the store tab is current, so the bar
            // has to be set again on each return to it.
            if (tab == Tab::Store) UpdateCurrency();
        }));
    if (StorePurchaseController* purchases = StorePurchaseController::instance()) {
        subscriptions.push_back(purchases->StoreIAPPurchaseInitiatedDelegate.Subscribe([this] { IapPurchaseInitiatedHandler(); }));
        subscriptions.push_back(purchases->StoreIAPPurchasedDelegate.Subscribe(
            [this](bool success, const std::vector<Item>& rewards) { IapPurchasedHandler(success, rewards); }));
    }
    if (IAPController* iap = StorePurchaseController::InAppPurchases()) {
        subscriptions.push_back(iap->IAPPurchaseFailedDelegate.Subscribe([this](const IAPProduct*) { ReleaseIapBlocker(); }));
        subscriptions.push_back(iap->PurchaseSentToServerDelegate.Subscribe([this](const std::string&) { IapSentToServerHandler(); }));
        subscriptions.push_back(
            iap->PurchaseServerAnsweredDelegate.Subscribe([this](const std::string&, bool) { ReleaseIapBlocker(); }));
    }
}

void StoreDisplay::OnDestroy() {
    subscriptions.clear();
    gameLoaded.Reset();
    // A display destroyed in the middle of a purchase would otherwise leave its blocker on the
    // screen.
    ReleaseIapBlocker();
    if (TabNavigator* tabs = tabNavigator.Get()) tabs->OnTabSwitch = nullptr;
}

// Subscribes first and then catches up by hand, since a list or a chest that was ready before this
// point raises no new event.
void StoreDisplay::GameLoadedHandler() {
    Subscribe();
    if (scrollListContent) contentRect = engine::Handle<engine::RectTransform>(&engine::RectTransform::On(*scrollListContent));
    if (refreshTimerDisplay) refreshTimerDisplay->Init([] { return StoreModel::GetTimeUntilShopReset(); });
    UpdateCurrency();
    StoreModel* store = StoreModel::instance();
    if (!store) return;
    // Bounded by both lists, which are matched by index. A tab that the store does not offer keeps
    // the icon of its template.
    for (size_t i = 0; i < shownIds.size() && i < tabSprites.size(); ++i)
        if (const StoreTab* tab = store->StoreTabs().Find(shownIds[i]); tab && tabSprites[i])
            tabSprites[i]->SetSprite(tabSprites[i]->Collection(), tab->storeTabDisplayInfo.TabIcon);
    // While the list is still loading there is nothing to build; the loaded event will call the
    // handler.
    if (store->IsLoading()) return;
    StoreListLoadedHandler(store->StoreTabs());
    // Chests the build above already counted are recognized in ChestAvailableHandler and do not
    // raise the badge twice.
    for (const std::shared_ptr<FreeChestProduct>& chest : store->GetProductsOfType<FreeChestProduct>())
        if (chest->CanCollect()) ChestAvailableHandler(*chest);
}

void StoreDisplay::SetIsLoading(bool isLoading) {
    if (loadingSpinner) loadingSpinner->SetActive(isLoading);
    // The content shows exactly when the spinner does not.
    for (const engine::Handle<engine::GameObject>& object : Content)
        if (object) object->SetActive(!isLoading);
}

void StoreDisplay::TabSwitched() {
    // Another tab opens at its top, not where the last one was left; a rebuild that keeps the
    // tab keeps the place.
    const int current = tabNavigator ? tabNavigator->CurrentTab() : -1;
    // A vertical position of 1 is the top of the list.
    if (current != shownTab && scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    shownTab = current;
    UpdateCurrency();
}

// ---- building -----------------------------------------------------------------------------------

void StoreDisplay::StoreListLoadedHandler(const StoreTabList& storeTabList) {
    TabNavigator* tabs = tabNavigator.Get();
    if (!tabs) return;
    // Read before anything changes, so the player can be returned to the same tab after the
    // rebuild.
    const int rememberedTab = tabs->CurrentTab();
    const StoreModel* store = StoreModel::instance();
    const std::set<std::string> unviewed = store ? store->UnviewedNotifyProducts() : std::set<std::string>{};

    // These records describe the previous list. Left in place, they would send badges and
    // scrolling to products and sections that are being replaced.
    productToTab.clear();
    // Every built object joins its tab again below: a reused tile belongs to its new tab only.
    for (TabNavigator::ButtonInfo& info : tabs->buttonInfos) info.GoMembers.clear();
    dailyDealCurrencyNavigationInstructionMapping.clear();
    notificationProducts.Clear();
    if (scrollListContent) scrollListContent->SetActive(false);

    std::vector<engine::Handle<engine::GameObject>> built;
    std::vector<int> shardDustTabs;
    for (int i = 0; i < int(shownIds.size()); ++i) {
        const StoreTab* tab = storeTabList.Find(shownIds[size_t(i)]);
        if (!tab) {
            // A tab that is not offered is only switched off and keeps its index, so an index into
            // shownIds always names the same tab in the navigator.
            tabs->SetTabActive(i, false);
            continue;
        }
        tabs->SetTabActive(i, true);
        tabs->InitTab(i, tab->storeTabDisplayInfo.TabTitle);
        const std::vector<Currency>& currencies = tab->storeTabDisplayInfo.Currencies;
        if (std::find(currencies.begin(), currencies.end(), Currency::ShardDust) != currencies.end())
            shardDustTabs.push_back(i);
        int count = 0;
        for (const StoreSectionPtr& section : tab->StoreTabContents.Sections) {
            const Objects objects = BuildSection(section);
            std::vector<Currency> dealCurrencies;
            for (const StoreProductPtr& product : section->StoreProducts()) {
                productToTab.emplace_back(product, i);
                // Unviewed products and collectable chests are counted separately, so a chest that
                // is both adds 2. The two are also taken off separately, by the viewed handler and
                // the purchased handler.
                if (unviewed.count(product->ProductId)) ++count;
                if (auto* chest = dynamic_cast<FreeChestProduct*>(product.get()); chest && chest->CanCollect()) {
                    ++count;
                    notificationProducts.Add(product);
                }
                if (auto* deal = dynamic_cast<DailyDealStoreProduct*>(product.get()))
                    dealCurrencies.push_back(deal->currency);
            }
            // Such a section keeps its products in productToTab but gets no objects and no scroll
            // target.
            if (objects.empty()) continue;
            auto target = storeElementNavigationInstructionMapping.find(section->storeElement);
            // BuildSectionAndDivider made the entry without knowing the tab, so the index is
            // filled in here, before the entry is copied for the deal currencies.
            if (target != storeElementNavigationInstructionMapping.end()) target->second.SetTab(i);
            tabs->AssignGoToTab(i, objects);
            // Kept as handles, because some of these objects may already be gone when the next
            // rebuild compares them.
            for (engine::GameObject* object : objects) built.push_back(object->handle());
            if (target == storeElementNavigationInstructionMapping.end()) continue;
            for (Currency currency : dealCurrencies)
                dailyDealCurrencyNavigationInstructionMapping.try_emplace(currency, target->second);
        }
        if (NotificationBadgeScript* badge = tabs->GetNotificationScript(i))
            badge->SetHighPriorityNotificationCount(count);
    }
    const PlayerModel* player = PlayerModel::instance();
    // Overrides the loop above, so it must come after it: a tab listing shard dust stays off until
    // the player has unlocked it, and a missing player counts as locked.
    for (int i : shardDustTabs) tabs->SetTabActive(i, player && player->IsShardDustUnlocked());

    // Must run after the build. By now a reused tile has moved to its new parent; destroying the
    // old rows any earlier would take the tile with them.
    for (const engine::Handle<engine::GameObject>& old : builtObjects) {
        engine::GameObject* object = old.Get();
        if (!object) continue;
        const bool kept = std::any_of(built.begin(), built.end(),
                                      [object](const engine::Handle<engine::GameObject>& h) { return h.Get() == object; });
        if (!kept) engine::Destroy(object);
    }
    builtObjects = std::move(built);
    // Forgets tiles that are gone or marked for destruction, so the next rebuild cannot pick one
    // of them for reuse.
    std::erase_if(createdDisplayInfos, [](const auto& entry) {
        const engine::GameObject* object = entry.second.object.Get();
        return !object || object->IsDestroyRequested();
    });

    // Runs once every object has joined its tab; the TabSwitch below then selects the tab to show.
    tabs->Init(kSelectedTabSprite, kTabSprite, 0, kTabTextColour, kOtherTabTextColour, "", "");
    // The remembered tab, or the first one offered when it has gone.
    int shown = rememberedTab;
    if (!storeTabList.Find(shownIds.empty() ? StoreTabId::MainTab0 : shownIds[size_t(std::clamp(
                                                                            shown, 0, int(shownIds.size()) - 1))]))
        for (shown = 0; shown < int(shownIds.size()) && !storeTabList.Find(shownIds[size_t(shown)]); ++shown) {
        }
    // If no tab is offered, the search ends at shownIds.size() and this check skips the switch.
    // For example, with tab 1 gone and tab 2 the first one offered, the search stops at 2.
    if (shown >= 0 && shown < int(shownIds.size())) tabs->TabSwitch(shown);
    UpdateCurrency();
    SetIsLoading(false);
    if (scrollListContent) scrollListContent->SetActive(true);
}

// An empty result tells the caller that the section has nothing to add to its tab.
StoreDisplay::Objects StoreDisplay::BuildSection(const StoreSectionPtr& section) {
    const StoreElement element = section->storeElement;
    switch (element) {
        case StoreElement::None: return {};
        case StoreElement::Event: ZVDebug::Log(kNoEvents); return {};
        case StoreElement::AdReward: return BuildWatchAdSection(*section);
        default: break;
    }
    if (IsBundleElement(element)) SortBundles(*section);
    // An element without a create function still gets its section and divider; SetupStoreCardRows
    // then logs the error and adds no tiles.
    return PopulateStoreSection(*section, CreateFunctionFor(element), TilesPerRow(element));
}

// Orders by higher SortPriority, then by earlier ExpireTime: priorities 5, 9 and 5 give the 9
// first, then the 5 that expires sooner. Full ties keep their order because the sort is stable.
// The result is written back, so the section itself is changed, not just this display's view of
// it.
void StoreDisplay::SortBundles(StoreSection& section) const {
    std::vector<StoreProductPtr> products = section.StoreProducts();
    // The price of a real-money bundle is its platform price, which the store only knows with
    // a purchasing service; without one every price is equal and the order falls to the rest.
    std::stable_sort(products.begin(), products.end(), [](const StoreProductPtr& a, const StoreProductPtr& b) {
        const auto* left = dynamic_cast<const BundleProduct*>(a.get());
        const auto* right = dynamic_cast<const BundleProduct*>(b.get());
        if (!left || !right) return false;
        if (left->SortPriority != right->SortPriority) return left->SortPriority > right->SortPriority;
        return left->ExpireTime < right->ExpireTime;
    });
    section.SetStoreProducts(std::move(products));
}

StoreDisplay::Objects StoreDisplay::PopulateStoreSection(StoreSection& section, const CreateTile& create,
                                                         int tilesPerRow) {
    // Tested before anything is made, so an empty section does not leave a lone divider behind.
    if (section.StoreProducts().empty()) return {};
    Objects objects = BuildSectionAndDivider(section);
    if (objects.empty()) return {};
    // BuildSectionAndDivider puts the section object first, and the parts below hang from it.
    engine::GameObject* sectionObject = objects.front();
    const PlayerModel* player = PlayerModel::instance();
    if (section.storeElement == StoreElement::CashForHardCurrency) {
        // Has to come after the divider was made, because the strip looks for it among the
        // section's children.
        AddRetryBlocker(*sectionObject);
        // Not added to objects: as a child of the section it is shown and destroyed along with it.
        if (player && !player->IsInfinityStoneUnlocked()) Instantiate(kInfinityStoneTemplate, *sectionObject);
    }
    const std::string& description = section.storeSectionDisplayInfo.SectionDescription;
    // A description whose localized text is empty adds no object, which avoids a blank gap above
    // the tiles.
    if (!description.empty() && !LocalizationModel::GetLocalizedString(description, true).empty())
        if (engine::GameObject* text = Instantiate(kDescriptionTemplate, *sectionObject)) {
            if (auto* script = text->GetComponent<StoreElementDescription>()) script->Init(description);
            objects.push_back(text);
        }
    SetupStoreCardRows(objects, *sectionObject, section, create, tilesPerRow);
    return objects;
}

StoreDisplay::Objects StoreDisplay::BuildSectionAndDivider(const StoreSection& section) {
    if (!scrollListContent) return {};
    engine::GameObject* sectionObject = Instantiate(kSectionTemplate, *scrollListContent);
    if (!sectionObject) return {};
    Objects objects{sectionObject};
    // Replaces the entry of an earlier build, whose section is about to be destroyed. The tab
    // index is still unset here and follows in StoreListLoadedHandler.
    storeElementNavigationInstructionMapping.insert_or_assign(
        section.storeElement,
        NavigationInstruction(engine::Handle<engine::RectTransform>(&engine::RectTransform::On(*sectionObject))));
    // Starts inactive; the list handler assigns it to its tab later.
    sectionObject->SetActive(false);
    if (engine::GameObject* divider = Instantiate(kDividerTemplate, *sectionObject)) {
        if (auto* script = divider->GetComponent<StoreDivider>()) script->Init(section.storeSectionDisplayInfo, section);
        objects.push_back(divider);
    }
    return objects;
}

// This section has no product tiles, only the divider and one banner. If the banner's template is
// missing, the divider still shows.
StoreDisplay::Objects StoreDisplay::BuildWatchAdSection(const StoreSection& section) {
    Objects objects = BuildSectionAndDivider(section);
    if (objects.empty()) return {};
    if (engine::GameObject* banner = Instantiate(kWatchAdTemplate, *objects.front())) objects.push_back(banner);
    return objects;
}

// Lays the products out in order and appends everything made to objects. With 7 products at 3 per
// row, rows start at counts 1, 4 and 7, and the last row receives 2 fillers. The caller keeps
// whatever was added even when this returns early.
void StoreDisplay::SetupStoreCardRows(Objects& objects, engine::GameObject& section, const StoreSection& storeSection,
                                      const CreateTile& create, int tilesPerRow) {
    if (!create) {
        ZVDebug::LogError(kNoCreateMethod);
        return;
    }
    // With one tile per row no row object is made, so the section remains the parent throughout.
    engine::GameObject* parent = &section;
    engine::GameObject* row = nullptr;
    int count = 0;
    for (const StoreProductPtr& product : storeSection.StoreProducts()) {
        ++count;
        if (tilesPerRow >= 2 && count % tilesPerRow == 1 % tilesPerRow) {
            row = Instantiate(kRowTemplate, section);
            if (!row) return;
            objects.push_back(row);
            parent = row;
        }
        // Looks for a tile already made for the same product. SameProduct is used because a
        // reloaded list may hold the product as a different object.
        auto reused = std::find_if(createdDisplayInfos.begin(), createdDisplayInfos.end(), [&product](const auto& entry) {
            return SameProduct(entry.first.get(), product.get()) && entry.second.IsActive();
        });
        engine::GameObject* tile = nullptr;
        if (reused != createdDisplayInfos.end()) {
            // A reused tile is redrawn rather than initialized again, so its click handlers and
            // subscriptions stay as they are.
            reused->second.StoreProductDisplay->RefreshUi();
            tile = reused->second.object.Get();
            tile->transform().SetParent(&parent->transform(), false);
            // Moved to the end of its new parent, so reused and new tiles stand together in
            // product order.
            tile->transform().SetSiblingIndex(int(parent->transform().Children().size()) - 1);
        } else {
            tile = create(product, *parent);
        }
        // A tile that could not be made still used up its count, so the numbers of the tiles after
        // it do not shift.
        if (!tile) continue;
        objects.push_back(tile);
        // A name of its place, "Buy" + element + index in the section, for scripts and logs.
        engine::Clickable* buy = nullptr;
        if (StoreCard* card = tile->GetComponent<StoreCard>()) buy = card->buyButton.Get();
        // Checked second, so the large tile's own button is the one named when both components are
        // present.
        if (auto* large = tile->GetComponent<ExtendedStoreTileListItem>()) buy = large->buyButton.Get();
        if (buy)
            buy->gameObject().SetName("Buy" + ZVTool::GetEnumString(storeSection.storeElement) + std::to_string(count - 1));
    }
    // Fillers keep the columns of a partly filled last row.
    if (tilesPerRow >= 2 && row)
        for (int filled = count % tilesPerRow; filled != 0 && filled < tilesPerRow; ++filled) {
            engine::GameObject* filler = engine::GameObject::Create("Filler", &row->transform());
            filler->SetLayer(row->Layer());
            engine::RectTransform& rect = engine::RectTransform::On(*filler);
            if (!row->transform().Children().empty())
                if (auto* first = row->transform().Children().front()->gameObject().GetComponent<engine::LayoutElement>()) {
                    auto* element = filler->AddComponent<engine::LayoutElement>();
                    element->preferredWidth = first->preferredWidth;
                    element->preferredHeight = first->preferredHeight;
                    rect.SetSizeDelta({first->preferredWidth, first->preferredHeight});
                }
        }
}

// Logs a missing template and returns null, so callers only need to test the result.
engine::GameObject* StoreDisplay::Instantiate(const char* templatePath, engine::GameObject& parent) {
    engine::GameObject* made = engine::Templates::Instantiate(templatePath, &parent.transform());
    if (!made) {
        ZVDebug::LogError(std::string("StoreDisplay: no template ") + templatePath);
        return nullptr;
    }
    made->transform().SetLocalPosition(kInFront);
    made->SetLayerRecursively(parent.Layer());  // drawn and tapped with the display's camera
    return made;
}

// Makes one tile of the given class for the given product class and records it for reuse. The
// product is checked before the template is instantiated, so a product in the wrong section is
// logged and leaves no object behind.
template <class Tile, class Product>
engine::GameObject* StoreDisplay::CreateCardTile(const StoreProductPtr& product, engine::GameObject& parent,
                                                 const char* templatePath) {
    auto typed = std::dynamic_pointer_cast<Product>(product);
    if (!typed) {
        ZVDebug::LogError("StoreDisplay: a " + std::string(product->ClassName()) + " does not fit its section");
        return nullptr;
    }
    engine::GameObject* object = Instantiate(templatePath, parent);
    if (!object) return nullptr;
    Tile* tile = object->GetComponent<Tile>();
    // Decided at compile time: an abstract tile class cannot be added as a component, so it must
    // already sit on the template. Without one the half-made object is destroyed again.
    if constexpr (std::is_abstract_v<Tile>) {
        // A tile another feature builds comes on its template.
        if (!tile) {
            ZVDebug::LogError(std::string("StoreDisplay: the template ") + templatePath + " carries no tile");
            engine::Destroy(object);
            return nullptr;
        }
    } else if (!tile) {
        tile = object->AddComponent<Tile>();
    }
    // The gold tile is the only one whose Init also needs the picture collection.
    if constexpr (std::is_same_v<Tile, HardCurrencyForSoftCurrencyListItem>)
        tile->Init(typed, hudCollection);
    else
        tile->Init(typed);
    // Stored together with the product, which a later rebuild compares to find this tile again.
    createdDisplayInfos.emplace_back(product, CreatedDisplayInfo{tile, object->handle()});
    return object;
}

// Pairs each element with its tile class, product class and template. The returned function holds
// this display and is used at once during the build.
StoreDisplay::CreateTile StoreDisplay::CreateFunctionFor(StoreElement element) {
    using P = const StoreProductPtr&;
    using G = engine::GameObject&;
    switch (element) {
        case StoreElement::CashForHardCurrency:
            return [this](P p, G g) {
                return CreateCardTile<CashForHardCurrencyListItem, CashForHardCurrencyStoreProduct>(p, g, kCardTemplate);
            };
        case StoreElement::HardCurrencyForSoftCurrency:
            return [this](P p, G g) {
                return CreateCardTile<HardCurrencyForSoftCurrencyListItem, HardCurrencyForSoftCurrencyStoreProduct>(
                    p, g, kCardTemplate);
            };
        case StoreElement::TimeStonesForSoftCurrency:
            return [this](P p, G g) {
                return CreateCardTile<TimeStoneExchangeListItem, TimeStoneExchangeProduct>(p, g, kCardTemplate);
            };
        case StoreElement::DailyDeals:
            return [this](P p, G g) {
                return CreateCardTile<DailyDealListItem, DailyDealStoreProduct>(p, g, kCardTemplate);
            };
        case StoreElement::Chests:
            return [this](P p, G g) { return CreateCardTile<ChestListItem, ChestProduct>(p, g, kChestCardTemplate); };
        case StoreElement::CashForBundles:
        case StoreElement::MilestoneBundles:
        case StoreElement::RotatingBundles:
            return [this](P p, G g) {
                return CreateCardTile<CashForBundleListItem, BundleProduct>(p, g, CashForBundleListItem::kTemplate);
            };
        case StoreElement::SequentialBundles:
            return [this](P p, G g) {
                return CreateCardTile<SequentialBundleListItem, SequentialBundleContainer>(p, g, SequentialBundleListItem::kTemplate);
            };
        case StoreElement::BattlePass:
            return [this](P p, G g) {
                return CreateCardTile<ExtendedStoreTileListItem, BattlePassStoreProduct>(p, g, kBattlePassCardTemplate);
            };
        // An empty function, which SetupStoreCardRows reports as an error.
        default: return {};
    }
}

// ---- real-money purchases -------------------------------------------------------------------------

void StoreDisplay::AddRetryBlocker(engine::GameObject& section) {
    engine::GameObject* made = Instantiate(kRetryBlockerTemplate, section);
    auto* strip = made ? made->GetComponent<StoreRetryBlocker>() : nullptr;
    if (!strip) return;
    made->transform().SetLocalPosition(kRetryBlockerPosition);
    strip->Init();
    storeRetryBlockerScript = engine::Handle<StoreRetryBlocker>(strip);
    const IAPController* iap = StorePurchaseController::InAppPurchases();
    // Set from the pending purchases at each build, so a purchase left open before a rebuild keeps
    // the packs covered.
    made->SetActive(iap && iap->HasPendingPurchases());
    // The divider is the section's first child; the strip hangs from it once the section is laid out.
    engine::GameObject* divider = nullptr;
    for (engine::Transform* child : section.transform().Children())
        if (child->gameObject().GetComponent<StoreDivider>()) divider = &child->gameObject();
    // Waits for the section to be enabled. The action captures handles because the display, the
    // section or the divider may be gone by then.
    if (auto* script = section.GetComponent<StoreSectionScript>())
        script->OnNextEnableAction = [self = engine::Handle<StoreDisplay>(this), sectionHandle = section.handle(),
                                      dividerHandle = divider ? divider->handle() : engine::Handle<engine::GameObject>()] {
            if (StoreDisplay* display = self.Get())
                display->StartRoutine(SetupDimScreen(display, sectionHandle, dividerHandle));
        };
}

engine::Routine StoreDisplay::SetupDimScreen(StoreDisplay* display, engine::Handle<engine::GameObject> section,
                                             engine::Handle<engine::GameObject> divider) {
    // Gives the layout one frame to settle; the rectangles read below are only meaningful after
    // that.
    co_await engine::WaitFrames(1);
    StoreRetryBlocker* strip = display->storeRetryBlockerScript.Get();
    // Looked up after the wait, since a rebuild in that frame can destroy the section or the
    // strip.
    if (!section || !strip) co_return;
    const engine::Rect area = engine::RectTransform::On(*section).WorldRect();
    // From the divider's lower edge (the section's top without one) to the section's bottom.
    float top = area.y + area.height;
    if (divider) {
        const engine::Rect bar = engine::RectTransform::On(*divider).WorldRect();
        top = bar.y;
    }
    // With the section's bottom at 1.0 and the divider's lower edge at 5.2, the height is 4.2 and
    // 420 is passed on. A divider below the section's bottom gives 0 instead of a negative height.
    strip->SetupDimScreen(top, std::max(0.0f, top - area.y) * 100);
}

void StoreDisplay::IapPurchaseInitiatedHandler() {
    const StorePurchaseController* purchases = StorePurchaseController::instance();
    const StoreProduct* pending = purchases ? purchases->IapPendingProduct().get() : nullptr;
    // A display owns the purchase of a product it lists while it shows: the store tab its own,
    // the special offers panel its own. A product bought elsewhere (the diamond popup) has no owner.
    isCurrentIapMine = pending && TabOf(*pending) && gameObject().ActiveInHierarchy();
    // An id of -1 means no blocker is held, so a second start cannot take another and lose the
    // first id. This one has a time limit, in case the purchase brings no further event.
    if (isCurrentIapMine && screenBlockerID == -1) screenBlockerID = ScreenBlocker::Add(kIapBlockerSeconds, true);
}

void StoreDisplay::IapSentToServerHandler() {
    if (!isCurrentIapMine) return;
    // The server's answer has no time limit of its own: the request layer ends every call.
    if (screenBlockerID != -1) ScreenBlocker::Remove(screenBlockerID);
    screenBlockerID = ScreenBlocker::Add(0, true);
}

// Does nothing when no blocker is held, so failure, server answer, purchase result and OnDestroy
// can each call it in any order.
void StoreDisplay::ReleaseIapBlocker() {
    if (screenBlockerID == -1) return;
    ScreenBlocker::Remove(screenBlockerID);
    screenBlockerID = -1;
}

void StoreDisplay::ShowRetryBlocker(bool shown) {
    if (StoreRetryBlocker* strip = storeRetryBlockerScript.Get()) strip->gameObject().SetActive(shown);
}

// Ends a purchase that this display owns. Success shows the rewards, if there are any; failure
// covers the packs when a purchase is still pending and raises the retry alert.
void StoreDisplay::IapPurchasedHandler(bool success, const std::vector<Item>& rewards) {
    // The owner stays the owner until the next purchase starts: the grant of a retried
    // verification is shown by the display the player bought from.
    if (!isCurrentIapMine) return;
    ReleaseIapBlocker();
    const IAPController* iap = StorePurchaseController::InAppPurchases();
    const bool stillPending = iap && iap->HasPendingPurchases();
    PanelModel* panels = PanelModel::instance();
    if (success) {
        // The strip stays while any other purchase is still waiting for its verification.
        if (!stillPending) ShowRetryBlocker(false);
        if (!rewards.empty() && panels)
            StorePanels::CreateRewardPanel(RewardPanelRequest{.rewards = rewards, .shouldFlyItems = true});
        return;
    }
    if (stillPending) ShowRetryBlocker(true);
    // Only one alert at a time: repeated failures add nothing until the open one is closed and its
    // close callback empties the handle.
    if (iapAlertPanel || !panels) return;
    AlertPanelScript* alert = AlertPanels::CreateAlertPanel(
        {.title = "ERROR",
         .description = kIapRetryDescription,
         .close = [self = engine::Handle<StoreDisplay>(this)](PanelScript*) {
             if (StoreDisplay* display = self.Get()) display->iapAlertPanel = {};
         },
         .makePanelNotExitable = true});
    iapAlertPanel = engine::Handle<AlertPanelScript>(alert);
}

// ---- badges -------------------------------------------------------------------------------------

std::optional<int> StoreDisplay::TabOf(const StoreProduct& product) const {
    for (const auto& [listed, tab] : productToTab)
        if (SameProduct(listed.get(), &product)) return tab;
    return std::nullopt;
}

void StoreDisplay::AdjustBadge(int tab, int change) {
    NotificationBadgeScript* badge = tabNavigator ? tabNavigator->GetNotificationScript(tab) : nullptr;
    if (!badge) return;
    // Never goes below zero: a change of -1 on an empty badge leaves it at 0.
    badge->SetHighPriorityNotificationCount(std::max(0, badge->HighPriorityNotifications() + change));
}

void StoreDisplay::ChestAvailableHandler(const FreeChestProduct& chest) {
    const std::optional<int> tab = TabOf(chest);
    // A chest already counted is skipped, so repeated events for it raise the badge only once.
    if (!tab || notificationProducts.Contains(chest)) return;
    // The event brings a plain reference, while the collection takes shared pointers, so the
    // listed product is looked up and added instead.
    for (const auto& entry : productToTab)
        if (SameProduct(entry.first.get(), &chest)) notificationProducts.Add(entry.first);
    AdjustBadge(*tab, 1);
}

void StoreDisplay::ProductPurchasedHandler(const StoreProduct& product) {
    // Only a chest that was counted may lower the badge. Removing it below means a second event
    // for the same chest changes nothing.
    if (!dynamic_cast<const FreeChestProduct*>(&product) || !notificationProducts.Contains(product)) return;
    const std::optional<int> tab = TabOf(product);
    if (!tab) return;
    notificationProducts.Remove(product);
    AdjustBadge(*tab, -1);
}

void StoreDisplay::NotifyProductViewedHandler(const INotifyProduct& product) {
    // INotifyProduct does not lead to a StoreProduct by itself; the dynamic cast finds out whether
    // the object is also one, and others are ignored.
    const auto* storeProduct = dynamic_cast<const StoreProduct*>(&product);
    if (!storeProduct) return;
    if (const std::optional<int> tab = TabOf(*storeProduct)) AdjustBadge(*tab, -1);
}

// ---- header -------------------------------------------------------------------------------------

const StoreTab* StoreDisplay::GetCurrentStoreTab() const {
    const StoreModel* store = StoreModel::instance();
    if (!store || !tabNavigator) return nullptr;
    const int current = tabNavigator->CurrentTab();
    if (current < 0 || current >= int(shownIds.size())) return nullptr;
    return store->StoreTabs().Find(shownIds[size_t(current)]);
}

// Brings title, refresh button, top bar and timer in line with the current tab. It is called on
// tab switches, rebuilds and currency changes, and leaves the header alone while the list is
// loading.
void StoreDisplay::UpdateCurrency() {
    const StoreModel* store = StoreModel::instance();
    if (!store || store->IsLoading()) return;
    const StoreTab* tab = GetCurrentStoreTab();
    if (!tab) return;
    const StoreTabDisplayInfo& info = tab->storeTabDisplayInfo;
    if (shopTitleText) shopTitleText->SetText(info.TabTitle);
    bool refreshable = true;
    // One category without a refresh cost is enough to hide the button for the whole tab.
    for (const std::string& category : tab->AllProductCategories())
        if (!store->DailyDealRefreshCost().count(category)) refreshable = false;
    if (refreshable && refreshButton) refreshButton->Init(*tab);
    const TabMenu* menu = TabMenu::instance();
    // The top bar is shared with the other menu tabs, and currency events also arrive while one of
    // those is open, so it is written only when the store is current.
    if (menu && menu->currentTab == Tab::Store && menu->topPlayerBar)
        menu->topPlayerBar->SetBaseTopBarDisplayOption(TopPlayerBarDisplayOptions(true, info.Currencies));
    // Timer and button move apart only when both are shown; a single one takes the centre.
    const bool split = refreshable && info.ShowStoreResetTimer;
    if (refreshTimerDisplay) {
        refreshTimerDisplay->transform().SetLocalPosition(split ? kLeftPosition : kCentrePosition);
        refreshTimerDisplay->gameObject().SetActive(info.ShowStoreResetTimer);
    }
    if (refreshButton) {
        refreshButton->transform().SetLocalPosition(split ? kRightPosition : kCentrePosition);
        refreshButton->gameObject().SetActive(refreshable);
    }
}

// ---- scrolling ----------------------------------------------------------------------------------

bool StoreDisplay::ContainsElement(StoreElement storeElement) const {
    return storeElementNavigationInstructionMapping.count(storeElement) > 0;
}

bool StoreDisplay::ContainsDailyDealCurrency(Currency currency) const {
    return dailyDealCurrencyNavigationInstructionMapping.count(currency) > 0;
}

void StoreDisplay::ScrollToElement(StoreElement storeElement) {
    const auto target = storeElementNavigationInstructionMapping.find(storeElement);
    // A missing section and a failed scroll end the same way, with a log line and no other effect
    // on the caller.
    if (target == storeElementNavigationInstructionMapping.end() || !TryScrollToNavigationInstruction(target->second))
        ZVDebug::Log(ZVTool::Format("Couldn't scroll to store section of element {0} because none currently have been "
                                    "created.",
                                    ZVTool::GetEnumString(storeElement)));
}

void StoreDisplay::ScrollToDailyDealCurrency(Currency currency) {
    const auto target = dailyDealCurrencyNavigationInstructionMapping.find(currency);
    if (target == dailyDealCurrencyNavigationInstructionMapping.end() ||
        !TryScrollToNavigationInstruction(target->second))
        ZVDebug::Log(ZVTool::Format("Couldn't scroll to store section of element {0} because none currently have been "
                                    "created.",
                                    ZVTool::GetEnumString(currency)));
}

// Shared by both scroll methods. False means that there is no navigator or that the scroll itself
// did not succeed.
bool StoreDisplay::TryScrollToNavigationInstruction(const NavigationInstruction& instruction) {
    if (!tabNavigator) return false;
    // The tab is switched first, because the target belongs to that tab and may be hidden until
    // then. The scroll then forces a layout rebuild, so it works with current positions.
    tabNavigator->TabSwitch(instruction.Tab);
    return ZVTool::ScrollToRectTransform(instruction.transform.Get(), scrollRect.Get(), contentRect.Get(), nullptr, {.forceRebuild = true});
}

// The index is a position in shownIds, not a StoreTabId.
void StoreDisplay::SwitchStoreTab(int index) {
    if (tabNavigator) tabNavigator->TabSwitch(index);
}
