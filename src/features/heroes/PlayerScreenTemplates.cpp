/*
 * Passes one start-up call on to the screens' own registration functions; a new player screen
 * needs its call added here as well.
 */
#include "src/features/heroes/PlayerScreenTemplates.h"

#include "src/features/heroes/HeroTeamSelectScript.h"
#include "src/features/heroes/IconPanelScript.h"
#include "src/features/heroes/PlayerInfoPanelScript.h"
#include "src/features/heroes/TeamPresetPanel.h"

void RegisterPlayerScreenTemplates() {
    RegisterIconPanelTemplates();
    RegisterPlayerInfoPanelTemplates();
    RegisterTeamPresetPanelTemplate();
    RegisterHeroTeamSelectTemplate();
}
