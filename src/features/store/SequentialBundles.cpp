/*
 * Shows a container of tiered hero bundles as a store tile and as a panel where one bundle is
 * picked. The tile takes its tier, price, expiry and border colour from the first bundle, and
 * hands a lone bundle to an embedded ordinary tile. The panel keeps an index into the container's
 * bundles; arrows, hero buttons and setup change it, and Refresh redraws from it. The panel's Init
 * and Awake may come in either order: listeners are set up once both have run.
 */
#include "src/features/store/SequentialBundles.h"

#include <algorithm>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/CashForBundleListItem.h"
#include "src/features/store/StoreTileActions.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/VisualRenderers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/BundleProduct.h"
#include "src/model/HeroModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/heroes/HeroShardVisuals.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/store/StorePanels.h"

namespace {

// CurrentTier counts from 0 and the player sees it from 1: tier 0 reads 1, tier 4 reads 5.
std::string TierText(const SequentialBundle& bundle) {
    return ZVTool::Format(LocalizationModel::GetLocalizedString(SequentialBundleListItem::kTierKey), bundle.CurrentTier + 1);
}

}  // namespace

// ---- the tile ---------------------------------------------------------------------------------

const SequentialBundle* SequentialBundleListItem::FirstBundle() const {
    return bundleContainer && !bundleContainer->Bundles.empty() ? bundleContainer->Bundles.front().get() : nullptr;
}

// The cast gives null for a null product as well as for one of another class. Both are logged and
// leave no container, so expireTime, canPurchase and borderColor give their fallbacks.
void SequentialBundleListItem::Init(std::shared_ptr<StoreProduct> product) {
    bundleContainer = std::dynamic_pointer_cast<SequentialBundleContainer>(product);
    if (!bundleContainer) {
        ZVDebug::LogError("SequentialBundleListItem: a " + std::string(product ? product->ClassName() : "null product") +
                          " is no tiered bundle");
        return;
    }
    const SequentialBundle* first = FirstBundle();
    if (!first) {
        // Nothing to sell: the tile stays out of the list.
        gameObject().SetActive(false);
        return;
    }
    if (ZVText* tier = tierText.Get()) tier->SetText(TierText(*first));
    if (NotificationBadgeScript* badge = notificationBadgeScript.Get(); badge && bundleContainer->showUnseenNotification) {
        const StoreModel* store = StoreModel::instance();
        const bool unseen = store && store->UnviewedNotifyProducts().contains(bundleContainer->ProductId);
        badge->SetHighPriorityNotificationCount(unseen ? 1 : 0);
    }
    const bool single = bundleContainer->IsSingleBundle();
    if (engine::GameObject* parts = tieredParts.Get()) parts->SetActive(!single);
    if (CashForBundleListItem* bundleTile = cashForBundleListItem.Get()) bundleTile->gameObject().SetActive(single);
    // A lone bundle is drawn wholly by the embedded tile, so this one skips its own heroes, price,
    // timer, base Init and visibility listener.
    if (single) {
        if (CashForBundleListItem* bundleTile = cashForBundleListItem.Get()) bundleTile->Init(bundleContainer->Bundles.front());
        return;
    }
    ShowHeroes();
    if (ZVText* price = priceText.Get())
        price->SetText(first->CanPurchase()
                           ? StoreModel::GetCurrencyTextSprite(first->currency) + std::to_string(first->Cost())
                           : LocalizationModel::GetLocalizedString(PURCHASED_LOCALIZATION_KEY));
    ExtendedStoreTileListItem::Init(bundleContainer);
    // A container that never expires shows no countdown.
    if (TimerDisplay* timer = timerDisplay.Get()) timer->gameObject().SetActive(first->ExpireTime != DateTimeOffset::MaxValue());
    // An existing handler is kept, so a repeated Init doesn't set it again. It captures this,
    // which is why OnDestroy clears it.
    if (RendererVisibilityListener* listener = rendererVisibilityListener.Get(); listener && !listener->onBecomeVisible)
        listener->onBecomeVisible = [this] { CheckIfViewed(); };
}

// Bundles whose hero isn't found are dropped first, so the icons follow the found heroes without
// gaps and needn't match bundle indices. Without a hero model no icon shows.
void SequentialBundleListItem::ShowHeroes() {
    const HeroModel* heroes = HeroModel::instance();
    std::vector<const HeroData*> shown;
    for (const auto& bundle : bundleContainer->Bundles)
        if (const HeroData* hero = heroes ? heroes->GetHeroData(bundle->HeroId) : nullptr) shown.push_back(hero);
    // The icons in use stand centred, heroIconStep apart, as many as the template has.
    const size_t count = std::min(shown.size(), heroIcons.size());
    for (size_t i = 0; i < heroIcons.size(); ++i) {
        HeroShardVisualsScript* icon = heroIcons[i].Get();
        if (!icon) continue;
        icon->gameObject().SetActive(i < count);
        if (i >= count) continue;
        icon->Init(*shown[i]);
        engine::RectTransform& rect = engine::RectTransform::On(icon->gameObject());
        // Here i is below count, so count is at least 1 and count - 1 can't wrap round. With 3
        // heroes and a step of 2 the icons stand at -2, 0 and 2.
        rect.SetAnchoredPosition({(float(i) - float(count - 1) / 2) * heroIconStep, rect.AnchoredPosition().y});
    }
}

DateTimeOffset SequentialBundleListItem::expireTime() const {
    const SequentialBundle* first = FirstBundle();
    return first ? first->ExpireTime : DateTimeOffset::MaxValue();
}

bool SequentialBundleListItem::canPurchase() const {
    const SequentialBundle* first = FirstBundle();
    return first && first->CanPurchase();
}

engine::Color SequentialBundleListItem::borderColor() const {
    const SequentialBundle* first = FirstBundle();
    return first ? first->BorderColor : engine::Color::White();
}

void SequentialBundleListItem::InfoButtonHandler() {
    if (bundleContainer) StorePanels::CreateSequentialBundleInfoPanel(bundleContainer);
}

// Reports the product as viewed at most once per tile. A call while the tile is out of sight
// changes nothing, so a later one can still report. The flag is set first, so a call raised by the
// report itself returns early.
void SequentialBundleListItem::CheckIfViewed() {
    RendererVisibilityListener* listener = rendererVisibilityListener.Get();
    if (!listener || !listener->IsVisible() || !bundleContainer || viewed) return;
    viewed = true;
    if (StoreModel* store = StoreModel::instance()) store->ViewNotifyProduct(*bundleContainer);
}

void SequentialBundleListItem::OnDestroy() {
    if (GameSpine::isGameQuitting()) return;
    if (RendererVisibilityListener* listener = rendererVisibilityListener.Get()) listener->onBecomeVisible = nullptr;
    ExtendedStoreTileListItem::OnDestroy();
}

// ---- the panel --------------------------------------------------------------------------------

void SequentialBundleInfoPanel::Awake() {
    PanelScript::Awake();
    wasEnabled = true;
    if (bundleContainer) SetUpListeners();
}

void SequentialBundleInfoPanel::Init(std::shared_ptr<SequentialBundleContainer> container) {
    bundleContainer = std::move(container);
    if (!bundleContainer) return;
    SetTitle("STORE_PRODUCT_NAME_" + bundleContainer->LocalizationKey);
    HeroModel* heroes = HeroModel::instance();
    engine::GameObject* parent = selectionParent.Get();
    const int count = int(bundleContainer->Bundles.size());
    for (int i = 0; i < count && parent && heroes; ++i) {
        // i stays the bundle's index even when an earlier hero was skipped, so a button selects
        // its own bundle; a skipped one leaves a gap in the row.
        const HeroData* hero = heroes->GetHeroData(bundleContainer->Bundles[size_t(i)]->HeroId);
        engine::GameObject* made = hero ? engine::Templates::Instantiate(chooseHeroButtonTemplate, &parent->transform()) : nullptr;
        HeroSelectorItem* button = made ? made->GetComponent<HeroSelectorItem>() : nullptr;
        if (!button) continue;
        made->SetLayerRecursively(parent->Layer());
        made->SetActive(true);
        // The buttons stand in a row centred under the prompt.
        const float step = 1.9f;
        made->transform().SetLocalPosition({(float(i) - float(count - 1) / 2) * step, 0, -0.1f});
        if (ZVText* name = made->GetComponentInChildren<ZVText>(true)) name->SetText(HeroUISetters::GetHeroLocalizedName(*hero));
        // Holds a handle rather than the bare panel, so a tap does nothing once the handle no
        // longer resolves.
        button->Init(*hero, [self = engine::Handle<SequentialBundleInfoPanel>(this), i] {
            if (SequentialBundleInfoPanel* panel = self.Get()) {
                PanelScript::PlayTapSound();
                panel->Select(i);
            }
        });
        heroButtons.emplace_back(button);
    }
    if (wasEnabled) SetUpListeners();
}

// Called from both Awake and Init; listening lets only the first call with a container through, so
// nothing is subscribed twice. The closing Refresh draws the panel for the first time.
void SequentialBundleInfoPanel::SetUpListeners() {
    if (listening || !bundleContainer) return;
    listening = true;
    // With one bundle there is nothing to choose: the arrows go and index 0 is set, so Refresh
    // opens straight on its details.
    if (bundleContainer->IsSingleBundle()) {
        if (leftButton) leftButton->gameObject().SetActive(false);
        if (rightButton) rightButton->gameObject().SetActive(false);
        selectedHero = 0;
    } else {
        if (rightButton) rightClicked = rightButton->onClick.Subscribe([this] { Increment(); });
        if (leftButton) leftClicked = leftButton->onClick.Subscribe([this] { Decrement(); });
    }
    if (StoreModel* store = StoreModel::instance())
        purchased = store->StoreProductPurchasedDelegate.Subscribe([this](const StoreProduct& bought, int) {
            if (!bundleContainer) return;
            // Buying any bundle of the container closes the panel, not just the selected one. The
            // return leaves the loop at once, as the panel is being destroyed.
            for (const auto& bundle : bundleContainer->Bundles)
                if (SameProduct(bundle.get(), &bought)) {
                    DestroyPanel();
                    return;
                }
        });
    Refresh();
}

// The starting value -1, an index past the end and a missing container all count as no choice.
bool SequentialBundleInfoPanel::IsHeroUnselected() const {
    return !bundleContainer || selectedHero < 0 || selectedHero >= int(bundleContainer->Bundles.size());
}

void SequentialBundleInfoPanel::Increment() {
    const int count = bundleContainer ? int(bundleContainer->Bundles.size()) : 0;
    if (count == 0) return;
    selectedHero = (selectedHero + 1) % count;
    Refresh();
}

void SequentialBundleInfoPanel::Decrement() {
    const int count = bundleContainer ? int(bundleContainer->Bundles.size()) : 0;
    if (count == 0) return;
    // Adding count keeps the sum from going negative at index 0, where % would keep the sign: with
    // 3 bundles, 0 gives 2 and -1 gives 1.
    selectedHero = (selectedHero + count - 1) % count;
    Refresh();
}

// The index isn't checked here: for one out of range, such as -1, Refresh shows the hero choice
// again.
void SequentialBundleInfoPanel::Select(int index) {
    selectedHero = index;
    Refresh();
}

// Shows one of two groups of objects by whether a hero is chosen. With none it stops there,
// leaving the detail texts as they were.
void SequentialBundleInfoPanel::Refresh() {
    const bool chosen = !IsHeroUnselected();
    for (const auto& object : infoPanelGos)
        if (object) object->SetActive(chosen);
    for (const auto& object : heroSelectionPanelGos)
        if (object) object->SetActive(!chosen);
    if (!chosen) return;
    const std::shared_ptr<SequentialBundle>& bundle = bundleContainer->Bundles[size_t(selectedHero)];
    if (CashForBundleListItem* tile = bundleListItem.Get()) tile->Init(bundle);
    if (tierText) tierText->SetText(TierText(*bundle));
    const HeroModel* heroes = HeroModel::instance();
    const HeroData* hero = heroes ? heroes->GetHeroData(bundle->HeroId) : nullptr;
    const std::string heroName =
        hero ? HeroUISetters::GetHeroLocalizedName(*hero) : HeroUISetters::GetHeroLocalizedName(bundle->HeroId);
    if (heroText) heroText->SetText(heroName);
    if (engine::SpriteRenderer* sprite = purchaseButtonSprite.Get())
        sprite->SetSprite(sprite->Collection(), bundle->CanPurchase() ? "buttonGreen" : "buttonDisabled");
    // CurrentTier + 2 is the next tier as the player counts it: at tier 0 the first-lockout text
    // gets 2, at tier 2 the other text gets 4. At tier 4 nothing follows and the text is hidden.
    if (ZVText* next = nextTierText.Get()) {
        const bool lastTier = bundle->CurrentTier >= MAX_BUNDLE_TIER;
        next->gameObject().SetActive(!lastTier);
        if (!lastTier)
            next->SetText(ZVTool::Format(
                LocalizationModel::GetLocalizedString(bundle->CurrentTier == 0 ? kFirstLockoutKey : kLockoutKey), heroName,
                bundle->CurrentTier + 2));
    }
}

// The subscriptions' callbacks capture this, so they are dropped before the base cleanup, which
// runs even while quitting.
void SequentialBundleInfoPanel::OnDestroy() {
    if (!GameSpine::isGameQuitting()) {
        purchased.Reset();
        leftClicked.Reset();
        rightClicked.Reset();
    }
    PanelScript::OnDestroy();
}
