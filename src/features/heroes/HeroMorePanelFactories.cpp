// The hero screens' factories of the hero stats, shard dust and potions panels and of the
// new-hero reveal (HeroPanels.h). Each creates its panel through CreatePanel and fills it for
// the hero, or returns null when the panel could not be made.

#include "engine/scene/GameObject.h"
#include "src/model/HeroData.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/BottomHeroListItem.h"
#include "src/features/heroes/DustShardPanel.h"
#include "src/features/heroes/HeroCardAnimationScript.h"
#include "src/features/heroes/HeroMorePanelTemplates.h"
#include "src/features/heroes/HeroStatsPanel.h"
#include "src/features/heroes/HeroUnlockedScreen.h"
#include "src/features/heroes/PotionsPanel.h"
#include "src/features/heroes/HeroPanels.h"

void RegisterHeroMorePanelTemplates() {
    RegisterHeroStatsPanelTemplate();
    RegisterDustShardPanelTemplate();
    RegisterPotionsPanelTemplates();
    RegisterHeroUnlockedScreenTemplate();
    RegisterHeroCardAnimationTemplate();
    RegisterBottomHeroListItemTemplate();
}

HeroStatsPanel* HeroPanels::CreateHeroStatsPanel(const HeroData& heroData) {
    auto* panel = PanelModel::Open<HeroStatsPanel>(HeroStatsPanel::kTemplate);
    if (panel) panel->Init(heroData);
    return panel;
}

DustShardPanel* HeroPanels::CreateDustShardPanel(const HeroData& heroData) {
    auto* panel = PanelModel::Open<DustShardPanel>(DustShardPanel::kTemplate);
    if (panel) panel->InitPanel(heroData);
    return panel;
}

PotionsPanel* HeroPanels::CreatePotionsPanel(const HeroData& heroData) {
    auto* panel = PanelModel::Open<PotionsPanel>(PotionsPanel::kTemplate);
    if (panel) panel->InitPanel(heroData);
    return panel;
}

HeroUnlockedScreen* HeroPanels::CreateHeroUnlockedScreen(const HeroData& heroData,
                                                         const std::vector<HeroData*>& allHeroes,
                                                         SelectedHeroOrigin heroOrigin) {
    auto* screen = PanelModel::Open<HeroUnlockedScreen>(HeroUnlockedScreen::kTemplate);
    if (screen) screen->Init(heroData, allHeroes, heroOrigin);
    return screen;
}
