/*
 * Gathers the player screens' template registrations into one call, to be made before any of those
 * templates is instantiated.
 */
#include "src/ui/heroes/PlayerScreenTemplates.h"

#include "src/ui/heroes/HeroTeamSelectScript.h"
#include "src/ui/heroes/IconPanelScript.h"
#include "src/ui/heroes/PlayerInfoPanelScript.h"
#include "src/ui/heroes/TeamPresetPanel.h"

void RegisterPlayerScreenTemplates() {
    RegisterIconPanelTemplates();
    RegisterPlayerInfoPanelTemplates();
    RegisterTeamPresetPanelTemplate();
    RegisterHeroTeamSelectTemplate();
}
