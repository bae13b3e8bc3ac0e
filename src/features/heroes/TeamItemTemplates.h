#pragma once
// The templates of the team selection's items, the team cards and the single hero selection
// panel. Start-up calls it once.
void RegisterTeamItemTemplates();
/// The single hero selection panel's template (TeamItemPanelFactories.cpp); called by the above.
void RegisterSingleHeroSelectPanelTemplate();
