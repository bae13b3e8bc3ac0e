#pragma once
// The panels of the features that the battle opens (a hero's battle information, a stage's team
// selection on a restart, the end-of-battle panel), by their ids in the panel registry: each
// feature registers its builder from its Register...Panels().

#include "src/foundation/PanelRegistry.h"
#include "src/net/ServerAPI.h"

class CampaignStageInfo;
class HeroScript;
struct DungeonStageInfo;

namespace BattlePanelIds {
inline constexpr PanelId<HeroScript*> kBattleHeroInfo{"BattleHeroInfo"};                  // features/heroes
inline constexpr PanelId<const DungeonStageInfo*> kDungeonStageTeam{"DungeonStageTeam"};  // features/campaign
inline constexpr PanelId<CampaignStageInfo*> kCampaignStageTeam{"CampaignStageTeam"};     // features/campaign
/// The end-of-battle panel of a result, waiting for its content (EndGameResultDisplay).
inline constexpr PanelId<ServerAPI::CoreGame::ResultEnum> kEndGameResult{"EndGameResult"};  // features/store
}  // namespace BattlePanelIds
