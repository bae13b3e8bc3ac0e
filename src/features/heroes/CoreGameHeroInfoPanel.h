#pragma once
// The popup that describes one hero during a battle: its portrait, name, class and level, its
// damage and HP now, its skills (each row opens the battle form of the skill panel), the
// battle's leader skill when it applies to this hero, and the effects the hero carries. Made
// fresh for each opening and filled once by Init: it does not follow later changes.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelScript.h"

class HeroScript;
class HeroSkillInfoListItem;
class HeroTagListItem;
class BuffListItem;

class CoreGameHeroInfoPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/CoreGameHeroInfoPanel";
    static constexpr engine::Color tagColour{0.8f, 0.69f, 0.65f, 1};
    static constexpr engine::Color tagAdditiveColour{0.27f, 0.07f, 0, 1};

    // ---- parts (from the template) ----
    engine::Handle<engine::SpriteRenderer> heroIconSprite;
    engine::Handle<ZVText> noBuffText;
    engine::Handle<engine::GameObject> listItemContainer;
    engine::Handle<engine::GameObject> heroSkillContainer;
    std::string heroSkillInfoListItemTemplate;
    engine::Handle<engine::GameObject> leaderSkillContainerGo;
    engine::Handle<engine::Clickable> leaderSkillButton;
    engine::Handle<engine::SpriteRenderer> leaderSkillIconSprite;
    engine::Handle<engine::SpriteRenderer> leaderHeroIconSprite;
    engine::Handle<engine::GameObject> leaderSkillLeaderLabelGo;
    engine::Handle<ZVText> leaderSkillNameText, leaderSkillLevelText;
    engine::Handle<engine::GameObject> leaderSkillHeroSectionGo;
    engine::Handle<engine::GameObject> leaderSkillTagsSectionGo;
    engine::Handle<ZVText> levelText, damageText, hpText, classTitleText;
    /// The chips of the tags the leader skill strengthens, shown to its owner; spare ones hide.
    std::vector<engine::Handle<HeroTagListItem>> tagChips;

    /// Fills the panel from the battle's hero.
    void Init(HeroScript& heroScript);

    // ---- read-only state ----
    const std::vector<engine::Handle<BuffListItem>>& EffectRows() const { return effectRows; }
    const std::vector<engine::Handle<HeroSkillInfoListItem>>& SkillRows() const { return skillRows; }

private:
    void InitLeaderSkill(HeroScript& heroScript);
    void InitEffects(HeroScript& heroScript);

    std::vector<engine::Handle<BuffListItem>> effectRows;
    std::vector<engine::Handle<HeroSkillInfoListItem>> skillRows;
    engine::Subscription leaderClicked;
};

/// The panel's template, for the run's registry.
void RegisterCoreGameHeroInfoPanelTemplate();
/// Installs the panel as what a tap on a battle hero opens (InfoPanelController). Once per
/// engine run at start-up, from RegisterGame.
void RegisterCoreGameHeroInfoPanelOpener();
