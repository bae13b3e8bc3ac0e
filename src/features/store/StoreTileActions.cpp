/*
 * The shared frame around a tile's purchase: HoldBlocker before the request goes out,
 * FinishPurchase when the reply arrives. The blocker's id is the only state that passes between
 * them, and the caller keeps it, with -1 for none held. Panels are opened only while PanelModel
 * exists.
 */
#include "src/features/store/StoreTileActions.h"

#include "src/app/LocalizationModel.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ServerResponse.h"
#include "src/ui/PanelModel.h"
#include "src/ui/RewardPanelRequest.h"
#include "src/ui/AlertPanels.h"
#include "src/features/store/StorePanels.h"

namespace storetiles {

namespace {
constexpr const char* kErrorTitle = "ERROR";
}  // namespace

// With no time limit the blocker stays until its id is removed, so each call needs a matching
// FinishPurchase or Remove.
int HoldBlocker() { return ScreenBlocker::Add(0, true); }

bool FinishPurchase(int& screenBlockerID, const ServerResponse& reply, const std::vector<Item>& items) {
    // Released before anything is shown and whether or not panels exist, so the screen does not
    // stay blocked. Setting the id to -1 makes a second call skip the removal.
    if (screenBlockerID != -1) ScreenBlocker::Remove(screenBlockerID);
    screenBlockerID = -1;
    PanelModel* panels = PanelModel::instance();
    if (!reply.IsSuccess()) {
        if (panels)
            AlertPanels::CreateAlertPanel(DialogRequest{.title = kErrorTitle,
                                                   .description = reply.ErrorCode().LocalizationId(),
                                                   .makePanelNotExitable = true});
        return false;
    }
    if (panels) StorePanels::CreateRewardPanel(RewardPanelRequest{.rewards = items, .shouldFlyItems = true});
    // The result follows the reply alone; it is true even when no panel could be opened.
    return true;
}

void ShowInsufficientCurrencyAlert(const std::string& currencyKey) {
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    // The currency's name is localized first because it is inserted into the two texts below. They
    // therefore reach the dialog as finished text, while FinishPurchase passes ids.
    const std::string currency = LocalizationModel::GetLocalizedString(currencyKey);
    DialogRequest request{
        .title = LocalizationModel::GetFormattedString("STORE_INSUFFICIENT_CURRENCY_TITLE", currency),
        .description = LocalizationModel::GetFormattedString("STORE_INSUFFICIENT_CURRENCY_DESC", currency),
        .makePanelNotExitable = true};
    AlertPanels::CreateAlertPanel(request);
}

void PlayTap() { AudioManager::PlayOneSound(SoundEnum::TapButton1, AudioGroup::SFX, 1); }

}  // namespace storetiles
