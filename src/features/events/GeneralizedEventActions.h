#pragma once
// The player's actions on the events that GeneralizedEventModel keeps: the boost panels, the
// stage row's battle button, the auto-battle, and the top bar's slots for an event.

#include <chrono>
#include <functional>

#include "src/model/GeneralizedEventModel.h"

class TopPlayerBarDisplayOptions;

namespace GeneralizedEventActions {

/// An end further away than this is no countdown a player follows (an event the data keeps
/// open for years): the event's screens show none.
inline constexpr TimeSpan kLongestCountdown = std::chrono::hours(24 * 365);
inline bool ShowsCountdown(TimeSpan timeToEnd) { return timeToEnd <= kLongestCountdown; }

/// The top bar's slots for the event: the player (when asked) and the event's energy.
TopPlayerBarDisplayOptions TopPlayerBarDisplayOptionsForEvent(const GeneralizedEvents::GeneralizedEventItemInfo* event,
                                                              bool showPlayer);
/// GeneralizedEventModel::IsEnergySufficient; when it is not, the kind's boost panel opens.
bool CheckEnergyOrOfferBoost(const GeneralizedEventModel& events, const GeneralizedEvents::GeneralizedEventItemInfo* event,
                             const GeneralizedEvents::GeneralizedEventStageInfo* stage);
/// Opens the kind's boost panel, which runs `onComplete` when it closes.
void CreateAppropriateEnergyBoostPanel(const GeneralizedEvents::GeneralizedEventItemInfo* event,
                                       std::function<void()> onComplete);
void CreateAppropriateEnergyBoostPanel(const GeneralizedEventModel& events,
                                       const GeneralizedEvents::GeneralizedEventStageInfo* stage,
                                       std::function<void()> onComplete);
/// The stage row's battle button: the auto-battle panel for a completed regular stage with
/// full stars, else team selection; the alert for a stage that cannot be played.
void BattleButtonHandler(const GeneralizedEventModel& events, const GeneralizedEventModel::StagePtr& stage);
/// Asks the server for `attempts` battles of a playable stage; a success raises
/// OnStageCompleted, then `callback` has the reply. Nothing is sent, and `callback` never
/// runs, for a stage that cannot be played.
void StartAutoBattleStage(GeneralizedEventModel& events, const GeneralizedEventModel::StagePtr& stage, int attempts,
                          GeneralizedEventModel::AutoBattleCallback callback);

/// Installs the model's image prefetch (GeneralizedEventModel::SetImagePrefetch): the image
/// cache downloads each url that is not empty.
void InstallEventImagePrefetch();

}  // namespace GeneralizedEventActions
