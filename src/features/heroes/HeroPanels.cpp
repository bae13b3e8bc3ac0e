/*
 * Ties two panel ids to factories, so code that holds just an id and its request can open these
 * panels. A request with a null hero or no player info gives null, because the factories take
 * references.
 */
#include "src/features/heroes/HeroPanels.h"

#include "src/battle/presentation/BattlePanelIds.h"
#include "src/features/heroes/CoreGameHeroInfoPanel.h"
#include "src/features/heroes/PlayerInfoPanelScript.h"
#include "src/ui/UiPanelIds.h"

void RegisterHeroPanels() {
    PanelRegistry& registry = PanelRegistry::OfRun();
    registry.Register(BattlePanelIds::kBattleHeroInfo, [](HeroScript* const& hero) -> PanelScript* {
        return hero ? HeroPanels::CreateCoreGameHeroInfoPanel(*hero) : nullptr;
    });
    registry.Register(UiPanelIds::kPlayerProfile, [](const PlayerProfileRequest& request) -> PanelScript* {
        if (!request.playerInfo) return nullptr;
        return HeroPanels::CreatePlayerInfoPanel(*request.playerInfo, request.spawnedFromGuild, request.teamTypeToShow);
    });
}
