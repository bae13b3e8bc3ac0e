#pragma once
// The two panels that open when the player lacks a currency.
//
// Not enough diamonds: the template's texts explain the shortfall; its button closes the
// panel and opens the diamond purchase panel. Not enough gold: the text says how much gold
// is missing and offers to pay the rest in diamonds; the price turns red while the player
// has too few diamonds and white once they have enough, without reopening, and buying with
// too few opens the not-enough-diamonds panel in front of it.
//
// Each holds a claim on the top bar (the currency slots) from Init to its destruction.

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarScript.h"

class ItemManifest;

class NotEnoughHCPanelScript : public PanelScript {
public:
    engine::Handle<engine::Clickable> moreDiamondsButton;

    /// Wires the button and claims the top bar's currency slots; the amount is not shown.
    void Init(int hardCurrencyNeeded);

protected:
    void OnDestroy() override;

private:
    void MoreDiamondsButtonClick();

    int topBarDisplayOptionsId = TopPlayerBarScript::kNoDisplayOptionId;
};

class NotEnoughSCPanelScript : public PanelScript {
public:
    engine::Handle<ZVText> descriptionText;
    engine::Handle<ZVText> buyButtonText;
    engine::Handle<engine::Clickable> buyButton;

    /// Prices the missing gold in diamonds, writes the texts, wires the buy button and claims
    /// the top bar's currency slots. `purchaseAction` receives the diamond price.
    void Init(int softCurrencyNeeded, std::function<void(int)> purchaseAction);
    /// "USE" and the diamond price, red while the player has fewer diamonds than it.
    void UpdateBuyButtonText();
    int HardCurrencyNeeded() const { return hardCurrencyNeeded; }

    /// The diamonds that buy `softCurrencyAmount` gold: at least 1.
    static int ConvertSoftCurrencyToHardCurrency(int softCurrencyAmount);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Purchase();

    int hardCurrencyNeeded = 0;
    int topBarDisplayOptionsId = TopPlayerBarScript::kNoDisplayOptionId;
    std::function<void(int)> purchaseAction_;
    engine::Subscription diamondsChanged_;
    engine::Subscription buyClick_;
};

/// Registers "Moulds/NotEnoughHCPanel" and "Moulds/NotEnoughSCPanel". Once at start-up.
void RegisterNotEnoughCurrencyTemplates();
