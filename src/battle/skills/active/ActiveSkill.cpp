#include "src/battle/skills/active/ActiveSkill.h"

#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/TargetingView.h"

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

CellSelectorProperties ActiveSkill::GetCellSelectorProperties(ITarget* target) const {
    const TargetingView* view = TargetingView::instance();
    const StageScript* board = StageScript::Current();
    const float boardWidth = CoreGameInstance ? CoreGameInstance->CurrentStageBounds.width : 0;
    if (view && board && view->IsAllTargeting()) return {{boardWidth, float(board->Rows)}, board->CenterStage().xy()};
    if (view && board && view->IsAllHeroTargeting()) {
        const engine::Transform* third = board->GetHeroSlotTransform(2);
        return {{boardWidth, TargetingView::HeroBoxHeight}, third ? third->Position().xy() : engine::Vec2{}};
    }
    if (!target) return {};
    if (auto* hero = dynamic_cast<HeroScript*>(target))
        return {{TargetingView::HeroBoxWidth, TargetingView::HeroBoxHeight}, hero->Position().xy()};
    if (auto* enemy = dynamic_cast<EnemyScript*>(target))
        return {{float(enemy->Width()), float(enemy->Height())}, enemy->EnemyViewCenter().xy()};
    return {{1, 1}, target->Position().xy()};
}

std::vector<ITarget*> ActiveSkill::GetTargets(ITarget* target) const {
    if (!target) return {};
    return {target};
}
