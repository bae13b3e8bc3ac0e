/*
 * Fills the skill popup's widgets from the hero and skill records and writes a picked skill back
 * to its slot. Each Init records the mode and the hero, then calls Fill, which stores the skill's
 * identity, sets the parts that don't depend on the level and runs UpdatePanel. UpdatePanel looks
 * the skill up afresh through Skill, settles currentLevel and hands over to the fills of the top
 * block and the upgrade step, which rely on that level being set. Model changes enter at
 * UpdatePanel, while taps in the choice section go back through Fill.
 */
#include "src/features/heroes/HeroSkillInfoPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/app/SaveModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/HeroSkillDescriptionLookup.h"
#include "src/features/heroes/HeroAssignableSkillSection.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "src/features/heroes/HeroSkillUpgradeSection.h"
#include "src/features/heroes/HeroTagListItem.h"

namespace {

constexpr const char* kUiCollection = "UI";

// The tiles of an active skill, in display order: parameter key and icon. The sixth tile is
// the damage, or the healing of a skill without damage.
struct ParameterTile {
    // Used twice: to look the value up in the cumulative parameters and as the suffix of the
    // label's text key.
    const char* key;
    const char* icon;
};
// The position in this array decides which tile object an entry gets, since FillParameterTiles
// pairs entries and objects by index. The damage or healing entry is appended after these five.
constexpr ParameterTile kPlainTiles[] = {{"Duration", "iconHourglass"},
                                         {"MaxUses", "iconTopGauntletEnergy"},
                                         {"Cooldown", "iconHourglass"},
                                         {"InitialCooldown", "iconHourglass"},
                                         {"ManaCost", "iconManaCost"}};
constexpr ParameterTile kDamageTile{"BaseDamageMult", "iconBaseDamage"};
constexpr ParameterTile kHealTile{"BaseHealMult", "iconBaseHealing"};

}  // namespace

// ---- a parameter tile ----

void HeroSkillParameterItem::Display(const std::string& iconName, const std::string& key, float value) {
    if (parameterIcon) {
        // The collection is asked first, so an icon name without a sprite ends up as the fallback.
        const bool exists = engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(kUiCollection, iconName));
        parameterIcon->SetSprite(kUiCollection, exists ? iconName : kFallbackIcon);
    }
    if (parameterNameText) parameterNameText->SetText("SKILL_LVL_PARAM_LABEL_" + key);
    if (parameterValueText) parameterValueText->SetText(ZVTool::FormatNumber(value, "0.##"));
}

// ---- creation, modes ----

void HeroSkillInfoPanel::Awake() {
    PanelScript::Awake();
    // The handler gets every skill change of every hero, and UpdatePanel drops those that don't
    // concern the shown skill. The lambdas capture this, so the subscriptions are kept in a member
    // and released in OnDestroy.
    if (HeroModel* heroes = HeroModel::instance())
        subscriptions_.push_back(heroes->HeroSkillChangedDelegate.Subscribe(
            [this](HeroData& hero, const HeroSkillData& skill) { UpdatePanel(&hero, &skill); }));
    for (const auto& button : {topCloseButton, bottomCloseButton})
        if (button) subscriptions_.push_back(button->onClick.Subscribe([this] { BigCloseButtonHandler(); }));
    // The template builds the note and both markers active. They stay off until ShowChoiceNote
    // turns them on.
    heroparts::SetActive(BottomNoteContainer, false);
    heroparts::SetActive(inUseContainer, false);
    heroparts::SetActive(lockedContainer, false);
}

void HeroSkillInfoPanel::Init(HeroData& heroData, const HeroSkillData& heroSkillData) {
    heroId_ = heroData.id();
    isCoreGame = false;
    // The upgrade section has to know its hero and skill before Fill, because Fill ends in
    // FillUpgradeStep, which may call its Display.
    if (heroSkillUpgradeSection) heroSkillUpgradeSection->Init(heroData, heroSkillData, true);
    // Set before Fill, which replaces the title with the server skill id when ShowSkillIdInPanel
    // is on. In the opposite order the id would be overwritten.
    SetTitle("SKILL_INFO");
    Fill(&heroSkillData);
}

void HeroSkillInfoPanel::Init(HeroScript& battleHero, const HeroSkillData& heroSkillData) {
    heroScript = engine::Handle<HeroScript>(&battleHero);
    // Hero goes through the handle in this mode, but the id is still needed: UpdatePanel compares
    // it with the hero of each reported change.
    heroId_ = battleHero.GetHeroData().id();
    isCoreGame = true;
    if (heroSkillUpgradeSection) heroSkillUpgradeSection->Init(battleHero.GetHeroData(), heroSkillData, true);
    SetTitle("SKILL_INFO");
    Fill(&heroSkillData);
}

void HeroSkillInfoPanel::Init(HeroData& heroData, const HeroSkillData* heroSkillData, int slotIndex,
                              HeroSkillType skillType, const std::vector<std::string>& assignableSkillIDs) {
    heroId_ = heroData.id();
    // Kept unchanged while the panel is open, so that OnDestroy can tell whether the choice moved
    // away from it. A slot that opens empty is remembered as an empty string.
    initialServerSkillId_ = heroSkillData ? heroSkillData->ServerSkillID() : std::string();
    slotIndex_ = slotIndex;
    // The slot's type is kept apart from skillType_, which Fill resets to None for an empty slot.
    // AssignSkill needs the slot's type even then.
    slotType_ = skillType;
    isCoreGame = false;
    // Has to be set before Fill: only in this mode is a null skill a valid state, and Skill then
    // searches the catalogue instead of the hero's own skills.
    isAssignableSkillMode = true;
    if (HeroAssignableSkillSection* section = heroAssignableSkillSection.Get()) {
        section->Init(heroData, slotIndex, skillType, assignableSkillIDs);
        subscriptions_.push_back(section->OnAssignableSkillSelected.Subscribe(
            [this](const AssignableSkillChoice& choice) { OnAssignableSkillSelectedHandler(choice); }));
        subscriptions_.push_back(section->OnAssignableSkillInUseSelected.Subscribe(
            [this](const AssignableSkillChoice& choice) { OnAssignableSkillInUseSelectedHandler(choice); }));
        subscriptions_.push_back(section->OnAssignableSkillLockedSelected.Subscribe(
            [this](const AssignableSkillChoice& choice) { OnAssignableSkillLockedSelectedHandler(choice); }));
        section->gameObject().SetActive(true);
    }
    const bool trait = skillType == HeroSkillType::Passive;
    // Any type other than Active or Passive leaves both the header and the title empty.
    const bool known = skillType == HeroSkillType::Active || trait;
    if (assignableHeaderText) assignableHeaderText->SetText(known ? (trait ? "SELECT_TRAIT" : "SELECT_SKILL") : "");
    SetTitle(known ? (trait ? "TRAIT_INFO" : "SKILL_INFO") : "");
    if (panelGO)
        if (auto* rect = panelGO->GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    Fill(heroSkillData);
}

// ---- lookups ----

HeroData* HeroSkillInfoPanel::Hero() const {
    // In battle the result is null once the handle is empty. Elsewhere it is null without a hero
    // model or a stored id, so callers have to check it.
    if (isCoreGame) return heroScript ? &heroScript->GetHeroData() : nullptr;
    HeroModel* heroes = HeroModel::instance();
    return heroes && !heroId_.empty() ? heroes->GetHeroData(heroId_) : nullptr;
}

const HeroSkillData* HeroSkillInfoPanel::Skill() const {
    if (serverSkillId_.empty()) return nullptr;
    // The catalogue lookup needs the type as well as the id, which is why Fill stores the two
    // together.
    if (isAssignableSkillMode) {
        HeroModel* heroes = HeroModel::instance();
        return heroes ? heroes->GetAssignableSkill(serverSkillId_, skillType_) : nullptr;
    }
    const HeroData* hero = Hero();
    return hero ? hero->GetHeroSkillDataByServerID(serverSkillId_) : nullptr;
}

// ---- the common fill ----

void HeroSkillInfoPanel::Fill(const HeroSkillData* heroSkillData) {
    // The identity is stored before anything is drawn, because UpdatePanel at the end finds the
    // record through it. With null the id becomes empty, and Skill then returns null until the
    // next Fill.
    serverSkillId_ = heroSkillData ? heroSkillData->ServerSkillID() : std::string();
    skillType_ = heroSkillData ? heroSkillData->SkillType() : HeroSkillType::None;
    if (!heroSkillData) {
        if (!isAssignableSkillMode) {
            ZVDebug::LogError("HeroSkillData is null", this);
            return;
        }
        // An empty slot hides every block about a skill and shows the header that asks for a
        // choice. The choice section itself isn't touched, so the player can still pick.
        for (const auto& block : {skillIconContainer, skillDescContainer, optionalSection, skillParameterSection,
                                  perTagBonusGo})
            heroparts::SetActive(block, false);
        if (assignableHeaderText) assignableHeaderText->gameObject().SetActive(true);
        return;
    }
    // Turned on again explicitly, since an earlier Fill for an empty slot may have hidden them.
    heroparts::SetActive(skillIconContainer, true);
    heroparts::SetActive(skillDescContainer, true);
    if (assignableHeaderText) assignableHeaderText->gameObject().SetActive(false);
    if (ServerVarsModel::ShowSkillIdInPanel) SetTitle(heroSkillData->ServerSkillID());
    if (skillNameText) skillNameText->SetText("SKILL_NAME_" + heroSkillData->SkillID());
    if (iconSprite) iconSprite->SetSprite(HeroSkillInfoListItem::kIconCollection, HeroSkillInfoListItem::IconName(*heroSkillData));
    // Read before UpdatePanel, which checks the level against it and uses it to decide whether the
    // skill can still rise.
    maxLevel = heroSkillData->GetMaxLevel();
    heroparts::SetActive(skillParameterSection, !isAssignableSkillMode && heroSkillData->SkillType() == HeroSkillType::Active);
    // Null arguments pass both filters, so this draw always goes ahead to the lookup.
    UpdatePanel(nullptr, nullptr);
}

void HeroSkillInfoPanel::UpdatePanel(const HeroData* changedHeroData, const HeroSkillData* changedHeroSkillData) {
    if (changedHeroData && changedHeroData->id() != heroId_) return;
    if (changedHeroSkillData && changedHeroSkillData->ServerSkillID() != serverSkillId_) return;
    const HeroSkillData* skill = Skill();
    if (!skill) return;
    const int level = skill->Level();
    // With a maxLevel of 5, level 7 is logged and shown as 5, and level -1 is logged and shown as
    // 1. The upper bound is raised to at least 1 because std::clamp is undefined when its upper
    // bound is below its lower one.
    if (level < 0 || level > maxLevel) {
        ZVDebug::LogError(ZVTool::Format("HeroSkillData level is out of bounds! Level was {0} should be between 0 and {1}",
                                         level, maxLevel),
                          this);
        currentLevel = std::clamp(level, 1, std::max(maxLevel, 1));
    } else {
        currentLevel = std::max(level, 1);  // a locked skill shows what it does at level 1
    }
    // Uses the settled currentLevel, not the record's raw level, so the numbers agree with the
    // level text.
    FillTopBlock(*skill, skill->GetCumulativeParameters(currentLevel));
    FillUpgradeStep(*skill);
}

void HeroSkillInfoPanel::FillUpgradeStep(const HeroSkillData& skill) {
    const HeroData* hero = Hero();
    // A step is offered outside battle and slot choice, for an unlocked hero with an unlocked
    // skill that isn't at its highest level.
    const bool canRise = !isCoreGame && !isAssignableSkillMode && hero && hero->IsUnlocked() && skill.IsUnlocked() &&
                         skill.Level() != maxLevel;
    heroparts::SetActive(optionalSection, canRise && heroSkillUpgradeSection);
    if (!canRise || !heroSkillUpgradeSection) return;
    // Compares two cumulative sets: at level 3 the section gets the values of levels 3 and 4, and
    // the parameter keys taken from level 4.
    heroSkillUpgradeSection->Display(currentLevel, skill.GetCumulativeParameters(currentLevel),
                                     skill.GetCumulativeParameters(currentLevel + 1),
                                     HeroSkillUpgradeSection::LevelParameterKeys(*skill.BaseInfo(), currentLevel + 1));
}

void HeroSkillInfoPanel::FillTopBlock(const HeroSkillData& skill, const engine::Dictionary& cumulative) {
    if (skillLevelText) skillLevelText->SetText(LocalizationModel::GetFormattedString("LEVEL_SHORT", currentLevel));
    if (skillDescriptionText)
        skillDescriptionText->SetText(HeroSkillDescriptionLookup::GetSkillCumulativeLevelLocalization(
            *skill.BaseInfo(), currentLevel, Hero(), heroScript.Get()));
    FillPerTagBonus(skill);
    // The same condition under which Fill shows the parameter block, so tiles are worked out only
    // when they can be seen.
    if (skill.SkillType() == HeroSkillType::Active && !isAssignableSkillMode) FillParameterTiles(cumulative);
}

void HeroSkillInfoPanel::FillParameterTiles(const engine::Dictionary& cumulative) {
    // A growth rate among the skill's own parameters wins over the server's general one.
    const float growthRate = ZVTool::GetValueOrDefault<float>("GrowthRate", cumulative, ServerVarsModel::SkillGrowthRate);
    std::vector<std::pair<ParameterTile, float>> tiles;
    for (const ParameterTile& tile : kPlainTiles)
        tiles.emplace_back(tile, ZVTool::GetValueOrDefault<float>(tile.key, cumulative, 0.0f));
    // The key's presence decides, not its value. A skill with both keys shows damage, and one
    // whose damage works out at 0 shows neither, because healing isn't tried.
    if (cumulative.Find(kDamageTile.key))
        tiles.emplace_back(kDamageTile, HeroSkill::GetSkillDamageAmount(
                                            ZVTool::GetValueOrDefault<float>(kDamageTile.key, cumulative, 0.0f), 1,
                                            growthRate, Hero(), heroScript.Get()));
    else if (cumulative.Find(kHealTile.key))
        tiles.emplace_back(kHealTile, HeroSkill::GetSkillHealAmount(
                                          ZVTool::GetValueOrDefault<float>(kHealTile.key, cumulative, 0.0f), 1,
                                          growthRate, Hero(), heroScript.Get()));
    // Counts the tiles shown, which sets the block's height. Five tiles give (5 + 1) / 2 = 3 rows
    // in integer division, or 2.1 at a row height of 0.7; no tiles give 0.
    int visible = 0;
    for (size_t i = 0; i < skillParameterItems.size(); ++i) {
        HeroSkillParameterItem* item = skillParameterItems[i].Get();
        if (!item) continue;
        // A missing parameter was read as 0, so it hides its tile just as a real zero does. Tile
        // objects beyond the entries are switched off too.
        const bool shown = i < tiles.size() && tiles[i].second > 0;
        item->gameObject().SetActive(shown);
        if (!shown) continue;
        item->Display(tiles[i].first.icon, tiles[i].first.key, tiles[i].second);
        ++visible;
    }
    // Two tiles to a row.
    if (skillParameterSection)
        if (auto* rect = skillParameterSection->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta({rect->SizeDelta().x, float((visible + 1) / 2) * skillParameterRowHeight});
}

void HeroSkillInfoPanel::FillPerTagBonus(const HeroSkillData& skill) {
    std::optional<HeroSkillPerTagBonusLocalizationInfo> info;
    // Stays empty in assignable mode, which hides the block below.
    if (!isAssignableSkillMode)
        info = HeroSkillDescriptionLookup::GetSkillPerTagBonusLocalizationInfo(*skill.BaseInfo(), currentLevel, Hero(),
                                                                                heroScript.Get());
    heroparts::SetActive(perTagBonusGo, info.has_value());
    if (!info) return;
    if (tagBonusIconSprite)
        tagBonusIconSprite->SetSprite(HeroTagListItem::kTagCollection,
                                      HeroTagListItem::IconName(info->TargetTag, true));
    if (tagBonusTagTypeText) tagBonusTagTypeText->SetText("HERO_TAG_" + info->TargetTag);
    const int teamCount = isCoreGame ? SkillUtils::GetHeroTagCount(info->TargetTag, heroScript.Get(), false) : 0;
    std::string lines;
    for (const auto& [count, text] : info->OrderedTagCountLocalizations) {
        // Outside battle there is no team to count, so each line is lit. In battle with three
        // heroes of the tag, the line for 2 is lit and the line for 4 stays plain.
        const bool highlighted = !isCoreGame || teamCount >= count;
        lines += ZVTool::Format("{0}{1}. {2}{3}", highlighted ? TAG_BONUS_HIGHLIGHT_COLOUR_TAG : "", count, text,
                                highlighted ? "</color>" : "") +
                 "\n";
    }
    if (perTagBonusText) perTagBonusText->SetText(lines);
}

// ---- the choices ----

void HeroSkillInfoPanel::OnAssignableSkillSelectedHandler(const AssignableSkillChoice& choice) {
    heroparts::SetActive(inUseContainer, false);
    heroparts::SetActive(lockedContainer, false);
    heroparts::SetActive(BottomNoteContainer, false);
    // A tap on the slot's own skill empties the slot, unless the player only looked at
    // another skill before: then it shows the slot's skill again.
    const bool assign = choice.state == AssignableSkillChoiceState::Available ||
                        (choice.state == AssignableSkillChoiceState::Selected && inUseSkillSelected);
    // Null here means the slot is to be emptied, both on screen and in the model.
    const HeroSkillData* skill = assign ? choice.skill : nullptr;
    // Cleared only after assign has read it, so a second tap on the slot's own skill empties the
    // slot.
    inUseSkillSelected = false;
    // Fill comes before AssignSkill, so a change reported during the assignment is compared with
    // the new skill's id and not the previous one.
    Fill(skill);
    if (HeroModel* heroes = HeroModel::instance()) heroes->AssignSkill(slotIndex_, Hero(), skill, slotType_);
}

void HeroSkillInfoPanel::ShowChoiceNote(bool inUse, const std::string& note) {
    heroparts::SetActive(inUseContainer, inUse);
    heroparts::SetActive(lockedContainer, !inUse);
    heroparts::SetActive(BottomNoteContainer, true);
    if (BottomNoteText) BottomNoteText->SetText(note);
    // Set for locked choices as well as those in use. The next tap on the slot's own skill then
    // brings that skill back instead of emptying the slot.
    inUseSkillSelected = true;
}

void HeroSkillInfoPanel::OnAssignableSkillInUseSelectedHandler(const AssignableSkillChoice& choice) {
    ShowChoiceNote(true, "ASSIGNABLE_IN_USE_WARNING");
    // Only shows the skill; unlike the handler for a selected choice, it doesn't call AssignSkill.
    Fill(choice.skill);
}

void HeroSkillInfoPanel::OnAssignableSkillLockedSelectedHandler(const AssignableSkillChoice& choice) {
    ShowChoiceNote(false, LocalizationModel::GetFormattedString("REQUIRED_PLAYER_LEVEL",
                                                                choice.skill ? choice.skill->PlayerLevel() : 0));
    Fill(choice.skill);
}

// ---- destruction ----

void HeroSkillInfoPanel::OnDestroy() {
    // During a quit neither the unsubscribing nor the save request happens here, but the base
    // class still gets its call.
    if (!GameController::isGameQuitting()) {
        subscriptions_.clear();
        if (isAssignableSkillMode && serverSkillId_ != initialServerSkillId_) SaveModel::RequestSave();
    }
    PanelScript::OnDestroy();
}
