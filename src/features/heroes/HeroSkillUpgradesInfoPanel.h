#pragma once
// The panel that lists every level of a skill above the first, each with what it adds and a
// checkmark or a lock, and shows the step to whichever level the player taps: the parameters
// that change, the scrolls and the hero level that step asks for. It buys nothing; its upgrade
// section is the skill information panel's without the buying part. The parameters of every
// level are read once when the panel opens.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

class HeroData;
class HeroSkillData;
class HeroSkillUpgradeSection;

/// One level of the list: its number, what it adds, and whether the skill has reached it.
class HeroSkillLevelItem : public engine::Component {
public:
    static constexpr engine::Color selectedColour{0.89f, 0.83f, 0.76f, 1};
    static constexpr engine::Color unselectedColour{1, 0.96f, 0.91f, 1};
    static constexpr const char* kLockedIcon = "iconLockerOutlined";
    static constexpr const char* kReachedIcon = "iconCheckmarkGreen";

    engine::Handle<engine::Clickable> clickableRegion;
    engine::Handle<ZVText> levelNumberText;
    engine::Handle<engine::SpriteRenderer> backgroundSprite;
    engine::Handle<ZVText> descriptionText;
    engine::Handle<engine::SpriteRenderer> statusSprite;

    /// Fills the row; a tap on it calls `levelSelectClickHandler` with the level.
    void Init(int level, const std::string& levelDescription, bool isLocked, bool isSelected,
              std::function<void(int)> levelSelectClickHandler);
    void SetSelected(bool isSelected);
    int Level() const { return level_; }

protected:
    void OnDestroy() override;

private:
    int level_ = 0;
    engine::Subscription click_;
};

class HeroSkillUpgradesInfoPanel : public PanelScript {
public:
    // ---- set by the template ----
    engine::Handle<engine::GameObject> upgradeLevelsContainer;
    /// The level row's template path.
    std::string heroSkillLevelItemTemplate;
    engine::Handle<ZVText> skillNameText;
    engine::Handle<HeroSkillUpgradeSection> heroSkillUpgradeSection;

    /// Fills the list for the hero's skill and shows the step to the skill's next level (at
    /// least 2, at most the maximum).
    void Init(HeroData& heroData, const HeroSkillData& heroSkillData);
    /// Selects the tapped level's step; the selected level itself does nothing.
    void SkillLevelItemOnClick(int level);

    int SelectedLevel() const { return selectedLevel; }
    const std::map<int, engine::Handle<HeroSkillLevelItem>>& LevelItems() const { return skillLevelItems; }

private:
    void DisplayStep();

    std::map<int, engine::Dictionary> levelCumulativeParameterCache;
    std::map<int, std::vector<std::string>> levelParameterCache;
    std::map<int, engine::Handle<HeroSkillLevelItem>> skillLevelItems;
    int selectedLevel = 0;
};
