// PanelModel's factories of the hero stats, shard dust and potions panels and of the
// new-hero reveal (PanelModel.h). Each creates its panel through CreatePanel and fills it for
// the hero, or returns null when the panel could not be made.

#include "engine/scene/GameObject.h"
#include "src/model/HeroData.h"
#include "src/ui/PanelModel.h"
#include "src/ui/heroes/BottomHeroListItem.h"
#include "src/ui/heroes/DustShardPanel.h"
#include "src/ui/heroes/HeroMorePanelTemplates.h"
#include "src/ui/heroes/HeroStatsPanel.h"
#include "src/ui/heroes/HeroUnlockedScreen.h"
#include "src/ui/heroes/PotionsPanel.h"

namespace {

template <class T>
T* Create(PanelModel& registry, const char* templatePath) {
    engine::GameObject* object = registry.CreatePanel(templatePath);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void RegisterHeroMorePanelTemplates() {
    RegisterHeroStatsPanelTemplate();
    RegisterDustShardPanelTemplate();
    RegisterPotionsPanelTemplates();
    RegisterHeroUnlockedScreenTemplate();
    RegisterBottomHeroListItemTemplate();
}

HeroStatsPanel* PanelModel::CreateHeroStatsPanel(const HeroData& heroData) {
    auto* panel = Create<HeroStatsPanel>(*this, HeroStatsPanel::kTemplate);
    if (panel) panel->Init(heroData);
    return panel;
}

DustShardPanel* PanelModel::CreateDustShardPanel(const HeroData& heroData) {
    auto* panel = Create<DustShardPanel>(*this, DustShardPanel::kTemplate);
    if (panel) panel->InitPanel(heroData);
    return panel;
}

PotionsPanel* PanelModel::CreatePotionsPanel(const HeroData& heroData) {
    auto* panel = Create<PotionsPanel>(*this, PotionsPanel::kTemplate);
    if (panel) panel->InitPanel(heroData);
    return panel;
}

HeroUnlockedScreen* PanelModel::CreateHeroUnlockedScreen(const HeroData& heroData,
                                                         const std::vector<HeroData*>& allHeroes,
                                                         SelectedHeroOrigin heroOrigin) {
    auto* screen = Create<HeroUnlockedScreen>(*this, HeroUnlockedScreen::kTemplate);
    if (screen) screen->Init(heroData, allHeroes, heroOrigin);
    return screen;
}
