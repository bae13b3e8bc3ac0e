/*
 * Connects the events model to the panels, the battle start and the image downloads. An event's
 * energy type decides both the slot shown in the player bar and the boost panel offered. Battle
 * actions first ask the model whether the stage is playable, then open a panel or start the
 * auto-battle, whose reply is reported back to the model and to the caller.
 */
#include "src/features/events/GeneralizedEventActions.h"

#include "src/app/GameController.h"
#include "src/app/ImageDownloader.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/ui/StorePopupPanels.h"

using namespace GeneralizedEvents;

namespace {

using EnergyType = GeneralizedEventModel::EnergyType;

/// Opens the boost panel of the pool; false for another kind.
bool OpenBoostPanel(EnergyType type, std::function<void()> onComplete) {
    // The result tells whether the kind has a boost panel, not whether one opened: without a
    // PanelModel a known kind still gives true, so the caller logs no error.
    PanelModel* panels = PanelModel::instance();
    if (type == EnergyType::legendary_hero_event_energy) {
        if (panels) StorePopupPanels::CreateLegendaryHeroEventEnergyBoostPanelScript(std::move(onComplete));
        return true;
    }
    if (type == EnergyType::holiday_event_energy) {
        if (panels) StorePopupPanels::CreateHolidayEventEnergyBoostPanelScript(std::move(onComplete));
        return true;
    }
    return false;
}

// Images are requested with an empty callback, as nothing here waits for them. Without a
// downloader the request is dropped.
void Prefetch(const std::vector<std::string>& urls) {
    ImageDownloader* images = ImageDownloader::OfSpine();
    if (!images) return;
    for (const std::string& url : urls)
        if (!url.empty()) images->DownloadImage(url, {});
}

}  // namespace

namespace GeneralizedEventActions {

TopPlayerBarDisplayOptions TopPlayerBarDisplayOptionsForEvent(const GeneralizedEventItemInfo* event, bool showPlayer) {
    // A null event counts as EnergyType::None, which asks for neither energy slot.
    const EnergyType type = event ? event->EventEnergyType() : EnergyType::None;
    // The build's switches decide which of the asked slots the bar may show.
    return TopPlayerBarDisplayOptions(
        TopPlayerBarDisplayRequest{.player = showPlayer,
                                   .legendaryHeroEventEnergy = type == EnergyType::legendary_hero_event_energy,
                                   .holidayEventEnergy = type == EnergyType::holiday_event_energy});
}

// Returns whether the energy was enough before any boost. The panel gets an empty callback, so the
// refused action does not resume by itself after a purchase.
bool CheckEnergyOrOfferBoost(const GeneralizedEventModel& events, const GeneralizedEventItemInfo* event,
                             const GeneralizedEventStageInfo* stage) {
    const bool sufficient = events.IsEnergySufficient(event, stage);
    // A kind without a pool was logged and has no boost panel.
    if (!sufficient) OpenBoostPanel(event ? event->EventEnergyType() : EnergyType::None, {});
    return sufficient;
}

void CreateAppropriateEnergyBoostPanel(const GeneralizedEventItemInfo* event, std::function<void()> onComplete) {
    const EnergyType type = event ? event->EventEnergyType() : EnergyType::None;
    // For an unhandled kind onComplete is never called; the error is only logged.
    if (!OpenBoostPanel(type, std::move(onComplete)))
        ZVDebug::LogError(ZVTool::Format("Energy Type {0} not handled in accessor {1}", ZVTool::GetEnumString(type),
                                         "CreateAppropriateEnergyBoostPanel"));
}

void CreateAppropriateEnergyBoostPanel(const GeneralizedEventModel& events, const GeneralizedEventStageInfo* stage,
                                       std::function<void()> onComplete) {
    // The event pointer is needed only during this call. A null stage gives a null event, which
    // ends in the logged error for EnergyType::None.
    CreateAppropriateEnergyBoostPanel(stage ? events.GetEventInfo(stage->EventID).get() : nullptr, std::move(onComplete));
}

void BattleButtonHandler(const GeneralizedEventModel& events, const GeneralizedEventModel::StagePtr& stage) {
    // Has to come before the stage's data is read below.
    if (!events.CheckEventStagePlayable(stage.get(), true)) return;
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    // A completed regular stage with full stars is auto-battled from its own panel.
    const GeneralizedEventStageData& progress = stage->GeneralizedEventStageData();
    // All three conditions must hold: a bonus stage, or one a star short of MaxStarsPerStage,
    // opens the ordinary stage panel.
    if (!stage->IsBonusStage && progress.StageCompleted && progress.StarsReceived == ServerVarsModel::MaxStarsPerStage)
        HeroPanels::CreateGeneralizedEventAutoBattlePanel(stage);
    else
        HeroPanels::CreateGeneralizedEventStagePanel(stage);
}

void StartAutoBattleStage(GeneralizedEventModel& events, const GeneralizedEventModel::StagePtr& stage, int attempts,
                          GeneralizedEventModel::AutoBattleCallback callback) {
    if (!events.CheckEventStagePlayable(stage.get(), true)) return;
    BattleStarters::StartGeneralizedEventsAutoBattleStage(
        *stage, attempts,
        [self = engine::Handle<GeneralizedEventModel>(&events), stage, callback = std::move(callback)](
            const ServerResponse& reply, const std::vector<Item>& granted, const std::vector<Item>& levelUp) {
            GeneralizedEventModel* model = self.Get();
            // Listeners hear of the completed stage before the caller's callback runs, and only on
            // success. The callback itself also runs on failure or without the model, so it has to
            // check the reply.
            if (model && reply.IsSuccess()) model->OnStageCompleted.Invoke(stage);
            if (callback) callback(reply, granted, levelUp);
        });
}

// Gives the model the Prefetch function above, through which its image requests reach the
// downloader.
void InstallEventImagePrefetch() { GeneralizedEventModel::SetImagePrefetch(Prefetch); }

}  // namespace GeneralizedEventActions
