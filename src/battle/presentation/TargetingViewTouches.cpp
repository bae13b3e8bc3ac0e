// The targeting overlay's drag: the cell selector follows the finger over the board (or the
// hero row, for skills that target heroes), the pointed target is previewed, and a finger
// that leaves the area puts the selector away. The release itself is the selector's: it
// heard the same touch first and tapped the box under its locator.
#include <limits>

#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/CellSelector.h"
#include "src/battle/presentation/TargetingCalls.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

void TargetingView::TouchHandler(TouchType touchType, engine::Vec2 position) {
    ActiveSkill* skill = currentSkill_.Get();
    switch (touchType) {
        case TouchType::Began:
            selectorAtHomePos_ = false;
            inputStartPos_ = position;
            return;
        case TouchType::Moved:
            if (!skill) return;
            if (skill->IsHeroTargetSkill())
                MoveOverHeroes(*skill, position);
            else
                MoveOverBoard(*skill, position);
            if (CellSelector* selector = Selector()) selector->IsCancelling = false;
            return;
        case TouchType::Ended:
            isFromOffBoard_ = true;
            isFromOffHero_ = true;
            selectorExtended_ = false;
            SetCellSelectorActiveState(false);
            targetingcalls::CancelGizmoGrid(Parts());
            return;
    }
    ZVDebug::LogError(ZVTool::Format("TouchType {0} not handled by {1} in {2}.", touchType, "TouchHandler",
                                     "TargetingView"));
}

void TargetingView::MoveOverHeroes(ActiveSkill& skill, engine::Vec2 position) {
    const StageScript* board = StageScript::Of(*this);
    CellSelector* selector = Selector();
    if (!board || !selector) return;
    if (!board->IsPositionOnHero({position, 0})) {
        isFromOffHero_ = true;
        PutSelectorAway();
        return;
    }
    SetCellSelectorActiveState(true);
    selector->SetLocatorAtHomePosition();
    selectorExtended_ = false;
    selector->SetPosition(position);
    // Dead heroes too: the skill says whether a fallen hero is a valid target.
    ITarget* closest = Targeting::GetClosestHero(BattleLink::Of(*this), selector->GetLocatorWorldPosition(),
                                                 std::numeric_limits<float>::infinity());
    if (!closest) return;
    CheckTargetsAndUpdateGizmos(closest, currentTargetHero_, isFromOffHero_, skill.IsValidTarget(closest),
                                skill.GetCellSelectorProperties(closest));
}

void TargetingView::MoveOverBoard(ActiveSkill& skill, engine::Vec2 position) {
    const StageScript* board = StageScript::Of(*this);
    CellSelector* selector = Selector();
    if (!board || !selector) return;
    // Below the board the locator still reaches onto it; over the top row it is held there.
    const float reach = selector->LocatorDistance;
    if (!board->IsPositionOnBoard({position, 0}, reach, 0)) {
        isFromOffBoard_ = true;
        isFromOffHero_ = true;
        PutSelectorAway();
        return;
    }
    SetCellSelectorActiveState(true);
    if (!selectorExtended_) {
        if (!selectorAtHomePos_) {
            selector->SetLocatorAtHomePosition();
            selectorAtHomePos_ = true;
        }
        if (engine::Vec2::Distance(position, inputStartPos_) > EXTEND_THRESHOLD) {
            selector->RunTapToHoldLocatorAnimation();
            selectorExtended_ = true;
        }
    }
    selector->SetPosition(position);
    BoardPosition nearest;
    const bool found = Targeting::GetClosestBoardPosition(BattleLink::Of(*this), selector->GetPointedBoardPosition(), nearest);
    StageCell* cell = found ? board->GetCell(nearest) : nullptr;
    const bool isValid = skill.IsValidTarget(cell);
    if (cell) CheckTargetsAndUpdateGizmos(cell, currentTargetCell_, isFromOffBoard_, isValid,
                                          skill.GetCellSelectorProperties(cell));
}

void TargetingView::CheckTargetsAndUpdateGizmos(ITarget* closest, TargetHandle& current, bool& isFromOffArea,
                                                bool isValid, const CellSelectorProperties& properties) {
    if (!closest || (current == closest && !isFromOffArea)) return;
    if (const ActiveSkill* skill = currentSkill_.Get())
        targetingcalls::UpdateGizmoGrid(Parts(), skill->GetTargets(closest), isValid);
    if (CellSelector* selector = Selector()) selector->EnableCellTarget(isValid, properties);
    current = TargetHandle(closest);
    isFromOffArea = false;
}

void TargetingView::PutSelectorAway() {
    targetingcalls::CancelGizmoGrid(Parts());
    SetCellSelectorActiveState(false);
    // Off screen: a release now finds no box under the locator.
    if (CellSelector* selector = Selector()) selector->SetPosition(ZVConst::POS_OFF_SCREEN.xy());
}

void TargetingView::SetCellSelectorActiveState(bool active) {
    CellSelector* selector = Selector();
    if (!selector || selector->IsShown() == active) return;
    if (!active) selector->ResetCellTarget();
    selector->SetShown(active);
}

void TargetingView::ResetTargetingGizmo() {
    SetCellSelectorActiveState(false);
    targetingcalls::ClearGizmoGrid(Parts());
    currentSkill_ = nullptr;
    currentTargetCell_ = TargetHandle();
    currentTargetHero_ = TargetHandle();
    // The release that ended the choice may never reach the drag: the next choice starts afresh.
    selectorExtended_ = false;
    isFromOffBoard_ = true;
    isFromOffHero_ = true;
    if (CellSelector* selector = Selector()) selector->IsCancelling = true;
}
