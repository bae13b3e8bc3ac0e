#include "src/battle/skills/active/ActiveSkill.h"

#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"

bool ActiveSkill::CanUseActiveSkill() const {
    if (CurrentCooldown > 0) return false;
    if (Owner && (Owner->IsDead() || Owner->IsStunned() || Owner->IsSilenced())) return false;
    const ::Player* team = CoreGameInstance ? CoreGameInstance->Player.Get() : nullptr;
    if (team && team->CurrentCharge() < ManaCost) return false;
    if (Owner && healthCost >= Owner->CurrentHP()) return false;
    return maxUses <= 0 || UsesCount < maxUses;
}

void ActiveSkill::UseActiveSkill() {
    if (NeedsTargeting() && CoreGameInstance) CoreGameInstance->OnTargetingStarted.Invoke(Owner, this);
    Activate();
}

void ActiveSkill::FireActiveSkillCancelledDelegate() {
    if (CoreGameInstance) CoreGameInstance->OnActiveSkillCancelled.Invoke(Owner, this);
    CurrentCooldown = 0;
}
