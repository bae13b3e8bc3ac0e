/*
 * Turns the player's gauntlet actions into server requests and applies the replies to
 * GauntletModel. Starting, resetting, selecting and shuffling share one path: a screen blocker
 * goes up, the request leaves, and the reply first takes the blocker down, then either shows an
 * error panel or hands its data to the model. Replies come later, so the callbacks hold the model
 * by handle and test it before use. The tavern sorting functions work on the saved options alone,
 * without the server.
 */
#include "src/features/gauntlet/GauntletActions.h"

#include "src/app/LocalizationModel.h"
#include "src/features/gauntlet/GauntletMenuListItem.h"
#include "src/ui/EventMenuListItem.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ServerAPI.h"
#include "src/ui/OptionsController.h"
#include "src/ui/PanelModel.h"
#include "src/ui/SubMenu.h"
#include "src/ui/TabMenu.h"
#include "src/ui/AlertPanels.h"

namespace {

using Tags = GauntletParsingTags;

void OpenErrorPanel(const ServerResponse& reply) {
    AlertPanels::CreateErrorPanel(reply.ErrorCode(), {});
}

/// The node path word of a meta-game node's type.
std::string NodeTypeWord(const GauntletNodeInfo& node) { return ZVTool::GetEnumString(node.NodeType); }

/// The reply's data when it is a success that carries a run; null (logged) otherwise.
const engine::Dictionary* StartedRun(const ServerResponse& reply) {
    // A failed reply leaves no log line here; StartGauntlet shows its error code to the player
    // instead.
    if (!reply.IsSuccess()) return nullptr;
    const engine::Dictionary* data = reply.Data();
    if (data && data->Contains(Tags::START_TIME)) return data;
    ZVDebug::LogError("[GauntletModel] the start reply carries no run; the current run is kept");
    return nullptr;
}

/// The data of a select or reshuffle reply when it carries the node's update; null (logged)
/// otherwise, so that an empty or partial success leaves the run as it was.
const engine::Dictionary* NodeUpdate(const ServerResponse& reply) {
    // Success is not tested here, so callers check IsSuccess first. Either key alone is enough: a
    // reply with only unlocked nodes is still applied.
    const engine::Dictionary* data = reply.Data();
    if (data && (data->Contains(Tags::NODES) || data->Contains(Tags::UNLOCKED_NODES))) return data;
    ZVDebug::LogError("[GauntletModel] the reply from " + reply.Url + " carries no node update; the run is kept");
    return nullptr;
}

}  // namespace

namespace GauntletActions {

// True means that the player may enter, not that a run exists: when a new run is needed, this
// returns before the server has answered, and a failure then shows only in the error panel.
bool StartGauntletButtonClicked(GauntletModel& gauntlet) {
    if (!gauntlet.CanPlayerSeeGauntlet()) {
        const std::string tab = LocalizationModel::GetLocalizedString("TAB_NAME_Gauntlet");
        AlertPanels::CreateAlertPanel(DialogRequest{
            .title = LocalizationModel::GetFormattedString("TAB_LOCKED_TITLE", tab),
            .description =
                LocalizationModel::GetFormattedString("TAB_LOCKED_DESC", tab, ServerVarsModel::GauntletUnlockLevel)});
        return false;
    }
    // A run under way with no automatic reset due goes straight to the menu. Otherwise the menu
    // waits in onSuccess, so it never opens ahead of the new run's data.
    if (!gauntlet.IsGauntletStarted() || gauntlet.CanGauntletAutoReset())
        StartGauntlet(gauntlet, [self = engine::Handle<GauntletModel>(&gauntlet)] {
            if (self) GoToGauntletMenu();
        });
    else
        GoToGauntletMenu();
    return true;
}

void StartGauntlet(GauntletModel& gauntlet, std::function<void()> onSuccess) {
    const int blocker = ScreenBlocker::Add(0, true);
    // The blocker's id travels with the callback, so the reply takes down the blocker that this
    // request put up.
    ServerAPI::Gauntlet::StartGauntlet([self = engine::Handle<GauntletModel>(&gauntlet), blocker,
                                        onSuccess = std::move(onSuccess)](const ServerResponse& reply) {
        // Comes before every early return below; otherwise a failed start would leave the screen
        // blocked.
        ScreenBlocker::Remove(blocker);
        GauntletModel* model = self.Get();
        const engine::Dictionary* run = StartedRun(reply);
        if (!run) {
            OpenErrorPanel(reply);
            return;
        }
        // With the model gone there is nothing to apply, and onSuccess is skipped too. A failed
        // start has already shown its panel by then, as that needs no model.
        if (!model) return;
        model->ApplyStartedRun(*run);
        if (onSuccess) onSuccess();
    });
}

void ResetGauntlet(GauntletModel& gauntlet) { StartGauntlet(gauntlet, {}); }

void GoToGauntletMenu() {
    TabMenu* tabs = TabMenu::instance();
    // A refused tab switch ends here, so no sub-menu opens over the tab the player is still on.
    if (!tabs || !tabs->SwitchTabHandler(Tab::Event)) return;
    tabs->SubMenus().MoveOutAllEventTabs();
    // The other event tabs are moved out before this one opens. Without a launcher on the page the
    // player simply stays on the Event tab.
    if (auto* launcher = EventMenuListItem::OnEventPage<GauntletMenuListItem>()) launcher->OpenEventMenu();
}

void OpenNode(const GauntletMetaGameNodeInfo& node) {
    // A notice only: no blocker goes up and the reply is ignored, so a failure neither holds up
    // the panel nor shows an error.
    ServerAPI::Gauntlet::OpenNode(NodeTypeWord(node), node.ID, [](const ServerResponse&) {});
}

void SelectNode(GauntletModel& gauntlet, const std::shared_ptr<GauntletMetaGameNodeInfo>& node, int slotIndex,
                int diamondsToSpend) {
    if (!node) return;
    const int blocker = ScreenBlocker::Add(0, true);
    // The callback shares ownership of the node, so it is still valid when the reply comes, even
    // if the model has dropped it meanwhile.
    ServerAPI::Gauntlet::SelectNode(
        NodeTypeWord(*node), node->ID, slotIndex, diamondsToSpend,
        [self = engine::Handle<GauntletModel>(&gauntlet), blocker, node, slotIndex](const ServerResponse& reply) {
            ScreenBlocker::Remove(blocker);
            if (!reply.IsSuccess()) {
                OpenErrorPanel(reply);
                return;
            }
            // Read before the model is tested, so a reply without an update is logged even when
            // the model is gone.
            const engine::Dictionary* update = NodeUpdate(reply);
            if (GauntletModel* model = self.Get(); model && update) model->ApplySelectedSlot(*node, slotIndex, *update);
        });
}

void ShuffleNode(GauntletModel& gauntlet, const std::shared_ptr<GauntletMetaGameNodeInfo>& node,
                 GauntletPurchaseType purchaseType) {
    if (!node) return;
    const int blocker = ScreenBlocker::Add(0, true);
    ServerAPI::Gauntlet::ShuffleNode(NodeTypeWord(*node), node->ID,
                                     GauntletModel::GetServerStringFromPurchaseType(purchaseType),
                                     [self = engine::Handle<GauntletModel>(&gauntlet), blocker](const ServerResponse& reply) {
                                         ScreenBlocker::Remove(blocker);
                                         if (!reply.IsSuccess()) {
                                             OpenErrorPanel(reply);
                                             return;
                                         }
                                         const engine::Dictionary* update = NodeUpdate(reply);
                                         // Unlike a selection, the shuffle is applied from the
                                         // reply alone, so the callback keeps no node.
                                         if (GauntletModel* model = self.Get(); model && update)
                                             model->ApplyShuffledNode(*update);
                                     });
}

HeroSortingType TavernHeroSortingType() {
    const OptionsController* options = OptionsController::instance();
    return options ? options->GetLastHeroSortingType(HeroSortingLocation::GauntletTavern)
                   : OptionsController::DefaultSorting(HeroSortingLocation::GauntletTavern);
}

void AdvanceTavernHeroSortingType() {
    // Steps on from the sorting now in force, so repeated calls walk through the order one by one.
    // Without the options nothing is saved, and TavernHeroSortingType keeps giving the default.
    if (OptionsController* options = OptionsController::instance())
        options->SetLastHeroSortingType(HeroSortingLocation::GauntletTavern,
                                        GauntletTavernNodeInfo::NextTavernHeroSortingType(TavernHeroSortingType()));
}

}  // namespace GauntletActions
