#pragma once
// The diamond packs sold for real money, as store cards in a popup: the not-enough-diamonds
// panel's button for more diamonds opens it. The cards sell the packs themselves; the panel
// closes on any real-money purchase result the store reports, successful or not, so a
// cancelled or failed purchase closes it as well. Opened while the platform still holds a
// purchase that was never confirmed, it shows nothing and has that purchase confirmed again.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

class CashForHardCurrencyListItem;

class DiamondPurchasePanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/DiamondPurchasePanel";

    // ---- set by the template ----
    engine::Handle<engine::GameObject> storeCardsContainer;

    /// One card per pack of the store's diamond section, by amount ascending; none without
    /// that section.
    void Init();
    /// True when creation found a pending purchase: the panel is already going.
    bool RetriedPendingPurchase() const { return retriedPendingPurchase; }
    const std::vector<engine::Handle<CashForHardCurrencyListItem>>& Cards() const { return cards; }

protected:
    void Awake() override;

private:
    bool retriedPendingPurchase = false;
    std::vector<engine::Handle<CashForHardCurrencyListItem>> cards;
};

/// Registers the panel's template. Once at start-up.
void RegisterDiamondPurchasePanelTemplate();
