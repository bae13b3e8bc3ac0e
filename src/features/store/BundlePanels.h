#pragma once
// The bundle panels outside the store tab, each built around the store's own bundle tile:
// - BundlePopupPanelScript, the bundle offer: every real-money bundle still on sale, one at a
//   time between two arrows; the launch sequence opens it and waits for it to close;
// - BundleInfoPanelScript, one bundle in a larger tile, opened from a bundle tile's info
//   button; it closes itself once that bundle is bought;
// - BundleUnlockPopupPanelScript, the announcement of a milestone bundle the player unlocked;
// - BundlePurchasePanelScript, a confirmation listing a bundle's items over a priced button.
// None of them buys anything itself: the tiles buy, and the panels follow the store's events.

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/model/Item.h"
#include "src/foundation/MilestoneUnlockCriteria.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class BundleProduct;
class CashForBundleListItem;
class CashForBundleProduct;
class ZVText;

/// What the bundle offer and the unlock popup share: the plain and the progressive bundle
/// tile, of which one shows a bundle at a time.
class BundleShowcasePanel : public PanelScript {
public:
    engine::Handle<CashForBundleListItem> cashForBundleListItem;
    engine::Handle<CashForBundleListItem> progressionCashForBundleListItem;

    /// The tile showing a bundle now; null before one is shown.
    CashForBundleListItem* ShownTile() const;

protected:
    /// The progressive tile for a progressive bundle, the plain one otherwise, filled with it.
    void ShowBundle(const std::shared_ptr<BundleProduct>& bundle);
};

class BundlePopupPanelScript : public BundleShowcasePanel {
public:
    static constexpr const char* kTemplate = "Moulds/BundlePopupPanel";
    static constexpr const char* kNoBundlesError = "Bundle Info Panel script was started with no available bundles.";

    engine::Handle<engine::Clickable> leftArrow;
    engine::Handle<engine::Clickable> rightArrow;

    /// Every real-money bundle still on sale, by sort priority (higher first), then soonest
    /// expiry, then price; with none the panel logs and closes itself.
    void Init();
    void ShowNext();
    void ShowPrevious();
    int CurrentBundleIndex() const { return currentBundleIndex; }
    const std::vector<std::shared_ptr<CashForBundleProduct>>& Bundles() const { return bundles; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(int index);

    std::vector<std::shared_ptr<CashForBundleProduct>> bundles;
    int currentBundleIndex = 0;
    /// The bundles' pictures asked of the image cache, handed back on closing.
    std::set<int32_t> imageTokens;
};

class BundleInfoPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/BundleInfoPanel";

    engine::Handle<CashForBundleListItem> bundleListItem;

    void Init(std::shared_ptr<BundleProduct> bundle);
    const BundleProduct* Bundle() const { return bundleProduct.get(); }

private:
    std::shared_ptr<BundleProduct> bundleProduct;
};

class BundleUnlockPopupPanelScript : public BundleShowcasePanel {
public:
    static constexpr const char* kTemplate = "Moulds/BundleUnlockPopupPanel";
    static constexpr const char* kMessagePrefix = "MILESTONE_BUNDLE_UNLOCK_MESSAGE_";

    engine::Handle<ZVText> unlockMessage;

    /// Either order of creation and Init leads to one set-up, once both have run.
    void Init(std::shared_ptr<BundleProduct> bundle, MilestoneUnlockCriteria criteria);
    /// The localized message of the criteria's kind with its value and what it is about.
    static std::string Message(const MilestoneUnlockCriteria& criteria);

protected:
    void Awake() override;

private:
    void SetUp();

    std::shared_ptr<BundleProduct> bundle;
    MilestoneUnlockCriteria milestoneUnlockCriteria;
    bool isAwake = false;
};

class BundlePurchasePanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/BundlePurchasePanel";

    engine::Handle<engine::Clickable> buyButton;
    engine::Handle<ZVText> buyButtonCostText;
    engine::Handle<engine::GameObject> itemContainer;
    std::string rewardTileTemplate;

    /// `price` is shown as given on the buy button, which runs `buyHandler` and closes.
    void Init(const std::string& price, std::function<void()> buyHandler, const std::vector<Item>& items);
    const std::vector<engine::Handle<engine::GameObject>>& Tiles() const { return tiles; }

protected:
    void Awake() override;

private:
    std::function<void()> buyHandler;
    std::vector<Item> items;
    std::vector<engine::Handle<engine::GameObject>> tiles;
};

/// Registers the panels' templates. Once at start-up.
void RegisterBundlePanelTemplates();
