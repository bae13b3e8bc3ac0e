#pragma once
// Tiered hero bundles: a container of one bundle per hero, each bought tier by tier (tiers 0
// to MAX_BUNDLE_TIER, shown 1 to 5), each tier opening the next. The store shows the container
// as one tile: its tier, its heroes and the first tier's diamond price; its button opens the
// panel in which the player picks a hero and buys that hero's current tier. A container of a
// single bundle shows that bundle as an ordinary bundle tile.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/features/store/ExtendedStoreTileListItem.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class CashForBundleListItem;
class HeroSelectorItem;
class HeroShardVisualsScript;
class NotificationBadgeScript;
class RendererVisibilityListener;
class SequentialBundle;
class SequentialBundleContainer;
class ZVText;

class SequentialBundleListItem : public ExtendedStoreTileListItem {
public:
    static constexpr const char* kTemplate = "Prefabs/Store/SequentialBundleTile";
    static constexpr const char* kTierKey = "SEQUENTIAL_BUNDLE_TIER";

    // ---- parts (set by the template) ----
    engine::Handle<ZVText> tierText;
    /// The ordinary bundle tile a single-bundle container shows instead of its own parts.
    engine::Handle<CashForBundleListItem> cashForBundleListItem;
    /// The container's own parts, hidden for a single-bundle container.
    engine::Handle<engine::GameObject> tieredParts;
    /// The heroes the container offers, one icon each (as many as there are icons), centred.
    std::vector<engine::Handle<HeroShardVisualsScript>> heroIcons;
    float heroIconStep = 0;  ///< between the centres of two hero icons
    engine::Handle<RendererVisibilityListener> rendererVisibilityListener;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;

    void Init(std::shared_ptr<StoreProduct> product) override;
    const SequentialBundleContainer* Container() const { return bundleContainer.get(); }

protected:
    DateTimeOffset expireTime() const override;
    bool canPurchase() const override;
    engine::Color borderColor() const override;
    void InfoButtonHandler() override;
    void OnDestroy() override;

private:
    void CheckIfViewed();
    void ShowHeroes();
    const SequentialBundle* FirstBundle() const;

    std::shared_ptr<SequentialBundleContainer> bundleContainer;
    bool viewed = false;
};

class SequentialBundleInfoPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "SequentialBundleInfoPanelPrefab";
    static constexpr int MAX_BUNDLE_TIER = 4;
    static constexpr const char* kTierKey = "SEQUENTIAL_BUNDLE_TIER";
    static constexpr const char* kFirstLockoutKey = "PURCHASE_LOCKOUT_FIRST_DESCRIPTION";
    static constexpr const char* kLockoutKey = "PURCHASE_LOCKOUT_DESCRIPTION";

    // ---- parts (set by the template) ----
    std::vector<engine::Handle<engine::GameObject>> heroSelectionPanelGos;
    std::string chooseHeroButtonTemplate;
    engine::Handle<engine::GameObject> selectionParent;
    std::vector<engine::Handle<engine::GameObject>> infoPanelGos;
    engine::Handle<CashForBundleListItem> bundleListItem;
    engine::Handle<ZVText> heroText;
    engine::Handle<ZVText> tierText;
    engine::Handle<ZVText> nextTierText;
    engine::Handle<engine::Clickable> leftButton;
    engine::Handle<engine::Clickable> rightButton;
    engine::Handle<engine::SpriteRenderer> purchaseButtonSprite;

    /// One hero button per bundle of the container; no hero is chosen yet.
    void Init(std::shared_ptr<SequentialBundleContainer> container);
    /// The next hero, wrapping; from no choice the first.
    void Increment();
    /// The previous hero, wrapping; from no choice the one before the last.
    void Decrement();
    void Select(int index);
    int SelectedHero() const { return selectedHero; }
    bool IsHeroUnselected() const;
    const std::vector<engine::Handle<HeroSelectorItem>>& HeroButtons() const { return heroButtons; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetUpListeners();
    void Refresh();

    std::shared_ptr<SequentialBundleContainer> bundleContainer;
    std::vector<engine::Handle<HeroSelectorItem>> heroButtons;
    int selectedHero = -1;
    bool wasEnabled = false;
    bool listening = false;
    engine::Subscription purchased;
    engine::Subscription leftClicked;
    engine::Subscription rightClicked;
};

/// Registers the tile's and the panel's templates. Once at start-up.
void RegisterSequentialBundleTemplates();
