// The campaign's factories of the tower screens: the attempt reset panel and a tower stage's
// team selection.

#include <algorithm>

#include "src/app/GameController.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/model/ServerVarsModel.h"
#include "src/features/campaign/DungeonAttemptResetPanel.h"
#include "src/model/DungeonModel.h"
#include "src/model/HeroModel.h"
#include "src/model/TeamModel.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/features/campaign/CampaignPanels.h"

namespace {

/// A first team for the tower: the strongest heroes by power level, a hero with today's tag
/// counted at the stage's multiplier, up to the stage's required number of tagged heroes
/// first, filled to the team's size.
std::vector<Team::HeroPtr> StrongestTeam(const DungeonStageInfo& stage, const std::vector<HeroData*>& heroes) {
    const DungeonModel* dungeons = DungeonModel::instance();
    auto tagged = [&](const HeroData* hero) {
        return dungeons && dungeons->IsHeroBonusMultiplierActive(stage.DungeonId, *hero);
    };
    // A tagged hero of power 100 at a multiplier of 1.5 counts as 150 and ranks above an untagged
    // one of 140.
    auto power = [&](const HeroData* hero) {
        return hero->GetPowerLevel() * (tagged(hero) ? stage.BonusMultiplier : 1.0f);
    };
    std::vector<HeroData*> ranked = heroes;
    // Stable, so heroes of equal power keep the order of the list passed in.
    std::stable_sort(ranked.begin(), ranked.end(), [&](const HeroData* a, const HeroData* b) { return power(a) > power(b); });
    std::vector<HeroData*> picked;
    // With a requirement of 2 and the ranking A, b, C, D, capitals being tagged, this pass takes A
    // and C; the next one adds b and D.
    for (HeroData* hero : ranked)
        if (int(picked.size()) < stage.HeroRequirement && tagged(hero)) picked.push_back(hero);
    for (HeroData* hero : ranked)
        if (std::find(picked.begin(), picked.end(), hero) == picked.end()) picked.push_back(hero);
    // The inner max keeps a negative setting from becoming a huge size; the min keeps resize from
    // padding a short list with null heroes.
    picked.resize(std::min(picked.size(), size_t(std::max(0, ServerVarsModel::MaxHerosPerTeam))));
    std::vector<Team::HeroPtr> team;
    // Heroes without a record are left out, so the team can end up smaller than the limit.
    for (const HeroData* hero : picked)
        if (Team::HeroPtr record = TeamModel::HeroRecord(hero->id())) team.push_back(std::move(record));
    return team;
}

}  // namespace

DungeonAttemptResetPanel* CampaignPanels::CreateDungeonAttemptResetPanel(const std::string& dungeonId,
                                                                     std::function<void()> onReset) {
    auto* panel = PanelModel::Open<DungeonAttemptResetPanel>(DungeonAttemptResetPanel::kTemplate);
    // If the panel did not open, onReset is dropped without being called and the caller gets null.
    if (panel) panel->InitPanel(dungeonId, std::move(onReset));
    return panel;
}

TeamSelectPanel* CampaignPanels::CreateDungeonStagePanel(const DungeonStageInfo& stageInfo) {
    TeamModel* teams = TeamModel::instance();
    HeroModel* heroes = HeroModel::instance();
    if (!teams || !heroes) return nullptr;
    const std::vector<HeroData*> unlocked = heroes->GetAllUnlockedHeroes();
    // Teams are stored by dungeon, not by stage: one found here is reused for any stage of the
    // tower, and the strongest team is worked out only when there is none.
    std::shared_ptr<Team> team = teams->GetTeam(stageInfo.DungeonId);
    if (!team) {
        const std::vector<Team::HeroPtr> strongest = StrongestTeam(stageInfo, unlocked);
        team = teams->GetOrCreateTeam(stageInfo.DungeonId, &strongest);
    }
    // The callback holds its own copy of the stage, since it may run after the caller's reference
    // has gone.
    return TeamSelectPanel::CreateDungeonPanel(std::move(team), unlocked, stageInfo, [stageInfo](Team& selected) {
        if (GameController* spine = GameController::instance()) BattleStarters::StartDungeon(*spine, stageInfo, selected);
    });
}
