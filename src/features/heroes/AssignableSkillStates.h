#pragma once
// The states of an assignable skill slot and of one entry of its choice list, and what a tap
// on an entry reports. Slots are the extra skill (Active) and trait (Passive) places of a
// hero that the player fills from a shared catalogue.

#include "src/foundation/ZVEnum.h"
#include "src/model/HeroSkillBaseInfo.h"

class HeroSkillData;

/// A slot: `Locked` below its player level, `CanUnlock` open and empty, `Active` filled.
ZV_ENUM(AssignableSkillState, int, None = 0, Locked = 1, CanUnlock = 2, Active = 3)
/// An entry: `Locked` below its player level, `Selected` in this slot, `InUse` in another
/// slot of the same hero and type.
ZV_ENUM(AssignableSkillChoiceState, int, None = 0, Locked = 1, Available = 2, Selected = 3, InUse = 4)

/// A tap on a choice entry: the slot being edited, the entry's skill (the catalogue's record,
/// valid during the call) and the entry's state at the time of the tap.
struct AssignableSkillChoice {
    int slotIndex = 0;
    HeroSkillType skillType = HeroSkillType::None;
    const HeroSkillData* skill = nullptr;
    AssignableSkillChoiceState state = AssignableSkillChoiceState::None;
};
