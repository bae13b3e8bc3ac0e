/*
 * Keeps one assignable skill slot in step with its hero and the player's level. The first Init
 * runs SetUp, which copies the catalogue ids and unlock levels and subscribes to taps and
 * assignment changes; later Inits and the assignment events of this hero go to UpdateData.
 * UpdateData chooses a state, SetState draws it and raises the change event, and Tap acts on the
 * last state drawn. The hero is kept by id and looked up on a tap, not held as a pointer.
 */
#include "src/features/heroes/AssignableSkillListItem.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/HeroSkillModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "src/features/heroes/HeroPanels.h"

HeroData* AssignableSkillListItem::Hero() const {
    HeroModel* heroes = HeroModel::instance();
    return heroes && !heroId_.empty() ? heroes->GetHeroData(heroId_) : nullptr;
}

void AssignableSkillListItem::ShowButton(bool show) {
    if (skillButton) skillButton->gameObject().SetActive(show);
}

void AssignableSkillListItem::Disable(const std::string& error) {
    ZVDebug::LogError(error, this);
    isDisabled = true;
    ShowButton(false);
}

void AssignableSkillListItem::Init(HeroData& heroData, int index, HeroSkillType type, bool isClickable) {
    if (!ServerVarsModel::AssignableActiveSkillsEnabled || isDisabled) {
        ShowButton(false);
        return;
    }
    if (isInit) {
        // Only the hero can change here: the slot index, skill type and clickability of the first
        // call stay, whatever a later call passes.
        UpdateData(&heroData);
        return;
    }
    isInit = true;
    slotIndex = index;
    skillType = type;
    clickable = isClickable;
    if (notificationBadge) notificationBadge->SetHighPriorityNotification(false);
    if (SetUp(heroData)) UpdateData(&heroData);
}

bool AssignableSkillListItem::SetUp(HeroData& heroData) {
    HeroModel* heroes = HeroModel::instance();
    const std::vector<std::string>* ids = heroes ? heroes->GetAssignableSkillServerIDs(skillType) : nullptr;
    if (!ids) {
        Disable("Assignable skill ID list is null; disabling assignable skill button");
        return false;
    }
    assignableSkillUnlockLevels = HeroSkillModel::AssignableSkillUnlockLevels(skillType);
    if (assignableSkillUnlockLevels.empty()) {
        Disable("Assignable skill unlock level list is null or empty; disabling assignable skill button");
        // Whether the list is missing (the tunables always give one) and its length.
        ZVDebug::LogError(ZVTool::Format("{0}, {1}", "False", int(assignableSkillUnlockLevels.size())), this);
        return false;
    }
    assignableSkillIDs = *ids;
    assignableSkillCount = int(assignableSkillUnlockLevels.size());
    for (const std::string& id : assignableSkillIDs)
        if (const HeroSkillData* skill = heroes->GetAssignableSkill(id, skillType);
            skill && skill->PlayerLevel() <= heroparts::PlayerLevel())
            assignableUnlockedSkillIDs.push_back(id);
    if (clickable && skillButton) click_ = skillButton->onClick.Subscribe([this] { Tap(); });
    // Must be subscribed before Init's first UpdateData, which may empty the slot and relies on
    // this event to draw the result. A slot that is not clickable still follows assignments.
    assignedChanged_ = heroes->HeroAssignedSkillChangedDelegate.Subscribe(
        [this](HeroData* hero, const HeroSkillData*) {
            if (hero && hero->id() == heroId_) UpdateData(hero);
        });
    heroId_ = heroData.id();
    return true;
}

void AssignableSkillListItem::UpdateData(HeroData* heroData) {
    if (!heroData) {
        ShowButton(false);
        return;
    }
    // Stored before AssignSkill below, because the event handler compares hero ids: with the
    // former hero's id still here, the event would be passed over and the emptied slot not drawn.
    heroId_ = heroData->id();
    assignedSkillData = heroData->GetAssignedSkill(slotIndex, skillType);
    if (assignedSkillData &&
        (std::find(assignableSkillIDs.begin(), assignableSkillIDs.end(), assignedSkillData->ServerSkillID()) ==
             assignableSkillIDs.end() ||
         assignedSkillData->PlayerLevel() > heroparts::PlayerLevel())) {
        // The event of the emptied slot brings the slot back here.
        HeroModel::instance()->AssignSkill(slotIndex, heroData, nullptr, skillType);
        return;
    }
    // Guards the array read below. With three unlock levels, indexes 0 to 2 pass and index 3
    // disables the slot.
    if (slotIndex >= assignableSkillCount) {
        Disable(ZVTool::Format("slotIndex {0} is greater than Assignable skill unlock levels count: {1}", slotIndex,
                               assignableSkillCount));
        return;
    }
    // With unlock levels 10 and 20 and a player at level 15, slot 0 is open or filled while slot 1
    // is locked and shows 20.
    if (heroparts::PlayerLevel() < assignableSkillUnlockLevels[size_t(slotIndex)])
        SetState(AssignableSkillState::Locked);
    else
        SetState(assignedSkillData ? AssignableSkillState::Active : AssignableSkillState::CanUnlock);
}

void AssignableSkillListItem::SetState(AssignableSkillState state) {
    const AssignableSkillState old = skillState;
    skillState = state;
    ShowButton(true);
    heroparts::SetActive(activeGO, state == AssignableSkillState::Active);
    heroparts::SetActive(canUnlockGO, state == AssignableSkillState::CanUnlock);
    heroparts::SetActive(lockedGO, state == AssignableSkillState::Locked);
    if (state == AssignableSkillState::Locked && levelText)
        levelText->SetText(
            LocalizationModel::GetFormattedString("LEVEL_SHORT", assignableSkillUnlockLevels[size_t(slotIndex)]));
    // For an empty slot the former icon stays on the sprite, unseen because activeGO was switched
    // off above.
    if (assignedSkillData && activeSprite)
        activeSprite->SetSprite(HeroSkillInfoListItem::kIconCollection, HeroSkillInfoListItem::IconName(*assignedSkillData));
    const HeroSkillModel* viewed = HeroSkillModel::instance();
    const bool open = state == AssignableSkillState::CanUnlock || state == AssignableSkillState::Active;
    if (notificationBadge)
        notificationBadge->SetHighPriorityNotification(open && viewed &&
                                                       !viewed->GetAllSkillsViewed(assignableUnlockedSkillIDs));
    // Raised last, so listeners find the fields and looks already settled. Swapping one skill for
    // another keeps the state Active and raises nothing; the first drawing does raise it, as the
    // state leaves None.
    if (state != old) OnAssignableSlotStatusChanged.Invoke();
}

void AssignableSkillListItem::Tap() {
    HeroData* hero = Hero();
    if (!hero) {
        ZVDebug::LogError("heroData is null", this);
        return;
    }
    if (skillState == AssignableSkillState::Locked) {
        ZVDebug::Log("Skill slot is locked");
        return;
    }
    if (skillState != AssignableSkillState::CanUnlock && skillState != AssignableSkillState::Active) return;
    HeroPanels::CreateHeroSkillInfoPanel(*hero, assignedSkillData, slotIndex, skillType, assignableSkillIDs);
}

void AssignableSkillListItem::OnDestroy() {
    // Both callbacks capture this object's raw pointer, so neither may outlive it.
    assignedChanged_.Reset();
    click_.Reset();
}
