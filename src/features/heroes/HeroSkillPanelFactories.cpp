// The hero screens' factories of the skill panels: the skill information panel in its three modes
// and the upgrades panel. Each creates its panel through CreatePanel with offset (0, 0) and
// returns it initialized, or null when it could not be made.

#include "engine/scene/GameObject.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/HeroSkillInfoPanel.h"
#include "src/features/heroes/HeroSkillTemplates.h"
#include "src/features/heroes/HeroSkillUpgradesInfoPanel.h"
#include "src/features/heroes/HeroPanels.h"

HeroSkillInfoPanel* HeroPanels::CreateHeroSkillInfoPanel(HeroData& heroData, const HeroSkillData& heroSkillData) {
    auto* panel = PanelModel::Open<HeroSkillInfoPanel>(heroskilltemplates::kInfoPanel);
    if (panel) panel->Init(heroData, heroSkillData);
    return panel;
}

HeroSkillInfoPanel* HeroPanels::CreateHeroSkillInfoPanel(HeroScript& heroScript, const HeroSkillData& heroSkillData) {
    auto* panel = PanelModel::Open<HeroSkillInfoPanel>(heroskilltemplates::kInfoPanel);
    if (panel) panel->Init(heroScript, heroSkillData);
    return panel;
}

HeroSkillInfoPanel* HeroPanels::CreateHeroSkillInfoPanel(HeroData& heroData, const HeroSkillData* heroSkillData,
                                                         int slotIndex, HeroSkillType skillType,
                                                         const std::vector<std::string>& assignableSkillIDs) {
    auto* panel = PanelModel::Open<HeroSkillInfoPanel>(heroskilltemplates::kInfoPanel);
    if (panel) panel->Init(heroData, heroSkillData, slotIndex, skillType, assignableSkillIDs);
    return panel;
}

HeroSkillUpgradesInfoPanel* HeroPanels::CreateHeroSkillUpgradesInfoPanel(HeroData& heroData,
                                                                         const HeroSkillData& heroSkillData) {
    auto* panel = PanelModel::Open<HeroSkillUpgradesInfoPanel>(heroskilltemplates::kUpgradesPanel);
    if (panel) panel->Init(heroData, heroSkillData);
    return panel;
}
