// The active skill's answers to the targeting view during a manual pick: the targets it would
// affect, the selector's frame and the shapes subclasses reuse, and the column query.

#include <algorithm>
#include <utility>

#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/ActiveSkill.h"

// Hands the view this skill's IsValidTarget and a guarded form of `onChosen`. A subclass may
// therefore capture a plain `this` in `onChosen`, as the strikes do: the callback runs only while
// the skill's handle still resolves.
void ActiveSkill::OpenManualPick(ManualPick pick, std::function<void(const std::vector<ITarget*>&)> onChosen) {
    TargetingView* view = TargetingViewInstance.Get();
    if (!view) {
        FireActiveSkillCancelledDelegate();  // nothing to pick with
        return;
    }
    // Both callbacks can run long after this method has returned, so they hold a handle and look
    // the skill up at each call instead of keeping a raw pointer.
    const engine::Handle<ActiveSkill> self(this);
    view->GetManuallySelectedTarget(
        [self, onChosen = std::move(onChosen)](const std::vector<ITarget*>& chosen) {
            if (self.Get()) onChosen(chosen);
        },
        pick.pool,
        [self](ITarget* target) {
            // Once the skill is gone, no candidate counts as valid.
            const ActiveSkill* living = self.Get();
            return living && living->IsValidTarget(target);
        },
        std::max(pick.count, 1), pick.highlighted.empty() ? nullptr : &pick.highlighted, false);
}

void ActiveSkill::OpenLivingHeroPick(std::function<void(const std::vector<ITarget*>&)> onChosen) {
    if (!CoreGameInstance) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    // The pool is built when the pick opens, so a hero who dies or revives later does not change
    // it. The count stays at the default of 1.
    std::vector<ITarget*> pool;
    for (HeroScript* hero : CoreGameInstance->AllLivingHeroes()) pool.push_back(hero);
    OpenManualPick({.pool = std::move(pool)}, std::move(onChosen));
}

std::vector<ITarget*> ActiveSkill::GetTargets(ITarget* target) const {
    // A null candidate gives an empty list, never a list holding null, so callers can test for
    // emptiness alone.
    if (!target) return {};
    return {target};
}

// The cases run from the widest frame to the narrowest, and their order matters. The two all-modes
// ignore the candidate and so come before the null check; a hero is recognised before the enemy
// lookup; whatever is left gets a one-by-one frame.
CellSelectorProperties ActiveSkill::GetCellSelectorProperties(ITarget* target) const {
    const TargetingView* targeting = TargetingViewInstance.Get();
    const StageScript* board = StageScript::Of(CoreGameInstance);
    const engine::Rect bounds = CoreGameInstance ? CoreGameInstance->State().CurrentStageBounds : engine::Rect{};
    if (targeting && board && targeting->IsAllTargeting())
        return {{bounds.width, float(board->Rows)}, board->CenterStage().xy()};
    if (targeting && board && targeting->IsAllHeroTargeting()) {
        // The slot supplies only the height of the hero row, while x comes from the middle of the
        // stage bounds. Without the slot the frame sits at y 0.
        const engine::Transform* slot = board->GetHeroSlotTransform(2);
        return {{bounds.width, TargetingView::HeroBoxHeight}, {bounds.Center().x, slot ? slot->Position().y : 0}};
    }
    if (!target) return {};
    if (auto* hero = dynamic_cast<HeroScript*>(target))
        return {{TargetingView::HeroBoxWidth, TargetingView::HeroBoxHeight}, hero->Position().xy()};
    // A board cell stands for the enemy on it.
    if (const EnemyScript* enemy = Targeting::GetEnemyFromTarget(target, false, nullptr))
        return {{float(enemy->Width()), float(enemy->Height())}, enemy->EnemyViewCenter().xy()};
    return {{1, 1}, target->Position().xy()};
}

CellSelectorProperties ActiveSkill::GetCellSelectorPropertiesForAdjacentHeroes(ITarget* target) const {
    // A skill that does not target heroes gets an empty list here, which leads to the plain frame
    // below.
    const std::vector<ITarget*> targets = IsHeroTargetSkill() ? GetTargets(target) : std::vector<ITarget*>{};
    if (targets.empty() || !target) return GetCellSelectorProperties(target);
    float sumX = 0;
    for (const ITarget* each : targets) sumX += each->Position().x;
    const float n = float(targets.size());
    // The frame is one hero box wide per target and centred on their mean x. Heroes at x 1, 2 and
    // 3 give a frame three boxes wide at x 2. The height of the row comes from the candidate
    // itself.
    return {{n * TargetingView::HeroBoxWidth, TargetingView::HeroBoxHeight}, {sumX / n, target->Position().y}};
}

// The band slides inward at the edges instead of shrinking. With 7 columns and width 3, column 0
// gives (0, 2), column 3 gives (2, 4) and column 6 gives (4, 6).
std::pair<int, int> ActiveSkill::GetColumnSpan(ITarget* target, int width) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!position || !board) return {0, 0};
    const int columns = board->Columns;
    const int half = width / 2;
    const int column = position->Column();
    int first = 0, last = width - 1;
    // Near the left edge the defaults above already hold: for width 3, columns 0 and 1 both keep
    // (0, 2). Past that the band is centred, unless its right half would leave the board; then it
    // ends on the last column.
    if (column - half >= 1) {
        const int start = column + half < columns ? column - half : columns - width;
        first = std::max(start, 0);
        last = start + width - 1;
    }
    // This cut matters only for a band wider than the board: width 9 on 7 columns ends at 6, not
    // 8.
    return {first, std::min(last, columns - 1)};
}

CellSelectorProperties ActiveSkill::GetCellSelectorPropertiesForAdjacentTargets(ITarget* target, int width) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    const StageCell* firstCell = nullptr;
    const StageCell* lastCell = nullptr;
    int first = 0, last = 0;
    // The span's (0, 0) fallback also looks like a real column, so position and board are checked
    // here first. If either is missing, both cells stay null and the plain frame is used.
    if (position && board) {
        std::tie(first, last) = GetColumnSpan(target, width);
        firstCell = board->GetCell(first, position->Row());
        lastCell = board->GetCell(last, position->Row());
    }
    if (!firstCell || !lastCell) return GetCellSelectorProperties(target);
    // The centre lies midway between the end cells, so it is right for odd and even widths alike.
    // Columns 2 to 4 give a frame 3 wide, centred on column 3.
    const float centreX = (firstCell->Position().x + lastCell->Position().x) / 2;
    return {{float(last - first + 1), 1}, {centreX, firstCell->Position().y}};
}

EnemyScript* ActiveSkill::GetClosestEnemyInSameColumn(int minRow, int maxRow, const TargetFilter* targetFilter) const {
    if (!Owner) return nullptr;
    // The column is worked out from the owner's present x on each call, so the answer follows a
    // hero who has moved.
    const int column = Owner->ClosestColumn(Owner->Position().x);
    const Targeting::TargetList inColumn =
        Targeting::GetTargetsInColumn(CoreGameInstance, column, {TargetGroup::Enemies}, targetFilter, minRow, maxRow, false);
    // Only the first entry of the list is resolved to its enemy; an empty column gives null.
    return inColumn.empty() ? nullptr : Targeting::GetEnemyFromTarget(inColumn.front(), false, nullptr);
}
