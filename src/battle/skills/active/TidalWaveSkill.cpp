/*
 * Sends a wave of water up the board from the bottom row, once when the player picks a cell and
 * again at each following player turn start until its turns run out. The pick fixes the column and
 * the damage amounts, which later waves reuse. Each wave is a routine that takes the rows one by
 * one: it lays water on up to three cells of a row, gathers damage per enemy, deals it, then
 * waits. The column folding that shapes a row serves both the preview and the wave, so they cover
 * the same cells. The remaining turn count links the waves: it sets the water's duration and
 * decides when the skill stops listening to the turn phase.
 */
#include "src/battle/skills/active/TidalWaveSkill.h"

#include <algorithm>
#include <cstdlib>

#include "src/battle/controller/CoreGameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/controller/TurnPhaseController.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/battle/terrain/WaterTerrainScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

// Both the answer to PhasesToActivateOn and the removal in LeavePlayerTurnStart use this list, so
// the phases left match the phases named.
const std::vector<TurnPhases> kPhasesToActivateOn{TurnPhases::PlayerTurnStart};

}  // namespace

// ---- set-up ----

void ActiveSkillTidalWave::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    MeasureBoard();
    remainingTurns = 0;
    waterTerrainParameters.Set(GroundTerrainScript::DurationKey, 0);
}

// maxRow is an exclusive bound and leaves out the board's top row: with 9 rows and a distance of
// 20 it is 8, so rows 0 to 7 are hit. Without a board it is 0 and a wave has no rows.
void ActiveSkillTidalWave::MeasureBoard() {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    maxRow = board ? std::max(0, std::min(board->Rows - 1, distance)) : 0;
    maxColumn = board ? board->Columns - 1 : 0;
}

// ---- board geometry ----

int ActiveSkillTidalWave::GetDiagonalColumnBounce(int column) const {
    // A board of one column, or none, would make the period 0 and the remainder below undefined.
    if (maxColumn <= 0) return 0;
    // Folding off both sides repeats every 2 x maxColumn columns.
    const int period = 2 * maxColumn;
    // With maxColumn 6 the period is 12: column -1 folds to 1, 6 stays 6, and 8 becomes 12 - 8 =
    // 4.
    int folded = std::abs(column) % period;
    if (folded > maxColumn) folded = period - folded;
    return folded;
}

// The middle column plus two arms that move one column outward per row and bounce off the sides.
// With maxColumn 6 and middle 3, row 0 gives 2, 3, 4, row 2 gives 0, 3, 6 and row 3 gives 1, 3, 5.
// Columns can repeat: in row 5 both arms fold back to 3.
std::vector<int> ActiveSkillTidalWave::GetRowColumns(int row, int middle) const {
    // At an edge the outer arm starts on the middle column itself and runs inward one step behind
    // the other arm: middle 0 gives 0, 0, 1 in row 0 and 1, 0, 2 in row 1.
    const int arm1 = GetDiagonalColumnBounce(middle == 0 ? row : middle - row - 1);
    const int arm2 = GetDiagonalColumnBounce(middle == maxColumn ? middle - row : middle + row + 1);
    return {arm1, middle, arm2};
}

// Repeated columns stay in the list, so a cell can appear up to three times; GetTargets removes
// the repeats, while SplashRow counts each one.
std::vector<StageCell*> ActiveSkillTidalWave::GetRowStageCells(int row, int middle) const {
    std::vector<StageCell*> cells;
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!board) return cells;
    for (int column : GetRowColumns(row, middle))
        if (StageCell* cell = board->GetCell(column, row)) cells.push_back(cell);
    return cells;
}

// ---- targeting ----

bool ActiveSkillTidalWave::IsValidTarget(ITarget* target) const {
    const auto* cell = dynamic_cast<StageCell*>(target);
    // The row only limits what may be picked; the wave starts at row 0 whichever row is chosen.
    return cell && cell->BoardPosition().Row() < maxRow;
}

std::vector<ITarget*> ActiveSkillTidalWave::GetTargets(ITarget* target) const {
    const std::optional<::BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    if (!position) return {};
    std::vector<ITarget*> cells;
    for (int row = 0; row < maxRow; ++row)
        for (StageCell* cell : GetRowStageCells(row, position->Column()))
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    return cells;
}

void ActiveSkillTidalWave::Activate() {
    // Measured again because the bounds from Init may come from a different board state, and both
    // the preview and the wave depend on them.
    MeasureBoard();
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, TargetGroup::StageCell), .count = 1},
                   [this](const std::vector<ITarget*>& chosen) { OnPicked(chosen); });
}

// ---- the waves ----

void ActiveSkillTidalWave::OnPicked(const std::vector<ITarget*>& chosen) {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    StrikeSkills::PlayActivatePs(*this);
    AudioController::PlaySound(SoundEnum::ActiveSkillTidalWaveSpawn);
    const std::optional<::BoardPosition> picked =
        chosen.empty() ? std::nullopt : Targeting::GetBoardPositionFromTarget(chosen.front());
    // Completion is still reported on this path, since no routine starts that would report it
    // later.
    if (!picked) {
        ZVDebug::LogError("Somehow don't have a cell targeted.  Ending skill.", this);
        FireActiveSkillCompleteDelegate();
        return;
    }
    targetPos = *picked;
    remainingTurns = duration;
    // Both amounts are computed once here, so waves on later turns hit with the values of the
    // moment of the pick.
    currentDamage = GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
    bonusDamage = GetSkillDamageAmount(baseDamageMult, damageMultBonus, growthRate, nullptr, Owner);
    StartRoutine(SpawnTidalWave(this, true));
}

std::optional<std::vector<TurnPhases>> ActiveSkillTidalWave::PhasesToActivateOn() { return kPhasesToActivateOn; }

void ActiveSkillTidalWave::PhaseActivation(TurnPhases, const PhaseExtraParams&) {
    // PhaseCompleted has to be called on every path through this method: here at once, otherwise
    // at the end of the routine.
    if (remainingTurns < 1) {
        // Registered by a use that made no wave (a pick without a cell): nothing to hold.
        if (TurnPhaseController* phases = Session() ? Session()->TurnPhases() : nullptr) phases->PhaseCompleted(this);
        LeavePlayerTurnStart();
        return;
    }
    FireHeroSkillPersistentEffectStartDelegate();
    StrikeSkills::PlayActivatePs(*this);
    StartRoutine(SpawnTidalWave(this, false));
}

void ActiveSkillTidalWave::LeavePlayerTurnStart() {
    if (TurnPhaseController* phases = Session() ? Session()->TurnPhases() : nullptr)
        phases->RemovePhaseListener(this, kPhasesToActivateOn);
}

// Runs one wave and then reports to whoever started it: the use itself, or the turn phase. With a
// duration of 3, the waves lay water lasting 3, 2 and 1 turns, and the third one ends the
// listening.
engine::Routine ActiveSkillTidalWave::SpawnTidalWave(ActiveSkillTidalWave* self, bool ofTheUse) {
    self->waterTerrainParameters.Set(GroundTerrainScript::DurationKey, self->remainingTurns);
    for (int row = 0; row < self->maxRow; ++row) {
        self->SplashRow(row);
        // The wait also follows the last row, so completion is reported one delay after the final
        // splash.
        co_await engine::WaitSeconds(TIDAL_WAVE_ROW_DELAY);
    }
    if (ofTheUse) {
        self->FireActiveSkillCompleteDelegate();
    } else {
        self->FireHeroSkillPersistentEffectCompleteDelegate();
        if (TurnPhaseController* phases = self->Session() ? self->Session()->TurnPhases() : nullptr) phases->PhaseCompleted(self);
    }
    // Counted down only after the reports, so the wave that has just run is included; with a
    // duration of 1 the use's own wave is already the last.
    if (--self->remainingTurns <= 0) self->LeavePlayerTurnStart();
}

// Damage is summed over the row's cells and dealt as one hit per enemy. With a current damage of
// 10 and a bonus of 5, a submerged enemy reached through one cell with old water and one without
// takes 15 + 10 = 25.
void ActiveSkillTidalWave::SplashRow(int row) {
    enemyDamageAmounts.clear();
    const std::vector<StageCell*> cells = GetRowStageCells(row, targetPos.Column());
    // Old water is what lay there before this row: a cell listed again must not count the
    // water the row has just laid on it.
    std::vector<StageCell*> oldWater;
    for (StageCell* cell : cells)
        if (GroundTerrainScript::ContainsGroundTerrain<WaterTerrainScript>(cell)) oldWater.push_back(cell);
    for (StageCell* cell : cells) {
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, tidalWaveParticle,
                                                         cell->Position() + ZVConst::ParticleSystemZOffset, 2);
        const bool hadWater = std::find(oldWater.begin(), oldWater.end(), cell) != oldWater.end();
        GroundTerrainScript::TrySpawnGroundTerrain<WaterTerrainScript>(cell, Source, waterTerrainParameters);
        EnemyScript* enemy = Targeting::GetEnemyFromTarget(cell, true, nullptr);
        if (!enemy) continue;
        // The bonus needs both water from before this row and the Submerge effect; water laid by
        // this very splash does not earn it.
        const bool submerged = hadWater && enemy->AttachedEffects().ContainsEffect(EffectType::Submerge);
        AddEnemyDamage(enemy, submerged ? currentDamage + bonusDamage : currentDamage);
    }
    // One sound covers the whole row, which is why the hits in DamageEnemies are dealt silently.
    AudioManager::PlayRandomPitchSound(SoundEnum::ActiveSkillTidalWaveSplashes, AudioGroup::SFX, 1, SplashPitchMin,
                                       SplashPitchMax);
    DamageEnemies();
}

void ActiveSkillTidalWave::AddEnemyDamage(EnemyScript* enemy, float damage) {
    for (auto& [gathered, amount] : enemyDamageAmounts)
        if (gathered.Get() == enemy) {
            amount += damage;
            return;
        }
    enemyDamageAmounts.emplace_back(engine::Handle<EnemyScript>(enemy), damage);
}

void ActiveSkillTidalWave::DamageEnemies() {
    // The list is moved out before any hit, so a call that leads back into this skill cannot
    // change it during the loop.
    const auto gathered = std::exchange(enemyDamageAmounts, {});
    for (const auto& [handle, amount] : gathered) {
        EnemyScript* enemy = handle.Get();
        // An enemy may have gone since it was gathered, for example through an earlier hit in the
        // same row.
        if (!enemy) continue;
        // True only for an enemy that has ImmuneAllTag without NonEssentialTag; one carrying both
        // tags keeps its immunity.
        const bool ignoreImmuneTags = enemy->Tags().count(ImmuneAllTag) && !enemy->Tags().count(NonEssentialTag);
        enemy->Damage({.amount = amount, .source = Source, .playSound = false, .ignoreImmuneTags = ignoreImmuneTags});
    }
}

// ---- texts ----

std::string ActiveSkillTidalWave::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID, FormatSkillValueForDisplay(float(duration), true),
                                                 StrikeSkills::ShortDamage(*this, damageMult));
}

// Static, so it reads the passed parameters instead of a skill's fields; a missing DamageMultBonus
// counts as 0.
std::string ActiveSkillTidalWave::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                         const HeroData* heroData, const HeroScript* heroScript) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillTidalWave", StrikeSkills::DescValue(parameters, "Distance"),
        StrikeSkills::DescValue(parameters, "Duration"), StrikeSkills::DescDamage(parameters, heroData, heroScript),
        StrikeSkills::DescDamage(parameters, ZVTool::GetValueOrDefault("DamageMultBonus", parameters, 0.0f), heroData,
                                 heroScript));
}
