// The members of GeneralizedEventModel that reach the panels, the battle starters, the top
// bar and the image cache, which sit above the model.

#include "src/app/GameController.h"
#include "src/app/ImageDownloader.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/ui/StorePopupPanels.h"

using namespace GeneralizedEvents;

namespace {

using EnergyType = GeneralizedEventModel::EnergyType;

void LogUnhandledEnergy(EnergyType type, std::string_view accessor) {
    ZVDebug::LogError(
        ZVTool::Format("Energy Type {0} not handled in accessor {1}", ZVTool::GetEnumString(type), accessor));
}

/// Opens the boost panel of the pool; false for another kind.
bool OpenBoostPanel(EnergyType type, std::function<void()> onComplete) {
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

}  // namespace

TopPlayerBarDisplayOptions GeneralizedEventModel::GetTopPlayerBarDisplayOptionsForEvent(
    const GeneralizedEventItemInfo* event, bool showPlayer) const {
    const EnergyType type = event ? event->EventEnergyType() : EnergyType::None;
    // The build's switches decide which of the asked slots the bar may show.
    return TopPlayerBarDisplayOptions(
        TopPlayerBarDisplayRequest{.player = showPlayer,
                                   .legendaryHeroEventEnergy = type == EnergyType::legendary_hero_event_energy,
                                   .holidayEventEnergy = type == EnergyType::holiday_event_energy});
}

bool GeneralizedEventModel::IsEnergySufficient(const GeneralizedEventItemInfo* event,
                                               const GeneralizedEventStageInfo* stage, bool showBoostPanel) const {
    const EnergyType type = event ? event->EventEnergyType() : EnergyType::None;
    if (type != EnergyType::legendary_hero_event_energy && type != EnergyType::holiday_event_energy) {
        ZVDebug::LogError(ZVTool::Format(
            "Failed to check if energy is sufficient for type {0} as it is not currently supported.",
            ZVTool::GetEnumString(type)));
        return false;
    }
    const bool sufficient = GetAppropriateEventEnergyAmount(event) >= (stage ? stage->Energy : 0);
    if (!sufficient && showBoostPanel) OpenBoostPanel(type, {});
    return sufficient;
}

void GeneralizedEventModel::CreateAppropriateEnergyBoostPanel(const GeneralizedEventItemInfo* event,
                                                              std::function<void()> onComplete) const {
    const EnergyType type = event ? event->EventEnergyType() : EnergyType::None;
    if (!OpenBoostPanel(type, std::move(onComplete))) LogUnhandledEnergy(type, "CreateAppropriateEnergyBoostPanel");
}

void GeneralizedEventModel::CreateAppropriateEnergyBoostPanel(const GeneralizedEventStageInfo* stage,
                                                              std::function<void()> onComplete) const {
    CreateAppropriateEnergyBoostPanel(stage ? GetEventInfo(stage->EventID).get() : nullptr, std::move(onComplete));
}

void GeneralizedEventModel::ValidateAppropriateEnergyWithServer(const engine::Dictionary& responseData,
                                                                std::string_view eventID) {
    ValidateAppropriateEnergyWithServer(responseData, GetEventInfo(eventID).get());
}

void GeneralizedEventModel::ValidateAppropriateEnergyWithServer(const engine::Dictionary& responseData,
                                                                const GeneralizedEventItemInfo* event) {
    PlayerModel* player = PlayerModel::instance();
    const EnergyType type = event ? event->EventEnergyType() : EnergyType::None;
    if (type == EnergyType::legendary_hero_event_energy) {
        if (player) {
            const int current = player->LegendaryHeroEventEnergy();
            player->ValidateLegendaryHeroEventEnergyWithServer(
                current, ZVTool::GetValueOrDefault<int>("legendary_hero_event_energy", responseData, current),
                ZVTime::ParseDateTimeOffset("legendary_hero_event_energy_recharge_start_time", responseData,
                                            player->LegendaryHeroEventEnergyRechargeStartTime()));
        }
    } else if (type == EnergyType::holiday_event_energy) {
        if (player) {
            const int current = player->HolidayEventEnergy();
            player->ValidateHolidayEventEnergyWithServer(
                current, ZVTool::GetValueOrDefault<int>("holiday_event_energy", responseData, current),
                ZVTime::ParseDateTimeOffset("holiday_event_energy_recharge_start_time", responseData,
                                            player->HolidayEventEnergyRechargeStartTime()));
        }
    } else {
        LogUnhandledEnergy(type, "ValidateAppropriateEnergyWithServer");
        return;
    }
    OpenBoostPanel(type, {});
}

void GeneralizedEventModel::BattleButtonHandler(const StagePtr& stage) {
    if (!CheckEventStagePlayable(stage.get(), true)) return;
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    // A completed regular stage with full stars is auto-battled from its own panel.
    const GeneralizedEventStageData& progress = stage->GeneralizedEventStageData();
    if (!stage->IsBonusStage && progress.StageCompleted && progress.StarsReceived == ServerVarsModel::MaxStarsPerStage)
        HeroPanels::CreateGeneralizedEventAutoBattlePanel(stage);
    else
        HeroPanels::CreateGeneralizedEventStagePanel(stage);
}

void GeneralizedEventModel::StartAutoBattleStage(const StagePtr& stage, int attempts, AutoBattleCallback callback) {
    if (!CheckEventStagePlayable(stage.get(), true)) return;
    GameController::StartGeneralizedEventsAutoBattleStage(
        *stage, attempts,
        [self = engine::Handle<GeneralizedEventModel>(this), stage, callback = std::move(callback)](
            const ServerResponse& reply, const std::vector<Item>& granted, const std::vector<Item>& levelUp) {
            GeneralizedEventModel* model = self.Get();
            if (model && reply.IsSuccess()) model->OnStageCompleted.Invoke(stage);
            if (callback) callback(reply, granted, levelUp);
        });
}

void GeneralizedEventModel::PreDownloadRelevantImages() const {
    ImageDownloader* images = ImageDownloader::instance();
    if (!images) return;
    const DateTimeOffset now = ZVTime::CurrentTimeUTC();
    const DateTimeOffset nextReset = ZVTime::GetNextDayReset();
    auto request = [images](const std::string& url) {
        if (!url.empty()) images->DownloadImage(url, {});
    };
    // The chapters' images come from the outlines: a start builds no chapter for them.
    for (size_t e = 0; e < allGeneralEvents_.size(); ++e) {
        const EventPtr& event = allGeneralEvents_[e];
        if (!(now < event->EventEndTime())) continue;
        if (!(event->EventPreviewTime() < nextReset || event->EventStartTime() < nextReset)) continue;
        request(event->EventBannerImage());
        for (const std::string& image : outlines_[e].chapterImages) request(image);
    }
}
