/*
 * Runs the registration functions of the hero and player screen templates in one call; each
 * template's own builder stays with its class, so a new template of these screens needs its call
 * added here.
 */
#include "src/features/heroes/HeroScreenTemplates.h"

#include "src/features/heroes/CoreGameHeroInfoPanel.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "src/features/heroes/PlayerScreenTemplates.h"
#include "src/features/heroes/TipFlyInItem.h"
#include "src/features/heroes/TipPanelListItem.h"

void RegisterHeroScreenTemplates() {
    RegisterTipFlyInTemplate();
    RegisterTipPanelListItemTemplate();
    RegisterHeroListItemTemplate();
    RegisterHeroInfoPanelTemplates();
    RegisterCoreGameHeroInfoPanelTemplate();
    RegisterHeroSkillInfoListItemTemplate();
    RegisterPlayerScreenTemplates();
}
