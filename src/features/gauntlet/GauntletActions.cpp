// The player's gauntlet actions: the members of GauntletModel that reach the server, the
// panels and the menus, which sit above the model.
//
// A start or reset reply must carry a run ("start_time"): a reply that does not (an empty
// body, a server that answered with nothing) is a failed start, shown as one, and the run the
// player has stays as it is.

#include "src/app/LocalizationModel.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/features/events/EventMenu.h"
#include "src/features/events/EventMenuListItem.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/GauntletModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ServerAPI.h"
#include "src/ui/OptionsController.h"
#include "src/ui/PanelModel.h"
#include "src/ui/SubMenu.h"
#include "src/ui/TabMenu.h"

namespace {

using Tags = GauntletParsingTags;
using ResultEnum = ServerAPI::CoreGame::ResultEnum;

void OpenErrorPanel(const ServerResponse& reply) {
    if (PanelModel* panels = PanelModel::instance()) panels->CreateErrorPanel(reply.ErrorCode(), {});
}

/// The node path word of a meta-game node's type.
std::string NodeTypeWord(const GauntletNodeInfo& node) { return ZVTool::GetEnumString(node.NodeType); }

/// The reply's data when it is a success that carries a run; null (logged) otherwise.
const engine::Dictionary* StartedRun(const ServerResponse& reply) {
    if (!reply.IsSuccess()) return nullptr;
    const engine::Dictionary* data = reply.Data();
    if (data && data->Contains(Tags::START_TIME)) return data;
    ZVDebug::LogError("[GauntletModel] the start reply carries no run; the current run is kept");
    return nullptr;
}

}  // namespace

bool GauntletModel::StartGauntletButtonClicked() {
    if (!CanPlayerSeeGauntlet()) {
        const std::string tab = LocalizationModel::GetLocalizedString("TAB_NAME_Gauntlet");
        if (PanelModel* panels = PanelModel::instance())
            panels->CreateAlertPanel(DialogRequest{
                .title = LocalizationModel::GetFormattedString("TAB_LOCKED_TITLE", tab),
                .description =
                    LocalizationModel::GetFormattedString("TAB_LOCKED_DESC", tab, ServerVarsModel::GauntletUnlockLevel)});
        return false;
    }
    if (!IsGauntletStarted() || CanGauntletAutoReset()) {
        StartGauntlet([self = engine::Handle<GauntletModel>(this)] {
            if (GauntletModel* model = self.Get()) model->GoToGauntletMenu();
        });
    } else {
        GoToGauntletMenu();
    }
    return true;
}

void GauntletModel::StartGauntlet(std::function<void()> onSuccess) {
    const int blocker = ScreenBlocker::Add(0, true);
    ServerAPI::Gauntlet::StartGauntlet(
        [self = engine::Handle<GauntletModel>(this), blocker, onSuccess = std::move(onSuccess)](const ServerResponse& reply) {
            ScreenBlocker::Remove(blocker);
            GauntletModel* model = self.Get();
            const engine::Dictionary* run = StartedRun(reply);
            if (!run) {
                OpenErrorPanel(reply);
                return;
            }
            if (!model) return;
            // A new run on a fresh map: the records of the last run's nodes keep no flags.
            model->RecreateNodeRecords();
            model->ParseGauntletSyncAndStartResponse(*run);
            model->OnGauntletStart.Invoke();
            if (onSuccess) onSuccess();
        });
}

void GauntletModel::ResetGauntlet() {
    StartGauntlet({});
}

void GauntletModel::GoToGauntletMenu() {
    TabMenu* tabs = TabMenu::instance();
    if (!tabs || !tabs->SwitchTabHandler(Tab::Event)) return;
    tabs->SubMenus().MoveOutAllEventTabs();
    EventMenu* events = EventMenu::OfTabMenu();
    if (EventMenuListItem* gauntlet = events ? events->GauntletSubMenuLauncher.Get() : nullptr) gauntlet->OpenEventMenu();
}

void GauntletModel::OpenNode(const GauntletMetaGameNodeInfo& node) {
    ServerAPI::Gauntlet::OpenNode(NodeTypeWord(node), node.ID, [](const ServerResponse&) {});
}

void GauntletModel::SelectNode(const std::shared_ptr<GauntletMetaGameNodeInfo>& node, int slotIndex,
                               Currency /*currencyType*/, int /*currencyPrice*/, int diamondsToSpend) {
    if (!node) return;
    const int blocker = ScreenBlocker::Add(0, true);
    ServerAPI::Gauntlet::SelectNode(
        NodeTypeWord(*node), node->ID, slotIndex, diamondsToSpend,
        [self = engine::Handle<GauntletModel>(this), blocker, node, slotIndex](const ServerResponse& reply) {
            ScreenBlocker::Remove(blocker);
            if (!reply.IsSuccess()) {
                OpenErrorPanel(reply);
                return;
            }
            GauntletModel* model = self.Get();
            if (!model) return;
            if (InventoryResponseHandler* inventory = InventoryResponseHandler::instance())
                inventory->Process(*reply.Data(), Tags::TRANSACTION, false);
            // The slot as it stood before this reply replaces the node's slots.
            const GauntletNodeSlots slots = node->GauntletItemSlots();
            const GauntletNodeSlotInfo* slot =
                slotIndex >= 0 && size_t(slotIndex) < slots.size() ? slots[size_t(slotIndex)].get() : nullptr;
            if (const auto* hero = dynamic_cast<const GauntletTavernHeroSlotInfo*>(slot); hero && hero->HeroData) {
                model->tavernHeroes.push_back(std::make_shared<HeroData>(*hero->HeroData));
                model->RecordStaminaForNewHero(*hero->HeroData);
            } else if (const auto* potion = dynamic_cast<const GauntletMerchantItemSlotInfo*>(slot)) {
                model->AddMerchantPerkPurchased(potion->MerchantPerk);
            }
            model->ParseGauntletNodeSpecUpdateData(*reply.Data());
        });
}

void GauntletModel::ShuffleNode(const std::shared_ptr<GauntletMetaGameNodeInfo>& node,
                                GauntletPurchaseType purchaseType, int /*shuffleCost*/) {
    if (!node) return;
    const int blocker = ScreenBlocker::Add(0, true);
    ServerAPI::Gauntlet::ShuffleNode(NodeTypeWord(*node), node->ID, GetServerStringFromPurchaseType(purchaseType),
                                     [self = engine::Handle<GauntletModel>(this), blocker](const ServerResponse& reply) {
                                         ScreenBlocker::Remove(blocker);
                                         if (!reply.IsSuccess()) {
                                             OpenErrorPanel(reply);
                                             return;
                                         }
                                         GauntletModel* model = self.Get();
                                         if (!model) return;
                                         if (InventoryResponseHandler* inventory = InventoryResponseHandler::instance())
                                             inventory->Process(*reply.Data(), Tags::TRANSACTION, false);
                                         model->ParseGauntletNodeSpecUpdateData(*reply.Data());
                                     });
}

void GauntletModel::StartGauntletStage(const GauntletStageNodeInfo& node) {
    // The map's own record when the node is on it, so the battle and the map share it.
    if (auto record = std::dynamic_pointer_cast<GauntletStageNodeInfo>(GetNode(node.ID)); record && record.get() == &node) {
        currentStageNode_ = std::move(record);
        return;
    }
    currentStageNode_ = std::make_shared<GauntletStageNodeInfo>(node);
}

void GauntletModel::CompleteStage(const std::string& gauntletNodeID, const std::vector<HeroPtr>& heroesInTeam,
                                  const std::string& gameResult, const engine::Dictionary& rewardsCollected,
                                  const engine::Dictionary& metrics, ServerResponseCallback callback) {
    ServerAPI::Gauntlet::CompleteStage(
        gauntletNodeID, gameResult, rewardsCollected, metrics,
        [self = engine::Handle<GauntletModel>(this), callback = std::move(callback), gauntletNodeID, heroesInTeam,
         gameResult, metrics](const ServerResponse& reply) {
            if (callback) callback(reply);
            if (GauntletModel* model = self.Get())
                model->CompleteStageHandler(gauntletNodeID, heroesInTeam, gameResult, metrics, reply);
        });
}

void GauntletModel::CompleteStageHandler(const std::string& gauntletNodeID, const std::vector<HeroPtr>& heroesInTeam,
                                         const std::string& gameResult, const engine::Dictionary& metrics,
                                         const ServerResponse& reply) {
    if (!reply.IsSuccess()) return;
    ResultEnum result = ResultEnum::None;
    if (!ZVTool::TryGetEnum(gameResult, result))
        ZVDebug::LogError("[GauntletModel] unknown battle result \"" + gameResult + "\"");
    if (result != ResultEnum::Retired || !CoreStatsModel::DidPlayerNotPerformActions(metrics))
        UpdateHeroStaminaAfterCoreGame(heroesInTeam);
    if (result != ResultEnum::Pass) return;
    if (const engine::Dictionary* data = reply.Data()) ParseGauntletNodeSpecUpdateData(*data);
    SetNodeCompleted(gauntletNodeID);
}

std::string GauntletModel::GetServerStringFromPurchaseType(GauntletPurchaseType purchaseType) {
    switch (purchaseType) {
        case GauntletPurchaseType::Ad:
            return "ad";
        case GauntletPurchaseType::HardCurrency:
            return "hard_currency";
    }
    ZVDebug::LogError("Can't determine the attempt purchase type for " + ZVTool::GetEnumString(purchaseType) +
                      " as a matching client attempt purchase type does not exist.");
    return "hard_currency";
}

HeroSortingType GauntletTavernNodeInfo::SortingType() {
    const OptionsController* options = OptionsController::instance();
    return options ? options->GetLastHeroSortingType(HeroSortingLocation::GauntletTavern)
                   : OptionsController::DefaultSorting(HeroSortingLocation::GauntletTavern);
}

void GauntletTavernNodeInfo::AdvanceTavernHeroSortingType() {
    if (OptionsController* options = OptionsController::instance())
        options->SetLastHeroSortingType(HeroSortingLocation::GauntletTavern, NextTavernHeroSortingType(SortingType()));
}
