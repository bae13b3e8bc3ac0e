#pragma once
// The popup that explains one skill of one hero: its icon, name and level, what it does at
// that level, an active skill's key numbers as tiles, the bonus that grows with the number
// of heroes of one tag, and, in the hero screens, the section that buys the next level. It
// opens in one of three modes, each through its own PanelModel factory:
// - hero screens (a hero record): the upgrade section shows while the skill can still rise;
// - battle (a battle hero): no upgrade section, and the per-tag lines light up by the team;
// - assignable slot (a hero record, a slot and its catalogue): the choice section lists the
//   skills the slot may take, and a tap on one shows it and puts it in the slot at once.
//
// While open the panel redraws whenever the hero model reports a change of its skill (such
// as the upgrade bought from its own section). The skill is kept by hero id and server skill
// id and looked up on use, since the hero model replaces skill records on load and sync; in
// battle the hero is a handle. Closing an assignable slot's panel saves once when the slot's
// skill differs from the one it opened with.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "engine/scene/Object.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/ui/PanelScript.h"
#include "src/features/heroes/AssignableSkillStates.h"

class HeroAssignableSkillSection;
class HeroData;
class HeroScript;
class HeroSkillData;
class HeroSkillUpgradeSection;

/// One key number of an active skill: its icon, its label and its value.
class HeroSkillParameterItem : public engine::Component {
public:
    static constexpr const char* kFallbackIcon = "iconBaseDamage";

    engine::Handle<engine::SpriteRenderer> parameterIcon;
    engine::Handle<ZVText> parameterNameText;
    engine::Handle<ZVText> parameterValueText;

    /// The icon (the fallback when the UI collection lacks it), the label of `key` and the
    /// value as "0.##".
    void Display(const std::string& iconName, const std::string& key, float value);
};

class HeroSkillInfoPanel : public PanelScript {
public:
    static constexpr const char* TAG_BONUS_HIGHLIGHT_COLOUR_TAG = "<color=#79401e>";

    // ---- set by the template ----
    engine::Handle<engine::GameObject> skillIconContainer;
    engine::Handle<engine::GameObject> skillDescContainer;
    engine::Handle<engine::GameObject> inUseContainer;
    engine::Handle<engine::GameObject> lockedContainer;
    engine::Handle<engine::SpriteRenderer> iconSprite;
    engine::Handle<ZVText> skillNameText;
    engine::Handle<ZVText> skillLevelText;
    engine::Handle<ZVText> skillDescriptionText;
    engine::Handle<engine::GameObject> perTagBonusGo;
    engine::Handle<engine::SpriteRenderer> tagBonusIconSprite;
    engine::Handle<ZVText> tagBonusTagTypeText;
    engine::Handle<ZVText> perTagBonusText;
    engine::Handle<engine::GameObject> skillParameterSection;
    std::vector<engine::Handle<HeroSkillParameterItem>> skillParameterItems;
    /// Height of one row of two tiles in the parameter block.
    float skillParameterRowHeight = 0;
    engine::Handle<engine::GameObject> optionalSection;
    engine::Handle<HeroSkillUpgradeSection> heroSkillUpgradeSection;
    engine::Handle<HeroAssignableSkillSection> heroAssignableSkillSection;
    engine::Handle<ZVText> assignableHeaderText;
    engine::Handle<engine::GameObject> BottomNoteContainer;
    engine::Handle<ZVText> BottomNoteText;
    engine::Handle<engine::Clickable> topCloseButton;
    engine::Handle<engine::Clickable> bottomCloseButton;

    /// Hero-screen mode.
    void Init(HeroData& heroData, const HeroSkillData& heroSkillData);
    /// Battle mode.
    void Init(HeroScript& heroScript, const HeroSkillData& heroSkillData);
    /// Assignable-slot mode: `heroSkillData` is the slot's skill or null; `assignableSkillIDs`
    /// are the server ids of every skill a slot of this type may take.
    void Init(HeroData& heroData, const HeroSkillData* heroSkillData, int slotIndex, HeroSkillType skillType,
              const std::vector<std::string>& assignableSkillIDs);
    /// Redraws for a change of the shown skill of the shown hero; other changes are ignored.
    /// Null arguments redraw in any case.
    void UpdatePanel(const HeroData* changedHeroData, const HeroSkillData* changedHeroSkillData);

    HeroAssignableSkillSection* AssignableSection() const { return heroAssignableSkillSection.Get(); }

    // ---- the choice section's events ----
    void OnAssignableSkillSelectedHandler(const AssignableSkillChoice& choice);
    void OnAssignableSkillInUseSelectedHandler(const AssignableSkillChoice& choice);
    void OnAssignableSkillLockedSelectedHandler(const AssignableSkillChoice& choice);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    HeroData* Hero() const;
    /// The shown skill's current record: the hero's own, or the catalogue's in assignable mode.
    const HeroSkillData* Skill() const;
    void Fill(const HeroSkillData* heroSkillData);
    void FillTopBlock(const HeroSkillData& skill, const engine::Dictionary& cumulative);
    void FillParameterTiles(const engine::Dictionary& cumulative);
    void FillPerTagBonus(const HeroSkillData& skill);
    void FillUpgradeStep(const HeroSkillData& skill);
    /// Shows the marker of a choice looked at but not assigned, and the note under the panel.
    void ShowChoiceNote(bool inUse, const std::string& note);

    std::string heroId_;
    engine::Handle<HeroScript> heroScript;
    /// The shown skill: server id and type (empty id: none).
    std::string serverSkillId_;
    HeroSkillType skillType_ = HeroSkillType::None;
    std::string initialServerSkillId_;
    int slotIndex_ = 0;
    HeroSkillType slotType_ = HeroSkillType::None;
    bool isCoreGame = false;
    bool isAssignableSkillMode = false;
    int currentLevel = 1;
    int maxLevel = 0;
    bool inUseSkillSelected = false;
    std::vector<engine::Subscription> subscriptions_;
};
