/*
 * Lists the levels of a skill from 2 upwards and shows the step that leads to the selected one.
 * Init caches the parameters of each level, builds the rows and sets up the shared upgrade section
 * without its buying part. A tap on a row comes back through SkillLevelItemOnClick, which redraws
 * the section from those caches and moves the highlight.
 */
#include "src/features/heroes/HeroSkillUpgradesInfoPanel.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/model/HeroSkillDescriptionLookup.h"
#include "src/features/heroes/HeroSkillUpgradeSection.h"

// ---- a level row ----

void HeroSkillLevelItem::Init(int level, const std::string& levelDescription, bool isLocked, bool isSelected,
                              std::function<void(int)> levelSelectClickHandler) {
    level_ = level;
    if (levelNumberText) levelNumberText->SetText(std::to_string(level));
    if (descriptionText) descriptionText->SetText(levelDescription);
    if (statusSprite) statusSprite->SetSprite(statusSprite->Collection(), isLocked ? kLockedIcon : kReachedIcon);
    SetSelected(isSelected);
    // The level is captured by value and passed back on a tap; the row does not highlight itself
    // but leaves that to the panel.
    if (clickableRegion)
        click_ = clickableRegion->onClick.Subscribe(
            [level, handler = std::move(levelSelectClickHandler)] {
                if (handler) handler(level);
            });
}

void HeroSkillLevelItem::SetSelected(bool isSelected) {
    if (backgroundSprite) backgroundSprite->color = isSelected ? selectedColour : unselectedColour;
}

void HeroSkillLevelItem::OnDestroy() { click_.Reset(); }

// ---- the panel ----

void HeroSkillUpgradesInfoPanel::Init(HeroData& heroData, const HeroSkillData& skill) {
    SetTitle("UPGRADES");
    if (skillNameText) skillNameText->SetText("SKILL_NAME_" + skill.SkillID());
    // A step needs a level below it, so the lowest choice is 2. With a maximum of 5, a next level
    // of 1 selects 2, 4 stays 4, and 6 is cut to 5.
    selectedLevel = skill.GetNextLevel() < 2 ? 2 : std::min(skill.GetNextLevel(), skill.GetMaxLevel());

    const HeroSkillBaseInfo& info = *skill.BaseInfo();
    for (int level : skill.GetOrderedLevels()) {
        // Filled before level 1 is skipped, because the step from 1 to 2 compares against the
        // cumulative parameters of level 1.
        levelParameterCache[level] = HeroSkillUpgradeSection::LevelParameterKeys(info, level);
        levelCumulativeParameterCache[level] = info.GetCumulativeParameters(level);
        if (level == 1) continue;
        engine::GameObject* row = engine::Templates::Instantiate(
            heroSkillLevelItemTemplate, upgradeLevelsContainer ? &upgradeLevelsContainer->transform() : nullptr);
        auto* item = row ? row->GetComponent<HeroSkillLevelItem>() : nullptr;
        if (!item) continue;
        row->SetLayerRecursively(upgradeLevelsContainer->Layer());  // drawn by the panel's camera
        row->SetActive(true);
        // A row is locked while the skill is below its level: at skill level 3, rows 2 and 3 are
        // reached and row 4 is locked.
        item->Init(level, HeroSkillDescriptionLookup::GetSkillLevelLocalization(info, level, false),
                   skill.Level() < level, level == selectedLevel, [this](int tapped) { SkillLevelItemOnClick(tapped); });
        skillLevelItems[level] = engine::Handle<HeroSkillLevelItem>(item);
    }
    // Must come before DisplayStep, since the section finds its skill through the ids stored here.
    if (heroSkillUpgradeSection) heroSkillUpgradeSection->Init(heroData, skill, false);
    DisplayStep();
}

void HeroSkillUpgradesInfoPanel::DisplayStep() {
    if (!heroSkillUpgradeSection) return;
    // Selecting level 4 compares the cumulative parameters of 3 and 4, but lists only the keys
    // level 4 defines itself.
    heroSkillUpgradeSection->Display(selectedLevel - 1, levelCumulativeParameterCache[selectedLevel - 1],
                                     levelCumulativeParameterCache[selectedLevel], levelParameterCache[selectedLevel]);
}

void HeroSkillUpgradesInfoPanel::SkillLevelItemOnClick(int level) {
    // Tapping the selected row again neither plays the sound nor redraws.
    if (level == selectedLevel) return;
    AudioManager::PlayOneSound(SoundEnum::TapButton1, AudioGroup::SFX, 1);
    selectedLevel = level;
    DisplayStep();
    // Going over all rows clears the old highlight and sets the new one in one pass, without
    // remembering the previous level.
    for (const auto& [rowLevel, row] : skillLevelItems)
        if (row) row->SetSelected(rowLevel == selectedLevel);
}
