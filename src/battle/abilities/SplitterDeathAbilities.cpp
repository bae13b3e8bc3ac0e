/*
 * Holds abilities that act when an enemy dies: one splits it into copies on nearby cells, one
 * heals enemies around it and one strikes through the inherited attack. The split first gathers
 * free positions into a shared list, nearby cells first and then, if allowed, other empty cells,
 * and then creates a copy on each and slides it out from the dying enemy. A life count, lowered on
 * each split and handed to the copies, keeps the splitting from going on for ever. Wait handles
 * hold the battle until each slide is over.
 */
#include "src/battle/abilities/SplitterDeathAbilities.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/IntangibleEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

// Joined with a class name to form the localization key, so each class shown in the info panel
// needs its own entry.
constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";

// Choices that affect play all draw from the engine's gameplay generator; an added or removed draw
// shifts the later results.
engine::Random& Gameplay() { return engine::Engine::Current().gameplayRandom(); }

std::string InfoText(std::string_view className) {
    return LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + std::string(className));
}

}  // namespace

// ---- the split --------------------------------------------------------------------------------

void SplitterDeathAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    // The member's present value serves as the default, so a key that is absent leaves the field
    // as it was.
    hpMult = GetValueOrDefault("HpMult", hpMult);
    moveDuration = GetValueOrDefault("MoveDuration", moveDuration);
    // At least one copy is aimed for, even if the data gives zero or a negative number.
    splitCount = std::max(1, GetValueOrDefault("SplitCount", splitCount));
    SetLifeCount(GetValueOrDefault("LifeCount", lifeCount));
    rowRange = GetValueOrDefault("RowRange", rowRange);
    colRange = GetValueOrDefault("ColRange", colRange);
    useAnyEmpty = GetValueOrDefault("UseAnyEmpty", useAnyEmpty);
    intangibleMove = GetValueOrDefault("IntangibleMove", intangibleMove);
    // The parameters handed to each copy. LifeCount is written again in Activate, once it has been
    // lowered.
    newParameters = engine::Dictionary{{"SkipEnterAnimation", true}, {"LifeCount", lifeCount}, {"PhaseOutTime", 0.0}};
}

// Every change of the count goes through here, so that listeners of OnLifeCountChanged hear of it,
// including the first value set by Init.
void SplitterDeathAbility::SetLifeCount(int value) {
    lifeCount = value;
    OnLifeCountChanged.Invoke(value);
}

// Needs a life left, and no splitting once all bosses are dead. Without a battle the boss test is
// passed over.
bool SplitterDeathAbility::CanActivate() {
    const CoreGameController* battle = BattleLink::Of(*this);
    return EnemyAbility::CanActivate() && lifeCount > 0 && !(battle && battle->State().AllBossesDead);
}

std::vector<AbilityDisplayInfo> SplitterDeathAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillDeath", InfoText(GetClassName()), false, 0)};
}

// Hook that runs after the copies are made. It receives the release of the owner's wait, so a
// version with its own effect must call onComplete when done, or the battle stays held.
void SplitterDeathAbility::OnDeathEffect(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

// Tells whether a whole copy fits at this anchor. On a board of 7 columns and 9 rows, a 2 x 2 copy
// may have columns 0 to 5 and rows 0 to 6; the top row stays free.
bool SplitterDeathAbility::IsFreeForCopy(int col, int row) const {
    const CoreGameController* battle = BattleLink::Of(*this);
    const StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    if (!stage || !Owner) return false;
    const int width = Owner->Width(), height = Owner->Height();
    if (col < 0 || row < 0 || col + width > stage->Columns || row + height > stage->Rows - 1) return false;
    // Every cell of the copy's footprint, not only its anchor: a copy never displaces anyone.
    const std::vector<StageCell*> cells = stage->GetCells(col, row, width, height);
    // Fewer cells than the footprint needs means that part of it isn't on the board.
    if (int(cells.size()) != width * height) return false;
    // The dying owner doesn't count as an obstacle, so a copy may take its place.
    for (StageCell* cell : cells)
        for (GridLayer layer : GridObject::BlockingLayers())
            if (GridObject* occupant = cell->GetGridObject(layer); occupant && occupant != Owner) return false;
    return true;
}

// Adds the position if the list isn't full, doesn't hold it yet and the copy fits. Callers can
// offer positions freely, since a refused one changes nothing.
void SplitterDeathAbility::TryPosition(int col, int row) {
    if (int(boardPositions.size()) >= splitCount) return;
    const ::BoardPosition position(StageScript::Of(*this), col, row);
    if (std::find(boardPositions.begin(), boardPositions.end(), position) != boardPositions.end()) return;
    if (IsFreeForCopy(col, row)) boardPositions.push_back(position);
}

// Tops up the list from empty cells, lowest rows first and in random order within a row. Owner is
// used without a test because Activate has already checked it.
void SplitterDeathAbility::FillFromAnyEmpty() {
    const CoreGameController* battle = BattleLink::Of(*this);
    const StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    if (!stage) return;
    // With the owner on row 5 and a rowRange of 2 the search starts at row 3; on row 1 it starts
    // at row 0.
    const int minRow = std::max(0, Owner->BoardPosition().Row() - rowRange);
    std::vector<std::pair<float, StageCell*>> keyed;
    // Each cell gets its random key once, before sorting. Drawing inside the comparison would give
    // inconsistent answers, which std::stable_sort doesn't allow.
    for (StageCell* cell : stage->GetEmptyCells(GridObject::BlockingLayers(), minRow, stage->Rows, 0, stage->Columns))
        keyed.emplace_back(Gameplay().Range(0.0f, 1.0f), cell);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int rowA = a.second->BoardPosition().Row(), rowB = b.second->BoardPosition().Row();
        return rowA != rowB ? rowA < rowB : a.first < b.first;
    });
    emptyCells.clear();
    for (const auto& [key, cell] : keyed) emptyCells.push_back(cell);
    for (StageCell* cell : emptyCells) {
        if (int(boardPositions.size()) >= splitCount) break;
        TryPosition(cell->BoardPosition().Column(), cell->BoardPosition().Row());
    }
}

// Carries out the split in order: spend a life, gather positions, work out the health, then create
// and move the copies. Complete is called on each path, even when no copy can be made.
void SplitterDeathAbility::Activate() {
    CallActivateDelegate();
    CoreGameController* battle = BattleLink::Of(*this);
    if (!Owner || !battle) {
        Complete();
        return;
    }
    SetLifeCount(lifeCount - 1);
    boardPositions.clear();
    const ::BoardPosition here = Owner->BoardPosition();
    const int r = here.Row(), c = here.Column(), width = Owner->Width(), height = Owner->Height();
    // Rows are scanned from the lowest up, so low cells win when splitCount is reached early. For
    // row 3, height 1 and rowRange 1 the rows are 2, 3 and 4.
    for (int i = -rowRange * height; i <= rowRange * height; ++i) {
        TryPosition(c, r + i);
        for (int d = width; d <= colRange * width; ++d) {
            // A coin toss decides which side is tried first, so that a nearly full list doesn't
            // favour one side.
            if (Gameplay().Range(0.0f, 1.0f) > 0.5f) {
                TryPosition(c + d, r + i);
                TryPosition(c - d, r + i);
            } else {
                TryPosition(c - d, r + i);
                TryPosition(c + d, r + i);
            }
        }
    }
    // Above row 0 the owner's own position moves to the end of the list, so its copy is created
    // last; the others keep their order.
    if (r != 0) {
        auto own = std::find(boardPositions.begin(), boardPositions.end(), here);
        if (own != boardPositions.end()) std::rotate(own, own + 1, boardPositions.end());
    }
    if (useAnyEmpty && int(boardPositions.size()) < splitCount) FillFromAnyEmpty();

    const float hp = Owner->MaxHP() * hpMult;
    // No health to give or no room: the ability ends here, before any wait is taken, though the
    // life has been spent.
    if (hp <= 0 || boardPositions.empty()) {
        Complete();
        return;
    }
    CoreGameController::WaitHandle ownerWait = Owner->Wait();
    // Written before the copies are created. Starting from 2, the copies are given 1 and theirs
    // are given 0, which CanActivate refuses.
    newParameters.Set("LifeCount", lifeCount);
    const engine::Vec3 from = Owner->transform().Position();
    for (const ::BoardPosition& position : boardPositions) {
        // The dying splitter gives up its cell to the copy that takes it; nobody else does.
        if (Owner->ContainsBoardPosition(position)) Owner->ClearFromBoard();
        EnemyScript* copy = battle->CreateEnemy(position, Owner->EnemyBaseInfo(), Owner->Level(), false, &newParameters,
                                                nullptr, MaxCopyWait);
        if (!copy) continue;
        copy->SetCurrentHP(hp);
        // If the copy's health ends up below the target after being set, the shortfall is added as
        // a bonus: a target of 50 with 30 reached adds 20.
        if (hp > copy->CurrentHP()) copy->AddBonus(BonusType::HPBase, hp - copy->CurrentHP());
        CoreGameController::WaitHandle copyWait = copy->Wait();
        Effect* intangible = nullptr;
        if (intangibleMove)
            intangible = Effect::CreateEffect<IntangibleEffect>(
                {.target = copy,
                 .source = Source,
                 .duration = 1,
                 .removeOnSourceKilled = false,
                 .parameters = std::make_shared<engine::Dictionary>(newParameters)});
        // The destination is read before the move starts, since the slide begins at the dying
        // owner's position.
        const engine::Vec3 to = copy->transform().Position();
        // The callback holds handles because the copy or its effect may be gone by the end of the
        // slide. The wait is released outside both tests, so it doesn't depend on either.
        ZVTool::Move(&copy->gameObject(), from, to, moveDuration, engine::Ease::InOutCirc, {},
                     [copyLife = engine::Handle<EnemyScript>(copy), effect = engine::Handle<Effect>(intangible),
                      copyWait] {
                         if (EnemyScript* slid = copyLife.Get())
                             if (Effect* phase = effect.Get()) slid->RemoveEffect(phase, true);
                         if (copyWait) copyWait();
                     });
    }
    AudioManager::PlayOneSound(SoundEnum::Split);
    OnDeathEffect(ownerWait);
    // The ability completes while the copies are still sliding; their own waits hold the battle
    // until they arrive.
    Complete();
}

// ---- the heal ---------------------------------------------------------------------------------

void HealingSplitterDeathAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    healMult = GetValueOrDefault(HEAL_MULT, healMult);
    range = GetValueOrDefault(RANGE, range);
}

// Doesn't ask EnemyAbility::CanActivate: an owner that didn't kill itself is enough.
bool HealingSplitterDeathAbility::CanActivate() { return Owner && !Owner->IsSelfKilled; }

float HealingSplitterDeathAbility::GetHealAmount() const { return Owner ? Owner->MaxHP() * healMult : 0; }

std::vector<AbilityDisplayInfo> HealingSplitterDeathAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make(
        "iconCoreEnemySkillDeath",
        ZVTool::Format(InfoText(ClassName), WrapColorTags(ZVTool::GetShortStringEnemyHP(GetHealAmount()))), false, 0)};
}

// Heals living enemies within range by the same amount, worked out once before the loop. Without
// an owner it just completes.
void HealingSplitterDeathAbility::Activate() {
    CallActivateDelegate();
    if (Owner) {
        AudioManager::PlayOneSound(SoundEnum::ActiveSkillHealImpact);
        const float amount = GetHealAmount();
        for (ITarget* target :
             Targeting::GetSurroundingTargets(BattleLink::Of(*this), Owner, range, TargetGroup::Enemies, nullptr)) {
            auto* enemy = dynamic_cast<EnemyScript*>(target);
            // The target list may hold things that aren't enemies, or enemies already dead; these
            // are skipped.
            if (!enemy || enemy->isNull() || enemy->IsDead) continue;
            enemy->Heal(amount, Source);
            CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), HealPath, enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset,
                                                             2, {}, float(enemy->Width()), float(enemy->Height()),
                                                             &enemy->ViewParent());
        }
    }
    Complete();
}

// ---- the spine --------------------------------------------------------------------------------

bool SpinySplitterDeathAbility::CanActivate() { return Owner && !Owner->IsSelfKilled; }

// Row 0 gets no special attack; it runs the normal one.
void SpinySplitterDeathAbility::ActivateRowZero(Action onComplete) { ActivateNormal(std::move(onComplete)); }

// Plays no animation: the hit and then the completion run at once, in that order, so the strike
// doesn't depend on a dying enemy's animation.
void SpinySplitterDeathAbility::PlayAttackAnimation(Action onHitAction, Action onCompleteAction) {
    if (onHitAction) onHitAction();
    if (onCompleteAction) onCompleteAction();
}

std::vector<AbilityDisplayInfo> SpinySplitterDeathAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make(
        "iconCoreEnemySkillDeath",
        ZVTool::Format(InfoText(ClassName), WrapColorTags(ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()))), false,
        0)};
}
