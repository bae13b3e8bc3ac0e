#pragma once
// Asks the player to confirm the diamond price of refreshing one store tab's daily deals. The
// panel shows the price (in the warning colour when the player cannot afford it) and always
// offers "REFRESH": the caller's action decides what an unaffordable refresh does (it opens
// the diamond purchase panel), so the panel itself never checks the price.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

class DailyDealRefreshConfirmationPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/DailyDealRefreshConfirmationPanel";
    static constexpr engine::Color kAffordableColour{1, 1, 1, 1};
    static constexpr engine::Color kUnaffordableColour{0.96484375f, 0.25390625f, 0.0390625f, 1};

    // ---- set by the template ----
    engine::Handle<ZVText> titleText;
    engine::Handle<ZVText> descriptionText;
    engine::Handle<ZVText> diamondCostText;
    engine::Handle<ZVText> confirmCostText;
    engine::Handle<engine::Clickable> confirmButton;

    /// Titles the panel with the localized tab title, writes the price as "<sprite=0>" and
    /// the decimal `diamondCost`, and binds "REFRESH" to `buyButtonAction`, then closing.
    void Init(bool canAfford, const std::string& tabTitleLocalizationKey, int diamondCost,
              std::function<void()> buyButtonAction);

private:
    void Confirm();

    std::function<void()> confirmHandler;
};

/// Registers the panel's template. Once at start-up.
void RegisterDailyDealRefreshConfirmationPanelTemplate();
