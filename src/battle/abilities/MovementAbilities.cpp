/*
 * Picks a destination by stepping cell by cell and asking the owner's CanMoveTo at each step, then
 * writes that cell to the owner and animates the way there. The straight move works this out
 * inside Activate, while the charge keeps it in GetEndPosition, which changes nothing and so
 * serves both CanActivate and Activate. Init comes first, because it loads the ranges and flags
 * that the stepping reads. The start cell has to be read before the new one is written, since the
 * animation needs both. The charge completes from its animation callback, the straight move before
 * it sets off.
 */
#include "src/battle/abilities/MovementAbilities.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// The hooves of a long charge, once at a time, after `delay`; skipped when the charger is gone.
void PlayGallopingSound(float delay, const engine::Object* charger) {
    ZVTool::ScheduleCallback(delay, [] { AudioManager::PlayOneSound(SoundEnum::Galloping); }, charger);
}

// The class name follows this prefix in the text keys, so a renamed class looks up a different
// key.
const std::string kInfoPrefix = "ENEMY_ABILITY_INFO_";

/// One step of `type` as (column, row) offsets.
std::pair<int, int> StepOf(EnemyMoveType type) {
    // Row numbers fall on the way down, hence -1 for Down. Stationary, or a value outside the
    // enum, falls through to a zero offset, which leaves the walk on its start cell.
    switch (type) {
        case EnemyMoveType::Down: return {0, -1};
        case EnemyMoveType::Up: return {0, 1};
        case EnemyMoveType::Left: return {-1, 0};
        case EnemyMoveType::Right: return {1, 0};
        case EnemyMoveType::Stationary: break;
    }
    return {0, 0};
}

}  // namespace

int GetTotalMovementRange(const EnemyScript& owner, int range) {
    // The cast drops the fraction of the bonus before the sum: a range of 2 with a bonus of 1.9
    // gives 3.
    return range + int(owner.GetBonus(BonusType::ExtraStep));
}

// ---- straight-line move -------------------------------------------------------------------------

void EnemyMovementAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    const std::string type = ZVTool::GetValueOrDefault(std::string_view("MovementType"), Parameters, "Down");
    if (!ZVTool::TryGetEnum(type, MoveType)) {
        ZVDebug::LogError("[EnemyMovementAbility] unknown MovementType " + type + "; moving Down");
        MoveType = EnemyMoveType::Down;
    }
    Range = GetValueOrDefault("Range", 1);
    Bypass = GetValueOrDefault("Bypass", false);
}

void EnemyMovementAbility::Activate() {
    // Completion is reported before the owner check and the search, so a move that turns out to be
    // blocked still counts as done.
    CallActivateDelegate();
    Complete();
    if (!Owner) return;
    const ::BoardPosition start = Owner->BoardPosition();
    const int steps = MoveType == EnemyMoveType::Down ? GetTotalMovementRange(*Owner, Range) : Range;
    const auto [dc, dr] = StepOf(MoveType);
    ::BoardPosition p = start, end = start;
    // The last free cell found wins. From row 5 with three steps Down, row 4 free, row 3 blocked
    // and row 2 free, the loop breaks at row 3 and ends on row 4; with Bypass it goes on and ends
    // on row 2.
    for (int i = 0; i < steps; ++i) {
        p = ::BoardPosition(StageScript::Of(*this), p.Column() + dc, p.Row() + dr);  // clamps to the board
        if (Owner->CanMoveTo(p))
            end = p;
        else if (!Bypass)
            break;
    }
    // Covers zero steps, Stationary and a blocked first step: nothing is written and no animation
    // starts.
    if (end == start) return;
    Owner->SetBoardPosition(end, false);
    Owner->PlayMovementAnimation(start, end, ServerVarsModel::EnemyMoveDuration, AnimationSpeed, {});
}

AbilityDisplayInfo EnemyMovementAbility::MoveRow(bool withRange) const {
    const std::string id = kInfoPrefix + GetClassName();
    // The text shows the configured Range without the ExtraStep bonus that Activate may add.
    const std::string text = withRange ? LocalizationModel::GetFormattedString(id, WrapColorTags(std::to_string(Range)))
                                       : LocalizationModel::GetLocalizedString(id);
    return {.InfoIcon = "iconCoreEnemySkillMove", .Description = text};
}

// ---- charge -------------------------------------------------------------------------------------

void ChargeMovementAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    Range = GetValueOrDefault("Range", 1);
    // Without a stage the negative value stays, and unless a bonus lifts it above zero the step
    // loop in GetEndPosition does not run.
    if (Range < 0)
        if (const StageScript* board = StageScript::Of(*this)) Range = board->Rows;
    Bypass = GetValueOrDefault("Bypass", false);
    alwaysMove = GetValueOrDefault("AlwaysMove", false);
    chargeOnSpawn = GetValueOrDefault("ChargeOnSpawn", false);
    AnimationSpeed = 1.5f;
}

bool ChargeMovementAbility::CanActivate() {
    if (!Owner || CooldownTimer() > 0 || Owner->StatusEffects().IsSilenced()) return false;
    if (Owner->IsNewSpawn && !chargeOnSpawn) return false;
    return GetEndPosition() != Owner->BoardPosition();
}

::BoardPosition ChargeMovementAbility::GetEndPosition() const {
    if (!Owner) return {};
    const ::BoardPosition start = Owner->BoardPosition();
    const int steps = GetTotalMovementRange(*Owner, Range);
    const bool intangible = Owner->AttachedEffects().ContainsEffect(EffectType::Intangible);
    ::BoardPosition p = start, result = start;
    for (int i = 1; i <= steps; ++i) {
        // The row is held at 0, so steps left over at the bottom test row 0 again instead of
        // leaving the board.
        p = ::BoardPosition(StageScript::Of(*this), p.Column(), std::max(p.Row() - 1, 0));
        // Between the start and the last step the charge passes over intangible blockers.
        const bool fullLayers = i == Range || p.Row() == 0;
        if (Owner->CanMoveTo(p, fullLayers ? nullptr : &EnemyScript::blockOccupancyLayer())) {
            result = p;
            continue;
        }
        if (Bypass || (intangible && p.Row() > 0)) continue;
        // Backing up takes precedence over the cells already passed. From row 6 with row 3
        // blocked, row 4 is tried and then row 5, this time on the full layers. If neither is
        // free, alwaysMove settles for row 4, the last cell passed, and otherwise the charge stays
        // on row 6.
        if (const auto backed = BackUpFrom(p, start)) return *backed;
        return alwaysMove ? result : start;
    }
    return result;
}

std::optional<::BoardPosition> ChargeMovementAbility::BackUpFrom(::BoardPosition blocked, ::BoardPosition start) const {
    // Both ends are left out: a charge from row 6 that is blocked on row 5 has no cell to back up
    // to.
    for (int row = blocked.Row() + 1; row < start.Row(); ++row) {
        const ::BoardPosition cell(StageScript::Of(*this), start.Column(), row);
        if (Owner->CanMoveTo(cell)) return cell;
    }
    return std::nullopt;
}

void ChargeMovementAbility::Activate() {
    CallActivateDelegate();
    const ::BoardPosition end = GetEndPosition();
    if (!Owner || end == Owner->BoardPosition()) {
        // Nowhere to go: the caller hears of it, the cooldown does not restart.
        CallCompleteDelegate();
        return;
    }
    const ::BoardPosition start = Owner->BoardPosition();
    // A charge of a single row stays silent; from row 6 to row 4 the sound plays.
    if (start.Row() - end.Row() > 1) PlayGallopingSound(GallopingDelay, this);
    Owner->SetBoardPosition(end, false);
    // The callback holds a handle because the ability may be gone by the time the animation ends;
    // in that case nothing completes.
    Owner->PlayMovementAnimation(start, end, ServerVarsModel::EnemyMoveDuration, AnimationSpeed,
                                 [self = engine::Handle<ChargeMovementAbility>(this)] {
                                     ChargeMovementAbility* charge = self.Get();
                                     if (!charge) return;
                                     if (charge->Owner) charge->Owner->PlayDefaultAnimation();
                                     charge->Complete();
                                 });
}

std::vector<AbilityDisplayInfo> ChargeMovementAbility::GetAbilityDisplayInfos() const {
    // Range is used twice, once to choose the plural form and once as the number in the sentence.
    const std::string text = ZVTool::Format(LocalizationModel::GetPluralizedString(kInfoPrefix + GetClassName(), Range),
                                            WrapColorTags(std::to_string(Range)));
    return {AbilityDisplayInfo{.InfoIcon = "iconCoreEnemySkillMove", .Description = text}};
}
