// The tournament's panels, each opened from its template and filled.

#include <chrono>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/features/store/StorePanels.h"
#include "src/features/tournament/TournamentInfoPanel.h"
#include "src/features/tournament/TournamentLeaderboardPanel.h"
#include "src/features/tournament/TournamentPanels.h"
#include "src/features/tournament/TournamentResultsPanel.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVTime.h"
#include "src/model/HeroModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TeamModel.h"
#include "src/model/TournamentModel.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"

namespace {

// The key of the team used for tournaments. It doesn't depend on the stage, so the same team is
// offered for each one.
constexpr const char* kTournamentTeam = "tournament";
/// The height a rank band takes in the team selection's list.
constexpr float kBandPitch = 1.1f;

}  // namespace

// True means that opening was started, not that a panel is on screen: the board may still have to
// be fetched, and that can fail. A missing model ends in the locked alert too.
bool TournamentPanels::TrySpawnTournamentLeaderboardPanel() {
    const TournamentModel* model = TournamentModel::instance();
    if (model && model->AreTournamentsUnlocked) {
        SpawnTournamentLeaderboardPanel();
        return true;
    }
    AlertPanels::CreateAlertPanel(DialogRequest{
        .title = "TOURNAMENTS_LOCKED_TITLE",
        .description = LocalizationModel::GetFormattedString("TOURNAMENTS_LOCKED_DESC", ServerVarsModel::TournamentUnlockLevel)});
    return false;
}

// Opens the panel at once when the board is recent enough or there is none to fetch, otherwise
// fetches first and opens it from the success callback.
void TournamentPanels::SpawnTournamentLeaderboardPanel() {
    TournamentModel* model = TournamentModel::instance();
    if (!model) return;
    const TournamentData* data = model->CurrentTournamentData();
    const auto rate = std::chrono::duration<double>(ServerVarsModel::TournamentClientPollingRateSeconds.second);
    // With a rate of 30 seconds, a board fetched 45 seconds ago is fetched again, and one from 10
    // seconds ago is shown as it is. A player who is not registered skips the fetch.
    if (model->AreTournamentsUnlocked && data && data->State() != TournamentState::NotRegistered &&
        ZVTime::CurrentTimeUTC() - model->LastLeaderboardTimestamp > rate) {
        // Input stays blocked during the fetch, which also keeps a second tap from starting
        // another. Both callbacks must remove this blocker, and they capture its id by value
        // because this function may have returned by then.
        const int blocker = ScreenBlocker::Add(0, true);
        model->FetchTournamentInfo(
            true,
            [blocker] {
                ScreenBlocker::Remove(blocker);
                CreateTournamentLeaderboardPanel();
            },
            [blocker] {
                ScreenBlocker::Remove(blocker);
                // After a failed fetch only the alert appears; the older board is not opened.
                AlertPanels::CreateAlertPanel(DialogRequest{.title = "ERROR", .description = "ERROR_NO_INTERNET"});
            });
        return;
    }
    CreateTournamentLeaderboardPanel();
}

TournamentLeaderboardPanel* TournamentPanels::CreateTournamentLeaderboardPanel() {
    auto* panel = PanelModel::Open<TournamentLeaderboardPanel>(TournamentLeaderboardPanel::kTemplate);
    if (panel) panel->Init();
    return panel;
}

// The start callback keeps a reference to the stage, so pass a record that outlives the panel,
// never a temporary. Returns null without the hero or team model, and a panel without bands if it
// has no rewards list.
TeamSelectPanel* TournamentPanels::CreateTournamentStagePanel(const TournamentStageInfo& stage) {
    HeroModel* heroes = HeroModel::instance();
    TeamModel* teams = TeamModel::instance();
    if (!heroes || !teams) return nullptr;
    TeamSelectPanel::HeroList listed;
    for (HeroData* hero : heroes->GetAllUnlockedHeroes()) listed.push_back(hero);
    std::shared_ptr<Team> team = teams->GetOrCreateTeam(kTournamentTeam);
    // The stage record belongs to the model's design, which outlives the panel.
    TeamSelectPanel* panel =
        TeamSelectPanel::CreateTournamentPanel(std::move(team), std::move(listed), stage, [&stage](Team& selected) {
            // The controller is looked up when the battle starts, not when the panel is made, and
            // without one nothing happens.
            if (GameController* spine = GameController::instance()) BattleStarters::StartTournament(*spine, stage, selected);
        });
    if (!panel || !panel->rewardsListGo) return panel;
    // The rank bands, one under the other from the list's top.
    engine::GameObject& list = *panel->rewardsListGo;
    // Half the height above the list's origin, which is the top edge for a centred list. Without a
    // RectTransform the bands start at the origin itself.
    const float top = list.GetComponent<engine::RectTransform>() ? list.GetComponent<engine::RectTransform>()->SizeDelta().y / 2 : 0;
    for (size_t i = 0; i < stage.RewardInfoList.size(); ++i) {
        engine::GameObject* made = engine::Templates::Instantiate(TournamentRewardListItem::kTemplate, &list.transform());
        auto* band = made ? made->GetComponent<TournamentRewardListItem>() : nullptr;
        // A band that can't be made is skipped but its slot stays empty, since positions follow
        // the index in the reward list.
        if (!band) continue;
        made->SetLayerRecursively(list.Layer());
        // The half pitch puts each band's centre in the middle of its slot. For a list 4.4 high,
        // top is 2.2, so the first band sits at 1.65 and the second at 0.55.
        made->transform().SetLocalPosition({0, top - kBandPitch * (float(i) + 0.5f), panelparts::kFrontZ});
        band->Init(stage.RewardInfoList[i], int(i));
    }
    return panel;
}

// Null if the panel can't be opened, so callers must check the result before using it.
TournamentInfoPanel* TournamentPanels::CreateTournamentInfoPanel(const TournamentStageInfo& stage) {
    auto* panel = PanelModel::Open<TournamentInfoPanel>(TournamentInfoPanel::kTemplate);
    if (panel) panel->Init(stage);
    return panel;
}

// The title and the hidden small close button are set before Init, so whatever Init does to the
// panel comes last. Null if the panel can't be opened.
TournamentResultsPanel* TournamentPanels::CreateTournamentResultsPanel(const TournamentClaimResult& result) {
    auto* panel = PanelModel::Open<TournamentResultsPanel>(TournamentResultsPanel::kTemplate);
    if (!panel) return nullptr;
    panel->SetTitle("TOURNAMENT_RESULT_TITLE");
    panel->ShowSmallCloseButton(false);
    panel->Init(result);
    return panel;
}
