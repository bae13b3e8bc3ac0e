/*
 * Fills the list of skills a player can put into one hero slot and keeps each entry's look in step
 * with that slot. The section resolves the ids to skill records, sorts them, cuts the list after
 * the next unlock level and creates one entry for each skill left. An entry works out its state
 * once in Init and later moves only between Available and Selected, when the hero model reports a
 * changed assignment. Taps travel from the entry's button through one of its three events to the
 * matching event of the section. Init has to run before Start, which picks the header by skill
 * type.
 */
#include "src/features/heroes/HeroAssignableSkillSection.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/HeroSkillModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"

// ---- one entry ----

const HeroSkillData* AssignableSkillChoiceListItem::Skill() const {
    // Looked up by id at each call, so no pointer to a record is held between calls. The result
    // can be null, and SetState tests it before reading the skill.
    HeroModel* heroes = HeroModel::instance();
    return heroes ? heroes->GetAssignableSkill(serverSkillId_, skillType) : nullptr;
}

void AssignableSkillChoiceListItem::Init(HeroData& heroData, int slot, HeroSkillType type,
                                         const HeroSkillData& skillData, bool isClickable) {
    if (playerLevelText) playerLevelText->gameObject().SetActive(false);
    // With the feature switched off the button is hidden and isInit stays false, so a later call
    // can still set the entry up.
    if (!ServerVarsModel::AssignableActiveSkillsEnabled) {
        if (skillButton) skillButton->gameObject().SetActive(false);
        return;
    }
    if (isInit) return;
    isInit = true;
    // The ids, slot and type must be stored before the first SetState below, because SetState
    // calls Skill(), which reads them.
    heroId_ = heroData.id();
    serverSkillId_ = skillData.ServerSkillID();
    slotIndex = slot;
    skillType = type;
    clickable = isClickable;
    if (notificationBadge) notificationBadge->SetHighPriorityNotification(false);
    if (clickable && skillButton) click_ = skillButton->onClick.Subscribe([this] { Tap(); });

    // The level test comes first and wins over the others: at player level 10 a skill of level 12
    // is Locked, even if another slot holds it. Returning here also means that a locked entry
    // never subscribes to assignment changes.
    if (heroparts::PlayerLevel() < skillData.PlayerLevel()) {
        SetState(AssignableSkillChoiceState::Locked);
        return;
    }
    // The number of unlock levels for the type is taken as its number of slots. With three levels
    // and slot 1 being edited, slots 0 and 2 are searched for this skill.
    const int slots = int(HeroSkillModel::AssignableSkillUnlockLevels(type).size());
    for (int other = 0; other < slots; ++other) {
        const HeroSkillData* assigned = other == slot ? nullptr : heroData.GetAssignedSkill(other, type);
        if (assigned && assigned->ServerSkillID() == serverSkillId_) {
            SetState(AssignableSkillChoiceState::InUse);
            return;
        }
    }
    // Reached only by entries that are neither Locked nor InUse, so those two states stay as they
    // are for the life of the list.
    if (HeroModel* heroes = HeroModel::instance())
        assignedChanged_ = heroes->HeroAssignedSkillChangedDelegate.Subscribe(
            [this](HeroData* hero, const HeroSkillData*) { AssignedSkillChanged(hero); });
    const HeroSkillData* inSlot = heroData.GetAssignedSkill(slot, type);
    SetState(inSlot && inSlot->ServerSkillID() == serverSkillId_ ? AssignableSkillChoiceState::Selected
                                                                 : AssignableSkillChoiceState::Available);
}

void AssignableSkillChoiceListItem::Tap() {
    // A snapshot of the entry at the moment of the tap. Its skill can be null if the catalogue no
    // longer knows the id, so listeners have to allow for that.
    const AssignableSkillChoice choice{slotIndex, skillType, Skill(), skillState};
    switch (skillState) {
        case AssignableSkillChoiceState::Locked: OnLockedButtonClicked.Invoke(choice); break;
        case AssignableSkillChoiceState::InUse: OnInUseButtonClicked.Invoke(choice); break;
        // Covers both Available and Selected; the listener tells them apart by the state inside
        // the choice.
        default: OnButtonClicked.Invoke(choice); break;
    }
}

void AssignableSkillChoiceListItem::AssignedSkillChanged(const HeroData* hero) {
    // The delegate reports changes for any hero, so those of other heroes are dropped here.
    if (!hero || hero->id() != heroId_) return;
    if (skillState != AssignableSkillChoiceState::Available && skillState != AssignableSkillChoiceState::Selected)
        return;
    // When the slot goes from skill A to skill B, both entries get the same event: A finds another
    // id in the slot and becomes Available, B finds its own and becomes Selected. An emptied slot
    // makes the selected entry Available.
    const HeroSkillData* inSlot = hero->GetAssignedSkill(slotIndex, skillType);
    SetState(inSlot && inSlot->ServerSkillID() == serverSkillId_ ? AssignableSkillChoiceState::Selected
                                                                 : AssignableSkillChoiceState::Available);
}

// The one place that changes skillState, so the containers, texts, icon and badge are redrawn
// together with it.
void AssignableSkillChoiceListItem::SetState(AssignableSkillChoiceState state) {
    skillState = state;
    const HeroSkillData* skill = Skill();
    if (skillButton) skillButton->gameObject().SetActive(true);
    heroparts::SetActive(lockedContainer, state == AssignableSkillChoiceState::Locked);
    heroparts::SetActive(selectedContainer, state == AssignableSkillChoiceState::Selected);
    heroparts::SetActive(inUseContainer, state == AssignableSkillChoiceState::InUse);
    if (state == AssignableSkillChoiceState::Locked && lockedText && skill)
        lockedText->SetText(LocalizationModel::GetFormattedString("LEVEL_SHORT", skill->PlayerLevel()));
    if (state == AssignableSkillChoiceState::InUse && inUseText) inUseText->SetText("IN_USE");
    if (activeSprite && skill) activeSprite->SetSprite(HeroSkillInfoListItem::kIconCollection, HeroSkillInfoListItem::IconName(*skill));
    const HeroSkillModel* viewed = HeroSkillModel::instance();
    // The badge marks a skill that can be chosen and has not been viewed yet. Without a
    // HeroSkillModel it stays off.
    if (notificationBadge)
        notificationBadge->SetHighPriorityNotification(state == AssignableSkillChoiceState::Available && viewed &&
                                                       !viewed->GetSkillViewed(serverSkillId_));
}

void AssignableSkillChoiceListItem::OnDestroy() {
    assignedChanged_.Reset();
    click_.Reset();
}

// ---- the list ----

std::vector<const HeroSkillData*> HeroAssignableSkillSection::ShownSkills(const std::vector<const HeroSkillData*>& sorted,
                                                                         int playerLevel) {
    std::vector<const HeroSkillData*> shown;
    // -1 means that no skill above the player's level has been met yet.
    int nextUnlockLevel = -1;
    for (const HeroSkillData* skill : sorted) {
        // The first skill above the player's level fixes the next unlock level. With levels 1, 5,
        // 10, 10, 15 and player level 7 it becomes 10; both skills of level 10 are kept and 15
        // ends the loop.
        if (nextUnlockLevel < 0 && skill->PlayerLevel() > playerLevel) nextUnlockLevel = skill->PlayerLevel();
        // Stopping here is right only because the input is sorted by level; in an unsorted list a
        // usable skill further back would be lost.
        if (nextUnlockLevel >= 0 && skill->PlayerLevel() > nextUnlockLevel) break;
        shown.push_back(skill);
    }
    return shown;
}

void HeroAssignableSkillSection::Init(HeroData& heroData, int slot, HeroSkillType type,
                                      const std::vector<std::string>& ids) {
    heroId_ = heroData.id();
    slotIndex = slot;
    skillType = type;
    assignableSkillIDs = ids;
    HeroModel* heroes = HeroModel::instance();
    // Without a hero model the section stays empty.
    if (!heroes) return;
    std::vector<const HeroSkillData*> skillDataList;
    for (const std::string& id : ids) {
        if (const HeroSkillData* skill = heroes->GetAssignableSkill(id, type)) {
            skillDataList.push_back(skill);
            continue;
        }
        ZVDebug::LogError(ZVTool::Format("skill data is null for {0}, {1}", id, ZVTool::GetEnumString(type)), this);
        // An id without a record also clears the slot being edited, whichever skill that slot
        // held. Assigning null is how a slot is emptied.
        heroes->AssignSkill(slot, &heroData, nullptr, type);
    }
    // ShownSkills depends on this order. The server id breaks ties, so equal levels do not depend
    // on the order of the incoming ids.
    std::stable_sort(skillDataList.begin(), skillDataList.end(), [](const HeroSkillData* a, const HeroSkillData* b) {
        if (a->PlayerLevel() != b->PlayerLevel()) return a->PlayerLevel() < b->PlayerLevel();
        return a->ServerSkillID() < b->ServerSkillID();
    });
    const std::vector<const HeroSkillData*> shown = ShownSkills(skillDataList, heroparts::PlayerLevel());
    // The limit counts the shown skills, not all the ids: 18 still use the fixed grid, 19 go to
    // the scrolling one.
    const bool scrolls = int(shown.size()) > FIXED_ITEM_LIMIT;
    heroparts::SetActive(scrollCanvas, scrolls);
    heroparts::SetActive(assignableSkillFixedItemContainer, !scrolls);
    engine::GameObject* container = (scrolls ? assignableSkillScrollItemContainer : assignableSkillFixedItemContainer).Get();
    engine::Transform* parent = container ? &container->transform() : nullptr;
    for (const HeroSkillData* skill : shown) {
        engine::GameObject* entry = engine::Templates::Instantiate(assignableSkillTemplate, parent);
        auto* item = entry ? entry->GetComponent<AssignableSkillChoiceListItem>() : nullptr;
        // A template that is missing or has no list item component gives no entry, and the loop
        // goes on with the next skill.
        if (!item) continue;
        entry->SetLayerRecursively(container->Layer());  // drawn by the panel's camera
        entry->SetActive(true);
        item->Init(heroData, slot, type, *skill, true);
        // The entry's events are passed on as the section's own, so the panel subscribes once to
        // the section and needs no knowledge of the entries. The subscriptions are held in
        // forwarded_ for as long as the section lives.
        forwarded_.push_back(item->OnButtonClicked.Subscribe(
            [this](const AssignableSkillChoice& choice) { OnAssignableSkillSelected.Invoke(choice); }));
        forwarded_.push_back(item->OnInUseButtonClicked.Subscribe(
            [this](const AssignableSkillChoice& choice) { OnAssignableSkillInUseSelected.Invoke(choice); }));
        forwarded_.push_back(item->OnLockedButtonClicked.Subscribe(
            [this](const AssignableSkillChoice& choice) { OnAssignableSkillLockedSelected.Invoke(choice); }));
        assignableSkillItems.emplace_back(item);
    }
}

AssignableSkillChoiceListItem* HeroAssignableSkillSection::GetFirstAssignableSkillItem() const {
    // The first entry is the one with the lowest player level, because entries are added in sorted
    // order. The handle gives null if that entry has been destroyed.
    return assignableSkillItems.empty() ? nullptr : assignableSkillItems.front().Get();
}

void HeroAssignableSkillSection::Start() {
    if (!sectionHeaderText) return;
    // skillType is still None if Init has not run, and then neither title is chosen.
    sectionHeaderText->SetText(skillType == HeroSkillType::Active    ? "SKILLS"
                               : skillType == HeroSkillType::Passive ? "TRAITS"
                                                                     : "");
}

void HeroAssignableSkillSection::OnDestroy() {
    if (!GameController::isGameQuitting()) forwarded_.clear();
}
